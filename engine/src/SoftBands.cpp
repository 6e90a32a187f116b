#include "SoftBands.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

#include "SoftCopies.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::soft {

namespace {

void relax() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// A worker keeps looking for the next job this long before it sleeps: a
// frame's drawing comes soon after it begins, a sleeping worker wakes slowly.
constexpr auto kLooking = std::chrono::microseconds(1500);
// Less than this many pixels is drawn by the caller alone.
constexpr long kShared = 24 * 1024;
// Rows per band at least; more bands than threads even out uneven rows.
constexpr int kLeastRows = 16;
constexpr int kBandsPerThread = 4;
// Row ranges drawn ahead of the rest at most (each splits a command's rows once more).
constexpr size_t kMostDrawn = 12;

}  // namespace

int defaultBandThreads() {
    const unsigned processors = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(processors, 1u, 8u));
}

Workers::Workers(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { serve(); });
}

Workers::~Workers() {
    stopping_.store(true, std::memory_order_release);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void Workers::run(int parts, const std::function<void(int)>& part) {
    if (parts <= 0) return;
    if (workers_.empty() || parts == 1) {
        for (int i = 0; i < parts; ++i) part(i);
        return;
    }
    parts = std::min(parts, 0xffff);
    part_ = &part;
    done_.store(0, std::memory_order_relaxed);
    // One count for jobs and wake-ups, both only ever moved on from this thread.
    const uint32_t generation = generation_.load(std::memory_order_relaxed) + 1;
    ticket_.store((static_cast<uint64_t>(generation) << 32) | (static_cast<uint64_t>(parts) << kPartBits),
                  std::memory_order_release);
    generation_.store(generation, std::memory_order_release);
    generation_.notify_all();
    const int mine = take(generation);
    if (mine) done_.fetch_add(mine, std::memory_order_acq_rel);
    while (done_.load(std::memory_order_acquire) < parts) relax();
}

void Workers::wake() {
    if (workers_.empty()) return;
    resting_.store(false, std::memory_order_release);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
}

int Workers::take(uint32_t generation) {
    int done = 0;
    uint64_t ticket = ticket_.load(std::memory_order_acquire);
    while (generationOf(ticket) == generation && nextOf(ticket) < partsOf(ticket)) {
        if (!ticket_.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acq_rel,
                                           std::memory_order_acquire))
            continue;
        // The part is taken: its job cannot end, nor the next begin, before it is done.
        (*part_)(nextOf(ticket));
        ++done;
        ticket = ticket_.load(std::memory_order_acquire);
    }
    return done;
}

void Workers::serve() {
    uint32_t seen = 0;
    for (;;) {
        uint32_t generation = generation_.load(std::memory_order_acquire);
        const auto until = std::chrono::steady_clock::now() + kLooking;
        for (int spin = 0; generation == seen; ++spin) {
            if (spin % 64 == 63 &&
                (resting_.load(std::memory_order_acquire) || std::chrono::steady_clock::now() > until))
                break;
            relax();
            generation = generation_.load(std::memory_order_acquire);
        }
        while (generation == seen) {
            generation_.wait(seen, std::memory_order_acquire);
            generation = generation_.load(std::memory_order_acquire);
        }
        if (stopping_.load(std::memory_order_acquire)) return;
        seen = generation;
        if (const int done = take(generation)) done_.fetch_add(done, std::memory_order_acq_rel);
    }
}

BandQueue::BandQueue(int threads) : workers_(std::max(1, threads)) {}

void BandQueue::add(Kind kind, size_t index, int top, int bottom, long pixels) {
    if (order_.empty()) {
        top_ = top;
        bottom_ = bottom;
    } else {
        top_ = std::min(top_, top);
        bottom_ = std::max(bottom_, bottom);
    }
    order_.push_back({kind, static_cast<uint32_t>(index), top, bottom});
    pixels_ += pixels;
}

void BandQueue::copy(const Pixels& target, const SDL_Rect& drawn, const uint8_t* source, int sourcePitch) {
    if (drawn.w <= 0 || drawn.h <= 0) return;
    copies_.push_back({target, drawn, source, sourcePitch});
    add(Kind::Copy, copies_.size() - 1, drawn.y, drawn.y + drawn.h, static_cast<long>(drawn.w) * drawn.h / 4);
}

