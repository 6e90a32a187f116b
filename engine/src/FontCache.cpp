// TrueType font handles, opened once per file and size.
#include "FontCache.h"

#include "engine/Log.h"

namespace eng {

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!started_) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logMessage(LogLevel::Error, "FontCache", "cannot start SDL_ttf: %s", TTF_GetError());
            return nullptr;
        }
        started_ = true;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        logMessage(LogLevel::Error, "FontCache", "cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

void FontCache::clear() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
}

FontCache::~FontCache() {
    clear();
    if (started_) TTF_Quit();
}

}  // namespace eng
