// The HUD's buttons in a running match on the manual clock: when each is
// shown, what refuses a press, and what the press makes the local soldier do;
// the controller hooks through the same guards; the pick-up offer of the
// weapon at the soldier's feet; the chat field; the respawn and pause panels.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "engine/Clock.h"
#include "engine/Dictionary.h"
#include "engine/EditBox.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "modes/screens/HUD.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/ScoreScreen.h"
#include "shell/GameModes.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"

namespace {

// Drives a whole stage on a clock that moves only when run is called, and looks at the HUD both as
// the player sees it and through what its presses cause. A test starts a stage of some game type,
// arranges the soldier's weapons or health, runs frames so that the HUD takes the change in, then
// presses a button or posts a controller hook. Effects are read from the soldier himself or from
// the notifications that the fixture counts by name. Because those counts and the clock run on
// through a test, the order of its steps is part of what it checks.
constexpr float kFrame = 1.0f / 60;

// A name has to stand here to be counted; for one left out, posted would read 0 however often it
// was sent.
const char* const kWatched[] = {
    "ZoomPressed", "SwitchView", "WeaponPickUp", "SendInstantMessage", "PlayerPunch",
    "PauseGame",   "ResumeGame", "CompleteGame", "RetryGame",          "InstantMessageKeyboard"};

class HudButtons : public WorldTest {
  public:
    void SetUp() override {
        WorldTest::SetUp();
        // The clock is put into the director before any stage is made, so the HUD's guards start
        // from this time and not from real time.
        clock = std::make_shared<eng::ManualClock>();
        clock->set(500);
        eng::Director::sharedDirector()->setClock(clock);
        screenSize = eng::Size(480, 320);
        ASSERT_TRUE(
            eng::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("menuTexture.plist"));
        savedGameTime = multiplayerGameTime;
        multiplayerGameTime = 400;
        gameType = kGameTypeLocalMatch;
        mapType = kMapTypeMultiplayer;
        hostMapName = "High Tower";
        // The dictionary is made only when none is there yet. It is retained because the pool is
        // cleared after each frame, and TearDown leaves it in place, so the next test writes its
        // record over the same key.
        if (!multiplayerMaps) {
            multiplayerMaps = eng::Dictionary::create();
            eng::RefCounting::retain(multiplayerMaps);
        }
        eng::Array* record = eng::Array::create();
        record->addObject(eng::String::create("2highTower_new.tmx"));
        record->addObject(eng::String::create("bg_new.png"));
        record->addObject(eng::Float::create(1.0f));
        record->addObject(eng::Integer::create(100));
        multiplayerMaps->setObject(record, hostMapName);
        PAUSED = false;
        auto* centre = eng::NotificationCenter::sharedNotificationCenter();
        for (const char* name : kWatched)
            centre->addObserver(this, name, [this, name](eng::Ref* payload) {
                ++posted[name];
                auto* text = dynamic_cast<eng::String*>(payload);
                // A post without a payload, or with one that is no string, leaves an empty text,
                // so an old text cannot pass for the new one.
                lastText[name] = text ? text->getCString() : "";
            });
    }
    void TearDown() override {
        // The observers go first, since their callbacks write into this fixture and taking the
        // stage down could still post. The stage and the pooled objects then go before the sprite
        // frames they may use.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        multiplayerGameTime = savedGameTime;
        gameType = 0;
        PAUSED = false;
        WorldTest::TearDown();
    }

