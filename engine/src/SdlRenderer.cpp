// SDL2 drawing back end: batching, device copies of textures, render targets.
#include "engine/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "SoftBands.h"
#include "SoftCopies.h"
#include "SoftTriangles.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace eng {

namespace {

constexpr const char* kTag = "SdlRenderer";
// Pre-scaled rectangle copies: at most this many, and those unused for
// kScaledCopyAge frames go (looked at every kScaledCopySweep frames).
constexpr size_t kMaxScaledCopies = 4096;
// A sweep finds a copy 121 to 180 frames after its last use, depending on where that use fell
// between two sweeps.
constexpr unsigned int kScaledCopyAge = 120;
constexpr unsigned int kScaledCopySweep = 60;

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Clamps to 0..1 and rounds to the nearest step, so 0.5 becomes 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

}  // namespace

// Two triangles (six indices) that together are an upright rectangle whose
// texture runs the same way (no turn, no mirror) over whole texels.
bool SdlRenderer::findRectangle(const SDL_Vertex* vertices, const int* six, int textureWide, int textureHigh,
                                bool smooth, RectangleCopy& out) {
    // Corners are told apart by index, not by position: 0,1,2,2,1,3 gives the four corners
    // 0,1,2,3, while a quad written with six separate vertices stops at its fifth one and is drawn
    // as triangles.
    int corners[4];
    int count = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < count; ++j) seen = seen || corners[j] == six[k];
        if (seen) continue;
        if (count == 4) return false;
        corners[count++] = six[k];
    }
    if (count != 4) return false;
    // The triangles share exactly the diagonal.
    int shared[2];
    // For 0,1,2,2,1,3 the shared pair is 1 and 2. An index repeated within a triangle can match
    // more than once; a third match ends the search, and a pair made of the same corner twice
    // falls at the diagonal test further down.
    int sharedCount = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (six[a] == six[b]) {
                if (sharedCount == 2) return false;
                shared[sharedCount++] = six[a];
            }
    if (sharedCount != 2) return false;
    float minX = vertices[corners[0]].position.x, maxX = minX;
    float minY = vertices[corners[0]].position.y, maxY = minY;
    for (int k = 1; k < 4; ++k) {
        const SDL_FPoint& p = vertices[corners[k]].position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // At least a pixel each way also keeps the two sides further apart than the tolerance, so no
    // corner can count as both left and right.
    if (maxX - minX < 1 || maxY - minY < 1) return false;
    constexpr float kPixel = 0.01f;
    // Texture coordinates at the corners (min x, min y) and (max x, max y).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int cornerMask = 0;
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& v = vertices[corners[k]];
        const bool left = near(v.position.x, minX, kPixel), right = near(v.position.x, maxX, kPixel);
        const bool top = near(v.position.y, minY, kPixel), bottom = near(v.position.y, maxY, kPixel);
        // A corner on neither side, or on neither of top and bottom, means a turned or slanted
        // shape.
        if (left == right || top == bottom) return false;
        // Bit 0 is top left, 1 top right, 2 bottom left and 3 bottom right. The sum 15 therefore
        // says that each place is taken, so two vertices lying on the same corner are refused.
        cornerMask |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
        if (left) u0 = v.tex_coord.x;
        if (right) u1 = v.tex_coord.x;
        if (top) v0 = v.tex_coord.y;
        if (bottom) v1 = v.tex_coord.y;
        if (!sameColor(v.color, vertices[corners[0]].color)) return false;
    }
    if (cornerMask != 15) return false;
    const SDL_FPoint& d0 = vertices[shared[0]].position;
    const SDL_FPoint& d1 = vertices[shared[1]].position;
    // The shared corners must differ in both x and y. Triangles that share a side of the rectangle
    // would overlap and leave part of it bare.
    if (near(d0.x, d1.x, kPixel) || near(d0.y, d1.y, kPixel)) return false;
    // Every corner must agree with the texture running along the axes.
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& v = vertices[corners[k]];
        const float u = near(v.position.x, minX, kPixel) ? u0 : u1;
        const float w = near(v.position.y, minY, kPixel) ? v0 : v1;
        if (!near(v.tex_coord.x, u, 1e-6f) || !near(v.tex_coord.y, w, 1e-6f)) return false;
    }
    const float sx0 = u0 * textureWide, sx1 = u1 * textureWide;
    const float sy0 = v0 * textureHigh, sy1 = v1 * textureHigh;
    // Mirrored and empty texture ranges end here. The negated form also turns away NaN, which
    // fails the comparison.
    if (!(sx1 > sx0) || !(sy1 > sy0)) return false;
    // The whole texel edge an edge stands for (inward is +1 for a first edge,
    // -1 for a last one); false when it stands for none.
    auto wholeEdge = [smooth](float s, float inward, float& r) {
        r = std::round(s);
        if (near(s, r, kPixel)) return true;
        if (!smooth) return false;
        r = std::round(s - 0.5f * inward);
        return near(s, r + 0.5f * inward, kPixel);
    };
    float rx0 = 0, rx1 = 0, ry0 = 0, ry1 = 0;
    if (!wholeEdge(sx0, 1, rx0) || !wholeEdge(sx1, -1, rx1) || !wholeEdge(sy0, 1, ry0) ||
        !wholeEdge(sy1, -1, ry1))
        return false;
    if (rx0 < 0 || ry0 < 0 || rx1 > textureWide || ry1 > textureHigh) return false;
    out.source = {static_cast<int>(rx0), static_cast<int>(ry0), static_cast<int>(rx1 - rx0),
                  static_cast<int>(ry1 - ry0)};
    out.x0 = minX;
    out.y0 = minY;
    out.x1 = maxX;
    out.y1 = maxY;
    out.color = vertices[corners[0]].color;
    return true;
}

// Draws into a surface in memory. A set surface_ is what the other methods go by to tell this
// device from a window, and the band queue exists for this device alone. An early return hands the
// half-built object to the destructor, which checks each handle before freeing it.
std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->alphaBoxes_ = std::make_unique<soft::AlphaBoxes>();
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->surface_) {
        logMessage(LogLevel::Error, kTag, "cannot create surface: %s", SDL_GetError());
        return nullptr;
    }
    r->bands_ = std::make_unique<soft::BandQueue>(soft::defaultBandThreads(), height);
    if (!r->createDevice()) return nullptr;
    return r;
}

// Starts SDL's video part if nobody has yet. With neither surface nor band queue, a window leaves
// its drawing to SDL.
std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logMessage(LogLevel::Error, kTag, "no video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->alphaBoxes_ = std::make_unique<soft::AlphaBoxes>();
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_SHOWN);
    if (!r->window_) {
        logMessage(LogLevel::Error, kTag, "cannot open window: %s", SDL_GetError());
        return nullptr;
    }
    if (!r->createDevice()) return nullptr;
    return r;
}

// Runs once at creation and again from recreateDevice, with the surface or window already in
// place. A window falls back to SDL's software renderer when no accelerated one with render
// targets can be had.
bool SdlRenderer::createDevice() {
    if (surface_) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        logMessage(LogLevel::Error, kTag, "cannot create renderer: %s", SDL_GetError());
        return false;
    }
    // Comes after the renderer is made, since getHeight asks the renderer and answers 0 without
    // one.
    screenHeight_ = static_cast<float>(getHeight());
    SDL_RendererInfo info;
    // Also true for a window that fell back to software, so software_ does not imply surface_.
    // Code that touches the surface's pixels has to test surface_ itself.
    software_ =
        surface_ || (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
    return true;
}

