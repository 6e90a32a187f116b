// The soldier manager: lives and the 9-second respawn with its point chosen
// 4 s before, the spawn choice among scored candidates, the loadout, idle
// peers, one soldier per remote player, and players removed during the
// world step.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierRemoteController.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Gives each test a Match with layers, physics and a soldier manager. The manager's network
// services are answered from the maps below, so a test sets a peer's silence or name and then
// steps the manager by hand.
class Spawning : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the random spawn and weapon draws repeat from run to run.
        Random::seed(5);
        // lobbyPosition is a global that the spawn-choice test changes, so it is put back before
        // the manager is built.
        lobbyPosition = 0;
        match = std::make_unique<Match>();
        match->createLayers();
        match->createPhysics();
        manager = &match->createSoldiers();
        SoldierManager::NetworkServices services;
        // An id not yet in the map is inserted with 0, so a peer counts as just heard from until a
        // test says otherwise.
        services.messageElapsed = [this](const std::string& id) { return silence[id]; };
        services.playerTimeout = [] { return 30; };
        services.peerEntry = [this](const std::string& id) -> eng::Array* {
            return names.count(id) ? names[id].get() : nullptr;
        };
        // Requests are only recorded. No answer comes back unless a test posts ServerSpawnData
        // itself.
        services.requestSpawn = [this](int x, int y) { requests.push_back(cpv(x, y)); };
        manager->setNetworkServices(services);
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        // log takes every name, texts only string payloads, so the two lists do not run index for
        // index.
        for (const char* n :
             {"PlayerSpawn", "DisplayInstantMessage", "DeactivateScoreRow", "ActivateScoreRow"})
            centre->addObserver(this, n, [this, n](eng::Ref* o) {
                log.push_back(n);
                if (auto* text = dynamic_cast<eng::String*>(o)) texts.push_back(text->getCString());
            });
    }
    void TearDown() override {
        // The observers capture this, so they go first; tearing down the match can then no longer
        // write to the fixture's lists.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        match.reset();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    // Steps the manager alone, with no physics step. Adding 0.5 rounds to whole frames, so a float
    // product just under an integer loses none: 4.9 s is 294 frames.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) manager->updateStep(kFrame);
    }
    // Spaces the candidates 100 apart in the order given, so a chosen x tells which score won:
    // {500, 300} puts 500 at x 0 and 300 at x 100.
    static std::vector<SoldierManager::SpawnRow> rows(std::initializer_list<int> scores) {
        std::vector<SoldierManager::SpawnRow> out;
        int i = 0;
        for (int s : scores) out.push_back({s, cpv(100.0 * i++, 0)});
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : log) n += e == name;
        return n;
    }

    std::unique_ptr<Match> match;
    // Borrowed from match, and dangling once match is reset.
    SoldierManager* manager = nullptr;
    // Milliseconds since a peer's last message, whereas playerTimeout answers in seconds.
    std::map<std::string, double> silence;
    // Holds the references behind the raw pointers peerEntry hands out. Element 1 of an entry is
    // the name shown in messages.
    std::map<std::string, eng::RefPtr<eng::Array>> names;
    std::vector<cpVect> requests;
    std::vector<std::string> log;
    std::vector<std::string> texts;
};

