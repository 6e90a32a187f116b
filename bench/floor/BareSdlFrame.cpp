// The floor of the launch benchmark: the least a program over the same
// libraries does before its first frame. It starts SDL's video and audio,
// opens the mixer, draws one 960 x 640 frame with the software renderer and
// writes it as PNG into the folder given, as the headless host does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <frame folder>\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    const bool audio = Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 512) == 0;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    int code = renderer ? 0 : 1;
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect box{400, 280, 160, 80};
        SDL_SetRenderDrawColor(renderer, 230, 220, 170, 255);
        SDL_RenderFillRect(renderer, &box);
        SDL_RenderPresent(renderer);
        const std::string path = std::string(argv[1]) + "/frame.png";
        if (IMG_SavePNG(frame, path.c_str()) != 0) code = 1;
        SDL_DestroyRenderer(renderer);
    }
    if (frame) SDL_FreeSurface(frame);
    if (audio) Mix_CloseAudio();
    SDL_Quit();
    return code;
}