    // The game type is set before the stage is made, so the stage is built under it. Only the two
    // match types count as timed; survival and co-op run with timedMatch off.
    void start(int type = kGameTypeLocalMatch) {
        gameType = type;
        stage = Stage::create();
        ASSERT_TRUE(stage);
        hud = stage->getHud();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(hostSoldier, nullptr);
        hud->timedMatch = type == kGameTypeLocalMatch || type == kGameTypeOnlineMatch;
    }
    // The added half rounds to whole frames, so a quotient that falls just short of a whole number
    // loses none: 0.5 gives 30 frames and kFrame exactly one. The clock moves before the stage
    // steps, so that the step sees the new time.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            clock->advance(kFrame);
            stage->updateStep(kFrame);
            eng::AutoreleasePool::sharedPool()->clear();
        }
    }
    bool shown(HudButton button) const { return hud->isButtonShown(button); }
    Weapon* weaponOf(ItemType type) {
        eng::RefPtr<Weapon> weapon(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type));
        // The fixture keeps its own reference to each weapon, so pointers held by a test stay good
        // when the pool is cleared or the soldier drops the weapon.
        keep.emplace_back(weapon);
        return weapon.get();
    }
    void giveGrenades(ItemType type, int count) {
        Weapon* grenade = weaponOf(type);
        grenade->setAmmo(count);
        hostSoldier->addGrenade(grenade);
    }
    // A primary gun with a clip that is not full and reserve left.
    Weapon* giveGun() {
        // The gun meets every condition for a reload: three rounds missing and 60 in reserve.
        // Cases then break one condition at a time by filling the clip, emptying the reserve or
        // starting the reload.
        Weapon* gun = weaponOf(ItemType::Ak47);
        gun->setHostID(hostSoldier->getPeerID());
        hostSoldier->addPrimaryWeapon(gun);
        gun->setClip(gun->getClipCapacity() - 3);
        gun->setAmmo(60);
        return gun;
    }

    std::shared_ptr<eng::ManualClock> clock;
    eng::RefPtr<Stage> stage;
    // Belongs to the stage and must not be used once the stage is reset.
    HUD* hud = nullptr;
    // Reading a name that was never posted makes an entry of 0, so the tests can compare without
    // looking it up first.
    std::map<std::string, int> posted;
    std::map<std::string, std::string> lastText;
    std::vector<eng::RefPtr<Weapon>> keep;
    int savedGameTime = 0;
};

