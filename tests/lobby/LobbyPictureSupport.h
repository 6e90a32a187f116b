#pragma once
// The lobby tests' off-screen frame: a 480 x 320 renderer and a running
// scene that the test fills and draws against stored reference pictures.
#include <gtest/gtest.h>

#include <memory>

#include "LobbyTestSupport.h"
#include "OffscreenFrame.h"
#include "ReferencePicture.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"

class LobbyFrameTest : public LobbyTest {
  protected:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;

    void SetUp() override {
        LobbyTest::SetUp();
        renderer_ = picture::startOffscreenFrame(kWidth, kHeight);
        ASSERT_TRUE(renderer_);
        eng::Director* director = eng::Director::sharedDirector();
        AppDelegate::loadTextures();
        screenSize = eng::Size(kWidth, kHeight);
        scene_ = eng::Scene::create();
        director->runWithScene(scene_.get());
    }
    // Lets go of what the test built while the frame still exists.
    virtual void releaseScreens() {}
    void TearDown() override {
        releaseScreens();
        scene_.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::sharedDirector()->setRenderer(nullptr);
        LobbyTest::TearDown();
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
        NetworkManager::setConnectionType(kConnectionNone);
    }
    eng::Image draw() {
        renderer_->beginFrame();
        scene_->visit(renderer_.get());
        renderer_->endFrame();
        return renderer_->readPixels();
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::RefPtr<eng::Scene> scene_;
};