TEST_F(Spawning, APlayerRemovedDuringTheStepIsSkippedAndLetGoOnceTheStepIsOver) {
    // These references keep removed soldiers alive, so their counts and state can still be read
    // afterwards.
    std::map<std::string, eng::RefPtr<SoldierRemoteController>> soldiers;
    for (const char* id : {"a", "b", "c"}) {
        soldiers[id] = manager->addRemotePlayer(id);
        // 20 s is over half of the 30 s time-out, which is the limit for turning idle.
        silence[id] = 20000;  // each turns idle when its turn comes
    }
    const unsigned int aBefore = soldiers["a"]->getReferenceCount();
    unsigned int aDuring = 0;
    // The idle notice of "b" drops "b" and "c" (whose turn is still to come).
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // Registered under its own key so it can be removed apart from the fixture's observers. It
    // captures locals by reference and must be gone before the test returns.
    centre->addObserver(&soldiers, "DeactivateScoreRow", [&](eng::Ref* o) {
        if (dynamic_cast<eng::String*>(o)->getString() != "b") return;
        manager->removeRemotePlayer("b");
        manager->removeRemotePlayer("c");
        // The removal shows in the shared dictionary at once, although the step is still walking
        // the soldiers.
        EXPECT_EQ(peerSoldiers->objectForKey("c"), nullptr) << "a lookup no longer finds it";
        EXPECT_EQ(peerSoldiers->count(), 1u);
        aDuring = soldiers["a"]->getReferenceCount();
    });
    unsigned int bHeld = 0;
    unsigned int cHeld = 0;
    {
        // While this vector lives, removed soldiers stay referenced. The end of the block destroys
        // it and lets them go, which is why the counts are read inside and compared outside.
        const std::vector<RemovalMarks::Hold> step = match->holdRemovals();
        manager->updateStep(kFrame);
        // A retained copy of the collection would have raised the count of "a", which is not
        // removed.
        EXPECT_EQ(aDuring, aBefore) << "the walk holds no copy of the soldiers";
        bHeld = soldiers["b"]->getReferenceCount();
        cHeld = soldiers["c"]->getReferenceCount();
    }
    EXPECT_EQ(soldiers["b"]->getReferenceCount(), bHeld - 1) << "let go once the step is over";
    EXPECT_EQ(soldiers["c"]->getReferenceCount(), cHeld - 1);
    centre->removeAllObservers(&soldiers);
    // No names are set here, so only the ids sent with DeactivateScoreRow arrive as texts.
    const std::vector<std::string> idle(texts.begin(), texts.end());
    EXPECT_EQ(idle, (std::vector<std::string>{"a", "b"})) << "c, removed before its turn, is not stepped";
    EXPECT_FALSE(soldiers["c"]->isInSpace());
    ASSERT_EQ(manager->getPeerSoldiers()->count(), 1u);
    const unsigned int aHeld = soldiers["a"]->getReferenceCount();
    manager->removeRemotePlayers();
    EXPECT_EQ(manager->getPeerSoldiers()->count(), 0u);
    EXPECT_LT(soldiers["a"]->getReferenceCount(), aHeld) << "outside the step it goes at once";
}

}  // namespace

TEST_F(Spawning, ADeathRespawnsAfterNineSecondsAtAPointChosenFourSecondsBefore) {
    manager->giveStarterWeapons = false;
    manager->respawnPlayer(nullptr);
    EXPECT_TRUE(manager->isRespawning());
    // The countdown runs although the count is negative, since lives are not limited here.
    EXPECT_EQ(manager->lives, -2);
    // Nine seconds less four puts the choice at 5 s: none at 4.9 s, one at 5.1 s. The spawn is
    // bracketed the same way, at 8.9 s and 9.1 s.
    run(4.9f);
    EXPECT_TRUE(requests.empty());
    run(0.2f);
    EXPECT_EQ(requests.size(), 1u);
    // With health at 0, the 100 read later can only come from the spawn.
    hostSoldier->setHP(0);
    run(3.8f);
    EXPECT_EQ(count("PlayerSpawn"), 0);
    run(0.2f);
    EXPECT_FALSE(manager->isRespawning());
    EXPECT_EQ(count("PlayerSpawn"), 1);
    EXPECT_EQ(hostSoldier->getHP(), 100);
    // Chosen once, announced once, spawned there.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_DOUBLE_EQ(hostSoldier->getBodyPosition().x, manager->getSpawnPosition().x);
    EXPECT_EQ(hostSoldier->getDamagePeerId(), hostSoldier->getPeerID());
}

