// The room settings overlay drawn off screen in both of its owners' forms:
// the custom room's (private switch, no game type) and the local network's
// (game type, no private switch).
#include <gtest/gtest.h>

#include "LobbyPictureSupport.h"
#include "lobby/GameCustomizeLayer.h"
#include "shell/ScreenKit.h"

namespace {

class RoomSettingsPictureTest : public LobbyFrameTest {
  protected:
    void releaseScreens() override { layer_.reset(); }
    void showOverlay() {
        layer_ = GameCustomizeLayer::create();
        ASSERT_TRUE(layer_);
        screenkit::addFaintBackground(scene_.get(), -1);
        scene_->addChild(layer_.get());
    }
    eng::RefPtr<GameCustomizeLayer> layer_;
};

TEST_F(RoomSettingsPictureTest, TheCustomRoomForm) {
    showOverlay();
    layer_->setCTFEnabled(false);
    layer_->settings = {6, 600, 4, true, 0};
    layer_->updateMenu();
    picture::expectMatchesReference(draw(), "room-settings-custom");
}

TEST_F(RoomSettingsPictureTest, TheLocalNetworkForm) {
    showOverlay();
    layer_->setMaxPlayers(GameCustomizeLayer::kLocalMaxPlayers);
    layer_->setPasswordEnabled(false);
    layer_->setAnnouncementForm(GameCustomizeLayer::Form::LocalNetwork);
    layer_->settings = {12, 390, 0, false, 1};
    layer_->updateMenu();
    picture::expectMatchesReference(draw(), "room-settings-local");
}

}  // namespace