// Folds the key's fields in one after another, so equal numbers in different fields still give
// different sums: a 10x20 copy and a 20x10 copy do not simply cancel out.
size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (int v : {static_cast<int>(k.version), k.x, k.y, k.w, k.h, k.width, k.height, k.linear ? 1 : 0})
        h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

// The queue is drawn first because its work reads texture pixels and writes the surface. The
// renderer goes before the surface or window it draws into.
SdlRenderer::~SdlRenderer() {
    drawQueued();
    // The device frees its textures; the textures only forget them.
    for (auto& [texture, copy] : copies_) texture->forgetDeviceTexture();
    copies_.clear();
    scaled_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// Ends all drawing under way, drops what belongs to the old device and builds a new one. Ordinary
// textures are uploaded again at their next use; render textures have no other source for their
// pixels, so they are read back beforehand if asked for.
bool SdlRenderer::recreateDevice(bool keepRenderTargets) {
    flush();
    clearIfPending();
    drawQueued();
    std::vector<std::pair<RefPtr<Texture2D>, Image>> kept;
    if (keepRenderTargets) {
        for (auto& [texture, copy] : copies_) {
            if (texture->isRenderTarget()) kept.emplace_back(texture, Image());
        }
        // Read in a second loop because readTexturePixels goes through deviceTexture, which may
        // change copies_ while it is being walked. The RefPtr in the list holds each texture until
        // its pixels are back.
        for (auto& [texture, pixels] : kept) pixels = readTexturePixels(texture.get());
    }
    batchTexture_ = nullptr;
    targets_.clear();
    for (auto& [texture, copy] : copies_) texture->forgetDeviceTexture();
    copies_.clear();
    scaled_.clear();  // the device frees them
    alphaBoxes_->forget();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (!createDevice()) return false;
    for (auto& [texture, pixels] : kept) {
        // A render texture that could not be read is left out here and starts transparent when it
        // is next used.
        SDL_Texture* device = pixels.isValid() ? deviceTexture(texture.get()) : nullptr;
        if (device)
            SDL_UpdateTexture(device, nullptr, pixels.getSurface()->pixels, pixels.getSurface()->pitch);
    }
    return true;
}

void SdlRenderer::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        logMessage(LogLevel::Warn, kTag, "render device lost; recreating");
        // After a device reset SDL's textures have lost their contents, so there is nothing worth
        // reading back from the render textures.
        recreateDevice(false);
    }
}

// SDL answers with the size of the current render target, if one is set, and not that of the
// frame.
int SdlRenderer::getWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::getHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::setViewTransform(float scaleX, float scaleY, const Point& viewportOrigin) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    viewportOrigin_ = viewportOrigin;
}

// While a shared GLView is followed, each frame takes its scale and origin from there and writes
// over what setViewTransform gave.
void SdlRenderer::applyView() {
    if (!followGLView_ || !GLView::hasSharedGLView()) return;
    const GLView* view = GLView::sharedGLView();
    scaleX_ = view->getScaleX();
    scaleY_ = view->getScaleY();
    viewportOrigin_ = view->getViewPortRect().origin;
}

// Brings the state back to an empty frame: a base still owed is paid, and clips and render targets
// left over from the frame before are dropped, so an unmatched push does not reach into this one.
void SdlRenderer::beginFrame() {
    if (!renderer_) return;
    if (bands_) bands_->frameBegins();
    settleBase();
    applyView();
    screenHeight_ = static_cast<float>(getHeight());
    drawCalls_ = 0;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    targets_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    if (++frame_ % kScaledCopySweep == 0) ageScaledCopies();
    // With rectangle copies the clear waits: an opaque first rectangle over
    // the whole frame makes it needless.
    clearPending_ = true;
    if (!(software_ && rectangleCopies_)) clearIfPending();
}

