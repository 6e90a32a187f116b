/*
 * Builds tile layers from small fixture maps and checks their quads, tile numbers and drawn
 * vertices. A layer comes either from a whole TMXTiledMap, with its quads in place, or from
 * bareLayer, which leaves the quads to the test through setupTiles or setupTileArea. Drawing goes
 * into a RecordingRenderer, a new one for each visit, so recorded batches never mix. The search
 * paths, texture cache and Director are shared by the whole process, so the fixture sets the paths
 * before each test and resets all three afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingRenderer.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TMXTiledMap.h"
#include "engine/TextureCache.h"

using namespace eng;

namespace {

class TMXLayerTest : public ::testing::Test {
  protected:
    void SetUp() override { FileUtils::sharedFileUtils()->setSearchPaths({KV2_TEST_FIXTURES "/tmx"}); }
    void TearDown() override {
        // The pool goes first: maps and layers made by the tests are autoreleased, and they should
        // let go of their textures before the cache and the Director are purged.
        AutoreleasePool::sharedPool()->clear();
        TextureCache::purgeSharedTextureCache();
        Director::purgeSharedDirector();
        FileUtils::sharedFileUtils()->setSearchPaths({});
    }
    // A fresh layer for the "tile" description of the CSV fixture, without quads.
    TMXLayer* bareLayer(const char* name = "tile") {
        // Parsing again on each call gives the layer unchanged tile data, whatever an earlier
        // sharing layer wrote. mapInfo_ keeps the newest description for tests that inspect it and
        // drops its reference to the one before.
        mapInfo_ = TMXMapInfo::create("map_csv.tmx");
        TMXLayerInfo* info = mapInfo_->layerNamed(name);
        return TMXLayer::create(mapInfo_->tilesetForGID(1), info, mapInfo_.get());
    }
    RefPtr<TMXMapInfo> mapInfo_;
};

TEST_F(TMXLayerTest, MapBuildsOneLayerPerTileLayer) {
    for (const char* file : {"map_csv.tmx", "map_zlib.tmx"}) {
        SCOPED_TRACE(file);
        TMXTiledMap* map = TMXTiledMap::create(file);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getMapSize(), Size(6, 4));
        EXPECT_EQ(map->getTileSize(), Size(16, 16));
        EXPECT_EQ(map->getContentSize(), Size(96, 64));
        EXPECT_EQ(map->propertyNamed("theme")->getString(), "test");
        // Only the two tile layers become children; the object group is reached through
        // objectGroupNamed instead.
        ASSERT_EQ(map->getChildrenCount(), 2u);
        TMXLayer* tile = map->layerNamed("tile");
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getZOrder(), 1);
        EXPECT_EQ(tile->getTag(), 1);
        EXPECT_EQ(map->layerNamed("tilebg")->getZOrder(), 0);
        EXPECT_EQ(map->layerNamed("nope"), nullptr);
        EXPECT_EQ(tile->getLayerSize(), Size(6, 4));
        EXPECT_EQ(tile->getMapTileSize(), Size(16, 16));
        EXPECT_EQ(tile->getOpacity(), 128);
        EXPECT_EQ(tile->propertyNamed("solid")->getString(), "yes");
        EXPECT_EQ(tile->tileGIDAt(Point(4, 1)), 2u);
        EXPECT_EQ(tile->tileGIDAt(Point(2, 2)), 3u);
        // One column past the end. A bare index of 6 + 0 * 6 would hit the first tile of row 1,
        // which is filled, so the column needs a bounds check of its own.
        EXPECT_EQ(tile->tileGIDAt(Point(6, 0)), 0u);
        // Cutting -0.5 to an integer would give column 0, which holds GID 1; a negative fraction
        // has to count as outside.
        EXPECT_EQ(tile->tileGIDAt(Point(-0.5f, 0)), 0u);
        // The map has 24 cells, and the 6 empty ones get no quad.
        EXPECT_EQ(tile->getTileQuads().size(), 18u);
        EXPECT_EQ(map->objectGroupNamed("objects")->objectNamed("sp_1")->valueForKey("y"), "56");
    }
}

TEST_F(TMXLayerTest, QuadsSitWhereTheirTilesAre) {
    TMXTiledMap* map = TMXTiledMap::create("map_csv.tmx");
    ASSERT_NE(map, nullptr);
    const TMXLayer* tile = map->layerNamed("tile");
    const auto& quads = tile->getTileQuads();
    const auto& atlas = tile->getAtlasIndexArray();
    ASSERT_EQ(quads.size(), atlas.size());
    // The two arrays run in parallel: atlas[i] is column + row * 6 for quads[i], so tile (4, 1) is
    // looked up as 10. When nothing matches, the offset equals the array size and the next
    // assertion stops the test before the indexing.
    const auto at = std::find(atlas.begin(), atlas.end(), 4 + 1 * 6) - atlas.begin();
    ASSERT_LT(static_cast<size_t>(at), quads.size());
    const TMXLayer::TileQuad& green = quads[static_cast<size_t>(at)];
    EXPECT_EQ(green.gid, 2u);
    // Tile rows count down from the top and world y counts up from the bottom: x = 4 * 16 = 64, y
    // = (4 - 1 - 1) * 16 = 32.
    EXPECT_EQ(green.rect, Rect(64, 32, 16, 16));  // row 1 from the top of 4 rows
    EXPECT_EQ(green.textureRect, Rect(16, 0, 16, 16));
    EXPECT_EQ(tile->getMinGID(), 1u);
    EXPECT_EQ(tile->getMaxGID(), 3u);
}

TEST_F(TMXLayerTest, SetupTileAreaMakesOnlyTheRectangle) {
    // x1 and y1 are exclusive, and atlas lists the filled cells as column + row * 6. The area 0,0
    // to 2,2 covers cells 0, 1, 6 and 7, and 7 is empty. The content size follows the far corner,
    // not the extent of the area: the second case gives 5 * 16 = 80 by 3 * 16 = 48. The third case
    // starts beyond its end, so it has no quads, yet its size still comes from x1 and y1.
    struct Case {
        int x0, y0, x1, y1;
        std::vector<int> atlas;
        Size contentSize;
    } cases[] = {
        {0, 0, 2, 2, {0, 1, 6}, {32, 32}},
        {2, 1, 5, 3, {10, 14}, {80, 48}},
        {4, 4, 2, 2, {}, {32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0 * 10 + c.y0);
        TMXLayer* layer = bareLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->getTileQuads().empty());
        layer->setupTileArea(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(layer->getAtlasIndexArray(), c.atlas);
        EXPECT_EQ(layer->getContentSize(), c.contentSize);
        EXPECT_FALSE(layer->getTexture()->isAntiAliased());

        RecordingRenderer renderer;
        layer->visit(&renderer);
        EXPECT_EQ(renderer.quadCount(), c.atlas.size());
    }
    // Bounds outside the map are cut to 0..6 by 0..4, which yields the same 18 quads as the whole
    // layer.
    TMXLayer* clamped = bareLayer();
    clamped->setupTileArea(-3, -3, 100, 100);
    EXPECT_EQ(clamped->getTileQuads().size(), 18u);
}

// Quads appended before setupTileArea stay in front of the ones it adds, and that is the order in
// which they reach the renderer, so the layer's own tiles paint over the background. Cell 6
// appears twice in the result, once from each source: an atlas index is not unique in such a
// layer, and a search for it finds the background quad first.
TEST_F(TMXLayerTest, AreaLayersTakeBackgroundQuadsFirst) {
    TMXTiledMap* map = TMXTiledMap::create("map_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* background = map->layerNamed("tilebg");
    TMXLayer* area = bareLayer();
    area->setLayerName("0,0");
    area->setOwnTiles(false);
    const auto& bgQuads = background->getTileQuads();
    for (size_t i = 0; i < bgQuads.size(); ++i)
        if (bgQuads[i].column < 2 && bgQuads[i].row < 2)
            area->appendTileQuad(bgQuads[i], background->getAtlasIndexArray()[i]);
    area->setupTileArea(0, 0, 2, 2);
    area->setAntiAliasTexParameters();
    EXPECT_EQ(area->getLayerName(), "0,0");
    EXPECT_FALSE(area->isOwnTiles());
    EXPECT_EQ(area->getAtlasIndexArray(), (std::vector<int>{6, 7, 0, 1, 6}));
    EXPECT_EQ(area->getTileQuads().front().gid, 4u);
    EXPECT_TRUE(area->getTexture()->isAntiAliased());
}

TEST_F(TMXLayerTest, DrawingCullsToTheVisibleRectInOneBatch) {
    TMXTiledMap* map = TMXTiledMap::create("map_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* tile = map->layerNamed("tile");
    // The visible rect is Director state; purging the Director in TearDown keeps it out of the
    // next test.
    Director::sharedDirector()->setVisibleRect(Point(0, 0), Size(32, 32));
    struct Case {
        Point mapPosition;
        // With the map at the origin, the rect covers columns 0 and 1 of the two bottom rows. That
        // is four cells, but (1, 2) is empty, so three origins remain.
        std::vector<Point> origins;
    } cases[] = {
        {{0, 0}, {{0, 16}, {0, 0}, {16, 0}}},
        {{-16, 0}, {{0, 0}, {16, 0}, {16, 16}}},  // columns 1 and 2; column 0 only touches the edge
        {{0, -1000}, {}},
    };
    for (const Case& c : cases) {
        map->setPosition(c.mapPosition);
        RecordingRenderer renderer;
        // The layer is visited directly and not through its parent, so the map's transform has to
        // be passed in; without it a moved map would give the same origins as the first case.
        tile->visit(&renderer, map->nodeToWorldTransform(), 255);
        std::vector<Point> origins = renderer.quadOrigins();
        // The comparison is about which quads are drawn, not their order, so both lists are sorted
        // the same way.
        auto byPosition = [](const Point& a, const Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
        std::vector<Point> expected = c.origins;
        std::sort(origins.begin(), origins.end(), byPosition);
        std::sort(expected.begin(), expected.end(), byPosition);
        EXPECT_EQ(origins, expected) << c.mapPosition.x;
        EXPECT_LE(renderer.batches.size(), 1u);
        EXPECT_EQ(tile->getLastDrawnQuadCount(), expected.size());
        if (!renderer.batches.empty()) {
            EXPECT_EQ(renderer.batches[0].texture, tile->getTexture());
            EXPECT_EQ(renderer.batches[0].vertices[0].color.a, 128);  // the layer's opacity
        }
    }
}

TEST_F(TMXLayerTest, ChangingTilesUpdatesQuadsAndRespectsOwnership) {
    TMXTiledMap* map = TMXTiledMap::create("map_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* tile = map->layerNamed("tile");
    // Cell (1, 1) was empty, so this adds a quad at the back and the count goes from 18 to 19. GID
    // 4 is the last tile of the two by two image, hence the texture rectangle at 16,16.
    tile->setTileGID(4, Point(1, 1));
    EXPECT_EQ(tile->tileGIDAt(Point(1, 1)), 4u);
    EXPECT_EQ(tile->getTileQuads().size(), 19u);
    EXPECT_EQ(tile->getTileQuads().back().textureRect, Rect(16, 16, 16, 16));
    tile->setTileGID(2, Point(1, 1));  // replaces, does not add
    EXPECT_EQ(tile->getTileQuads().size(), 19u);
    tile->removeTileAt(Point(1, 1));
    tile->removeTileAt(Point(0, 0));
    // A position outside the layer is ignored; only the two removals before it lower the count,
    // from 19 to 17.
    tile->removeTileAt(Point(99, 0));
    EXPECT_EQ(tile->tileGIDAt(Point(0, 0)), 0u);
    EXPECT_EQ(tile->getTileQuads().size(), 17u);
    EXPECT_EQ(map->getMapInfo()->layerNamed("tile")->tileAt(0, 0), 1u) << "an owning layer keeps its changes";

    // This layer has its own freshly parsed description, so writing through changes mapInfo_ and
    // not the info of the map above.
    TMXLayer* shared = bareLayer();
    shared->setOwnTiles(false);
    shared->setTileGID(3, Point(3, 2));
    EXPECT_EQ(mapInfo_->layerNamed("tile")->tileAt(3, 2), 3u) << "a sharing layer writes through";

    testing::internal::CaptureStderr();
    // A refused GID logs a line and leaves both the tile and its number as they were.
    shared->setTileGID(99, Point(3, 2));  // no tileset image has it
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(shared->tileGIDAt(Point(3, 2)), 3u);
}

TEST_F(TMXLayerTest, ExternalTilesetsAndTheirTileProperties) {
    TMXTiledMap* map = TMXTiledMap::create("map_external.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapInfo()->getTilesets()->objectAt<TMXTilesetInfo>(0)->name, "outside");
    ASSERT_NE(map->propertiesForGID(3), nullptr);
    EXPECT_EQ(map->propertiesForGID(3)->valueForKey("kind"), "blue");
    // A tile without properties gives null, not an empty dictionary, so callers must check before
    // reading a value.
    EXPECT_EQ(map->propertiesForGID(1), nullptr);
    const TMXLayer* tile = map->layerNamed("tile");
    ASSERT_EQ(tile->getTileQuads().size(), 1u);
    EXPECT_EQ(tile->getTileQuads()[0].textureRect, Rect(0, 16, 16, 16));
}

TEST_F(TMXLayerTest, MissingTilesetImageGivesNoMap) {
    const std::string xml =
        "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" "
        "tilewidth=\"8\" "
        "tileheight=\"8\"><image source=\"absent.png\" width=\"8\" height=\"8\"/></tileset><layer name=\"l\" "
        "width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer></map>";
    TMXMapInfo* info = TMXMapInfo::createWithXML(xml, "absent.tmx");
    // Parsing succeeds although the image cannot be found. The failure comes when the map is built
    // from the info, and then the whole map is refused, not just the layer.
    ASSERT_NE(info, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(TMXTiledMap::createWithMapInfo(info), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("absent.png"), std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(TMXTiledMap::create("absent_file.tmx"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

namespace {

// Smooth filtering reads the texels around the sampled point; at a tile's edge
// those belong to the neighbouring tile of the image, which showed as a line
// at every seam of a scaled map. Sharp filtering reads one texel and needs no
// margin.
TEST_F(TMXLayerTest, SmoothTilesSampleNoTexelOfTheirImageNeighbours) {
    // For GID 1, whose tile spans texels 0 to 16, smooth filtering must sample 0.5 to 15.5 and
    // sharp filtering 0 to 16.
    struct Case {
        bool smooth;
        float margin;  // texels between the sampled span and the tile's edge
    } cases[] = {{true, 0.5f}, {false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smooth);
        TMXLayer* layer = bareLayer();
        layer->setupTiles();
        // The filter is state of the texture, so each case sets it explicitly and does not rely on
        // what the previous one left.
        if (c.smooth)
            layer->setAntiAliasTexParameters();
        else
            layer->setAliasTexParameters();
        RecordingRenderer renderer;
        layer->visit(&renderer);
        ASSERT_EQ(renderer.batches.size(), 1u);
        const auto& batch = renderer.batches[0];
        // Texels are the texture's pixels; the fixture's image has one per point.
        const Size image = batch.texture->getContentSize();
        // The margin is measured in texels, while textureRect is in points. The sums below hold
        // only while the two units are equal.
        ASSERT_EQ(batch.texture->getPixelsWide(), static_cast<int>(image.width));
        const auto& quads = layer->getTileQuads();
        // Four vertices for every quad means that nothing was culled, so batch vertex q * 4 + k
        // belongs to quads[q].
        ASSERT_EQ(batch.vertices.size(), quads.size() * 4);
        for (size_t q = 0; q < quads.size(); ++q) {
            // Taking the extremes of all four corners makes the check independent of corner order
            // and of which way v runs.
            float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
            for (size_t k = 0; k < 4; ++k) {
                const Point& t = batch.vertices[q * 4 + k].tex;
                u0 = std::min(u0, t.x * image.width);
                u1 = std::max(u1, t.x * image.width);
                v0 = std::min(v0, t.y * image.height);
                v1 = std::max(v1, t.y * image.height);
            }
            const Rect& tile = quads[q].textureRect;
            EXPECT_NEAR(u0, tile.getMinX() + c.margin, 1e-3f) << "gid " << quads[q].gid;
            EXPECT_NEAR(u1, tile.getMaxX() - c.margin, 1e-3f) << "gid " << quads[q].gid;
            EXPECT_NEAR(v0, tile.getMinY() + c.margin, 1e-3f) << "gid " << quads[q].gid;
            EXPECT_NEAR(v1, tile.getMaxY() - c.margin, 1e-3f) << "gid " << quads[q].gid;
        }
    }
}

}  // namespace