void BandQueue::blend(const Pixels& target, const SDL_Rect& clip, int x, int y, const Pixels& source,
                      const SDL_Color& colour) {
    const int top = std::max(y, clip.y), bottom = std::min(y + source.high, clip.y + clip.h);
    const int left = std::max(x, clip.x), right = std::min(x + source.wide, clip.x + clip.w);
    if (top >= bottom || left >= right) return;
    blends_.push_back({target, clip, x, y, source, colour});
    add(Kind::Blend, blends_.size() - 1, top, bottom, static_cast<long>(right - left) * (bottom - top));
}

void BandQueue::triangle(const Pixels& target, const Triangle& triangle) {
    triangles_.push_back({target, triangle});
    const SDL_Rect& box = triangle.box;
    add(Kind::Triangle, triangles_.size() - 1, box.y, box.y + box.h, static_cast<long>(box.w) * box.h / 2);
}

void BandQueue::drawRows(int top, int bottom) const {
    for (size_t i = 0; i < order_.size(); ++i) {
        const Command& command = order_[i];
        const int from = std::max(top, command.top), to = std::min(bottom, command.bottom);
        if (from >= to) continue;
        if (drawn_.empty()) {
            drawCommand(command, from, to);
            continue;
        }
        // The rows left once those drawn already are taken out.
        struct Rows {
            int from, to;
        };
        Rows left[kMostDrawn + 1];
        int count = 1;
        left[0] = {from, to};
        for (const Drawn& d : drawn_) {
            if (d.upto <= i) continue;
            Rows kept[kMostDrawn + 1];
            int n = 0;
            for (int k = 0; k < count; ++k) {
                const Rows r = left[k];
                if (d.bottom <= r.from || d.top >= r.to) {
                    kept[n++] = r;
                    continue;
                }
                if (r.from < d.top) kept[n++] = {r.from, d.top};
                if (d.bottom < r.to) kept[n++] = {d.bottom, r.to};
            }
            std::copy(kept, kept + n, left);
            count = n;
        }
        for (int k = 0; k < count; ++k) drawCommand(command, left[k].from, left[k].to);
    }
}

bool BandQueue::drawRowsNow(int top, int bottom) {
    if (order_.empty() || top >= bottom) return true;
    if (drawn_.size() >= kMostDrawn) return false;
    drawRows(top, bottom);
    drawn_.push_back({order_.size(), top, bottom});
    return true;
}

void BandQueue::drawCommand(const Command& command, int from, int to) const {
    switch (command.kind) {
        case Kind::Copy: {
            const Copy& c = copies_[command.index];
            const size_t bytes = static_cast<size_t>(c.drawn.w) * 4;
            for (int row = from; row < to; ++row)
                std::memcpy(c.target.data + static_cast<size_t>(row) * c.target.pitch +
                                static_cast<size_t>(c.drawn.x) * 4,
                            c.source + static_cast<ptrdiff_t>(row - c.drawn.y) * c.pitch, bytes);
            break;
        }
        case Kind::Blend: {
            const Blend& b = blends_[command.index];
            SDL_Rect clip = b.clip;
            const int clipTop = std::max(clip.y, from), clipBottom = std::min(clip.y + clip.h, to);
            clip.y = clipTop;
            clip.h = clipBottom - clipTop;
            blendCopy(b.target, clip, b.x, b.y, b.source, b.colour);
            break;
        }
        case Kind::Triangle: {
            const Turned& d = triangles_[command.index];
            fillTriangle(d.target, d.triangle, from, to);
            break;
        }
    }
}

void BandQueue::draw() {
    if (order_.empty()) return;
    ++passes_;
    const int span = bottom_ - top_;
    if (workers_.threads() == 1 || pixels_ < kShared || span < 2 * kLeastRows) {
        drawRows(INT_MIN, INT_MAX);
    } else {
        const int bands = std::clamp(span / kLeastRows, 1, workers_.threads() * kBandsPerThread);
        const int rows = (span + bands - 1) / bands;
        const int top = top_;
        workers_.run(bands,
                     [this, top, rows](int band) { drawRows(top + band * rows, top + (band + 1) * rows); });
    }
    order_.clear();
    drawn_.clear();
    copies_.clear();
    blends_.clear();
    triangles_.clear();
    pixels_ = 0;
}

}  // namespace eng::soft
