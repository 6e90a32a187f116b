#pragma once
// What the game tells the engine about itself, first thing in every program
// that starts it (the activity's load hook, the desktop host, the server, the
// test and benchmark programs): its data folder "kv2" and the variables
// KV2_DATA_DIR (the data folder), KV2_ASSETS (the asset root) and
// KV2_LOG_LEVEL (the log threshold).
#include <string>
#include <utility>

#include "engine/ApplicationIdentity.h"

// `fallbackAssetRoot`: the build tree's asset folder where the program has one.
inline eng::ApplicationIdentity gameIdentity(std::string fallbackAssetRoot) {
    eng::ApplicationIdentity identity;
    identity.dataFolderName = "kv2";
    identity.dataDirectoryVariable = "KV2_DATA_DIR";
    identity.assetRootVariable = "KV2_ASSETS";
    identity.logLevelVariable = "KV2_LOG_LEVEL";
    identity.fallbackAssetRoot = std::move(fallbackAssetRoot);
    return identity;
}
