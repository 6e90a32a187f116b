#pragma once
// Shared set-up of the world tests: assets from the build tree ("sd"
// folder), the world fixtures on the search path, and a clean autorelease
// pool and director afterwards.
#include <gtest/gtest.h>

#include <string>

#include "CollisionObject.h"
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

// A collision object with a peer id and nothing else, for the handler tests.
class TestActor : public CollisionObject {
  public:
    static TestActor* create(const std::string& peerId) {
        TestActor* actor = eng::createObject<TestActor>();
        actor->peerId_ = peerId;
        return actor;
    }
    std::string getPeerID() override { return peerId_; }

  private:
    std::string peerId_;
};
