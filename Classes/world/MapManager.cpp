#include "world/MapManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TMXLayer.h"
#include "engine/TMXTiledMap.h"
#include "shell/GameModes.h"
#include "shell/Helpers.h"
#include "shell/SharedGlobals.h"
#include "world/CollisionType.h"
#include "world/MapStaticShape.h"
#include "world/PhysicsManager.h"
#include "world/TileKinds.h"
#include "world/WorldGlobals.h"

namespace {

constexpr const char* kTag = "MapManager";
constexpr float kTileElasticity = 0.8f;  // widened from single precision, as the tiles always had
constexpr double kTileFriction = 0.5;

std::string tileKey(int column, int row) {
    return std::to_string(column) + "," + std::to_string(row);
}

eng::TMXLayerInfo* layerInfoNamed(eng::TMXMapInfo* info, const std::string& name) {
    return info ? info->layerNamed(name) : nullptr;
}

}  // namespace

MapManager::MapManager() {
    setDefaults();
    loadForCurrentMode();
}

MapManager::MapManager(const std::string& tmxFile) {
    setDefaults();
    loadMap(tmxFile);
}

MapManager::~MapManager() = default;

void MapManager::setDefaults() {
    decorationSprites_ = eng::Array::create();
    background_ = "bg_new.png";
    gravityFactor_ = 1.0f;
    maxPower_ = 100;
}

void MapManager::loadForCurrentMode() {
    if (mapType == kMapTypeTraining) {
        loadMap("training_new.tmx");
        return;
    }
    if (mapType == kMapTypeSurvival) {
        loadMap("survival_new.tmx");
        return;
    }
    // A name from a peer or a server may be anything: only the table's own entries load.
    auto* entry = multiplayerMaps ? multiplayerMaps->objectAs<eng::Array>(hostMapName) : nullptr;
    auto* file = entry ? entry->objectAt<eng::String>(0) : nullptr;
    if (!file) {
        eng::logMessage(eng::LogLevel::Error, kTag, "no map named \"%s\"", hostMapName.c_str());
        return;
    }
    if (auto* background = entry->objectAt<eng::String>(1)) background_ = background->getString();
    if (auto* gravity = entry->objectAt<eng::Float>(2)) gravityFactor_ = gravity->getValue();
    if (auto* power = entry->objectAt<eng::Integer>(3)) maxPower_ = power->getValue();
    loadMap(file->getString());
}

bool MapManager::loadMap(const std::string& file) {
    if (map_) {
        eng::logMessage(eng::LogLevel::Error, kTag, "a map is already loaded; %s ignored", file.c_str());
        return false;
    }
    tileKinds_ = TileKinds::table();
    tileShapes_ = eng::Dictionary::create();
    eng::TMXTiledMap* tiled = eng::TMXTiledMap::create(file);
    if (!tiled) {
        eng::logMessage(eng::LogLevel::Error, kTag, "map %s cannot be loaded", file.c_str());
        return false;
    }
    eng::TMXMapInfo* info = tiled->getMapInfo();
    eng::TMXLayerInfo* tile = layerInfoNamed(info, "tile");
    if (!tile) {
        eng::logMessage(eng::LogLevel::Error, kTag, "map %s has no layer \"tile\"", file.c_str());
        return false;
    }
    map_ = tiled;
    mapInfo_ = info;
    tileSize = kTileSize;
    const eng::Size& content = map_->getContentSize();
    lastRow_ = static_cast<int>(content.height / kTileSize - 1);
    lastColumn_ = static_cast<int>(content.width / kTileSize - 1);

    tileLayer_ = tile;
    backgroundLayer_ = layerInfoNamed(info, "tilebg");
    if (auto* node = tiled->layerNamed("tile")) node->setVisible(false);
    if (auto* node = tiled->layerNamed("tilebg")) node->setVisible(false);

    objectGroup_ = info->objectGroupNamed("objects");
    playerSpawnPoints_ = objectsNamed("sp_");
    team1SpawnPoints_ = objectsNamed("ctf_sp_1");
    team3SpawnPoints_ = objectsNamed("ctf_sp_2");

    layerWidth_ = static_cast<int>(tile->layerSize.width);
    layerHeight_ = static_cast<int>(tile->layerSize.height);
    // Whole areas, rounded up: the last columns and rows of a map whose size
    // is not a multiple of the area size are drawn as well.
    areasAcross_ = (layerWidth_ + kAreaSize - 1) / kAreaSize;
    areasDown_ = (layerHeight_ + kAreaSize - 1) / kAreaSize;
    areas_ = eng::Array::createWithCapacity(static_cast<size_t>(areasAcross_) * areasDown_);
    buildAreas();
    buildShapes();
    return true;
}

