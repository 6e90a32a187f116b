// The platform matchmaking lobby over the stand-in game-services client: the
// search and the players it finds, the status line, the map chosen by the
// clock and the first-sorted player's map, the readiness rule while a search
// runs, co-op survival, a player left alone, the end of the room when its
// last peer leaves, and which lobby the lobby scene makes for which route.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "LobbyTestSupport.h"
#include "PlatformClasses/DesktopActivity.h"
#include "PlatformRoomSupport.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "lobby/LobbyDelegate.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyRow.h"
#include "lobby/PlayerLobbyOnline.h"
#include "lobby/PlayerLobbyOnlineHosted.h"
#include "shell/NotificationNames.h"

namespace {

// Runs the platform lobby against simulated rooms. The stage delivers joins, set-ups and statuses
// on a rooms thread; frame() carries them to the engine thread and into the network, and the lobby
// shows them after its next row pass and steps. Tests therefore go in the order stage event,
// frame(), second(), check. post() skips the rooms and hands a notification straight to its
// observers. The game type and connection kind are globals that steer what gets created, so they
// are set before the lobby or the lobby scene is made.
void post(const char* name, eng::Ref* payload) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

struct CountingDelegate : LobbyDelegate {
    int starts = 0;
    void onStartGame() override { ++starts; }
};

class PlatformLobbyTest : public LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The activity is saved, and a copy that reports a connection takes its place, so the
        // outcome does not hang on the machine's network.
        activity_ = kv2::natives::desktopActivity();
        kv2::natives::DesktopActivity online = activity_;
        online.isConnected = [] { return true; };
        kv2::natives::setDesktopActivity(online);
        stage = std::make_unique<PlatformRoomStage>(network, "p_a", "Ann");
        network.useGooglePlay();
        s_bLocalHost = false;
        hostMapName.clear();
    }
    void TearDown() override {
        // The lobby is released before the stage, whose destructor disconnects the room and
        // withdraws the game services. The connection kind and the hosted flag are reset too,
        // since the lobby scene test changes both.
        lobby.reset();
        stage.reset();
        kv2::natives::setDesktopActivity(activity_);
        NetworkManager::setConnectionType(kConnectionNone);
        network.setUseHostedServer(false);
        LobbyTest::TearDown();
    }
    void open(int type) {
        // The type comes first because creating the lobby already picks the map and team by it.
        gameType = type;
        lobby = PlayerLobbyOnline::create();
        ASSERT_TRUE(lobby);
        lobby->setLobbyDelegate(&delegate);
    }
    // One second of the lobby: the row pass, then the 0.2 s steps.
    void second() {
        // Rows are added and removed in this pass, so it comes before the steps that judge
        // readiness.
        lobby->updateLabels();
        for (int i = 0; i < 5; ++i) lobby->viewUpdateStep(0.2f);
    }
    std::string statusText() const { return lobby->getStatusLabel()->getString(); }
    LobbyRow* own() const { return lobby->getRows().at(PlayerLobby::kOwnRowKey).get(); }
    LobbyRow* row(const std::string& id) const { return lobby->getRows().at(id).get(); }

    std::unique_ptr<PlatformRoomStage> stage;
    CountingDelegate delegate;
    eng::RefPtr<PlayerLobbyOnline> lobby;

  private:
    kv2::natives::DesktopActivity activity_;
};

TEST_F(PlatformLobbyTest, ASearchFindsThePlayersAndTheCompleteRoomStartsTogether) {
    open(kGameTypeOnlineMatch);
    second();
    EXPECT_EQ(statusText(), "AVAILABLE PLAYERS: 0");
    post(notification::ServerPlayerCount, eng::Integer::create(7));
    lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(statusText(), "AVAILABLE PLAYERS: 7") << "the players the platform says are searching";

    lobby->onSearch(nullptr);
    EXPECT_TRUE(network.isSearching());
    EXPECT_EQ(stage->rooms().lastConfig().Variant(), static_cast<uint32_t>(kGameTypeOnlineMatch));
    second();
    EXPECT_EQ(own()->state, LobbyRowState::Searching);
    // rfind from position 0 tests for the prefix, leaving the rest of the line open.
    EXPECT_EQ(statusText().rfind("SEARCHING", 0), 0u) << statusText();

    stage->join({{"p_b", "Bob"}});
    // Joining brings the participant; the name comes with this set-up, which the frame() after it
    // delivers.
    stage->introduce("p_b", "Bob");
    stage->frame();
    second();
    ASSERT_EQ(lobby->getRows().size(), 2u);
    EXPECT_EQ(row("p_b")->getNameLabel()->getString(), "Bob");
    EXPECT_EQ(own()->state, LobbyRowState::NotReady) << "the search has ended";
    EXPECT_EQ(statusText(), "PLAYERS FOUND");

    // The room plays the map of the first-sorted player ("p_b" before "p_a").
    const std::string bobsMap =
        PlayerLobbyOnline::chooseMap(hostMapName == PlayerLobbyOnline::chooseMap(0) ? 1 : 0);
    // bobsMap is picked to differ from the map this lobby chose: map 1 if that was map 0,
    // otherwise map 0. Its arrival in hostMapName therefore shows that the status was followed.
    stage->status("p_b", "R", bobsMap);
    stage->frame();
    second();
    EXPECT_EQ(hostMapName, bobsMap);
    EXPECT_EQ(row("p_b")->state, LobbyRowState::Ready);

    lobby->afterReady();
    lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(statusText(), "GAME STARTS IN: 9");
    // With the step above, 61 steps make 12.2 s, past the 10 s countdown; the extra steps must not
    // start the game again.
    for (int i = 0; i < 60; ++i) lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(delegate.starts, 1);
}

