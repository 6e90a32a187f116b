// Tile quads of one TMX layer and their drawing.
#include "engine/TMXLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace eng {
namespace {
constexpr const char* kTag = "TMX";
constexpr float kSmoothInset = 0.5f;  // texels (device pixels of the texture)
}  // namespace

TMXLayer* TMXLayer::create(TMXTilesetInfo* tileset, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) {
    auto* layer = new TMXLayer();
    if (layer->init(tileset, layerInfo, mapInfo)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

TMXLayer::TMXLayer() = default;

TMXLayer::~TMXLayer() {
    // properties_ is a plain pointer, retained by hand in init. The check covers a layer whose
    // init returned before setting it.
    if (properties_) RefCounting::release(properties_);
}

// Takes over the layer's settings but shares its tile vector instead of copying it. tileset may be
// null, and makeQuad then searches the tilesets of the map; a tileset whose image cannot be loaded
// makes init fail. No quads exist until setupTiles or setupTileArea has run.
bool TMXLayer::init(TMXTilesetInfo* tileset, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) {
    if (!layerInfo || !mapInfo) return false;
    layerName_ = layerInfo->name;
    layerSize_ = layerInfo->layerSize;
    mapTileSize_ = mapInfo->getTileSize();
    tiles_ = layerInfo->tiles;
    minGID_ = layerInfo->minGID;
    maxGID_ = layerInfo->maxGID;
    opacity_ = layerInfo->opacity;
    visible_ = layerInfo->visible;
    properties_ = Dictionary::createWithDictionary(layerInfo->getProperties());
    RefCounting::retain(properties_);
    mapTilesets_ = Array::createWithArray(mapInfo->getTilesets());
    tileset_ = tileset;
    if (tileset) {
        texture_ = textureFor(tileset);
        if (!texture_) return false;
    }
    setContentSize(Size(layerSize_.width * mapTileSize_.width, layerSize_.height * mapTileSize_.height));
    return true;
}

// Loads the tileset's image on the first request and answers later ones from tilesetTextures_,
// which also keeps the texture alive while quads refer to it.
Texture2D* TMXLayer::textureFor(TMXTilesetInfo* tileset) {
    for (const auto& [info, texture] : tilesetTextures_)
        if (info == tileset) return texture.get();
    Texture2D* texture = nullptr;
    // The name comes from the map's data, so it is checked before loading. A refused name ends
    // like a missing image: logged, and null.
    if (FileUtils::isSafeDataName(tileset->sourceImage)) {
        texture = TextureCache::sharedTextureCache()->addImage(tileset->sourceImage);
    }
    if (!texture) {
        logMessage(LogLevel::Error, kTag, "layer \"%s\": tileset image \"%s\" cannot be loaded",
                   layerName_.c_str(), tileset->sourceImage.c_str());
    }
    // Failures are remembered too, so that the log line comes once.
    tilesetTextures_.emplace_back(tileset, texture);
    return texture;
}

// Keeps alive a texture that reached the layer from outside its own tilesets. Each is held once,
// however many quads use it.
void TMXLayer::retainTexture(Texture2D* texture) {
    if (!texture) return;
    for (const auto& [info, known] : tilesetTextures_)
        if (known.get() == texture) return;
    for (const auto& known : foreignTextures_)
        if (known.get() == texture) return;
    foreignTextures_.emplace_back(texture);
}

void TMXLayer::parseInternalProperties() {
    if (const String* z = propertyNamed("vertexz")) setVertexZ(z->floatValue());
}

void TMXLayer::setupTiles() {
    setupTileArea(0, 0, static_cast<int>(layerSize_.width), static_cast<int>(layerSize_.height));
}

// Makes quads for columns x0 up to but not including x1, and rows likewise, clamped to the layer.
// Quads are appended, so running it twice over the same area would add them twice.
void TMXLayer::setupTileArea(int x0, int y0, int x1, int y1) {
    setContentSize(
        Size(static_cast<float>(x1) * mapTileSize_.width, static_cast<float>(y1) * mapTileSize_.height));
    // Comes before the loop, because makeQuad refreshes imageSize only for the map's other
    // tilesets.
    if (tileset_ && texture_) {
        // The texture knows the real image size; the file's may be stale.
        tileset_->imageSize = texture_->getContentSize();
        texture_->setAliasTexParameters();
    }
    parseInternalProperties();
    const int width = static_cast<int>(layerSize_.width);
    const int height = static_cast<int>(layerSize_.height);
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
            // Tiles are stored row by row: in a layer 10 wide, column 3 of row 2 has index 23.
            // Cells past the end of a short vector count as empty.
            const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width);
            const uint32_t gid = index < tiles_->size() ? (*tiles_)[index] : 0;
            if (gid == 0) continue;
            TileQuad quad;
            if (!makeQuad(gid, x, y, quad)) continue;
            quads_.push_back(quad);
            atlasIndexArray_.push_back(static_cast<int>(index));
            includeGID(gid);
        }
    }
}

