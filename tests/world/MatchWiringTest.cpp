// What the match world asks of its neighbours reaches them: the network
// manager's sends and pump, the items' say in their contacts, the soldier
// manager at the end of a match, the score keeper on a suicide and the
// weapon kinds that carry the laser sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingNetwork.h"
#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "modes/screens/HUD.h"
#include "modes/screens/Radar.h"
#include "modes/screens/ScoreKeeper.h"
#include "shell/SharedGlobals.h"
#include "soldier/LaserSight.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierRemoteController.h"
#include "soldier/SoldierView.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionObject.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"

namespace {

// A peer entry as the network manager keeps it: name at 1, skin at 2, team at 4.
eng::Array* peerEntry(const std::string& name, int team) {
    // The order of the addObject calls fixes the indexes, so a new field must not be put in
    // between. Index 0 holds the same "id" for every peer; the tests tell peers apart by the key
    // they store the entry under.
    eng::Array* entry = eng::Array::create();
    entry->addObject(eng::String::create("id"));
    entry->addObject(eng::String::create(name));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(team));
    return entry;
}

// The peer entries are autoreleased.
class Network : public ::testing::Test {
  protected:
    // The RecordingNetwork of each test is a local and is gone by now, so entries that only the
    // pool still holds are released here and not carried into the next test.
    void TearDown() override { eng::AutoreleasePool::sharedPool()->clear(); }
};

}  // namespace

// Every case makes the same three sends, ping, entry and weapon change, and compares the kinds in
// the order they went out. With nothing selected the list stays empty; the two carriers differ in
// the first kind only, 7 for the hosted server and 37 for the local network.
TEST_F(Network, SendsGoOutOnlyThroughASelectedCarrier) {
    const struct {
        const char* name;
        bool hosted;
        ConnectionType kind;
        std::vector<uint8_t> kinds;
    } cases[] = {
        {"nothing selected", false, kConnectionNone, {}},
        // A hosted server answers the keep-alive itself.
        {"hosted server", true, kConnectionHostedQuickPlay, {7, 35, 25}},
        {"local network", false, kConnectionLocalNetwork, {37, 35, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingNetwork network;
        network.setUseHostedServer(c.hosted);
        NetworkManager::setConnectionType(c.kind);
        network.sendPing();
        network.sendPlayerEnteredGame();
        network.sendWeaponChange();
        std::vector<uint8_t> kinds;
        for (const auto& sent : network.transmitted) {
            kinds.push_back(sent.kind());
            EXPECT_TRUE(sent.reliable);
        }
        EXPECT_EQ(kinds, c.kinds);
        // The connection type is static and outlives the network of this case, so it is put back
        // for the next test. The checks above are EXPECTs, which do not leave the loop, so a wrong
        // kind does not skip this line.
        NetworkManager::setConnectionType(kConnectionNone);
    }
}

TEST_F(Network, PumpAppliesWhatArrivedOnceAndEndMatchDropsTheRest) {
    RecordingNetwork network;
    // Pumping an empty queue is allowed and applies nothing.
    network.updateNetworkObjects(0.1f);
    EXPECT_TRUE(network.applied.empty());

    network.queueGameMessage({"a", {1}});
    network.queueGameMessage({"b", {2, 3}});
    EXPECT_EQ(network.getQueuedMessageCount(), 2u);
    network.updateNetworkObjects(0.1f);
    EXPECT_EQ(network.applied, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(network.getQueuedMessageCount(), 0u);
    // A second pump with nothing new must leave the count at two; a message left in the queue
    // would be applied again and make it grow.
    network.updateNetworkObjects(0.1f);
    EXPECT_EQ(network.applied.size(), 2u);

    // A message that ends the match: the rest of the queue and the players go.
    network.applied.clear();
    network.getPeerPlayers()->setObject(peerEntry("RAMBO", 1), "p7");
    // The hook calls endMatch from inside updateNetworkObjects, so the queue and the players are
    // emptied while the pump is still at work. The pump has to cope with that: of x, end and y,
    // the first two are applied and y is dropped.
    network.onApply = [&](const NetworkManager::GameMessage& message) {
        if (message.peerId == "end") network.endMatch();
    };
    for (const char* peer : {"x", "end", "y"}) network.queueGameMessage({peer, {38}});
    network.updateNetworkObjects(0.1f);
    EXPECT_EQ(network.applied, (std::vector<std::string>{"x", "end"}));
    EXPECT_EQ(network.getPeerPlayers()->count(), 0u);
    EXPECT_EQ(network.getQueuedMessageCount(), 0u);
    EXPECT_FALSE(network.isUsingHostedServer());
    EXPECT_EQ(network.getLocalPeerID(), "");
}

TEST(WeaponKinds, LaserSightPrimaries) {
    std::vector<int> shown;
    // The range starts at -1, so a type below zero is also shown to carry no sight. The whole list
    // is compared, so a kind that gains the sight fails the test just as one that loses it does.
    for (int type = -1; type <= 35; ++type)
        if (WeaponFactory::isLaserSight(static_cast<ItemType>(type))) shown.push_back(type);
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 18, 26, 28, 31}));
}

