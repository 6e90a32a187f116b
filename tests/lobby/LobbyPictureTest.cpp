// The lobby screens drawn off screen against their reference pictures: the
// quick-play lobby with three players, a chat strip and the server's map
// offer; its options overlay; its map vote overlay; and the terms gate with
// its alert; the local-network game browser searching and with games
// found; and the local-network co-op lobby.
#include <gtest/gtest.h>

#include <string>

#include "LobbyPictureSupport.h"
#include "frontend/TOSLayer.h"
#include "lobby/FindGameLayer.h"
#include "lobby/LobbyOptionsLayer.h"
#include "lobby/MapVoteLayer.h"
#include "lobby/PlayerLobbyLocalCOOP.h"
#include "lobby/PlayerLobbyOnlineHosted.h"
#include "shell/NotificationNames.h"

namespace {

// Brings each lobby screen into a fixed state, draws the scene once and compares the frame with a
// stored picture. The quick-play tests share fillLobby, which sets up the peers, posts status,
// chat and map offer as notifications, and works through the server-list retries. The other tests
// build their own screen and add it to scene_, since draw() visits nothing else. Globals such as
// the game type are set before a screen is created.
void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

class LobbyPictureTest : public LobbyFrameTest {
  protected:
    // Clears the flag even when the co-op test stops early on a failed assertion. The lobby's last
    // references go here and with the scene, which the base drops next.
    void releaseScreens() override {
        s_bLocalHost = false;
        lobby_.reset();
    }
    // A quick-play lobby with two other players (one ready), a chat strip and the server's offer.
    void fillLobby() {
        network.useRakNetQP();
        // The local player is "4", so "7" and "2" are the two others and the status and chat from
        // "7" belong to a peer's row.
        network.setLocalPeerID("4");
        network.addPeer("7", "BRAVO", 0, "gid-7");
        network.addPeer("2", "CHARLIE", 0, "");
        lobby_ = PlayerLobbyOnlineHosted::create();
        ASSERT_TRUE(lobby_);
        scene_->addChild(lobby_.get());
        lobby_->updateLabels();
        post(notification::ReceivedLobbyStatus,
             arrayOf({eng::String::create("R"), eng::String::create("7"), eng::Integer::create(0),
                      eng::String::create(""), eng::Integer::create(120)}));
        post(notification::ReceivedInstantMessage,
             arrayOf({eng::String::create("7"), eng::String::create("ready when you are")}));
        post(notification::ReceivedInstantMessage,
             arrayOf(
                 {eng::String::create("Server"), eng::String::create("Welcome to the quick-play server")}));
        post(notification::SetServerMap,
             arrayOf({eng::Integer::create(2), eng::Integer::create(1), eng::Integer::create(1),
                      eng::Integer::create(2), eng::Integer::create(2), eng::Integer::create(5),
                      eng::Integer::create(0)}));
        // No list comes here: the third RETRY goes on with the server held.
        lobby_->viewUpdateStep(0.2f);
        // Answers the server-list alert with button 1, RETRY, as often as the lobby's own limit
        // allows, with a view step after each press so that the lobby can act on it. The loop
        // follows the constant if the limit changes.
        for (int i = 0; i < PlayerLobbyOnlineHosted::kListRetries; ++i) {
            lobby_->messageBoxHandlerServerList(1);
            lobby_->viewUpdateStep(0.2f);
        }
        ASSERT_TRUE(lobby_->isListReady());
        lobby_->updateLabels();
    }

