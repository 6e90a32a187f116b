// The used tiles of a tileset, packed into a texture of their own.
#include "engine/TMXTileAtlas.h"

#include <cmath>
#include <set>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/TMXLayerInfo.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {
// A whole number of pixels, or -1.
int wholePixels(float points, float scale) {
    // Allows a thousandth of a pixel for float error. At scale 0.5, 16 points give 8 pixels, while
    // 15 points give 7.5 and so -1.
    const float pixels = points * scale;
    const float whole = std::round(pixels);
    return std::fabs(pixels - whole) < 1e-3f && whole >= 0 ? static_cast<int>(whole) : -1;
}
}  // namespace

// Collects the gids the layers use from this tileset, lays them out in a near-square grid and
// builds a texture from just those pieces of the image file. Null means no atlas: bad arguments,
// no used tiles, sizes that are not whole pixels, no saving in area, or a failed load.
TMXTileAtlas* TMXTileAtlas::create(TMXMapInfo* map, TMXTilesetInfo* tileset) {
    if (!map || !tileset || !map->getLayers() || !FileUtils::isSafeDataName(tileset->sourceImage)) return nullptr;
    // The set drops duplicates and iterates in ascending order, so each gid gets one cell and the
    // layout does not depend on where tiles stand in the map.
    std::set<uint32_t> gids;
    for (Ref* object : *map->getLayers())
        for (uint32_t gid : *static_cast<TMXLayerInfo*>(object)->tiles)
            if (gid != 0 && tileset->containsGID(gid)) gids.insert(gid);
    if (gids.empty()) return nullptr;
    Texture2D* image = TextureCache::sharedTextureCache()->addImage(tileset->sourceImage);
    if (!image || image->getFilePath().empty()) return nullptr;

    const float scale = Texture2D::contentScaleFactor();
    const int tileWide = wholePixels(tileset->tileSize.width, scale);
    const int tileHigh = wholePixels(tileset->tileSize.height, scale);
    if (tileWide <= 0 || tileHigh <= 0) return nullptr;
    const int count = static_cast<int>(gids.size());
    // Ten tiles give ceil(3.16) = 4 columns and (10 + 3) / 4 = 3 rows; the last two cells stay
    // unused.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    // Nothing gained when the atlas is no smaller than the image.
    if (static_cast<long long>(columns) * tileWide * rows * tileHigh >=
        static_cast<long long>(image->getPixelsWide()) * image->getPixelsHigh())
        return nullptr;

    auto* atlas = new TMXTileAtlas();
    std::vector<TexturePiece> pieces;
    int at = 0;
    for (uint32_t gid : gids) {
        const Rect from = tileset->rectForGID(gid);
        TexturePiece piece;
        piece.fromX = wholePixels(from.origin.x, scale);
        piece.fromY = wholePixels(from.origin.y, scale);
        // With 4 columns of 32-pixel tiles, the sixth tile has at = 5, so column 1 and row 1, and
        // lands at 32, 32.
        piece.toX = at % columns * tileWide;
        piece.toY = at / columns * tileHigh;
        piece.wide = tileWide;
        piece.high = tileHigh;
        // wholePixels gives -1 for a fractional position. One tile that is off the pixel grid or
        // outside the image gives up the whole atlas.
        if (piece.fromX < 0 || piece.fromY < 0 || piece.fromX + tileWide > image->getPixelsWide() ||
            piece.fromY + tileHigh > image->getPixelsHigh()) {
            delete atlas;
            return nullptr;
        }
        pieces.push_back(piece);
        // Kept in points, unlike the pieces above, which are in pixels.
        atlas->rects_[gid] = Rect(static_cast<float>(at % columns) * tileset->tileSize.width,
                                  static_cast<float>(at / columns) * tileset->tileSize.height,
                                  tileset->tileSize.width, tileset->tileSize.height);
        ++at;
    }
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
    if (!texture->initWithFilePieces(image->getFilePath(), columns * tileWide, rows * tileHigh, std::move(pieces))) {
        delete atlas;
        return nullptr;
    }
    texture->setAntiAliased(image->isAntiAliased());
    atlas->tileset_ = tileset;
    atlas->image_ = image;
    atlas->texture_ = texture;
    atlas->autorelease();
    return atlas;
}

bool TMXTileAtlas::rectForGID(uint32_t gid, Rect& rect) const {
    auto it = rects_.find(gid);
    if (it == rects_.end()) return false;
    rect = it->second;
    return true;
}

}  // namespace eng