void MapManager::buildAreas() {
    auto* tiled = static_cast<eng::TMXTiledMap*>(map_.get());
    eng::TMXLayerInfo* drawn = layerInfoNamed(mapInfo_.get(), "title");
    if (!drawn) drawn = static_cast<eng::TMXLayerInfo*>(mapInfo_->getLayers()->lastObject());
    eng::TMXTilesetInfo* tileset = drawn->minGID ? mapInfo_->tilesetForGID(drawn->minGID) : nullptr;
    eng::TMXLayer* background = tiled->layerNamed("tilebg");
    // The areas draw the map's few tiles from a texture of their own, not
    // from the whole tileset image (a device keeps all of a drawn texture).
    eng::RefPtr<eng::TMXTileAtlas> atlas(tileset ? eng::TMXTileAtlas::create(mapInfo_.get(), tileset) : nullptr);
    int z = static_cast<int>(mapInfo_->getLayers()->count());
    for (int ay = 0; ay < areasDown_; ++ay) {
        for (int ax = 0; ax < areasAcross_; ++ax, ++z) {
            const int x0 = ax * kAreaSize;
            const int y0 = ay * kAreaSize;
            eng::TMXLayer* area = eng::TMXLayer::create(tileset, drawn, mapInfo_.get());
            if (!area) {
                // Keep the indexes of the other areas: an empty node stands in.
                eng::Node* blank = eng::Node::create();
                blank->setVisible(false);
                map_->addChild(blank, z, z);
                areas_->addObject(blank);
                continue;
            }
            area->setLayerName(tileKey(ax, ay));
            area->setOwnTiles(false);
            area->setTileAtlas(atlas.get());
            if (background) {
                for (const auto& quad : background->getTileQuads()) {
                    if (quad.column >= x0 && quad.column < x0 + kAreaSize && quad.row >= y0 &&
                        quad.row < y0 + kAreaSize)
                        area->appendTileQuad(quad, quad.column + quad.row * layerWidth_);
                }
            }
            area->setupTileArea(x0, y0, x0 + kAreaSize, y0 + kAreaSize);
            area->setAntiAliasTexParameters();
            map_->addChild(area, z, z);
            area->setVisible(false);
            areas_->addObject(area);
        }
    }
}

void MapManager::buildShapes() {
    for (int y = 0; y < layerHeight_; ++y)
        for (int x = 0; x < layerWidth_; ++x) addStaticBodyShape(x, y);
    // Built tile by tile, the tree is lopsided; queries run on it all match long.
    PhysicsManager::staticShapesAdded(space);
}

eng::Node* MapManager::getArea(int index) const {
    // The list holds nodes only (areas and their stand-ins).
    return areas_ && index >= 0 ? static_cast<eng::Node*>(areas_->objectAtIndex(static_cast<size_t>(index)))
                                : nullptr;
}

eng::Array* MapManager::getCTFSpawnPoints(int team) const {
    if (team == 3) return team3SpawnPoints_.get();
    if (team == 1) return team1SpawnPoints_.get();
    return playerSpawnPoints_.get();
}

cpVect MapManager::mapPosition() const {
    if (!map_) return cpvzero;
    return cpv(map_->getPositionX(), map_->getPositionY());
}

