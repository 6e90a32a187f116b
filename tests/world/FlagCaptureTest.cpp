// Capture the flag: who may take which flag, capture at the base by speed and
// distance, duplicates, the flags' return to their posts, and a map without
// bases where nobody scores.
#include <memory>

#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/MapManager.h"
#include "world/match/FlagCapture.h"

namespace {

// Runs the capture rules by hand, one captureStep or respawnStep at a time, against a real map and
// soldiers put where each case needs them. The listener here keeps the payload of each capture
// post, and the tests read the outcome from those posts, from the weapon left in the carrier's
// hand and from the flags passed to the add callback. The fixture stands its own soldier and peer
// dictionary in for the shared globals, so loadMap has to come before the steps and before base,
// which looks objects up in the loaded map.
class Captures {
  public:
    Captures() {
        // The callback holds this object's address, so the destructor has to take it out of the
        // centre before the object goes.
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, "LocalFlagCaptured", [this](eng::Ref* o) { posts.emplace_back(o); });
    }
    ~Captures() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    // A copy would have an address that the centre does not know, and would collect nothing.
    Captures(const Captures&) = delete;
    Captures& operator=(const Captures&) = delete;
    // Holding references lets a payload be read after the post that carried it has returned.
    std::vector<eng::RefPtr<eng::Ref>> posts;
};

class FlagCaptureTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        playerScale = 0.4f;
        match = std::make_unique<Match>();
        match->createPhysics();
        soldier = SoldierHostController::create();
        // The fixture keeps plain pointers, so it takes a reference by hand here and gives it back
        // in TearDown; the same goes for the peers.
        eng::RefCounting::retain(soldier);
        soldier->addBodyShape();
        soldier->setPeerID("1");
        hostSoldier = soldier;
        peers = eng::Dictionary::create();
        eng::RefCounting::retain(peers);
        saved = peerSoldiers;
        peerSoldiers = peers;
    }
    void TearDown() override {
        // The globals are turned away from the fixture's objects before those are released. Each
        // soldier drops his dependencies before his release, and the match with its physics goes
        // last.
        peerSoldiers = saved;
        eng::RefCounting::release(peers);
        hostSoldier = nullptr;
        soldier->removeAllDependencies();
        eng::RefCounting::release(soldier);
        for (SoldierHostController* other : others) {
            other->removeAllDependencies();
            eng::RefCounting::release(other);
        }
        match.reset();
        WorldTest::TearDown();
    }
    void loadMap(const std::string& file) {
        MapManager& map = match->createMap(file);
        ASSERT_TRUE(map.isLoaded());
        capture.readMap(map);
        // The match points the shared soldier globals at its own soldiers; these tests bring theirs.
        hostSoldier = soldier;
        peerSoldiers = peers;
    }
    Weapon* item(ItemType kind) {
        return WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(kind);
    }
    void carry(SoldierHostController* who, ItemType kind, int team) {
        who->setTeamId(team);
        who->addPrimaryWeapon(item(kind));
    }
    void place(cpVect at, cpVect velocity = cpvzero) {
        cpBodySetPosition(soldier->getBody(), at);
        cpBodySetVelocity(soldier->getBody(), velocity);
    }
    cpVect base(const char* name) { return MapManager::objectLocation(mapManager->objectNamed(name)); }

    std::unique_ptr<Match> match;
    SoldierHostController* soldier = nullptr;
    std::vector<SoldierHostController*> others;
    eng::Dictionary* peers = nullptr;
    eng::Dictionary* saved = nullptr;
    FlagCapture capture;
};

TEST_F(FlagCaptureTest, EachTeamTakesAndScoresOnlyWithTheOtherTeamsFlag) {
    struct Case {
        ItemType kind;
        int team;
        bool scores;
    };
    // Blue counts for team 3 and orange for team 1. A team's own flag is refused, and so are teams
    // 0 and 2, with the same answer from both functions.
    const Case cases[] = {
        {ItemType::FlagBlue, 3, true},    {ItemType::FlagBlue, 1, false}, {ItemType::FlagOrange, 1, true},
        {ItemType::FlagOrange, 3, false}, {ItemType::FlagBlue, 0, false}, {ItemType::FlagOrange, 2, false},
    };
    for (const Case& c : cases) {
        Weapon* flag = item(c.kind);
        EXPECT_EQ(FlagCapture::isTeamFlagType(flag, c.team), c.scores) << toInt(c.kind) << " team " << c.team;
        EXPECT_EQ(FlagCapture::mayTake(flag, c.team), c.scores) << toInt(c.kind) << " team " << c.team;
    }
    EXPECT_FALSE(FlagCapture::isTeamFlagType(nullptr, 3));
    EXPECT_TRUE(FlagCapture::mayTake(item(ItemType::Ak47), 0)) << "other items go to everyone";
}

