#pragma once
// The off-screen renderer's own drawing (opaque rows, blended copies,
// rasterised triangles), queued and then drawn in bands of rows by a few
// worker threads. Each command writes only pixels of the frame from texels
// that stay as they are until the queue is drawn, and a pixel's result
// depends only on the commands over it, in their order; so bands drawn
// apart give exactly the frame one thread gives.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "SoftTriangles.h"

namespace eng::soft {

// Threads that run a job's parts: the caller's and the workers'.
class Workers {
  public:
    // `threads` counts the caller's; 1 runs everything on the caller.
    explicit Workers(int threads);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Calls part(i) once for every i in [0, parts) and returns when all are done.
    void run(int parts, const std::function<void(int)>& part);
    // Work is coming soon: sleeping workers get up and look for it a while.
    void wake();
    // None is coming for a while: the workers sleep as soon as they are done.
    void rest() { resting_.store(true, std::memory_order_release); }

  private:
    // Generation, part count and next part in one word: a worker late for
    // one job can never take a part of the next.
    static constexpr uint64_t kPartBits = 16;
    static uint32_t generationOf(uint64_t ticket) { return static_cast<uint32_t>(ticket >> 32); }
    static int partsOf(uint64_t ticket) { return static_cast<int>((ticket >> kPartBits) & 0xffff); }
    static int nextOf(uint64_t ticket) { return static_cast<int>(ticket & 0xffff); }
    // Parts of the generation taken and done here; the count done.
    int take(uint32_t generation);
    void serve();

    std::vector<std::thread> workers_;
    std::atomic<uint64_t> ticket_{0};
    std::atomic<uint32_t> generation_{0};
    std::atomic<int> done_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> resting_{false};
    const std::function<void(int)>* part_ = nullptr;
};

class BandQueue {
  public:
    explicit BandQueue(int threads);

    // Rows of `drawn` (pixels within the target) copied from `source`, which
    // points at the texel for drawn's top-left corner.
    void copy(const Pixels& target, const SDL_Rect& drawn, const uint8_t* source, int sourcePitch);
    // blendCopy (SoftCopies.h), later.
    void blend(const Pixels& target, const SDL_Rect& clip, int x, int y, const Pixels& source,
               const SDL_Color& colour);
    void triangle(const Pixels& target, const Triangle& triangle);

    // Draws what is queued and empties the queue.
    void draw();
    // A frame begins: the workers get ready for its drawing; it ends: they
    // sleep until the next (not spinning through the game's step).
    void frameBegins() { workers_.wake(); }
    void frameEnds() { workers_.rest(); }
    // Draws the rows [top, bottom) of what is queued now, on this thread
    // (something else is about to draw there); the rest waits. False when
    // too many rows were drawn so already: then draw() instead.
    bool drawRowsNow(int top, int bottom);
    bool empty() const { return order_.empty(); }
    // Draws that had anything to draw.
    unsigned long passes() const { return passes_; }
    int threads() const { return workers_.threads(); }

  private:
    enum class Kind : uint8_t { Copy, Blend, Triangle };
    struct Command {
        Kind kind;
        uint32_t index;   // into the kind's list
        int top, bottom;  // rows [top, bottom) it may write
    };
    struct Copy {
        Pixels target;
        SDL_Rect drawn;
        const uint8_t* source;
        int pitch;
    };
    struct Blend {
        Pixels target;
        SDL_Rect clip;
        int x, y;
        Pixels source;
        SDL_Color colour;
    };
    struct Turned {
        Pixels target;
        Triangle triangle;
    };
    void add(Kind kind, size_t index, int top, int bottom, long pixels);
    void drawCommand(const Command& command, int from, int to) const;
    // Every command's part within rows [top, bottom).
    void drawRows(int top, int bottom) const;

    Workers workers_;
    std::vector<Command> order_;
    std::vector<Copy> copies_;
    std::vector<Blend> blends_;
    std::vector<Turned> triangles_;
    // Rows already drawn of the commands before `upto`.
    struct Drawn {
        size_t upto;
        int top, bottom;
    };
    std::vector<Drawn> drawn_;
    int top_ = 0, bottom_ = 0;
    long pixels_ = 0;
    unsigned long passes_ = 0;
};

// Threads for an off-screen renderer's bands: the processors, at most eight.
int defaultBandThreads();

}  // namespace eng::soft