// Callers use this to make the frame complete before something else is drawn, which is why the
// base is settled even when no clear is waiting. SDL clears the current target, so it has to run
// while the frame is still that target.
void SdlRenderer::clearIfPending() {
    settleBase();
    if (!clearPending_ || !renderer_) return;
    // Dropped before drawing, so the clear happens once.
    clearPending_ = false;
    drawQueuedBeforeSdl();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

// The last batch goes first, as it may still cover the whole frame and spare the clear. A frame
// without drawing gets its clear colour here. The band queue must be empty before SDL presents.
void SdlRenderer::endFrame() {
    if (!renderer_) return;
    flush();
    clearIfPending();
    drawQueued();
    if (bands_) bands_->frameEnds();
    SDL_RenderPresent(renderer_);
}

// The frame counts y upwards from the bottom while SDL counts down: with a height of 720, a y
// scale of 2 and no origin, y = 10 lands on 700. Inside a render texture the point is scaled and y
// is not turned over.
SDL_FPoint SdlRenderer::toPixels(const Point& p) const {
    if (!targets_.empty()) {
        const float s = targets_.back().scale;
        return {p.x * s, p.y * s};
    }
    return {viewportOrigin_.x + p.x * scaleX_, screenHeight_ - (viewportOrigin_.y + p.y * scaleY_)};
}

// Picks how many rows the device copy holds: an eighth, a quarter or half of the height, or all of
// it. With 2048 rows and 300 wanted, 256 are too few and 512 are taken. A 1024x1024 texture, at 4
// bytes a pixel, is just big enough to qualify. drawGeometry counts on the ratio being a power of
// two.
int SdlRenderer::deviceRows(const Texture2D* texture, int rows) const {
    const int h = texture->getPixelsHigh();
    // Only big file sheets of the off-screen device, decoded row by row.
    constexpr long long kPartialBytes = 4ll << 20;
    if (!software_ || rows < 0 || rows >= h || texture->isRenderTarget() || texture->getSurface() ||
        texture->getFilePath().empty() || 4ll * texture->getPixelsWide() * h < kPartialBytes)
        return h;
    for (int shift = 3; shift >= 1; --shift)
        if (h % (1 << shift) == 0 && (h >> shift) >= rows) return h >> shift;
    return h;
}

int SdlRenderer::batchRows() const {
    if (!batchTexture_) return -1;
    float bottom = 0;
    for (const SDL_Vertex& v : batchVertices_) bottom = std::max(bottom, v.tex_coord.y);
    // Two rows more: filtering and the rasteriser's texel corners reach that far.
    const double rows = std::ceil(static_cast<double>(bottom) * batchTexture_->getPixelsHigh()) + 2;
    return rows >= batchTexture_->getPixelsHigh() ? batchTexture_->getPixelsHigh() : static_cast<int>(rows);
}

// Returns the device's copy of a texture, making or refreshing it as needed. A copy serves as long
// as its version matches and it holds enough rows; a row count below zero or beyond the height
// asks for all of them. Null means the texture cannot be drawn now.
SDL_Texture* SdlRenderer::deviceTexture(Texture2D* texture, int rows) {
    if (!texture || !renderer_) return nullptr;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (rows < 0 || rows > h) rows = h;
    auto it = copies_.find(texture);
    if (it != copies_.end() && it->second.version == texture->getVersion() && it->second.rows >= rows)
        return it->second.texture;
    // Its texels may be the ones about to change (a new copy's are read by nothing queued).
    settleBase();
    // Queued band work may still read the old copy's pixels, so it has to be done before they are
    // overwritten or freed.
    if (it != copies_.end()) drawQueued();
    alphaBoxes_->forget();
    if (w <= 0 || h <= 0) return nullptr;
    // A copy that grows keeps the rows it had.
    if (it != copies_.end() && it->second.version == texture->getVersion())
        rows = std::max(rows, it->second.rows);
    int high = deviceRows(texture, rows);
    SDL_Texture* device = it != copies_.end() ? it->second.texture : nullptr;
    if (device) {
        int dw = 0, dh = 0;
        SDL_QueryTexture(device, nullptr, nullptr, &dw, &dh);
        // A file or memory texture of unchanged size is refilled in place. A render texture is
        // made anew, which also clears it.
        if (dw != w || dh != high || texture->isRenderTarget()) {
            SDL_DestroyTexture(device);
            device = nullptr;
        }
    }
    // Runs at most twice: first with part of the rows and then, if those cannot be decoded, with
    // the whole height, where the loop ends without decoding.
    for (;;) {
        if (!device) {
            // Software textures stream: their pixels can then be read for the
            // triangles this renderer rasterises itself (the copy is the same).
            device = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                       texture->isRenderTarget() ? SDL_TEXTUREACCESS_TARGET
                                       : software_               ? SDL_TEXTUREACCESS_STREAMING
                                                                 : SDL_TEXTUREACCESS_STATIC,
                                       w, high);
            if (!device) {
                logMessage(LogLevel::Error, kTag, "cannot create a %dx%d texture: %s", w, high,
                           SDL_GetError());
                if (it != copies_.end()) copies_.erase(it);
                texture->forgetDeviceTexture();
                return nullptr;
            }
            // SDL promises nothing about the contents of a new texture, so a render texture starts
            // out transparent. The target in use before is put back afterwards.
            if (texture->isRenderTarget()) {
                SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
                SDL_SetRenderTarget(renderer_, device);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
                SDL_RenderClear(renderer_);
                SDL_SetRenderTarget(renderer_, previous);
            }
        }
        if (high == h || decodeIntoDevice(texture, device, high)) break;
        // Not a file the rows can be read from: the whole image.
        SDL_DestroyTexture(device);
        device = nullptr;
        high = h;
    }
    if (high < h) {
        // Decoded where the device keeps it.
    } else if (!texture->isRenderTarget() && software_ && decodeIntoDevice(texture, device, h)) {
        // Decoded where the device keeps it.
    } else if (!texture->isRenderTarget()) {
        // The last way in: the whole image is loaded into memory and copied over. If that fails
        // too, the entry and the texture's link to the device go, so the next use starts afresh.
        SDL_Surface* pixels = texture->loadSurface();
        if (!pixels) {
            logMessage(LogLevel::Error, kTag, "no pixels for a %dx%d texture (%s)", w, h,
                       texture->getFilePath().c_str());
            SDL_DestroyTexture(device);
            if (it != copies_.end()) copies_.erase(it);
            texture->forgetDeviceTexture();
            return nullptr;
        }
        SDL_UpdateTexture(device, nullptr, pixels->pixels, pixels->pitch);
    }
    // The entry is written over on the next line, and its mirror with the old contents would be
    // lost along with it.
    if (it != copies_.end() && it->second.mirror) retire(it->second.mirror);
    copies_[texture] = {device, texture->getVersion(), high};
    texture->setDeviceTexture(this, device);
    texture->pixelsUploaded();
    return device;
}

// Lets the file's rows be written straight into the streaming texture, without an image in
// between. False tells the caller to take another way: the texture already has its pixels in
// memory, SDL will not lock the device texture, or the decoding failed.
bool SdlRenderer::decodeIntoDevice(Texture2D* texture, SDL_Texture* device, int rows) {
    if (texture->getSurface()) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(device, nullptr, &pixels, &pitch) != 0) return false;
    const bool decoded = texture->decodeInto(static_cast<uint8_t*>(pixels), pitch, rows);
    SDL_UnlockTexture(device);
    return decoded;
}

// A waiting base or queued band work may still read the scaled copies, so both are drawn before
// those are freed.
void SdlRenderer::textureDestroyed(Texture2D* texture) {
    settleBase();
    drawQueued();
    alphaBoxes_->forget();
    dropScaledCopies(texture);
    auto it = copies_.find(texture);
    if (it == copies_.end()) return;
    if (batchTexture_ == texture) {
        flush();
        batchTexture_ = nullptr;
    }
    if (it->second.mirror) SDL_DestroyTexture(it->second.mirror);
    SDL_DestroyTexture(it->second.texture);
    copies_.erase(it);
}

// Frees what can be read from its file again. Render textures and textures without a path stay,
// because their pixels might exist nowhere else. The next draw with a dropped texture uploads it
// once more.
void SdlRenderer::dropFileTextureCopies() {
    flush();
    settleBase();  // a waiting backdrop may be read from one of them
    drawQueued();
    alphaBoxes_->forget();
    for (auto it = copies_.begin(); it != copies_.end();) {
        Texture2D* texture = it->first;
        if (texture->isRenderTarget() || texture->getFilePath().empty()) {
            ++it;
            continue;
        }
        dropScaledCopies(texture);
        // The batch was flushed above, so nothing in it still needs the texture.
        if (batchTexture_ == texture) batchTexture_ = nullptr;
        SDL_DestroyTexture(it->second.texture);
        texture->forgetDeviceTexture();
        it = copies_.erase(it);
    }
}

