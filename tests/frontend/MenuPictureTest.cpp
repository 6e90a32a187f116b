// The game-type, connection and solo menus and the map select screen drawn
// off screen against their reference pictures: the game-type menu with an
// unread badge, the connection menu of a deathmatch while signed in to the
// game service (LOGOUT shown), the connection menu of co-op (no quick play),
// the solo menu and the map select screen on its second map.
#include <gtest/gtest.h>

#include <memory>

#include "FrontendFixture.h"
#include "OffscreenFrame.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "ReferencePicture.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/SdlRenderer.h"
#include "frontend/GameTypeLayer.h"
#include "frontend/LocalGameLayer.h"
#include "frontend/MapSelectLayer.h"
#include "frontend/MultiplayerGameLayer.h"
#include "network/NetworkManager.h"
#include "platform/gpg/FakeRealTimeRooms.h"
#include "shell/GameModes.h"

namespace {

// The size of the frame drawn and read back. The reference pictures are compared with that frame,
// so changing it means making them anew.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

// Draws one screen into an off-screen frame and compares the pixels. draw() puts the screen into
// an otherwise empty scene and renders a single frame without stepping the director, so all that
// the picture should show must be set before the screen is created or drawn.
class MenuPictureTest : public FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        AppDelegate::fillSharedTables();
        NetworkManager::setSharedNetworkManager(&network);
        renderer_ = picture::startOffscreenFrame(kWidth, kHeight);
        // A fatal failure here skips the test body but still runs TearDown, which therefore has to
        // cope with a null renderer and scene.
        ASSERT_TRUE(renderer_);
        eng::Director* director = eng::Director::sharedDirector();
        AppDelegate::loadTextures();
        scene_ = eng::Scene::create();
        director->runWithScene(scene_.get());
    }
    // What was drawn goes first: the scene, then the pool with its autoreleased objects. The
    // director lets go of the renderer before it is destroyed.
    void TearDown() override {
        scene_.reset();
        GPGSStateManager::SetGameServices(nullptr);
        GPGSStateManager::setSignInCompletedionFlag(false);
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::sharedDirector()->setRenderer(nullptr);
        FrontendFixture::TearDown();
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&network);
        NetworkManager::setSharedNetworkManager(nullptr);
        NetworkManager::setConnectionType(kConnectionNone);
    }
    eng::Image draw(eng::Node* screen) {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. With a null screen the empty frame is drawn.
        EXPECT_TRUE(screen);
        if (screen) scene_->addChild(screen);
        renderer_->beginFrame();
        scene_->visit(renderer_.get());
        renderer_->endFrame();
        return renderer_->readPixels();
    }

    NetworkManager network;
    gpg::FakeRealTimeRooms service{"p1", "ACE"};
    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::RefPtr<eng::Scene> scene_;
};

TEST_F(MenuPictureTest, TheGameTypeMenu) {
    // Set before create(), since this menu settles its badge when built.
    network.setUnreadMessageCount(3);
    picture::expectMatchesReference(draw(GameTypeLayer::create()), "game-type-menu");
}

TEST_F(MenuPictureTest, TheConnectionMenuOfADeathmatch) {
    // The service and the flag come before create(), so the single frame already shows LOGOUT.
    GPGSStateManager::SetGameServices(&service);
    GPGSStateManager::setSignInCompletedionFlag(true);
    gameType = kGameTypeOnlineMatch;
    picture::expectMatchesReference(draw(MultiplayerGameLayer::create()), "connection-menu");
}

TEST_F(MenuPictureTest, TheConnectionMenuOfCoOp) {
    gameType = kGameTypeOnlineCoop;
    picture::expectMatchesReference(draw(MultiplayerGameLayer::create()), "connection-menu-coop");
}

TEST_F(MenuPictureTest, TheSoloMenu) {
    picture::expectMatchesReference(draw(LocalGameLayer::create()), "solo-menu");
}

TEST_F(MenuPictureTest, TheMapSelectScreen) {
    MapSelectLayer* screen = MapSelectLayer::create();
    ASSERT_TRUE(screen);
    // Moves from the first map to the second, index 1, before the frame is drawn.
    screen->onNextMap(nullptr);
    picture::expectMatchesReference(draw(screen), "map-select");
}

}  // namespace