// A minGID_ of 0 means no tile so far, since GID 0 stands for an empty cell. The range only
// widens; removing tiles does not narrow it.
void TMXLayer::includeGID(uint32_t gid) {
    if (minGID_ == 0 || gid < minGID_) minGID_ = gid;
    maxGID_ = std::max(maxGID_, gid);
}

// Fills quad for one cell, or returns false and leaves it untouched if no loaded tileset image has
// the GID. The layer's own tileset is tried first. Otherwise, with tilesets starting at 1, 101 and
// 201, GID 150 goes to the one at 101, the highest start not above it.
bool TMXLayer::makeQuad(uint32_t gid, int column, int row, TileQuad& quad) {
    TMXTilesetInfo* tileset = tileset_ && tileset_->containsGID(gid) ? tileset_.get() : nullptr;
    if (!tileset) {
        // Another tileset of the map: the one whose GIDs start nearest below.
        for (Ref* object : *mapTilesets_) {
            auto* candidate = static_cast<TMXTilesetInfo*>(object);
            if (candidate->firstGid <= gid && (!tileset || candidate->firstGid > tileset->firstGid))
                tileset = candidate;
        }
    }
    if (!tileset) return false;
    Texture2D* texture = textureFor(tileset);
    if (!texture) return false;
    // Set before the containsGID test below, so that the test goes by the real image.
    if (tileset != tileset_.get()) tileset->imageSize = texture->getContentSize();
    if (!tileset->containsGID(gid)) return false;  // past the end of the image
    quad.column = column;
    quad.row = row;
    quad.gid = gid;
    quad.texture = texture;
    quad.textureRect = tileset->rectForGID(gid);
    const Point origin = positionAt(Point(static_cast<float>(column), static_cast<float>(row)));
    quad.rect = Rect(origin.x, origin.y, tileset->tileSize.width, tileset->tileSize.height);
    useAtlas(quad);
    return true;
}

// Points a quad at the atlas copy of its tile, if the atlas was made from the same image and holds
// that GID; any other quad stays as it is. The quad must still refer to the image texture, as the
// comparison is made with that.
void TMXLayer::useAtlas(TileQuad& quad) const {
    Rect rect;
    if (atlas_ && quad.texture == atlas_->getImageTexture() && atlas_->rectForGID(quad.gid, rect)) {
        quad.texture = atlas_->getTexture();
        quad.textureRect = rect;
    }
}

// First puts the quads of the old atlas back on their image, then moves them to the new one.
// Without the first step useAtlas would not recognise them. Passing null just removes the atlas.
void TMXLayer::setTileAtlas(TMXTileAtlas* atlas) {
    if (atlas_) {
        for (TileQuad& q : quads_) {
            if (q.texture != atlas_->getTexture()) continue;
            q.texture = atlas_->getImageTexture();
            q.textureRect = atlas_->getTileset()->rectForGID(q.gid);
        }
    }
    // The layer keeps the image texture alive for quads it gives back.
    if (atlas) retainTexture(atlas->getImageTexture());
    atlas_ = atlas;
    for (TileQuad& q : quads_) useAtlas(q);
}

// Tile rows count from the top, node space from the bottom. In a layer of 10 rows with tiles 32
// high, row 0 lies at y = 9 * 32 = 288 and row 9 at 0.
Point TMXLayer::positionAt(const Point& tileCoord) const {
    return Point(tileCoord.x * mapTileSize_.width,
                 (layerSize_.height - tileCoord.y - 1) * mapTileSize_.height);
}

