// Flame particles: flight and life, sticking to walls, burning one's own
// soldier when stuck and reporting the burns of other players.
#include "EffectsWorld.h"
#include "engine/Dictionary.h"
#include "world/match/FLAME.h"

namespace effectstest {
namespace {

// The flame, the dictionary and the peers are each retained when made and released once in
// TearDown. The global peerSoldiers points at the fixture's own dictionary during a test, so a
// test decides exactly which other players exist.
class Flames : public EffectsWorld {
  protected:
    void SetUp() override {
        EffectsWorld::SetUp();
        soldier->setPeerID("1");
        flame = FLAME::create();
        eng::RefCounting::retain(flame);
        worldLayer->addChild(flame, 4);
        peers = eng::Dictionary::create();
        eng::RefCounting::retain(peers);
        savedPeers = peerSoldiers;
        peerSoldiers = peers;
    }
    void TearDown() override {
        // The global goes back to its former value before the dictionary is released, so it never
        // points at a freed one.
        peerSoldiers = savedPeers;
        for (SoldierHostController* other : others) {
            other->removeAllDependencies();
            eng::RefCounting::release(other);
        }
        eng::RefCounting::release(peers);
        flame->removeFromParent();
        eng::RefCounting::release(flame);
        EffectsWorld::TearDown();
    }
    SoldierHostController* addPeer(const std::string& id, cpVect at) {
        SoldierHostController* other = SoldierHostController::create();
        eng::RefCounting::retain(other);
        other->addBodyShape();
        other->setPeerID(id);
        cpBodySetPosition(other->getBody(), at);
        // Setting a body's position does not update the space's index. Without this, queries would
        // still find the peer's shapes at the old place, as no world step runs to refresh them.
        cpSpaceReindexShapesForBody(space, other->getBody());
        peers->setObject(other, id);
        // The dictionary is what the code under test looks at, while this list is what TearDown
        // releases the peers from.
        others.push_back(other);
        return other;
    }
    // Fires the one flame again from the start, with a shooter who stands still. 19 is the ammo
    // type that later turns up in the damage and in the reports.
    void shoot(cpVect from, float angle, const std::string& shooter, int speed = 500) {
        flame->reset(19, 150, 20, from, cpvzero, angle, speed, from, shooter);
    }
    // Only the flame is stepped. The bodies of the soldier and the peers stay where they were put.
    void stepFlame(int frames) {
        for (int i = 0; i < frames; ++i) flame->updateStep(kFrame);
    }

