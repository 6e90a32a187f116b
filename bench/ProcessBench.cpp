// Whole-program figures, each beside its floor, a bare SDL program over the
// same libraries (bench/floor/BareSdlFrame.cpp) that opens the mixer and
// writes one software-rendered frame as PNG:
// - launch to the title screen: the headless host started with no match, run
//   for one frame (the title screen) and written out, against the floor's run;
// - launch to the first match frame: the same with a match on the largest map
//   opened at start, run for one frame and written out;
// - resident memory of a running match: the peak resident set of the headless
//   host playing a match on the largest map, against the floor's peak.
// The programs run with the dummy video and audio drivers and a fresh data
// folder, so stored settings of the machine play no part.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Finished {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
    // At the largest resident set seen: its anonymous part (heap, pixels, the
    // renderer's textures) and its file part (the program and its libraries).
    double anonymousMiB = 0;
    double filesMiB = 0;
    // The anonymous part split: single mappings of a MiB or more (pixel
    // buffers: the software renderer's copies of the sheets, the frame), and
    // the heap with the smaller ones.
    double bufferMiB = 0;
    double heapMiB = 0;
};

// The anonymous memory of the program now, split as in Finished.
void splitAnonymous(pid_t pid, Finished& into) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    double buffers = 0, rest = 0;
    bool heap = false;
    while (std::getline(smaps, line)) {
        // A mapping's first line: "start-end perms offset device inode [name]".
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') < line.find(' ')) {
            heap = line.find("[heap]") != std::string::npos;
            continue;
        }
        if (line.rfind("Anonymous:", 0) != 0) continue;
        const double mib = std::strtod(line.c_str() + std::strlen("Anonymous:"), nullptr) / 1024.0;
        if (mib >= 1 && !heap) {
            buffers += mib;
        } else {
            rest += mib;
        }
    }
    into.bufferMiB = buffers;
    into.heapMiB = rest;
}

// The program's memory so far, in MiB (0 once it has ended): the peak
// resident set, and the anonymous and file parts of the resident set now.
struct Resident {
    double peak = 0, anonymous = 0, files = 0;
};

Resident residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    Resident r;
    // The fields are in kB.
    auto field = [&line](const char* name) {
        return std::strtod(line.c_str() + std::strlen(name), nullptr) / 1024.0;
    };
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) r.peak = field("VmHWM:");
        if (line.rfind("RssAnon:", 0) == 0) r.anonymous = field("RssAnon:");
        if (line.rfind("RssFile:", 0) == 0) r.files = field("RssFile:");
    }
    return r;
}

// Runs the program to its end, its output discarded. The peak is read from
// the program's own memory while it runs: the exit's resource usage would
// also count this program's memory, which the child shares until it starts.
Finished runProgram(const std::vector<std::string>& args, bool splitSmaps = false) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Finished finished;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
            const Resident now = residentMiB(pid);
            if (now.anonymous + now.files > finished.anonymousMiB + finished.filesMiB) {
                finished.anonymousMiB = now.anonymous;
                finished.filesMiB = now.files;
                if (splitSmaps) splitAnonymous(pid, finished);
            }
            finished.peakMiB = std::max(finished.peakMiB, now.peak);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (ended == pid) {
            finished.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            finished.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return finished;
}

// A scratch folder for frames and settings, and the environment of both programs.
class Scratch {
  public:
    Scratch() {
        char pattern[] = "/tmp/kv2bench-XXXXXX";
        if (const char* made = mkdtemp(pattern)) dir_ = made;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("KV2_DATA_DIR", (dir_ + "/data").c_str(), 1);
    }
    ~Scratch() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    bool ok() const { return !dir_.empty(); }
    // A fresh folder for one run's frames.
    std::string frames(int run) const {
        const std::string path = dir_ + "/frames" + std::to_string(run);
        std::filesystem::create_directories(path);
        return path;
    }

  private:
    std::string dir_;
};

}  // namespace

