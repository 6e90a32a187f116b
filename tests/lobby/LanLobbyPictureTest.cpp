// The local-network lobby drawn off screen against its reference pictures:
// the host's view (room defaults, two joiners, one ready, a chat line) and a
// joiner's view once the host's capture-the-flag announcement has arrived,
// with the player-options cog on a row.
#include <gtest/gtest.h>

#include "LobbyPictureSupport.h"
#include "lobby/PlayerLobbyLAN.h"
#include "shell/NotificationNames.h"
#include "shell/StoredSettings.h"

namespace {

// Puts a LAN lobby into a known state and compares one drawn frame with a stored picture.
// fillLobby sets the globals, the player's name and the peers, creates the lobby, then feeds it a
// status and a chat line as notifications. The timers are stepped by hand, so the frame does not
// depend on the clock.
void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

class LanLobbyPictureTest : public LobbyFrameTest {
  protected:
    // Runs from the base TearDown while the scene and renderer still exist. lobby_ is null if
    // fillLobby stopped before creating it.
    void releaseScreens() override {
        if (lobby_) lobby_->exited();
        lobby_.reset();
        s_bLocalHost = false;
    }
    void fillLobby(bool host, const std::string& localId) {
        gameType = kGameTypeLocalMatch;
        StoredSettings::setString(settings::kPlayerName, host ? "HOSTY" : "GUESTY");
        network.useRakNetLAN();
        network.setLocalPeerID(localId);
        // The local id is skipped: the host "2" gets peers 3 and 4, the joiner "4" gets 2 and 3.
        // Peer 3 is there in both views, so the status and chat below fit either.
        for (const char* id : {"2", "3", "4"})
            if (localId != id) network.addPeer(id, std::string("PLAYER ") + id);
        s_bLocalHost = host;
        lobby_ = PlayerLobbyLAN::create();
        ASSERT_TRUE(lobby_);
        scene_->addChild(lobby_.get());
        lobby_->updateLabels();
        post(notification::ReceivedLobbyStatus,
             arrayOf({eng::String::create("R"), eng::String::create("3"), eng::Integer::create(0),
                      eng::String::create(""), eng::Integer::create(60)}));
        post(notification::ReceivedInstantMessage,
             arrayOf({eng::String::create("3"), eng::String::create("ready when you are")}));
        lobby_->updateLabels();
        lobby_->viewUpdateStep(0.2f);
    }
    eng::RefPtr<PlayerLobbyLAN> lobby_;
};

TEST_F(LanLobbyPictureTest, TheHostsView) {
    fillLobby(true, "2");
    picture::expectMatchesReference(draw(), "lan-lobby-host");
}

TEST_F(LanLobbyPictureTest, AJoinersView) {
    fillLobby(false, "4");
    // Posted straight to the notification centre, without going through the message bytes: map 5,
    // 8 players, 600 seconds.
    post(notification::SetCustomGameData,
         arrayOf({eng::Integer::create(5), eng::Integer::create(8), eng::Integer::create(600),
                  eng::Integer::create(0), eng::Integer::create(0), eng::Integer::create(1)}));
    lobby_->onLobbyRowSelected(lobby_->getRows().at("3").get());
    lobby_->viewUpdateStep(0.2f);
    picture::expectMatchesReference(draw(), "lan-lobby-joiner");
}

}  // namespace
