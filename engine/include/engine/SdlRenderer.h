#pragma once
// The renderer on SDL2: a window, or the software renderer drawing into an
// off-screen surface (tests, headless runs). Design coordinates (y up) are
// mapped to pixels through the GL view's scale and viewport when a GL view
// exists, else one to one. Consecutive triangles of the same texture and
// blend mode go to the device as one batch.
//
// On the software device the upright rectangles of a batch (tiles, unturned
// sprites) are copied as whole-pixel rectangles instead of rasterised: a
// rectangle drawn at another size is scaled once into a kept copy of that
// size and then copied 1:1, opaque texels are copied without blending, and
// the frame is not cleared when its first rectangle is opaque and covers it.
// Off screen the renderer blends those copies itself, as SDL would blend
// them (engine/src/SoftCopies.h), where SDL's rounding is known to be its own.
// The other triangles (turned sprites, particles) are rasterised by the
// renderer itself when it draws off screen, pixel for pixel as SDL would
// draw them but far faster (engine/src/SoftTriangles.h). That drawing of
// its own is drawn in bands of rows by worker threads while the frame is put
// together (engine/src/SoftBands.h); SDL's own drawing into the surface waits
// for the rows it meets.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Image.h"
#include "engine/Renderer.h"

namespace eng {

namespace soft {
class AlphaBoxes;
class BandQueue;
struct Pixels;
}  // namespace soft

class SdlRenderer : public Renderer {
  public:
    // nullptr with a log line when SDL cannot make the surface or renderer.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                       size_t indexCount, BlendMode blend) override;
    void drawLines(const Point* points, size_t count, const Color4B& color, bool closed) override;
    void drawPoints(const Point* points, size_t count, const Color4B& color) override;
    bool pushRenderTarget(Texture2D* target) override;
    void popRenderTarget() override;
    void clearRenderTarget(Texture2D* target, const Color4F& color) override;
    bool readRenderTarget(Texture2D* target, Image& out) override;
    void dropFileTextureCopies() override;
    void textureDestroyed(Texture2D* texture) override;
    void pushClipRect(const Rect& designRect) override;
    void popClipRect() override;