// Sends the gathered triangles on and empties the batch. Texture and blend mode stay set, so
// drawing that follows with the same ones starts a new batch. Methods that change the target, the
// clip or the drawing order call this first, since the batch belongs to the state it was gathered
// under.
void SdlRenderer::flush() {
    if (batchIndices_.empty() || !renderer_) {
        // Vertices can be here without indices, when every triangle named a vertex out of range.
        batchVertices_.clear();
        batchIndices_.clear();
        return;
    }
    SDL_Texture* device = batchTexture_ ? deviceTexture(batchTexture_, batchRows()) : nullptr;
    if (batchTexture_ && !device) {
        batchVertices_.clear();
        batchIndices_.clear();
        return;
    }
    // Software devices split the batch into rectangle copies and loose triangles. The other way
    // draws it whole and needs the clear done first, as it makes no check for a rectangle covering
    // the frame.
    if (device && software_ && rectangleCopies_) {
        copyBatch(device);
    } else {
        clearIfPending();
        drawGeometry(device, batchIndices_.data(), batchIndices_.size());
    }
    ++drawCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlRenderer::drawGeometry(SDL_Texture* device, const int* indices, size_t count) {
    if (bands_ && targets_.empty() && count > 0) {
        // SDL draws these into the surface within their box (a pixel more each way for rounding).
        float top = batchVertices_[static_cast<size_t>(indices[0])].position.y, bottom = top;
        for (size_t i = 1; i < count; ++i) {
            const float y = batchVertices_[static_cast<size_t>(indices[i])].position.y;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // Only y and height count, as drawQueuedBeforeSdl works by rows. From 10.4 to 20.2 this
        // gives y = 9 and a height of 11 + 3 = 14, so rows 9 to 22 are drawn first.
        const SDL_Rect area{0, static_cast<int>(std::floor(top)) - 1, 1,
                            static_cast<int>(std::ceil(bottom) - std::floor(top)) + 3};
        drawQueuedBeforeSdl(&area);
    }
    if (software_) {
        // SDL's software rasteriser draws an upright quad as a copy whose left
        // edge and width are each cut to whole pixels, so neighbours meeting at
        // a fractional pixel leave a column or row between them; on whole
        // pixels their shared edges stay shared.
        for (SDL_Vertex& v : batchVertices_) {
            v.position.x = std::round(v.position.x);
            v.position.y = std::round(v.position.y);
        }
    }
    // SDL takes the blend mode for textured triangles from the texture and for plain ones from the
    // renderer, so both are set.
    if (device) {
        SDL_SetTextureBlendMode(device, sdlBlend(batchBlend_));
        SDL_SetTextureScaleMode(device,
                                batchTexture_->isAntiAliased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    const SDL_Vertex* vertices = batchVertices_.data();
    int rows = 0;
    if (device && SDL_QueryTexture(device, nullptr, nullptr, nullptr, &rows) == 0 && batchTexture_ &&
        rows < batchTexture_->getPixelsHigh()) {
        // A copy of the top rows: SDL counts texture rows in its height. The
        // ratio is a power of two, so the texel SDL finds is the same.
        const float scale = static_cast<float>(batchTexture_->getPixelsHigh() / rows);
        scaledVertices_.assign(batchVertices_.begin(), batchVertices_.end());
        for (SDL_Vertex& v : scaledVertices_) v.tex_coord.y *= scale;
        vertices = scaledVertices_.data();
    }
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_));
    SDL_RenderGeometry(renderer_, device, vertices, static_cast<int>(batchVertices_.size()), indices,
                       static_cast<int>(count));
}

// Walks the batch in order and sorts it into rectangles, which are copied one by one, and loose
// triangles, which are gathered and drawn together before the next rectangle or at the end.
void SdlRenderer::copyBatch(SDL_Texture* device) {
    const int wide = batchTexture_->getPixelsWide(), high = batchTexture_->getPixelsHigh();
    const size_t n = batchIndices_.size();
    looseIndices_.clear();
    auto drawLoose = [&] {
        if (looseIndices_.empty()) return;
        // While a base waits, only the cells beneath these triangles need it. In the other cases
        // the frame is made complete first.
        if (clearPending_ || !base_.waiting || !targets_.empty()) {
            clearIfPending();
        } else {
            float minX = batchVertices_[static_cast<size_t>(looseIndices_[0])].position.x, maxX = minX;
            float minY = batchVertices_[static_cast<size_t>(looseIndices_[0])].position.y, maxY = minY;
            for (int index : looseIndices_) {
                const SDL_FPoint& p = batchVertices_[static_cast<size_t>(index)].position;
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            // A pixel either side for the rounding of the corners.
            settleBase({static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
                        static_cast<int>(std::ceil(maxX - minX)) + 3,
                        static_cast<int>(std::ceil(maxY - minY)) + 3});
        }
        rasterise(device);
        looseIndices_.clear();
    };
    size_t i = 0;
    while (i < n) {
        RectangleCopy copy;
        if (i + 6 <= n && findRectangle(batchVertices_.data(), &batchIndices_[i], wide, high,
                                        batchTexture_->isAntiAliased(), copy)) {
            drawLoose();  // keeps the drawing order
            copyRectangle(device, copy);
            i += 6;
            continue;
        }
        // One triangle further, not two, so a rectangle that begins after an odd triangle is still
        // found: with one triangle ahead of a quad, indices 0 to 2 are loose and 3 to 8 form the
        // rectangle.
        const size_t end = std::min(n, i + 3);
        looseIndices_.insert(looseIndices_.end(), batchIndices_.begin() + static_cast<long>(i),
                             batchIndices_.begin() + static_cast<long>(end));
        i = end;
    }
    drawLoose();
}

// True when the six corners use just two x and two y values, taking values within half a pixel as
// the same: 10, 10.3 and 50 count as two. A third value on either axis ends the test, and a flat
// pair with one value on an axis fails it.
bool SdlRenderer::uprightPair(const int* six) const {
    float xs[2], ys[2];
    int nx = 0, ny = 0;
    for (int k = 0; k < 6; ++k) {
        const SDL_FPoint& p = batchVertices_[static_cast<size_t>(six[k])].position;
        auto file = [](float value, float* seen, int& n) {
            for (int j = 0; j < n; ++j)
                if (near(seen[j], value, 0.5f)) return true;
            if (n == 2) return false;
            seen[n++] = value;
            return true;
        };
        if (!file(p.x, xs, nx) || !file(p.y, ys, ny)) return false;
    }
    return nx == 2 && ny == 2;
}

// Draws the loose triangles partly through the band queue and partly through SDL. Both write the
// same surface, so whenever the drawing passes from one to the other, what was handed over earlier
// has to be in place first.
void SdlRenderer::rasterise(SDL_Texture* device) {
    // Only into the off-screen surface, from a texture whose pixels can be
    // read; the rest, and pairs SDL copies as upright rectangles, stay SDL's.
    void* texels = nullptr;
    int pitch = 0;
    if (!surface_ || !targets_.empty() || !batchTexture_ || !readableTexels(device, texels, pitch)) {
        drawGeometry(device, looseIndices_.data(), looseIndices_.size());
        return;
    }
    // The full height is given even if the copy holds just the top rows, since texture coordinates
    // are fractions of the full height. batchRows has made sure that the rows this batch reads are
    // there.
    const soft::Pixels texture{static_cast<uint8_t*>(texels), pitch, batchTexture_->getPixelsWide(),
                               batchTexture_->getPixelsHigh()};
    const soft::Pixels target = frame();
    SDL_Rect clip{0, 0, surface_->w, surface_->h};
    // An empty intersection becomes an empty clip, so triangles outside it leave no pixels.
    if (!clips_.empty() && !SDL_IntersectRect(&clip, &clips_.back(), &clip)) clip = {0, 0, 0, 0};
    sdlIndices_.clear();
    auto handToSdl = [&] {
        if (sdlIndices_.empty()) return;
        drawGeometry(device, sdlIndices_.data(), sdlIndices_.size());
        sdlIndices_.clear();
    };
    // True while SDL has been given nothing since its last flush. Adding to sdlIndices_ resets it,
    // so a run of triangles drawn here flushes SDL once.
    bool flushed = false;
    const size_t n = looseIndices_.size();
    for (size_t i = 0; i + 2 < n;) {
        if (i + 6 <= n && uprightPair(&looseIndices_[i])) {
            sdlIndices_.insert(sdlIndices_.end(), looseIndices_.begin() + static_cast<long>(i),
                               looseIndices_.begin() + static_cast<long>(i + 6));
            flushed = false;
            i += 6;
            continue;
        }
        SDL_Vertex v[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = batchVertices_[static_cast<size_t>(looseIndices_[i + static_cast<size_t>(k)])];
            // The same rounding as in drawGeometry, so that a triangle drawn here and a neighbour
            // drawn by SDL still share their edge.
            v[k].position.x = std::round(v[k].position.x);
            v[k].position.y = std::round(v[k].position.y);
        }
        if (!soft::drawable(v[0], v[1], v[2])) {
            sdlIndices_.insert(sdlIndices_.end(), looseIndices_.begin() + static_cast<long>(i),
                               looseIndices_.begin() + static_cast<long>(i + 3));
            flushed = false;
            i += 3;
            continue;
        }
        // SDL's earlier triangles come before this one in the batch and have to lie beneath it.
        handToSdl();
        if (!flushed) {
            SDL_RenderFlush(renderer_);  // what SDL has queued goes first
            flushed = true;
        }
        soft::Triangle triangle;
        if (soft::prepareTriangle(clip, texture, v[0], v[1], v[2], batchBlend_, alphaBoxes_.get(), triangle))
            bands().triangle(target, triangle);
        i += 3;
    }
    handToSdl();
}

// Tries the cheapest way first: hold a full-frame backdrop back as the base, copy opaque rows,
// blend the copy here, and at last let SDL draw it. Each attempt that returns false has drawn
// nothing, so the next can take over.
void SdlRenderer::copyRectangle(SDL_Texture* device, const RectangleCopy& copy) {
    // Whole pixels by rounding each edge: neighbours share their edges exactly.
    const int x0 = static_cast<int>(std::lround(copy.x0)), x1 = static_cast<int>(std::lround(copy.x1));
    const int y0 = static_cast<int>(std::lround(copy.y0)), y1 = static_cast<int>(std::lround(copy.y1));
    // Edges at 10.4 and 20.6 become 10 and 21, a width of 11; a neighbour that starts at 20.6
    // starts at 21 too.
    const SDL_Rect target{x0, y0, x1 - x0, y1 - y0};
    if (target.w <= 0 || target.h <= 0) return;
    int targetWide = 0, targetHigh = 0;
    SDL_GetRendererOutputSize(renderer_, &targetWide, &targetHigh);
    if (!targets_.empty()) {
        targetWide = targets_.back().texture->getPixelsWide();
        targetHigh = targets_.back().texture->getPixelsHigh();
    }
    // Stands before the clear is looked at, so a rectangle off the target does not bring the clear
    // on.
    if (x1 <= 0 || y1 <= 0 || x0 >= targetWide || y0 >= targetHigh) return;
    BlendMode blend = batchBlend_;
    const SDL_Rect& s = copy.source;
    // Blending fully opaque texels gives the texels themselves, so a plain copy has the same
    // result and opens the quicker ways below.
    if (blend == BlendMode::Alpha && copy.color.a == 255 && batchTexture_->isOpaque(s.x, s.y, s.w, s.h))
        blend = BlendMode::None;
    bool coversFrame = false;
    if (clearPending_) {
        // The clear may be left out if this rectangle writes every pixel of the frame. A clip, a
        // render target, blending or an uncovered edge would let the missing clear show.
        const bool covers = blend == BlendMode::None && copy.color.a == 255 && targets_.empty() &&
                            clips_.empty() && x0 <= 0 && y0 <= 0 && x1 >= targetWide && y1 >= targetHigh;
        coversFrame = covers;
        if (covers)
            clearPending_ = false;
        else
            clearIfPending();
    }
    if (base_.waiting && !targets_.empty()) settleBase();
    SDL_Texture* from = device;
    const SDL_Rect* fromRect = &s;
    if (s.w != target.w || s.h != target.h) {
        // The scaled copy holds just this rectangle, so it is used whole. Without one, the source
        // keeps its size and SDL stretches it in the last step.
        if (SDL_Texture* scaled = scaledCopy(device, s, target.w, target.h)) {
            from = scaled;
            fromRect = nullptr;
        }
    }
    // Opaque texels at their size: rows copied straight into the surface, as
    // SDL's copy would but through the cache (SDL's streams past it).
    const bool opaque = blend == BlendMode::None && copy.color.r == 255 && copy.color.g == 255 &&
                        copy.color.b == 255 && copy.color.a == 255;
    if (opaque && coversFrame && startBase(from, fromRect, target)) return;
    if (opaque && copyOpaque(from, fromRect, target)) return;
    // From here on the result may depend on what lies beneath, so the base has to be in place
    // under the part that is drawn. Nothing is settled for a rectangle outside the clip.
    if (base_.waiting) {
        SDL_Rect drawn = target;
        if (!clips_.empty() && !SDL_IntersectRect(&target, &clips_.back(), &drawn)) drawn = {0, 0, 0, 0};
        settleBase(drawn);
    }
    if (blend == BlendMode::Alpha && copyBlended(from, fromRect, target, copy.color)) return;
    drawQueuedBeforeSdl(&target);
    SDL_SetTextureBlendMode(from, sdlBlend(blend));
    SDL_SetTextureColorMod(from, copy.color.r, copy.color.g, copy.color.b);
    SDL_SetTextureAlphaMod(from, copy.color.a);
    if (from == device)
        SDL_SetTextureScaleMode(device,
                                batchTexture_->isAntiAliased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, from, fromRect, &target);
    // Colour and alpha belong to the texture and not to this one copy, so they go back to neutral
    // for whoever draws with it next.
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
}

// Stretches a piece of a texture once and keeps the result, so later frames can copy it at its own
// size. The key holds the version, so changed pixels miss the old copy, which then goes by age.
// Null means no copy could be had, and the caller carries on without.
SDL_Texture* SdlRenderer::scaledCopy(SDL_Texture* device, const SDL_Rect& source, int w, int h) {
    const bool linear = batchTexture_->isAntiAliased();
    const ScaledKey key{
        batchTexture_, batchTexture_->getVersion(), source.x, source.y, source.w, source.h, w, h, linear};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    if (scaled_.size() >= kMaxScaledCopies) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // With blending off and neutral colours the texels arrive with their alpha unchanged; tint and
    // blending are applied when the copy is drawn.
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(device, 255, 255, 255);
    SDL_SetTextureAlphaMod(device, 255);
    SDL_SetTextureScaleMode(device, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, device, &source, nullptr);
    if (surface_) copy = readableCopy(copy, w, h);
    restoreTarget(previous);
    scaled_.emplace(key, ScaledCopy{copy, frame_});
    return copy;
}

// Swaps a render target for a streaming texture with the same pixels, which can be locked and
// read. Takes over the texture given: it is destroyed on success and handed back on failure, so
// the caller is left with one texture either way. The texture must still be the current target, as
// that is what SDL reads.
SDL_Texture* SdlRenderer::readableCopy(SDL_Texture* drawn, int w, int h) {
    SDL_Texture* readable =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!readable || SDL_LockTexture(readable, nullptr, &pixels, &pitch) != 0) {
        if (readable) SDL_DestroyTexture(readable);
        return drawn;
    }
    // Reads the new copy, not the surface: nothing queued meets it.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels, pitch) == 0;
    SDL_UnlockTexture(readable);
    if (!read) {
        SDL_DestroyTexture(readable);
        return drawn;
    }
    SDL_DestroyTexture(drawn);
    return readable;
}

// Checks whether a rectangle can be copied without SDL and, if so, gives its first texel and the
// clip. That takes the off-screen surface as target, equal sizes and readable pixels.
bool SdlRenderer::straightSource(SDL_Texture* from, const SDL_Rect* fromRect, const SDL_Rect& target,
                                 soft::Pixels& source, SDL_Rect& clip) {
    void* texels = nullptr;
    int pitch = 0, wide = 0, high = 0;
    if (!surface_ || !targets_.empty() || SDL_QueryTexture(from, nullptr, nullptr, &wide, &high) != 0)
        return false;
    const SDL_Rect whole{0, 0, wide, high};
    const SDL_Rect& region = fromRect ? *fromRect : whole;
    // Only copies at their size (a rectangle whose scaled copy could not be made is not one).
    if (region.w != target.w || region.h != target.h || !readableTexels(from, texels, pitch)) return false;
    // For a region at 64,32 and a pitch of 4096 this is 32 * 4096 + 64 * 4 = 131328 bytes in. The
    // pitch stays that of the whole texture.
    source = {static_cast<uint8_t*>(texels) + static_cast<size_t>(region.y) * pitch +
                  static_cast<size_t>(region.x) * 4,
              pitch, region.w, region.h};
    clip = {0, 0, surface_->w, surface_->h};
    if (!clips_.empty() && !SDL_IntersectRect(&clip, &clips_.back(), &clip)) clip = {0, 0, 0, 0};
    SDL_RenderFlush(renderer_);  // what SDL has queued goes first
    return true;
}

// True means dealt with, which includes a rectangle clipped away completely. False means nothing
// was drawn.
bool SdlRenderer::copyOpaque(SDL_Texture* from, const SDL_Rect* fromRect, const SDL_Rect& target) {
    soft::Pixels source;
    SDL_Rect clip, drawn;
    if (!straightSource(from, fromRect, target, source, clip)) return false;
    if (!SDL_IntersectRect(&target, &clip, &drawn)) return true;
    // Comes before the copy is queued, because cells it covers in part need the base beneath them.
    coverBase(drawn);
    // Skips what the clip cuts off: a target at -10 drawn from 0 starts ten texels, or 40 bytes,
    // into the row.
    const int sx = drawn.x - target.x, sy = drawn.y - target.y;
    bands().copy(frame(), drawn,
                 source.data + static_cast<size_t>(sy) * source.pitch + static_cast<size_t>(sx) * 4,
                 source.pitch);
    return true;
}

// Notes down a backdrop that covers the frame instead of copying it, and marks each cell as owed.
// Later opaque copies strike out the cells they cover whole, so pixels that would be hidden are
// not written. The texel pointer is borrowed: the base must be settled before the texture behind
// it changes or is freed.
bool SdlRenderer::startBase(SDL_Texture* from, const SDL_Rect* fromRect, const SDL_Rect& target) {
    soft::Pixels source;
    SDL_Rect clip;
    if (!straightSource(from, fromRect, target, source, clip)) return false;
    base_.texels = source.data;
    base_.pitch = source.pitch;
    base_.x = target.x;
    base_.y = target.y;
    // Rounded up, so a cut-off cell at the edge counts: with cells of 64, say, a width of 1000
    // takes 16 columns.
    base_.columns = (surface_->w + Base::kCell - 1) / Base::kCell;
    base_.rows = (surface_->h + Base::kCell - 1) / Base::kCell;
    base_.owed.assign(static_cast<size_t>(base_.columns) * static_cast<size_t>(base_.rows), 1);
    base_.waiting = true;
    return true;
}

// Pays whatever is still owed and ends the waiting. The area may reach past the surface, as the
// copying below cuts it off.
void SdlRenderer::settleBase() {
    if (base_.waiting) settleBase({0, 0, base_.columns * Base::kCell, base_.rows * Base::kCell});
    base_.waiting = false;
}

// Copies the owed cells that the area touches and leaves the base waiting for the rest. Works by
// whole cells, so a single pixel is enough to settle the cell around it.
void SdlRenderer::settleBase(const SDL_Rect& area) {
    if (!base_.waiting || area.w <= 0 || area.h <= 0) return;
    constexpr int kCell = Base::kCell;
    const int cx0 = std::max(0, area.x / kCell),
              cx1 = std::min(base_.columns - 1, (area.x + area.w - 1) / kCell);
    const int cy0 = std::max(0, area.y / kCell),
              cy1 = std::min(base_.rows - 1, (area.y + area.h - 1) / kCell);
    for (int cy = cy0; cy <= cy1; ++cy) {
        uint8_t* owed = base_.owed.data() + static_cast<size_t>(cy) * base_.columns;
        for (int cx = cx0; cx <= cx1;) {
            if (!owed[cx]) {
                ++cx;
                continue;
            }
            // A run of owed cells, copied row by row.
            const int first = cx;
            while (cx <= cx1 && owed[cx]) owed[cx++] = 0;
            const int px0 = first * kCell, px1 = std::min(cx * kCell, surface_->w);
            const int py0 = cy * kCell, py1 = std::min((cy + 1) * kCell, surface_->h);
            // The backdrop may begin left of or above the frame: with base_.x at -8, the pixel at
            // 0 comes from texel 8.
            bands().copy(frame(), {px0, py0, px1 - px0, py1 - py0},
                         base_.texels + static_cast<ptrdiff_t>(py0 - base_.y) * base_.pitch +
                             static_cast<ptrdiff_t>(px0 - base_.x) * 4,
                         base_.pitch);
        }
    }
}

// Expects a rectangle within the surface, as copyOpaque has clipped it, since the cell numbers are
// used unchecked. With cells of 64, say, a copy from 10 to 200 touches columns 0 to 3: 0 and 3 are
// covered in part and settled, while 1 and 2 are struck out.
void SdlRenderer::coverBase(const SDL_Rect& drawn) {
    if (!base_.waiting || drawn.w <= 0 || drawn.h <= 0) return;
    constexpr int kCell = Base::kCell;
    const int cx0 = drawn.x / kCell, cx1 = (drawn.x + drawn.w - 1) / kCell;
    const int cy0 = drawn.y / kCell, cy1 = (drawn.y + drawn.h - 1) / kCell;
    const int right = drawn.x + drawn.w, bottom = drawn.y + drawn.h;
    for (int cy = cy0; cy <= cy1; ++cy) {
        // Cells the copy writes in part take the base first; those it writes whole never do.
        if (cy * kCell < drawn.y || std::min((cy + 1) * kCell, surface_->h) > bottom) {
            settleBase({cx0 * kCell, cy * kCell, (cx1 - cx0 + 1) * kCell, 1});
            continue;
        }
        int first = cx0, last = cx1;
        if (cx0 * kCell < drawn.x) {
            settleBase({cx0 * kCell, cy * kCell, 1, 1});
            ++first;
        }
        // The cell's end is cut to the surface, so a copy that reaches the right edge covers the
        // last cell whole. If the only cell was settled just above, last is below first and
        // nothing is left to do.
        if (std::min((cx1 + 1) * kCell, surface_->w) > right && last >= first) {
            settleBase({cx1 * kCell, cy * kCell, 1, 1});
            --last;
        }
        if (last >= first)
            std::memset(base_.owed.data() + static_cast<size_t>(cy) * base_.columns + first, 0,
                        static_cast<size_t>(last - first + 1));
    }
}

bool SdlRenderer::blendsCopiesItself() {
    return soft::blendCopyMatchesSdl();
}

// Blends only when the result matches SDL's, so a picture does not depend on which of the two drew
// it. False leaves the copy to SDL.
bool SdlRenderer::copyBlended(SDL_Texture* from, const SDL_Rect* fromRect, const SDL_Rect& target,
                              const SDL_Color& color) {
    soft::Pixels source;
    SDL_Rect clip;
    if (!soft::blendCopyMatchesSdl() || !straightSource(from, fromRect, target, source, clip)) return false;
    bands().blend(frame(), clip, target.x, target.y, source, color);
    return true;
}

// The waiting base or a queued copy may read from one of these textures, so both are drawn before
// any is destroyed. The map is walked in full, as one texture can have copies of many pieces and
// sizes.
void SdlRenderer::dropScaledCopies(const Texture2D* texture) {
    settleBase();
    drawQueued();
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.texture == texture) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes out copies that have not been asked for lately, including those of older texture versions,
// which no key matches any more.
void SdlRenderer::ageScaledCopies() {
    settleBase();
    drawQueued();
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.lastFrame > kScaledCopyAge) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

// Adds triangles to the current batch, which goes on for as long as texture and blend mode stay
// the same. Points are turned into pixels right here, so the view and the render target of this
// moment apply and not those at the flush.
void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                const int* indices, size_t indexCount, BlendMode blend) {
    if (!renderer_ || vertexCount == 0 || indexCount < 3) return;
    // A texture cannot be read and drawn into at the same time.
    if (texture && texture == (targets_.empty() ? nullptr : targets_.back().texture)) {
        logMessage(LogLevel::Warn, kTag, "a render texture cannot draw into itself; skipped");
        return;
    }
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    // Indices count from the caller's first vertex and are moved to its place in the batch: after
    // a quad of four vertices, index 0 becomes 4.
    const int base = static_cast<int>(batchVertices_.size());
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        batchVertices_.push_back(
            {toPixels(v.pos), {v.color.r, v.color.g, v.color.b, v.color.a}, {v.tex.x, v.tex.y}});
    }
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const int n = static_cast<int>(vertexCount);
        // A triangle that names a vertex out of range is left out and the others are kept. One or
        // two indices left over at the end are ignored.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        batchIndices_.push_back(base + a);
        batchIndices_.push_back(base + b);
        batchIndices_.push_back(base + c);
    }
}