namespace {

using Actor = TestActor;

// A launched item that says whether it takes each contact and remembers the calls.
class FlyingItem : public Item {
  public:
    // One recorded setContact call. The peer id is a copy, so it stays valid after the collision
    // callback returns, and the defaulted comparison lets a check compare all three fields at
    // once.
    struct Call {
        bool contact;
        std::string peerId;
        int type;
        bool operator==(const Call&) const = default;
    };
    static FlyingItem* create() { return eng::createObject<FlyingItem>(); }
    bool setContact(bool contact, const std::string& peerId, int type) override {
        calls.push_back({contact, peerId, type});
        // Item::setContact stands left of the && so that it runs even when takesActors is false.
        // The other way round, a refusing item would skip the base call, and the tile and shield
        // test, which refuses and then reads getContact, would not see the contact.
        return Item::setContact(contact, peerId, type) && takesActors;
    }
    bool takesActors = true;
    std::vector<Call> calls;
};

using ItemContacts = PhysicsWorldTest;

}  // namespace

// Each case sets an item 5 units from an actor, so that they overlap. If the contact is taken the
// step pushes them apart and the gap exceeds 6; if it is refused they pass through each other. The
// item is told of the contact in both cases.
TEST_F(ItemContacts, TheItemDecidesWhetherItBouncesOffAnActor) {
    const struct {
        int actorType;
        bool takes;
    } cases[] = {
        {kCollisionLocalSoldier, true},
        {kCollisionLocalSoldier, false},
        {kCollisionRemoteSoldier, false},
        {kCollisionDrone, true},
    };
    double y = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "actor " << c.actorType << (c.takes ? " taken" : " refused"));
        FlyingItem* item = FlyingItem::create();
        item->takesActors = c.takes;
        cpShape* actor = addCircle(c.actorType, cpv(0, y), Actor::create("p1"));
        cpShape* flying = addCircle(kCollisionLaunched, cpv(5, y), item);
        // The pairs stand 500 apart, at 0, 500, 1000 and 1500, so that no case touches the bodies
        // of another one in the same space.
        y += 500;
        step();
        EXPECT_EQ(gap(actor, flying) > 6, c.takes);
        ASSERT_FALSE(item->calls.empty());
        // Only the first call is compared, as more may follow during the step. It must carry the
        // actor's peer id and the actor's collision type, not the item's own.
        EXPECT_EQ(item->calls.front(), (FlyingItem::Call{true, "p1", c.actorType}));
    }
}

TEST_F(ItemContacts, TilesAndShieldsStopTheItemAndTellItOnAndOff) {
    for (int other : {kCollisionTile, kCollisionShield}) {
        SCOPED_TRACE(other);
        FlyingItem* item = FlyingItem::create();
        // Refusing has no say here: tiles and shields always stop it.
        item->takesActors = false;
        cpShape* wall = addCircle(other, cpv(0, 1000.0 * other), Actor::create(""));
        // A static body is not pushed by the solver, so the whole gap measured below comes from
        // the item moving away.
        cpBodySetType(cpShapeGetBody(wall), CP_BODY_TYPE_STATIC);
        cpShape* flying = addCircle(kCollisionLaunched, cpv(5, 1000.0 * other), item);
        step();
        EXPECT_GT(gap(wall, flying), 6);
        EXPECT_TRUE(item->getContact());
        ASSERT_FALSE(item->calls.empty());
        EXPECT_EQ(item->calls.front(), (FlyingItem::Call{true, "", other}));
        cpBody* body = cpShapeGetBody(flying);
        // The item is moved away by hand and its shapes are reindexed at the new place. The next
        // step then finds the pair apart and reports the end of the contact, which has to clear
        // the item's contact flag.
        cpBodySetPosition(body, cpv(500, 1000.0 * other));
        cpSpaceReindexShapesForBody(space, body);
        step(1);
        EXPECT_EQ(item->calls.back(), (FlyingItem::Call{false, "", other}));
        EXPECT_FALSE(item->getContact());
    }
}

