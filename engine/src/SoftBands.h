#pragma once
// The off-screen renderer's own drawing (opaque rows, blended copies,
// rasterised triangles), drawn in bands of rows by worker threads while the
// frame is still being put together: each worker owns some bands and draws
// every command, in order, into the rows of its bands as soon as the command
// is queued. A command writes only pixels of the frame from texels that stay
// as they are until the queue is drawn, and a pixel's result depends only on
// the commands over it, in their order; so bands drawn apart give exactly
// the frame one thread gives.
#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <variant>
#include <vector>

#include "SoftTriangles.h"

namespace eng::soft {

class BandQueue {
  public:
    // `threads` counts the caller's: 1 draws every command at once on the
    // caller. `height` is the frame's, in rows.
    BandQueue(int threads, int height);
    ~BandQueue();
    BandQueue(const BandQueue&) = delete;
    BandQueue& operator=(const BandQueue&) = delete;

    // Rows of `drawn` (pixels within the target) copied from `source`, which
    // points at the texel for drawn's top-left corner.
    void copy(const Pixels& target, const SDL_Rect& drawn, const uint8_t* source, int sourcePitch);
    // blendCopy (SoftCopies.h), queued.
    void blend(const Pixels& target, const SDL_Rect& clip, int x, int y, const Pixels& source,
               const SDL_Color& colour);
    void triangle(const Pixels& target, const Triangle& triangle);

    // Returns once everything queued is drawn, and empties the queue.
    void draw();
    // Returns once the rows [top, bottom) of everything queued are drawn
    // (something else is about to draw there); the rest goes on.
    void drawRows(int top, int bottom);
    bool empty() const { return count_ == 0; }
    // Draws that had anything to wait for.
    unsigned long passes() const { return passes_; }
    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // A frame begins: the workers get up for its drawing; it ends: they sleep
    // as soon as they are done (not spinning through the game's step).
    void frameBegins();
    void frameEnds() { resting_.store(true, std::memory_order_release); }

  private:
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
    struct Command {
        int top, bottom;  // rows it may write
        std::variant<Copy, Blend, Turned> what;
    };
    static constexpr size_t kChunk = 256;
    static constexpr size_t kChunks = 1024;

    void add(Command command);
    static void drawCommand(const Command& command, int from, int to);
    const Command& at(size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    // Epoch and count in one word: a worker never mixes one queue's commands with the next's.
    static uint64_t word(uint32_t epoch, uint32_t count) {
        return (static_cast<uint64_t>(epoch) << 32) | count;
    }
    void publish();
    void wakeSleepers();
    void waitForBands(int first, int last) const;
    int bandOf(int row) const;
    void serve(int worker, int workers);

    int height_ = 0;
    int bandRows_ = 1;
    int bands_ = 1;
    std::array<std::unique_ptr<Command[]>, kChunks> chunks_;
    size_t count_ = 0;  // queued this epoch; the caller's alone
    uint32_t epoch_ = 1;
    unsigned long passes_ = 0;
    size_t publishedCount_ = 0;  // the count last published
    alignas(64) std::atomic<uint64_t> published_{word(1, 0)};
    // Per band: the epoch and count of commands drawn into it, written by its worker alone.
    struct alignas(64) Progress {
        std::atomic<uint64_t> drawn{0};
    };
    std::unique_ptr<Progress[]> progress_;
    alignas(64) std::atomic<uint32_t> signal_{0};
    std::atomic<int> sleepers_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> resting_{true};
    std::vector<std::thread> workers_;
};

// Threads for an off-screen renderer's bands: the processors, at most eight.
int defaultBandThreads();

}  // namespace eng::soft
