// The multiplayer stage's kill feed, its end on the clock and its end when
// the last opponent of an online match leaves.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "modes/MultiplayerStage.h"
#include "modes/screens/HUD.h"
#include "modes/screens/Radar.h"
#include "modes/screens/ScoreKeeper.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/ScoreScreen.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/WorldGlobals.h"

namespace {

// Packs the values in a fixed order: id, name, two zero counts, then the team at index 4. The
// peers put in the network's list are known by their dictionary key, so the default id is enough
// there. A PlayerSetup post has no key beside it, so it must pass the real id.
eng::Array* peerEntry(const std::string& name, int team, const std::string& id = "id") {
    eng::Array* entry = eng::Array::create();
    entry->addObject(eng::String::create(id));
    entry->addObject(eng::String::create(name));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(team));
    return entry;
}

class MultiplayerStageTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        gameType = kGameTypeOnlineMatch;
        mapType = 1;
        PAUSED = false;
        // The match length is a global that outlives the test, so the old value is kept and put
        // back in TearDown.
        savedGameTime = multiplayerGameTime;
        multiplayerGameTime = 400;
        network.setLocalPeerID("me");
    }
    void TearDown() override {
        // The stage goes first, then whatever the pool still holds, all while the world and the
        // recording network exist. The base TearDown comes last because it takes that world down.
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        multiplayerGameTime = savedGameTime;
        gameType = 0;
        WorldTest::TearDown();
    }
    void makeStage() {
        stage.reset(MultiplayerStage::create());
        ASSERT_TRUE(stage);
    }
    // Copies the feed's texts in the order the HUD keeps them; the kill test counts on new
    // messages being added at the end.
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (const auto& message : stage->getHud()->getMessages()) texts.push_back(message.text);
        return texts;
    }
    // Sends a kill the way the stage hears of it in play, as a notification with the kill packed
    // in an array. The RefPtr keeps that array alive until the post has returned.
    void postKill(const std::string& killer, const std::string& victim) {
        ScoredKill kill;
        kill.killerId = killer;
        kill.victimId = victim;
        eng::RefPtr<eng::Array> payload(kill.toArray());
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerScored,
                                                                              payload.get());
    }

    RecordingNetwork network;
    eng::RefPtr<MultiplayerStage> stage;
    int savedGameTime = 0;
};

TEST_F(MultiplayerStageTest, ModesGetTheirStage) {
    // A local match counts as multiplayer with team 2 but not with team -1. The team is not an
    // argument of createForMode, so each case sets the global playerTeam before the call.
    const struct {
        int type, team;
        bool multiplayer;
    } cases[] = {{kGameTypeOnlineMatch, 0, true},
                 {kGameTypeLocalMatch, 2, true},
                 {kGameTypeLocalMatch, -1, false},
                 {kGameTypeTraining, 0, false}};
    const int savedTeam = playerTeam;
    for (const auto& c : cases) {
        playerTeam = c.team;
        EXPECT_EQ(MultiplayerStage::createForMode(c.type) != nullptr, c.multiplayer)
            << c.type << " " << c.team;
        // Nothing here holds the stage just made, so the pool is emptied to let it go before the
        // next case builds another.
        eng::AutoreleasePool::sharedPool()->clear();
    }
    playerTeam = savedTeam;
}

TEST_F(MultiplayerStageTest, KillsReachTheFeedAndTheClockEndsTheMatchOnce) {
    // The peer is listed before the stage is made. The feed shows the name from this entry, so p7
    // appears as RAMBO.
    network.getPeerPlayers()->setObject(peerEntry("RAMBO", 0), "p7");
    makeStage();
    EXPECT_TRUE(stage->getHud()->timedMatch);
    // The feed may already hold messages once the stage is up, so the new lines are counted from
    // here.
    const size_t before = lines().size();
    postKill("p7", "me");
    postKill("me", "p7");
    // "gone" is not in the peer list, so this kill adds no line: three kills are posted, two lines
    // are expected.
    postKill("gone", "me");
    std::vector<std::string> shown = lines();
    ASSERT_EQ(shown.size(), before + 2);
    EXPECT_EQ(shown[before], "RAMBO KILLED YOU");
    EXPECT_EQ(shown[before + 1], "YOU KILLED RAMBO");

    stage->updateStep(1.0f / 60);
    EXPECT_FALSE(stage->hasEnded());
    // The clock is set to zero by hand, so one more frame is enough to end the match. The frame
    // before it shows that the match does not end while time remains.
    stage->getHud()->secondsRemaining = 0;
    stage->updateStep(1.0f / 60);
    EXPECT_TRUE(stage->hasEnded());
    EXPECT_TRUE(stage->getHud()->gameOver);
    EXPECT_TRUE(hostSoldier->matchOver);
    EXPECT_TRUE(stage->getHud()->getScoreScreen()->isShown());
    EXPECT_TRUE(stage->isCompleteGame());
}

