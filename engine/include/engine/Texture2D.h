#pragma once
// A texture: RGBA pixels plus the device copy a renderer makes on first use.
// A texture of a PNG file knows its size from the file's header and decodes
// the pixels when a renderer first needs them, so images loaded but not yet
// drawn cost neither time nor memory. Once a texture loaded from a file is on
// the device its pixels in memory are freed (one copy of every image); a
// device that needs them again (lost device, another renderer) has them read
// from the file once more. Textures made from pixels keep them. Render-target
// textures have no pixels in memory; their content lives on the device.
//
// Sizes: pixel size as stored; content size in points = pixels / the
// director's content scale factor.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

struct SDL_Surface;

namespace eng {

class Image;
class Renderer;

// A rectangle of a file's image and where it goes in a texture made of such
// pieces; pixels, rows counted from the top.
struct TexturePiece {
    int fromX = 0, fromY = 0, toX = 0, toY = 0, wide = 0, high = 0;
};

class Texture2D : public Ref {
  public:
    Texture2D() = default;
    ~Texture2D() override;

    // Copies the image's pixels.
    bool initWithImage(const Image& image);
    // Takes ownership of an SDL_PIXELFORMAT_RGBA32 surface.
    bool initWithSurface(SDL_Surface* surface);
    bool initAsRenderTarget(int pixelsWide, int pixelsHigh);
    // The pixels of the file are decoded on first use; the size is the file's.
    bool initWithFileOfSize(const std::string& path, int pixelsWide, int pixelsHigh);
    // A texture of pieces of a PNG file's image (the tiles a map draws, cut
    // from a tileset of many more), decoded on first use like a file
    // texture; pixels outside every piece are transparent. The pieces must
    // lie inside the file's image and the texture.
    bool initWithFilePieces(const std::string& path, int pixelsWide, int pixelsHigh,
                            std::vector<TexturePiece> pieces);
    static Texture2D* createWithImage(const Image& image);
    static Texture2D* createRenderTarget(int pixelsWide, int pixelsHigh);

    // Replaces the pixels (reload, re-rendered text); the size may change.
    // Takes ownership of an SDL_PIXELFORMAT_RGBA32 surface.
    void replacePixels(SDL_Surface* surface);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const {
        return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)};
    }
    Size getContentSize() const;
    bool isRenderTarget() const { return renderTarget_; }
    // Null for render targets and for file textures whose pixels went to the device.
    SDL_Surface* getSurface() const { return surface_; }
    // The pixels, read from the file when they were not decoded yet or were
    // handed to the device; null when there are none (or the file no longer decodes).
    SDL_Surface* loadSurface();
    // The device has its copy: file textures free theirs.
    void pixelsUploaded();
    // Decodes a PNG file texture's pixels straight into the device's buffer
    // (RGBA32 rows `pitch` bytes apart, the texture's size), so that no
    // second copy exists even while it loads; false (nothing kept) when the
    // pixels are in memory already, the file is no PNG, no longer of this
    // size, or one whose colours the reader would convert (16 bits a channel,
    // gamma or colour-space chunks): then loadSurface() is the way.
    bool decodeInto(uint8_t* pixels, int pitch);
    // The same for the image's first `rows` rows alone (a device copy of the
    // top of a sheet, where the frames a match draws lie); only for eight-bit
    // RGBA files read row by row.
    bool decodeInto(uint8_t* pixels, int pitch, int rows);

    // Whether every pixel of the rectangle (pixels, rows from the top) is
    // fully opaque. Conservative: false when unsure (render targets, edges,
    // pixels not decoded yet).
    bool isOpaque(int x, int y, int w, int h) const;

    // Filtering when the texture is drawn scaled: smooth (default) or nearest.
    void setAntiAliasTexParameters() { setAntiAliased(true); }
    void setAliasTexParameters() { setAntiAliased(false); }
    void setAntiAliased(bool on);
    bool isAntiAliased() const { return antiAliased_; }

    // The file it was loaded from (full path), for reloading; "" otherwise.
    const std::string& getFilePath() const { return filePath_; }
    void setFilePath(const std::string& path) { filePath_ = path; }

    // Device copy bookkeeping for the renderer that made it.
    void* getDeviceTexture(const Renderer* owner) const { return owner == deviceOwner_ ? device_ : nullptr; }
    Renderer* getDeviceOwner() const { return deviceOwner_; }
    void setDeviceTexture(Renderer* owner, void* handle);
    // The owner freed the device copy itself (device lost, renderer destroyed).
    void forgetDeviceTexture();
    // Bumped whenever the pixels or filtering change, so the copy is refreshed.
    unsigned int getVersion() const { return version_; }

    static float contentScaleFactor();

  private:
    void dropDeviceTexture();
    void findOpaqueBlocks();
    void findOpaqueBlocks(const uint8_t* pixels, int pitch);
    void findOpaqueBlocks(const uint8_t* pixels, int pitch, int rows);
    SDL_Surface* loadPieces();

    SDL_Surface* surface_ = nullptr;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool renderTarget_ = false;
    bool antiAliased_ = true;
    bool undecodable_ = false;  // the file no longer decodes; new pixels clear it
    unsigned int version_ = 0;
    std::string filePath_;
    std::vector<TexturePiece> pieces_;  // empty: the file's whole image
    // One flag per block of kOpaqueBlock x kOpaqueBlock pixels: all opaque.
    static constexpr int kOpaqueBlock = 8;
    std::vector<bool> opaqueBlocks_;
    int blocksWide_ = 0;
    int opaqueRows_ = 0;  // rows the flags were found from
    Renderer* deviceOwner_ = nullptr;
    void* device_ = nullptr;
};

}  // namespace eng