// Goes to SDL directly, so the batch and the waiting clear come first to keep the order. A closed
// line gets its first point again at the end.
void SdlRenderer::drawLines(const Point* points, size_t count, const Color4B& color, bool closed) {
    if (!renderer_ || count < 2) return;
    flush();
    clearIfPending();
    std::vector<SDL_FPoint> pixels;
    pixels.reserve(count + 1);
    for (size_t i = 0; i < count; ++i) pixels.push_back(toPixels(points[i]));
    if (closed) pixels.push_back(pixels.front());
    drawQueuedBeforeSdl();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(renderer_, pixels.data(), static_cast<int>(pixels.size()));
}

void SdlRenderer::drawPoints(const Point* points, size_t count, const Color4B& color) {
    if (!renderer_ || count == 0) return;
    flush();
    clearIfPending();
    std::vector<SDL_FPoint> pixels;
    pixels.reserve(count);
    for (size_t i = 0; i < count; ++i) pixels.push_back(toPixels(points[i]));
    drawQueuedBeforeSdl();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawPointsF(renderer_, pixels.data(), static_cast<int>(pixels.size()));
}

// Batch and clear belong to the target in use so far and are finished before the switch. On false
// nothing was pushed, so the caller must not pop.
bool SdlRenderer::pushRenderTarget(Texture2D* target) {
    if (!renderer_ || !target || !target->isRenderTarget()) return false;
    flush();
    clearIfPending();
    SDL_Texture* device = deviceTexture(target);
    if (!device || SDL_SetRenderTarget(renderer_, device) != 0) {
        logMessage(LogLevel::Error, kTag, "cannot draw into a render texture: %s", SDL_GetError());
        return false;
    }
    targets_.push_back({target, Texture2D::contentScaleFactor(), target->getPixelsHigh()});
    // Drawing is about to change the pixels, so a mirror taken earlier no longer shows them.
    if (auto it = copies_.find(target); it != copies_.end()) it->second.mirrorFresh = false;
    return true;
}

