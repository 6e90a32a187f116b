// Blasts: damage and push against distance, cover and ducking, the shake,
// the pool, the record's types and the view margin.
#include <cmath>

#include "EffectsWorld.h"
#include "world/match/Explosion.h"

namespace effectstest {
namespace {

class Blasts : public EffectsWorld {};

// Every row places the soldier to the right of the blast and calls applyDamage directly, so no
// step can move him between the placing and the measuring. The rows that expect no push come
// first, so their check for a speed of exactly 0 never follows a row that set him moving.
TEST_F(Blasts, DamageAndPushAgainstDistanceCoverAndDucking) {
    struct Case {
        const char* what;
        double distance;
        bool ducked;
        bool wall;
        int minLoss;  // hit points lost at least
        int maxLoss;  // and at most
        bool pushed;
    };
    // In the open the least loss is one point above what the ducked soldier loses at the same
    // distance: 21 against 20 at 100, and 11 against 10 at 120. A blast that dealt only its base
    // damage would therefore fail these two rows.
    const Case cases[] = {
        {"beyond the damage reach", 130, false, false, 0, 0, false},
        {"exactly at the reach", 125, false, false, 0, 0, false},
        {"ducked at 120: the floor of 10", 120, true, false, 10, 10, false},
        {"ducked at 100: base only", 100, true, false, 20, 20, false},
        {"behind a wall: base only", 100, false, true, 20, 20, false},
        {"in the open: base and direct", 100, false, false, 21, 60, true},
        {"in the open at 120", 120, false, false, 11, 40, true},
    };
    const cpVect blast = kViewCentre;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        soldier->setHP(100);
        soldier->setDucked(c.ducked);
        placeSoldier(cpvadd(blast, cpv(c.distance, 0)));
        cpShape* wall = nullptr;
        if (c.wall) {
            // The box covers 40 to 60 points right of the blast and 100 points above and below it.
            // The soldier in this row stands at 100 on the same height, so the straight line to
            // him crosses it.
            wall = cpBoxShapeNew2(staticBody,
                                  cpBBNew(blast.x + 40, blast.y - 100, blast.x + 60, blast.y + 100), 0);
            setShapeCollision(wall, kCollisionTile);
            cpSpaceAddShape(space, wall);
        }
        Explosion* explosion = effects->addExplosionAt(blast, 1.0f, "7", 2, true);
        // addExplosionAt can return null, as it does for a blast far off the view, so the row
        // stops here before the pointer is used.
        ASSERT_NE(explosion, nullptr);
        explosion->applyDamage(0);
        const int loss = 100 - soldier->getHP();
        EXPECT_GE(loss, c.minLoss);
        EXPECT_LE(loss, c.maxLoss);
        const double speed = cpvlength(cpBodyGetVelocity(soldier->getBody()));
        if (c.pushed) {
            EXPECT_GT(cpBodyGetVelocity(soldier->getBody()).x, 0);
        } else {
            EXPECT_EQ(speed, 0);
        }
        // The first two rows lose nothing, so no attacker is expected to be noted on the soldier
        // for them.
        if (loss > 0) {
            EXPECT_EQ(soldier->getDamagePeerId(), "7");
        }
        // The space keeps a pointer to the shape, so the wall has to leave it before it is freed.
        // Left in place, it would also shelter the soldier in the open row that follows at the
        // same 100 points.
        if (wall) {
            cpSpaceRemoveShape(space, wall);
            cpShapeFree(wall);
        }
        soldier->setDucked(false);
    }
}

TEST_F(Blasts, ShakeReachesFurtherThanDamageAndDiesOutInASecond) {
    PostLog log({"ShakeScreen"});
    // At 130 the soldier is past the 125 points of the damage reach but still inside the 155 of
    // the shake, so he feels the blast without losing health.
    placeSoldier(cpvadd(kViewCentre, cpv(130, 0)));
    effects->addExplosionAt(kViewCentre, 1.0f, "7", 2, true)->applyDamage(0);
    ASSERT_EQ(log.count("ShakeScreen"), 1);
    // (155 - 130) / 10 -> 2.
    EXPECT_FLOAT_EQ(static_cast<eng::Float*>(log.objects[0].get())->getValue(), 2.0f);
    EXPECT_EQ(soldier->getHP(), 100);
    // The offset is worked out by a step, not by the post itself, and moves the view sideways
    // only.
    step(kFrame);
    EXPECT_NE(effects->getShakeOffset().x, 0);
    EXPECT_EQ(effects->getShakeOffset().y, 0);
    step(1.1f);
    EXPECT_EQ(effects->getShakeOffset().x, 0);

    // At 151 the same sum gives (155 - 151) / 10 = 0.4, which is cut to 0, and a shake of 0 is not
    // posted. The log adds up over the whole test, so the count stays at 1.
    placeSoldier(cpvadd(kViewCentre, cpv(151, 0)));
    effects->addExplosionAt(kViewCentre, 1.0f, "7", 2, true)->applyDamage(0);
    EXPECT_EQ(log.count("ShakeScreen"), 1);
}

TEST_F(Blasts, OffTheViewOnlyTheSoundIsLeft) {
    // 240 is half the view's width, 200 the margin and 10 the step beyond it. The soldier is then
    // put only 20 points from the blast, so his untouched health comes from the distance to the
    // view and not from his own.
    const cpVect far = cpv(kViewCentre.x + 240 + 200 + 10, kViewCentre.y);
    placeSoldier(cpvadd(far, cpv(20, 0)));
    PostLog log({"ShakeScreen", "ExplosionND"});
    // A mine on the very spot would post ExplosionND if the blast set it off. The empty log below
    // covers that as well as the shake.
    postRecord(cpvadd(far, cpv(0, 0)), 23, 1.0f, "7", 5);  // a mine there
    ASSERT_EQ(effects->getMines()->count(), 1u);
    postRecord(far, 2, 1.0f, "7");
    EXPECT_EQ(soldier->getHP(), 100);
    EXPECT_TRUE(log.posts.empty());
    EXPECT_EQ(effects->addExplosionAt(far, 1.0f, "7", 2, true), nullptr);
    // The pool's explosions stay in the array whether they are in use or not, so visibility is
    // what tells that none was started.
    for (eng::Ref* e : *effects->getExplosions()) EXPECT_FALSE(static_cast<eng::Node*>(e)->isVisible());
}

// The pool holds five explosions and hands them out by index. No step runs in between, so all have
// the same age and the oldest is simply the one handed out first, index 0.
TEST_F(Blasts, TheSixthBlastRestartsTheOldest) {
    std::vector<Explosion*> used;
    for (int i = 0; i < 6; ++i) used.push_back(effects->addExplosionAt(kViewCentre, 1.0f, "", 2, false));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(used[i], effects->getExplosions()->objectAtIndex(i));
    EXPECT_EQ(used[5], used[0]);
    EXPECT_FLOAT_EQ(used[0]->getAge(), 0);
}

TEST_F(Blasts, RecordTypesChooseTheEffect) {
    postRecord(kViewCentre, 32, 2.0f, "7");
    auto* first = static_cast<Explosion*>(effects->getExplosions()->objectAtIndex(0));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.5f);
    EXPECT_EQ(first->getType(), 32);