namespace {

// Runs a real stage against a recording network, so that the tests can count what the match sends.
// The stage is not built in SetUp, because some tests first need to add peers or a leftover score
// for it to find.
class MatchWiring : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        gameType = 0;
        mapType = 1;
        PAUSED = false;
        // The id has to be set before the stage is built, as the host soldier is expected to carry
        // it once set-up is done.
        network.setLocalPeerID("me");
    }
    void TearDown() override {
        // The stage goes first, while the network is still alive, then the pool drops what it
        // alone still holds, and only then does the base class tear down its part.
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        WorldTest::TearDown();
    }
    // ASSERT_TRUE needs a function that returns void, and it returns from this helper only, not
    // from the test that called it.
    void makeStage() {
        stage.reset(Stage::create());
        ASSERT_TRUE(stage);
    }
    // Texts come oldest first, as the HUD adds new lines at the back, so lines().back() is the
    // latest one.
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (const auto& message : stage->getHud()->getMessages()) texts.push_back(message.text);
        return texts;
    }

    // Declared before the stage, so that it is destroyed after it.
    RecordingNetwork network;
    eng::RefPtr<Stage> stage;
};

}  // namespace

// The two counters are followed through the whole test. Weapon changes go 1 at set-up, 2 when p7
// is announced again, 3 for p9, 4 when p11 connects and 5 when he announces himself. Entries go 1,
// 1, 2, 3, 3, because only a player new to this side brings another one.
TEST_F(MatchWiring, SetUpAnnouncesTheEntryAndGreetsThePeers) {
    // Stored before the stage is built, so that set-up itself finds the peer and writes his line,
    // with the name taken from the entry.
    network.getPeerPlayers()->setObject(peerEntry("RAMBO", 3), "p7");
    makeStage();
    EXPECT_EQ(network.entered, 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"RAMBO JOINED THE GAME"}));
    EXPECT_EQ(stage->getHud()->getMessages().front().colour, (eng::Color3B{25, 25, 225}));
    // Joining a peer re-announces the local weapons under the local peer id.
    EXPECT_EQ(network.weaponChanges, 1);
    EXPECT_EQ(hostSoldier->getPeerID(), "me");
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("PlayerEnteredGame",
                                                                          eng::String::create("p7"));
    EXPECT_EQ(network.weaponChanges, 2);
    // Meeting a known player again announces nothing more.
    EXPECT_EQ(network.entered, 1);
    // A player who enters after the match began gets a remote soldier.
    ASSERT_NE(soldierManager, nullptr);
    EXPECT_NE(soldierManager->getPeerSoldiers()->objectForKey("p7"), nullptr);
    EXPECT_EQ(soldierManager->getPeerSoldiers()->objectForKey("p9"), nullptr);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("PlayerEnteredGame",
                                                                          eng::String::create("p9"));
    EXPECT_NE(soldierManager->getPeerSoldiers()->objectAs<SoldierRemoteController>("p9"), nullptr);
    EXPECT_EQ(network.weaponChanges, 3);
    // ...and a score row and a radar arrow, as the players known at the start have.
    EXPECT_EQ(ScoreKeeper::sharedScoreKeeper()->getPlayerInfo().count("p9"), 1u);
    // Counted after p9 got his arrow, so p11 must add exactly one to it.
    const size_t arrows = stage->getHud()->getRadar()->getAlertCount();
    // The entry is announced to him again: his weapons may have come before
    // this side knew him, and he sends them again when he hears it.
    EXPECT_EQ(network.entered, 2);
    // So does one the server announces during the match.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("PeerConnected", eng::String::create("p11"));
    EXPECT_NE(soldierManager->getPeerSoldiers()->objectAs<SoldierRemoteController>("p11"), nullptr);
    EXPECT_EQ(ScoreKeeper::sharedScoreKeeper()->getPlayerInfo().count("p11"), 1u);
    EXPECT_EQ(stage->getHud()->getRadar()->getAlertCount(), arrows + 1);
    EXPECT_EQ(network.weaponChanges, 4);
    EXPECT_EQ(network.entered, 3);
    // His own announcement, arriving after, only brings this side's weapons again.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("PlayerEnteredGame",
                                                                          eng::String::create("p11"));
    EXPECT_EQ(network.weaponChanges, 5);
    EXPECT_EQ(network.entered, 3);

    // A server's point test is answered; open air is not solid.
    eng::Array* point = eng::Array::create();
    point->addObject(eng::Integer::create(-5000));
    point->addObject(eng::Integer::create(-5000));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("SendMapRequestedData", point);
    ASSERT_FALSE(network.mapTests.empty());
    EXPECT_FALSE(network.mapTests.back());
}

