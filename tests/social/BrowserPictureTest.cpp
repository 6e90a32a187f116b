// The custom server and room browsers drawn off screen against stored
// reference pictures: each while its list loads and with rows, a row touched.
#include <gtest/gtest.h>

#include <memory>

#include "BrowserFixture.h"
#include "OffscreenFrame.h"
#include "ReferencePicture.h"
#include "engine/Image.h"
#include "engine/SdlRenderer.h"

namespace {

// Frame size of the pictures; the stored references have to be of the same size to match.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

class BrowserPictureTest : public BrowserFixture {
  protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        renderer_ = picture::startOffscreenFrame(kWidth, kHeight);
        ASSERT_TRUE(renderer_);
        // Read again here because the off-screen frame has just set up the view that the size
        // depends on.
        screenSize = eng::Director::sharedDirector()->getWinSize();
        eng::Director::sharedDirector()->runWithScene(eng::Scene::create());
        step();
    }
    void TearDown() override {
        // The scenes go first, while the renderer still exists; then the renderer, and the view
        // last.
        BrowserFixture::TearDown();
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
    }
    // Draws the running scene as it stands. No time passes here, so tests step the scene before
    // calling it.
    eng::Image draw() {
        renderer_->beginFrame();
        eng::Director::sharedDirector()->getRunningScene()->visit(renderer_.get());
        renderer_->endFrame();
        return renderer_->readPixels();
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
};

TEST_F(BrowserPictureTest, TheServerListLoadingAndListed) {
    CustomServerLayer* screen = openServers();
    step();
    picture::expectMatchesReference(draw(), "custom-servers-loading");
    answer(ServerLists::kCustomServerPath, 200,
           serversJson({{"10.0.0.1", "Local Custom", 3, 32}, {"10.0.0.2", "Second Custom", 0, 16}}));
    step();
    // Touching the second row brings its highlight into the picture.
    touchRow(screen, 1);
    step();
    picture::expectMatchesReference(draw(), "custom-servers-listed");
}

TEST_F(BrowserPictureTest, TheRoomListLoadingAndListed) {
    CustomGameLayer* screen = openRooms("10.0.0.1", "Local Custom");
    step();
    picture::expectMatchesReference(draw(), "custom-rooms-loading");
    // The three rooms cover an open one, a private one with 125 seconds left, and a full one at 8
    // of 8 players.
    answer(ServerLists::kCustomRoomPath, 200,
           roomsJson({{"Open Room", "room-1", 1, 4},
                      {"Locked Room", "room-2", 3, 8, true, 125},
                      {"Tug of War", "room-3", 8, 8}}));
    step();
    touchRow(screen, 1);
    step();
    picture::expectMatchesReference(draw(), "custom-rooms-listed");
}

}  // namespace
