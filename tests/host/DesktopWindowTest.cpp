// The desktop window tried for real: kv2host in a window on a virtual X
// display (Xvfb), driven by xdotool's keys and pointer, the screen read back
// from the display. Skipped, saying why, when Xvfb or xdotool is missing or
// the display cannot start. Every wait is on a condition, with room for a
// loaded machine; the host's own --seconds is only a backstop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 640;
// A map without sky: nothing but the timer and the soldier move on their own,
// so what the input changes stands out.
constexpr const char* kMap = "Catacombs";
// Generous for a sanitizer build on a loaded machine.
constexpr auto kStartTimeout = 120s;
constexpr auto kReactTimeout = 30s;
constexpr auto kPollEvery = 100ms;

std::optional<fs::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    size_t from = 0;
    while (from <= dirs.size()) {
        const size_t colon = std::min(dirs.find(':', from), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(from, colon - from)) / name;
        if (colon > from && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        from = colon + 1;
    }
    return std::nullopt;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// This process's environment with `own` ("NAME=value") replacing or adding entries.
std::vector<std::string> environmentWith(const std::vector<std::string>& own) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& o : own)
            replaced = replaced || entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), own.begin(), own.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollEvery);
    }
}

// A program started in a process group of its own, ended with it if still running.
class Child {
  public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    // Output and errors go to `log`; `passFd`, when given, becomes the child's fd 3.
    bool start(std::vector<std::string> args, const std::vector<std::string>& environment,
               const fs::path& log, int passFd = -1) {
        std::vector<std::string> env = environmentWith(environment);
        auto argv = pointers(args);
        auto envp = pointers(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) pid_ = -1;
        return pid_ > 0;
    }

    pid_t pid() const { return pid_; }

    bool running() {
        if (pid_ <= 0 || code_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }

    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        waitUntil([this] { return !running(); }, timeout);
        return code_;
    }

    void stop() {
        if (!running()) return;
        ::kill(-pid_, SIGTERM);
        if (!waitForExit(10s)) {
            ::kill(-pid_, SIGKILL);
            waitForExit(10s);
        }
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> code_;
};

// Runs a short command to its end, its output captured; stopped if it hangs.
struct CommandResult {
    int code = -1;
    std::string output;
};

CommandResult runCommand(std::vector<std::string> args, const std::vector<std::string>& environment,
                         const fs::path& scratch) {
    const fs::path log = scratch / "command.txt";
    Child child;
    CommandResult result;
    if (!child.start(std::move(args), environment, log)) return result;
    result.code = child.waitForExit(kReactTimeout).value_or(-1);
    result.output = readFile(log);
    return result;
}

// What the display shows, 0xRRGGBB a pixel.
struct Picture {
    std::vector<uint32_t> pixels;

    size_t distinctColours() const {
        return std::unordered_set<uint32_t>(pixels.begin(), pixels.end()).size();
    }
    // A picture rather than a cleared or missing window.
    bool showsSomething() const { return distinctColours() >= 64; }
};

// The share of pixels that differ clearly between two pictures.
double changedShare(const Picture& a, const Picture& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1.0;
    size_t changed = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const uint32_t x = a.pixels[i], y = b.pixels[i];
        int most = 0;
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(static_cast<int>((x >> shift) & 0xff) -
                                           static_cast<int>((y >> shift) & 0xff)));
        if (most > 40) ++changed;
    }
    return static_cast<double>(changed) / static_cast<double>(a.pixels.size());
}

// This test's own connection to the display: reads the screen and asks a
// window to close as a window manager's close button does.
class DisplayConnection {
  public:
    explicit DisplayConnection(const std::string& name) : display_(XOpenDisplay(name.c_str())) {}
    ~DisplayConnection() {
        if (display_) XCloseDisplay(display_);
    }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    bool ok() const { return display_ != nullptr; }

    Picture shot() const {
        Picture picture;
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, kScreenWidth, kScreenHeight,
                                  AllPlanes, ZPixmap);
        if (!image) return picture;
        picture.pixels.reserve(static_cast<size_t>(kScreenWidth) * kScreenHeight);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                picture.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xffffff));
        XDestroyImage(image);
        return picture;
    }

    // Takes the keyboard focus from every window, as clicking another
    // program's window does.
    void dropFocus() const {
        XSetInputFocus(display_, None, RevertToNone, CurrentTime);
        XFlush(display_);
    }

    void askToClose(unsigned long window) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

  private:
    Display* display_;
};

class DesktopWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto xvfb = findProgram("Xvfb");
        if (!xvfb)
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it): the window is not tried";
        const auto xdotool = findProgram("xdotool");
        if (!xdotool)
            GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it): the window is not tried";
        xdotool_ = *xdotool;
        char pattern[] = "/tmp/kv2-window-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        scratch_ = pattern;
        const std::string failure = startDisplay(*xvfb);
        if (!failure.empty()) GTEST_SKIP() << "Xvfb could not start a display: " << failure;
        connection_ = std::make_unique<DisplayConnection>(display_);
        ASSERT_TRUE(connection_->ok()) << "no connection to the display " << display_;
    }

    void TearDown() override {
        host_.stop();
        connection_.reset();
        xvfb_.stop();
        std::error_code ignored;
        if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
    }

    // The display number comes back through a pipe once the server is ready.
    std::string startDisplay(const fs::path& xvfb) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return "no pipe";
        const bool started = xvfb_.start(
            {xvfb.string(), "-displayfd", "3", "-screen", "0",
             std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten", "tcp"},
            {}, scratch_ / "xvfb.txt", ends[1]);
        ::close(ends[1]);
        std::string number;
        const auto deadline = Clock::now() + kStartTimeout;
        while (started && Clock::now() < deadline && number.find('\n') == std::string::npos) {
            pollfd ready{ends[0], POLLIN, 0};
            if (::poll(&ready, 1, 500) <= 0) continue;
            char buffer[32];
            const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<size_t>(n));
        }
        ::close(ends[0]);
        if (number.find('\n') == std::string::npos) return readFile(scratch_ / "xvfb.txt");
        number.resize(number.find('\n'));
        display_ = ":" + number;
        return "";
    }

    std::vector<std::string> displayEnvironment() const { return {"DISPLAY=" + display_}; }

    CommandResult xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), xdotool_.string());
        return runCommand(std::move(args), displayEnvironment(), scratch_);
    }

    // Sends input; a refused command fails the test there and then.
    void send(const std::vector<std::string>& args) {
        const CommandResult r = xdotool(args);
        EXPECT_EQ(r.code, 0) << "xdotool " << args.front() << ": " << r.output;
    }

    // The X and D-Bus libraries SDL loads for a window, and unloads again,
    // leave allocations LeakSanitizer can no longer name, so a windowed run
    // is not checked for leaks (headless runs of the host are); every other
    // sanitizer check stays on.
    static std::string hostSanitizerOptions() {
        const char* own = std::getenv("ASAN_OPTIONS");
        return std::string("ASAN_OPTIONS=") + (own && *own ? std::string(own) + ":" : "") + "detect_leaks=0";
    }

    std::string hostLog() const { return readFile(scratch_ / "host.txt"); }

    // Starts a match in a window and waits until it shows, settled, with the
    // keyboard going to it.
    void startMatch() { startWindow({"--mode", "3", "--map", kMap, "--seconds", "600"}); }

    // Starts the host in a window with these options and waits as above.
    void startWindow(std::vector<std::string> options, std::vector<std::string> environment = {}) {
        options.insert(options.begin(), KV2_HOST_BINARY);
        environment.insert(environment.end(), {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11",
                                               "KV2_LOG_LEVEL=debug", hostSanitizerOptions()});
        ASSERT_TRUE(host_.start(options, environment, scratch_ / "host.txt"));
        ASSERT_TRUE(waitUntil(
            [this] {
                const CommandResult found = xdotool({"search", "--pid", std::to_string(host_.pid())});
                if (found.code == 0 && !found.output.empty()) window_ = std::stoul(found.output);
                return window_ != 0 || !host_.running();
            },
            kStartTimeout));
        ASSERT_NE(window_, 0u) << "no window; the host said:\n" << hostLog();
        ASSERT_TRUE(waitUntil([this] { return connection_->shot().showsSomething(); }, kStartTimeout))
            << "the window stays blank; the host said:\n"
            << hostLog();
        settle();
        send({"mousemove", "--sync", std::to_string(kScreenWidth / 2), std::to_string(kScreenHeight / 2)});
        ASSERT_NO_FATAL_FAILURE(focusWindow());
    }

    // Gives the window the keyboard: with no window manager on the display,
    // nothing else does.
    void focusWindow() {
        send({"windowfocus", std::to_string(window_)});
        ASSERT_TRUE(waitUntil(
            [this] {
                const CommandResult focus = xdotool({"getwindowfocus"});
                return focus.code == 0 && !focus.output.empty() && std::stoul(focus.output) == window_;
            },
            kReactTimeout));
    }

    // Waits until the picture holds still over a second, and returns it.
    Picture settle() {
        Picture last = connection_->shot();
        waitUntil(
            [&] {
                std::this_thread::sleep_for(1s);
                Picture now = connection_->shot();
                const bool still = changedShare(last, now) < kStill;
                last = std::move(now);
                return still;
            },
            kStartTimeout);
        return last;
    }

    // After `press`, waits for the picture to change by `share` of its pixels
    // from where it stood, and reports how far it got.
    double changeAfter(const std::function<void()>& press, double share) {
        const Picture before = settle();
        press();
        double reached = 0;
        waitUntil(
            [&] {
                reached = std::max(reached, changedShare(before, connection_->shot()));
                return reached >= share;
            },
            kReactTimeout / 3);
        return reached;
    }

    // Waits for `line` to appear in the host's log after `from`, returning where it is.
    size_t logLine(const std::string& line, size_t from = 0) {
        size_t at = std::string::npos;
        waitUntil(
            [&] {
                at = hostLog().find(line, from);
                return at != std::string::npos || !host_.running();
            },
            kReactTimeout);
        at = hostLog().find(line, from);
        return at;
    }

    // Closes the window as a window manager's close button does; the host
    // ends the activity and exits.
    void closeAndExpectAClean(const char* what) {
        connection_->askToClose(window_);
        const std::optional<int> code = host_.waitForExit(kStartTimeout);
        ASSERT_TRUE(code) << what << ": the host did not exit when its window was closed";
        const std::string log = hostLog();
        EXPECT_EQ(*code, 0) << what << ":\n" << log;
        const size_t paused = log.rfind("DEBUG/host: activity paused");
        const size_t stopped = log.find("DEBUG/host: activity stopped");
        const size_t destroyed = log.find("DEBUG/host: activity destroyed");
        ASSERT_NE(paused, std::string::npos) << log;
        EXPECT_LT(paused, stopped);
        EXPECT_NE(stopped, std::string::npos);
        EXPECT_LT(stopped, destroyed);
        EXPECT_NE(destroyed, std::string::npos);
    }

    static constexpr double kStill = 0.02;

    fs::path scratch_;
    fs::path xdotool_;
    std::string display_;
    Child xvfb_;
    Child host_;
    std::unique_ptr<DisplayConnection> connection_;
    unsigned long window_ = 0;
};

}  // namespace