// Nested clips can only shrink, as each is cut with the one around it. An empty result is kept on
// the stack with no width or height, so clips inside it stay empty too.
void SdlRenderer::pushClipRect(const Rect& designRect) {
    if (!renderer_) return;
    flush();
    const SDL_FPoint a = toPixels({designRect.getMinX(), designRect.getMinY()});
    const SDL_FPoint b = toPixels({designRect.getMaxX(), designRect.getMaxY()});
    SDL_Rect clip;
    // The y axis may be turned over, so the corners are sorted first. Edges are rounded outwards
    // to keep pixels touched in part: 10.2 to 20.7 becomes 10 with a width of 11.
    clip.x = static_cast<int>(std::floor(std::min(a.x, b.x)));
    clip.y = static_cast<int>(std::floor(std::min(a.y, b.y)));
    clip.w = std::max(0, static_cast<int>(std::ceil(std::max(a.x, b.x))) - clip.x);
    clip.h = std::max(0, static_cast<int>(std::ceil(std::max(a.y, b.y))) - clip.y);
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clips_.back(), &clip, &both)) both = {clip.x, clip.y, 0, 0};
        clip = both;
    }
    clips_.push_back(clip);
    // An empty rectangle would mean "no clipping" to SDL: clip to one pixel off-screen instead.
    SDL_Rect applied = clip.w > 0 && clip.h > 0 ? clip : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &applied);
}