TEST_F(HudButtons, EachButtonIsShownWhileItsStateAllows) {
    start();
    run(1.5f);
    // The fight menu's fixed buttons are always there; the offers and the spectator's are not.
    for (HudButton always :
         {HudButton::Melee, HudButton::WeaponSwitch, HudButton::GrenadeSwitch, HudButton::Menu})
        EXPECT_TRUE(shown(always)) << static_cast<int>(always);
    for (HudButton none : {HudButton::PickUp, HudButton::DualPickUp, HudButton::SpectatorMenu,
                           HudButton::SpectatorZoom, HudButton::SwitchView})
        EXPECT_FALSE(shown(none)) << static_cast<int>(none);

    // The cases share one match and are not undone, so each arranges all that its button depends
    // on. The first sets every grenade's count to 0 in case the soldier starts with some, and
    // those about the gun each bring a new one.
    const struct {
        const char* what;
        std::function<void(HudButtons&)> arrange;
        HudButton button;
        bool shown;
    } cases[] = {
        {"no grenade",
         [](HudButtons&) {
             for (size_t i = 0; i < hostSoldier->getGrenades()->count(); ++i)
                 hostSoldier->getGrenades()->objectAt<Weapon>(i)->setAmmo(0);
         },
         HudButton::Grenade, false},
        {"a grenade", [](HudButtons& t) { t.giveGrenades(ItemType::FragNade, 1); }, HudButton::Grenade, true},
        {"clip not full", [](HudButtons& t) { t.giveGun(); }, HudButton::Reload, true},
        {"clip full",
         [](HudButtons& t) {
             Weapon* gun = t.giveGun();
             gun->setClip(gun->getClipCapacity());
         },
         HudButton::Reload, false},
        {"no reserve", [](HudButtons& t) { t.giveGun()->setAmmo(0); }, HudButton::Reload, false},
        {"reloading", [](HudButtons& t) { t.giveGun()->reloadWeapon(); }, HudButton::Reload, false},
        {"a primary weapon", [](HudButtons& t) { t.giveGun(); }, HudButton::Zoom, true},
        {"no primary weapon", [](HudButtons&) { hostSoldier->removePrimaryWeapon(); }, HudButton::Zoom,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        // One frame lets the HUD work out its buttons from the new state.
        run(kFrame);
        EXPECT_EQ(shown(c.button), c.shown);
    }
    // The last case took the primary weapon away, so there is no zoom step to name.
    EXPECT_FALSE(hud->getZoomLabel()->isVisible());
    EXPECT_EQ(hud->getGrenadeCountLabel()->isVisible(), shown(HudButton::Grenade));

    // The spectator layout swaps the menus.
    hud->hideControls();
    // Grenade is in this list although the soldier still has one, so the layout outweighs the
    // button's own condition.
    for (HudButton fight : {HudButton::Melee, HudButton::WeaponSwitch, HudButton::Menu, HudButton::Grenade})
        EXPECT_FALSE(shown(fight)) << static_cast<int>(fight);
    for (HudButton spectator : {HudButton::SpectatorMenu, HudButton::SpectatorZoom, HudButton::SwitchView})
        EXPECT_TRUE(shown(spectator)) << static_cast<int>(spectator);
    EXPECT_TRUE(hud->getCog()->isVisible());
    EXPECT_TRUE(hud->getViewedPlayerRow()->isVisible());
}

TEST_F(HudButtons, TapGuardsRefuseEarlyAndRepeatedPresses) {
    start();
    run(0.3f);
    ASSERT_FALSE(hostSoldier->isDead());
    // Five is more than the two throws that the loops below let through, so a refused throw cannot
    // come from running out.
    giveGrenades(ItemType::FragNade, 5);
    Weapon* gun = giveGun();
    // Reloads end almost at once, so that only the guard can refuse the next.
    gun->setClipReloadMod(gun->getBaseReloadTime() - 0.05f);
    // Only this frame is added to the 0.3 seconds above, which keeps the first presses inside the
    // guards that run from the HUD's making.
    run(kFrame);
    struct Guarded {
        const char* what;
        HudButton button;
        float guard;
        // True when the press took effect.
        std::function<bool(HudButtons&)> press;
        // Brings back the state the button needs after a press that worked. Only the reload needs
        // it, and the time it takes, seven frames or about 0.12 seconds, has to stay below the
        // reload guard, or the repeated press would go through.
        std::function<void(HudButtons&)> rearm;
    };
    const Guarded cases[] = {
        {"melee", HudButton::Melee, HUD::kMeleeGuard,
         [](HudButtons& t) {
             const int before = t.posted["PlayerPunch"];
             t.hud->pressButton(HudButton::Melee);
             return t.posted["PlayerPunch"] > before;
         },
         [](HudButtons&) {}},
        {"grenade", HudButton::Grenade, HUD::kGrenadeGuard,
         [](HudButtons& t) {
             // The count before is taken at each press, since earlier throws have already lowered
             // it.
             const int before = hostSoldier->getGrenadeCount();
             t.hud->pressButton(HudButton::Grenade);
             return hostSoldier->getGrenadeCount() < before;
         },
         [](HudButtons&) {}},
        {"reload", HudButton::Reload, HUD::kReloadGuard,
         [gun](HudButtons& t) {
             t.hud->pressButton(HudButton::Reload);
             // This can stand for the press only if the gun was not reloading before, which the
             // rearm step sees to.
             return gun->isReloading();
         },
         [gun](HudButtons& t) {
             // The reload mod is the base time less 0.05, leaving a reload of about 0.05 seconds,
             // which six frames outlast.
             t.run(0.1f);
             EXPECT_FALSE(gun->isReloading());
             // The finished reload filled the clip and would hide the button, so two rounds are
             // taken out and a frame is run to show it again.
             gun->setClip(gun->getClipCapacity() - 2);
             t.run(kFrame);
         }},
    };
    // Within the first guard after the HUD was made every press is refused.
    for (const Guarded& c : cases) {
        SCOPED_TRACE(c.what);
        // The button is up, so the refusal that follows comes from the guard and not from a hidden
        // button.
        EXPECT_TRUE(shown(c.button));
        EXPECT_FALSE(c.press(*this));
    }
    run(1.0f);
    // No time passes between the last melee press and the first grenade press, yet both go
    // through, so each button has to keep a guard of its own.
    for (const Guarded& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.press(*this));
        c.rearm(*this);
        // A second press inside the guard is dropped; one past it goes through.
        EXPECT_TRUE(shown(c.button));
        EXPECT_FALSE(c.press(*this));
        // The 0.05 seconds on top put the next press clearly past the guard, whatever the rounding
        // to frames does.
        run(c.guard + 0.05f);
        EXPECT_TRUE(c.press(*this));
        c.rearm(*this);
    }
    // A match whose clock reads 00:00 throws no more grenades.
    run(1.2f);
    // The 1.2 seconds above have let the grenade guard run out, and no frame is run after this
    // line, so the stage cannot set the time anew before the throw is tried.
    hud->secondsRemaining = 0;
    const int left = hostSoldier->getGrenadeCount();
    // Called directly and not through pressButton, so the handler itself has to refuse.
    hud->onGrenade();
    EXPECT_EQ(hostSoldier->getGrenadeCount(), left);
    // Nor does a dead soldier strike or throw.
    hud->secondsRemaining = 100;
    // With time back on the clock, only his death is left to refuse the strike and the throw.
    hostSoldier->addDamage(500, "someone", 7, false);
    run(kFrame);
    ASSERT_TRUE(hostSoldier->isDead());
    const int punches = posted["PlayerPunch"];
    hud->onPunch();
    hud->onGrenade();
    EXPECT_EQ(posted["PlayerPunch"], punches);
}

