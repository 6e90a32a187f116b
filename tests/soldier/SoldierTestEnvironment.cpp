// The match's resources as the launch sets them up: the small resource folder
// and the two sprite sheets the soldiers and the joypad draw from.
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

namespace {

class SoldierTestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
        auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFramesWithFile("menuTexture.plist");
        frames->addSpriteFramesWithFile("partsTexture.plist");
        eng::AutoreleasePool::sharedPool()->clear();
    }
    void TearDown() override {
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::AutoreleasePool::sharedPool()->clear();
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new SoldierTestEnvironment());

}  // namespace