// The batch was gathered under the inner clip and is drawn before that goes. A pop without a push
// does nothing.
void SdlRenderer::popClipRect() {
    if (!renderer_ || clips_.empty()) return;
    flush();
    clips_.pop_back();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_Rect clip = clips_.back();
        if (clip.w <= 0 || clip.h <= 0) clip = {-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
}

// Flushes while the render texture is still the target, then returns to the one beneath it on the
// stack, or to the frame.
void SdlRenderer::popRenderTarget() {
    if (!renderer_ || targets_.empty()) return;
    flush();
    targets_.pop_back();
    SDL_Texture* previous = targets_.empty() ? nullptr : deviceTexture(targets_.back().texture);
    SDL_SetRenderTarget(renderer_, previous);
}

// Works on a texture that need not be the current target, and leaves the current one as it was.
// Blending is off, so the colour's alpha is stored as given.
void SdlRenderer::clearRenderTarget(Texture2D* target, const Color4F& color) {
    if (!renderer_ || !target || !target->isRenderTarget()) return;
    flush();
    clearIfPending();
    SDL_Texture* device = deviceTexture(target);
    if (!device) return;
    if (auto it = copies_.find(target); it != copies_.end()) it->second.mirrorFresh = false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, device);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
}

// Reads whichever target SDL has set, so callers choose it beforehand. The queue is drawn first,
// because SDL knows nothing of what waits there. A failed read gives an empty image, which isValid
// tells apart.
Image SdlRenderer::readCurrentTarget(int width, int height) {
    Image image;
    if (!image.initWithSize(width, height)) return image;
    SDL_Surface* s = image.getSurface();
    drawQueued();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        logMessage(LogLevel::Error, kTag, "cannot read pixels: %s", SDL_GetError());
        return Image();
    }
    return image;
}

