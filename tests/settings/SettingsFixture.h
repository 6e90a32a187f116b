/*
 * Builds a front end from scratch around an off-screen renderer for each test and takes it apart
 * again afterwards. A test puts a scene up with show(), finds its layer with screen(), acts on it
 * and draws it with frame(). Time passes in step(), which settle(), tap() and openAlerts() also
 * call, so a test decides how many frames go by. Much of the state is global and outlives a test,
 * which is why SetUp sets it to known values and TearDown follows a fixed order.
 */
#pragma once
// A fresh front end for each settings-screen test: own stored settings and
// credential folders, the generated sheets loaded, a 480 x 320 window drawn
// off screen, the launch's control defaults, a sound front end, and
// no profile marks, and a recorder for the addresses the platform is
// asked to open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/DesktopActivity.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "PlatformClasses/QLWebView.h"
#include "engine/AutoreleasePool.h"
#include "engine/CredentialStore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/InputDispatcher.h"
#include "engine/InputSimulator.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "frontend/ProfileMarks.h"
#include "frontend/WebPages.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/app/AppDelegate.h"
#include "soldier/AvatarRenderer.h"
#include "weapons/ItemPurchase.h"
#include "world/WorldGlobals.h"

class SettingsScreens : public ::testing::Test {
  protected:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;

