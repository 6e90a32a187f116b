// Texture pixels in memory and the hand-off of device copies.
#include "engine/Texture2D.h"

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Renderer.h"

namespace eng {

// The owner of the device copy is told first, while this object is still whole.
Texture2D::~Texture2D() {
    dropDeviceTexture();
    if (surface_) SDL_FreeSurface(surface_);
}

// Converts into a surface of its own, so the texture shares no pixels with the image. A failed
// conversion gives null and makes this return false.
bool Texture2D::initWithImage(const Image& image) {
    if (!image.isValid()) return false;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(image.getSurface(), SDL_PIXELFORMAT_RGBA32, 0);
    return copy && initWithSurface(copy);
}

// Takes ownership of the surface; the caller must not free it after success.
bool Texture2D::initWithSurface(SDL_Surface* surface) {
    if (!surface) return false;
    replacePixels(surface);
    return true;
}

// Records the size alone: a render target has no surface_, and loadSurface and decodeInto leave it
// untouched.
bool Texture2D::initAsRenderTarget(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    renderTarget_ = true;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    return true;
}

// Records path and size without opening the file; the pixels are read later by loadSurface or
// decodeInto.
bool Texture2D::initWithFileOfSize(const std::string& path, int pixelsWide, int pixelsHigh) {
    if (path.empty() || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    filePath_ = path;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    ++version_;
    return true;
}

// Each piece is a rectangle copied from the file's image to a place in this texture. Only the
// target side can be checked here, as the size of the file's image is not known yet. Nothing is
// changed unless every piece passes.
bool Texture2D::initWithFilePieces(const std::string& path, int pixelsWide, int pixelsHigh,
                                   std::vector<TexturePiece> pieces) {
    for (const TexturePiece& p : pieces)
        if (p.wide <= 0 || p.high <= 0 || p.fromX < 0 || p.fromY < 0 || p.toX < 0 || p.toY < 0 ||
            p.toX + p.wide > pixelsWide || p.toY + p.high > pixelsHigh)
            return false;
    if (pieces.empty() || !initWithFileOfSize(path, pixelsWide, pixelsHigh)) return false;
    pieces_ = std::move(pieces);
    return true;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    auto* t = new Texture2D();
    if (!t->initWithImage(image)) {
        delete t;
        return nullptr;
    }
    // The reference from new goes to the autorelease pool, so a caller who keeps the texture must
    // retain it.
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createRenderTarget(int pixelsWide, int pixelsHigh) {
    auto* t = new Texture2D();
    if (!t->initAsRenderTarget(pixelsWide, pixelsHigh)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

// Takes ownership of the surface and frees the one before it, unless both are the same. Size,
// version and opacity map follow the new pixels, and an earlier decoding failure is forgotten.
void Texture2D::replacePixels(SDL_Surface* surface) {
    if (!surface) return;
    if (surface_ && surface_ != surface) SDL_FreeSurface(surface_);
    surface_ = surface;
    // Without blending, a blit from this surface copies alpha as it is instead of mixing colours.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    pixelsWide_ = surface->w;
    pixelsHigh_ = surface->h;
    renderTarget_ = false;
    undecodable_ = false;
    ++version_;
    findOpaqueBlocks();
}

// A surface that needs locking is not scanned: the null pointer marks every block as not opaque.
void Texture2D::findOpaqueBlocks() {
    if (!surface_ || SDL_MUSTLOCK(surface_)) {
        findOpaqueBlocks(nullptr, 0);
        return;
    }
    findOpaqueBlocks(static_cast<const uint8_t*>(surface_->pixels), surface_->pitch);
}

void Texture2D::findOpaqueBlocks(const uint8_t* pixels, int pitch) {
    findOpaqueBlocks(pixels, pitch, pixelsHigh_);
}

// Builds a coarse map with one flag per square of kOpaqueBlock pixels. Flags start true, and one
// pixel with alpha below 255 clears its whole block, so true means that each pixel in the block is
// opaque. Rounding up gives a partial block at the edge its own flag: with blocks of 32, a width
// of 100 makes (100 + 31) / 32 = 4.
void Texture2D::findOpaqueBlocks(const uint8_t* pixels, int pitch, int rows) {
    blocksWide_ = (pixelsWide_ + kOpaqueBlock - 1) / kOpaqueBlock;
    const int blocksHigh = (pixelsHigh_ + kOpaqueBlock - 1) / kOpaqueBlock;
    opaqueBlocks_.assign(static_cast<size_t>(blocksWide_) * blocksHigh, pixels != nullptr);
    // Remembers how many rows were scanned, so that later decodes of the same file can skip the
    // work.
    opaqueRows_ = pixels ? rows : 0;
    if (!pixels) return;
    // Blocks reaching past the rows known are not known to be opaque.
    for (int by = rows / kOpaqueBlock; by < blocksHigh; ++by)
        for (int bx = 0; bx < blocksWide_; ++bx) opaqueBlocks_[static_cast<size_t>(by) * blocksWide_ + bx] = false;
    // RGBA32 keeps alpha in the fourth byte of every pixel.
    for (int y = 0; y < rows; ++y) {
        const auto* row = pixels + static_cast<size_t>(y) * pitch;
        const size_t blockRow = static_cast<size_t>(y / kOpaqueBlock) * blocksWide_;
        for (int x = 0; x < pixelsWide_; ++x)
            if (row[x * 4 + 3] != 255) opaqueBlocks_[blockRow + x / kOpaqueBlock] = false;
    }
}

// True only if each block the rectangle touches is fully opaque, so one clear pixel nearby can
// turn the answer to false. With blocks of 32, x = 30 and w = 4 look at blocks 0 and 1. An empty
// map, before any decoding, also gives false.
bool Texture2D::isOpaque(int x, int y, int w, int h) const {
    if (renderTarget_ || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > pixelsWide_ || y + h > pixelsHigh_ ||
        opaqueBlocks_.empty())
        return false;
    for (int by = y / kOpaqueBlock; by <= (y + h - 1) / kOpaqueBlock; ++by)
        for (int bx = x / kOpaqueBlock; bx <= (x + w - 1) / kOpaqueBlock; ++bx)
            if (!opaqueBlocks_[static_cast<size_t>(by) * blocksWide_ + bx]) return false;
    return true;
}

// Decodes the file on first need and keeps the result in surface_, which the texture goes on
// owning. Returns null for render targets and for files that already failed.
SDL_Surface* Texture2D::loadSurface() {
    if (surface_ || renderTarget_ || filePath_.empty() || undecodable_) return surface_;
    if (!pieces_.empty()) return loadPieces();
    Image image;
    if (!image.initWithImageFile(filePath_)) {
        undecodable_ = true;  // tried once, not on every frame
        return nullptr;
    }
    SDL_Surface* pixels = image.releaseSurface();
    if (pixels->w != pixelsWide_ || pixels->h != pixelsHigh_) {
        // The file changed under us: take it as new pixels.
        replacePixels(pixels);
        return surface_;
    }
    // Same size as announced, so the pixels are taken as the expected ones and version_ stays as
    // it is.
    surface_ = pixels;
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    if (opaqueRows_ < pixelsHigh_) findOpaqueBlocks();  // first decoded here
    return surface_;
}

namespace {

// Whether libpng's simplified reader gives a file's pixels exactly as stored
// (and so as SDL_image gives them): eight bits a channel at most, and no
// chunk that would have it convert colours (gamma, colour space, profile).
bool readsAsStored(const std::vector<unsigned char>& data) {
    constexpr size_t kSignature = 8;
    // Signature 8, chunk length and type 8, then width and height 8 put the bit depth at byte 24.
    if (data.size() < kSignature + 8 + 13 || data[kSignature + 8 + 8] > 8) return false;  // IHDR bit depth
    for (size_t at = kSignature; at + 8 <= data.size();) {
        const uint32_t length = (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                                (uint32_t{data[at + 2]} << 8) | uint32_t{data[at + 3]};
        const std::string type(reinterpret_cast<const char*>(&data[at + 4]), 4);
        if (type == "IDAT" || type == "IEND") return true;
        if (type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "iCCP") return false;
        if (length > data.size()) return false;
        // Length, type and checksum take 4 bytes each around the chunk's data: the 13 bytes of
        // IHDR at 8 lead to 8 + 12 + 13 = 33.
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

// Reads an eight-bit RGBA PNG row by row into `row` (4 x wide bytes), handing
// each to `take` (sink, y, row): a big image is never whole in memory. False
// for other kinds of PNG (palette, grey, interlaced) and on corrupt data.
// Nothing here has a destructor: libpng's errors jump back to the setjmp.
using TakeRow = void (*)(void* sink, int y, const uint8_t* row);
bool readRowsInto(const unsigned char* data, size_t size, int wide, int high, int rows, uint8_t* row,
                  TakeRow take, void* sink) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    struct Source {
        const unsigned char* data;
        size_t size, at;
    } source{data, size, 0};
    // Volatile, because the value must be reliable after a jump back to setjmp. It stays false if
    // an error strikes midway, even though some rows have already gone to `take`.
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, [](png_structp reader, png_bytep out, png_size_t count) {
            auto* from = static_cast<Source*>(png_get_io_ptr(reader));
            // Compares with what is left, so no read runs past the end of the data; png_error does
            // not return.
            if (count > from->size - from->at) png_error(reader, "truncated");
            std::memcpy(out, from->data + from->at, count);
            from->at += count;
        });
        png_read_info(png, info);
        // These checks also guarantee that one decoded row fits the caller's buffer of 4 x wide
        // bytes exactly.
        if (png_get_image_width(png, info) == static_cast<png_uint_32>(wide) &&
            png_get_image_height(png, info) == static_cast<png_uint_32>(high) &&
            png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
            png_get_rowbytes(png, info) == static_cast<size_t>(wide) * 4) {
            // Stopping after `rows` rows saves decoding the remainder of the image.
            for (int y = 0; y < rows && y < high; ++y) {
                png_read_row(png, row, nullptr);
                take(sink, y, row);
            }
            ok = true;
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

// readRowsInto for a PNG that readsAsStored accepts: its first `rows` rows
// to `take` (y, row).
template <typename Take>
bool readRows(const std::vector<unsigned char>& data, int wide, int high, int rows, Take& take) {
    if (!readsAsStored(data)) return false;
    // The buffer lives here, outside the function that libpng's errors jump within, so it is freed
    // on every path. The lambda captures nothing and so converts to a plain function pointer;
    // `take` itself travels as the sink.
    std::vector<uint8_t> row(static_cast<size_t>(wide) * 4);
    return readRowsInto(
        data.data(), data.size(), wide, high, rows, row.data(),
        [](void* sink, int y, const uint8_t* pixels) { (*static_cast<Take*>(sink))(y, pixels); }, &take);
}

// Copies the pieces' parts of one row of the file's image.
void placeRow(const std::vector<TexturePiece>& pieces, int y, const uint8_t* row, uint8_t* to, int pitch) {
    for (const TexturePiece& p : pieces) {
        // A row may serve several pieces or none. For fromY = 10, high = 5 and toY = 100, file
        // rows 10 to 14 are used and row 12 lands in row 100 + 12 - 10 = 102.
        if (y < p.fromY || y >= p.fromY + p.high) continue;
        std::memcpy(to + static_cast<size_t>(p.toY + y - p.fromY) * pitch + static_cast<size_t>(p.toX) * 4,
                    row + static_cast<size_t>(p.fromX) * 4, static_cast<size_t>(p.wide) * 4);
    }
}

}  // namespace

// Builds the surface from the pieces alone, preferring the row reader, which needs no full copy of
// the file's image. surface_ is set only at the end because decodeInto refuses to work once it
// exists.
SDL_Surface* Texture2D::loadPieces() {
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, pixelsWide_, pixelsHigh_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!made) return nullptr;
    auto* to = static_cast<uint8_t*>(made->pixels);
    if (!decodeInto(to, made->pitch)) {
        // Not a PNG the row reader takes: the whole image once, then its pieces.
        Image image;
        SDL_Surface* whole = image.initWithImageFile(filePath_) ? image.getSurface() : nullptr;
        if (!whole || whole->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(whole)) {
            SDL_FreeSurface(made);
            // Remembered so that loadSurface does not try again on each call.
            undecodable_ = true;
            return nullptr;
        }
        for (int y = 0; y < whole->h; ++y)
            placeRow(pieces_, y, static_cast<const uint8_t*>(whole->pixels) + static_cast<size_t>(y) * whole->pitch,
                     to, made->pitch);
    }
    surface_ = made;
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    if (opaqueRows_ < pixelsHigh_) findOpaqueBlocks();
    return surface_;
}

bool Texture2D::decodeInto(uint8_t* pixels, int pitch) {
    return decodeInto(pixels, pitch, pixelsHigh_);
}

// Writes RGBA pixels straight into the caller's memory and leaves surface_ empty. A false result
// may leave some rows already written, so the caller must not use the buffer then and can fall
// back on loadSurface.
bool Texture2D::decodeInto(uint8_t* pixels, int pitch, int rows) {
    if (surface_ || renderTarget_ || filePath_.empty() || undecodable_ || !pixels || pitch < pixelsWide_ * 4)
        return false;
    const std::vector<unsigned char> data = FileUtils::sharedFileUtils()->getFileData(filePath_);
    if (!pieces_.empty()) {
        int fileWide = 0, fileHigh = 0;
        if (data.size() < 24) return false;
        // Width and height are big-endian in bytes 16 to 23 of a PNG; readRows checks them again
        // through libpng.
        fileWide = static_cast<int>((uint32_t{data[16]} << 24) | (uint32_t{data[17]} << 16) |
                                    (uint32_t{data[18]} << 8) | uint32_t{data[19]});
        fileHigh = static_cast<int>((uint32_t{data[20]} << 24) | (uint32_t{data[21]} << 16) |
                                    (uint32_t{data[22]} << 8) | uint32_t{data[23]});
        // placeRow checks no columns itself, so a piece reaching outside the file's image has to
        // be refused before copying.
        for (const TexturePiece& p : pieces_)
            if (p.fromX + p.wide > fileWide || p.fromY + p.high > fileHigh) return false;
        // Places no piece covers must end up transparent. Clearing row by row leaves the padding
        // beyond the pixels alone.
        for (int y = 0; y < pixelsHigh_; ++y)
            std::memset(pixels + static_cast<size_t>(y) * pitch, 0, static_cast<size_t>(pixelsWide_) * 4);
        auto place = [&](int y, const uint8_t* row) { placeRow(pieces_, y, row, pixels, pitch); };
        if (!readRows(data, fileWide, fileHigh, fileHigh, place)) return false;
        if (opaqueRows_ < pixelsHigh_) findOpaqueBlocks(pixels, pitch);
        return true;
    }
    // For part of the height the row reader can stop early, which the one-call read below cannot.
    if (rows < pixelsHigh_) {
        auto copy = [&](int y, const uint8_t* row) {
            std::memcpy(pixels + static_cast<size_t>(y) * pitch, row, static_cast<size_t>(pixelsWide_) * 4);
        };
        if (rows <= 0 || !readRows(data, pixelsWide_, pixelsHigh_, rows, copy)) return false;
        if (opaqueRows_ < rows) findOpaqueBlocks(pixels, pitch, rows);
        return true;
    }
    png_image png;
    // Zeroed so that png_image_free has nothing to release if readsAsStored refuses the file
    // before libpng has begun.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!readsAsStored(data) || !png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        png_image_free(&png);
        return false;
    }
    // The buffer was sized for the announced dimensions, so a file that has changed is turned down
    // here; loadSurface takes it with its new size.
    if (static_cast<int>(png.width) != pixelsWide_ || static_cast<int>(png.height) != pixelsHigh_) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_finish_read(&png, nullptr, pixels, pitch, nullptr)) {
        png_image_free(&png);
        return false;
    }
    if (opaqueRows_ < pixelsHigh_) findOpaqueBlocks(pixels, pitch);
    return true;
}

// Frees the pixels only if they can be read again from the file; a texture without a path keeps
// its sole copy.
void Texture2D::pixelsUploaded() {
    if (!surface_ || filePath_.empty()) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

// Size in points: 200 pixels at a scale factor of 2 give 100.
Size Texture2D::getContentSize() const {
    const float scale = contentScaleFactor();
    return {pixelsWide_ / scale, pixelsHigh_ / scale};
}

void Texture2D::setAntiAliased(bool on) {
    antiAliased_ = on;
}

// At most one renderer holds a device copy. A different owner is told to let go before the new
// handle overwrites the old one; the same owner replaces its own without a call.
void Texture2D::setDeviceTexture(Renderer* owner, void* handle) {
    if (deviceOwner_ && deviceOwner_ != owner) dropDeviceTexture();
    deviceOwner_ = owner;
    device_ = handle;
}

// Clears the link without telling the owner, unlike dropDeviceTexture.
void Texture2D::forgetDeviceTexture() {
    deviceOwner_ = nullptr;
    device_ = nullptr;
}

void Texture2D::dropDeviceTexture() {
    // Called while device_ is still set, so the owner can find the copy it has to release.
    if (deviceOwner_) deviceOwner_->textureDestroyed(this);
    forgetDeviceTexture();
}

// Falls back to 1 without a director or with a scale of zero or less, so getContentSize can divide
// by it.
float Texture2D::contentScaleFactor() {
    if (!Director::hasSharedDirector()) return 1.0f;
    const float scale = Director::sharedDirector()->getContentScaleFactor();
    return scale > 0 ? scale : 1.0f;
}

}  // namespace eng