Image SdlRenderer::readPixels() {
    if (!renderer_) return Image();
    flush();
    clearIfPending();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    // The size is asked for after the switch, since SDL would otherwise give that of the render
    // texture.
    Image image = readCurrentTarget(getWidth(), getHeight());
    SDL_SetRenderTarget(renderer_, previous);
    return image;
}

Image SdlRenderer::readTexturePixels(Texture2D* target) {
    if (!renderer_ || !target || !target->isRenderTarget()) return Image();
    flush();
    clearIfPending();
    SDL_Texture* device = deviceTexture(target);
    if (!device) return Image();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, device);
    Image image = readCurrentTarget(target->getPixelsWide(), target->getPixelsHigh());
    SDL_SetRenderTarget(renderer_, previous);
    return image;
}

bool SdlRenderer::readRenderTarget(Texture2D* target, Image& out) {
    out = readTexturePixels(target);
    return out.isValid();
}

// Outside the bounds, or if the read fails, the result is transparent black. Rows count from the
// top. Each call finishes all waiting drawing, which makes reading many pixels this way slow;
// readPixels does it once for the whole frame.
Color4B SdlRenderer::readPixel(int x, int y) {
    if (!renderer_ || x < 0 || y < 0 || x >= getWidth() || y >= getHeight()) return {0, 0, 0, 0};
    flush();
    clearIfPending();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    uint8_t p[4] = {0, 0, 0, 0};
    const SDL_Rect one{x, y, 1, 1};
    drawQueued();
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
    SDL_SetRenderTarget(renderer_, previous);
    return {p[0], p[1], p[2], p[3]};
}

// A view onto the surface's own memory, with no copy made. Needs surface_, which rasterise and
// straightSource test before they get here.
soft::Pixels SdlRenderer::frame() const {
    return {static_cast<uint8_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
}

// The retired mirrors go after the bands have drawn, since the work just done may have read them.
void SdlRenderer::drawQueued() {
    if (bands_) bands_->draw();
    for (SDL_Texture* mirror : retired_) SDL_DestroyTexture(mirror);
    retired_.clear();
}

// With work still queued the mirror may be needed, so it is put aside for drawQueued; with an
// empty queue it can go at once.
void SdlRenderer::retire(SDL_Texture* mirror) {
    if (bands_ && !bands_->empty())
        retired_.push_back(mirror);
    else
        SDL_DestroyTexture(mirror);
}

// Puts a target back after a detour and sets the clip again, with the same off-screen pixel for an
// empty one as in pushClipRect.
void SdlRenderer::restoreTarget(SDL_Texture* previous) {
    SDL_SetRenderTarget(renderer_, previous);
    if (!clips_.empty()) {
        SDL_Rect clip = clips_.back();
        if (clip.w <= 0 || clip.h <= 0) clip = {-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
}

// Locking is used just to learn the address and the pitch. Render textures cannot be locked, so a
// mirror of their pixels is given instead. Device has to belong to the batch's texture, because
// the mirror is looked up through that.
bool SdlRenderer::readableTexels(SDL_Texture* device, void*& texels, int& pitch) {
    if (SDL_LockTexture(device, nullptr, &texels, &pitch) == 0) {
        SDL_UnlockTexture(device);  // a software texture's pixels stay where they are while it lives
        return true;
    }
    if (!batchTexture_ || !batchTexture_->isRenderTarget()) return false;
    const auto it = copies_.find(batchTexture_);
    // A scaled copy of a render texture can come here as well; the mirror shows the texture at its
    // full size and would not fit it.
    if (it == copies_.end() || it->second.texture != device) return false;
    SDL_Texture* mirror = mirrorOf(it->second);
    if (!mirror || SDL_LockTexture(mirror, nullptr, &texels, &pitch) != 0) return false;
    SDL_UnlockTexture(mirror);
    return true;
}

// Gives a readable copy of a render texture, taken again once drawing or clearing has marked the
// last one as stale. On failure there is no mirror left and null is returned.
SDL_Texture* SdlRenderer::mirrorOf(DeviceCopy& copy) {
    if (copy.mirror && copy.mirrorFresh) return copy.mirror;
    int w = 0, h = 0;
    if (SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h) != 0) return nullptr;
    // A new texture is made rather than the old one refilled, as queued work may still read the
    // old pixels.
    if (copy.mirror) retire(copy.mirror);
    copy.mirror = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!copy.mirror || SDL_LockTexture(copy.mirror, nullptr, &pixels, &pitch) != 0) {
        if (copy.mirror) SDL_DestroyTexture(copy.mirror);
        copy.mirror = nullptr;
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // Reads the render texture, not the surface: nothing queued meets it.
    const bool read = SDL_SetRenderTarget(renderer_, copy.texture) == 0 &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels, pitch) == 0;
    // Done before the result is looked at, so a failed read leaves the right target and clip as
    // well.
    restoreTarget(previous);
    SDL_UnlockTexture(copy.mirror);
    if (!read) {
        SDL_DestroyTexture(copy.mirror);
        copy.mirror = nullptr;
        return nullptr;
    }
    copy.mirrorFresh = true;
    return copy.mirror;
}

void SdlRenderer::drawQueuedBeforeSdl(const SDL_Rect* area) {
    // What SDL draws into a render texture meets nothing queued: the queue
    // writes the surface alone and never reads a render texture's pixels.
    if (!targets_.empty() || !bands_) return;
    // SDL's drawing waits only for the rows it meets; what is queued after it
    // waits for SDL (see bands()).
    sdlPending_ = true;
    if (area)
        bands_->drawRows(area->y, area->y + area->h);
    else
        drawQueued();
}

// Draws what is queued before the queue is replaced, or that work would be lost with it. Does
// nothing for a window.
void SdlRenderer::setDrawThreads(int threads) {
    if (!surface_) return;
    drawQueued();
    bands_ = std::make_unique<soft::BandQueue>(threads, surface_->h);
}

// Ask for the queue here each time work is added rather than keeping the reference, since SDL may
// have been handed something in between. Needs the off-screen device, as a window has no queue.
soft::BandQueue& SdlRenderer::bands() {
    // What SDL was handed goes into the surface before anything queued after it.
    if (sdlPending_) SDL_RenderFlush(renderer_);
    sdlPending_ = false;
    return *bands_;
}

int SdlRenderer::getDrawThreads() const {
    return bands_ ? bands_->threads() : 1;
}

unsigned long SdlRenderer::getDrawPassCount() const {
    return bands_ ? bands_->passes() : 0;
}

// Finishes all waiting drawing through readPixels. False covers both a failed read and a failed
// save.
bool SdlRenderer::saveFrameAsPng(const std::string& path) {
    Image image = readPixels();
    return image.isValid() && image.saveToFile(path);
}

}  // namespace eng
