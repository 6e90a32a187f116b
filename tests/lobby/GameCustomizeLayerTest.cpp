// The room settings overlay: the wrap-around ranges of its controls in both
// lobby forms, the game-type toggle, the private switch with its masked
// password prompt, the owner's flags, and what DONE announces in each form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "account/PasswordPrompt.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "lobby/GameCustomizeLayer.h"
#include "lobby/LobbyWidgets.h"
#include "network/protocol/GameMessageId.h"
#include "shell/NotificationNames.h"

namespace {

using Form = GameCustomizeLayer::Form;

// Each test starts with a freshly created overlay in no particular owner's set-up. Tests that
// depend on a form call asOwner first; the others run on the overlay as create() left it, which is
// the custom room form. The button handlers are called directly with a null sender instead of
// through touches.
class GameCustomizeLayerTest : public LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        layer = GameCustomizeLayer::create();
        // A fatal failure here ends SetUp and gtest skips the test body, so the tests can use
        // layer without checking it again. TearDown still runs.
        ASSERT_TRUE(layer);
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, notification::CustomizeDone,
                                                                         [this](eng::Ref*) { ++doneCount; });
    }
    void TearDown() override {
        // The observer's lambda captures this fixture, so it has to be gone before the fixture is
        // destroyed, or a later notification would write to a dead doneCount.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        // A test may end with its password prompt still open, so prompts are dismissed while the
        // layer that opened them still exists.
        InputPrompt::dismissAll();
        layer.reset();
        LobbyTest::TearDown();
    }
    // The overlay as the local-network lobby sets it up, or as the custom room's.
    void asOwner(Form form) {
        // The form alone is not the whole set-up: the owner also calls the setters that hide a
        // control. The custom room branch leaves the player limit alone and relies on the default
        // of a new overlay, so call this once per overlay and not to switch one from local network
        // to custom room.
        layer->setAnnouncementForm(form);
        if (form == Form::LocalNetwork) {
            layer->setMaxPlayers(GameCustomizeLayer::kLocalMaxPlayers);
            layer->setPasswordEnabled(false);
        } else {
            layer->setCTFEnabled(false);
        }
    }
    bool isLocked() const {
        // Reads the picture on the icon rather than settings.isPrivate, so a test can check that
        // the flag and the icon changed together.
        eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        return layer->getLockIcon()->isFrameDisplayed(frames->spriteFrameByName("lock.png"));
    }

    eng::RefPtr<GameCustomizeLayer> layer;
    int doneCount = 0;
};

enum class Control { PlayersUp, PlayersDown, TimeUp, TimeDown, MapNext, MapPrev };

// One press of one button: the control's value is set to from, the button is pressed once, and the
// value must then be expected.
struct WrapCase {
    Form form;
    Control control;
    int from;
    int expected;
};

class GameCustomizeWrapTest : public GameCustomizeLayerTest,
                              public ::testing::WithParamInterface<WrapCase> {};

TEST_P(GameCustomizeWrapTest, EachControlKeepsItsRangeAndWrapsAtBothEnds) {
    const WrapCase c = GetParam();
    asOwner(c.form);
    // The order is players, time, map, private, type. These start values lie inside the ranges of
    // both forms, and only the field under test is overwritten, so the labels of the other two
    // controls have sensible values to show.
    layer->settings = {8, 390, 3, false, 0};
    int* value = nullptr;
    // The switch only picks a field and a handler; the press itself is written once below. The
    // value pointer points into the layer's own settings, so it sees what the handler writes.
    void (GameCustomizeLayer::*press)(eng::Ref*) = nullptr;
    switch (c.control) {
        case Control::PlayersUp:
            value = &layer->settings.players, press = &GameCustomizeLayer::addPlayer;
            break;
        case Control::PlayersDown:
            value = &layer->settings.players, press = &GameCustomizeLayer::subPlayer;
            break;
        case Control::TimeUp:
            value = &layer->settings.time, press = &GameCustomizeLayer::addTime;
            break;
        case Control::TimeDown:
            value = &layer->settings.time, press = &GameCustomizeLayer::subTime;
            break;
        case Control::MapNext:
            value = &layer->settings.map, press = &GameCustomizeLayer::onMapNext;
            break;
        case Control::MapPrev:
            value = &layer->settings.map, press = &GameCustomizeLayer::onMapPrev;
            break;
    }
    *value = c.from;
    (layer.get()->*press)(nullptr);
    EXPECT_EQ(*value, c.expected);
    // The labels show what the buttons chose.
    EXPECT_EQ(layer->getPlayersLabel()->getString(), std::to_string(layer->settings.players));
    EXPECT_EQ(layer->getTimeLabel()->getString(), formatClockTime(layer->settings.time));
    EXPECT_EQ(layer->getMapNameLabel()->getString(), toUpperString(lobbyui::mapName(layer->settings.map)));
}