TEST_F(HudButtons, ButtonsMakeTheSoldierActAndHooksTakeTheSameGuards) {
    start();
    run(1.5f);
    Weapon* gun = giveGun();
    // The soldier starts with a weapon in the second hand, and the switch below needs both hands
    // filled.
    Weapon* backup = hostSoldier->getSecondaryWeapon();
    ASSERT_NE(backup, nullptr);
    giveGrenades(ItemType::FragNade, 2);
    run(kFrame);

    // Zoom: the weapon's next step and its label; the stages hear of it.
    const std::string before = gun->getZoomLabel();
    ASSERT_TRUE(hud->pressButton(HudButton::Zoom));
    // The counts add up over the whole test, so the later checks for 2 and 3 include this press.
    EXPECT_EQ(posted["ZoomPressed"], 1);
    EXPECT_EQ(hud->getZoomLabel()->getString(), gun->getZoomLabel());
    EXPECT_NE(gun->getZoomLabel(), before);
    // Weapon switch: the hands trade.
    ASSERT_TRUE(hud->pressButton(HudButton::WeaponSwitch));
    EXPECT_EQ(hostSoldier->getPrimaryWeapon(), backup);
    EXPECT_EQ(hostSoldier->getSecondaryWeapon(), gun);
    // Pressed again with no time run in between: the switch has no guard, and two presses restore
    // the hands.
    hud->pressButton(HudButton::WeaponSwitch);
    EXPECT_EQ(hostSoldier->getPrimaryWeapon(), gun);
    // Grenade switch needs two kinds.
    Weapon* first = hostSoldier->getGrenades()->objectAt<Weapon>(0);
    hud->pressButton(HudButton::GrenadeSwitch);
    EXPECT_EQ(hostSoldier->getGrenades()->objectAt<Weapon>(0), first);
    // With a single kind the press above left the order as it was; a second kind gives the switch
    // something to bring to the front.
    giveGrenades(ItemType::GasNade, 1);
    hud->pressButton(HudButton::GrenadeSwitch);
    EXPECT_NE(hostSoldier->getGrenades()->objectAt<Weapon>(0), first);
    // The menu area toggles the scoreboard in a match.
    ASSERT_TRUE(hud->pressButton(HudButton::Menu));
    EXPECT_TRUE(hud->getScoreScreen()->isShown());
    run(0.5f);
    hud->pressButton(HudButton::Menu);
    EXPECT_FALSE(hud->getScoreScreen()->isShown());

    // The controller hooks: a full clip refuses the reload hook, no offer the pick-up hooks.
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    hud->hidePickUpWeapon();
    // The reserve of 60 is untouched, so the full clip alone refuses the reload.
    gun->setClip(gun->getClipCapacity());
    run(kFrame);
    centre->postNotification("Press2Button");
    EXPECT_FALSE(gun->isReloading());
    centre->postNotification("PressRButton");
    centre->postNotification("PressLButton");
    EXPECT_EQ(posted["WeaponPickUp"], 0);
    // One round in the clip makes the same hook work, once a frame has brought the button back.
    gun->setClip(1);
    run(kFrame);
    centre->postNotification("Press2Button");
    EXPECT_TRUE(gun->isReloading());
    // The reload begun just above is still going on, and zoom is let through all the same.
    centre->postNotification("PressUButton");
    EXPECT_EQ(posted["ZoomPressed"], 2);
    centre->postNotification("Press3Button");
    EXPECT_EQ(posted["PlayerPunch"], 1);
    run(0.5f);
    // The start hook opens the same scoreboard as the menu area, after half a second for the
    // earlier toggle to pass.
    centre->postNotification("PressStartButton");
    EXPECT_TRUE(hud->getScoreScreen()->isShown());

    // After the end nothing opens the panels any more.
    hud->getScoreScreen()->showScreen(false, false);
    run(0.5f);
    // Set by hand in place of a match that has run out; the scoreboard is already closed, so the
    // press could only open it.
    hud->gameOver = true;
    hud->pressButton(HudButton::Menu);
    EXPECT_FALSE(hud->getScoreScreen()->isShown());

    // The spectator's buttons.
    hud->hideControls();
    ASSERT_TRUE(hud->pressButton(HudButton::SwitchView));
    EXPECT_EQ(posted["SwitchView"], 1);
    ASSERT_TRUE(hud->pressButton(HudButton::SpectatorZoom));
    EXPECT_EQ(posted["ZoomPressed"], 3);
    // A hidden fight button takes no key or click.
    EXPECT_FALSE(hud->pressButton(HudButton::Melee));
}