bool TMXLayer::tileIndex(const Point& tileCoord, size_t& index) const {
    const float x = std::floor(tileCoord.x);
    const float y = std::floor(tileCoord.y);
    // Written as a negated test so that NaN is rejected too, before the casts below. Fractions are
    // already floored: 2.7 is cell 2, and -0.5 becomes -1 and is refused.
    if (!(x >= 0 && y >= 0 && x < layerSize_.width && y < layerSize_.height)) return false;
    index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(layerSize_.width);
    return index < tiles_->size();
}

uint32_t TMXLayer::tileGIDAt(const Point& tileCoord) const {
    size_t index = 0;
    return tileIndex(tileCoord, index) ? (*tiles_)[index] : 0;
}

// Flip bits are dropped first, so a GID of nothing but flip bits counts as 0 and removes the tile.
// The tile data change only after makeQuad has succeeded, so a GID without an image leaves the
// cell as it was.
void TMXLayer::setTileGID(uint32_t gid, const Point& tileCoord) {
    gid &= ~TMXLayerInfo::kFlipMask;
    if (gid == 0) {
        removeTileAt(tileCoord);
        return;
    }
    size_t index = 0;
    if (!tileIndex(tileCoord, index)) return;
    TileQuad quad;
    const int column = static_cast<int>(index % static_cast<size_t>(layerSize_.width));
    const int row = static_cast<int>(index / static_cast<size_t>(layerSize_.width));
    if (!makeQuad(gid, column, row, quad)) {
        logMessage(LogLevel::Warn, kTag, "layer \"%s\": no tileset image has GID %u", layerName_.c_str(),
                   gid);
        return;
    }
    // Copy on write: with ownTiles_ set, a vector that others hold as well is copied before the
    // first change. Otherwise the change goes into the shared vector, and the other holders see
    // it.
    if (ownTiles_ && tiles_.use_count() > 1) tiles_ = std::make_shared<std::vector<uint32_t>>(*tiles_);
    (*tiles_)[index] = gid;
    includeGID(gid);
    // The layer's own quad is the last one at that tile (copied background quads come first).
    for (size_t i = atlasIndexArray_.size(); i-- > 0;) {
        if (atlasIndexArray_[i] == static_cast<int>(index)) {
            quads_[i] = quad;
            return;
        }
    }
    // The cell had no quad yet. The new one goes to the end of the list and is therefore drawn
    // after the others.
    quads_.push_back(quad);
    atlasIndexArray_.push_back(static_cast<int>(index));
}

// Removes the last quad at the cell, for the same reason as in setTileGID; copied ones before it
// stay. quads_ and atlasIndexArray_ run in parallel, so both must lose the same entry.
void TMXLayer::removeTileAt(const Point& tileCoord) {
    size_t index = 0;
    if (!tileIndex(tileCoord, index) || (*tiles_)[index] == 0) return;
    if (ownTiles_ && tiles_.use_count() > 1) tiles_ = std::make_shared<std::vector<uint32_t>>(*tiles_);
    (*tiles_)[index] = 0;
    for (size_t i = atlasIndexArray_.size(); i-- > 0;) {
        if (atlasIndexArray_[i] == static_cast<int>(index)) {
            quads_.erase(quads_.begin() + static_cast<long>(i));
            atlasIndexArray_.erase(atlasIndexArray_.begin() + static_cast<long>(i));
            return;
        }
    }
}

// Adds a ready-made quad under the given cell index. tiles_ is not changed, so tileGIDAt does not
// report it, but the GID range does grow to include it.
void TMXLayer::appendTileQuad(const TileQuad& quad, int atlasIndex) {
    retainTexture(quad.texture);
    quads_.push_back(quad);
    useAtlas(quads_.back());
    atlasIndexArray_.push_back(atlasIndex);
    includeGID(quad.gid);
}

void TMXLayer::setAliasTexParameters() {
    for (auto& [info, texture] : tilesetTextures_)
        if (texture) texture->setAliasTexParameters();
    if (atlas_) atlas_->getTexture()->setAliasTexParameters();
}