    void SetUp() override {
        // mkdtemp() writes the folder's real name over the X's, so this has to be a writable
        // array. If it fails, folder_ stays empty and the assertion ends the setup.
        char pattern[] = "/tmp/kv2-settings-XXXXXX";
        folder_ = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder_.empty());
        // The folders are set before the calls below that read stored values, such as
        // loadPurchasesFromCache().
        eng::UserDefault::setStoragePath(folder_);
        eng::CredentialStore::setStoragePath(folder_ + "/secrets");
        ApplicationInterface::resetIdentityCache();
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({});
        // Shared objects left from an earlier test are dropped here, so that the view and director
        // fetched below are new ones.
        eng::Director::purgeSharedDirector();
        eng::GLView::purgeSharedGLView();
        eng::InputDispatcher::purgeSharedInputDispatcher();
        renderer_ = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer_);
        eng::GLView* view = eng::GLView::sharedGLView();
        view->setFrameSize(kWidth, kHeight);
        // Window and design size are equal and the content scale is 1, so one point is one pixel
        // in the pictures.
        view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FixedHeight);
        eng::Director* director = eng::Director::sharedDirector();
        director->setContentScaleFactor(1);
        director->setRenderer(renderer_.get());
        screenSize = eng::Size(kWidth, kHeight);
        AppDelegate::initializePlatformStartupVariables(false, true);
        auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        // Both sheets must be loaded before the frames are looked up by name. File names count
        // from 1 and the array from 0: kvRank[0] comes from rank1.png.
        ASSERT_TRUE(frames->addSpriteFramesWithFile("menuTexture.plist"));
        ASSERT_TRUE(frames->addSpriteFramesWithFile("partsTexture.plist"));
        // The launch's insignia and badge rectangles.
        for (int i = 0; i < kRankCount; ++i)
            kvRank[i] = frames->spriteFrameByName("rank" + std::to_string(i + 1) + ".png")->getRect();
        const char* badges[kOSTypeCount] = {"badgeIOS.png", "badgeAND.png", "badgeAMZ.png", "badgeWIN.png"};
        for (int i = 0; i < kOSTypeCount; ++i) kvOS[i] = frames->spriteFrameByName(badges[i])->getRect();

        playerSkin = 0;
        PQ_INSTALLED = WLT_INSTALLED = KV_INSTALLED = false;
        SHOWBLOOD = true;
        RETINA_MODE = true;
        VIEW_2X_MODE = false;
        SCORE_SYNC = false;
        worldLayer = nullptr;
        ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
        AccountInterface::getInstance()->clearAllProfileMarks();
        // These callbacks capture this fixture, so TearDown replaces them before it goes away.
        kv2::natives::setDesktopActivity({[this](const std::string& url) { opened.push_back(url); }, nullptr,
                                          [this] { return connected; }});
        webHold_ = QLWebView::create();
        webView = webHold_.get();
        // Frees a sound front end that may be left over; deleting null does nothing.
        delete sndEng;
        sndEng = new Sound();
    }

    void TearDown() override {
        // Alerts are closed first, because openAlerts() steps a frame and needs the director and
        // its scene, which go next.
        for (AMessageBox* box : openAlerts()) box->dismiss();
        if (eng::Scene* running = eng::Director::sharedDirector()->getRunningScene())
            running->removeAllChildren();
        eng::Director::purgeSharedDirector();
        // Drops objects that were held by the pool alone while the renderer and the caches still
        // exist. The second clear further down catches what the purges in between leave there.
        eng::AutoreleasePool::sharedPool()->clear();
        AccountInterface::getInstance()->clearAllProfileMarks();
        kv2::natives::setDesktopActivity({});
        WebPages::remove();
        webView = nullptr;
        webHold_.reset();
        worldLayer = nullptr;
        delete sndEng;
        sndEng = nullptr;
        AvatarRenderer::purgeSharedAvatarRenderer();
        AchievementBridge::purgeSharedAchievementBridge();
        LeaderBoardBridge::purgeSharedLeaderBoardBridge();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        // The renderer goes after the sprite frames and textures, and after the director that was
        // given a bare pointer to it.
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::UserDefault::setStoragePath("");
        eng::CredentialStore::setStoragePath("");
        // The shared purchase list outlives the test, so it is read again now that the storage
        // path has changed.
        ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
        std::error_code ignored;
        // With an error code passed in, a folder that can't be removed raises no exception and
        // doesn't fail the test.
        std::filesystem::remove_all(folder_, ignored);
    }

    // Runs (or replaces with) the scene and lets it settle.
    static void show(eng::Scene* scene) {
        eng::Director* director = eng::Director::sharedDirector();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        step();
        step();
    }
    static void step(double dt = 1.0 / 60.0) { eng::Director::sharedDirector()->stepFrame(dt); }
    // Long enough for a 0.2 s slide to end and the old screen to go.
    static void settle() {
        // 30 frames of 1/60 s make 0.5 s. Clearing the pool then destroys objects nothing else
        // holds, so bare pointers to such objects must not be kept across this call.
        for (int i = 0; i < 30; ++i) step(1.0 / 60.0);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    // The first child of the running scene of that class (through a running transition too).
    template <class T>
    static T* screen() {
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        return scene ? find<T>(scene) : nullptr;
    }
    template <class T>
    static T* find(eng::Node* node) {
        // Searches depth first, testing a node before its children and the children in their
        // order. If two nodes match, the one met first wins.
        if (auto* hit = dynamic_cast<T*>(node)) return hit;
        if (!node->getChildren()) return nullptr;
        for (eng::Ref* child : *node->getChildren())
            if (T* hit = find<T>(static_cast<eng::Node*>(child))) return hit;
        return nullptr;
    }
    // The open alerts, after a frame in which new ones attach themselves.
    static std::vector<AMessageBox*> openAlerts() {
        // Looks at the scene's direct children, not deeper, and keeps their order.
        // pressAlertButton() relies on this when it takes the last box as the newest.
        step();
        std::vector<AMessageBox*> boxes;
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        if (!scene || !scene->getChildren()) return boxes;
        for (eng::Ref* child : *scene->getChildren())
            if (auto* box = dynamic_cast<AMessageBox*>(child)) boxes.push_back(box);
        return boxes;
    }
    static std::string alertTitle(AMessageBox* box);
    // Presses a button of the newest alert.
    static void pressAlertButton(int index);
    static void tap(const eng::Point& at) {
        eng::InputSimulator().tap(at);
        step();
    }

    // Draws the running scene outside the director's step, so no time passes. It needs a scene to
    // be running.
    eng::Image frame() {
        renderer_->beginFrame();
        eng::Director::sharedDirector()->getRunningScene()->visit(renderer_.get());
        renderer_->endFrame();
        return renderer_->readPixels();
    }

    // The profile parts (1 to 5) marked for upload.
    static std::vector<int> marked() {
        // Index 0 is skipped, as parts count from 1. Marks of 0, 1, 0, 0, 1, 0 give the parts 1
        // and 4.
        std::vector<int> parts;
        const AccountInterface::ProfileMarks& marks = AccountInterface::getInstance()->getProfileMarks();
        for (int part = 1; part < static_cast<int>(marks.size()); ++part)
            if (marks[static_cast<size_t>(part)] != 0) parts.push_back(part);
        return parts;
    }
    static void clearMarks() { AccountInterface::getInstance()->clearAllProfileMarks(); }
    std::vector<std::string> opened;
    // Read each time the platform asks, so a test can change it while a screen is open.
    bool connected = true;

  private:
    std::string folder_;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::RefPtr<QLWebView> webHold_;
};
