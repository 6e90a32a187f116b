// Death ragdolls and the small effects near the view.
#include <cmath>

#include "EffectsWorld.h"
#include "world/match/BodyShape.h"
#include "world/match/PlayerDeath.h"

namespace effectstest {
namespace {

// The deaths are a fixed pool that can be indexed at any time, so a test can also ask an entry
// that was never used. die() sets the velocity after the placing, since the ragdoll starts from
// what the body has when the post arrives.
class Ragdolls : public EffectsWorld {
  protected:
    PlayerDeath* death(size_t i) const { return effects->getDeaths()->objectAt<PlayerDeath>(i); }
    void die(cpVect at, cpVect velocity = cpvzero) {
        placeSoldier(at);
        cpBodySetVelocity(soldier->getBody(), velocity);
        post("PeerPlayerDead", soldier);
    }
};

TEST_F(Ragdolls, ASoldierNearTheViewFallsApartFadesAndGoes) {
    die(kViewCentre, cpv(40, 0));
    PlayerDeath* ragdoll = death(0);
    ASSERT_TRUE(ragdoll->isInWorld());
    ASSERT_EQ(ragdoll->getBodyShapes()->count(), 6u);
    for (int part = 0; part < PlayerDeath::kPartCount; ++part) {
        eng::Sprite* sprite = ragdoll->getPart(static_cast<PlayerDeath::Part>(part));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), worldLayer);
    }
    // The body belongs to the ragdoll and must not be used after it ends, when its list of shapes
    // is emptied. The later checks therefore ask the ragdoll and its sprites only.
    cpBody* head = ragdoll->getBodyShapes()->objectAt<BodyShape>(0)->getBody();
    const cpVect start = cpBodyGetPosition(head);
    stepWorld(0.5f);
    // Falls under the map's gravity.
    EXPECT_LT(cpBodyGetPosition(head).y, start.y - 10);
    stepWorld(2.0f);
    // 2.5 seconds after the death the parts are half faded, 127 of 255, and by 3.1 they have gone.
    // The tolerance allows for a few frames.
    const uint8_t opacity = ragdoll->getPart(PlayerDeath::kHead)->getOpacity();
    EXPECT_NEAR(opacity, 127, 8);
    stepWorld(0.6f);
    EXPECT_FALSE(ragdoll->isInWorld());
    EXPECT_FALSE(ragdoll->isInSpace());
    EXPECT_EQ(ragdoll->getBodyShapes()->count(), 0u);
    // The sprite still exists, as the pool keeps it for the next death. It has only left the
    // world's layer.
    EXPECT_EQ(ragdoll->getPart(PlayerDeath::kHead)->getParent(), nullptr);
}

TEST_F(Ragdolls, ZeroGravityPartsDriftAtTheirStartVelocity) {
    gravityFactor = 0;
    die(kViewCentre, cpv(0, 100));
    cpBody* torso = death(0)->getBodyShapes()->objectAt<BodyShape>(3)->getBody();
    const cpVect v0 = cpBodyGetVelocity(torso);
    // The parts scatter a little around the soldier's speed, hence the wide tolerance. The value
    // that was really drawn is kept and compared exactly after a second without gravity.
    EXPECT_NEAR(v0.y, 100, 25);
    stepWorld(1.0f);
    EXPECT_NEAR(cpBodyGetVelocity(torso).y, v0.y, 1e-6);
    EXPECT_LE(std::fabs(cpBodyGetAngularVelocity(torso)), 10.0);
}

TEST_F(Ragdolls, FacingLeftMirrorsThePartsAndNegatesTheirRotation) {
    view->getHeadSprite()->setRotation(30);
    // The aim of 180 degrees and the direction to the left turn the view round. This has to happen
    // before the death, because the ragdoll copies its pose from the view at that moment.
    view->updateBody(kViewCentre, cpvzero, 0, 180, cpv(-1, 0), 0, false);
    view->updateStep(kFrame);
    ASSERT_FALSE(view->isRight());
    die(kViewCentre);
    eng::Sprite* head = death(0)->getPart(PlayerDeath::kHead);
    EXPECT_FLOAT_EQ(head->getScaleX(), -playerScale);
    // Compared with the view's present rotation and not with 30, since updating the body may have
    // moved the head.
    EXPECT_FLOAT_EQ(head->getRotation(), -view->getHeadSprite()->getRotation());
}

