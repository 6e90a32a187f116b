#pragma once
// The game's window: resizable, drawn by the engine's SDL renderer.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/SdlRenderer.h"

namespace host {

class HostWindow {
  public:
    // nullptr (with a log line) when the window or its renderer cannot be made.
    static std::unique_ptr<HostWindow> open(const std::string& title, int width, int height);

    eng::SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }
    Uint32 windowId() const { return SDL_GetWindowID(window_); }
    // The drawable size in pixels.
    int pixelWidth() const { return renderer_->getWidth(); }
    int pixelHeight() const { return renderer_->getHeight(); }

  private:
    HostWindow() = default;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    SDL_Window* window_ = nullptr;  // owned by the renderer
};

}  // namespace host
