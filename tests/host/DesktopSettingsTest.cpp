// The settings screens through the desktop program, as a player reaches
// them: from the title and the main menu's SETTINGS he swaps the sticks,
// restores the default layout, turns blood off and the wider view on,
// renames himself, saves a custom avatar and leaves the shop; the data folder
// then holds each of those settings.
#include <gtest/gtest.h>

#include "HostProcess.h"

namespace hosttest {
namespace {

constexpr const char* kScript = R"(1 mouse down 240 160
1.1 mouse up 240 160
1.2 wait screen main-menu
1.3 press SETTINGS
1.4 wait screen settings
1.5 press CONTROLS
1.6 wait screen controls
1.7 press SWAP
1.8 press PLACEMENT
1.9 wait screen placement
2.0 press DEFAULT
2.1 press DONE
2.2 wait screen controls
2.3 press BACK
2.4 wait screen settings
2.5 press CONFIGURE
2.6 wait screen configure
2.7 press BLOOD
2.8 press 2X VIEW
2.9 press BACK
3.0 wait screen settings
3.1 press AVATAR
3.2 wait screen profile
3.3 press NOOBIE
)";

constexpr const char* kScriptEnd = R"(3.6 type Rook
3.7 key Return down
3.71 key Return up
3.8 press CUSTOMIZE
3.9 wait screen avatar-editor
4.0 press SAVE
4.1 wait screen profile
4.2 press BACK
4.3 wait screen settings
4.4 press STORE
4.5 wait screen store
4.6 press DONE
4.7 wait screen settings
4.8 end
)";

TEST(DesktopSettingsTest, ThePlayerChangesTheSettingsFromTheMainMenuAndTheyAreStored) {
    const fs::path where = scratchFolder("/tmp/kv2-settings-host-XXXXXX");
    ASSERT_FALSE(where.empty());
    std::string script = kScript;
    // "NOOBIE" erased one key at a time.
    for (int i = 0; i < 6; ++i) {
        const std::string at = "3.4" + std::to_string(i);
        script += at + "0 key BackSpace down\n" + at + "5 key BackSpace up\n";
    }
    script += kScriptEnd;
    HostProcess run;
    ASSERT_TRUE(run.play(where, script, {"--headless", "--seconds", "60"}));
    run.finish(Clock::now() + std::chrono::seconds(120));
    EXPECT_EQ(run.code, 0) << run.errors;
    for (const char* screen :
         {"settings", "controls", "placement", "configure", "profile", "avatar-editor", "store"})
        EXPECT_TRUE(run.says(std::string("screen entered: ") + screen)) << screen;
    EXPECT_TRUE(run.says("screen entered: settings\n")) << run.errors;

    const std::string stored = readFile(where / "data" / "settings.json");
    for (const char* entry :
         {R"("InputSwap":{"int":1})", R"("Blood":{"bool":false})", R"("ViewMode":{"bool":true})",
          R"("PlayerName":{"string":"Rook"})", R"("PlayerSkin":{"int":0})",
          R"("avatarProp20":{"string":"0"})", R"("LeftPadX":{"int":75})", R"("RightPadX":{"int":405})",
          R"("CachedControls":{"string":"1,1.00,1.00,0.80,0.80,0.80,0.80,75.00,75.00,405.00,75.00,)"})
        EXPECT_NE(stored.find(entry), std::string::npos) << entry << "\n" << stored;
    std::error_code ignored;
    fs::remove_all(where, ignored);
}

}  // namespace
}  // namespace hosttest
