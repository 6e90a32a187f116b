#pragma once
// Shared set-up of the world tests: assets from the build tree ("sd"
// folder), the world fixtures on the search path, and a clean autorelease
// pool and director afterwards.
#include <gtest/gtest.h>

#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({std::string(KV2_TEST_FIXTURES) + "/world"});
    }
    void TearDown() override {
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
    }
};
