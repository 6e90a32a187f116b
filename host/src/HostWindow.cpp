/*
 * Creates the renderer first and takes the window from it, so the renderer stays the sole owner
 * and a failure at either step gives nullptr.
 */
#include "HostWindow.h"

#include "engine/Log.h"

namespace host {

namespace {
// Pixels, for both the width and the height.
constexpr int kMinSide = 160;
}

std::unique_ptr<HostWindow> HostWindow::open(const std::string& title, int width, int height) {
    std::unique_ptr<HostWindow> w(new HostWindow());
    w->renderer_ = eng::SdlRenderer::createWindow(title, width, height);
    if (!w->renderer_) return nullptr;
    w->window_ = SDL_RenderGetWindow(w->renderer_->getSdlRenderer());
    if (!w->window_) {
        eng::logMessage(eng::LogLevel::Error, "host", "the renderer has no window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowResizable(w->window_, SDL_TRUE);
    SDL_SetWindowMinimumSize(w->window_, kMinSide, kMinSide);
    return w;
}

}  // namespace host
