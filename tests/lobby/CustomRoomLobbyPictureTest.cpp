// The custom room lobby drawn off screen against its reference pictures: a
// room of three seen by its host (CUSTOMIZE on the panel), by a guest who
// waits for the match running in the room, and the host's room settings.
#include <gtest/gtest.h>

#include "LobbyPictureSupport.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "lobby/GameCustomizeLayer.h"
#include "lobby/PlayerLobbyOnlineHostedCustom.h"
#include "shell/NotificationNames.h"

namespace {

void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

class CustomRoomLobbyPictureTest : public LobbyFrameTest {
  protected:
    void releaseScreens() override {
        if (lobby_) lobby_->exited();
        lobby_.reset();
    }
    // The local player "4" hosts the room, or "7" does and a match runs there.
    void fillRoom(bool host) {
        network.useRakNetCustom();
        network.setLocalPeerID("4");
        network.setCustomRoomInfo(host, "1f2e3d4c", "FOXES ONLY", "pa55");
        network.setCustomHostID(host ? "4" : "7");
        network.addPeer("7", "BRAVO", 0, "gid-7");
        network.addPeer("2", "CHARLIE", 0, "");
        lobby_ = PlayerLobbyOnlineHostedCustom::create();
        ASSERT_TRUE(lobby_);
        scene_->addChild(lobby_.get());
        lobby_->updateLabels();
        post(notification::ReceivedLobbyStatus,
             arrayOf({eng::String::create("R"), eng::String::create("7"), eng::Integer::create(0),
                      eng::String::create(""), eng::Integer::create(80)}));
        post(notification::ReceivedInstantMessage,
             arrayOf({eng::String::create("7"), eng::String::create("gl hf")}));
        eng::Array* room = eng::Array::create();
        for (int v : {4, 6, 420, 1, host ? 0 : 95, 0}) room->addObject(eng::Integer::create(v));
        post(notification::SetCustomGameData, room);
        lobby_->updateLabels();
        // Two steps: the bottom lines are built, then shown.
        lobby_->viewUpdateStep(0.2f);
        lobby_->viewUpdateStep(0.2f);
    }

    eng::RefPtr<PlayerLobbyOnlineHostedCustom> lobby_;
};

TEST_F(CustomRoomLobbyPictureTest, TheRoomAsItsHostSeesIt) {
    fillRoom(true);
    ASSERT_TRUE(lobby_->getCustomizeButton()->isVisible());
    picture::expectMatchesReference(draw(), "custom-room-lobby-host");
}

TEST_F(CustomRoomLobbyPictureTest, TheRoomAsAGuestWaitingForTheMatchInProgressSeesIt) {
    fillRoom(false);
    ASSERT_FALSE(lobby_->getCustomizeButton()->isVisible());
    ASSERT_TRUE(lobby_->getCentreNotice()->isVisible());
    picture::expectMatchesReference(draw(), "custom-room-lobby-guest");
}

TEST_F(CustomRoomLobbyPictureTest, TheHostsRoomSettings) {
    fillRoom(true);
    lobby_->onCustomize(nullptr);
    picture::expectMatchesReference(draw(), "custom-room-settings");
}

}  // namespace
