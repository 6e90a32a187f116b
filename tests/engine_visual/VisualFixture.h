#pragma once
// Off-screen drawing set-up for the visual tests: a software renderer of the
// given size with one design point per pixel, a temporary folder for fixture
// images written by the tests, and clean caches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace visual {

constexpr eng::Color4B kRed{255, 0, 0, 255};
constexpr eng::Color4B kGreen{0, 255, 0, 255};
constexpr eng::Color4B kBlue{0, 0, 255, 255};
constexpr eng::Color4B kWhite{255, 255, 255, 255};
constexpr eng::Color4B kBlack{0, 0, 0, 255};

inline bool near(const eng::Color4B& a, const eng::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(const eng::Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

class VisualTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override {
        char pattern[] = "/tmp/kv2-visual-XXXXXX";
        folder_ = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder_.empty());
        eng::Director::purgeSharedDirector();
        eng::GLView::purgeSharedGLView();
        renderer_ = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer_);
        auto* view = eng::GLView::sharedGLView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ExactFit);
        eng::Director::sharedDirector()->setRenderer(renderer_.get());
    }

    void TearDown() override {
        eng::AutoreleasePool::sharedPool()->clear();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        eng::Director::sharedDirector()->setRenderer(nullptr);
        eng::Director::sharedDirector()->setContentScaleFactor(1.0f);
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // Writes an image made by `paint` to the temporary folder; gives its path.
    template <class Paint>
    std::string writeImage(const std::string& name, int w, int h, Paint paint) const {
        eng::Image image;
        EXPECT_TRUE(image.initWithSize(w, h));
        paint(image);
        EXPECT_TRUE(image.saveToFile(path(name)));
        return path(name);
    }

    std::string writeText(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // One frame with the node as the only thing drawn.
    void drawFrame(eng::Node* node) {
        renderer_->beginFrame();
        if (node) node->visit(renderer_.get());
        renderer_->endFrame();
    }

    // Colour of the pixel covering design square (x, y) (y up).
    eng::Color4B at(int x, int y) { return renderer_->readPixel(x, kHeight - 1 - y); }

    std::unique_ptr<eng::SdlRenderer> renderer_;
    std::string folder_;
};

}  // namespace visual