TEST_F(HudButtons, TheWeaponAtTheSoldiersFeetIsOfferedWhileHeIsNearIt) {
    start();
    run(1.5f);
    ASSERT_NE(hostSoldier->getPrimaryWeapon(), nullptr);
    // An empty main hand makes the rifle below a plain pick-up, with no offer for the second hand.
    hostSoldier->removePrimaryWeapon();
    ASSERT_FALSE(shown(HudButton::PickUp)) << "nothing lies at the spawn point";
    EXPECT_TRUE(hud->getClockLabel()->isVisible());
    Weapon* rifle = weaponOf(ItemType::Ak47);
    const cpVect at = hostSoldier->getBodyPosition();
    // The rifle gets its place before the post, so whoever takes it up finds it at the soldier's
    // feet.
    rifle->setPosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("WeaponCreate", rifle);
    run(0.1f);
    ASSERT_TRUE(shown(HudButton::PickUp));
    EXPECT_FALSE(shown(HudButton::DualPickUp));
    EXPECT_TRUE(hud->getButton(HudButton::PickUp)->getPosition() == PICK_POS);
    EXPECT_TRUE(hud->getPickUpIcon()->isVisible());
    // The icon shows the rifle's own part of the texture, which ties the offer to this weapon and
    // not just to any.
    EXPECT_TRUE(hud->getPickUpIcon()->getTextureRect() == rifle->getWeaponRect());
    EXPECT_FALSE(hud->getClockLabel()->isVisible());
    // The button spins counter-clockwise from the offer on; the icon does not.
    EXPECT_LT(hud->getButton(HudButton::PickUp)->getRotation(), 0);
    EXPECT_FLOAT_EQ(hud->getPickUpIcon()->getRotation(), 0);

    // Far from it, the offer ends and the clock comes back.
    cpBodySetPosition(hostSoldier->getBody(), cpv(at.x + 600, at.y + 400));
    // He has been moved by (600, 400), about 721 units; without speed he stays there for the frame
    // in which the offer ends.
    cpBodySetVelocity(hostSoldier->getBody(), cpvzero);
    run(kFrame);
    EXPECT_FALSE(shown(HudButton::PickUp));
    EXPECT_FALSE(hud->getPickUpIcon()->isVisible());
    EXPECT_TRUE(hud->getClockLabel()->isVisible());
    // A hidden button returns false and posts nothing.
    EXPECT_FALSE(hud->pressButton(HudButton::PickUp));
    EXPECT_EQ(posted["WeaponPickUp"], 0);
}

