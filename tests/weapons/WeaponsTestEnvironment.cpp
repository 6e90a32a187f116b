// The match's resources as the launch sets them up: the small resource folder,
// the sounds and the two sprite sheets the weapons draw from.
#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

namespace {

class WeaponsTestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
        eng::FileUtils::sharedFileUtils()->setSearchPaths(
            {"sd", "sound", "sound/tutorial", "sound/survival"});
        auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFramesWithFile("menuTexture.plist");
        frames->addSpriteFramesWithFile("partsTexture.plist");
        // One sound front end for the program: its set-up loads every effect.
        sndEng = new Sound();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    void TearDown() override {
        delete sndEng;
        sndEng = nullptr;
        eng::AudioEngine::end();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::AutoreleasePool::sharedPool()->clear();
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WeaponsTestEnvironment());

}  // namespace
