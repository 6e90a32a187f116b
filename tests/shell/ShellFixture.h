/*
 * Gives each test that derives from it a clean set of the engine's shared objects and a temporary
 * folder for stored data, and takes both away afterwards. Derived fixtures call this SetUp first
 * and this TearDown last. Time moves only through step and stepFor, which drive the shared
 * director by hand, and openAlerts reads the scene that director is running.
 */
#pragma once
// A fresh shell for each test: own settings and credential folders, a new
// director on a manual clock, no shared view, input or open alerts left over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/AutoreleasePool.h"
#include "engine/CredentialStore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/InputDispatcher.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a literal pointer.
        char pattern[] = "/tmp/kv2-shell-XXXXXX";
        folder = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder.empty());
        eng::UserDefault::setStoragePath(folder);
        eng::CredentialStore::setStoragePath(folder + "/secrets");
        ApplicationInterface::resetIdentityCache();
        eng::Director::purgeSharedDirector();
        eng::GLView::purgeSharedGLView();
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::FileUtils::sharedFileUtils()->setSearchPaths({"sd", "sound"});
        // These are globals that a previous test may have changed, so they are put back here.
        gameType = 0;
        VIEW_2X_MODE = false;
        SCORE_SYNC = false;
    }

    // Alerts are closed while the director still has its scene, since that is where they are
    // found. The storage paths are moved away before the folder is deleted.
    void TearDown() override {
        closeAllAlerts();
        delete sndEng;
        sndEng = nullptr;
        eng::Director::purgeSharedDirector();
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::UserDefault::setStoragePath("");
        eng::CredentialStore::setStoragePath("");
        std::error_code ignored;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::filesystem::remove_all(folder, ignored);
    }

    // The open boxes on the running scene, newest last.
    static std::vector<AMessageBox*> openAlerts() {
        std::vector<AMessageBox*> boxes;
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        // Before a scene runs, or when it has no children, there are simply no alerts.
        if (!scene || !scene->getChildren()) return boxes;
        for (eng::Ref* child : *scene->getChildren())
            if (auto* box = dynamic_cast<AMessageBox*>(child)) boxes.push_back(box);
        return boxes;
    }

    static void closeAllAlerts() {
        // openAlerts returns its own vector, so dismissing a box may change the scene's children
        // without upsetting this loop.
        for (AMessageBox* box : openAlerts()) box->dismiss();
    }

    static void runEmptyScene() {
        eng::Director::sharedDirector()->runWithScene(eng::Scene::create());
        step();
    }

    static void step(double dt = 1.0 / 60.0) { eng::Director::sharedDirector()->stepFrame(dt); }

    static void stepFor(double seconds) {
        // Steps in tenths, and rounding can add a frame: 1.5 seconds take 15 frames, but 10 take
        // 101, as a hundred tenths sum to slightly under 10.
        for (double t = 0; t < seconds; t += 0.1) step(0.1);
    }

    static eng::Array* buttons(std::initializer_list<const char*> titles) {
        eng::Array* array = eng::Array::create();
        for (const char* t : titles) array->addObject(eng::String::create(t));
        return array;
    }

    std::string folder;
};
