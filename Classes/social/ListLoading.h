#pragma once
// What the screens that load a list from the web service share: the request
// on the first frame (and again after RETRY or a change), a loading text on
// the status line, the held list shown when a request fails, EXIT and RETRY
// only when nothing is held, and "LIST IS EMPTY..." when a load gives no rows.
#include <cstddef>
#include <functional>
#include <string>

namespace eng {
class LabelTTF;
class Ref;
}  // namespace eng

class ListLoading {
  public:
    enum class Outcome { Rows, Empty, Failed };
    // Failed only when the request failed and nothing was held.
    static Outcome outcomeOf(bool success, bool heldEmpty, size_t rowsAdded);

    struct Texts {
        std::string loading;       // "LOADING FRIENDS LIST..."
        std::string failed;        // "LOADING FRIENDS FAILED!"
        std::string alertMessage;  // "Failed to load friends list!"
    };
    static constexpr const char* kEmptyText = "LIST IS EMPTY...";
    static constexpr int kExitButton = 0;
    static constexpr int kRetryButton = 1;

    // `request` starts the load; `exit` leaves the screen (EXIT of the alert).
    ListLoading(Texts texts, std::function<void()> request, std::function<void()> exit)
        : texts_(std::move(texts)), request_(std::move(request)), exit_(std::move(exit)) {}

    void setStatusLabel(eng::LabelTTF* label) { status_ = label; }
    // Once per frame: requests when no request is made yet.
    void step();
    // Shows the outcome; the alert keeps `screen` while it is open.
    Outcome finish(bool success, bool heldEmpty, size_t rowsAdded, eng::Ref* screen);
    // The next frame requests again.
    void again() { requested_ = false; }
    bool isRequested() const { return requested_; }
    void setStatus(const std::string& text);

  private:
    Texts texts_;
    std::function<void()> request_;
    std::function<void()> exit_;
    eng::LabelTTF* status_ = nullptr;
    bool requested_ = false;
};
