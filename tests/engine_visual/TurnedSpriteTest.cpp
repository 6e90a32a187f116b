// Turned sprites off screen: the renderer rasterises them itself, and what it
// draws is what SDL's own triangles draw, pixel for pixel, for every blend
// mode, tint, opacity, mirror, scale and angle, inside and across a clip.
// Upright blended sprites it copies itself, and those too come out as SDL
// blends them. Its own drawing is drawn in bands on worker threads, between
// what SDL still draws itself: the frame is the same on one thread or four.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "VisualFixture.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

using namespace eng;
using namespace visual;

namespace {

// Colours and alpha that change from texel to texel, with fully clear and
// fully opaque stretches, so that a texel off by one shows.
void paintPattern(Image& image) {
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const uint8_t alpha = x < 3 ? 0 : y < 4 ? 255 : static_cast<uint8_t>((x * 37 + y * 11) % 256);
            image.setPixel(x, y,
                           Color4B{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 9),
                                   static_cast<uint8_t>((x ^ y) * 5), alpha});
        }
}

}  // namespace

class TurnedSpriteTest : public VisualTest {
  protected:
    static constexpr int kSide = 160;

    void SetUp() override {
        VisualTest::SetUp();
        renderer_ = SdlRenderer::createOffscreen(kSide, kSide);
        ASSERT_TRUE(renderer_);
        GLView::sharedGLView()->setFrameSize(kSide, kSide);
        GLView::sharedGLView()->setDesignResolutionSize(kSide, kSide, ResolutionPolicy::ExactFit);
        Director::sharedDirector()->setRenderer(renderer_.get());
    }

    // The frame with the renderer's own rasteriser (rectangle copies on) or with SDL's.
    Image frame(Node* scene, bool own, bool clipped, int threads = 1) {
        renderer_->setDrawThreads(threads);
        renderer_->setRectangleCopies(own);
        renderer_->setClearColor({20, 40, 60, 255});
        renderer_->beginFrame();
        if (clipped) renderer_->pushClipRect(Rect(23, 31, 97, 71));
        scene->visit(renderer_.get());
        if (clipped) renderer_->popClipRect();
        renderer_->endFrame();
        return renderer_->readPixels();
    }

    // Sixty sprites of the file, turned, scaled, mirrored, tinted and faded at random, in every blend mode.
    void addTurnedSprites(Node* scene, const std::string& file);
    // The scene drawn with the renderer's own paths and with SDL's, whole and clipped: no pixel differs.
    void expectDrawnAsSdlDrawsThem(Node* scene);
};

TEST_F(TurnedSpriteTest, DrawnAsSdlDrawsThem) {
    const std::string pattern = writeImage("pattern.png", 37, 29, paintPattern);
    RefPtr<Layer> scene(Layer::create());
    addTurnedSprites(scene.get(), pattern);
    expectDrawnAsSdlDrawsThem(scene.get());
}

TEST_F(TurnedSpriteTest, UprightSpritesBlendAsSdlBlendsThem) {
    const std::string pattern = writeImage("pattern.png", 37, 29, paintPattern);
    RefPtr<Layer> scene(Layer::create());
    std::mt19937 random(5);
    std::uniform_int_distribution<int> place(-20, kSide - 10), byte(0, 255), kind(0, 3);
    // At their size (scaled ones are blended the same way from their scaled copy).
    for (int i = 0; i < 120; ++i) {
        Sprite* sprite = Sprite::create(pattern);
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(static_cast<float>(place(random)), static_cast<float>(place(random)));
        const int k = kind(random);
        if (k == 1 || k == 3)
            sprite->setColor(Color3B{static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                                     static_cast<uint8_t>(byte(random))});
        if (k == 2 || k == 3) sprite->setOpacity(static_cast<uint8_t>(byte(random)));
        scene->addChild(sprite, i);
    }
    if (!SdlRenderer::blendsCopiesItself())
        std::cout << "SDL's blending here is not the renderer's: both frames are SDL's\n";
    expectDrawnAsSdlDrawsThem(scene.get());
}

TEST_F(TurnedSpriteTest, AnOpaqueBackdropUnderOpaqueTilesIsDrawnAsSdlDrawsIt) {
    auto opaque = [](Image& image) {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                image.setPixel(x, y,
                               Color4B{static_cast<uint8_t>(x * 3 + y), static_cast<uint8_t>(y * 5),
                                       static_cast<uint8_t>(x ^ y), 255});
    };
    const std::string backdrop = writeImage("backdrop.png", kSide, kSide, opaque);
    const std::string tile = writeImage("tile.png", 23, 17, opaque);
    const std::string pattern = writeImage("pattern.png", 37, 29, paintPattern);
    RefPtr<Layer> scene(Layer::create());
    Sprite* under = Sprite::create(backdrop);
    ASSERT_NE(under, nullptr);
    under->setAnchorPoint(Point(0, 0));
    scene->addChild(under, -1);
    // Tiles off the backdrop's cells, some side by side, between blended and
    // turned sprites that must find the backdrop under them.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(-15, kSide - 5), kind(0, 3);
    for (int i = 0; i < 80; ++i) {
        const int k = kind(random);
        Sprite* sprite = Sprite::create(k < 2 ? tile : pattern);
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Point(0, 0));
        const int x = i < 8 ? 3 + 23 * i : place(random), y = i < 8 ? 101 : place(random);
        sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
        if (k == 3) sprite->setRotation(static_cast<float>(i * 37 % 360));
        scene->addChild(sprite, i);
    }
    expectDrawnAsSdlDrawsThem(scene.get());
}

