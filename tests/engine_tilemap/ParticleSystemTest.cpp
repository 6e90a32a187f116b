#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "Encoding.h"
#include "RecordingRenderer.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/String.h"
#include "engine/TextureCache.h"

using namespace eng;

namespace {

using Settings = std::map<std::string, std::string>;

// A description as the plist reader hands it over: every value a String.
Dictionary* description(const Settings& overrides = {}) {
    Settings values{{"maxParticles", "100"},
                    {"duration", "-1"},
                    {"emitterType", "0"},
                    {"angle", "0"},
                    {"speed", "0"},
                    {"particleLifespan", "10"},
                    {"emissionRate", "10"},
                    {"startParticleSize", "4"},
                    {"finishParticleSize", "2"},
                    {"startColorRed", "1"},
                    {"startColorAlpha", "1"},
                    {"finishColorAlpha", "0"},
                    {"rotationEnd", "90"},
                    {"blendFuncSource", "770"},
                    {"blendFuncDestination", "1"}};
    for (const auto& [k, v] : overrides) values[k] = v;
    Dictionary* dict = Dictionary::create();
    for (const auto& [k, v] : values) dict->setObject(String::create(v), k);
    return dict;
}

RefPtr<ParticleSystem> makeSystem(const Settings& overrides = {}) {
    return RefPtr<ParticleSystem>(ParticleSystem::createWithDictionary(description(overrides)));
}

void run(ParticleSystem* system, int steps, float dt) {
    for (int i = 0; i < steps; ++i) system->update(dt);
}

class ParticleSystemTest : public ::testing::Test {
  protected:
    void TearDown() override {
        AutoreleasePool::sharedPool()->clear();
        TextureCache::purgeSharedTextureCache();
        Director::purgeSharedDirector();
        FileUtils::sharedFileUtils()->setSearchPaths({});
    }
};

TEST_F(ParticleSystemTest, EmitsAtTheRateForTheDuration) {
    struct Case {
        const char* what;
        Settings settings;
        int steps;
        float dt;
        unsigned minCount, maxCount;
        bool activeAfter;
    } cases[] = {
        {"ten a second", {}, 10, 0.1f, 9, 10, true},
        {"capped at maxParticles", {{"maxParticles", "20"}, {"emissionRate", "1000"}}, 1, 0.5f, 20, 20, true},
        {"rate 0 never emits", {{"emissionRate", "0"}}, 10, 0.1f, 0, 0, true},
        {"old particles die", {{"particleLifespan", "0.25"}}, 20, 0.1f, 2, 3, true},
        {"duration ends emission", {{"duration", "0.5"}}, 20, 0.1f, 4, 6, false},
        {"duration -1 keeps emitting", {{"maxParticles", "1000"}}, 100, 0.1f, 99, 100, true},
        {"rate defaults to count over life",
         {{"emissionRate", ""}, {"maxParticles", "50"}},
         10,
         0.1f,
         4,
         5,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings = c.settings;
        Dictionary* dict = description(settings);
        if (settings.count("emissionRate") && settings["emissionRate"].empty())
            dict->removeObjectForKey("emissionRate");
        RefPtr<ParticleSystem> system(ParticleSystem::createWithDictionary(dict));
        ASSERT_TRUE(system);
        run(system.get(), c.steps, c.dt);
        EXPECT_GE(system->getParticleCount(), c.minCount);
        EXPECT_LE(system->getParticleCount(), c.maxCount);
        EXPECT_EQ(system->isActive(), c.activeAfter);
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndResetStartsAfresh) {
    RefPtr<ParticleSystem> system = makeSystem({{"particleLifespan", "1"}});
    run(system.get(), 5, 0.1f);
    const unsigned before = system->getParticleCount();
    ASSERT_GT(before, 0u);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    system->update(0.1f);
    EXPECT_LE(system->getParticleCount(), before);
    run(system.get(), 10, 0.1f);
    EXPECT_EQ(system->getParticleCount(), 0u);  // the rest ran out, none came

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(system.get(), 3, 0.1f);
    EXPECT_GT(system->getParticleCount(), 0u);
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0u);  // live particles vanish at once
}

TEST_F(ParticleSystemTest, AddParticleAddsExactlyOneUntilFull) {
    RefPtr<ParticleSystem> system = makeSystem({{"emissionRate", "0"}, {"maxParticles", "3"}});
    EXPECT_TRUE(system->addParticle());
    EXPECT_EQ(system->getParticleCount(), 1u);
    system->update(0.5f);
    EXPECT_EQ(system->getParticleCount(), 1u);
    EXPECT_TRUE(system->addParticle());
    EXPECT_TRUE(system->addParticle());
    EXPECT_FALSE(system->addParticle());
    EXPECT_EQ(system->getParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, AutoRemoveLeavesTheParentOnlyWhenFinished) {
    RefPtr<Node> parent(Node::create());
    RefPtr<ParticleSystem> endless = makeSystem({{"emissionRate", "0"}, {"particleLifespan", "0.1"}});
    RefPtr<ParticleSystem> finite = makeSystem({{"duration", "0.3"}, {"particleLifespan", "0.2"}});
    endless->setAutoRemoveOnFinish(true);
    finite->setAutoRemoveOnFinish(true);
    parent->addChild(endless.get());
    parent->addChild(finite.get());
    endless->addParticle();
    for (int i = 0; i < 10; ++i) {
        endless->update(0.1f);
        finite->update(0.1f);
    }
    // Out of particles but still running: stays.
    EXPECT_EQ(endless->getParent(), parent.get());
    EXPECT_EQ(finite->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatParticlesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        Point afterEmitterMove;  // drawn position, node space, after the node moved by (100, 0)
        Point afterParentMove;   // after the parent moved too
    } cases[] = {
        {ParticleSystem::PositionType::Free, {-100, 0}, {-150, 0}},
        {ParticleSystem::PositionType::Relative, {-100, 0}, {-100, 0}},
        {ParticleSystem::PositionType::Grouped, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RefPtr<Node> parent(Node::create());
        RefPtr<ParticleSystem> system = makeSystem({{"emissionRate", "0"}});
        parent->addChild(system.get());
        system->setPositionType(c.type);
        system->addParticle();
        system->setPosition(Point(100, 0));
        const ParticleSystem::Particle& p = system->getParticles().front();
        EXPECT_EQ(system->positionInNode(p), c.afterEmitterMove);
        parent->setPosition(Point(50, 0));
        EXPECT_EQ(system->positionInNode(p), c.afterParentMove);
    }
}

TEST_F(ParticleSystemTest, MovesColoursAndSizesParticlesOverTheirLife) {
    RefPtr<ParticleSystem> system = makeSystem({{"emissionRate", "0"},
                                                {"speed", "100"},
                                                {"angle", "90"},
                                                {"gravityy", "-100"},
                                                {"particleLifespan", "2"}});
    system->addParticle();
    run(system.get(), 10, 0.1f);
    const ParticleSystem::Particle& p = system->getParticles().front();
    EXPECT_NEAR(p.pos.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.pos.y, 100 * 1.0f - 0.5f * 100 * 1.0f, 6.0f);  // thrown up against gravity
    EXPECT_NEAR(p.size, 3.0f, 1e-3f);                            // half way from 4 to 2
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.rotation, 45.0f, 1e-3f);
    EXPECT_TRUE(system->isBlendAdditive());
}

TEST_F(ParticleSystemTest, RadialEmittersCloseInOnTheirCentre) {
    RefPtr<ParticleSystem> system = makeSystem({{"emitterType", "1"},
                                                {"emissionRate", "0"},
                                                {"maxRadius", "100"},
                                                {"minRadius", "0"},
                                                {"rotatePerSecond", "90"},
                                                {"particleLifespan", "2"}});
    system->addParticle();
    run(system.get(), 10, 0.1f);
    EXPECT_NEAR(system->getParticles().front().pos.length(), 50.0f, 1e-2f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto positions = [](uint32_t seed) {
        RefPtr<ParticleSystem> system = makeSystem(
            {{"speed", "50"}, {"speedVariance", "40"}, {"angleVariance", "180"}, {"emissionRate", "30"}});
        system->setRandomSeed(seed);
        run(system.get(), 10, 0.1f);
        std::vector<std::pair<float, float>> out;
        for (const auto& p : system->getParticles()) out.emplace_back(p.pos.x, p.pos.y);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST_F(ParticleSystemTest, RefusesBadDescriptions) {
    const Settings cases[] = {
        {{"maxParticles", "0"}}, {{"maxParticles", "-5"}}, {{"maxParticles", "1e9"}}, {{"emitterType", "7"}}};
    for (const Settings& settings : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParticleSystem::createWithDictionary(description(settings)), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystem::createWithDictionary(nullptr), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST_F(ParticleSystemTest, RunsFromTheSchedulerOnceInARunningScene) {
    auto* director = Director::sharedDirector();
    director->setClock(std::make_shared<ManualClock>());
    RefPtr<ParticleSystem> system = makeSystem();
    director->runWithScene(Scene::create());
    director->mainLoop();
    for (int i = 0; i < 5; ++i) director->stepFrame(0.1);
    EXPECT_EQ(system->getParticleCount(), 0u);  // not in the scene: not updated
    director->getRunningScene()->addChild(system.get());
    for (int i = 0; i < 10; ++i) director->stepFrame(0.1);
    EXPECT_GE(system->getParticleCount(), 9u);
    system->removeFromParent();
    director->getRunningScene()->addChild(system.get());  // clean-up on leaving must not stop it for good
    const unsigned count = system->getParticleCount();
    for (int i = 0; i < 5; ++i) director->stepFrame(0.1);
    EXPECT_GT(system->getParticleCount(), count);
}

TEST_F(ParticleSystemTest, LoadsADescriptionFileAndDrawsOneBatch) {
    FileUtils::sharedFileUtils()->setSearchPaths({KV2_TEST_FIXTURES "/particles"});
    ParticleSystem* system = ParticleSystem::create("Sparks.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 20u);
    EXPECT_FLOAT_EQ(system->getDuration(), 1.0f);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 40.0f);  // count over life
    EXPECT_FLOAT_EQ(system->getGravity().y, -50.0f);
    EXPECT_FLOAT_EQ(system->getStartColor().g, 0.5f);
    EXPECT_FLOAT_EQ(system->getEndSpin(), 90.0f);
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::Free);
    EXPECT_TRUE(system->isBlendAdditive());
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);

    run(system, 5, 0.1f);
    RecordingRenderer renderer;
    system->visit(&renderer);
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.quadCount(), system->getParticleCount());
    EXPECT_EQ(renderer.batches[0].texture, system->getTexture());
    EXPECT_EQ(renderer.batches[0].blend, BlendMode::Additive);

    testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystem::create("Absent.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("dot.png"), nullptr);  // not a property list
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ParticleSystemTest, AMissingImageOnlyMeansUntexturedParticles) {
    Dictionary* dict = description();
    dict->setObject(String::create("nowhere.png"), "textureFileName");
    testing::internal::CaptureStderr();
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDictionary(dict));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nowhere.png"), std::string::npos);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTexture(), nullptr);
    system->addParticle();
    RecordingRenderer renderer;
    system->visit(&renderer);
    EXPECT_EQ(renderer.quadCount(), 1u);
}

TEST_F(ParticleSystemTest, UsesAnImageEmbeddedInTheDescription) {
    const std::string path = testing::TempDir() + "embedded_particle.png";
    Image image;
    ASSERT_TRUE(image.initWithSize(2, 3));
    ASSERT_TRUE(image.saveToFile(path));
    const std::vector<unsigned char> png = FileUtils::sharedFileUtils()->getFileData(path);
    ASSERT_FALSE(png.empty());
    Dictionary* dict = description();
    dict->setObject(String::create(base64(zlibCompress(png))), "textureImageData");
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDictionary(dict));
    ASSERT_TRUE(system);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsHigh(), 3);

    dict->setObject(String::create("not an image at all"), "textureImageData");
    testing::internal::CaptureStderr();
    RefPtr<ParticleSystem> broken(ParticleSystem::createWithDictionary(dict));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->getTexture(), nullptr);
}

}  // namespace