TEST_F(DesktopWindowTest, AMatchInTheWindowAnswersTheKeysAndThePointerAndClosesCleanly) {
    ASSERT_NO_FATAL_FAILURE(startMatch());
    EXPECT_NE(hostLog().find("DEBUG/host: activity started"), std::string::npos);

    // Holding a movement key walks the soldier and the view follows; a wall
    // on one side still leaves the other.
    double walked = 0;
    for (const char* key : {"d", "a"}) {
        walked = std::max(walked, changeAfter([&] { send({"keydown", key}); }, 0.15));
        send({"keyup", key});
        if (walked >= 0.15) break;
    }
    EXPECT_GE(walked, 0.15) << "the view hardly moved while the soldier was told to walk";

    // The pointer aims and the held left button fires.
    const double fired = changeAfter(
        [&] {
            send({"mousemove", "--sync", "820", "150"});
            send({"mousedown", "1"});
        },
        0.02);
    send({"mouseup", "1"});
    EXPECT_GE(fired, 0.02) << "aiming and firing changed nothing";

    // Tab presses the HUD's menu button: the scoreboard covers the match.
    EXPECT_GE(changeAfter([&] { send({"key", "Tab"}); }, 0.25), 0.25) << "no scoreboard";

    // Escape is the back key, which a match leaves to its own buttons.
    send({"key", "Escape"});
    EXPECT_TRUE(settle().showsSomething());
    EXPECT_TRUE(host_.running()) << hostLog();

    closeAndExpectAClean("a played match");
}