namespace {

void launchBesideBareSdl(benchmark::State& state, const std::vector<std::string>& options) {
    Scratch scratch;
    if (!scratch.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    std::vector<double> launches, floors;
    int runs = 0;
    for (auto _ : state) {
        std::vector<std::string> args{KV2_BENCH_HOST, "--headless"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--seconds", "0", "--frames-out", scratch.frames(runs)});
        const Finished host = runProgram(args);
        const Finished bare = runProgram({KV2_BENCH_BARE_SDL, scratch.frames(runs)});
        if (!host.ok || !bare.ok) {
            state.SkipWithError(host.ok ? "the bare program failed" : "the host failed");
            return;
        }
        launches.push_back(host.seconds);
        floors.push_back(bare.seconds);
        ++runs;
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["launch_s"] = median(launches);
    state.counters["floor_s"] = median(floors);
    state.counters["ratio"] = median(launches) / median(floors);
}

}  // namespace

static void BM_LaunchToTitleScreenBesideBareSdl(benchmark::State& state) {
    launchBesideBareSdl(state, {});
}
BENCHMARK(BM_LaunchToTitleScreenBesideBareSdl)->Iterations(10)->Unit(benchmark::kMillisecond);

static void BM_LaunchToFirstMatchFrameBesideBareSdl(benchmark::State& state) {
    launchBesideBareSdl(state, {"--map", "High Tower", "--mode", "3"});
}
BENCHMARK(BM_LaunchToFirstMatchFrameBesideBareSdl)->Iterations(10)->Unit(benchmark::kMillisecond);

// Where a running match's memory goes beyond the floor's, each part beside
// the floor's own (at 960 x 640, the hd sheets):
// - pixel_buffers_MiB: single mappings of a MiB or more, the renderer's
//   copies of what the match draws: the top quarter of the menu sheet (the
//   frames every match draws are packed there, 3.6 MiB), the map's tiles cut
//   from its tileset (1.25 MiB for the largest map), the backdrop and the
//   frame (2.35 MiB each; the floor has the frame alone);
// - heap_and_small_MiB: the heap with the smaller mappings (the world,
//   sounds, sprite frames, render textures of the soldiers' parts);
// - files_MiB: the program and the libraries it links that the floor does
//   not (TLS, HTTP, fonts, XML), as far as they are touched;
// - *_beyond_floor_MiB: the differences, which add up to the resident set's.
static void BM_RunningMatchResidentBesideBareSdl(benchmark::State& state) {
    Scratch scratch;
    if (!scratch.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    Finished most, floorMost;
    int runs = 0;
    for (auto _ : state) {
        const Finished host = runProgram({KV2_BENCH_HOST, "--headless", "--map", "High Tower", "--mode", "3",
                                          "--seconds", "20", "--frames-out", scratch.frames(runs)},
                                         true);
        const Finished bare = runProgram({KV2_BENCH_BARE_SDL, scratch.frames(runs)}, true);
        if (!host.ok || !bare.ok) {
            state.SkipWithError(host.ok ? "the bare program failed" : "the match did not run");
            return;
        }
        if (host.peakMiB > most.peakMiB) most = host;
        if (bare.peakMiB > floorMost.peakMiB) floorMost = bare;
        ++runs;
    }
    state.counters["resident_MiB"] = most.peakMiB;
    state.counters["floor_MiB"] = floorMost.peakMiB;
    state.counters["ratio"] = floorMost.peakMiB > 0 ? most.peakMiB / floorMost.peakMiB : 0;
    state.counters["anonymous_MiB"] = most.anonymousMiB;
    state.counters["files_MiB"] = most.filesMiB;
    state.counters["pixel_buffers_MiB"] = most.bufferMiB;
    state.counters["heap_and_small_MiB"] = most.heapMiB;
    state.counters["floor_anonymous_MiB"] = floorMost.anonymousMiB;
    state.counters["floor_files_MiB"] = floorMost.filesMiB;
    state.counters["floor_pixel_buffers_MiB"] = floorMost.bufferMiB;
    state.counters["floor_heap_and_small_MiB"] = floorMost.heapMiB;
    state.counters["pixel_buffers_beyond_floor_MiB"] = most.bufferMiB - floorMost.bufferMiB;
    state.counters["heap_and_small_beyond_floor_MiB"] = most.heapMiB - floorMost.heapMiB;
    state.counters["files_beyond_floor_MiB"] = most.filesMiB - floorMost.filesMiB;
}
BENCHMARK(BM_RunningMatchResidentBesideBareSdl)->Iterations(2)->Unit(benchmark::kMillisecond);
