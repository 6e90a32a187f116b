// The effects as the player sees them: a blast, a spark and a splatter near
// the view drawn off screen with the game's sprite sheets, and a blast beyond
// the view that leaves the picture empty.
#include <filesystem>
#include <memory>

#include "EffectsWorld.h"
#include "engine/GLView.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "world/match/Explosion.h"

namespace effectstest {
namespace {

// The same size as the view set in EffectsWorld and as the design resolution, so one design unit
// is one pixel.
constexpr int kWidth = 480;
constexpr int kHeight = 320;
const eng::Color4B kBackground{0, 0, 0, 255};

// Puts a real renderer and the sprite sheets around the base world. The order matters at both
// ends: renderer and sheets come before the world, and they go after it.
class EffectsPicture : public EffectsWorld {
  protected:
    void SetUp() override {
        // Starts from a fresh director and view, whatever an earlier test left behind.
        eng::Director::purgeSharedDirector();
        eng::GLView::purgeSharedGLView();
        renderer_ = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer_);
        renderer_->setClearColor(kBackground);
        eng::GLView* glView = eng::GLView::sharedGLView();
        glView->setFrameSize(kWidth, kHeight);
        glView->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ExactFit);
        eng::Director::sharedDirector()->setRenderer(renderer_.get());
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        // The base SetUp sets the same paths, but only after the sheets below have to be found.
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        ASSERT_TRUE(frames->addSpriteFramesWithFile("menuTexture.plist"));
        ASSERT_TRUE(frames->addSpriteFramesWithFile("partsTexture.plist"));
        // Comes after the sheets, so their frames are there when the effects manager is created;
        // worldLayer is ready to use only after this call. The shift below is (240 - 1000, 160 -
        // 1000) = (-760, -840), which takes world point (1150, 1080) to picture point (390, 240).
        EffectsWorld::SetUp();
        // The camera puts the view's centre in the middle of the picture.
        worldLayer->setPosition(eng::Point(kWidth / 2.0f - static_cast<float>(kViewCentre.x),
                                           kHeight / 2.0f - static_cast<float>(kViewCentre.y)));
    }
    void TearDown() override {
        EffectsWorld::TearDown();
        // Frames and textures go before the renderer, because SDL textures belong to the renderer
        // that made them.
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        eng::Director::sharedDirector()->setRenderer(nullptr);
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
        eng::Director::purgeSharedDirector();
    }

    // Draws the world layer alone, without a scene. The paintedAround checks read the frame drawn
    // last, so call this after stepping and before counting. The saved picture is for people to
    // look at; no check reads it.
    void drawFrame(const std::string& keepAs) {
        renderer_->beginFrame();
        worldLayer->visit(renderer_.get());
        renderer_->endFrame();
        std::filesystem::create_directories(KV2_TEST_DATA_DIR);
        renderer_->saveFrameAsPng(std::string(KV2_TEST_DATA_DIR) + "/" + keepAs + ".png");
    }
    // Pixels that are not the background within the square of the given
    // half size around a picture point (y up).
    int paintedAround(int cx, int cy, int half) {
        int painted = 0;
        // The square has 2 * half + 1 pixels on a side: a half size of 40 covers 81 * 81 = 6561
        // pixels. Parts beyond the picture are skipped and count as empty.
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                // readPixel counts rows from the top, so y = 0 reads row 319.
                const eng::Color4B c = renderer_->readPixel(x, kHeight - 1 - y);
                painted += c.r != kBackground.r || c.g != kBackground.g || c.b != kBackground.b;
            }
        return painted;
    }
    // The square is larger than the picture on every side, so the bounds check trims it to exactly
    // the whole picture.
    int paintedAnywhere() { return paintedAround(kWidth / 2, kHeight / 2, kWidth); }

    std::unique_ptr<eng::SdlRenderer> renderer_;
};

TEST_F(EffectsPicture, ABlastNearTheViewFlashesThenLeavesSmoke) {
    drawFrame("before");
    // Shows that the world paints nothing by itself, so every pixel counted later comes from the
    // blast.
    ASSERT_EQ(paintedAnywhere(), 0);

    postRecord(kViewCentre, 2, 1.0f, "7");
    step(3 * kFrame);
    drawFrame("flash");
    const int flash = paintedAround(kWidth / 2, kHeight / 2, 40);
    // Asks for more than 1600 of the 6561 pixels, about a quarter of the square.
    EXPECT_GT(flash, 40 * 40) << "the flash covers the middle of the blast";
    EXPECT_EQ(paintedAround(20, 20, 15), 0) << "a far corner stays empty";
    // The flash is warm: red above blue at the centre.
    const eng::Color4B centre = renderer_->readPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, centre.b);

    step(1.0f);
    drawFrame("smoke");
    EXPECT_GT(paintedAround(kWidth / 2, kHeight / 2, 40), 0) << "the smoke lingers after the flash";

    // By now 3 + 60 + 300 = 363 frames have run, or 6.05 seconds since the blast.
    step(5.0f);
    drawFrame("gone");
    // A wider square than before, so that smoke that has drifted outwards is noticed too.
    EXPECT_EQ(paintedAround(kWidth / 2, kHeight / 2, 60), 0) << "hidden after five seconds";
}

TEST_F(EffectsPicture, SparksAndSplattersShowWhereTheyHit) {
    // Set before the post, so the splatter does not depend on the default of this switch.
    effects->setBlood(true);
    const cpVect sparkAt = cpvadd(kViewCentre, cpv(150, 80));
    // The payload mixes types, four floats followed by four integers, which neither floats() nor
    // ints() builds alone.
    post("Spark", [&] {
        eng::Array* payload = floats({100, 0, static_cast<float>(sparkAt.x), static_cast<float>(sparkAt.y)});
        for (int v : {255, 255, 255, 1}) payload->addObject(eng::Integer::create(v));
        return payload;
    }());
    const cpVect splatterAt = cpvadd(kViewCentre, cpv(-150, -80));
    post("Blood", floats({static_cast<float>(splatterAt.x), static_cast<float>(splatterAt.y), 30}));
    // Drawn without a step in between: both marks must appear as soon as they are posted.
    drawFrame("spark-and-splatter");
    // The two squares and the one at the centre do not overlap: they span x 370 to 410, 70 to 110
    // and 200 to 280. Each count therefore belongs to one place.
    EXPECT_GT(paintedAround(kWidth / 2 + 150, kHeight / 2 + 80, 20), 0);
    EXPECT_GT(paintedAround(kWidth / 2 - 150, kHeight / 2 - 80, 20), 0);
    EXPECT_EQ(paintedAround(kWidth / 2, kHeight / 2, 40), 0);

    // The spark shows for one frame only.
    step(kFrame);
    drawFrame("spark-gone");
    EXPECT_EQ(paintedAround(kWidth / 2 + 150, kHeight / 2 + 80, 20), 0);
}

TEST_F(EffectsPicture, ABlastBeyondTheViewDrawsNothing) {
    // 440 units right of the centre is picture x = 680, 200 pixels past the right edge.
    postRecord(cpvadd(kViewCentre, cpv(kWidth / 2.0 + 200, 0)), 2, 1.0f, "7");
    // The same moment at which the first test finds the flash at its place, so an empty picture
    // here is not a matter of timing.
    step(3 * kFrame);
    drawFrame("beyond");
    EXPECT_EQ(paintedAnywhere(), 0);
}

}  // namespace
}  // namespace effectstest
