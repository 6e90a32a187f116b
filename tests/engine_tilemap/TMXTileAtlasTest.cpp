// A layer drawing a map's few tiles from an atlas of just those tiles draws
// what it draws from the whole tileset image, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/SdlRenderer.h"
#include "engine/TMXTileAtlas.h"
#include "engine/TMXTiledMap.h"
#include "engine/TextureCache.h"

using namespace eng;

namespace {

// Draws one map twice into an offscreen renderer, first from the whole tileset image and then from
// a small atlas, and compares the two frames exactly. The fixture writes the tileset to a
// temporary folder that is the only search path, so a map can name its image without a folder. A
// test writes its map there with loadMap, gives the layer an atlas or null, and reads the frame
// back with draw. The fixture owns the renderer and the Director holds a bare pointer to it, so
// teardown detaches it before destroying it.
constexpr int kFrame = 96;

// A 4 x 4 tileset of 16-point tiles, every pixel different, and a map of
// 4 x 3 tiles drawing `tiles` (CSV, GIDs from 1).
std::string mapText(const std::string& tiles) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"4\" "
           "height=\"3\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">\n"
           " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"16\" "
           "columns=\"4\">\n  <image source=\"atlas_tiles.png\" width=\"64\" height=\"64\"/>\n </tileset>\n"
           " <layer id=\"1\" name=\"tile\" width=\"4\" height=\"3\">\n  <data encoding=\"csv\">\n" +
           tiles + "\n</data>\n </layer>\n</map>\n";
}

class TMXTileAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-atlas-XXXXXX";
        // mkdtemp replaces the X characters in place, so pattern has to be a writable array. On
        // failure folder_ stays empty and the assertion ends the setup.
        folder_ = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder_.empty());
        Image tiles;
        ASSERT_TRUE(tiles.initWithSize(64, 64));
        // Red and green alone tell two pixels apart, as x * 4 and y * 4 reach at most 252 and
        // don't wrap. Alpha runs from 128 to 254, so blending takes part as well.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                tiles.setPixel(x, y,
                               Color4B{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4),
                                       static_cast<uint8_t>((x * y) % 256), static_cast<uint8_t>(128 + x + y)});
        ASSERT_TRUE(tiles.saveToFile(folder_ + "/atlas_tiles.png"));
        FileUtils::sharedFileUtils()->setSearchPaths({folder_});
        Director::purgeSharedDirector();
        GLView::purgeSharedGLView();
        renderer_ = SdlRenderer::createOffscreen(kFrame, kFrame);
        ASSERT_TRUE(renderer_);
        GLView::sharedGLView()->setFrameSize(kFrame, kFrame);
        GLView::sharedGLView()->setDesignResolutionSize(kFrame, kFrame, ResolutionPolicy::ExactFit);
        Director::sharedDirector()->setRenderer(renderer_.get());
    }
    void TearDown() override {
        // Autoreleased objects and cached textures are let go while the renderer still exists.
        // GoogleTest runs this even when SetUp stopped at an assertion.
        AutoreleasePool::sharedPool()->clear();
        TextureCache::purgeSharedTextureCache();
        Director::sharedDirector()->setRenderer(nullptr);
        renderer_.reset();
        Director::purgeSharedDirector();
        GLView::purgeSharedGLView();
        FileUtils::sharedFileUtils()->setSearchPaths({});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TMXTiledMap* loadMap(const std::string& name, const std::string& tiles) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // create reads it.
        std::ofstream(folder_ + "/" + name) << mapText(tiles);
        return TMXTiledMap::create(name);
    }
    std::vector<Color4B> draw(Node* node) {
        renderer_->beginFrame();
        node->visit(renderer_.get());
        renderer_->endFrame();
        std::vector<Color4B> pixels;
        for (int y = 0; y < kFrame; ++y)
            for (int x = 0; x < kFrame; ++x) pixels.push_back(renderer_->readPixel(x, y));
        return pixels;
    }

    std::string folder_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