bool MapManager::isInside(int column, int row) const {
    return column > 0 && row > 0 && column < lastColumn_ && row < lastRow_;
}

int MapManager::getGIDAt(int column, int row) const {
    if (!tileLayer_ || column < 0 || row < 0 || column >= layerWidth_ || row >= layerHeight_) return 0;
    return static_cast<int>(tileLayer_->tileAt(column, row));
}

int MapManager::getKindAt(int column, int row) const {
    const auto found = tileKinds_.find(getGIDAt(column, row));
    return found == tileKinds_.end() ? 0 : found->second;
}

cpVect MapManager::tileForPoint(const cpVect& point) const {
    const cpVect origin = mapPosition();
    const int rows = lastRow_ + 1;
    return cpv(static_cast<int>((point.x - origin.x) / kTileSize),
               (rows - 1) - static_cast<int>((point.y - origin.y) / kTileSize));
}

cpVect MapManager::tileCentre(int column, int row) const {
    const cpVect origin = mapPosition();
    return cpv(static_cast<int>(column * kTileSize + kTileSize / 2 + origin.x),
               static_cast<int>((lastRow_ - row) * kTileSize + kTileSize / 2 + origin.y));
}

bool MapManager::mapCollision(const cpVect& point) const {
    if (!map_) return false;
    const cpVect tile = tileForPoint(point);
    const int column = static_cast<int>(tile.x);
    const int row = static_cast<int>(tile.y);
    if (auto* holder = tileShapes_->objectAs<MapStaticShape>(tileKey(column, row))) {
        cpPointQueryInfo info;
        if (holder->shape && cpShapePointQuery(holder->shape, point, &info) < 0) return true;
    }
    return isInside(column, row) && getKindAt(column, row) == 1;
}

bool MapManager::isBoundryTile(const cpVect& tile) const {
    const int column = static_cast<int>(tile.x);
    const int row = static_cast<int>(tile.y);
    if (!isInside(column, row)) return false;
    const auto found = tileKinds_.find(getGIDAt(column, row));
    return found != tileKinds_.end() && TileKinds::isBoundaryKind(found->second);
}

void MapManager::addStaticBodyShape(int column, int row) {
    if (!map_ || !space || !staticBody) return;
    int kind = 0;
    if (isInside(column, row)) {
        const int gid = getGIDAt(column, row);
        if (gid >= TileKinds::kGidLimit) return;
        const auto found = tileKinds_.find(gid);
        kind = found == tileKinds_.end() ? 0 : found->second;
    }
    // A tile closed in on four sides can never be touched.
    if (isBoundryTile(cpv(column, row + 1)) && isBoundryTile(cpv(column, row - 1)) &&
        isBoundryTile(cpv(column + 1, row)) && isBoundryTile(cpv(column - 1, row)))
        return;
    const std::span<const cpVect> polygon = TileKinds::polygon(kind);
    if (polygon.empty()) return;
    const cpVect centre = tileCentre(column, row);
    cpVect vertices[8];
    const size_t count = std::min(polygon.size(), std::size(vertices));
    for (size_t i = 0; i < count; ++i) vertices[i] = cpvadd(polygon[i], centre);
    cpShape* shape = cpPolyShapeNew(staticBody, static_cast<int>(count), vertices, cpTransformIdentity, 0.0);
    if (kind != 1) {
        MapStaticShape* holder = MapStaticShape::create();
        holder->shape = shape;
        tileShapes_->setObject(holder, tileKey(column, row));
    }
    setShapeCollision(shape, kCollisionTile);
    cpShapeSetElasticity(shape, static_cast<double>(kTileElasticity));
    cpShapeSetFriction(shape, kTileFriction);
    cpSpaceAddShape(space, shape);
}

void MapManager::addToLayer(eng::Node* layer, int z, int zFront) {
    if (!map_ || !layer) return;
    loadSpritesFromLayer("spritebg", layer, z - 1);
    layer->addChild(map_.get(), z, 1);
    loadSpritesFromLayer("spritemg", layer, z);
    loadSpritesFromLayer("spritefg", layer, zFront);
}

