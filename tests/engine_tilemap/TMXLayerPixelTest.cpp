// Off-screen pictures of tile layers: what reaches the pixels, not just the quads.
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SdlRenderer.h"
#include "engine/TMXTiledMap.h"
#include "engine/TextureCache.h"

using namespace eng;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

class TMXLayerPixelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::sharedFileUtils()->setSearchPaths({KV2_TEST_FIXTURES "/tmx"});
        renderer_ = SdlRenderer::createOffscreen(96, 64);
        ASSERT_NE(renderer_, nullptr);
        renderer_->setFollowGLView(false);
        renderer_->setViewTransform(1, 1, Point());
        mapInfo_ = TMXMapInfo::create("map_csv.tmx");
        ASSERT_TRUE(mapInfo_);
    }
    void TearDown() override {
        mapInfo_.reset();
        AutoreleasePool::sharedPool()->clear();
        TextureCache::purgeSharedTextureCache();
        renderer_.reset();
        Director::purgeSharedDirector();
        FileUtils::sharedFileUtils()->setSearchPaths({});
    }
    TMXLayer* opaqueTileLayer() {
        TMXLayer* layer =
            TMXLayer::create(mapInfo_->tilesetForGID(1), mapInfo_->layerNamed("tile"), mapInfo_.get());
        layer->setOpacity(255);
        return layer;
    }
    void render(Node* node) {
        renderer_->beginFrame();
        node->visit(renderer_.get());
        renderer_->endFrame();
    }
    // Centre of the tile at (column, row from the top) in screen pixels.
    Color4B tilePixel(int column, int row) { return renderer_->readPixel(column * 16 + 8, row * 16 + 8); }

    std::unique_ptr<SdlRenderer> renderer_;
    RefPtr<TMXMapInfo> mapInfo_;
};

TEST_F(TMXLayerPixelTest, AnAreaDrawsOnlyItsOwnTiles) {
    TMXLayer* area = opaqueTileLayer();
    area->setupTileArea(0, 0, 2, 2);
    render(area);
    EXPECT_EQ(tilePixel(0, 0), kRed);
    EXPECT_EQ(tilePixel(1, 0), kRed);
    EXPECT_EQ(tilePixel(0, 1), kRed);
    EXPECT_EQ(tilePixel(1, 1), kBlack);  // GID 0
    EXPECT_EQ(tilePixel(2, 0), kBlack);  // solid, but outside the area
    EXPECT_EQ(tilePixel(0, 3), kBlack);
    EXPECT_EQ(tilePixel(4, 1), kBlack);
}

TEST_F(TMXLayerPixelTest, AWholeLayerShowsEveryTileFromItsTilesetImage) {
    TMXLayer* layer = opaqueTileLayer();
    layer->setupTiles();
    render(layer);
    EXPECT_EQ(tilePixel(0, 0), kRed);
    EXPECT_EQ(tilePixel(4, 1), kGreen);
    EXPECT_EQ(tilePixel(2, 2), kBlue);
    EXPECT_EQ(tilePixel(5, 3), kRed);
    EXPECT_EQ(tilePixel(1, 1), kBlack);
    EXPECT_EQ(renderer_->getDrawCallCount(), 1u);  // one tileset, one call
}

}  // namespace