TEST_F(MatchWiring, ReturnToLobbyRemovesTheRemoteSoldiersFirst) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        makeStage();
        stage->setCompleteGame(complete);
        // These references keep the views alive after the match lets go of them, so that their
        // parent can still be read at the end.
        std::vector<eng::RefPtr<SoldierView>> views;
        for (const char* peer : {"p1", "p2"}) {
            SoldierHostController* soldier = SoldierHostController::create();
            SoldierView* view = SoldierView::create();
            views.emplace_back(view);
            soldier->setSoldierView(view);
            soldier->setPeerID(peer);
            worldLayer->addChild(view, 3);
            peerSoldiers->setObject(soldier, peer);
        }
        std::string posted;
        // Neither starting value can pass: if no notification arrives, posted stays empty and the
        // count stays 99.
        size_t soldiersLeft = 99;
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        for (const char* name : {"CompleteGame", "EndedGame"})
            centre->addObserver(this, name, [&, name](eng::Ref*) {
                posted = name;
                // The count is taken inside the observer, at the moment of posting. Reading it
                // after returnToLobby would not show whether the soldiers went before the
                // notification or after it.
                soldiersLeft = peerSoldiers->count();
            });
        stage->returnToLobby(0);
        // The observers refer to posted and soldiersLeft, which end with this round of the loop,
        // so they are removed before then. This also keeps the second round from having two
        // observers for each name.
        centre->removeAllObservers(this);
        EXPECT_EQ(posted, complete ? "CompleteGame" : "EndedGame");
        EXPECT_EQ(soldiersLeft, 0u);
        for (const auto& view : views) EXPECT_EQ(view->getParent(), nullptr);
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
    }
}

TEST_F(MatchWiring, DeathLineAndSuicideCount) {
    ScoreKeeper* scores = ScoreKeeper::sharedScoreKeeper();
    // Puts the process-wide count above zero first; otherwise the check after makeStage could pass
    // without anything being reset.
    scores->addSuicide();
    makeStage();
    // Every stage starts the count afresh.
    EXPECT_EQ(scores->getSuicides(), 0);
    // The entry is added after set-up, so the killer's name has to be looked up when the death
    // line is written. The id enemy3 has no entry, and its line leaves the name out.
    network.getPeerPlayers()->setObject(peerEntry("RAMBO", 3), "p7");
    const struct {
        const char* killer;
        const char* line;
        int suicides;
    } cases[] = {
        {"p7", "YOU WERE KILLED BY RAMBO", 0},
        {"enemy3", "YOU WERE KILLED", 0},
        {nullptr, "YOU COMMITTED SUICIDE", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A null killer stands for the soldier's own peer id, which is what makes a death a
        // suicide. The suicides column is a running total, so that case comes last and the two
        // kills before it must leave the count at 0.
        hostSoldier->setDamagePeerId(c.killer ? c.killer : hostSoldier->getPeerID());
        stage->onPlayerDead(hostSoldier);
        EXPECT_EQ(lines().back(), c.line);
        EXPECT_EQ(scores->getSuicides(), c.suicides);
    }
}

TEST_F(MatchWiring, LaserSightFollowsThePrimaryWeapon) {
    makeStage();
    LaserSight* sight = stage->getLaserSight();
    // Types with and without the sight take turns, 7 on, 2 off, 31 on and 17 off, so the sight has
    // to change at every step and a missed notification shows.
    for (int type : {7, 2, 31, 17}) {
        SCOPED_TRACE(type);
        Weapon* weapon = Weapon::create();
        weapon->setAmmoType(static_cast<ItemType>(type));
        // Taking it posts "WeaponChange", which the stage observes.
        hostSoldier->addPrimaryWeapon(weapon);
        EXPECT_EQ(sight->isVisible(), WeaponFactory::isLaserSight(static_cast<ItemType>(type)));
        // The weapon is removed so that the next type is again taken as the primary one.
        hostSoldier->destroyPrimaryWeapon();
    }
    // No primary weapon is left here and the argument is null; the handler has to accept both and
    // keep the sight hidden.
    stage->onWeaponChange(nullptr);
    EXPECT_FALSE(sight->isVisible());
}