constexpr Form R = Form::CustomRoom;
constexpr Form L = Form::LocalNetwork;

// The same start tells the forms apart: from 8 players, one press up wraps to 2 in a custom room
// but gives 9 on the local network. The zero rows show that a value below the range is not lifted
// to the minimum first: players go from 0 to 1, not 2, and time from 0 to 30, not 180.
INSTANTIATE_TEST_SUITE_P(BothForms, GameCustomizeWrapTest,
                         ::testing::Values(
                             // Players 2 to 8 in a custom room, 2 to 16 on the local network.
                             WrapCase{R, Control::PlayersUp, 8, 2}, WrapCase{R, Control::PlayersUp, 7, 8},
                             WrapCase{R, Control::PlayersDown, 2, 8}, WrapCase{R, Control::PlayersDown, 3, 2},
                             WrapCase{L, Control::PlayersUp, 8, 9}, WrapCase{L, Control::PlayersUp, 16, 2},
                             WrapCase{L, Control::PlayersDown, 2, 16},
                             WrapCase{L, Control::PlayersUp, 12, 13},
                             // Unfilled: one up gives the next value, one down the top.
                             WrapCase{R, Control::PlayersUp, 0, 1}, WrapCase{L, Control::PlayersDown, 0, 16},
                             WrapCase{R, Control::TimeUp, 0, 30}, WrapCase{L, Control::TimeDown, 0, 900},
                             // Time 180 to 900 in steps of 30, the same in both forms.
                             WrapCase{R, Control::TimeUp, 900, 180}, WrapCase{L, Control::TimeUp, 900, 180},
                             WrapCase{R, Control::TimeDown, 180, 900},
                             WrapCase{L, Control::TimeDown, 180, 900},
                             WrapCase{R, Control::TimeDown, 390, 360}, WrapCase{L, Control::TimeUp, 390, 420},
                             // Maps 0 to 15.
                             WrapCase{R, Control::MapNext, 15, 0}, WrapCase{L, Control::MapNext, 15, 0},
                             WrapCase{R, Control::MapPrev, 0, 15}, WrapCase{L, Control::MapPrev, 0, 15},
                             WrapCase{L, Control::MapNext, 4, 5}));

TEST_F(GameCustomizeLayerTest, AFreshOverlayShowsNothingChosenAndStartsFromTheStoredRoomPassword) {
    network.setCustomRoomInfo(true, "", "Den", "hunter2");
    // The overlay is created again because the one from SetUp was made before the room info was
    // stored.
    layer = GameCustomizeLayer::create();
    EXPECT_EQ(layer->getPlayersLabel()->getString(), "0");
    EXPECT_EQ(layer->getTimeLabel()->getString(), "00:00");
    EXPECT_EQ(layer->getMaxPlayers(), GameCustomizeLayer::kRoomMaxPlayers);
    EXPECT_EQ(layer->getAnnouncementForm(), Form::CustomRoom);
    EXPECT_EQ(layer->getRoomPassword(), "hunter2");
    EXPECT_EQ(ApplicationInterface::getMapCount(), kMultiplayerMapCount);
    // Widening the bound later leaves the count alone.
    layer->settings.players = 12;
    // The limit acts on button presses, not on a value already stored: 12 players stay 12 under a
    // limit of 8.
    layer->setMaxPlayers(8);
    EXPECT_EQ(layer->settings.players, 12);
}