TEST_F(Spawning, LimitedLivesStopTheCountdownAtZero) {
    manager->unlimitedLives = false;
    manager->lives = 3;
    for (int death = 1; death <= 3; ++death) {
        manager->respawnPlayer(nullptr);
        EXPECT_EQ(manager->isRespawning(), death < 3) << death;
        // Ten seconds outlast the countdown, so the next death starts with none running. The third
        // death takes lives from 1 to 0 and starts no countdown.
        run(10);
    }
    EXPECT_EQ(manager->lives, 0);
}

TEST_F(Spawning, ARefusedPointIsChosenAndAnnouncedAgain) {
    eng::Array* refused = eng::Array::create();
    refused->addObject(eng::Bool::create(false));
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // A first element of false makes the manager choose and request again at once. True, or a
    // payload that is not an array, leaves the request count at 1.
    centre->postNotification("ServerSpawnData", refused);
    EXPECT_EQ(requests.size(), 1u);
    eng::Array* allowed = eng::Array::create();
    allowed->addObject(eng::Bool::create(true));
    centre->postNotification("ServerSpawnData", allowed);
    centre->postNotification("ServerSpawnData", eng::String::create("junk"));
    EXPECT_EQ(requests.size(), 1u);
}

// The fixture supplies no candidate rows, so each call falls back to a random x from 100 up to but
// not including 3100, at a fixed height of 1100.
TEST_F(Spawning, WithoutCandidatesTheFallbackLiesAlongTheMapsMiddle) {
    for (int i = 0; i < 50; ++i) {
        manager->calculateSpawnPosition();
        const cpVect p = manager->getSpawnPosition();
        EXPECT_GE(p.x, 100);
        EXPECT_LT(p.x, 3100);
        EXPECT_DOUBLE_EQ(p.y, 1100);
    }
}

