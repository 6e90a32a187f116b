// Every settings screen drawn off screen and compared with its stored
// reference picture. With KV2_CONTACT_SHEET_DIR set, the frames are also
// written there for the front end's contact sheet (the
// frontend_contact_sheet build target).
#include <cstdlib>
#include <functional>

#include "ReferencePicture.h"
#include "SettingsFixture.h"
#include "engine/TableViewCell.h"
#include "frontend/AvatarCreator.h"
#include "frontend/AvatarLayer.h"
#include "frontend/ConfigLayer.h"
#include "frontend/ControlsLayer.h"
#include "frontend/ControlsPlacementLayer.h"
#include "frontend/CustomAvatarLayer.h"
#include "frontend/HelpLayer.h"
#include "frontend/MenuLayer.h"
#include "frontend/SettingsLayer.h"
#include "frontend/SplashLayer.h"
#include "frontend/StoreLayer.h"
#include "network/NetworkManager.h"
#include "shell/StoredSettings.h"
#include "soldier/CustomAvatarProperties.h"

namespace {

// Adds to the shared fixture the player data the screens show: a custom avatar, leaderboard
// scores, a name and two purchases. The values are fixed, because each drawn picture has to come
// out the same on every run.
class ScreenPicturesTest : public SettingsScreens {
  protected:
    void SetUp() override {
        // The base must run first: it points the stored settings at a fresh folder and sets
        // worldLayer to null, so anything written before it would be lost.
        SettingsScreens::SetUp();
        NetworkManager::setSharedNetworkManager(&network_);
        holder_ = eng::Layer::create();
        // worldLayer is a bare pointer, and holder_ is what keeps the layer alive behind it.
        worldLayer = holder_.get();
        eng::RefPtr<eng::Array> avatar =
            CustomAvatarProperties::create({"0", "1", "3", "4", "2", "2", "5", "9", "2", "1", "3",
                                            "2", "1", "2", "4", "1", "3", "2", "1", "1", "2"});
        AvatarRenderer::saveCustomAvatarProperties(avatar.get());
        LeaderBoardBridge* scores = LeaderBoardBridge::sharedLeaderBoardBridge();
        scores->setLocalScore(kLeaderboardExperienceEarned, 1500);
        scores->setLocalScore(kLeaderboardKills, 42);
        scores->setLocalScore(kLeaderboardDeaths, 17);
        scores->setLocalScore(kLeaderboardPoints, 2600);
        StoredSettings::setString(settings::kPlayerName, "ACE");
        StoredSettings::setString(settings::kCachedPurchasedItems, "boostrecharge,gdeagle,");
        // The base already loaded purchases from its still empty settings, so they are loaded
        // again once the string is stored.
        ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
    }
    void TearDown() override {
        // The base closes the scene and the alerts while network_ is still installed. The shared
        // pointer is cleared afterwards, before network_ is destroyed with the fixture.
        SettingsScreens::TearDown();
        NetworkManager::setSharedNetworkManager(nullptr);
    }

    // Draws once and uses that frame twice: for "hub" it writes hub.png to the contact sheet
    // folder and compares with the reference settings-hub. Writing comes first, so a frame that
    // fails to match still reaches the sheet.
    void expectPicture(const std::string& name) {
        const eng::Image picture = frame();
        // A variable that is set but empty counts as not set.
        if (const char* dir = std::getenv("KV2_CONTACT_SHEET_DIR"); dir && *dir) {
            std::filesystem::create_directories(dir);
            picture.saveToFile(std::string(dir) + "/" + name + ".png");
        }
        picture::expectMatchesReference(picture, "settings-" + name);
    }

    NetworkManager network_;
    eng::RefPtr<eng::Layer> holder_;
};

struct Screen {
    const char* name;
    std::function<eng::Scene*()> make;
    std::function<void()> pose;
};

TEST_F(ScreenPicturesTest, EachScreenMatchesItsReference) {
    const Screen screens[] = {
        {"hub", [] { return SettingsLayer::scene(); }, nullptr},
        {"configure",
         [] {
             // Both values are the opposite of what the fixture sets, and they must be in place
             // before the scene is built. They stay changed for the rows that follow, so the order
             // of the rows matters.
             SCORE_SYNC = true;
             SHOWBLOOD = false;
             return ConfigLayer::scene();
         },
         nullptr},
        {"controls",
         [] {
             StoredSettings::setInt(settings::kInputAimInvert, 3);
             return ControlsLayer::scene();
         },
         nullptr},
        {"placement", [] { return ControlsPlacementLayer::scene(); },
         [] {
             auto* editor = screen<ControlsPlacementLayer>();
             // One finger, id 1, drags the grenade button 60 across and 80 up, 100 points in all,
             // and then the plus button acts on the editor.
             editor->touchBeganHandler(GRENADE_POS, 1);
             editor->touchMoveHandler(GRENADE_POS + eng::Point(60, 80), 1);
             editor->touchEndHandler(GRENADE_POS + eng::Point(60, 80), 1);
             editor->onPlus(nullptr);
         }},
        {"profile", [] { return AvatarLayer::scene(); }, nullptr},
        {"avatar-editor", [] { return CustomAvatarLayer::scene(); },
         [] {
             AvatarCreator* creator = screen<CustomAvatarLayer>()->getCreator();
             eng::RefPtr<eng::TableViewCell> cell = eng::TableViewCell::create();
             // Rows count from 0, so this picks the third category.
             cell->setIdx(2);
             creator->tableCellTouched(creator->getCategoryTable(), cell.get());
         }},
        {"store", [] { return StoreLayer::scene(); }, [] { screen<StoreLayer>()->selectItem(16); }},
        {"about", [] { return AboutLayer::scene(); }, nullptr},
        {"news", [] { return NewsLayer::scene(); }, nullptr},
        {"credits", [] { return CreditsLayer::scene(); }, nullptr},
        {"help", [] { return HelpLayer::scene(); }, nullptr},
        {"avatar-menu", [] { return AvatarMenuLayer::scene(); }, nullptr},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        show(s.make());
        // The pose looks its screen up in the running scene, so the change of scene must be over
        // first. The second settle lets whatever the pose started come to rest before the picture
        // is taken.
        settle();
        if (s.pose) s.pose();
        settle();
        expectPicture(s.name);
    }
}

// The screens of the title and the main menu, drawn for the contact sheet only
// (their own tests hold their references).
TEST_F(ScreenPicturesTest, TheMenusJoinTheContactSheet) {
    const char* dir = std::getenv("KV2_CONTACT_SHEET_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "KV2_CONTACT_SHEET_DIR is not set";
    const Screen screens[] = {
        {"title", [] { return SplashLayer::scene(); }, nullptr},
        {"main-menu", [] { return MenuLayer::scene(); }, nullptr},
    };
    for (const Screen& s : screens) {
        show(s.make());
        settle();
        // An alert opened by the screen would cover it in the picture.
        for (AMessageBox* box : openAlerts()) box->dismiss();
        step();
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(frame().saveToFile(std::string(dir) + "/" + s.name + ".png"));
    }
}

}  // namespace
