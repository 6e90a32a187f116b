// The local-network co-op lobby: the survival map and team 1 for everyone,
// no search or invitation, the host's lone start after "Confirm Start", the
// readiness rule with others, the ready label by role, the join of the game
// chosen in the browser when it is entered, and the end of the lobby when the
// host's relay server closes the connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "lobby/LobbyDelegate.h"
#include "lobby/PlayerLobbyLocalCOOP.h"
#include "shell/NotificationNames.h"

namespace {

// Drives the local co-op lobby in the host's and the joiner's role without a second device. A test
// calls make() for a role, puts peers into the network object or posts notifications as if
// messages had arrived, advances the lobby in steps of 0.2 s, and then reads its rows, labels,
// open alerts and the delegate's counts. The role is the global s_bLocalHost, which make() sets
// before the lobby is created. The network, the delegate and the globals outlive a single lobby,
// so tests that build two lobbies clean up between them.
struct CountingDelegate : LobbyDelegate {
    int starts = 0;
    int exits = 0;
    void onStartGame() override { ++starts; }
    void onExitGame() override { ++exits; }
};

class LocalCoopLobbyTest : public LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        gameType = kGameTypeLocalCoop;
        // Map and team start empty, so the "Survival" and team 1 found after the first make() were
        // set by the lobby.
        hostMapName = "";
        playerTeam = 0;
        network.setLocalPeerID("2");
    }
    void TearDown() override {
        // The lobby goes first, while the base fixture's state still stands. The role is a global
        // and would carry over into later tests.
        lobby.reset();
        s_bLocalHost = false;
        LobbyTest::TearDown();
    }
    void make(bool host) {
        s_bLocalHost = host;
        lobby = PlayerLobbyLocalCOOP::create();
        // A failed assertion returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(lobby);
        lobby->setLobbyDelegate(&delegate);
    }
    void status(const std::string& peerId, const char* letter) {
        // The payload goes by position: letter, sender's peer id, team, map name and a number.
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(
            notification::ReceivedLobbyStatus,
            arrayOf({eng::String::create(letter), eng::String::create(peerId), eng::Integer::create(1),
                     eng::String::create("Survival"), eng::Integer::create(0)}));
    }
    std::vector<std::string> alertTitles() const {
        std::vector<std::string> titles;
        for (AMessageBox* box : lobby->getOpenAlerts()) titles.push_back(box->getTitleLabel()->getString());
        return titles;
    }
    void answer(int button) {
        ASSERT_FALSE(lobby->getOpenAlerts().empty());
        // The newest alert is the last in the list. Buttons are found by tag, counted from 0, so
        // in "Confirm Start" 0 is WAIT and 1 is CONTINUE.
        AMessageBox* box = lobby->getOpenAlerts().back();
        box->onButtonClicked(box->getButtonMenu()->getChildByTag(button));
    }
    LobbyRow* own() const { return lobby->getRows().at(PlayerLobby::kOwnRowKey).get(); }
    void steps(int n) {
        // Five steps make one second; steps(60) covers 12 s, enough for the whole countdown of 10
        // s.
        for (int i = 0; i < n; ++i) lobby->viewUpdateStep(0.2f);
    }
    std::string statusText() const { return lobby->getStatusLabel()->getString(); }

    CountingDelegate delegate;
    eng::RefPtr<PlayerLobbyLocalCOOP> lobby;
};

TEST_F(LocalCoopLobbyTest, SetsUpSurvivalOnTeamOneWithoutSearchInviteOrTeamChoice) {
    for (const bool host : {true, false}) {
        SCOPED_TRACE(host ? "host" : "joiner");
        make(host);
        EXPECT_EQ(hostMapName, "Survival");
        EXPECT_EQ(mapType, kMapTypeSurvival);
        EXPECT_EQ(playerTeam, 1);
        EXPECT_EQ(lobby->getReadyLabel()->getString(), host ? "START" : "READY");
        EXPECT_EQ(lobby->getOptionsButton()->getPosition(), offScreenPos) << "no team choice";
        steps(1);
        EXPECT_TRUE(lobby->getReadyButton()->isVisible()) << "shown even alone";
        EXPECT_EQ(statusText(), "WAITING FOR PLAYERS TO JOIN...");
        lobby->exited();
    }
}