    // Types 20, 22 and 23 give the cloud, the field and the mine, which leaves 21 and 30 for the
    // two plasma balls. The last argument of the mine's record is the id it is later removed by.
    postRecord(kViewCentre, 20, 1.0f, "7");
    postRecord(kViewCentre, 21, 1.0f, "7");
    postRecord(kViewCentre, 22, 1.0f, "7");
    postRecord(kViewCentre, 23, 1.0f, "7", 42);
    postRecord(kViewCentre, 30, 1.0f, "7");
    EXPECT_EQ(effects->getGasClouds()->count(), 1u);
    EXPECT_EQ(effects->getPlasmaBalls()->count(), 2u);
    EXPECT_EQ(effects->getPlasmaFields()->count(), 1u);
    EXPECT_EQ(effects->getMines()->count(), 1u);
    // The EMP grenade's small harmless flash took the next explosion.
    auto* flash = static_cast<Explosion*>(effects->getExplosions()->objectAtIndex(1));
    // Index 0 is still taken by the blast of type 32, so the flash is found at index 1.
    EXPECT_FLOAT_EQ(flash->getScaleX(), 0.4f);
    EXPECT_EQ(flash->getOwner(), "");
}

// Each listener gets every kind of bad payload: none at all, an object of another class, too few
// entries, entries of the wrong type and a position that is not a number.
TEST_F(Blasts, MalformedPayloadsAreIgnored) {
    eng::Array* shortRecord = floats({NAN, 1000, 1});
    eng::Array* wrongTypes = ints({1000, 1000, 0, 0, 2, 1, 0, 0});
    // Length and types are right here, so only a check of the values themselves can turn this one
    // down.
    eng::Array* nanRecord = ExplosionRecord{cpv(NAN, 1000), cpvzero, 2, 1, 0, "7"}.toArray();
    // The list's type is spelled out because the entries are a null pointer and pointers to
    // different classes, from which no common type can be deduced.
    for (eng::Ref* bad : std::initializer_list<eng::Ref*>{nullptr, eng::String::create("x"), shortRecord,
                                                          wrongTypes, nanRecord}) {
        post("Explosive", bad);
        post("Blood", bad);
        post("Spark", bad);
        post("ExplosionND", bad);
        post("PeerExplosiveRemove", bad);
        post("ShakeScreen", bad);
        post("FlameCheck", bad);
        post("PeerGasRemove", bad);
        post("GroundHit", bad);
        post("ProduceShell", bad);
        post("PlayerDead", bad);
        post("GetHazardArray", bad);
    }
    for (eng::Ref* e : *effects->getExplosions()) EXPECT_FALSE(static_cast<eng::Node*>(e)->isVisible());
    EXPECT_EQ(effects->getShakeAmplitude(), 0);
    // A bad value that had been stored rather than dropped would be used by this step.
    step(0.1f);
}

}  // namespace
}  // namespace effectstest
