// Off-screen pictures of tile layers: what reaches the pixels, not just the quads.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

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

// Neighbouring tiles drawn at fractional pixel positions and sizes: every
// pixel under the tiles shows a tile, on either software path.
struct SeamCase {
    const char* name;
    float scale;   // pixels per design point
    Point offset;  // of the layer, in design points
    bool rectangleCopies;
    bool smooth;  // linear texture filtering, as the game's map areas use
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const SeamCase& c, std::ostream* out) {
    *out << c.name << " (scale " << c.scale << ", offset " << c.offset.x << "," << c.offset.y
         << (c.rectangleCopies ? ", rectangle copies" : ", triangles") << (c.smooth ? ", smooth" : "") << ")";
}

class TileSeamTest : public ::testing::TestWithParam<SeamCase> {
  protected:
    void SetUp() override {
        FileUtils::sharedFileUtils()->setSearchPaths({KV2_TEST_FIXTURES "/tmx"});
        renderer_ = SdlRenderer::createOffscreen(kWide, kHigh);
        ASSERT_NE(renderer_, nullptr);
        renderer_->setFollowGLView(false);
        renderer_->setRectangleCopies(GetParam().rectangleCopies);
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
    // One area of the solid red tile (GID 1) over columns [x0, x1) and rows [y0, y1).
    TMXLayer* redArea(int x0, int y0, int x1, int y1) {
        TMXLayer* area =
            TMXLayer::create(mapInfo_->tilesetForGID(1), mapInfo_->layerNamed("tile"), mapInfo_.get());
        area->setOpacity(255);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                area->setTileGID(1, Point(static_cast<float>(x), static_cast<float>(y)));
        area->setupTileArea(x0, y0, x1, y1);
        if (GetParam().smooth)
            area->setAntiAliasTexParameters();
        else
            area->setAliasTexParameters();
        return area;
    }

    static constexpr int kWide = 160, kHigh = 112;
    std::unique_ptr<SdlRenderer> renderer_;
    RefPtr<TMXMapInfo> mapInfo_;
};

TEST_P(TileSeamTest, NoPixelBetweenNeighbouringTilesShowsWhatIsBehind) {
    const SeamCase& c = GetParam();
    renderer_->setViewTransform(c.scale, c.scale, Point());
    // Two areas side by side and one above them, as a map is cut into areas.
    RefPtr<Node> map = Node::create();
    map->addChild(redArea(0, 0, 3, 2));
    map->addChild(redArea(3, 0, 6, 2));
    map->addChild(redArea(0, 2, 6, 4));
    map->setPosition(c.offset);
    renderer_->beginFrame();
    map->visit(renderer_.get());
    renderer_->endFrame();

    // The pixels wholly inside the 96 x 64 points of tiles (y from the bottom).
    const float left = c.offset.x * c.scale, right = (c.offset.x + 96) * c.scale;
    const float bottom = c.offset.y * c.scale, top = (c.offset.y + 64) * c.scale;
    const int x0 = static_cast<int>(std::ceil(left)), x1 = static_cast<int>(std::floor(right));
    const int y0 = static_cast<int>(std::ceil(kHigh - top)),
              y1 = static_cast<int>(std::floor(kHigh - bottom));
    ASSERT_LE(x1, kWide);
    ASSERT_GE(y0, 0);
    const Image frame = renderer_->readPixels();
    ASSERT_TRUE(frame.isValid());
    int wrong = 0;
    std::string first;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color4B p = frame.getPixel(x, y);
            if (p == kRed) continue;
            if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    EXPECT_EQ(wrong, 0) << "first at " << first;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TileSeamTest,
    ::testing::Values(SeamCase{"WholePixels", 1.0f, Point(4, 4), true, false},
                      SeamCase{"ThirdOfAPixel", 1.0f, Point(4.33f, 4.33f), true, false},
                      SeamCase{"ScaledAndOffset", 1.37f, Point(3.6f, 2.3f), true, false},
                      SeamCase{"GameScaleOffset", 1.5f, Point(2.7f, 1.45f), true, true},
                      SeamCase{"TrianglesThirdOfAPixel", 1.0f, Point(4.33f, 4.33f), false, false},
                      SeamCase{"TrianglesScaledAndOffset", 1.37f, Point(3.6f, 2.3f), false, false},
                      SeamCase{"TrianglesGameScaleOffset", 1.5f, Point(2.7f, 1.45f), false, true}),
    [](const ::testing::TestParamInfo<SeamCase>& info) { return std::string(info.param.name); });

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
