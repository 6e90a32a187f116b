#pragma once
// A texture of just the tiles of one tileset that a map uses, cut from the
// tileset's image: a map draws a few tens of an image's hundreds of tiles,
// and a device keeps every pixel of a texture it draws. Tiles keep their
// pixels and their order; they are laid out in rows of whole tiles.
#include <cstdint>
#include <map>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/TMXMapInfo.h"
#include "engine/TMXTilesetInfo.h"
#include "engine/Texture2D.h"

namespace eng {

class TMXTileAtlas : public Ref {
  public:
    // The tiles of `tileset` found in any tile layer of `map`; nullptr with
    // no such tile, for an image that cannot be found, or with tiles that
    // leave the image (spacing and margins are kept out of the atlas).
    static TMXTileAtlas* create(TMXMapInfo* map, TMXTilesetInfo* tileset);

    TMXTilesetInfo* getTileset() const { return tileset_.get(); }
    // The tileset image's texture, as the layers load it.
    Texture2D* getImageTexture() const { return image_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    // The tile's rectangle in the atlas (points, y down), or false.
    bool rectForGID(uint32_t gid, Rect& rect) const;

  private:
    RefPtr<TMXTilesetInfo> tileset_;
    RefPtr<Texture2D> image_;
    RefPtr<Texture2D> texture_;
    std::map<uint32_t, Rect> rects_;
};

}  // namespace eng
