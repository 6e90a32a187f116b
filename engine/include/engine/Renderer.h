#pragma once
// What the director draws a frame through. The drawing back end (SDL2)
// implements it; a director without a renderer runs headless.
namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace eng
