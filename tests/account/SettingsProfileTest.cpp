// The settings screens through the account: on one device the player renames
// himself, builds a custom avatar, buys an upgrade with battle points and
// pushes a new control layout; a second data folder signed in to the same
// account receives the name, the avatar, the upgrade and the layout.
#include <filesystem>

#include "AccountFixture.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frontend/AvatarLayer.h"
#include "frontend/ControlsPlacementLayer.h"
#include "frontend/CustomAvatarLayer.h"
#include "frontend/StoreLayer.h"
#include "shell/app/AppDelegate.h"
#include "soldier/AvatarRenderer.h"
#include "soldier/CustomAvatarProperties.h"
#include "weapons/ItemLibrary.h"
#include "weapons/ItemPurchase.h"
#include "world/WorldGlobals.h"

namespace accounttest {
namespace {

// Puts real game screens on top of the account fixture. The helpers act on the director's running
// scene, so a test opens a screen, finds it by type and calls its handlers directly.
class SettingsProfileTest : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({});
        screenSize = eng::Size(480, 320);
        AppDelegate::initializePlatformStartupVariables(false, true);
        AppDelegate::loadTextures();
        // The purchase list lives in a shared object, so it is read again here instead of being
        // taken as an earlier test left it.
        ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
    }
    void TearDown() override {
        // The screens leave the scene while the avatar renderer and the texture caches still
        // exist; the purges come after.
        if (eng::Scene* running = eng::Director::sharedDirector()->getRunningScene())
            running->removeAllChildren();
        worldLayer = nullptr;
        AvatarRenderer::purgeSharedAvatarRenderer();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        AccountFixture::TearDown();
        ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
    }
    // Looks only at the scene's direct children and returns the first of type T. The result is
    // null without a scene, without children or without a match, so callers assert on it before
    // use.
    template <class T>
    static T* shown() {
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        if (!scene || !scene->getChildren()) return nullptr;
        for (eng::Ref* child : *scene->getChildren())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }
    // Three steps give the director time to put the new scene in place before shown() searches it.
    static void open(eng::Scene* scene) {
        eng::Director::sharedDirector()->replaceScene(scene);
        for (int i = 0; i < 3; ++i) step();
    }
    // Twenty steps of 1/60 s make a third of a second, the time allowed for a change of screen
    // started by a button.
    static void slide() {
        for (int i = 0; i < 20; ++i) step(1.0 / 60.0);
    }
};