TEST_F(PlatformLobbyTest, ASearchStillRunningHoldsTheCountdownOfAnOnlineMatchOnly) {
    const struct {
        int gameType;
        bool countsDown;
    } cases[] = {{kGameTypeOnlineMatch, false}, {kGameTypeOnlineCoop, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameType);
        open(c.gameType);
        // This device sorts first and so keeps its search for a third player.
        network.setLocalPeerID("p_z");
        // The peer goes straight into the table, without a join on the stage, so no room becomes
        // active and the search goes on.
        network.addPeer("p_b", "Bob");
        lobby->onSearch(nullptr);
        ASSERT_TRUE(network.isSearching());
        lobby->updateLabels();
        lobby->afterReady();
        post(notification::ReceivedLobbyStatus,
             arrayOf({eng::String::create("R"), eng::String::create("p_b"), eng::Integer::create(1),
                      eng::String::create(""), eng::Integer::create(0)}));
        // Ten steps are 2 s: in co-op the countdown falls from 10 to about 8, in the online match
        // it stays at 10.
        for (int i = 0; i < 10; ++i) lobby->viewUpdateStep(0.2f);
        EXPECT_TRUE(network.isSearching()) << "the leading device keeps searching";
        EXPECT_EQ(lobby->isAllReady(), c.countsDown);
        EXPECT_EQ(lobby->getCountdown() < PlayerLobby::kCountdownSeconds, c.countsDown);
        // The search, the peer and the lobby are all ended here, because the network and the stage
        // serve the next case too.
        network.cancelSearch();
        network.dropPeer("p_b");
        stage->frame();
        lobby.reset();
    }
}

TEST_F(PlatformLobbyTest, APlayerLeftAloneIsUnreadiedAndTheLastPeerLeavingEndsTheRoom) {
    open(kGameTypeOnlineMatch);
    lobby->onSearch(nullptr);
    stage->frame();
    stage->join({{"p_b", "Bob"}});
    stage->introduce("p_b", "Bob");
    stage->frame();
    second();
    stage->status("p_b", "R", "");
    stage->frame();
    lobby->afterReady();
    lobby->viewUpdateStep(0.2f);
    ASSERT_TRUE(lobby->isAllReady());
    EXPECT_EQ(lobby->getReadyLabel()->getString(), "NOT READY");

    stage->rooms().dropParticipant("p_b");
    // This frame carries the departure into the network, which then ends the room; the rows and
    // labels are checked after the row pass in second() below.
    stage->frame();
    EXPECT_EQ(network.getPeerCount(), 0);
    EXPECT_EQ(network.getPeerPlayers()->count(), 0u) << "the room is ended and its peers dropped";
    EXPECT_EQ(stage->rooms().leaveCount(), 1) << "the room is left once";
    second();
    EXPECT_EQ(lobby->getRows().size(), 1u);
    EXPECT_EQ(own()->state, LobbyRowState::NotReady);
    EXPECT_EQ(own()->getStateLabel()->getString(), "NOT READY");
    EXPECT_EQ(lobby->getReadyLabel()->getString(), "READY");
    EXPECT_EQ(lobby->getReadyLabel()->getPosition(), lobby->getReadyLabelHome())
        << "back at its resting place";
    EXPECT_FALSE(lobby->isAllReady());
    // The countdown had already run for 0.2 s, so the full value shows a reset, not a pause.
    EXPECT_EQ(lobby->getCountdown(), PlayerLobby::kCountdownSeconds);
    EXPECT_EQ(statusText(), "AVAILABLE PLAYERS: 0");
    EXPECT_TRUE(network.canSearch()) << "the player can search again";
    EXPECT_TRUE(lobby->getSearchButton()->isVisible());
    EXPECT_EQ(delegate.starts, 0);
}