TEST_F(Spawning, TheChoiceTakesTheBetterHalfTheLobbySlotFirstAndAnyPointWhenAllAreSafe) {
    // Five candidates leave the best two, scores 50 and 40 at x 100 and 200. On a first spawn the
    // slot wraps round the three candidates: 5 and -1 both give index 2, x 200, although its score
    // is the lowest.
    const struct {
        const char* name;
        std::vector<SoldierManager::SpawnRow> candidates;
        bool first;
        int lobby;
        std::set<double> allowedX;
    } cases[] = {
        {"two candidates: always the safer", rows({500, 300}), false, 0, {0}},
        {"five: among the best two", rows({10, 50, 40, 30, 20}), false, 0, {100, 200}},
        {"all scores 0: any", rows({0, 0, 0}), false, 0, {0, 100, 200}},
        {"first spawn takes the lobby slot", rows({30, 20, 10}), true, 5, {200}},
        {"a negative lobby slot still names a candidate", rows({30, 20, 10}), true, -1, {200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<double> seen;
        for (int draw = 0; draw < 40; ++draw) {
            // Whether a spawn is the first is remembered by the manager, so each draw needs a new
            // one.
            Match fresh;
            fresh.createLayers();
            SoldierManager& m = fresh.createSoldiers();
            lobbyPosition = c.lobby;
            // A throwaway choice from a single row uses up the first spawn, so the lobby slot no
            // longer decides.
            if (!c.first) {
                m.setSpawnRows(rows({1}));
                m.getRandomSafeSpawnPoint();
            }
            m.setSpawnRows(c.candidates);
            seen.insert(m.getRandomSafeSpawnPoint().x);
            // Choosing consumes the rows, so they have to be set again before another choice.
            EXPECT_TRUE(m.getSpawnRows().empty());
        }
        for (double x : seen) EXPECT_TRUE(c.allowedX.count(x)) << x;
        // Staying within the allowed set is not enough where several points qualify; 40 draws must
        // also reach each of them.
        if (c.allowedX.size() > 1) {
            EXPECT_EQ(seen, c.allowedX);
        }
    }
}

TEST_F(Spawning, APointScoresItsDistancesToPeersAndTwiceThoseToHazards) {
    SoldierRemoteController* peer = manager->addRemotePlayer("p2");
    ASSERT_NE(peer, nullptr);
    cpBodySetPosition(peer->getBody(), cpv(300, 400));
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // The observer fills the array it is handed, as a flat list of x and y, here one hazard at (0,
    // 100).
    centre->addObserver(this, "GetHazardArray", [](eng::Ref* o) {
        auto* hazards = dynamic_cast<eng::Array*>(o);
        hazards->addObject(eng::Integer::create(0));
        hazards->addObject(eng::Integer::create(100));
    });
    // The peer at (300, 400) is 500 away and the hazard 100, counted twice: 700.
    EXPECT_EQ(manager->scoreSpawnPoint(cpvzero), 500 + 2 * 100);
}

TEST_F(Spawning, TheLoadoutCarriesTheBackupPistolAndHoldsAStartWeapon) {
    manager->spawnPlayer();
    Weapon* hand = hostSoldier->getPrimaryWeapon();
    Weapon* carried = hostSoldier->getSecondaryWeapon();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->getType(), ItemType::Deagle);
    EXPECT_TRUE(hand->getType() == ItemType::Magnum || hand->getType() == ItemType::Uzi);
    EXPECT_EQ(count("PlayerSpawn"), 1);

    // The hand must be empty first, or a weapon left from the first spawn would hide whether the
    // second gave one.
    hostSoldier->removeAllWeapons();
    manager->giveStarterWeapons = false;
    manager->spawnPlayer();
    EXPECT_EQ(hostSoldier->getPrimaryWeapon(), nullptr);
    EXPECT_EQ(count("PlayerSpawn"), 2);
}

TEST_F(Spawning, APeerSilentForMoreThanHalfTheTimeOutIsIdleOnceAndReturnsOnce) {
    SoldierRemoteController* peer = manager->addRemotePlayer("p2");
    eng::Array* entry = eng::Array::create();
    entry->addObject(eng::String::create("p2"));
    entry->addObject(eng::String::create("ROOKIE"));
    names["p2"] = entry;
    // Exactly half of 30 s, which is not yet idle: the comparison is strict.
    silence["p2"] = 15000;
    run(0.1f);
    EXPECT_TRUE(peer->getAlive());
    EXPECT_TRUE(log.empty());
    silence["p2"] = 16000;
    // Thirty frames of silence still give one notice, because it is sent on the change and not on
    // every step.
    run(0.5f);
    EXPECT_FALSE(peer->getAlive());
    EXPECT_EQ(count("DisplayInstantMessage"), 1);
    EXPECT_EQ(count("DeactivateScoreRow"), 1);
    EXPECT_EQ(texts.front(), "ROOKIE HAS BECOME IDLE");
    silence["p2"] = 10;
    run(0.5f);
    EXPECT_TRUE(peer->getAlive());
    EXPECT_EQ(count("ActivateScoreRow"), 1);
    // The message is posted before ActivateScoreRow, whose own string is the last entry.
    EXPECT_EQ(texts[texts.size() - 2], "ROOKIE RETURNED TO THE GAME");
}

TEST_F(Spawning, APlayerWhoJoinsAgainHasOneSoldier) {
    // Holding the first soldier lets it be inspected after its replacement, and keeps its address
    // from being reused, so the pointer comparison below means something.
    eng::RefPtr<SoldierRemoteController> first(manager->addRemotePlayer("p2"));
    SoldierView* firstView = first->getSoldierView();
    ASSERT_NE(firstView, nullptr);
    SoldierRemoteController* second = manager->addRemotePlayer("p2");
    EXPECT_NE(second, first.get());
    EXPECT_EQ(manager->getPeerSoldiers()->count(), 1u);
    EXPECT_EQ(first->getSoldierView(), nullptr);
    EXPECT_FALSE(first->isInSpace());
    // Counts the views still attached to the world layer; a replaced soldier that left its view
    // behind would make three.
    size_t views = 0;
    for (eng::Ref* child : *worldLayer->getChildren()) views += dynamic_cast<SoldierView*>(child) != nullptr;
    // The local soldier's view and the second one.
    EXPECT_EQ(views, 2u);
    manager->removeRemotePlayers();
    EXPECT_EQ(manager->getPeerSoldiers()->count(), 0u);
}
