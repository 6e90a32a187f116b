// The social screens drawn off screen against stored reference pictures: the
// friend-lists hub with its counts and badge, a friend list, the inbox with a
// message and an invitation, the friend picker and the message prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "PlatformClasses/ApplicationInterface.h"
#include "ReferencePicture.h"
#include "SocialFixture.h"
#include "account/FriendPicker.h"
#include "account/MessagePrompt.h"
#include "engine/Image.h"
#include "engine/SdlRenderer.h"
#include "social/FriendsLayer.h"
#include "social/FriendsMenuLayer.h"
#include "social/MessageLayer.h"

namespace socialtest {
namespace {

// The frame, the design size and the director's 480 x 320 agree, and with a scale of 1 a design
// unit covers one pixel of the picture.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

class SocialPictureTest : public SocialFixture {
  protected:
    // The base setup comes first because it purges the shared view and director. Sizes or a
    // renderer set before it would be lost.
    void SetUp() override {
        SocialFixture::SetUp();
        renderer = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        eng::GLView* view = eng::GLView::sharedGLView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FixedHeight);
        eng::Director::sharedDirector()->setContentScaleFactor(1);
        // The director gets a plain pointer, and the fixture keeps the ownership.
        eng::Director::sharedDirector()->setRenderer(renderer.get());
        // Statuses 1, 2 and 3 are all present, so the hub and the lists have different people to
        // count and show. The times are fixed or follow the test clock, so the drawn text is the
        // same on each run.
        holdFriends({person("p-1", "ANNA", 1, 1767225600), person("p-2", "BEN", 1, 1767312000),
                     person("p-3", "CY", 2, now - 60), person("p-4", "DEE", 3, now - 120)});
        network->setRecentlyPlayed(person("p-9", "MET", 0, now - 7200));
    }
    // The base teardown drops the director, the scene and the textures while the renderer still
    // exists. Freeing the renderer first would leave them with a dead one.
    void TearDown() override {
        SocialFixture::TearDown();
        renderer.reset();
        eng::GLView::purgeSharedGLView();
    }
    // Draws the running scene once by hand and returns its pixels for the comparison. The picture
    // is also saved under the given name, so a mismatch can be looked at afterwards.
    eng::Image draw(const std::string& name) {
        step();
        renderer->beginFrame();
        eng::Director::sharedDirector()->getRunningScene()->visit(renderer.get());
        renderer->endFrame();
        std::filesystem::create_directories(KV2_TEST_DATA_DIR);
        renderer->saveFrameAsPng(std::string(KV2_TEST_DATA_DIR) + "/" + name + ".png");
        return renderer->readPixels();
    }

    std::unique_ptr<eng::SdlRenderer> renderer;
};

TEST_F(SocialPictureTest, TheHub) {
    // Set before the hub is made, so its badge shows 4 from the first frame.
    network->setUnreadMessageCount(4);
    show(FriendsMenuLayer::create());
    picture::expectMatchesReference(draw("social-hub"), "social-hub");
}

TEST_F(SocialPictureTest, AFriendList) {
    FriendsLayer* screen = show(FriendsLayer::create());
    screen->setListType(FriendsLayer::kPending);
    step();
    // The reply fails and brings no records, so rows in the picture can only come from the friends
    // held in the setup.
    ASSERT_TRUE(answer("/games/brambleton2/api/friends/", 500, "{}"));
    picture::expectMatchesReference(draw("social-pending"), "social-pending");
}

class SocialInboxPictureTest : public SocialPictureTest {
  protected:
    // Both senders are friends held in the setup, so both rows can show a name. The invitation has
    // the later time, 20 against 10, and belongs on top.
    void openInbox() {
        show(MessageLayer::create());
        step();
        const std::string b = ApplicationInterface::base64StringEncode("Good game!");
        ASSERT_TRUE(
            answer("/games/brambleton2/api/messages/", 200,
                   R"({"lu":9,"m":[{"at":"PLAYER_MSG","sid":"p-1","mt":10,"tx":")" + b +
                       R"("},{"at":"INVITE_CST","sid":"p-2","mt":20,"ip":"10.0.0.5","sn":"Box","rk":"r",)"
                       R"("rn":")" +
                       ApplicationInterface::base64StringEncode("Den") + R"("}]})"));
    }
};

TEST_F(SocialInboxPictureTest, TheInbox) {
    openInbox();
    picture::expectMatchesReference(draw("social-inbox"), "social-inbox");
}

TEST_F(SocialInboxPictureTest, ThePickerOverTheInbox) {
    openInbox();
    // No button is pressed before the picture is taken, so no handler is needed.
    FriendPicker::showInputPrompt("SELECT FRIEND", "Enter player name:", nullptr,
                                  InputPrompt::captionsOf({"CANCEL", "SELECT"}), "");
    step();
    picture::expectMatchesReference(draw("social-picker"), "social-picker");
}

TEST_F(SocialInboxPictureTest, TheMessagePromptOverTheInbox) {
    openInbox();
    MessagePrompt::showInputPrompt("ENTER MESSAGE", ">>Enter Message Here...", nullptr,
                                   InputPrompt::captionsOf({"CANCEL", "SEND"}), "");
    // The prompt joins the running scene during this step and would otherwise depend on the one in
    // draw(). The hint is still in place, as nothing has been touched.
    step();
    picture::expectMatchesReference(draw("social-message-prompt"), "social-message-prompt");
}

}  // namespace
}  // namespace socialtest