TEST_F(PlatformLobbyTest, TheMapComesFromTheClockAndCoopPlaysSurvival) {
    ASSERT_TRUE(multiplayerMaps && multiplayerMaps->count() > 2);
    const auto keys = multiplayerMaps->allKeys();
    const auto key = [&](size_t i) { return keys->objectAt<eng::String>(i)->getString(); };
    const int64_t count = static_cast<int64_t>(keys->count());
    EXPECT_EQ(PlayerLobbyOnline::chooseMap(0), key(0));
    // The number wraps round the map list: with 5 maps, 2 * 5 + 2 = 12 gives index 2, and -1 gives
    // the last, 4, where C++'s own remainder would be -1.
    EXPECT_EQ(PlayerLobbyOnline::chooseMap(2 * count + 2), key(2));
    EXPECT_EQ(PlayerLobbyOnline::chooseMap(-1), key(keys->count() - 1));

    // The clock may tick while the lobby is created, so the map for the second before or after it
    // is accepted.
    const int64_t before = std::time(nullptr);
    open(kGameTypeOnlineMatch);
    const int64_t after = std::time(nullptr);
    EXPECT_TRUE(hostMapName == PlayerLobbyOnline::chooseMap(before) ||
                hostMapName == PlayerLobbyOnline::chooseMap(after))
        << hostMapName;
    EXPECT_EQ(mapType, kMapTypeMultiplayer);
    lobby.reset();

    open(kGameTypeOnlineCoop);
    EXPECT_EQ(hostMapName, "Survival");
    EXPECT_EQ(mapType, kMapTypeSurvival);
    EXPECT_EQ(playerTeam, 1);
    EXPECT_EQ(lobby->getOptionsButton()->getPosition(), offScreenPos) << "no team choice in co-op";
    EXPECT_EQ(gameType, kGameTypeOnlineCoop);

    // On the hosting device of a local game the toggle reads START.
    s_bLocalHost = true;
    lobby->updateReadyLabel();
    EXPECT_EQ(lobby->getReadyLabel()->getString(), "START");
    s_bLocalHost = false;
}

TEST_F(PlatformLobbyTest, TheLobbySceneMakesThePlatformLobbyForEveryRouteOffTheServers) {
    // A case gives the route, whether the platform lobby is expected, and the connection kind
    // afterwards. The hosted flag alone does not decide: with kConnectionLocalNetwork the platform
    // lobby is still made. kConnectionNone becomes kConnectionGooglePlay; the other kinds listed
    // stay as they are.
    const struct {
        int gameType;
        bool hosted;
        ConnectionType kind;
        bool platform;
        ConnectionType kindAfter;
    } cases[] = {
        {kGameTypeOnlineMatch, false, kConnectionNone, true, kConnectionGooglePlay},
        {kGameTypeOnlineMatch, false, kConnectionGooglePlay, true, kConnectionGooglePlay},
        {kGameTypeOnlineMatch, true, kConnectionLocalNetwork, true, kConnectionLocalNetwork},
        {kGameTypeOnlineMatch, true, kConnectionHostedQuickPlay, false, kConnectionHostedQuickPlay},
        {kGameTypeOnlineMatch, true, kConnectionCustomServers, false, kConnectionCustomServers},
        {kGameTypeOnlineCoop, false, kConnectionGooglePlay, true, kConnectionGooglePlay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameType) + "/" + std::to_string(c.kind));
        gameType = c.gameType;
        network.setUseHostedServer(c.hosted);
        NetworkManager::setConnectionType(c.kind);
        eng::RefPtr<LobbyLayer> layer(LobbyLayer::create());
        ASSERT_TRUE(layer);
        EXPECT_EQ(dynamic_cast<PlayerLobbyOnline*>(layer->getLobby()) != nullptr, c.platform);
        EXPECT_EQ(NetworkManager::getConnectionType(), c.kindAfter);
        // The other server route, kConnectionCustomServers, is checked just for not being the
        // platform lobby.
        if (c.kind == kConnectionHostedQuickPlay) {
            EXPECT_NE(dynamic_cast<PlayerLobbyOnlineHosted*>(layer->getLobby()), nullptr);
        }
        layer.reset();
        // Emptying the pool drops the references left from creation before the next case changes
        // the globals.
        eng::AutoreleasePool::sharedPool()->clear();
    }
}

}  // namespace