// Both devices live in one process: the second is made by moving the storage paths to another
// folder. Whatever must outlast the move is held in locals.
TEST_F(SettingsProfileTest, ASecondDataFolderReceivesTheAvatarItemsAndLayout) {
    const std::string email = "settings.traveller@example.invalid";
    ASSERT_TRUE(signUpAndIn(email));
    const std::string code = AccountInterface::getPlayerCode();
    // Sign-up traffic has to end first, so that the dirty parts checked later come from the edits
    // below.
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));

    // The profile: a new name, then CUSTOMIZE into the avatar editor.
    open(AvatarLayer::scene());
    AvatarLayer* profile = shown<AvatarLayer>();
    ASSERT_TRUE(profile);
    profile->onPlayerName(nullptr);
    profile->getNameBox()->setText("Rook");
    profile->getNameBox()->pressReturn();
    profile->onCustom(nullptr);
    slide();
    CustomAvatarLayer* editor = shown<CustomAvatarLayer>();
    ASSERT_TRUE(editor);
    // Twenty-one selections of varied value, so a lost or shifted entry shows when the whole list
    // is compared on the second device.
    const std::vector<std::string> avatar = {"0", "2", "4", "7", "3", "9", "11", "22", "5", "3", "12",
                                             "4", "2", "5", "9", "1", "8", "6",  "2",  "3", "4"};
    eng::RefPtr<eng::Array> value = CustomAvatarProperties::create(avatar);
    editor->getCreator()->setSelections(value.get());
    editor->onSave(nullptr);
    slide();
    ASSERT_TRUE(shown<AvatarLayer>());

    // The shop: battle points won in matches buy the TEC-9.
    LeaderBoardBridge::sharedLeaderBoardBridge()->setLocalScore(kLeaderboardPoints, 3200);
    open(StoreLayer::scene());
    StoreLayer* shop = shown<StoreLayer>();
    ASSERT_TRUE(shop);
    // The shop is addressed by number; the check for "tec9" below ties 16 to that item and fails
    // if the numbering changes.
    shop->selectItem(16);
    shop->onBuy(nullptr);
    ASSERT_TRUE(ItemPurchase::isItemPurchased("tec9"));
    shop->onBack(nullptr);
    slide();

    // The placement editor: the grenade button moves and grows, and the layout is pushed.
    open(ControlsPlacementLayer::scene());
    ControlsPlacementLayer* placement = shown<ControlsPlacementLayer>();
    ASSERT_TRUE(placement);
    // One drag: the same touch id, 1, runs from the button's present position to (222, 101).
    placement->touchBeganHandler(GRENADE_POS, 1);
    placement->touchMoveHandler(eng::Point(222, 101), 1);
    placement->touchEndHandler(eng::Point(222, 101), 1);
    placement->onPlus(nullptr);
    placement->onDone(nullptr);
    ASSERT_TRUE(press("PUSH"));
    slide();
    // Copies are taken because the start-up call for the second device sets the control globals
    // again.
    const std::string layout = StoredSettings::getString(settings::kCachedControls);
    const eng::Point grenade = GRENADE_POS;
    const float grenadeScale = GRENADE_SCL;
    // Without a real move, the comparison at the end would also hold for an untouched default
    // layout.
    ASSERT_NE(grenade, defaultGrenadePos);

    for (ProfileDirtyFlag part : {ProfileDirtyFlag::Appearance, ProfileDirtyFlag::Name,
                                  ProfileDirtyFlag::StoreItems, ProfileDirtyFlag::ControlLayout})
        EXPECT_TRUE(account->isProfilePartDirty(part)) << static_cast<int>(part);
    // Sign-up may already have produced the same notification, so the list is emptied to wait for
    // this upload alone.
    heard.clear();
    account->postPlayerProfile();
    ASSERT_TRUE(waitToHear("PLAYER_PROFILE_UPDATED"));
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
    if (eng::Scene* running = eng::Director::sharedDirector()->getRunningScene())
        running->removeAllChildren();
    runEmptyScene();

    // Another device: its own settings and secrets, the launch's layout.
    const std::string other = folder + "/device-b";
    std::filesystem::create_directories(other);
    eng::UserDefault::setStoragePath(other);
    eng::CredentialStore::setStoragePath(other + "/secrets");
    // The new folder starts without settings, so the counterpart's address and authority file are
    // stored before the client is made.
    StoredSettings::setString(settings::kWebServiceBaseURL, counterpart.baseUrl());
    StoredSettings::setString(settings::kWebServiceAuthority, counterpart.authorityFile());
    AppDelegate::initializePlatformStartupVariables(false, true);
    ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
    makeClient();
    // The client is passed as a raw pointer, so the new one must be handed over before start().
    ProfileSync::install()->setWebClient(client.get());
    account->start();
    // Shows that the item is absent beforehand; its later presence must then come from the
    // account.
    ASSERT_FALSE(ItemPurchase::isItemPurchased("tec9"));
    AccountInterface::setPlayerEmail(email);
    AccountInterface::setPlayerCode(code);
    heard.clear();
    account->login(true);
    ASSERT_TRUE(waitToHear("SIGN_IN_SETTLED"));
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));

    EXPECT_EQ(StoredSettings::getString(settings::kPlayerName), "Rook");
    EXPECT_EQ(StoredSettings::getInt(settings::kPlayerSkin), 0);
    eng::RefPtr<eng::Array> received = AvatarRenderer::getCustomAvatarProperties();
    EXPECT_EQ(CustomAvatarProperties::texts(received.get()), avatar);
    EXPECT_TRUE(ItemPurchase::isItemPurchased("tec9"));
    // The stored text and the live position and scale are both compared, which shows that the
    // layout was applied as well as saved.
    EXPECT_EQ(StoredSettings::getString(settings::kCachedControls), layout);
    EXPECT_EQ(GRENADE_POS, grenade);
    EXPECT_FLOAT_EQ(GRENADE_SCL, grenadeScale);
    settle();
}

}  // namespace
}  // namespace accounttest
