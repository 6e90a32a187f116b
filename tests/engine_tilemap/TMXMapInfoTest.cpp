/*
 * Runs the map parser on fixture files and on XML strings put together here, and compares what it
 * reads with known values. For the strings, GIDs go through littleEndian, optionally zlibCompress,
 * then base64, and mapWithData wraps the result in a small valid map, so that a test varies only
 * the tile data or the layer size. Broken input must give null and a log line naming the source.
 * Parsed objects are autoreleased, so a test may use them until the pool is cleared at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Encoding.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/TMXMapInfo.h"

using namespace eng;

namespace {

// Writes each GID as four bytes, lowest first, the order TMX uses for binary tile data. Shifting
// instead of copying memory gives the same bytes on any host: 0x40000002 becomes 02 00 00 40.
std::vector<unsigned char> littleEndian(const std::vector<uint32_t>& gids) {
    std::vector<unsigned char> bytes;
    for (uint32_t g : gids)
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(g >> (8 * b)));
    return bytes;
}

// A 2 by 2 map whose single layer has the given <data> element.
std::string mapWithData(const std::string& data,
                        const std::string& layerAttributes = "width=\"2\" height=\"2\"") {
    // The 16 by 16 image holds four 8 by 8 tiles, so GIDs 1 to 4 are valid. layerAttributes can
    // make the layer's size differ from the map's. The image need not exist, because these tests
    // only parse.
    return "<map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">"
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png\" "
           "width=\"16\" height=\"16\"/></tileset><layer name=\"l\" " +
           layerAttributes + ">" + data + "</layer></map>";
}

class TMXMapInfoTest : public ::testing::Test {
  protected:
    void SetUp() override { FileUtils::sharedFileUtils()->setSearchPaths({KV2_TEST_FIXTURES "/tmx"}); }
    void TearDown() override {
        FileUtils::sharedFileUtils()->setSearchPaths({});
        AutoreleasePool::sharedPool()->clear();
    }
};

TEST_F(TMXMapInfoTest, ReadsTheSameMapFromEveryEncoding) {
    for (const char* file : {"map_csv.tmx", "map_zlib.tmx", "map_gzip.tmx"}) {
        SCOPED_TRACE(file);
        TMXMapInfo* info = TMXMapInfo::create(file);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getMapSize(), Size(6, 4));
        EXPECT_EQ(info->getTileSize(), Size(16, 16));
        EXPECT_EQ(info->getProperties()->valueForKey("theme"), "test");

        ASSERT_EQ(info->getTilesets()->count(), 1u);
        auto* tileset = info->getTilesets()->objectAt<TMXTilesetInfo>(0);
        EXPECT_EQ(tileset->firstGid, 1u);
        EXPECT_EQ(tileset->sourceImage, "tiles.png");  // the folder part of the file's path is dropped
        EXPECT_EQ(tileset->imageSize, Size(32, 32));

        ASSERT_EQ(info->getLayers()->count(), 2u);
        EXPECT_EQ(info->getLayers()->objectAt<TMXLayerInfo>(0)->name, "tilebg");
        TMXLayerInfo* tile = info->layerNamed("tile");
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->layerSize, Size(6, 4));
        EXPECT_EQ(tile->opacity, 128);
        EXPECT_EQ(tile->getProperties()->valueForKey("solid"), "yes");
        EXPECT_EQ(tile->tileAt(0, 0), 1u);
        EXPECT_EQ(tile->tileAt(4, 1), 2u);
        EXPECT_EQ(tile->tileAt(2, 2), 3u);
        EXPECT_EQ(tile->tileAt(1, 1), 0u);
        EXPECT_EQ(tile->tileAt(5, 3), 1u) << "flip bits are masked";
        // Cell 6 of the flat array is the start of row 1; the column check keeps it from being
        // returned here.
        EXPECT_EQ(tile->tileAt(6, 0), 0u);
        EXPECT_EQ(tile->tileAt(-1, 0), 0u);
        // Empty cells do not pull the minimum down to 0, and the cell with flip bits at (5, 3)
        // does not push up the maximum, so the range has to be taken from masked, non-zero GIDs.
        EXPECT_EQ(tile->minGID, 1u);
        EXPECT_EQ(tile->maxGID, 3u);
        EXPECT_EQ(info->layerNamed("missing"), nullptr);
    }
}

TEST_F(TMXMapInfoTest, ObjectsGetStringValuesAndYUpCoordinates) {
    TMXMapInfo* info = TMXMapInfo::create("map_csv.tmx");
    ASSERT_NE(info, nullptr);
    TMXObjectGroup* group = info->objectGroupNamed("objects");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->getObjects()->count(), 2u);

    Dictionary* spawn = group->objectNamed("sp_1");
    ASSERT_NE(spawn, nullptr);
    // Numbers are handed out as text, whole ones without a decimal point, as 20, and others with
    // their fraction, as 32.5 below. Code that compares or parses these strings depends on that
    // form.
    EXPECT_EQ(spawn->valueForKey("x"), "20");
    EXPECT_EQ(spawn->valueForKey("y"), "56");  // 4 rows of 16 minus 8
    EXPECT_EQ(spawn->valueForKey("type"), "");
    EXPECT_EQ(spawn->valueForKey("width"), "0");

    Dictionary* decoration = group->getObjects()->objectAt<Dictionary>(1);
    EXPECT_EQ(decoration->valueForKey("name"), "spritebg_a");
    EXPECT_EQ(decoration->valueForKey("type"), "decor");
    EXPECT_EQ(decoration->valueForKey("x"), "32.5");
    EXPECT_EQ(decoration->valueForKey("y"), "40");  // 64 - 16 - height 8: the lower edge
    EXPECT_EQ(decoration->valueForKey("height"), "8");
    EXPECT_EQ(decoration->valueForKey("sprite"), "lamp");
    EXPECT_EQ(group->objectNamed("nobody"), nullptr);
    EXPECT_EQ(info->objectGroupNamed("other"), nullptr);
}

TEST_F(TMXMapInfoTest, DecodesXmlAndUncompressedBase64Tiles) {
    // The last GID carries a flip flag in bit 30. It is the same number as the 1073741826 in the
    // XML case, and masking leaves 2.
    const std::vector<uint32_t> gids{1, 0, 4, 0x40000002};
    // All three spell the same four cells. A tile element without a gid counts as 0, and the line
    // breaks and spaces around the last base64 text must be skipped, since map files commonly
    // indent their data.
    const std::string cases[] = {
        "<data><tile gid=\"1\"/><tile/><tile gid=\"4\"/><tile gid=\"1073741826\"/></data>",
        "<data encoding=\"base64\">" + base64(littleEndian(gids)) + "</data>",
        "<data encoding=\"base64\" compression=\"zlib\">\n  " + base64(zlibCompress(littleEndian(gids))) +
            "\n</data>",
    };
    for (const std::string& data : cases) {
        SCOPED_TRACE(data);
        TMXMapInfo* info = TMXMapInfo::createWithXML(mapWithData(data));
        ASSERT_NE(info, nullptr);
        const TMXLayerInfo* layer = info->layerNamed("l");
        EXPECT_EQ(*layer->tiles, (std::vector<uint32_t>{1, 0, 4, 2}));
    }
}

TEST_F(TMXMapInfoTest, RefusesBrokenFilesWithALogLine) {
    // The 2 by 2 layer needs exactly four GIDs; these lists miss that by one in either direction.
    const std::vector<uint32_t> three{1, 1, 1};
    const std::vector<uint32_t> five{1, 1, 1, 1, 1};
    // Four valid GIDs with half of the compressed stream cut off, so it is the broken stream that
    // must be noticed and not a wrong number of tiles in the source.
    std::vector<unsigned char> truncated = zlibCompress(littleEndian({1, 2, 3, 4}));
    truncated.resize(truncated.size() / 2);
    // Several cases aim at number ranges. 99999999999 does not fit a 32-bit GID, and 1e999 is
    // beyond a double. A layer of 100000 by 100000 has 10000000000 cells, which a 32-bit product
    // would wrap to 1410065408, so the size must be checked in a wider type or before multiplying.
    // In "zlib not compressed" the byte count is right for four tiles, but the bytes are no zlib
    // stream.
    struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"not XML", "<map width=\"2\""},
        {"no map element", "<world/>"},
        {"isometric",
         "<map orientation=\"isometric\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"/>"},
        {"zero width", "<map width=\"0\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"/>"},
        {"width not a number", "<map width=\"two\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"/>"},
        {"no tile size", "<map width=\"2\" height=\"2\"/>"},
        {"csv too short", mapWithData("<data encoding=\"csv\">1,2,3</data>")},
        {"csv too long", mapWithData("<data encoding=\"csv\">1,2,3,4,5</data>")},
        {"csv letters", mapWithData("<data encoding=\"csv\">1,x,3,4</data>")},
        {"csv negative", mapWithData("<data encoding=\"csv\">1,-2,3,4</data>")},
        {"csv value too large", mapWithData("<data encoding=\"csv\">1,2,3,99999999999</data>")},
        {"bad base64 characters", mapWithData("<data encoding=\"base64\">AQAA!AAA</data>")},
        {"base64 too short",
         mapWithData("<data encoding=\"base64\">" + base64(littleEndian(three)) + "</data>")},
        {"base64 too long",
         mapWithData("<data encoding=\"base64\">" + base64(littleEndian(five)) + "</data>")},
        {"zlib too long", mapWithData("<data encoding=\"base64\" compression=\"zlib\">" +
                                      base64(zlibCompress(littleEndian(five))) + "</data>")},
        {"zlib not compressed", mapWithData("<data encoding=\"base64\" compression=\"zlib\">" +
                                            base64(littleEndian({1, 2, 3, 4})) + "</data>")},
        {"zlib truncated",
         mapWithData("<data encoding=\"base64\" compression=\"zlib\">" + base64(truncated) + "</data>")},
        {"unknown encoding", mapWithData("<data encoding=\"hex\">01020304</data>")},
        {"unknown compression", mapWithData("<data encoding=\"base64\" compression=\"lzma\">AAAA</data>")},
        {"no data", mapWithData("")},
        {"xml tiles too few", mapWithData("<data><tile gid=\"1\"/></data>")},
        {"layer too large",
         mapWithData("<data encoding=\"csv\">1</data>", "width=\"100000\" height=\"100000\"")},
        {"tileset without image",
         "<map width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" "
         "tilewidth=\"8\" "
         "tileheight=\"8\"/></map>"},
        {"bad object coordinate",
         "<map width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"><objectgroup name=\"o\"><object "
         "x=\"1e999\" y=\"0\"/></objectgroup></map>"},
        {"missing external tileset",
         "<map width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" "
         "source=\"absent.tsx\"/></map>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest allows one stderr capture at a time, so each one has to be fetched before the
        // next begins; fetching also ends it.
        testing::internal::CaptureStderr();
        EXPECT_EQ(TMXMapInfo::createWithXML(c.xml, "broken.tmx"), nullptr);
        const std::string log = testing::internal::GetCapturedStderr();
        // The second argument of createWithXML is the name that the log must show, which is how a
        // maintainer finds the bad map.
        EXPECT_NE(log.find("broken.tmx"), std::string::npos) << log;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(TMXMapInfo::create("no_such_map.tmx"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no_such_map.tmx"), std::string::npos);
}

TEST(TMXTilesetInfo, FindsTileRectanglesWithMarginAndSpacing) {
    // The RefPtr keeps the autoreleased object alive on its own, so clearing the pool at the end
    // of the test does not free it early. This test has no fixture, hence the explicit clear.
    RefPtr<TMXTilesetInfo> tileset(TMXTilesetInfo::create());
    tileset->tileSize = Size(16, 16);
    tileset->imageSize = Size(32, 32);
    // The GID minus firstGid is split into column and row by the number of whole columns. With
    // margin 1 and spacing 2 a step is 16 + 2 = 18, so GID 2 starts at x = 1 + 18 = 19, and GID 3
    // wraps to the second row at y = 19. In the 34 wide image, counting the partial column would
    // give three columns and put GID 4 at 0,16. GID 9 below firstGid 10 would wrap around in
    // unsigned arithmetic, and an image of size 0 has no columns to divide by; both must give an
    // empty rectangle.
    struct Case {
        unsigned margin, spacing, firstGid;
        Size image;
        uint32_t gid;
        Rect expected;
    } cases[] = {
        {0, 0, 1, {32, 32}, 1, {0, 0, 16, 16}},
        {0, 0, 1, {32, 32}, 4, {16, 16, 16, 16}},
        {0, 0, 1, {32, 32}, 5, {}},                // past the last tile
        {0, 0, 1, {34, 34}, 4, {16, 16, 16, 16}},  // a partial column does not count
        {1, 2, 1, {36, 36}, 2, {19, 1, 16, 16}},
        {1, 2, 1, {36, 36}, 3, {1, 19, 16, 16}},
        {0, 0, 10, {32, 32}, 9, {}},  // below the first GID
        {0, 0, 10, {32, 32}, 11, {16, 0, 16, 16}},
        {0, 0, 1, {0, 0}, 1, {}},  // image size not known yet
    };
    for (const Case& c : cases) {
        tileset->margin = c.margin;
        tileset->spacing = c.spacing;
        tileset->firstGid = c.firstGid;
        tileset->imageSize = c.image;
        EXPECT_EQ(tileset->rectForGID(c.gid), c.expected) << "gid " << c.gid << " margin " << c.margin;
    }
    AutoreleasePool::sharedPool()->clear();
}

}  // namespace
