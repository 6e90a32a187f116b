/*
 * Queues drawing commands and lets worker threads carry them out, each on its own horizontal bands
 * of the picture. The calling thread stores commands and publishes their count, workers draw them
 * in order and record progress per band, and drawRows or draw waits for that progress. Counts
 * travel with an epoch, so places in the queue can be reused after draw. Without workers, commands
 * are drawn at once in add. Queueing and waiting take no lock and must stay on one thread.
 */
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

// A worker keeps looking for commands this long before it sleeps: a frame's
// drawing comes in bursts close together, a sleeping worker wakes slowly.
constexpr auto kLooking = std::chrono::microseconds(500);
// Bands per worker: more bands than workers even out uneven rows (the smoke
// of a blast), as each worker owns every so-many'th band.
constexpr int kBandsPerWorker = 4;
constexpr int kLeastRows = 8;
// Commands handed to the workers at a time.
constexpr size_t kGroup = 16;

// The high half of a word is the epoch and the low half the command count, so one atomic load
// gives a matching pair.
uint32_t epochOf(uint64_t word) {
    return static_cast<uint32_t>(word >> 32);
}

uint32_t countOf(uint64_t word) {
    return static_cast<uint32_t>(word);
}

}  // namespace

// The count includes the calling thread, so 1 means no workers; an unknown processor count,
// reported as 0, also becomes 1.
int defaultBandThreads() {
    const unsigned processors = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(processors, 1u, 8u));
}

BandQueue::BandQueue(int threads, int height) : height_(std::max(1, height)) {
    const int workers = std::max(0, threads - 1);
    if (workers == 0) return;
    bands_ = std::clamp(height_ / kLeastRows, 1, workers * kBandsPerWorker);
    bandRows_ = (height_ + bands_ - 1) / bands_;
    // Rounding the rows up can leave fewer bands: 90 rows and 7 workers give 11 bands, then 9 rows
    // each, which 10 bands already cover.
    bands_ = (height_ + bandRows_ - 1) / bandRows_;
    progress_ = std::make_unique<Progress[]>(static_cast<size_t>(bands_));
    // Threads start looking at once, so the band sizes and progress_ must be set before this.
    for (int w = 0; w < workers; ++w) workers_.emplace_back([this, w, workers] { serve(w, workers); });
}