TEST_F(Ragdolls, AFifthDeathWithinThreeSecondsGetsBloodButNoRagdoll) {
    // No step runs between the deaths, so all four entries are still busy when the fifth comes.
    // Unlike the explosions, a running ragdoll is not restarted: the first keeps its bodies and
    // only the blood is added.
    for (int i = 0; i < 4; ++i) die(kViewCentre);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(death(i)->isInWorld());
    const unsigned before = effects->getBloodParticles()->getParticleCount();
    const unsigned bodies = static_cast<unsigned>(death(0)->getBodyShapes()->count());
    die(kViewCentre);
    EXPECT_GT(effects->getBloodParticles()->getParticleCount(), before);
    EXPECT_EQ(death(0)->getBodyShapes()->count(), bodies);
}

TEST_F(Ragdolls, FarFromTheViewNothingHappens) {
    // 200 points past the edge of the view. Neither a ragdoll nor blood is made there.
    die(cpv(kViewCentre.x + 240 + 150 + 50, kViewCentre.y));
    EXPECT_FALSE(death(0)->isInWorld());
    EXPECT_EQ(effects->getBloodParticles()->getParticleCount(), 0u);
}

TEST_F(Ragdolls, WithoutBloodTheyStillFallButNeverDrip) {
    // The effects and the soldier's view each have a switch of their own, so both are turned off.
    effects->setBlood(false);
    view->setBlood(false);
    die(kViewCentre);
    EXPECT_TRUE(death(0)->isInWorld());
    stepWorld(1.0f);
    EXPECT_EQ(effects->getBloodParticles()->getParticleCount(), 0u);
}

class SmallEffects : public EffectsWorld {};

TEST_F(SmallEffects, SplattersMirrorAndHideAfterAMoment) {
    post("Blood", floats({1000, 1000, 45}));
    eng::Sprite* splatter = effects->getSplatterSprite();
    EXPECT_TRUE(splatter->isVisible());
    const float first = splatter->getScaleY();
    // The second splatter comes while the first still shows and reuses its sprite, flipped by the
    // sign of its scale. Each post adds 8 particles, 16 in all.
    post("Blood", floats({1000, 1000, 45}));
    EXPECT_FLOAT_EQ(splatter->getScaleY(), -first);
    EXPECT_EQ(effects->getBloodParticles()->getParticleCount(), 16u);
    step(0.1f);
    EXPECT_FALSE(splatter->isVisible());
}

TEST_F(SmallEffects, BloodSwitchedOffShowsNoSplatterOrParticle) {
    effects->setBlood(false);
    // Covers both ways in, the post and the direct call.
    post("Blood", floats({1000, 1000, 45}));
    effects->addBloodAt(kViewCentre, 200, 8);
    EXPECT_FALSE(effects->getSplatterSprite()->isVisible());
    EXPECT_EQ(effects->getBloodParticles()->getParticleCount(), 0u);
}

TEST_F(SmallEffects, SparksShowForOneFrameAndKnockRocksOffTheGround) {
    // The payload is mixed: four floats with the position in the third and fourth, then four
    // integers that start with the colour.
    eng::Array* spark = floats({100, 0, 1000, 1000});
    for (int v : {255, 50, 0, 0}) spark->addObject(eng::Integer::create(v));
    post("Spark", spark);
    EXPECT_TRUE(effects->getSparkSprite()->isVisible());
    EXPECT_EQ(effects->getSparkSprite()->getColor(), (eng::Color3B{255, 50, 0}));
    EXPECT_EQ(effects->getRockParticles()->getParticleCount(), 3u);
    step(kFrame);
    EXPECT_FALSE(effects->getSparkSprite()->isVisible());
    // Off the view (beyond 25 points): nothing drawn.
    eng::Array* far = floats({100, 0, 1000 + 240 + 25 + 20, 1000});
    for (int v : {255, 255, 255, 1}) far->addObject(eng::Integer::create(v));
    post("Spark", far);
    EXPECT_FALSE(effects->getSparkSprite()->isVisible());
}

TEST_F(SmallEffects, GroundHitsAddThreeRocks) {
    post("GroundHit", floats({1000, 1000, 90}));
    EXPECT_EQ(effects->getRockParticles()->getParticleCount(), 3u);
    // The third number of the payload is handed on as the angle the rocks fly at.
    EXPECT_FLOAT_EQ(effects->getRockParticles()->getAngle(), 90);
}

}  // namespace
}  // namespace effectstest
