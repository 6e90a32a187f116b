#pragma once
// The renderer on SDL2: a window, or the software renderer drawing into an
// off-screen surface (tests, headless runs). Design coordinates (y up) are
// mapped to pixels through the GL view's scale and viewport when a GL view
// exists, else one to one. Consecutive triangles of the same texture and
// blend mode go to the device in one SDL_RenderGeometry call.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Image.h"
#include "engine/Renderer.h"

namespace eng {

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
    void textureDestroyed(Texture2D* texture) override;
    void pushClipRect(const Rect& designRect) override;
    void popClipRect() override;

    // Screen mapping: pixel = viewport origin + design x scale (y from the bottom).
    // Ignored while a GL view exists and followGLView is on (the default).
    void setViewTransform(float scaleX, float scaleY, const Point& viewportOrigin);
    void setFollowGLView(bool follow) { followGLView_ = follow; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }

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

    // SDL_RenderGeometry calls since beginFrame.
    unsigned int getDrawCallCount() const { return drawCalls_; }
    SDL_Renderer* getSdlRenderer() const { return renderer_; }

  private:
    SdlRenderer() = default;
    bool createDevice();
    void flush();
    SDL_Texture* deviceTexture(Texture2D* texture);
    SDL_FPoint toPixels(const Point& p) const;
    void applyView();
    Image readCurrentTarget(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;

    float scaleX_ = 1, scaleY_ = 1;
    Point viewportOrigin_;
    float screenHeight_ = 0;
    bool followGLView_ = true;
    Color4B clearColor_{0, 0, 0, 255};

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
    };
    std::unordered_map<Texture2D*, DeviceCopy> copies_;

    // The batch waiting to be sent.
    Texture2D* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    unsigned int drawCalls_ = 0;
};

}  // namespace eng