void MapManager::loadSpritesFromLayer(const std::string& prefix, eng::Node* node, int z) {
    if (!node) return;
    for (eng::Ref* object : *objectsNamed(prefix)) {
        auto* record = static_cast<eng::Dictionary*>(object);
        const std::string frame = objectProperty(record, "sprite") + ".png";
        // A decoration naming a missing frame is left out.
        if (!eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame)) {
            eng::logMessage(eng::LogLevel::Warn, kTag, "decoration frame %s is missing", frame.c_str());
            continue;
        }
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) continue;
        const cpVect at = objectLocation(record);
        sprite->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
        node->addChild(sprite, z);
        decorationSprites_->addObject(sprite);
    }
}

void MapManager::updateVisibleTiles(const cpVect& bottomLeft, float scale) {
    if (!map_ || !(scale > 0) || !std::isfinite(scale)) return;
    for (eng::Ref* object : *decorationSprites_) {
        auto* sprite = static_cast<eng::Sprite*>(object);
        const eng::Rect& rect = sprite->getTextureRect();
        const eng::Point& at = sprite->getPosition();
        sprite->setVisible(isOnScreen(cpv(at.x, at.y), static_cast<float>(static_cast<int>(rect.size.width)),
                                      static_cast<float>(static_cast<int>(rect.size.height))));
    }
    for (int index : visibleAreaIndexes_)
        if (eng::Node* area = getArea(index)) area->setVisible(false);
    visibleAreaIndexes_.clear();

    const double s = scale;
    const double side = kTileSize * kAreaSize;
    const double viewX = (screenSize.width + 2 / s) / s;
    const double viewY = (screenSize.height + 2 / s) / s;
    const double originX = bottomLeft.x - 1 / s - viewX * 0.5 * (1 - s);
    const double originY = bottomLeft.y - 1 / s - viewY * 0.5 * (1 - s);
    // Truncated towards zero, not floored: a view that starts just left of or
    // above the map still begins with its first column or row.
    const int firstColumn = static_cast<int>(originX / side);
    const int firstRowFromTop = static_cast<int>((map_->getContentSize().height - originY) / side);
    for (int i = 0; i < viewY / side + 1; ++i) {
        const int areaRow = firstRowFromTop - i;
        if (areaRow < 0 || areaRow >= areasDown_) continue;
        for (int j = 0; j < viewX / side + 1; ++j) {
            // Columns are clamped to the map: past the right edge is nothing,
            // not the start of the next area row.
            const int areaColumn = firstColumn + j;
            if (areaColumn < 0 || areaColumn >= areasAcross_) continue;
            const int index = areasAcross_ * areaRow + areaColumn;
            eng::Node* area = getArea(index);
            if (!area) continue;
            if (!DEBUG_MODE) area->setVisible(true);
            visibleAreaIndexes_.push_back(index);
        }
    }
}

eng::Dictionary* MapManager::objectNamed(const std::string& name) const {
    return objectGroup_ ? objectGroup_->objectNamed(name) : nullptr;
}

eng::Array* MapManager::objectsNamed(const std::string& prefix) const {
    eng::Array* result = eng::Array::create();
    if (!objectGroup_) return result;
    for (eng::Ref* object : *objectGroup_->getObjects()) {
        auto* record = dynamic_cast<eng::Dictionary*>(object);
        if (record && hasPrefix(record->valueForKey("name"), prefix)) result->addObject(record);
    }
    return result;
}

std::string MapManager::objectProperty(eng::Dictionary* record, const std::string& key) {
    if (!record || key.empty()) return "";
    return record->valueForKey(key);
}

cpVect MapManager::objectLocation(eng::Dictionary* record) {
    if (!record) return cpvzero;
    auto* x = record->objectAs<eng::String>("x");
    auto* y = record->objectAs<eng::String>("y");
    return cpv(x ? x->floatValue() : 0.0f, y ? y->floatValue() : 0.0f);
}

bool MapManager::hasPrefix(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}
