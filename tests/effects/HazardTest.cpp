// Gas clouds, mines and plasma over time.
#include "EffectsWorld.h"
#include "world/match/GasCloud.h"
#include "world/match/PlasmaBall.h"
#include "world/match/PlasmaEnergy.h"
#include "world/match/ProxyMine.h"

namespace effectstest {
namespace {

// Both helpers look the hazard up afresh on each call. Ended hazards leave the lists, so the same
// index can mean another mine after a step.
class Hazards : public EffectsWorld {
  protected:
    GasCloud* cloud(size_t i = 0) const { return effects->getGasClouds()->objectAt<GasCloud>(i); }
    ProxyMine* mine(size_t i = 0) const { return effects->getMines()->objectAt<ProxyMine>(i); }
};

TEST_F(Hazards, GasHurtsOverTimeTowardsItsCentre) {
    placeSoldier(cpvadd(kViewCentre, cpv(100, 0)));
    postRecord(kViewCentre, 20, 1.0f, "7");
    ASSERT_EQ(effects->getGasClouds()->count(), 1u);
    step(1.15f);
    // (150 - 100) points a second for the second after the 0.15 s spread; health
    // keeps whole points, so each frame's share costs one point.
    EXPECT_NEAR(100 - soldier->getHP(), 60, 2);
    // About 40 points are left and another second would take some 60, so this also shows that
    // health stops at 0.
    step(1.0f);
    EXPECT_EQ(soldier->getHP(), 0);
    EXPECT_EQ(soldier->getDamagePeerId(), "7");
    EXPECT_EQ(soldier->getDamageAmmoType(), 20);
}

TEST_F(Hazards, GasFurtherOutHurtsLess) {
    // 149.5 from the centre: half a point a second, still a point a frame while it lasts.
    placeSoldier(cpvadd(kViewCentre, cpv(160, 0)));
    postRecord(kViewCentre, 20, 1.0f, "7");
    step(1.15f);
    // The hurt is 150 less the distance, so at 160 there is nothing left to take and not a single
    // point goes.
    EXPECT_EQ(soldier->getHP(), 100);
}

TEST_F(Hazards, GasSparesTheFreshlySpawnedAndTheUnseen) {
    placeSoldier(cpvadd(kViewCentre, cpv(50, 0)));
    // At 50 points the cloud would take 100 points a second, enough to kill him within the two
    // seconds. Only the spawn time of 0 spares him.
    soldier->setSpawnTime(0);
    postRecord(kViewCentre, 20, 1.0f, "7");
    step(2.0f);
    EXPECT_EQ(soldier->getHP(), 100);

    // A cloud beyond 150 points of the view does nothing, even to a soldier in it.
    const cpVect far = cpv(kViewCentre.x + 240 + 150 + 10 + 50, kViewCentre.y);
    // No longer freshly spawned, so that his protection cannot be what keeps him whole this time.
    soldier->setSpawnTime(10);
    placeSoldier(far);
    postRecord(far, 20, 1.0f, "7");
    step(2.0f);
    EXPECT_EQ(soldier->getHP(), 100);
}

TEST_F(Hazards, GasLivesSeventeenSecondsAndAFlameCutsItShort) {
    postRecord(kViewCentre, 20, 1.0f, "7");
    // 16.9 and then 17.1 seconds lie on either side of the cloud's life of 17.
    step(16.9f);
    ASSERT_EQ(effects->getGasClouds()->count(), 1u);
    step(0.2f);
    EXPECT_EQ(effects->getGasClouds()->count(), 0u);

    PostLog log({"LocalGasRemove"});
    postRecord(kViewCentre, 20, 1.0f, "7");
    step(1);
    // The flame has to be closer than 100 points: exactly 100 leaves the cloud alone and 99 cuts
    // it short.
    post("FlameCheck", ints({static_cast<int>(kViewCentre.x) + 100, static_cast<int>(kViewCentre.y)}));
    step(kFrame);
    EXPECT_EQ(log.count("LocalGasRemove"), 0);
    EXPECT_LT(cloud()->getAge(), 15);
    post("FlameCheck", ints({static_cast<int>(kViewCentre.x) + 99, static_cast<int>(kViewCentre.y)}));
    step(kFrame);
    step(kFrame);
    EXPECT_EQ(log.count("LocalGasRemove"), 1);
    // The cloud is not dropped at once. Its age jumps to 15, which leaves the last 2 of its 17
    // seconds, and the 2.1 below run past them.
    EXPECT_GE(cloud()->getAge(), 15);
    step(2.1f);
    EXPECT_EQ(effects->getGasClouds()->count(), 0u);

    // A peer's removal fades it too, without a word.
    postRecord(kViewCentre, 20, 1.0f, "7");
    post("PeerGasRemove", ints({static_cast<int>(kViewCentre.x), static_cast<int>(kViewCentre.y)}));
    step(kFrame);
    EXPECT_GE(cloud()->getAge(), 15);
    // The count is still the one from the flame. A removal that came from a peer is not posted
    // again.
    EXPECT_EQ(log.count("LocalGasRemove"), 1);
}

TEST_F(Hazards, AMineArmsThenTriggersAndGoesOffOnce) {
    PostLog log({"ExplosiveCreate", "Explosive", "ExplosiveRemove", "ExplosionND"});
    placeSoldier(kViewCentre);
    postRecord(kViewCentre, 23, 1.0f, "thrower", 77);
    ASSERT_EQ(effects->getMines()->count(), 1u);
    // Laying the mine leaves entries of its own in the log. Posts and objects are cleared
    // together, so that the indexes below match in both lists and begin with what the mine itself
    // posts.
    log.posts.clear();
    log.objects.clear();
    // The soldier has stood on the mine from the start, so only the arming holds it back: 1.4
    // seconds are too few and 1.6 are enough. Triggering posts nothing; the blast follows once the
    // fuse has run, within the next half second.
    step(1.4f);
    EXPECT_FALSE(mine()->isTriggered());
    step(0.2f);
    EXPECT_TRUE(mine()->isTriggered());
    EXPECT_TRUE(log.posts.empty());
    step(0.5f);
    ASSERT_EQ(effects->getMines()->count(), 0u);
    // The order matters for the objects read below: 0 is the record of the new blast and 2 the
    // removal, made of type, id and owner. ExplosionND is missing because this is the harmful way
    // to go off.
    ASSERT_EQ(log.posts, (std::vector<std::string>{"ExplosiveCreate", "Explosive", "ExplosiveRemove"}));
    const auto record = ExplosionRecord::read(log.objects[0].get());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, 2);
    EXPECT_FLOAT_EQ(record->scale, 1.25f);
    EXPECT_EQ(record->owner, "thrower");
    auto* removal = static_cast<eng::Array*>(log.objects[2].get());
    EXPECT_EQ(removal->objectAt<eng::Integer>(0)->getValue(), 23);
    EXPECT_EQ(removal->objectAt<eng::Integer>(1)->getValue(), 77);
    EXPECT_EQ(removal->objectAt<eng::String>(2)->getString(), "thrower");
    // The blast itself hurt the soldier standing on it.
    EXPECT_LT(soldier->getHP(), 100);
}

TEST_F(Hazards, MineTriggerDistanceBlinkAndSingleEnd) {
    // The soldier has to be closer than 110. At exactly 110 the armed mine keeps blinking, and at
    // 109 it triggers on the next frame.
    placeSoldier(cpvadd(kViewCentre, cpv(110, 0)));
    postRecord(kViewCentre, 23, 1.0f, "7", 1);
    step(2.0f);
    EXPECT_TRUE(mine()->isArmed());
    // Blinks between the two armed frames.
    const int frame = mine()->getFrameIndex();
    EXPECT_TRUE(frame == 1 || frame == 2);
    step(0.5f);
    EXPECT_NE(mine()->getFrameIndex(), frame);
    placeSoldier(cpvadd(kViewCentre, cpv(109, 0)));
    step(kFrame);
    EXPECT_TRUE(mine()->isTriggered());

    PostLog log({"ExplosiveRemove", "ExplosionND"});
    ProxyMine* m = mine();
    // The first call settles how the mine ends, here with the harmless blast and then the removal.
    // The later calls post nothing, not even the one with the other argument.
    m->removeMine(false);
    m->removeMine(false);
    m->removeMine(true);
    EXPECT_EQ(log.posts, (std::vector<std::string>{"ExplosionND", "ExplosiveRemove"}));
}

TEST_F(Hazards, AnExpiredMinePostsNothingEvenWithItsFuseRunning) {
    PostLog log({"ExplosiveCreate", "Explosive", "ExplosiveRemove", "ExplosionND"});
    postRecord(kViewCentre, 23, 1.0f, "7", 1);
    log.posts.clear();
    step(119.8f);
    ASSERT_EQ(effects->getMines()->count(), 1u);
    // He steps on it 0.2 seconds before its 120 are up. The mine triggers at 119.95, but its life
    // ends before the fuse does, and an expired mine posts neither a blast nor a removal.
    placeSoldier(kViewCentre);
    step(0.15f);
    EXPECT_TRUE(mine()->isTriggered());
    step(0.4f);
    EXPECT_EQ(effects->getMines()->count(), 0u);
    EXPECT_TRUE(log.posts.empty());
}

// A mine's step ends it and, through its blast, the mines beside it: held as
// the stage holds the step, every mine stays listed and alive until the hold
// goes; then the one that went off and the one after it (reached dead in the
// same walk) leave together, and the one before it (visited alive) next step.
TEST_F(Hazards, AMineGoingOffLeavesWithTheMinesItChainsOnceTheStepIsOver) {
    placeSoldier(kViewCentre);
    // At 120 points the outer mines are too far from the soldier to trigger by themselves, which
    // takes less than 110, yet near enough to be chained by the middle one's blast, which takes
    // less than 135.
    postRecord(cpvadd(kViewCentre, cpv(-120, 0)), 23, 1.0f, "before", 1);
    postRecord(kViewCentre, 23, 1.0f, "going", 2);
    postRecord(cpvadd(kViewCentre, cpv(120, 0)), 23, 1.0f, "after", 3);
    ASSERT_EQ(effects->getMines()->count(), 3u);
    bool wentOff = false;
    for (int frame = 0; frame < 300 && !wentOff; ++frame) {
        // Declared inside the loop, so each frame's hold ends with its pass. The checks below
        // still run under it, while the single mine expected after the loop is counted once the
        // last hold has gone.
        std::vector<RemovalMarks::Hold> held;
        effects->holdRemovals(held);
        effects->updateStep(kFrame);
        if (mine(1)->isAlive()) continue;
        wentOff = true;
        ASSERT_EQ(effects->getMines()->count(), 3u);
        EXPECT_EQ(mine(1)->getOwner(), "going");
        EXPECT_FALSE(mine(0)->isAlive());
        EXPECT_FALSE(mine(2)->isAlive());
        // A walk during the hold no longer sees the two it dropped.
        eng::Array* hazards = eng::Array::create();
        post("GetHazardArray", hazards);
        // Every hazard adds two numbers, x and y, so 2 means that one mine is still seen, the one
        // before.
        EXPECT_EQ(hazards->count(), 2u);
    }
    ASSERT_TRUE(wentOff);
    ASSERT_EQ(effects->getMines()->count(), 1u);
    EXPECT_EQ(mine()->getOwner(), "before");
    step(kFrame);
    EXPECT_EQ(effects->getMines()->count(), 0u);
}

TEST_F(Hazards, BlastsChainMinesAndPeersRemoveThem) {
    PostLog log({"ExplosiveRemove", "ExplosionND"});
    // Distances are 130, 140 and 50, so "a" and "c" go off and "b" stays. "a" goes off only 10
    // points from "b", which shows that a harmless blast does not chain further.
    postRecord(cpvadd(kViewCentre, cpv(130, 0)), 23, 1.0f, "a", 1);
    postRecord(cpvadd(kViewCentre, cpv(140, 0)), 23, 1.0f, "b", 2);
    postRecord(cpvadd(kViewCentre, cpv(0, 50)), 23, 1.0f, "c", 3);
    effects->addExplosionAt(kViewCentre, 1.0f, "x", 2, true);
    // Any owner's mine closer than 135 goes off harmlessly.
    EXPECT_EQ(log.count("ExplosionND"), 2);
    EXPECT_EQ(log.count("ExplosiveRemove"), 2);
    step(kFrame);
    ASSERT_EQ(effects->getMines()->count(), 1u);
    EXPECT_EQ(mine()->getOwner(), "b");

    log.posts.clear();
    eng::Array* unknown = eng::Array::create();
    unknown->addObject(eng::Integer::create(23));
    // Type and owner fit "b" but the id does not, so nothing may be removed. The second attempt
    // differs in the id alone.
    unknown->addObject(eng::Integer::create(9));
    unknown->addObject(eng::String::create("b"));
    post("PeerExplosiveRemove", unknown);
    step(kFrame);
    EXPECT_EQ(effects->getMines()->count(), 1u);
    eng::Array* known = eng::Array::create();
    known->addObject(eng::Integer::create(23));
    known->addObject(eng::Integer::create(2));
    known->addObject(eng::String::create("b"));
    post("PeerExplosiveRemove", known);
    step(kFrame);
    EXPECT_EQ(effects->getMines()->count(), 0u);
    // The peer's device reported it: nothing is posted here.
    EXPECT_TRUE(log.posts.empty());
}

TEST_F(Hazards, HazardPositionsForTheSpawnChoice) {
    // Positions are cut, not rounded: 10.7 becomes 10 and 30.9 becomes 30. The caller's own array
    // is filled, two whole numbers for each hazard.
    postRecord(cpv(10.7, 20.2), 20, 1.0f, "7");
    postRecord(cpv(30.9, 40.1), 23, 1.0f, "7", 1);
    eng::Array* out = eng::Array::create();
    post("GetHazardArray", out);
    ASSERT_EQ(out->count(), 4u);
    EXPECT_EQ(out->objectAt<eng::Integer>(0)->getValue(), 10);
    EXPECT_EQ(out->objectAt<eng::Integer>(1)->getValue(), 20);
    EXPECT_EQ(out->objectAt<eng::Integer>(2)->getValue(), 30);
    EXPECT_EQ(out->objectAt<eng::Integer>(3)->getValue(), 40);
}

TEST_F(Hazards, APlasmaBallStrikesOnceAndEnds) {
    placeSoldier(kViewCentre);
    effects->addPlasmaBallAt(kViewCentre, cpvzero, 1.0f, 4.0f, "7", 21);
    auto* ball = effects->getPlasmaBalls()->objectAt<PlasmaBall>(0);
    step(0.2f);
    EXPECT_FALSE(ball->getCanHit());
    EXPECT_EQ(soldier->getDamagePeerId(), "7");
    step(4.0f);
    EXPECT_EQ(effects->getPlasmaBalls()->count(), 0u);
}

TEST_F(Hazards, APlasmaBallSetsOffOnlyTheLocalPlayersMines) {
    soldier->setPeerID("me");
    // The soldier is kept 300 points away so that he plays no part. Both mines lie 20 points from
    // the ball, which leaves their owner as the only difference between them.
    placeSoldier(cpvadd(kViewCentre, cpv(0, 300)));
    postRecord(cpvadd(kViewCentre, cpv(20, 0)), 23, 1.0f, "me", 1);
    postRecord(cpvadd(kViewCentre, cpv(-20, 0)), 23, 1.0f, "other", 2);
    effects->addPlasmaBallAt(kViewCentre, cpvzero, 1.0f, 4.0f, "x", 21);
    step(0.5f);
    ASSERT_EQ(effects->getMines()->count(), 1u);
    EXPECT_EQ(mine()->getOwner(), "other");
}

TEST_F(Hazards, APlasmaFieldFollowsItsSoldierAndEndsWithHim) {
    soldier->setPeerID("me");
    placeSoldier(kViewCentre);
    // The record's own position is zero. The field takes its place from the soldier whose id it
    // carries, so it turns up at the view's centre.
    postRecord(cpvzero, 22, 1.0f, "me");
    auto* field = effects->getPlasmaFields()->objectAt<PlasmaEnergy>(0);
    step(0.5f);
    EXPECT_NEAR(field->getPositionX(), kViewCentre.x, 1);
    soldier->setIsDead(true);
    step(kFrame);
    EXPECT_EQ(effects->getPlasmaFields()->count(), 0u);
    // He is alive again, so that the next field ends only because no soldier has the id "nobody".
    soldier->setIsDead(false);
    postRecord(cpvzero, 22, 1.0f, "nobody");
    step(kFrame);
    EXPECT_EQ(effects->getPlasmaFields()->count(), 0u);
    postRecord(cpvzero, 22, 1.0f, "me");
    step(3.1f);
    EXPECT_EQ(effects->getPlasmaFields()->count(), 0u);
}

}  // namespace
}  // namespace effectstest
