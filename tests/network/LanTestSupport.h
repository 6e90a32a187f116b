#pragma once
// Records the local-network session notifications a test hears.
#include <map>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"
#include "engine/String.h"
#include "network/RakNetLAN.h"
#include "network/transport/EnetPeer.h"

struct SessionEvents {
    SessionEvents() {
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        centre->addObserver(this, RakNetLAN::kAddLocalSession, [this](eng::Ref* o) {
            auto* pair = dynamic_cast<eng::Array*>(o);
            if (!pair || pair->count() != 2) return;
            added.emplace_back(pair->objectAt<eng::String>(0)->getCString(),
                               pair->objectAt<eng::String>(1)->getCString());
            ++counts[RakNetLAN::kAddLocalSession];
        });
        centre->addObserver(this, RakNetLAN::kRemoveLocalSession, [this](eng::Ref* o) {
            if (auto* text = dynamic_cast<eng::String*>(o)) removes.push_back(text->getCString());
            ++counts[RakNetLAN::kRemoveLocalSession];
        });
        centre->addObserver(this, RakNetLAN::kRemoveAllLocalSessions,
                            [this](eng::Ref*) { ++counts[RakNetLAN::kRemoveAllLocalSessions]; });
    }
    // Also ends the frame: the posted payloads and created objects are released.
    ~SessionEvents() {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    SessionEvents(const SessionEvents&) = delete;
    SessionEvents& operator=(const SessionEvents&) = delete;

    size_t count(const std::string& name) const {
        const auto found = counts.find(name);
        return found == counts.end() ? 0 : found->second;
    }
    std::vector<std::string> adds(const std::string& address) const {
        std::vector<std::string> names;
        for (const auto& [a, name] : added)
            if (a == address) names.push_back(name);
        return names;
    }
    void clear() {
        added.clear();
        removes.clear();
        counts.clear();
    }

    std::vector<std::pair<std::string, std::string>> added;
    std::vector<std::string> removes;
    std::map<std::string, size_t> counts;
};
