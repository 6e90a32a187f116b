#pragma once
// Records the local-network session notifications a test hears, and draws
// the port range a local-network test hosts and searches on.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"
#include "engine/String.h"
#include "network/RakNetLAN.h"
#include "network/transport/EnetPeer.h"

// Eleven UDP ports in a row, free when drawn, between the range the system
// hands out for port 0 and the desktop test's range (63000 on): drawn at run
// time, so that the same test run at the same time in another worktree takes
// ports of its own. 0 when none was found.
inline int drawFreePortRange() {
    static std::mt19937 draw(static_cast<uint32_t>(getpid()) * 2654435761u ^
                             static_cast<uint32_t>(time(nullptr)));
    const auto isFree = [](int port) {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        const bool bound = s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        if (s >= 0) close(s);
        return bound;
    };
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int first = std::uniform_int_distribution<int>(61000, 62980)(draw);
        bool free = true;
        for (int port = first; port <= first + 10 && free; ++port) free = isFree(port);
        if (free) return first;
    }
    return 0;
}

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
