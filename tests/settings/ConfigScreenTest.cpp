// The configuration screen: each switch turns its shared flag over at once
// and is stored either at once or on BACK; score sync asks first and marks
// the scores for upload either way; the video buttons keep their guard.
#include <functional>

#include "SettingsFixture.h"
#include "frontend/ConfigLayer.h"
#include "frontend/SettingsLayer.h"
#include "shell/StoredSettings.h"

namespace {

struct SwitchCase {
    const char* name;
    void (ConfigLayer::*press)(eng::Ref*);
    ConfigLayer::Switch which;
    const char* key;
    bool storedAtOnce;
    std::function<bool()> flag;
};

const SwitchCase kCases[] = {
    {"SOUND", &ConfigLayer::onSound, ConfigLayer::kSound, "Sound", false, [] { return sndEng->effectsOn; }},
    {"MUSIC", &ConfigLayer::onMusic, ConfigLayer::kMusic, "Music", false, [] { return sndEng->musicOn; }},
    {"BLOOD", &ConfigLayer::onBlood, ConfigLayer::kBlood, "Blood", false, [] { return SHOWBLOOD; }},
    {"HI-RES GFX", &ConfigLayer::onRetina, ConfigLayer::kRetina, "RetinaMode", true,
     [] { return RETINA_MODE; }},
    {"2X VIEW", &ConfigLayer::on2XView, ConfigLayer::kView2X, "ViewMode", true, [] { return VIEW_2X_MODE; }},
};

class ConfigScreenTest : public SettingsScreens {};

TEST_F(ConfigScreenTest, EachSwitchTurnsItsFlagAndIsStoredWhenItsRuleSays) {
    for (const SwitchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        show(ConfigLayer::scene());
        ConfigLayer* config = screen<ConfigLayer>();
        ASSERT_TRUE(config);
        const bool before = c.flag();
        const bool storedBefore = StoredSettings::getBool(c.key);
        (config->*c.press)(nullptr);
        for (AMessageBox* box : openAlerts()) box->dismiss();
        EXPECT_EQ(c.flag(), !before);
        EXPECT_EQ(config->getCaption(c.which)->getOpacity(), c.flag() ? 255 : 100);
        // Stored at once, or left for BACK.
        EXPECT_EQ(StoredSettings::getBool(c.key), c.storedAtOnce ? !before : storedBefore);
        config->onBack(nullptr);
        EXPECT_EQ(StoredSettings::getBool(c.key), !before);
        settle();
        EXPECT_TRUE(screen<SettingsLayer>());
    }
    EXPECT_TRUE(marked().empty());
}

TEST_F(ConfigScreenTest, HiResShowsTheRestartAlertWithTheNewState) {
    show(ConfigLayer::scene());
    screen<ConfigLayer>()->onRetina(nullptr);
    ASSERT_EQ(openAlerts().size(), 1u);
    EXPECT_EQ(alertTitle(openAlerts()[0]), "HI-RES Disabled");
}

TEST_F(ConfigScreenTest, ScoreSyncAsksAndMarksTheScoresEitherWay) {
    show(ConfigLayer::scene());
    ConfigLayer* config = screen<ConfigLayer>();
    // On: stored true before the answer; DISABLE turns it back off.
    config->onScoreSync(nullptr);
    EXPECT_TRUE(SCORE_SYNC);
    EXPECT_TRUE(StoredSettings::getBool(settings::kScoreSync));
    ASSERT_EQ(openAlerts().size(), 1u);
    EXPECT_EQ(alertTitle(openAlerts()[0]), "Enable Score Sync?");
    pressAlertButton(0);
    EXPECT_FALSE(SCORE_SYNC);
    EXPECT_FALSE(StoredSettings::getBool(settings::kScoreSync));
    EXPECT_EQ(config->getCaption(ConfigLayer::kScoreSync)->getOpacity(), 100);
    // On again with ENABLE: it stays on; off then asks nothing.
    config->onScoreSync(nullptr);
    pressAlertButton(1);
    EXPECT_TRUE(SCORE_SYNC);
    EXPECT_TRUE(StoredSettings::getBool(settings::kScoreSync));
    config->onScoreSync(nullptr);
    EXPECT_FALSE(SCORE_SYNC);
    EXPECT_TRUE(openAlerts().empty());
    EXPECT_EQ(marked(), (std::vector<int>{4}));
}

TEST_F(ConfigScreenTest, VideoButtonsWaitHalfASecondAndStopAfterBack) {
    show(ConfigLayer::scene());
    ConfigLayer* config = screen<ConfigLayer>();
    config->onVideo(nullptr);
    config->onRecord(nullptr);
    EXPECT_TRUE(openAlerts().empty());
    for (int i = 0; i < 40; ++i) step(1.0 / 60.0);
    // Not available here: the facade says so each time and the guard's clock runs on.
    config->onVideo(nullptr);
    config->onRecord(nullptr);
    EXPECT_EQ(openAlerts().size(), 2u);
    EXPECT_GE(config->getElapsed(), 0.5f);
    for (AMessageBox* box : openAlerts()) box->dismiss();
    config->onBack(nullptr);
    config->onVideo(nullptr);
    EXPECT_TRUE(openAlerts().empty());
}

TEST_F(ConfigScreenTest, MusicOnWhilePlayingDoesNotRestartIt) {
    show(ConfigLayer::scene());
    ConfigLayer* config = screen<ConfigLayer>();
    config->onMusic(nullptr);
    EXPECT_FALSE(sndEng->musicOn);
    EXPECT_FALSE(sndEng->isPlayingMusic());
    config->onMusic(nullptr);
    EXPECT_TRUE(sndEng->musicOn);
}

}  // namespace
