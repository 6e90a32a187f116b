// The benchmark program's entry: it names the game to the engine before any
// benchmark loads an asset, as every program that starts the engine does.
#include <benchmark/benchmark.h>

#include "engine/ApplicationIdentity.h"
#include "shell/GameIdentity.h"

int main(int argc, char** argv) {
    eng::setApplicationIdentity(gameIdentity(KV2_BUILD_ASSET_DIR));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
