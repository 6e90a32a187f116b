#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "engine/ApplicationIdentity.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// The engine reads the variables and the data folder's name the application
// gives it, and no other: under another application's identity the game's
// variables move nothing.
class ApplicationIdentityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = eng::applicationIdentity();
        savedLevel = eng::getLogLevel();
    }
    void TearDown() override {
        for (const char* name : {"OTHER_ASSETS", "OTHER_DATA", "OTHER_LOG", "XDG_DATA_HOME"}) unsetenv(name);
        eng::setApplicationIdentity(saved);
        eng::setLogLevel(savedLevel);
    }

    static eng::ApplicationIdentity other(const std::string& fallback) {
        eng::ApplicationIdentity identity;
        identity.dataFolderName = "other-app";
        identity.dataDirectoryVariable = "OTHER_DATA";
        identity.assetRootVariable = "OTHER_ASSETS";
        identity.logLevelVariable = "OTHER_LOG";
        identity.fallbackAssetRoot = fallback;
        return identity;
    }

    TempFolder folder;
    eng::ApplicationIdentity saved;
    eng::LogLevel savedLevel = eng::LogLevel::Info;
};

TEST_F(ApplicationIdentityTest, TheApplicationNamesTheVariablesAndTheDataFolder) {
    folder.write("assets/a.txt", "a");
    eng::setApplicationIdentity(other(folder.file("fallback")));
    {
        // The game's variables (set by the test program) move nothing now.
        eng::FileUtils fresh;
        EXPECT_EQ(fresh.getAssetRoot(), folder.file("fallback"));
        setenv("XDG_DATA_HOME", folder.file("xdg").c_str(), 1);
        EXPECT_EQ(fresh.getWritablePath(), folder.file("xdg/other-app/"));
    }
    setenv("OTHER_ASSETS", folder.file("assets").c_str(), 1);
    setenv("OTHER_DATA", folder.file("data").c_str(), 1);
    eng::FileUtils fresh;
    EXPECT_EQ(fresh.getAssetRoot(), folder.file("assets"));
    EXPECT_EQ(fresh.getWritablePath(), folder.file("data/"));
}

TEST_F(ApplicationIdentityTest, TheLogThresholdComesFromTheNamedVariable) {
    setenv("OTHER_LOG", "error", 1);
    eng::setApplicationIdentity(other(""));
    EXPECT_EQ(eng::getLogLevel(), eng::LogLevel::Error);
    // Naming the same identity again keeps a threshold set in code.
    eng::setLogLevel(eng::LogLevel::Debug);
    eng::setApplicationIdentity(other(""));
    EXPECT_EQ(eng::getLogLevel(), eng::LogLevel::Debug);
}

}  // namespace
