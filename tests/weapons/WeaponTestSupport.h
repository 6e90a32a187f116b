#pragma once
// Shared set-up of the weapon tests: the sound front end's plays read back
// from the audio engine's log, a
// recording fire delegate, and a recorder of the fire-path notifications.
// Everything runs under a manual clock of 1/60 s frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/NotificationCenter.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFireDelegate.h"
#include "world/WorldGlobals.h"

namespace weapontest {

constexpr float kFrame = 1.0f / 60.0f;

// Holds the weapon as a soldier would and answers each shot with doFire.
class RecordingDelegate : public WeaponFireDelegate {
  public:
    void weaponDidFire(Item* item) override {
        shots.push_back(item);
        if (auto* weapon = dynamic_cast<Weapon*>(item))
            weapon->doFire(angle, cpv(10, 20), cpv(3, 4), 1024, "p1");
    }
    float angle = 30;
    std::vector<Item*> shots;
};

// Counts the posts of the fire path and keeps the last fire payload.
class FireRecorder {
  public:
    FireRecorder() {
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        centre->addObserver(this, "WeaponFired", [this](eng::Ref* o) {
            ++fired;
            last = eng::RefPtr<eng::Array>(dynamic_cast<eng::Array*>(o));
        });
        centre->addObserver(this, "ProduceShell", [this](eng::Ref*) { ++shells; });
    }
    ~FireRecorder() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    FireRecorder(const FireRecorder&) = delete;
    FireRecorder& operator=(const FireRecorder&) = delete;

    int fired = 0;
    int shells = 0;
    eng::RefPtr<eng::Array> last;
};

class WeaponTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gravityFactor = 1.0f;
        playerScale = 0.4f;
        eng::AudioEngine::sharedAudioEngine()->clearCallLog();
    }
    void TearDown() override { eng::AutoreleasePool::sharedPool()->clear(); }

    // The effect files played since the last call, in order.
    static std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const std::string& line : eng::AudioEngine::sharedAudioEngine()->callLog()) {
            if (line.rfind("playEffect(", 0) != 0) continue;
            out.push_back(line.substr(11, line.find(',') - 11));
        }
        eng::AudioEngine::sharedAudioEngine()->clearCallLog();
        return out;
    }
    static int count(const std::vector<std::string>& files, const std::string& file) {
        int n = 0;
        for (const auto& f : files) n += f == file;
        return n;
    }
};

}  // namespace weapontest