TEST_F(GameCustomizeLayerTest, TheTypeButtonTogglesDeathmatchAndCaptureTheFlag) {
    asOwner(Form::LocalNetwork);
    EXPECT_EQ(layer->getTypeLabel()->getString(), "DM");
    layer->onType(nullptr);
    EXPECT_EQ(layer->settings.type, kMultiplayerCaptureTheFlag);
    EXPECT_EQ(layer->getTypeLabel()->getString(), "CTF");
    layer->onType(nullptr);
    EXPECT_EQ(layer->getTypeLabel()->getString(), "DM");
    // Another value is no type the button knows: it stays.
    layer->settings.type = 5;
    layer->onType(nullptr);
    EXPECT_EQ(layer->settings.type, 5);
}

TEST_F(GameCustomizeLayerTest, EachOwnerHidesTheControlItsRoomHasNoUseFor) {
    asOwner(Form::CustomRoom);
    EXPECT_FALSE(layer->getTypeButton()->isVisible());
    // Visibility and the enabled state are separate flags, so both are checked for a hidden
    // button.
    EXPECT_FALSE(layer->getTypeButton()->isEnabled());
    EXPECT_FALSE(layer->getTypeLabel()->isVisible());
    EXPECT_TRUE(layer->getPrivateButton()->isVisible());
    EXPECT_TRUE(layer->getLockIcon()->isVisible());

    // A new overlay is needed, since setting up the second owner does not bring back what the
    // first one hid.
    layer = GameCustomizeLayer::create();
    asOwner(Form::LocalNetwork);
    EXPECT_FALSE(layer->getPrivateButton()->isVisible());
    EXPECT_FALSE(layer->getPrivateButton()->isEnabled());
    EXPECT_FALSE(layer->getLockIcon()->isVisible());
    EXPECT_TRUE(layer->getTypeButton()->isVisible());
    EXPECT_TRUE(layer->getTypeLabel()->isVisible());
}

TEST_F(GameCustomizeLayerTest, GoingPrivateAsksForThePasswordInAMaskedPrompt) {
    asOwner(Form::CustomRoom);
    layer->setRoomPassword("hunter2");
    // One handler serves both directions: this press sets the flag, closes the lock and opens the
    // prompt, and the later press clears the flag.
    layer->onPrivate(nullptr);
    EXPECT_TRUE(layer->settings.isPrivate);
    EXPECT_TRUE(isLocked());
    PasswordPrompt* prompt = layer->getPasswordPrompt();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->getTitleLabel()->getString(), "Private Room");
    EXPECT_EQ(prompt->getMessageLabel()->getString(), "Please confirm the room password:");
    // Prepared with the password, shown only as bullets.
    EXPECT_EQ(prompt->getEditBox()->getText(), "hunter2");
    EXPECT_EQ(prompt->getEditBox()->getInputFlag(), eng::EditBoxInputFlag::Password);
    // The box keeps the real text, so both the displayed text and the label that draws it are
    // searched for a readable part of the password.
    EXPECT_EQ(prompt->getEditBox()->getDisplayedText().find("hunter"), std::string::npos);
    EXPECT_EQ(prompt->getEditBox()->getLabel()->getString().find("hunter"), std::string::npos);

    // Stands in for the player's answer by calling the prompt's callback directly.
    layer->onPasswordChange(0, eng::String::create("s3cret"));
    EXPECT_EQ(layer->getRoomPassword(), "s3cret");
    // Public again: the lock opens and the password is kept.
    layer->onPrivate(nullptr);
    EXPECT_FALSE(layer->settings.isPrivate);
    EXPECT_FALSE(isLocked());
    EXPECT_EQ(layer->getRoomPassword(), "s3cret");
}