TEST_F(FlagCaptureTest, ASlowCarrierCloseToHisBaseScoresOnce) {
    loadMap("1outpost_new.tmx");
    ASSERT_TRUE(capture.hasBases());
    Captures log;
    carry(soldier, ItemType::FlagOrange, 1);
    const cpVect home = base("fp_b_1");
    struct Case {
        cpVect offset;
        cpVect velocity;
        bool scores;
    };
    // The order matters, because the log is not emptied between cases and the flag is gone once it
    // has scored. At 41 units the standing carrier is too far, at 10 units and speed 200 he is too
    // fast, and at 39 units and speed 150 he scores.
    const Case cases[] = {
        {cpv(41, 0), cpvzero, false},
        {cpv(10, 0), cpv(200, 0), false},
        {cpv(39, 0), cpv(150, 0), true},
    };
    for (const Case& c : cases) {
        place(cpvadd(home, c.offset), c.velocity);
        capture.captureStep();
        EXPECT_EQ(!log.posts.empty(), c.scores);
    }
    ASSERT_EQ(log.posts.size(), 1u);
    // The payload is an array with the carrier's peer ID as a string at 0 and an integer at 1,
    // which here equals his team.
    auto* payload = dynamic_cast<eng::Array*>(log.posts[0].get());
    ASSERT_NE(payload, nullptr);
    EXPECT_STREQ(payload->objectAt<eng::String>(0)->getCString(), "1");
    EXPECT_EQ(payload->objectAt<eng::Integer>(1)->getValue(), 1);
    ASSERT_NE(soldier->getPrimaryWeapon(), nullptr);
    EXPECT_EQ(soldier->getPrimaryWeapon()->getAmmoType(), ItemType::Tec9)
        << "the flag is gone with the capture";
    // He still stands in range and slow enough, but with no flag in hand a second step must add no
    // post.
    capture.captureStep();
    EXPECT_EQ(log.posts.size(), 1u);
}

TEST_F(FlagCaptureTest, OfTwoCarriedBlueFlagsTheLocalCarrierGetsADeagle) {
    loadMap("1outpost_new.tmx");
    carry(soldier, ItemType::FlagBlue, 3);
    SoldierHostController* other = SoldierHostController::create();
    eng::RefCounting::retain(other);
    others.push_back(other);
    other->setPeerID("2");
    carry(other, ItemType::FlagBlue, 3);
    peers->setObject(other, "2");
    // The result is a count and not a yes or no: the local soldier and the peer in the dictionary
    // make 2.
    EXPECT_EQ(FlagCapture::doesPlayerFlagExist(ItemType::FlagBlue), 2);
    // Far from the base no capture can take the flag, so the change of weapon below comes from the
    // duplicate alone.
    place(cpv(-10000, -10000));
    capture.captureStep();
    ASSERT_NE(soldier->getPrimaryWeapon(), nullptr);
    EXPECT_EQ(soldier->getPrimaryWeapon()->getAmmoType(), ItemType::Deagle);
    EXPECT_EQ(FlagCapture::doesPlayerFlagExist(ItemType::FlagBlue), 1);
}

TEST_F(FlagCaptureTest, FlagsComeBackToTheirPostsFiveSecondsAfterTheyWent) {
    loadMap("1outpost_new.tmx");
    std::vector<eng::RefPtr<Item>> placed;
    const FlagCapture::AddItem add = [&placed](Item* flag) { placed.emplace_back(flag); };
    // 290 steps of 1/60 come to about 4.83 seconds, short of the five. The single step of 0.2 that
    // follows brings the sum to about 5.03, and both flags are placed in it, blue before orange.
    for (int i = 0; i < 290; ++i) capture.respawnStep(1.0f / 60, add);
    EXPECT_TRUE(placed.empty());
    capture.respawnStep(0.2f, add);
    ASSERT_EQ(placed.size(), 2u);
    const cpVect post = MapManager::objectLocation(mapManager->objectNamed("fp_1"));
    EXPECT_FLOAT_EQ(placed[0]->getPositionX(), static_cast<float>(post.x));
    EXPECT_EQ(dynamic_cast<Weapon*>(placed[0].get())->getAmmoType(), ItemType::FlagBlue);
    EXPECT_EQ(dynamic_cast<Weapon*>(placed[1].get())->getAmmoType(), ItemType::FlagOrange);
    // A carried flag and a flag visited in the world hold their timers.
    carry(soldier, ItemType::FlagBlue, 3);
    // 400 steps are about 6.7 seconds, long enough for both flags to come back if their timers
    // ran. Blue is held by the carrier, orange by the call made before each step.
    for (int i = 0; i < 400; ++i) {
        capture.holdTimer(ItemType::FlagOrange);
        capture.respawnStep(1.0f / 60, add);
    }
    EXPECT_EQ(placed.size(), 2u);
}

TEST_F(FlagCaptureTest, AMapWithoutBasesGetsNoFlagsAndNobodyScoresAtTheOrigin) {
    loadMap("small_world.tmx");
    EXPECT_FALSE(capture.hasBases());
    std::vector<eng::RefPtr<Item>> placed;
    // Ten seconds, twice the time after which flags are placed on a map with bases.
    for (int i = 0; i < 600; ++i)
        capture.respawnStep(1.0f / 60, [&placed](Item* flag) { placed.emplace_back(flag); });
    EXPECT_TRUE(placed.empty());
    Captures log;
    carry(soldier, ItemType::FlagOrange, 1);
    // Standing still at (0, 0) would satisfy both distance and speed for a base at the origin, so
    // the refusal must come from the map having none.
    place(cpvzero);
    capture.captureStep();
    EXPECT_TRUE(log.posts.empty());
    EXPECT_EQ(soldier->getPrimaryWeapon()->getAmmoType(), ItemType::FlagOrange);
}

}  // namespace