TEST_F(HudButtons, PickUpOffersFollowWhatTheSoldierHolds) {
    start();
    run(1.5f);
    const eng::Point pick = PICK_POS;
    struct Case {
        const char* what;
        ItemType primary, secondary, item;  // None: an empty hand
        bool pickUp, dual;
        // Read only where the matching offer is expected, so the other cases leave them empty.
        eng::Point pickAt, dualAt;
    };
    // The shield goes only beside a pistol, so with an Ak47 alone there is no offer and with a
    // Deagle in the second hand there is the dual one. A second Deagle pairs with the one held. A
    // Deagle offered to an Ak47 and a Magnum fits either hand, so the buttons part by 30 to each
    // side of the usual place; a single offer stays in the middle.
    const Case cases[] = {
        {"dual-only, nothing to pair with",
         ItemType::Ak47,
         ItemType::None,
         ItemType::RiotShield,
         false,
         false,
         {},
         {}},
        {"dual-only beside a pistol",
         ItemType::Ak47,
         ItemType::Deagle,
         ItemType::RiotShield,
         false,
         true,
         {},
         pick},
        {"the same pistol again", ItemType::Deagle, ItemType::None, ItemType::Deagle, false, true, {}, pick},
        {"another pistol", ItemType::Ak47, ItemType::Magnum, ItemType::Deagle, true, true,
         pick + eng::Point(30, 0), pick + eng::Point(-30, 0)},
        {"a rifle", ItemType::Deagle, ItemType::None, ItemType::Ak47, true, false, pick, {}},
        {"a blade for the main hand only",
         ItemType::Machete,
         ItemType::None,
         ItemType::Machete,
         true,
         false,
         pick,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both hands are emptied first, so nothing from the case before can pair with the offered
        // item.
        hostSoldier->removePrimaryWeapon();
        hostSoldier->removeSecondaryWeapon();
        if (c.primary != ItemType::None) hostSoldier->addPrimaryWeapon(weaponOf(c.primary));
        if (c.secondary != ItemType::None) hostSoldier->addSecondaryWeapon(weaponOf(c.secondary));
        // The offer is made directly, with no weapon lying in the world and no frame run, so the
        // checks see just what this call decided.
        hud->weaponProxyStart(weaponOf(c.item));
        EXPECT_EQ(shown(HudButton::PickUp), c.pickUp);
        EXPECT_EQ(shown(HudButton::DualPickUp), c.dual);
        if (c.pickUp) {
            EXPECT_TRUE(hud->getButton(HudButton::PickUp)->getPosition() == c.pickAt);
        }
        if (c.dual) {
            EXPECT_TRUE(hud->getButton(HudButton::DualPickUp)->getPosition() == c.dualAt);
        }
        // Nothing offered leaves the clock in place.
        EXPECT_EQ(hud->getClockLabel()->isVisible(), !c.pickUp && !c.dual);
        if (c.pickUp) {
            ASSERT_TRUE(hud->pressButton(HudButton::PickUp));
            // The text tells the two presses apart: empty for the main hand, YES for the dual one.
            EXPECT_EQ(lastText["WeaponPickUp"], "");
        }
        // Where both offers stand, the dual press comes after the pick-up press, so the first must
        // not take the second away.
        if (c.dual) {
            ASSERT_TRUE(hud->pressButton(HudButton::DualPickUp));
            EXPECT_EQ(lastText["WeaponPickUp"], "YES");
        }
        // Ends the offer by hand, which has to give the clock its place back before the next case.
        hud->hidePickUpWeapon();
        EXPECT_TRUE(hud->getClockLabel()->isVisible());
    }
}

TEST_F(HudButtons, ChatIsBoundedShownAsItStandsAndSentOnReturn) {
    start();
    run(1.5f);
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    eng::EditBox* field = hud->getChatField();
    // Opened from the scoreboard's chat button.
    hud->getScoreScreen()->showScreen(true, true);
    centre->postNotification("InstantMessageKeyboard");
    EXPECT_TRUE(hud->chatOpen);
    ASSERT_TRUE(field->isEditing());
    // Percent signs would be read as conversions if the text were ever used as a format; the
    // preview has to show these eight characters unchanged.
    field->insertText("%s%n %d ");
    EXPECT_EQ(hud->getChatPreview()->getString(), "%s%n %d ");
    // Eight and 300 characters make 308, more than the limit, so the tail is cut. They are all
    // single bytes, so size in bytes equals the number of code points here.
    field->insertText(std::string(300, 'x'));
    EXPECT_EQ(hud->getChatPreview()->getString().size(), static_cast<size_t>(HUD::kChatCodePoints));
    field->pressReturn();
    EXPECT_FALSE(hud->chatOpen);
    ASSERT_EQ(posted["SendInstantMessage"], 1);
    // The sent line starts with the same eight characters, so the cut falls at the end and the
    // percent signs survive the post too.
    EXPECT_EQ(lastText["SendInstantMessage"].substr(0, 8), "%s%n %d ");
    EXPECT_EQ(lastText["SendInstantMessage"].size(), static_cast<size_t>(HUD::kChatCodePoints));
    EXPECT_EQ(hud->getChatPreview()->getString(), "");
    EXPECT_EQ(field->getText(), "");
    EXPECT_FALSE(hud->getScoreScreen()->isShown());

    // Typed text is cut between code points.
    centre->postNotification("InstantMessageKeyboard");
    // Each insert is one code point of two bytes in UTF-8. The size ends at twice the limit, so
    // the limit counts code points and no character is cut in half.
    for (int i = 0; i < 120; ++i) field->insertText("\xc3\xa9");
    EXPECT_EQ(hud->getChatPreview()->getString().size(), 2u * HUD::kChatCodePoints);
    // Closed without return: nothing is sent and the field starts empty next time.
    field->endEditing();
    EXPECT_FALSE(hud->chatOpen);
    EXPECT_EQ(field->getText(), "");
    // An empty line sends nothing, and the panels still close.
    centre->postNotification("InstantMessageKeyboard");
    field->pressReturn();
    // Still the one message from the start of the test: neither the closed field nor the empty
    // line added to it.
    EXPECT_EQ(posted["SendInstantMessage"], 1);
    EXPECT_FALSE(hud->chatOpen);
}

TEST_F(HudButtons, TheScoreboardComesUpDuringTheRespawnWait) {
    start();
    run(1.5f);
    hostSoldier->addDamage(500, "someone", 7, false);
    // Two frames take in the death and start the wait.
    run(2 * kFrame);
    ASSERT_TRUE(soldierManager->isRespawning());
    EXPECT_TRUE(hud->getRespawnLabel()->isVisible());
    EXPECT_EQ(hud->getRespawnLabel()->getString(), "RESPAWNING: 8");
    // Not in the first two seconds, and without its buttons once up.
    EXPECT_FALSE(hud->getScoreScreen()->isShown());
    // Just over two seconds into the wait, past the time for which the scoreboard stays away.
    run(2.1f);
    EXPECT_TRUE(hud->getScoreScreen()->isShown());
    EXPECT_FALSE(hud->getScoreScreen()->getQuitButton()->isVisible());
    // The player cannot toggle it while waiting.
    hud->onScoreScreen();
    EXPECT_TRUE(hud->getScoreScreen()->isShown());
    // About 7.1 seconds of the wait are gone. The label reads 1, as eight seconds less that,
    // rounded up, would give, and the scoreboard has already closed ahead of the respawn.
    run(5.0f);
    EXPECT_FALSE(hud->getScoreScreen()->isShown());
    EXPECT_EQ(hud->getRespawnLabel()->getString(), "RESPAWNING: 1");
    run(2.0f);
    EXPECT_FALSE(soldierManager->isRespawning());
    EXPECT_FALSE(hud->getRespawnLabel()->isVisible());
}

TEST_F(HudButtons, TheSurvivalPanelComesUpDuringTheRespawnWaitAndPauses) {
    // A lobby never set a match length: the untimed clock must not keep the panel up.
    multiplayerGameTime = 0;
    start(kGameTypeSurvival);
    run(1.5f);
    MenuScreen* panel = hud->getMenuScreen();
    // The menu area pauses and resumes through the panel; the stage follows.
    ASSERT_TRUE(hud->pressButton(HudButton::Menu));
    // showing turns with the press itself, while isVisible is looked at only after half a second
    // of steps, on opening as on closing.
    EXPECT_TRUE(panel->showing);
    EXPECT_EQ(posted["PauseGame"], 1);
    EXPECT_TRUE(PAUSED);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "PAUSED");
    EXPECT_EQ(panel->getQuitCaption()->getString(), "QUIT");
    run(0.5f);
    EXPECT_TRUE(panel->isVisible());
    // Its quit button leaves the game.
    panel->getQuitButton()->activate();
    // Quitting is only a post here; the panel stays open and the stage runs on, so the next press
    // can close it.
    EXPECT_EQ(posted["CompleteGame"], 1);
    hud->pressButton(HudButton::Menu);
    EXPECT_FALSE(panel->showing);
    EXPECT_EQ(posted["ResumeGame"], 1);
    EXPECT_FALSE(PAUSED);
    run(0.5f);
    EXPECT_FALSE(panel->isVisible());

    // This leaves the panel closed, as the check after the death finds, so what brings it up later
    // is the wait.
    panel->endRound();
    hostSoldier->addDamage(500, "someone", 7, false);
    run(kFrame);
    ASSERT_TRUE(soldierManager->isRespawning());
    EXPECT_FALSE(panel->showing);
    // While waiting the menu area does not pause.
    hud->pressButton(HudButton::Menu);
    EXPECT_FALSE(PAUSED);
    run(2.1f);
    EXPECT_TRUE(panel->showing);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "SURVIVAL");
    EXPECT_FALSE(panel->getQuitButton()->isVisible());
    // About 7.1 seconds after the death the panel has gone again, still ahead of the respawn, just
    // as the scoreboard does in a match.
    run(5.0f);
    EXPECT_FALSE(panel->showing);
}

