#pragma once
// A node that draws one tile layer of a TMX map from its tileset textures.
// Each tile becomes a quad; quads are drawn in the order they were added, in
// runs of one texture per renderer call, and only where they meet the
// visible rectangle. Tile coordinates: column x from the left, row y from the
// top.
//
// A new layer has no quads: setupTiles() makes them for the whole layer,
// setupTileArea() for one rectangle only, so that a big map can be cut into
// small layers that are shown and hidden on their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/String.h"
#include "engine/TMXLayerInfo.h"
#include "engine/TMXMapInfo.h"
#include "engine/TMXTileAtlas.h"
#include "engine/TMXTilesetInfo.h"
#include "engine/Texture2D.h"

namespace eng {

class TMXLayer : public Node {
  public:
    struct TileQuad {
        int column = 0;
        int row = 0;
        uint32_t gid = 0;
        Rect rect;                     // in the layer's space, points, y up
        Rect textureRect;              // in the texture, points, y down
        Texture2D* texture = nullptr;  // kept alive by the layer holding the quad
    };

    // The tileset may be null for a layer without tiles. nullptr with a log
    // line when the tileset image cannot be loaded.
    static TMXLayer* create(TMXTilesetInfo* tileset, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo);
    TMXLayer();
    ~TMXLayer() override;
    bool init(TMXTilesetInfo* tileset, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo);

    // Quads for every tile.
    void setupTiles();
    // Appends quads for the tiles of columns x0 <= x < x1 and rows y0 <= y < y1
    // (clamped to the layer); the content size becomes (x1, y1) tiles.
    void setupTileArea(int x0, int y0, int x1, int y1);

    // 0 outside the layer.
    uint32_t tileGIDAt(const Point& tileCoord) const;
    // GID 0 removes the tile. Positions outside the layer are ignored.
    void setTileGID(uint32_t gid, const Point& tileCoord);
    void removeTileAt(const Point& tileCoord);
    // Lower left corner of the tile in the layer's space.
    Point positionAt(const Point& tileCoord) const;

    const Size& getLayerSize() const { return layerSize_; }
    const Size& getMapTileSize() const { return mapTileSize_; }
    const std::string& getLayerName() const { return layerName_; }
    void setLayerName(const char* name) { layerName_ = name ? name : ""; }
    void setLayerName(const std::string& name) { layerName_ = name; }
    TMXTilesetInfo* getTileSet() const { return tileset_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    Dictionary* getProperties() const { return properties_; }
    String* propertyNamed(const std::string& name) const { return properties_->objectAs<String>(name); }
    uint32_t getMinGID() const { return minGID_; }
    uint32_t getMaxGID() const { return maxGID_; }

    // Quads in drawing order, and beside each the index of its tile
    // (column + row x layer width).
    const std::vector<TileQuad>& getTileQuads() const { return quads_; }
    const std::vector<int>& getAtlasIndexArray() const { return atlasIndexArray_; }
    // Adds a quad made by another layer of the same map (its texture is retained).
    void appendTileQuad(const TileQuad& quad, int atlasIndex);
    // A layer that owns its tiles copies the shared tile array before its
    // first change; one that does not writes through to every layer sharing it.
    void setOwnTiles(bool own) { ownTiles_ = own; }
    bool isOwnTiles() const { return ownTiles_; }

    void setAliasTexParameters();
    void setAntiAliasTexParameters();

    // Tiles the atlas holds are drawn from it instead of their tileset's
    // image, those made from now on too; null draws them from the image again.
    void setTileAtlas(TMXTileAtlas* atlas);
    TMXTileAtlas* getTileAtlas() const { return atlas_.get(); }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;
    // Quads handed to the renderer by the last draw (after culling).
    size_t getLastDrawnQuadCount() const { return lastDrawnQuads_; }

  private:
    bool tileIndex(const Point& tileCoord, size_t& index) const;
    // Fills the quad of a tile; false when no tileset image covers the GID.
    bool makeQuad(uint32_t gid, int column, int row, TileQuad& quad);
    Texture2D* textureFor(TMXTilesetInfo* tileset);
    void retainTexture(Texture2D* texture);
    void includeGID(uint32_t gid);
    void useAtlas(TileQuad& quad) const;
    void parseInternalProperties();

    std::string layerName_;
    Size layerSize_;
    Size mapTileSize_;
    std::shared_ptr<std::vector<uint32_t>> tiles_;
    bool ownTiles_ = true;
    uint32_t minGID_ = 0;
    uint32_t maxGID_ = 0;
    RefPtr<TMXTilesetInfo> tileset_;
    RefPtr<Texture2D> texture_;
    RefPtr<Array> mapTilesets_;
    Dictionary* properties_ = nullptr;
    std::vector<std::pair<TMXTilesetInfo*, RefPtr<Texture2D>>> tilesetTextures_;
    std::vector<RefPtr<Texture2D>> foreignTextures_;
    RefPtr<TMXTileAtlas> atlas_;
    std::vector<TileQuad> quads_;
    std::vector<int> atlasIndexArray_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    size_t lastDrawnQuads_ = 0;
};

}  // namespace eng
