#pragma once
// A fresh front end for each test: own settings and credential folders, the
// menu sprite sheets, a director on a manual clock with an empty scene
// running, reachability as the test sets it, and nothing left open after.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/DesktopActivity.h"
#include "account/InputPrompt.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/CredentialStore.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/InputDispatcher.h"
#include "engine/InputSimulator.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/app/AppDelegate.h"

class FrontendFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-frontend-XXXXXX";
        folder = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder.empty());
        eng::UserDefault::setStoragePath(folder);
        eng::CredentialStore::setStoragePath(folder + "/secrets");
        ApplicationInterface::resetIdentityCache();
        // The process-wide account client as at a start, on this test's settings.
        AccountInterface::getInstance()->start();
        eng::Director::purgeSharedDirector();
        eng::GLView::purgeSharedGLView();
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({"sd", "sound", "files"});
        AppDelegate::loadTextures();
        kv2::natives::DesktopActivity activity;
        activity.isConnected = [this] { return online; };
        kv2::natives::setDesktopActivity(activity);
        screenSize = eng::Director::sharedDirector()->getWinSize();
        eng::Director::sharedDirector()->runWithScene(eng::Scene::create());
        step();
    }

    void TearDown() override {
        InputPrompt::dismissAll();
        for (AMessageBox* box : ofKind<AMessageBox>()) box->dismiss();
        delete sndEng;
        sndEng = nullptr;
        kv2::natives::setDesktopActivity({});
        eng::Director::purgeSharedDirector();
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        eng::UserDefault::setStoragePath("");
        eng::CredentialStore::setStoragePath("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The running scene's children of a kind, in drawing order.
    template <class T>
    static std::vector<T*> ofKind() {
        std::vector<T*> found;
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        if (!scene || !scene->getChildren()) return found;
        for (eng::Ref* child : *scene->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }
    static std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (AMessageBox* box : ofKind<AMessageBox>())
            if (!box->isDismissed()) titles.push_back(box->getTitleLabel()->getString());
        return titles;
    }
    // Presses the button of the newest alert with that index, as a tap would.
    static void answerAlert(int index) {
        std::vector<AMessageBox*> boxes = ofKind<AMessageBox>();
        ASSERT_FALSE(boxes.empty());
        boxes.back()->onButtonClicked(boxes.back()->getButtonMenu()->getChildByTag(index));
    }

    static void step(double dt = 1.0 / 60.0) { eng::Director::sharedDirector()->stepFrame(dt); }
    static void stepFor(double seconds, double dt = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += dt) step(dt);
    }
    // Steps until the transition to the next screen is over.
    static void settleScene() {
        step();
        for (int i = 0; i < 30 && dynamic_cast<eng::TransitionScene*>(
                                      eng::Director::sharedDirector()->getRunningScene());
             ++i)
            step(0.05);
    }

    // Where a node's middle is on the screen.
    static eng::Point middleOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
    }
    static void tap(const eng::Node* node) { eng::InputSimulator().tap(middleOf(node)); }
    // Taps the button with that tag in a menu.
    static void tapButton(eng::Menu* menu, int tag) {
        ASSERT_TRUE(menu);
        auto* item = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag));
        ASSERT_TRUE(item) << "no button " << tag;
        const eng::Rect r = item->rect();
        eng::InputSimulator().tap(menu->convertToWorldSpace(eng::Point(r.getMidX(), r.getMidY())));
    }
    // Taps the box (it starts editing) and types the text into it.
    static void typeInto(eng::EditBox* box, const std::string& text) {
        tap(box);
        ASSERT_TRUE(box->isEditing());
        box->insertText(text);
    }

    static eng::Array* captions(std::initializer_list<const char*> titles) {
        eng::Array* array = eng::Array::create();
        for (const char* t : titles) array->addObject(eng::String::create(t));
        return array;
    }

    std::string folder;
    bool online = true;
};