BandQueue::~BandQueue() {
    draw();
    stopping_.store(true, std::memory_order_seq_cst);
    // Changing the signal after setting stopping_ keeps a worker that is just going to sleep from
    // missing the end.
    signal_.fetch_add(1, std::memory_order_seq_cst);
    signal_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void BandQueue::frameBegins() {
    resting_.store(false, std::memory_order_release);
    wakeSleepers();
}

void BandQueue::wakeSleepers() {
    if (sleepers_.load(std::memory_order_seq_cst) == 0) return;
    signal_.fetch_add(1, std::memory_order_seq_cst);
    signal_.notify_all();
}

void BandQueue::add(Command command) {
    if (command.top >= command.bottom) return;
    if (workers_.empty()) {
        drawCommand(command, INT_MIN, INT_MAX);
        return;
    }
    // A full queue is drawn completely before its first place is overwritten, as workers may still
    // be reading it.
    if (count_ == kChunk * kChunks) draw();
    std::unique_ptr<Command[]>& chunk = chunks_[count_ / kChunk];
    if (!chunk) chunk = std::make_unique<Command[]>(kChunk);
    chunk[count_ % kChunk] = std::move(command);
    ++count_;
    // Handed on in small groups: each hand-over takes the word from the workers' caches.
    if (count_ - publishedCount_ >= kGroup) publish();
}

void BandQueue::publish() {
    publishedCount_ = count_;
    published_.store(word(epoch_, static_cast<uint32_t>(count_)), std::memory_order_seq_cst);
    wakeSleepers();
}

// The source is kept as a pointer, so its pixels must stay valid and unchanged until the command
// is drawn. Nothing is clipped here: drawn must already lie inside the target.
void BandQueue::copy(const Pixels& target, const SDL_Rect& drawn, const uint8_t* source, int sourcePitch) {
    if (drawn.w <= 0 || drawn.h <= 0) return;
    add({drawn.y, drawn.y + drawn.h, Copy{target, drawn, source, sourcePitch}});
}

void BandQueue::blend(const Pixels& target, const SDL_Rect& clip, int x, int y, const Pixels& source,
                      const SDL_Color& colour) {
    const int top = std::max(y, clip.y), bottom = std::min(y + source.high, clip.y + clip.h);
    const int left = std::max(x, clip.x), right = std::min(x + source.wide, clip.x + clip.w);
    if (left >= right) return;
    add({top, bottom, Blend{target, clip, x, y, source, colour}});
}

void BandQueue::triangle(const Pixels& target, const Triangle& triangle) {
    add({triangle.box.y, triangle.box.y + triangle.box.h, Turned{target, triangle}});
}

void BandQueue::drawCommand(const Command& command, int top, int bottom) {
    const int from = std::max(top, command.top), to = std::min(bottom, command.bottom);
    if (from >= to) return;
    if (const Copy* c = std::get_if<Copy>(&command.what)) {
        const size_t bytes = static_cast<size_t>(c->drawn.w) * 4;
        for (int row = from; row < to; ++row)
            std::memcpy(c->target.data + static_cast<size_t>(row) * c->target.pitch +
                            static_cast<size_t>(c->drawn.x) * 4,
                        c->source + static_cast<ptrdiff_t>(row - c->drawn.y) * c->pitch, bytes);
    } else if (const Blend* b = std::get_if<Blend>(&command.what)) {
        // Only the clip shrinks to the band; x and y stay, so the source rows still line up across
        // bands. A clip of rows 5 to 30 in band 9 to 18 becomes 9 to 18.
        SDL_Rect clip = b->clip;
        const int clipTop = std::max(clip.y, from), clipBottom = std::min(clip.y + clip.h, to);
        clip.y = clipTop;
        clip.h = clipBottom - clipTop;
        blendCopy(b->target, clip, b->x, b->y, b->source, b->colour);
    } else if (const Turned* t = std::get_if<Turned>(&command.what)) {
        fillTriangle(t->target, t->triangle, from, to);
    }
}

int BandQueue::bandOf(int row) const {
    return std::clamp(row / bandRows_, 0, bands_ - 1);
}

// The acquire load pairs with the worker's release store, so once the count is seen the band's
// pixels are visible to this thread too.
void BandQueue::waitForBands(int first, int last) const {
    for (int b = first; b <= last; ++b)
        for (;;) {
            const uint64_t drawn = progress_[b].drawn.load(std::memory_order_acquire);
            if (epochOf(drawn) == epoch_ && countOf(drawn) >= count_) break;
            relax();
        }
}

// Waits only for the bands these rows touch and keeps the queue as it is. bottom is exclusive:
// with 9 rows a band, rows 8 to 18 need bands 0 and 1.
void BandQueue::drawRows(int top, int bottom) {
    if (count_ == 0 || top >= bottom) return;
    if (publishedCount_ != count_) publish();
    waitForBands(bandOf(std::max(top, 0)), bandOf(std::min(bottom, height_) - 1));
}

void BandQueue::draw() {
    if (count_ == 0) return;
    ++passes_;
    if (publishedCount_ != count_) publish();
    waitForBands(0, bands_ - 1);
    // Every worker is done with this queue: its places can be used again.
    count_ = 0;
    // Without a new epoch, a band that had finished 40 commands would skip the first 40 of the
    // next round. Publishing also resets publishedCount_, which add subtracts from count_.
    ++epoch_;
    publish();
}

void BandQueue::serve(int worker, int workers) {
    std::vector<int> mine;
    // With 3 workers and 10 bands, worker 1 owns 1, 4 and 7. No band has two owners, so rows need
    // no locking.
    for (int b = worker; b < bands_; b += workers) mine.push_back(b);
    auto lastWork = std::chrono::steady_clock::now();
    int spins = 0;
    for (;;) {
        if (stopping_.load(std::memory_order_acquire)) return;
        const uint64_t published = published_.load(std::memory_order_acquire);
        const uint32_t epoch = epochOf(published), count = countOf(published);
        bool drew = false;
        for (const int b : mine) {
            // Relaxed is enough, as only this worker writes the progress of its bands.
            const uint64_t drawn = progress_[b].drawn.load(std::memory_order_relaxed);
            uint32_t done = epochOf(drawn) == epoch ? countOf(drawn) : 0;
            if (done >= count) continue;
            const int top = b * bandRows_, bottom = std::min(height_, top + bandRows_);
            // Queue order is kept within a band, so overlapping commands end up layered as they
            // were added.
            for (; done < count; ++done) drawCommand(at(done), top, bottom);
            progress_[b].drawn.store(word(epoch, count), std::memory_order_release);
            drew = true;
        }
        if (drew) {
            spins = 0;
            lastWork = std::chrono::steady_clock::now();
            continue;
        }
        relax();
        // The clock is read only on every 64th idle turn; while resting_ is set, the worker then
        // sleeps without waiting out kLooking.
        if (++spins % 64 != 0) continue;
        if (!resting_.load(std::memory_order_acquire) &&
            std::chrono::steady_clock::now() - lastWork < kLooking)
            continue;
        // Sleep until something is published (or the queue goes).
        const uint32_t signal = signal_.load(std::memory_order_seq_cst);
        sleepers_.fetch_add(1, std::memory_order_seq_cst);
        if (published_.load(std::memory_order_seq_cst) == published &&
            !stopping_.load(std::memory_order_seq_cst))
            signal_.wait(signal, std::memory_order_seq_cst);
        sleepers_.fetch_sub(1, std::memory_order_seq_cst);
        spins = 0;
        lastWork = std::chrono::steady_clock::now();
    }
}

}  // namespace eng::soft
