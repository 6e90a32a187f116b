#pragma once
// Open TrueType fonts by file and pixel size, shared by the labels. Starts
// SDL2_ttf on first use. Engine-internal.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace eng {

class FontCache {
  public:
    static FontCache& shared();
    // nullptr with a log line when the file cannot be opened.
    TTF_Font* font(const std::string& path, int pixelSize);
    void clear();
    ~FontCache();

  private:
    FontCache() = default;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool started_ = false;
};

}  // namespace eng