TEST_F(MultiplayerStageTest, TheLastOpponentLeavingEndsAnOnlineMatch) {
    const struct {
        int type;
        int remainingTeam;  // < 0: nobody left
        bool ends;
    } cases[] = {
        {kGameTypeOnlineMatch, -1, true},
        {kGameTypeOnlineMatch, 0, false},
        {kGameTypeLocalMatch, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.remainingTeam);
        gameType = c.type;
        network.getPeerPlayers()->removeAllObjects();
        makeStage();
        // The peer list is filled after the stage is made and before the post, so it is what the
        // stage finds when it hears that p9 has gone. p9 itself is never listed, and only those
        // who remain decide the outcome.
        if (c.remainingTeam >= 0)
            network.getPeerPlayers()->setObject(peerEntry("LONE", c.remainingTeam), "p2");
        eng::RefPtr<eng::String> gone(eng::String::create("p9"));
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(
            notification::AfterPeerDisconnected, gone.get());
        // This flag is true for a match that is still running, and it stays true when the clock
        // ends the match, as the test above shows. Only the loss of the last online opponent turns
        // it false here.
        EXPECT_EQ(stage->isCompleteGame(), !c.ends);
        stage->getHud()->timedMatch = true;
        // 70 steps of 1/60 s are about 1.17 s. That gives the ending time to take effect, and
        // makes the other two cases run just as long without ending.
        for (int i = 0; i < 70; ++i) stage->updateStep(1.0f / 60);
        EXPECT_EQ(stage->hasEnded(), c.ends);
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
    }
}

// A spectator chosen in the lobby is in the peer list, with his team, when the
// match starts; one who comes in during the match may give his set-up only
// after his soldier was made, or before he enters. Either way he has no row on
// a player's board and no blip on his radar; the players have both.
TEST_F(MultiplayerStageTest, ASpectatorIsNeverARowOnAPlayersBoard) {
    gameType = kGameTypeLocalMatch;
    network.getPeerPlayers()->setObject(peerEntry("BRAVO", 0), "p3");
    network.getPeerPlayers()->setObject(peerEntry("CHARLIE", kTeamSpectator), "p4");
    makeStage();
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // The RefPtr keeps the payload alive until the post has returned, so callers can pass a
    // freshly created object.
    const auto post = [centre](const char* name, eng::Ref* payload) {
        eng::RefPtr<eng::Ref> held(payload);
        centre->postNotification(name, payload);
    };
    // Came in during the match: his set-up follows.
    post(notification::PeerConnected, eng::String::create("p5"));
    // Connecting alone gives p5 a row, as his team is not known yet. Without this check, his
    // missing row at the end would not show that the set-up took it away.
    ASSERT_NE(stage->getHud()->getScoreScreen()->getScoreList()->getScoreRow("p5"), nullptr);
    post(notification::PlayerSetup, peerEntry("DELTA", kTeamSpectator, "p5"));
    // His set-up known before he enters.
    network.getPeerPlayers()->setObject(peerEntry("ECHO", kTeamSpectator), "p6");
    post(notification::PlayerEnteredGame, eng::String::create("p6"));
    // A player coming in late is on the board as ever.
    post(notification::PeerConnected, eng::String::create("p7"));
    post(notification::PlayerSetup, peerEntry("FOXTROT", 0, "p7"));

    ScoreList* list = stage->getHud()->getScoreScreen()->getScoreList();
    std::vector<std::string> rows;
    // A null row marks the end of the list, so the loop needs no count.
    for (size_t i = 0; ScoreRow* row = list->getScoreRowAt(i); ++i) rows.push_back(row->getPeerId());
    for (const char* player : {"p3", "p7"}) {
        SCOPED_TRACE(player);
        // Exactly one row is wanted: p7 is announced twice, by connecting and by his set-up, and
        // must not be listed twice.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), player), 1);
        EXPECT_NE(stage->getHud()->getRadar()->getAlert(player), nullptr);
    }
    for (const char* spectator : {"p4", "p5", "p6"}) {
        SCOPED_TRACE(spectator);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), spectator), 0);
        // The score keeper holds its own record of the players, so a spectator has to be missing
        // there as well as from the rows.
        EXPECT_EQ(ScoreKeeper::sharedScoreKeeper()->getPlayerInfo().count(spectator), 0u);
        EXPECT_EQ(stage->getHud()->getRadar()->getAlert(spectator), nullptr);
    }
    EXPECT_EQ(rows.size(), 3u) << "the local player, BRAVO and FOXTROT";
}

}  // namespace
