// Test entry point: a headless, isolated environment for every test program,
// whether CTest or a developer starts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/EngineThread.h"
#include "shell/GameIdentity.h"

int main(int argc, char** argv) {
    // Keep anything the caller set on purpose.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KV2_ASSETS", KV2_TEST_ASSETS, 0);
    // CTest runs the tests of one program in parallel processes: each gets its
    // own settings folder, removed when it ends.
    std::string dataDir;
    if (!std::getenv("KV2_DATA_DIR")) {
        dataDir = std::string(KV2_TEST_DATA_DIR) + "/" + std::to_string(getpid());
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
        setenv("KV2_DATA_DIR", dataDir.c_str(), 1);
    }
    // The engine knows the game's folder and variables only from the program
    // that starts it; engine tests run as the game would.
    eng::setApplicationIdentity(gameIdentity(KV2_TEST_ASSETS));
    // As in the game, the thread that runs the director is the engine's: a
    // test that touches engine objects from another thread fails in debug builds.
    eng::fixEngineThread();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!dataDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    return result;
}