void TurnedSpriteTest::addTurnedSprites(Node* scene, const std::string& file) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-20, kSide + 20), angle(-360, 360), scale(0.3f, 3.5f);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 5);
    for (int i = 0; i < 60; ++i) {
        Sprite* sprite = Sprite::create(file);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(place(random), place(random));
        // Quarter turns too: those go out as fans around the centre.
        sprite->setRotation(i % 7 == 0 ? 90.0f + 180.0f * static_cast<float>(i % 2) : angle(random));
        sprite->setScaleX(scale(random) * (i % 5 == 0 ? -1 : 1));
        sprite->setScaleY(scale(random));
        sprite->setColor(Color3B{static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                                 static_cast<uint8_t>(byte(random))});
        sprite->setOpacity(static_cast<uint8_t>(i % 3 == 0 ? 255 : byte(random)));
        sprite->setFlipY(i % 4 == 1);
        const int k = kind(random);
        sprite->setBlendMode(k == 0 ? BlendMode::Additive : k == 1 ? BlendMode::None : BlendMode::Alpha);
        scene->addChild(sprite, i);
    }
}

// A puff: clear around and through, alpha varied within.
TEST_F(TurnedSpriteTest, TurnedSpritesWithAClearRimAreDrawnAsSdlDrawsThem) {
    const std::string puff = writeImage("puff.png", 41, 35, [](Image& image) {
        paintPattern(image);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (x < 9 || y < 6 || x > 33 || y > 27 || (x > 18 && x < 22))
                    image.setPixel(x, y, Color4B{static_cast<uint8_t>(x * 7), 90, 200, 0});
    });
    RefPtr<Layer> scene(Layer::create());
    addTurnedSprites(scene.get(), puff);
    expectDrawnAsSdlDrawsThem(scene.get());
}

void TurnedSpriteTest::expectDrawnAsSdlDrawsThem(Node* scene) {
    for (const auto& [clipped, threads] :
         {std::pair{false, 1}, std::pair{true, 1}, std::pair{false, 4}, std::pair{true, 4}}) {
        SCOPED_TRACE((clipped ? "clipped, " : "whole frame, ") + std::to_string(threads) + " threads");
        const Image sdl = frame(scene, false, clipped);
        const Image own = frame(scene, true, clipped, threads);
        ASSERT_TRUE(sdl.isValid() && own.isValid());
        int differing = 0, drawn = 0;
        std::string first;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const Color4B a = own.getPixel(x, y), b = sdl.getPixel(x, y);
                if (!near(b, Color4B{20, 40, 60, 255}, 0)) ++drawn;
                if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) continue;
                if (differing++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + describe(a) +
                            " against " + describe(b);
            }
        EXPECT_GT(drawn, kSide * kSide / 4) << "the sprites cover the frame";
        EXPECT_EQ(differing, 0) << "the first: " << first;
    }
}

namespace {

// Paints a render texture anew when drawn: sprites drawn before it show
// what the texture held until then, those after it the new picture.
class Repaint : public Node {
  public:
    Repaint(RenderTexture* target, Sprite* picture, const Color4F& ground)
        : target_(target), picture_(picture), ground_(ground) {}
    void draw(Renderer*, const AffineTransform&, uint8_t) override {
        target_->beginWithClear(ground_.r, ground_.g, ground_.b, ground_.a);
        target_->visitNode(picture_.get());
        target_->end();
    }

  private:
    RenderTexture* target_;
    RefPtr<Sprite> picture_;
    Color4F ground_;
};

}  // namespace

// Render textures (a soldier's picture put together each frame) drawn turned
// are read back for the rasteriser once each time they change, and a
// texture painted again within the frame leaves those drawn before as they were.
TEST_F(TurnedSpriteTest, TurnedRenderTexturesAreDrawnAsSdlDrawsThem) {
    const std::string pattern = writeImage("pattern.png", 37, 29, paintPattern);
    RefPtr<RenderTexture> canvas(RenderTexture::create(40, 30));
    ASSERT_TRUE(canvas);
    auto picture = [&](float x, float y, float turn) {
        RefPtr<Sprite> sprite(Sprite::create(pattern));
        sprite->setPosition(x, y);
        sprite->setRotation(turn);
        return sprite;
    };
    RefPtr<Layer> scene(Layer::create());
    auto repaint = [&](RefPtr<Sprite> with, const Color4F& ground) {
        return RefPtr<Repaint>::adopt(new Repaint(canvas.get(), with.get(), ground));
    };
    scene->addChild(repaint(picture(20, 15, 0), {0.1f, 0.5f, 0.9f, 0.6f}).get(), 0);
    std::mt19937 random(13);
    std::uniform_real_distribution<float> place(-10, kSide + 10), angle(-180, 180), scale(0.5f, 3.0f);
    for (int i = 0; i < 40; ++i) {
        if (i == 20) scene->addChild(repaint(picture(18, 14, 33), {0.9f, 0.2f, 0.1f, 1}).get(), i + 1);
        Sprite* sprite = Sprite::createWithTexture(canvas->getTexture());
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(place(random), place(random));
        // Some only just off upright: SDL copies those itself, in the rows they meet.
        sprite->setRotation(i % 3 == 0 ? static_cast<float>(i % 2) * 0.2f + 0.1f : angle(random));
        sprite->setScale(scale(random));
        sprite->setOpacity(static_cast<uint8_t>(i % 4 == 0 ? 255 : 120 + i));
        scene->addChild(sprite, i + 2);
    }
    expectDrawnAsSdlDrawsThem(scene.get());
}
