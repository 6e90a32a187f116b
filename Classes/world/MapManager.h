#pragma once
// Loads the match's tile map, builds the static tile shapes, cuts the map
// into drawable areas of 5 by 5 tiles (only those on screen are shown),
// places the decoration sprites, answers tile queries, lists the map's named
// objects and applies the per-map modifiers.
//
// Tile coordinates: column from the left, row from the top. Column 0, row 0,
// the last column and the last row count as outside for every tile query.
// A map that fails to load logs a line and leaves isLoaded() false; every
// query then answers "nothing".
#include <chipmunk/chipmunk.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "world/WorldGlobals.h"

namespace eng {
class TMXMapInfo;
class TMXLayerInfo;
class TMXObjectGroup;
}  // namespace eng
class MapStaticShape;

class MapManager {
  public:
    static constexpr int kAreaSize = 5;
    static constexpr int kTileSize = 64;

    // Loads the map of the current mode: `mapType` 1 the training map, 2 the
    // survival map, otherwise the multiplayer table's entry for `hostMapName`
    // (an unknown name logs a line and loads nothing).
    MapManager();
    // Loads the named map file with the default background, gravity and power.
    explicit MapManager(const std::string& tmxFile);
    ~MapManager();
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    bool loadMap(const std::string& file);
    bool isLoaded() const { return static_cast<bool>(map_); }

    const std::string& getBackground() const { return background_; }
    float getGravityFactor() const { return gravityFactor_; }
    int getMaxPower() const { return maxPower_; }
    // The map node (the world layer holds it once added).
    eng::Node* getMap() const { return map_.get(); }
    // "%d,%d" (column, row) -> MapStaticShape, for every shaped tile but full squares.
    eng::Dictionary* getTileShapes() const { return tileShapes_.get(); }
    eng::Array* getPlayerSpawnPoints() const { return playerSpawnPoints_.get(); }
    // Team 3: the "ctf_sp_2" points; team 1: "ctf_sp_1"; any other: the plain ones.
    eng::Array* getCTFSpawnPoints(int team) const;

    void addToLayer(eng::Node* layer, int z, int zFront);
    void loadSpritesFromLayer(const std::string& prefix, eng::Node* node, int z);
    // bottomLeft: the world point at the screen's lower left; scale: the zoom.
    void updateVisibleTiles(const cpVect& bottomLeft, float scale);
    // Jet-pack maximum and the zero-gravity rule for the local soldier (the
    // match passes it; the map knows no soldier type).
    template <class Soldier>
    void updatePlayerModifiers(Soldier* soldier) const {
        if (!soldier) return;
        if (gravityFactor == 0) {
            soldier->setThrust(true);
            soldier->setPower(100.0f);
        }
        soldier->setMaxPower(maxPower_);
    }

    bool mapCollision(const cpVect& point) const;
    bool isBoundryTile(const cpVect& tile) const;
    void addStaticBodyShape(int column, int row);

    // Object records (dictionaries of String values) of the "objects" group.
    eng::Dictionary* objectNamed(const std::string& name) const;
    // A new autoreleased list of the records whose name has the prefix.
    eng::Array* objectsNamed(const std::string& prefix) const;
    static std::string objectProperty(eng::Dictionary* record, const std::string& key);
    static cpVect objectLocation(eng::Dictionary* record);
    static bool hasPrefix(const std::string& s, const std::string& prefix);

    // Tile queries.
    int getGIDAt(int column, int row) const;
    int getKindAt(int column, int row) const;
    bool isInside(int column, int row) const;
    // The tile (column, row) of a world point.
    cpVect tileForPoint(const cpVect& point) const;
    // World centre of a tile.
    cpVect tileCentre(int column, int row) const;
    int getLastColumn() const { return lastColumn_; }
    int getLastRow() const { return lastRow_; }
    int getLayerWidth() const { return layerWidth_; }
    int getLayerHeight() const { return layerHeight_; }

    // Areas: index = area row (from the top) x areasAcross + area column.
    int getAreasAcross() const { return areasAcross_; }
    int getAreasDown() const { return areasDown_; }
    // Area indexes shown in the current frame, in the order they were found.
    const std::vector<int>& getVisibleAreaIndexes() const { return visibleAreaIndexes_; }
    // The drawable layer of an area, null without a tile-layer node.
    eng::Node* getArea(int index) const;
    eng::Array* getDecorationSprites() const { return decorationSprites_.get(); }

  private:
    void setDefaults();
    void loadForCurrentMode();
    void buildAreas();
    void buildShapes();
    cpVect mapPosition() const;

    eng::RefPtr<eng::Node> map_;
    eng::RefPtr<eng::TMXMapInfo> mapInfo_;
    eng::TMXLayerInfo* tileLayer_ = nullptr;
    eng::TMXLayerInfo* backgroundLayer_ = nullptr;
    eng::TMXObjectGroup* objectGroup_ = nullptr;
    eng::RefPtr<eng::Array> areas_;
    std::vector<int> visibleAreaIndexes_;
    std::unordered_map<int, int> tileKinds_;
    eng::RefPtr<eng::Dictionary> tileShapes_;
    eng::RefPtr<eng::Array> playerSpawnPoints_;
    eng::RefPtr<eng::Array> team1SpawnPoints_;
    eng::RefPtr<eng::Array> team3SpawnPoints_;
    eng::RefPtr<eng::Array> decorationSprites_;
    int lastColumn_ = -1;
    int lastRow_ = -1;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    int areasAcross_ = 0;
    int areasDown_ = 0;
    std::string background_ = "bg_new.png";
    float gravityFactor_ = 1.0f;
    int maxPower_ = 100;
};