TEST_F(TMXTileAtlasTest, TheMapsTilesDrawFromTheAtlasAsFromTheImage) {
    TMXTiledMap* map = loadMap("few.tmx", "2,7,0,16,\n16,0,7,2,\n0,2,2,0");
    ASSERT_NE(map, nullptr);
    TMXLayer* layer = map->layerNamed("tile");
    ASSERT_NE(layer, nullptr);
    RefPtr<TMXTileAtlas> atlas(TMXTileAtlas::create(map->getMapInfo(), layer->getTileSet()));
    ASSERT_TRUE(atlas);
    // Three tiles: two by two tiles of 16 points.
    EXPECT_EQ(atlas->getTexture()->getPixelsWide(), 32);
    EXPECT_EQ(atlas->getTexture()->getPixelsHigh(), 32);
    EXPECT_EQ(atlas->getImageTexture(), layer->getTexture());
    Rect rect;
    EXPECT_TRUE(atlas->rectForGID(16, rect));
    // The map uses GIDs 2, 7 and 16. Sorted or in order of appearance, 16 is the third, so it
    // falls in the first column of the second row: (0, 16).
    EXPECT_EQ(rect, Rect(0, 16, 16, 16));
    EXPECT_FALSE(atlas->rectForGID(3, rect));

    // Upright at its size, scaled with smooth filtering, and scaled sharp.
    struct Look {
        float scale;
        bool smooth;
    };
    for (const Look& look : {Look{1, false}, Look{1.37f, true}, Look{1.5f, false}}) {
        SCOPED_TRACE(look.scale);
        map->setScale(look.scale);
        map->setPosition(3, 5);
        if (look.smooth)
            layer->setAntiAliasTexParameters();
        else
            layer->setAliasTexParameters();
        // The frame from the image is the reference and is drawn with the filter just chosen.
        // Attaching the atlas afterwards has to leave the atlas's own texture with that same
        // filter.
        layer->setTileAtlas(nullptr);
        const std::vector<Color4B> fromImage = draw(map);
        layer->setTileAtlas(atlas.get());
        EXPECT_EQ(atlas->getTexture()->isAntiAliased(), look.smooth);
        for (const auto& quad : layer->getTileQuads()) EXPECT_EQ(quad.texture, atlas->getTexture());
        EXPECT_EQ(draw(map), fromImage);
    }
    // Given back, the quads are the image's again; a tile set later uses the atlas.
    layer->setTileAtlas(nullptr);
    for (const auto& quad : layer->getTileQuads()) {
        EXPECT_EQ(quad.texture, layer->getTexture());
        EXPECT_EQ(quad.textureRect, layer->getTileSet()->rectForGID(quad.gid));
    }
    layer->setTileAtlas(atlas.get());
    // Cell (2, 0) was empty and gets a tile the atlas has; cell (2, 2) held 2 and gets GID 3,
    // which the atlas lacks. Only that quad may fall back to the image, so one layer then uses two
    // textures.
    layer->setTileGID(7, Point(2, 0));
    layer->setTileGID(3, Point(2, 2));
    for (const auto& quad : layer->getTileQuads())
        EXPECT_EQ(quad.texture, quad.gid == 3 ? layer->getTexture() : atlas->getTexture()) << quad.gid;
}

TEST_F(TMXTileAtlasTest, NoAtlasWithoutTiles) {
    TMXTiledMap* none = loadMap("none.tmx", "0,0,0,0,\n0,0,0,0,\n0,0,0,0");
    ASSERT_NE(none, nullptr);
    // The map does have a tileset, so it is the lack of placed tiles that must make create return
    // null.
    EXPECT_FALSE(TMXTileAtlas::create(none->getMapInfo(), none->getMapInfo()->tilesetForGID(1)));
    EXPECT_FALSE(TMXTileAtlas::create(nullptr, nullptr));
}