TEST_F(GameCustomizeLayerTest, AnEmptyAnswerLeavesThePasswordEmptyAndTheRoomPrivate) {
    layer->setRoomPassword("old");
    layer->onPrivate(nullptr);
    // An empty answer is not treated as a cancel: it replaces the old password and leaves the
    // private flag set.
    layer->onPasswordChange(0, eng::String::create(""));
    EXPECT_EQ(layer->getRoomPassword(), "");
    EXPECT_TRUE(layer->settings.isPrivate);
}

TEST_F(GameCustomizeLayerTest, DoneAnnouncesTheCustomRoomFormWithThePassword) {
    asOwner(Form::CustomRoom);
    layer->settings = {6, 390, 4, true, 0};
    layer->setRoomPassword("pw");
    layer->onDone(nullptr);
    EXPECT_EQ(doneCount, 1);
    const auto sent = network.ofKind(protocol::MID_CUSTOM_ROOM_SETUP);
    ASSERT_EQ(sent.size(), 1u);
    const std::string encoded = ApplicationInterface::base64StringEncode("pw");
    // Map and players come first, then the private byte. The time is split low byte first: 390 is
    // 1 * 256 + 134, so 134 and 1. The length counts the base64 text, not the password: "pw"
    // encodes to four characters, so the length byte is 4 and those characters follow.
    std::vector<uint8_t> expected = {protocol::MID_CUSTOM_ROOM_SETUP,      4, 6, 1, 390 & 0xff, 390 >> 8,
                                     static_cast<uint8_t>(encoded.size()), 0};
    expected.insert(expected.end(), encoded.begin(), encoded.end());
    EXPECT_EQ(sent[0].bytes, expected);
    EXPECT_EQ(sent[0].to, "");
}

TEST_F(GameCustomizeLayerTest, DoneOnTheLocalNetworkNeverSendsThePassword) {
    asOwner(Form::LocalNetwork);
    // Private is set to true on purpose: the message must still carry 0 in the private byte and a
    // zero length, whatever the settings and the password hold. The time 600 goes out as 88 and 2.
    layer->settings = {12, 600, 15, true, 1};
    layer->setRoomPassword("secret");
    layer->onDone(nullptr);
    EXPECT_EQ(doneCount, 1);
    const auto sent = network.ofKind(protocol::MID_CUSTOM_ROOM_SETUP);
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<uint8_t> expected = {
        protocol::MID_CUSTOM_ROOM_SETUP, 15, 12, 0, 600 & 0xff, 600 >> 8, 0, 0, 1};
    EXPECT_EQ(sent[0].bytes, expected);
}

TEST_F(GameCustomizeLayerTest, ValuesWrittenByTheLobbyAreShownAndAMissingMinimapKeepsThePicture) {
    layer->settings = {12, 390, 2, false, 0};
    // The settings are plain fields, so writing them changes nothing on screen until updateMenu
    // copies them to the labels and the minimap.
    layer->updateMenu();
    EXPECT_EQ(layer->getPlayersLabel()->getString(), "12");
    EXPECT_EQ(layer->getTimeLabel()->getString(), "06:30");
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    // Makes sure the frame exists first, so that the comparisons with it mean something.
    ASSERT_TRUE(frames->hasSpriteFrame("minimap2.PNG"));
    EXPECT_TRUE(layer->getMinimap()->isFrameDisplayed(frames->spriteFrameByName("minimap2.PNG")));
    // A map the table does not hold has no name and no minimap: nothing is looked up.
    layer->settings.map = 200;
    layer->updateMenu();
    EXPECT_EQ(layer->getMapNameLabel()->getString(), "");
    EXPECT_TRUE(layer->getMinimap()->isFrameDisplayed(frames->spriteFrameByName("minimap2.PNG")));
}

}  // namespace