    // Screen mapping: pixel = viewport origin + design x scale (y from the bottom).
    // Ignored while a GL view exists and followGLView is on (the default).
    void setViewTransform(float scaleX, float scaleY, const Point& viewportOrigin);
    void setFollowGLView(bool follow) { followGLView_ = follow; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    // The software device's rectangle copies (on by default); off, every
    // batch is rasterised as triangles and each frame is cleared.
    void setRectangleCopies(bool on) { rectangleCopies_ = on; }

    int getWidth() const;
    int getHeight() const;
    // Pixels of the screen target, (0, 0) at the top-left.
    Color4B readPixel(int x, int y);
    Image readPixels();
    bool saveFrameAsPng(const std::string& path);
    // Content of a render-target texture, rows in stored order.
    Image readTexturePixels(Texture2D* target);

    // Lost device: throws away the device and every device copy; textures
    // come back from their pixels on next use. Render targets keep their
    // content when it can still be read (not after a real device loss).
    bool recreateDevice(bool keepRenderTargets = true);
    // Feeds SDL's render-reset events to recreateDevice.
    void handleEvent(const SDL_Event& event);

    // Batches sent to the device since beginFrame.
    unsigned int getDrawCallCount() const { return drawCalls_; }
    // Pre-scaled rectangle copies kept for the software device.
    size_t getScaledCopyCount() const { return scaled_.size(); }
    // Whether off-screen blended copies are this renderer's own (SDL here
    // rounds as it does) rather than SDL's.
    static bool blendsCopiesItself();
    // Threads that draw the off-screen frame's own copies and triangles, in
    // bands of rows (the frame is the same with any number); by default the
    // processors, at most eight.
    void setDrawThreads(int threads);
    int getDrawThreads() const;
    // The times the queued drawing was drawn, since the renderer was made.
    unsigned long getDrawPassCount() const;
    SDL_Renderer* getSdlRenderer() const { return renderer_; }

  private:
    SdlRenderer() = default;
    bool createDevice();
    void flush();
    // The clear of beginFrame, unless already done or made needless.
    void clearIfPending();
    void drawGeometry(SDL_Texture* device, const int* indices, size_t count);
    // The software path of flush(): rectangles copied, the rest rasterised.
    void copyBatch(SDL_Texture* device);
    // An upright textured rectangle found in a batch: whole source pixels,
    // the target rectangle in (fractional) pixels and its one colour. With
    // smooth filtering an edge half a texel inside a whole texel counts as
    // that texel's edge (the inset that keeps neighbours from bleeding in).
    struct RectangleCopy {
        SDL_Rect source;
        float x0, y0, x1, y1;
        SDL_Color color;
    };
    static bool findRectangle(const SDL_Vertex* vertices, const int* six, int textureWide, int textureHigh,
                              bool smooth, RectangleCopy& out);
    void copyRectangle(SDL_Texture* device, const RectangleCopy& copy);
    // The loose triangles of a software batch: rasterised here straight into
    // the off-screen surface as SDL would draw them, SDL's where it must.
    void rasterise(SDL_Texture* device);
    // Whether six indices make an upright rectangle, which SDL copies instead.
    bool uprightPair(const int* six) const;
    SDL_Texture* scaledCopy(SDL_Texture* device, const SDL_Rect& source, int w, int h);
    // The current target's pixels in a streaming texture in place of `drawn`
    // (off screen, so that opaque copies of it can be made straight).
    SDL_Texture* readableCopy(SDL_Texture* drawn, int w, int h);
    // An opaque 1:1 copy into the off-screen surface; false when it cannot be
    // made so (render targets, a texture whose pixels cannot be read).
    bool copyOpaque(SDL_Texture* from, const SDL_Rect* fromRect, const SDL_Rect& target);
    // A blended 1:1 copy into the off-screen surface, as SDL would blend it;
    // false when it cannot be made so (also where SDL's rounding is not ours).
    bool copyBlended(SDL_Texture* from, const SDL_Rect* fromRect, const SDL_Rect& target,
                     const SDL_Color& color);
    // For the straight copies: the texels of `fromRect` (the whole texture
    // when null) and the clip in the surface; false when not a copy at its
    // size into the surface from readable pixels.
    bool straightSource(SDL_Texture* from, const SDL_Rect* fromRect, const SDL_Rect& target,
                        soft::Pixels& source, SDL_Rect& clip);
    // The frame's opaque first rectangle over the whole frame (a backdrop)
    // waits, cell by cell, as the clear does: cells that later opaque copies
    // cover whole are never copied, the rest are copied before anything else
    // draws over them (all of them before anything the renderer cannot place).
    bool startBase(SDL_Texture* from, const SDL_Rect* fromRect, const SDL_Rect& target);
    // Copies the waiting cells that meet `area` (pixels), or all of them.
    void settleBase(const SDL_Rect& area);
    void settleBase();
    // An opaque copy is about to write the whole of `drawn`.
    void coverBase(const SDL_Rect& drawn);
    void dropScaledCopies(const Texture2D* texture);
    void ageScaledCopies();
    // The device copy of a texture with at least its first `rows` rows (a
    // big software sheet keeps only the top part drawn so far: half, a
    // quarter or an eighth of its rows, so that texture coordinates scale
    // exactly).
    SDL_Texture* deviceTexture(Texture2D* texture, int rows = -1);
    int deviceRows(const Texture2D* texture, int rows) const;
    // The rows of the batch's texture its vertices reach.
    int batchRows() const;
    // A file texture's pixels decoded straight into a software texture: one
    // copy of a sheet in memory even while it loads.
    bool decodeIntoDevice(Texture2D* texture, SDL_Texture* device, int rows);
    SDL_FPoint toPixels(const Point& p) const;
    void applyView();
    Image readCurrentTarget(int width, int height);
    soft::Pixels frame() const;
    // What is queued for the off-screen surface, drawn now.
    void drawQueued();
    // The same, when SDL is about to draw into the surface (not into a render
    // texture); when it draws only within the rows of `area`, those rows alone.
    void drawQueuedBeforeSdl(const SDL_Rect* area = nullptr);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;

    float scaleX_ = 1, scaleY_ = 1;
    Point viewportOrigin_;
    float screenHeight_ = 0;
    bool followGLView_ = true;
    Color4B clearColor_{0, 0, 0, 255};
    bool software_ = false;
    bool rectangleCopies_ = true;
    bool clearPending_ = false;
    unsigned int frame_ = 0;

    struct Base {
        static constexpr int kCell = 8;
        bool waiting = false;
        const uint8_t* texels = nullptr;  // at the target's top-left corner
        int pitch = 0, x = 0, y = 0;      // the target's corner in the surface
        int columns = 0, rows = 0;
        std::vector<uint8_t> owed;  // per cell: not yet copied, not covered
    };
    Base base_;
    // The boxes of texels with alpha in the rectangles the rasteriser draws.
    std::unique_ptr<soft::AlphaBoxes> alphaBoxes_;
    // The off-screen surface's own drawing waits here until SDL draws, its
    // pixels are read or texels it reads may change.
    std::unique_ptr<soft::BandQueue> bands_;
    // SDL was handed drawing into the surface since it last drew what it holds.
    bool sdlPending_ = false;
    soft::BandQueue& bands();

    struct Target {
        Texture2D* texture;
        float scale;
        int height;
    };
    std::vector<Target> targets_;
    std::vector<SDL_Rect> clips_;  // pixels; nested clips already intersected

    struct DeviceCopy {
        SDL_Texture* texture;
        unsigned int version;
        int rows;  // of the texture's, from the top
        // A render texture's pixels read back where the renderer's own
        // drawing can read them (SDL keeps a target's pixels to itself).
        SDL_Texture* mirror = nullptr;
        bool mirrorFresh = false;
    };
    // The texels of a device copy the renderer's own drawing can read: a
    // streaming copy's own, a render texture's read back when it changed.
    bool readableTexels(SDL_Texture* device, void*& texels, int& pitch);
    SDL_Texture* mirrorOf(DeviceCopy& copy);
    // A mirror replaced while the queue may still read it goes once the queue is drawn.
    void retire(SDL_Texture* mirror);
    std::vector<SDL_Texture*> retired_;
    // Back on the surface after drawing into another target: SDL forgets the clip.
    void restoreTarget(SDL_Texture* previous);
    // Batch vertices with texture rows scaled to a copy of the top rows alone.
    std::vector<SDL_Vertex> scaledVertices_;
    std::unordered_map<Texture2D*, DeviceCopy> copies_;

    // The batch waiting to be sent.
    Texture2D* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<int> looseIndices_;  // triangles of a batch that are no rectangles
    std::vector<int> sdlIndices_;    // those of them SDL rasterises
    unsigned int drawCalls_ = 0;

    struct ScaledKey {
        const Texture2D* texture;
        unsigned int version;
        int x, y, w, h;  // source pixels
        int width, height;
        bool linear;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledCopy {
        SDL_Texture* texture;
        unsigned int lastFrame;
    };
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> scaled_;
};

}  // namespace eng