TEST_F(LocalCoopLobbyTest, TheHostAloneConfirmsItsStartAndPlaysSolo) {
    make(true);
    steps(1);
    lobby->onReady(nullptr);
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"Confirm Start"});
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getMessageLabel()->getString(),
              "No other players have joined the match.");
    // Waiting leaves the host's row not ready, so a second of steps does not touch the countdown.
    answer(0);  // WAIT
    EXPECT_EQ(own()->state, LobbyRowState::NotReady);
    steps(5);
    EXPECT_EQ(lobby->getCountdown(), PlayerLobby::kCountdownSeconds);

    lobby->onReady(nullptr);
    answer(1);  // CONTINUE
    EXPECT_EQ(own()->state, LobbyRowState::Ready);
    EXPECT_EQ(lobby->getReadyLabel()->getString(), "NOT READY");
    // 10 s less 0.2 s is 9.8 s, and the label drops the fraction.
    steps(1);
    EXPECT_EQ(statusText(), "GAME STARTS IN: 9");
    // Withdrawn while more than 5 s remain, the label reads START again.
    lobby->onReady(nullptr);
    EXPECT_TRUE(alertTitles().empty()) << "a ready host is not asked again";
    EXPECT_EQ(lobby->getReadyLabel()->getString(), "START");
    lobby->onReady(nullptr);
    answer(1);
    steps(60);
    EXPECT_EQ(delegate.starts, 1);
}

TEST_F(LocalCoopLobbyTest, WithAJoinedPlayerBothMustBeReadyAndAJoinerAloneNeverCountsDown) {
    make(true);
    network.addPeer("3", "BRAVO", 1);
    // The row pass gives peer "3" its row; a status for a peer without a row is dropped.
    lobby->updateLabels();
    steps(1);
    lobby->onReady(nullptr);
    EXPECT_TRUE(alertTitles().empty()) << "no confirmation with a second player";
    EXPECT_EQ(own()->state, LobbyRowState::Ready);
    steps(3);
    EXPECT_FALSE(lobby->isAllReady());
    EXPECT_EQ(lobby->getCountdown(), PlayerLobby::kCountdownSeconds);
    status("3", "R");
    steps(1);
    EXPECT_TRUE(lobby->isAllReady());
    steps(60);
    EXPECT_EQ(delegate.starts, 1);
    lobby->exited();

    // A joiner alone, ready, waits for ever.
    network.dropPeer("3");
    // The delegate is the same one, so its count of 1 comes from the host's game and must not
    // rise.
    make(false);
    steps(1);
    lobby->onReady(nullptr);
    EXPECT_TRUE(alertTitles().empty());
    EXPECT_EQ(own()->state, LobbyRowState::Ready);
    steps(60);
    EXPECT_FALSE(lobby->isAllReady());
    EXPECT_EQ(delegate.starts, 1);
}

TEST_F(LocalCoopLobbyTest, EnteringJoinsTheChosenGameOnce) {
    network.useRakNetLAN();
    network.setSessionToJoin("127.0.0.1|9");
    make(false);
    lobby->entered();
    // Entering uses up the stored session, so entering again finds no game to join.
    EXPECT_EQ(network.getSessionToJoin(), "");
    lobby->exited();
    network.endMatch();
}

TEST_F(LocalCoopLobbyTest, TheHostLeavingEndsTheJoinersLobbyWithConnectionLost) {
    for (const char* name : {notification::Disconnection, notification::ConnectionLost}) {
        SCOPED_TRACE(name);
        make(false);
        network.addPeer("3", "HOST", 1);
        lobby->updateLabels();
        // A player leaving changes nothing beyond the rows.
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(
            notification::AfterPeerDisconnected, eng::String::create("4"));
        EXPECT_TRUE(alertTitles().empty());
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr);
        // The second post finds the alert already open and adds none.
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr);
        ASSERT_EQ(alertTitles(), std::vector<std::string>{"Connection Lost"}) << "one alert";
        EXPECT_EQ(lobby->getOpenAlerts()[0]->getMessageLabel()->getString(),
                  "The LAN Server connection was lost.");
        // The count runs on over both passes of the loop, so the difference is checked, not the
        // total.
        const int exitsBefore = delegate.exits;
        answer(0);
        EXPECT_EQ(delegate.exits, exitsBefore + 1);
        EXPECT_TRUE(lobby->isLeaving());
        lobby->exited();
        // The network outlives the lobby; without this the next pass would start with peer "3"
        // still in its table.
        network.dropPeer("3");
    }
}

}  // namespace