TEST_F(HudButtons, EndPanelButtonsRetryQuitAndChat) {
    start(kGameTypeOnlineCoop);
    run(1.5f);
    MenuScreen* panel = hud->getMenuScreen();
    // The co-op pause panel never pauses the world; its chat button opens the chat.
    hud->pressButton(HudButton::Menu);
    EXPECT_TRUE(panel->showing);
    EXPECT_EQ(posted["PauseGame"], 0);
    EXPECT_TRUE(panel->getChatButton()->isVisible());
    panel->getChatButton()->activate();
    EXPECT_TRUE(hud->chatOpen);
    // Nothing was typed, so return sends no message but still closes the chat and the panel with
    // it.
    hud->getChatField()->pressReturn();
    // Closing the chat closes the panel.
    EXPECT_FALSE(panel->showing);

    // The same panel now serves as the end of the game: it offers a retry, and its quit caption
    // reads DONE where the pause panel reads QUIT.
    panel->endSurvival();
    EXPECT_EQ(panel->getTitleLabel()->getString(), "GAME OVER");
    EXPECT_TRUE(panel->getRetryButton()->isVisible());
    EXPECT_EQ(panel->getQuitCaption()->getString(), "DONE");
    panel->getRetryButton()->activate();
    EXPECT_EQ(posted["RetryGame"], 1);
    // The retry press closes the panel itself, with no frame run in between.
    EXPECT_FALSE(panel->showing);
}

}  // namespace