    eng::RefPtr<PlayerLobbyOnlineHosted> lobby_;
};

TEST_F(LobbyPictureTest, TheQuickPlayLobby) {
    fillLobby();
    picture::expectMatchesReference(draw(), "quickplay-lobby");
}

TEST_F(LobbyPictureTest, TheOptionsOverlay) {
    fillLobby();
    // The overlay shows the global playerTeam, so it is set first and updateTeamColor() then
    // brings the colour up to date before drawing.
    playerTeam = 2;
    lobby_->onOptions(nullptr);
    lobby_->getOptionsLayer()->updateTeamColor();
    picture::expectMatchesReference(draw(), "lobby-options");
}

TEST_F(LobbyPictureTest, TheMapVoteOverlay) {
    fillLobby();
    lobby_->onVote(nullptr);
    lobby_->getMapVoteLayer()->onMap2(nullptr);
    // Refreshes the overlay by hand after the vote, because no timer runs between the press and
    // the drawing.
    lobby_->getMapVoteLayer()->updateMapVote();
    picture::expectMatchesReference(draw(), "lobby-map-vote");
}

TEST_F(LobbyPictureTest, TheTermsGate) {
    TOSLayer* gate = TOSLayer::create();
    ASSERT_TRUE(gate);
    scene_->addChild(gate);
    ASSERT_TRUE(gate->getAlert());
    // The alert is separate from the gate and has to be attached to the running scene to appear in
    // the frame.
    gate->getAlert()->attachToScene();
    const eng::Image frame = draw();
    // The frame has already been read back, so closing the alert cannot change it, and the alert
    // is gone before the comparison can fail.
    gate->getAlert()->dismiss();
    picture::expectMatchesReference(frame, "terms-gate");
}

TEST_F(LobbyPictureTest, TheLocalNetworkBrowserSearching) {
    // The base set-up leaves an online match, so the local type has to be set before the browser
    // is created.
    gameType = kGameTypeLocalCoop;
    FindGameLayer* browser = FindGameLayer::create();
    ASSERT_TRUE(browser);
    scene_->addChild(browser);
    picture::expectMatchesReference(draw(), "local-network-browser-searching");
}

TEST_F(LobbyPictureTest, TheLocalNetworkBrowserWithGamesFound) {
    gameType = kGameTypeLocalMatch;
    FindGameLayer* browser = FindGameLayer::create();
    ASSERT_TRUE(browser);
    scene_->addChild(browser);
    // No bridge is current here: the sessions come as discovery announces them.
    network.listenForGameEvents();
    // Each session is an address and port joined by a bar, followed by its name. The names start
    // with different letters, which picks port 9331 for the first and 9332 for the second.
    for (const char* name : {"ace's Game", "Zo\xc3\xab's Game"})
        post(notification::AddLocalSession,
             arrayOf({eng::String::create(std::string("127.0.0.1|") + (name[0] == 'a' ? "9331" : "9332")),
                      eng::String::create(name)}));
    browser->sessionStep(1);
    // Moves on from the first game to the second, whose name has a letter outside ASCII.
    browser->onNextSession(nullptr);
    // The two UTF-8 bytes of that letter become a single question mark, and the rest is put in
    // capitals.
    ASSERT_EQ(browser->getSessionLabel()->getString(), "ZO?'S GAME");
    picture::expectMatchesReference(draw(), "local-network-browser-found");
}

TEST_F(LobbyPictureTest, TheLocalCoopLobby) {
    gameType = kGameTypeLocalCoop;
    s_bLocalHost = true;
    network.setLocalPeerID("2");
    network.addPeer("3", "BRAVO", 1, "gid-3");
    eng::RefPtr<PlayerLobbyLocalCOOP> lobby(PlayerLobbyLocalCOOP::create());
    ASSERT_TRUE(lobby);
    scene_->addChild(lobby.get());
    lobby->updateLabels();
    post(notification::ReceivedLobbyStatus,
         arrayOf({eng::String::create("R"), eng::String::create("3"), eng::Integer::create(1),
                  eng::String::create("Survival"), eng::Integer::create(0)}));
    post(notification::ReceivedInstantMessage,
         arrayOf({eng::String::create("3"), eng::String::create("ready when you are")}));
    lobby->updateLabels();
    lobby->viewUpdateStep(0.2f);
    const eng::Image frame = draw();
    // Cleared before the comparison, since the flag is global and the frame no longer depends on
    // it.
    s_bLocalHost = false;
    picture::expectMatchesReference(frame, "local-coop-lobby");
}

}  // namespace