void TMXLayer::setAntiAliasTexParameters() {
    for (auto& [info, texture] : tilesetTextures_)
        if (texture) texture->setAntiAliasTexParameters();
    if (atlas_) atlas_->getTexture()->setAntiAliasTexParameters();
}

// Draws the quads in list order, with one call for each run of neighbours that share a texture.
// Textures A, A, B, A take three calls; grouping all of A together would change which tile covers
// which.
void TMXLayer::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    // Reset before the early return, so that a frame that draws nothing reports 0.
    lastDrawnQuads_ = 0;
    if (!renderer || quads_.empty() || opacity == 0) return;
    // The visible rectangle in this layer's space; no view set up means no culling.
    const Director* director = Director::sharedDirector();
    const Size visibleSize = director->getVisibleSize();
    const bool cull = visibleSize.width > 0 && visibleSize.height > 0;
    Rect visible;
    if (cull) {
        const Point origin = director->getVisibleOrigin();
        // The view is brought into layer space once, which spares transforming each quad before it
        // is tested.
        visible = nodeToWorld.inverse().applyToRect(
            Rect(origin.x, origin.y, visibleSize.width, visibleSize.height));
    }
    const Color4B color{color_.r, color_.g, color_.b, opacity};
    size_t i = 0;
    while (i < quads_.size()) {
        Texture2D* texture = quads_[i].texture;
        vertices_.clear();
        indices_.clear();
        const Size textureSize = texture->getContentSize();
        const float invW = textureSize.width > 0 ? 1.0f / textureSize.width : 0.0f;
        const float invH = textureSize.height > 0 ? 1.0f / textureSize.height : 0.0f;
        // Smooth filtering near a tile's edge blends in the texel beyond it, the
        // neighbouring tile of the image: a coloured line at every tile seam
        // once the map is scaled. Half a texel in, the edge texel is sampled
        // alone.
        const bool smooth = texture->isAntiAliased();
        // In texture coordinates: for an image 256 pixels wide the inset is 0.5 / 256, about
        // 0.002, at each side.
        const float insetU =
            smooth && texture->getPixelsWide() > 0 ? kSmoothInset / texture->getPixelsWide() : 0;
        const float insetV =
            smooth && texture->getPixelsHigh() > 0 ? kSmoothInset / texture->getPixelsHigh() : 0;
        for (; i < quads_.size() && quads_[i].texture == texture; ++i) {
            const TileQuad& q = quads_[i];
            // Touching edges count as outside: a tile just off screen draws nothing.
            if (cull && (q.rect.getMaxX() <= visible.getMinX() || q.rect.getMinX() >= visible.getMaxX() ||
                         q.rect.getMaxY() <= visible.getMinY() || q.rect.getMinY() >= visible.getMaxY()))
                continue;
            const float u0 = q.textureRect.getMinX() * invW + insetU;
            const float u1 = q.textureRect.getMaxX() * invW - insetU;
            const float v0 = q.textureRect.getMinY() * invH + insetV;
            const float v1 = q.textureRect.getMaxY() * invH - insetV;
            const int base = static_cast<int>(vertices_.size());
            // Image rows count downward, so the lower edge of the quad takes v1 and the upper edge
            // v0.
            vertices_.push_back(
                {nodeToWorld.apply(Point(q.rect.getMinX(), q.rect.getMinY())), color, Point(u0, v1)});
            vertices_.push_back(
                {nodeToWorld.apply(Point(q.rect.getMaxX(), q.rect.getMinY())), color, Point(u1, v1)});
            vertices_.push_back(
                {nodeToWorld.apply(Point(q.rect.getMinX(), q.rect.getMaxY())), color, Point(u0, v0)});
            vertices_.push_back(
                {nodeToWorld.apply(Point(q.rect.getMaxX(), q.rect.getMaxY())), color, Point(u1, v0)});
            // Two triangles share the edge between corners 1 and 2. The second quad of a run has
            // base 4 and gives 4, 5, 6, 6, 5, 7.
            for (const int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
        }
        // The whole run was culled. The inner loop has already moved i past it, so the outer loop
        // still advances.
        if (vertices_.empty()) continue;
        lastDrawnQuads_ += vertices_.size() / 4;
        renderer->drawTriangles(texture, vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                                BlendMode::Alpha);
    }
}

}  // namespace eng
