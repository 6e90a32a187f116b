// Every map loads with the engine and keeps the conventions the map code
// relies on: layer and group names, known tiles, every tile in a drawn area,
// spawn points in open air above ground, flags on the multiplayer maps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "AssetNames.h"
#include "LaunchResources.h"
#include "MapTiles.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TMXLayer.h"
#include "engine/TMXLayerInfo.h"
#include "engine/TMXMapInfo.h"
#include "engine/TMXObjectGroup.h"
#include "engine/TMXTiledMap.h"
#include "engine/TMXTilesetInfo.h"
#include "engine/TextureCache.h"

namespace assets {

// Readable test parameters.
void PrintTo(const MapEntry& entry, std::ostream* out) {
    *out << entry.file;
}

}  // namespace assets

namespace {

using assets::LaunchResources;
using assets::MapEntry;

// A spawned soldier may fall this many tiles before he lands.
constexpr int kGroundReach = 5;

std::string nameOf(eng::Dictionary* object) {
    return object->valueForKey("name");
}

// A string shorter than the prefix compares unequal instead of throwing, because compare clamps
// the length to what is there.
bool hasPrefix(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Text that does not begin with a number converts to 0. That puts the point in column 0 or in the
// bottom row, and isInside rejects both, so a broken coordinate fails the spawn check.
eng::Point locationOf(eng::Dictionary* object) {
    return {std::strtof(object->valueForKey("x").c_str(), nullptr),
            std::strtof(object->valueForKey("y").c_str(), nullptr)};
}

// The map as the map code reads it: tile kinds of the "tile" layer, rows from the top.
class SolidTiles {
  public:
    // The layer is read at once and kept as a plain pointer, so it must not be null and must
    // outlive this object.
    explicit SolidTiles(const eng::TMXLayer* layer)
        : layer_(layer),
          columns_(static_cast<int>(layer->getLayerSize().width)),
          rows_(static_cast<int>(layer->getLayerSize().height)) {}

    // The outermost ring of tiles does not count as inside: in a map 20 columns wide only columns
    // 1 to 18 pass.
    bool isInside(int column, int row) const {
        return column > 0 && row > 0 && column < columns_ - 1 && row < rows_ - 1;
    }
    // The border and everything beyond it read as kind 0, whatever tile is stored there. The check
    // also keeps tileGIDAt from being asked for a cell outside the layer.
    int kindAt(int column, int row) const {
        if (!isInside(column, row)) return 0;
        return assets::tileKind(layer_->tileGIDAt(eng::Point(column, row)));
    }
    // The cast truncates towards zero, so an x slightly below 0 also gives column 0. That does no
    // harm, as isInside refuses column 0 anyway.
    int columnOf(const eng::Point& p) const { return static_cast<int>(p.x / assets::kTileSize); }
    // Object positions count y upwards from the bottom while rows count from the top, hence the
    // flip. In a map of 20 rows, y = 130 is two whole tiles up and gives row 17.
    int rowOf(const eng::Point& p) const { return rows_ - 1 - static_cast<int>(p.y / assets::kTileSize); }

    // Tests the real outline of the tile, so a point in the empty part of a sloped tile is not
    // solid. insideKind wants an offset from the tile's centre with y up, so the row flip is
    // undone for cy. With 20 rows, point (130, 130) lies in column 2, row 17, whose centre is
    // (160, 160), and the offset is (-30, -30).
    bool isSolidAt(const eng::Point& p) const {
        const int column = columnOf(p);
        const int row = rowOf(p);
        const float cx = column * assets::kTileSize + assets::kTileSize / 2.0f;
        const float cy = (rows_ - 1 - row) * assets::kTileSize + assets::kTileSize / 2.0f;
        return assets::insideKind(kindAt(column, row), p.x - cx, p.y - cy);
    }
    // A solid tile in the point's own tile (below the point) or within reach under it.
    bool hasGroundBelow(const eng::Point& p) const {
        const int column = columnOf(p);
        // Rows grow downwards, so a point in row 10 looks at rows 10 to 15. Any kind but 0 counts
        // here, whatever its shape. The bottom row of the map never counts as ground, because
        // kindAt gives 0 for it.
        for (int row = rowOf(p); row <= rowOf(p) + kGroundReach; ++row) {
            if (kindAt(column, row) != 0) return true;
        }
        return false;
    }

  private:
    const eng::TMXLayer* layer_;
    int columns_;
    int rows_;
};

// Runs each test once per map. A load that fails shows up as a null map_, so each test asserts the
// pointer before using it.
class MapAssets : public ::testing::TestWithParam<MapEntry> {
  protected:
    void SetUp() override { map_ = eng::TMXTiledMap::create(GetParam().file); }

    // Being a member, this is built before SetUp runs, so the search paths are in place when the
    // map file is looked up.
    LaunchResources launch_{assets::resourceFolders().front()};
    eng::TMXTiledMap* map_ = nullptr;
};

}  // namespace

TEST_P(MapAssets, LoadsWithItsBackgroundTheNamedLayersAndGroupAndTileLayerLast) {
    ASSERT_NE(map_, nullptr);
    EXPECT_EQ(map_->getTileSize().width, assets::kTileSize);
    EXPECT_EQ(map_->getTileSize().height, assets::kTileSize);
    EXPECT_NE(map_->layerNamed("tilebg"), nullptr);
    ASSERT_NE(map_->layerNamed("tile"), nullptr);
    EXPECT_NE(map_->objectGroupNamed("objects"), nullptr);
    EXPECT_FALSE(LaunchResources::files()->fullPathForFilename(GetParam().background).empty())
        << GetParam().background;
    // The areas are built from the last layer of the file, which must be "tile".
    eng::Array* layers = map_->getMapInfo()->getLayers();
    // Must stop the test on an empty list: the count is unsigned, so count() - 1 below would wrap
    // round to a huge index.
    ASSERT_GT(layers->count(), 0u);
    EXPECT_EQ(layers->objectAt<eng::TMXLayerInfo>(layers->count() - 1)->name, "tile");
}

TEST_P(MapAssets, EveryTileLiesInADrawnArea) {
    ASSERT_NE(map_, nullptr);
    const eng::Size size = map_->layerNamed("tile")->getLayerSize();
    // Areas across and down are rounded, so a remainder of 1 or 2 tiles is never drawn.
    const int across = static_cast<int>(size.width / assets::kAreaSize + 0.5f);
    const int down = static_cast<int>(size.height / assets::kAreaSize + 0.5f);
    // A width of 53 tiles rounds to 11 areas, which cover 55 tiles, and passes. A width of 51
    // rounds to 10 areas, which cover 50, so its last column would be missed and the check fails.
    EXPECT_GE(across * assets::kAreaSize, size.width);
    EXPECT_GE(down * assets::kAreaSize, size.height);
}

TEST_P(MapAssets, UsesOnlyKnownTilesSolidOnesOnlyInTheTileLayer) {
    ASSERT_NE(map_, nullptr);
    for (const char* name : {"tile", "tilebg"}) {
        const eng::TMXLayer* layer = map_->layerNamed(name);
        ASSERT_NE(layer, nullptr) << name;
        const bool solidAllowed = std::string(name) == "tile";
        int bad = 0;
        for (int row = 0; row < layer->getLayerSize().height; ++row) {
            for (int column = 0; column < layer->getLayerSize().width; ++column) {
                const uint32_t gid = layer->tileGIDAt(eng::Point(column, row));
                // GID 0 marks an empty cell in the TMX format.
                if (gid == 0) continue;
                const bool solid = assets::tileKind(gid) != 0;
                // A solid tile in "tilebg" is unknown unless its GID is also in the non-solid
                // list. A GID above 0x7fffffff gets kind 0 from tileKind and is beyond that list,
                // whose largest entry is 167, so it is reported as well.
                const bool known = (solid && solidAllowed) || assets::nonSolidGids().count(gid) > 0;
                // A layer without a tileset makes every tile in it count as not drawn.
                const bool drawn = layer->getTileSet() && layer->getTileSet()->containsGID(gid);
                // The counter moves only for a bad tile, because && stops early. Eight bad tiles
                // give five messages, and the check after the loops still reports all eight.
                if ((!known || !drawn) && ++bad <= 5) {
                    ADD_FAILURE() << name << " (" << column << "," << row << "): GID " << gid
                                  << (drawn ? " of no known kind here" : " outside the tileset");
                }
            }
        }
        EXPECT_EQ(bad, 0) << name;
    }
}

TEST_P(MapAssets, SpawnPointsAreInOpenAirWithGroundBelow) {
    ASSERT_NE(map_, nullptr);
    const eng::TMXObjectGroup* group = map_->objectGroupNamed("objects");
    ASSERT_NE(group, nullptr);
    const SolidTiles tiles(map_->layerNamed("tile"));
    int players = 0;
    int team1 = 0;
    int team2 = 0;
    for (eng::Ref* ref : *group->getObjects()) {
        auto* object = static_cast<eng::Dictionary*>(ref);
        const std::string name = nameOf(object);
        // Flags must stand in open air like soldiers. The names are compared whole, so the bases
        // "fp_b_1" and "fp_b_2" are left out of the position checks.
        const bool flag = name == "fp_1" || name == "fp_2";
        // Each match adds 1. Prefixes are compared from the first character, so "ctf_sp_1" counts
        // for team1 and not for players.
        players += hasPrefix(name, "sp_");
        team1 += hasPrefix(name, "ctf_sp_1");
        team2 += hasPrefix(name, "ctf_sp_2");
        if (!hasPrefix(name, "sp_") && !hasPrefix(name, "ctf_sp_") && !flag) continue;
        SCOPED_TRACE(name);
        const eng::Point at = locationOf(object);
        // Needed beside the next check: outside the playable map kindAt is 0, so isSolidAt would
        // be false and the point would look like open air.
        EXPECT_TRUE(tiles.isInside(tiles.columnOf(at), tiles.rowOf(at))) << "outside the playable map";
        EXPECT_FALSE(tiles.isSolidAt(at)) << "inside a solid tile";
        EXPECT_TRUE(tiles.hasGroundBelow(at)) << "no ground within " << kGroundReach << " tiles";
    }
    // Required of multiplayer maps too, in addition to their team spawns.
    EXPECT_GT(players, 0);
    if (GetParam().multiplayer) {
        EXPECT_GT(team1, 0);
        EXPECT_GT(team2, 0);
        for (const char* name : {"fp_1", "fp_2", "fp_b_1", "fp_b_2"}) {
            EXPECT_NE(group->objectNamed(name), nullptr) << name;
        }
    }
}

TEST_P(MapAssets, DecorationsAndFlagBasesNameLoadedFrames) {
    ASSERT_NE(map_, nullptr);
    // The sheets have to be in the shared frame cache before the frame lookups in the loop.
    ASSERT_TRUE(launch_.loadSheets());
    const eng::TMXObjectGroup* group = map_->objectGroupNamed("objects");
    ASSERT_NE(group, nullptr);
    for (eng::Ref* ref : *group->getObjects()) {
        auto* object = static_cast<eng::Dictionary*>(ref);
        const std::string name = nameOf(object);
        if (!hasPrefix(name, "spritebg") && !hasPrefix(name, "spritemg") && !hasPrefix(name, "spritefg") &&
            !hasPrefix(name, "fp_b_")) {
            continue;
        }
        // The map stores the frame name without its extension.
        const std::string frame = object->valueForKey("sprite") + ".png";
        EXPECT_TRUE(eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
            << name << " names the frame " << frame;
    }
}

// Googletest wants unique names of letters, digits and underscores, so only the part before the
// first underscore is used: "7_x.tmx" becomes "m7". Two maps that share that part would clash, and
// a name without an underscore would be taken whole, dot included.
INSTANTIATE_TEST_SUITE_P(AllMaps, MapAssets, ::testing::ValuesIn(assets::maps()), [](const auto& info) {
    const std::string file = info.param.file;
    return "m" + file.substr(0, file.find('_'));
});

namespace {

// Needs a LaunchResources for the same folder alive in the caller. A failed ASSERT leaves only
// this function, so the caller goes on with the next map.
void checkTilesets(const assets::ResourceFolder& folder, const MapEntry& entry) {
    SCOPED_TRACE(std::string(folder.folder) + " " + entry.file);
    eng::TMXMapInfo* info = eng::TMXMapInfo::create(entry.file);
    ASSERT_NE(info, nullptr);
    for (eng::Ref* ref : *info->getTilesets()) {
        auto* tileset = static_cast<eng::TMXTilesetInfo*>(ref);
        const std::string path = LaunchResources::files()->fullPathForFilename(tileset->sourceImage);
        // Catches an image that was found in some other folder of the search path. The slashes
        // keep a folder name from matching part of a longer one.
        EXPECT_NE(path.find("/" + std::string(folder.folder) + "/"), std::string::npos) << path;
        const eng::Texture2D* texture =
            eng::TextureCache::sharedTextureCache()->addImage(tileset->sourceImage);
        ASSERT_NE(texture, nullptr) << tileset->sourceImage;
        // The map file gives the image size at scale 1. At a scale of 0.5, an image declared 1024
        // wide must load as 512 pixels.
        EXPECT_EQ(texture->getPixelsWide(), std::lround(tileset->imageSize.width * folder.scale));
        EXPECT_EQ(texture->getPixelsHigh(), std::lround(tileset->imageSize.height * folder.scale));
    }
}

}  // namespace

// The tilesets are painted per folder; a sheet of the wrong size would cut wrong tiles.
TEST(MapTilesets, LoadInEveryFolderAtTheScaleOfTheFolder) {
    for (const assets::ResourceFolder& folder : assets::resourceFolders()) {
        LaunchResources launch(folder);
        for (const MapEntry& entry : assets::maps()) checkTilesets(folder, entry);
        // Loading the map node itself needs the tileset textures of this folder.
        EXPECT_NE(eng::TMXTiledMap::create(assets::maps().back().file), nullptr) << folder.folder;
    }
}