// Another window taking the keyboard cancels what the mouse held; back in
// the window, the pointer aims and the left button fires again.
TEST_F(DesktopWindowTest, TheMouseAimsAndFiresAgainOnceTheWindowHasTheKeyboardBack) {
    ASSERT_NO_FATAL_FAILURE(startMatch());
    send({"mousemove", "--sync", "820", "150"});
    send({"mousedown", "1"});
    connection_->dropFocus();
    // Long enough for the game to see the focus go before it comes back.
    settle();
    send({"mouseup", "1"});
    ASSERT_NO_FATAL_FAILURE(focusWindow());
    const double fired = changeAfter(
        [&] {
            send({"mousemove", "--sync", "140", "150"});
            send({"mousedown", "1"});
        },
        0.02);
    send({"mouseup", "1"});
    EXPECT_GE(fired, 0.02) << "after the focus came back, aiming and firing changed nothing";
    closeAndExpectAClean("a window that lost the keyboard and got it back");
}

TEST_F(DesktopWindowTest, HidingTheWindowPausesTheGameAndShowingItResumesIt) {
    ASSERT_NO_FATAL_FAILURE(startMatch());
    // With no window manager, hiding the window (as one does when it
    // minimises) leaves the bare display.
    const size_t started = hostLog().size();
    send({"windowunmap", "--sync", std::to_string(window_)});
    const size_t paused = logLine("DEBUG/host: activity paused", started);
    ASSERT_NE(paused, std::string::npos) << hostLog();
    EXPECT_TRUE(waitUntil([this] { return !connection_->shot().showsSomething(); }, kReactTimeout));

    send({"windowmap", "--sync", std::to_string(window_)});
    EXPECT_NE(logLine("DEBUG/host: activity resumed", paused), std::string::npos) << hostLog();
    EXPECT_TRUE(waitUntil([this] { return connection_->shot().showsSomething(); }, kReactTimeout))
        << "the restored window stays blank";
    EXPECT_TRUE(host_.running());

    closeAndExpectAClean("a hidden and shown window");
}

// The player's way in, in the window: the title screen, a click to the main
// menu, LOGIN opening the sign-in dialog, and an address typed on the
// keyboard into its e-mail box.
TEST_F(DesktopWindowTest, TheWindowStartsOnTheTitleAndAClickLeadsToTheMainMenuAndItsSignInDialog) {
    const fs::path data = scratch_ / "data";
    fs::create_directories(data);
    ASSERT_NO_FATAL_FAILURE(startWindow({"--seconds", "600"}, {"KV2_DATA_DIR=" + data.string()}));
    ASSERT_NE(logLine("screen entered: title"), std::string::npos) << hostLog();
    const std::string window = std::to_string(window_);
    // A design point (480 by 320, origin bottom left) in the window's pixels (twice as many).
    auto clickAt = [&](int x, int y) {
        send({"mousemove", "--window", window, "--sync", std::to_string(2 * x), std::to_string(640 - 2 * y)});
        send({"click", "1"});
    };
    // The title takes a tap once its sign-in has settled, at once without an account.
    ASSERT_TRUE(waitUntil(
        [&] {
            clickAt(20, 300);
            return hostLog().find("screen entered: main-menu") != std::string::npos || !host_.running();
        },
        kReactTimeout))
        << hostLog();
    settle();
    // LOGIN at (w - 56, 136); the dialog's e-mail box at the centre + (0, 10).
    EXPECT_GE(changeAfter([&] { clickAt(480 - 56, 136); }, 0.2), 0.2) << "no dialog over the menu";
    clickAt(240, 170);
    send({"type", "--delay", "50", "ann@mail.test"});
    EXPECT_TRUE(waitUntil(
        [&] { return readFile(data / "settings.json").find("\"ann@mail.test\"") != std::string::npos; },
        kReactTimeout))
        << "the typed address was not stored; the host said:\n"
        << hostLog();
    closeAndExpectAClean("the title, the main menu and the sign-in dialog");
}
