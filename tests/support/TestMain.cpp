// Test entry point: a headless, isolated environment for every test program,
// whether CTest or a developer starts it.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Keep anything the caller set on purpose.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KV2_ASSETS", KV2_TEST_ASSETS, 0);
    setenv("KV2_DATA_DIR", KV2_TEST_DATA_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