    FLAME* flame = nullptr;
    eng::Dictionary* peers = nullptr;
    eng::Dictionary* savedPeers = nullptr;
    std::vector<SoldierHostController*> others;
};

TEST_F(Flames, FliesWithThePartOfTheShootersSpeedAndEndsAfterItsLifetime) {
    flame->reset(19, 150, 20, kViewCentre, cpv(100, 50), 0, 500, kViewCentre, "9");
    // Four fifths of the shooter's speed are added: 500 + 0.8 * 100 = 580 across and 0 + 0.8 * 50
    // = 40 up.
    EXPECT_NEAR(flame->getVelocity().x, 580, 1e-3);
    EXPECT_NEAR(flame->getVelocity().y, 40, 1e-3);
    EXPECT_TRUE(flame->isActive());
    // Upwards is -90 degrees in the aim's convention.
    shoot(kViewCentre, -90, "9");
    EXPECT_NEAR(flame->getVelocity().x, 0, 1e-3);
    EXPECT_NEAR(flame->getVelocity().y, 500, 1e-3);
    // The second shot started the life anew, so the frames count from there: half grown after 9,
    // still burning after 17 and over by 19.
    stepFlame(9);
    EXPECT_NEAR(flame->getSprite()->getScaleX(), 0.5f, 0.01f) << "half grown half-way";
    stepFlame(8);
    EXPECT_TRUE(flame->isActive());
    stepFlame(2);
    EXPECT_FALSE(flame->isActive());
    EXPECT_FALSE(flame->isVisible());
}

// The wall's face is 40 points ahead, which the flame covers within the six frames. Being stuck is
// what lets it burn the player who fired it, and the local soldier has the shooter's id "1" from
// SetUp.
TEST_F(Flames, AFlameStopsAtAWallAndBurnsItsOwnShooterWhoWalksIn) {
    addWall(kViewCentre.x + 40, kViewCentre.y - 100, kViewCentre.x + 100, kViewCentre.y + 100);
    shoot(kViewCentre, 0, "1");
    stepFlame(6);
    ASSERT_TRUE(flame->isStuck());
    EXPECT_EQ(flame->getVelocity().x, 0);
    EXPECT_EQ(soldier->getHP(), 100) << "the shooter is far away";
    const cpVect at = flame->getCentre();
    // The reach follows the sprite's scale and is cut to whole points. It is read again after the
    // step because the flame may have grown in that frame, and the damage depends on the newer
    // value.
    const int reach = static_cast<int>(flame->getSprite()->getScaleX() * 50);
    placeSoldier(cpvadd(at, cpv(-5, 0)));
    stepFlame(1);
    const int reachNow = static_cast<int>(flame->getSprite()->getScaleX() * 50);
    ASSERT_GE(reachNow, reach);
    EXPECT_TRUE(flame->getHasHit());
    // The burn falls from 50 at the flame's centre to about 10 at the edge of its reach. With a
    // reach of 49, for instance, 5 points away costs 50 - 40 * 5 / 50 = 46. The tolerance of 1
    // allows for health in whole points.
    EXPECT_NEAR(100 - soldier->getHP(), 50 - 40 * 5.0 / (reachNow + 1), 1.0);
    EXPECT_EQ(soldier->getDamagePeerId(), "1");
    EXPECT_EQ(soldier->getDamageAmmoType(), 19);
    // One burn per flame.
    stepFlame(1);
    EXPECT_NEAR(100 - soldier->getHP(), 50 - 40 * 5.0 / (reachNow + 1), 1.0);
}

TEST_F(Flames, AnOpponentsFlameNeverHurtsTheLocalSoldierHere) {
    addWall(kViewCentre.x + 40, kViewCentre.y - 100, kViewCentre.x + 100, kViewCentre.y + 100);
    PostLog log({"PlayerDamaged"});
    // The soldier stands in the flame's path, halfway to the wall, so he is passed at close range.
    // The shooter "9" is neither him nor a listed peer, so the flame neither burns him nor posts a
    // report.
    placeSoldier(cpvadd(kViewCentre, cpv(20, 0)));
    shoot(kViewCentre, 0, "9");
    stepFlame(18);
    EXPECT_EQ(soldier->getHP(), 100);
    EXPECT_EQ(log.count("PlayerDamaged"), 0);
}

TEST_F(Flames, OwnFlamesReportEveryOtherPlayerInReachOnceAsOffsets) {
    PostLog log({"PlayerDamaged"});
    // Two peers stand 3 points to either side of the flight line, and the third at 400 is further
    // than the flame gets in its life.
    addPeer("2", cpvadd(kViewCentre, cpv(60, 3)));
    addPeer("3", cpvadd(kViewCentre, cpv(60, -3)));  // team mates are burnt as well
    addPeer("4", cpvadd(kViewCentre, cpv(400, 0)));
    shoot(kViewCentre, 0, "1");
    stepFlame(18);
    ASSERT_EQ(log.count("PlayerDamaged"), 2);
    std::vector<std::string> victims;
    for (const auto& object : log.objects) {
        // The payload arrives as a plain Ref. A report of another class gives null and ends the
        // test at the next line.
        auto* report = dynamic_cast<eng::Array*>(object.get());
        ASSERT_NE(report, nullptr);
        ASSERT_EQ(report->count(), 10u);
        // Entry 8 is the victim and entry 9 the shooter. Entries 0 and 1 hold the offset, 4 the
        // ammo type and 5 the damage.
        victims.push_back(report->objectAt<eng::String>(8)->getCString());
        EXPECT_STREQ(report->objectAt<eng::String>(9)->getCString(), "1");
        EXPECT_EQ(report->objectAt<eng::Integer>(4)->getValue(), 19);
        const int damage = report->objectAt<eng::Integer>(5)->getValue();
        EXPECT_GE(damage, 10);
        EXPECT_LE(damage, 50);
        // The point is the flame's offset from the victim, a few points away.
        EXPECT_LT(std::abs(report->objectAt<eng::Float>(0)->getValue()), 60.0f);
        EXPECT_LT(std::abs(report->objectAt<eng::Float>(1)->getValue()), 10.0f);
    }
    // The comparison minds the order and the number: "2" is reported before "3", and neither a
    // second time in the 18 frames.
    EXPECT_EQ(victims, (std::vector<std::string>{"2", "3"}));
}

}  // namespace
}  // namespace effectstest
