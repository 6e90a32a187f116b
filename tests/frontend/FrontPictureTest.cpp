// The front end drawn off screen against stored reference pictures: the
// title screen once its sign-in has settled, the main menu signed out and
// signed in, the sign-in dialog's e-mail step over the main menu, and a
// screen not built yet, whose line fits the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FrontendFixture.h"
#include "ReferencePicture.h"
#include "account/LoginPrompt.h"
#include "engine/Image.h"
#include "engine/SdlRenderer.h"
#include "frontend/MenuLayer.h"
#include "frontend/PlaceholderLayer.h"
#include "frontend/SplashLayer.h"
#include "network/NetworkManager.h"
#include "shell/StoredSettings.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// Adds a renderer and a network manager of its own to the front end fixture, so that whole screens
// can be drawn and compared.
class FrontPictureTest : public FrontendFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because it purges the director and the GLView, and would
        // throw away the renderer and view sizes set below.
        FrontendFixture::SetUp();
        renderer_ = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer_);
        eng::GLView* view = eng::GLView::sharedGLView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FixedHeight);
        eng::Director::sharedDirector()->setContentScaleFactor(1);
        eng::Director::sharedDirector()->setRenderer(renderer_.get());
        NetworkManager::setSharedNetworkManager(&network);
    }
    void TearDown() override {
        // The base tear-down runs while renderer and network still exist, as it closes prompts and
        // purges the director that points to the renderer. Only then are the network's observers
        // and its shared pointer removed, before the member itself is destroyed.
        FrontendFixture::TearDown();
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&network);
        NetworkManager::setSharedNetworkManager(nullptr);
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
    }
    // Steps one frame after the swap, so that the running scene draw() asks for is the new one.
    void show(eng::Node* layer) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer);
        eng::Director::sharedDirector()->replaceScene(scene);
        step();
    }
    // Visits the running scene directly instead of stepping the director, so no time passes and
    // the picture shows the state the last step left. The PNG is written before the caller
    // compares anything, so it is on disk even when the comparison fails; the comparison itself
    // uses the returned pixels.
    eng::Image draw(const std::string& name) {
        renderer_->beginFrame();
        eng::Director::sharedDirector()->getRunningScene()->visit(renderer_.get());
        renderer_->endFrame();
        std::filesystem::create_directories(KV2_TEST_DATA_DIR);
        renderer_->saveFrameAsPng(std::string(KV2_TEST_DATA_DIR) + "/" + name + ".png");
        return renderer_->readPixels();
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
    NetworkManager network;
};

TEST_F(FrontPictureTest, TheTitleScreen) {
    // An account with nothing stored, nothing requested and nothing pending, so the title screen
    // has no sign-in to wait for.
    SplashLayer::Account none;
    none.isRequestingWebService = [] { return false; };
    none.hasCredentials = [] { return false; };
    none.isSignInPending = [] { return false; };
    none.quietLogin = [] {};
    none.markScoresDirty = [] {};
    show(SplashLayer::create(none));
    step();
    picture::expectMatchesReference(draw("title-screen"), "title-screen");
}

TEST_F(FrontPictureTest, TheMainMenuSignedOutAndSignedIn) {
    show(MenuLayer::create());
    step(0.1);
    picture::expectMatchesReference(draw("main-menu-signed-out"), "main-menu-signed-out");

    // Stored before the second menu is created, so the picture does not depend on an open menu
    // noticing the change. The settings live in this test's own folder.
    StoredSettings::setString(settings::kPlayerEmail, "ace@mail.test");
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, true);
    StoredSettings::setString(settings::kPlayerName, "ACE");
    network.setUnreadMessageCount(3);
    show(MenuLayer::create());
    step(0.1);
    picture::expectMatchesReference(draw("main-menu-signed-in"), "main-menu-signed-in");
}

TEST_F(FrontPictureTest, TheSignInDialogOverTheMainMenu) {
    show(MenuLayer::create());
    LoginPrompt::showInputPrompt(nullptr);
    step(0.1);
    picture::expectMatchesReference(draw("sign-in-dialog"), "sign-in-dialog");
    // Closes the first dialog so that the second picture shows one prompt over the menu, not two.
    InputPrompt::dismissAll();

    // The code step of a password account, a password typed (masked).
    StoredSettings::setString(settings::kPlayerEmail, "ann@mail.test");
    // Together with the address, these flags are set before the prompt opens, since they decide
    // which step it starts on.
    StoredSettings::setBool(settings::kPlayerEmailSubmitted, true);
    StoredSettings::setBool(settings::kPlayerAccountExists, true);
    LoginPrompt* prompt = LoginPrompt::showInputPrompt(nullptr);
    step(0.1);
    typeInto(prompt->getCodeBox(), "secret");
    // Typing leaves the box in editing, so that is ended first and the picture shows the box at
    // rest.
    prompt->getCodeBox()->endEditing();
    step(0.1);
    picture::expectMatchesReference(draw("sign-in-dialog-password"), "sign-in-dialog-password");
}

TEST_F(FrontPictureTest, AScreenNotBuiltYetSaysInOneLineWhatItWillBe) {
    show(PlaceholderLayer::create("friends", "FRIENDS", "The friends screens are not built yet."));
    // The second frame, after the one in show(), before the picture is taken.
    step();
    const eng::Image frame = draw("placeholder-screen");
    picture::expectMatchesReference(frame, "placeholder-screen");
}

}  // namespace
