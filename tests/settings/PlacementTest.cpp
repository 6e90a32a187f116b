// The controls screen and the placement editor: inversion keys by side and
// their wrap-around, the 4-point snap, the 0.4 to 1.5 scale limits, DEFAULT,
// and what DONE stores and asks.
#include "SettingsFixture.h"
#include "engine/LabelAtlas.h"
#include "frontend/ControlsLayer.h"
#include "frontend/ControlsPlacementLayer.h"
#include "shell/StoredSettings.h"
#include "soldier/Joypad.h"

namespace {

// Drives the placement editor through its touch handlers and buttons, and the controls screen
// through its arrows and switches. The editor takes its layout from shared globals such as
// GRENADE_POS and LEFT_PAD, so a test changes those and the stored settings before openEditor().
// Moves stay on the sprites until DONE writes them to the globals, the stored keys and one cached
// text. The number passed with each touch identifies the finger and ties its began, move and end
// calls together.
class PlacementTest : public SettingsScreens {
  protected:
    ControlsPlacementLayer* openEditor() {
        show(ControlsPlacementLayer::scene());
        return screen<ControlsPlacementLayer>();
    }
};

TEST_F(PlacementTest, ReleasesSnapToTheGridTowardZero) {
    // The quotient by 4 is cut, not floored: 103.9 / 4 is 25.975, which gives 25 and so 100, while
    // -5.5 / 4 is -1.375, which gives -1 and so -4, where a floor would give -8.
    const struct {
        float in, out;
    } cases[] = {{103.9f, 100}, {-5.5f, -4}, {0, 0}, {4, 4}, {7.99f, 4}, {-8, -8}, {479.5f, 476}};
    for (const auto& c : cases) EXPECT_EQ(ControlsPlacementLayer::snap(c.in), c.out) << c.in;
}

TEST_F(PlacementTest, ScaleStepsStayBetweenTheLimits) {
    // One step is 0.1 and the result is clamped: 1.45 up would be 1.55 and becomes 1.5, and 0.45
    // down would be 0.35 and becomes 0.4. The check has a tolerance because 0.1 has no exact float
    // form.
    const struct {
        float from;
        bool up;
        float to;
    } cases[] = {{1.45f, true, 1.5f}, {1.5f, true, 1.5f},  {1.0f, true, 1.1f}, {0.45f, false, 0.4f},
                 {0.4f, false, 0.4f}, {0.8f, false, 0.7f}, {0.5f, false, 0.4f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ControlsPlacementLayer::scaleStep(c.from, c.up), c.to, 1e-6)
            << c.from << (c.up ? " +" : " -");
}

TEST_F(PlacementTest, ADragMovesTheHeldControlAndSnapsItOnRelease) {
    ControlsPlacementLayer* editor = openEditor();
    eng::Sprite* grenade = editor->getControl(ControlsPlacementLayer::kGrenade);
    ASSERT_EQ(grenade->getPosition(), GRENADE_POS);
    // Finger 7 lands 3 right of and 2 above the centre, and the control keeps that offset through
    // the drag instead of jumping to the finger.
    editor->touchBeganHandler(GRENADE_POS + eng::Point(3, 2), 7);
    EXPECT_EQ(editor->getSelected(), grenade);
    EXPECT_EQ(grenade->getOpacity(), 255);
    EXPECT_TRUE(editor->getPlusButton()->isEnabled());
    // A second finger picks up nothing while the first holds.
    editor->touchBeganHandler(RELOAD_POS, 8);
    EXPECT_EQ(editor->getSelected(), grenade);
    // Finger 8 does not hold the control, so its move must change nothing.
    editor->touchMoveHandler(eng::Point(300.5f, 201.3f), 8);
    editor->touchMoveHandler(eng::Point(-600, 150), 7);
    EXPECT_EQ(grenade->getPosition(), eng::Point(-600 - 3, 150 - 2));
    editor->touchEndHandler(eng::Point(-600, 150), 7);
    // Off the window and unclamped, on the grid.
    EXPECT_EQ(grenade->getPosition(), eng::Point(-600, 148));
    EXPECT_EQ(editor->getSelected(), grenade);
    // A tap without moving leaves the position unsnapped; the new finger now picks up.
    const eng::Point reload = RELOAD_POS + eng::Point(1.5f, 0);
    // The extra 1.5 puts x off the grid, so a snap would show: from the default 446 it stands at
    // 447.5, which would become 444.
    editor->getControl(ControlsPlacementLayer::kReload)->setPosition(reload);
    editor->touchBeganHandler(reload, 8);
    editor->touchEndHandler(reload, 8);
    EXPECT_EQ(editor->getControl(ControlsPlacementLayer::kReload)->getPosition(), reload);
}

TEST_F(PlacementTest, PlusAndMinusActOnScalableControlsOnly) {
    ControlsPlacementLayer* editor = openEditor();
    editor->onPlus(nullptr);  // nothing selected
    // A control starting at 0.8 would read 0.9 if the press had acted on it.
    for (int i = 0; i < ControlsPlacementLayer::kControlCount - 1; ++i)
        EXPECT_NE(editor->getControl(static_cast<ControlsPlacementLayer::Control>(i))->getScale(), 0.9f);
    eng::Sprite* pick = editor->getControl(ControlsPlacementLayer::kPickUp);
    editor->touchBeganHandler(PICK_POS, 1);
    // Releasing ends the hold but keeps the selection, which is what the plus and minus buttons
    // act on.
    editor->touchEndHandler(PICK_POS, 1);
    EXPECT_EQ(editor->getSelected(), pick);
    EXPECT_FALSE(editor->getPlusButton()->isEnabled());
    // Calling the handler directly bypasses the disabled button, so the handler itself has to
    // refuse a control that cannot be scaled.
    editor->onPlus(nullptr);
    EXPECT_EQ(pick->getScale(), 1.0f);

    eng::Sprite* zoom = editor->getControl(ControlsPlacementLayer::kZoom);
    editor->touchBeganHandler(ZOOM_POS, 2);
    editor->touchEndHandler(ZOOM_POS, 2);
    // From the default 0.8 four steps reach 0.4; the other six press against the limit.
    for (int i = 0; i < 10; ++i) editor->onMinus(nullptr);
    EXPECT_NEAR(zoom->getScale(), 0.4f, 1e-6);
    // Shrunk, it is still picked up anywhere within one full image width.
    editor->touchBeganHandler(ZOOM_POS + eng::Point(zoom->getContentSize().width - 1, 0), 3);
    EXPECT_EQ(editor->getSelected(), zoom);
    editor->touchEndHandler(ZOOM_POS, 3);
    // Eleven steps lead from 0.4 to 1.5, so the last nine must leave the scale unchanged.
    for (int i = 0; i < 20; ++i) editor->onPlus(nullptr);
    EXPECT_NEAR(zoom->getScale(), 1.5f, 1e-6);
    // Unlike a release, a cancel drops the selection, and the scale buttons go dead with it.
    editor->cancelTouches();
    EXPECT_EQ(editor->getSelected(), nullptr);
    EXPECT_FALSE(editor->getMinusButton()->isEnabled());
}

TEST_F(PlacementTest, DefaultThenDoneStoresTheLaunchDefaults) {
    StoredSettings::setInt(settings::kInputSwap, 1);
    // Values unlike the defaults, so that DEFAULT has something to undo.
    LEFT_PAD = eng::Point(10, 10);
    GRENADE_POS = eng::Point(300, 300);
    MOVE_PAD_SCL = 1.4f;
    ControlsPlacementLayer* editor = openEditor();
    // Swapped: the movement pad stands at the right stick's place.
    EXPECT_EQ(editor->getControl(ControlsPlacementLayer::kAimPad)->getPosition(), eng::Point(10, 10));
    editor->onDefault(nullptr);
    EXPECT_EQ(editor->getControl(ControlsPlacementLayer::kMovePad)->getPosition(), defaultRightPadPos);
    // DEFAULT already writes the stored keys, before DONE is pressed.
    EXPECT_EQ(StoredSettings::getInt(settings::kGrenadePosX), static_cast<int>(defaultGrenadePos.x));
    StoredSettings::setBool(settings::kSyncCachedControls, false);
    editor->onDone(nullptr);
    EXPECT_EQ(LEFT_PAD, defaultLeftPadPos);
    EXPECT_EQ(RIGHT_PAD, defaultRightPadPos);
    EXPECT_EQ(GRENADE_POS, defaultGrenadePos);
    EXPECT_FLOAT_EQ(MOVE_PAD_SCL, defaultMovePadScl);
    // Written out as literals instead of the default constants, so a changed launch default shows
    // up here.
    const struct {
        const char* key;
        int value;
    } ints[] = {{"LeftPadX", 75},     {"LeftPadY", 75},    {"RightPadX", 405},  {"RightPadY", 75},
                {"GrenadePosX", 185}, {"GrenadePosY", 35}, {"PunchPosX", 295},  {"PunchPosY", 35},
                {"ZoomPosX", 34},     {"ZoomPosY", 286},   {"ReloadPosX", 446}, {"ReloadPosY", 286},
                {"PickPosX", 240},    {"PickPosY", 265}};
    for (const auto& c : ints) EXPECT_EQ(StoredSettings::getInt(c.key), c.value) << c.key;
    const struct {
        const char* key;
        float value;
    } floats[] = {{"FirePadScl", 1.0f}, {"MovePadScl", 1.0f}, {"GrenadeScl", 0.8f},
                  {"PunchScl", 0.8f},   {"ZoomScl", 0.8f},    {"ReloadScl", 0.8f}};
    for (const auto& c : floats) EXPECT_FLOAT_EQ(StoredSettings::getFloat(c.key), c.value) << c.key;
    // The order is fixed: after the leading 1 come six scales, then seven points as x and y, all
    // with two decimals. The reload point (446, 286) stands before the zoom point (34, 286),
    // unlike in the table of keys above.
    EXPECT_EQ(
        StoredSettings::getString(settings::kCachedControls),
        "1,1.00,1.00,0.80,0.80,0.80,0.80,75.00,75.00,405.00,75.00,185.00,35.00,295.00,35.00,446.00,286.00,"
        "34.00,286.00,240.00,265.00");
    // Not signed in and a changed layout: marked for upload, no question.
    EXPECT_TRUE(openAlerts().empty());
    EXPECT_EQ(marked(), std::vector<int>{5});
    settle();
    EXPECT_TRUE(screen<ControlsLayer>());
}

TEST_F(PlacementTest, DoneAsksASignedInPlayerWhetherToPushOrUnsync) {
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, true);
    // The question comes up when syncing is on or the layout changed. The answer is the alert
    // button, 0 for UNSYNC and 1 for PUSH, and -1 means that no alert is expected.
    const struct {
        bool sync;
        bool changed;
        bool asked;
        int answer;
        bool syncAfter;
        std::vector<int> marks;
    } cases[] = {
        {true, false, true, 1, true, {5}},     // syncing: asked even without a change; PUSH marks
        {true, true, true, 0, false, {}},      // UNSYNC keeps the layout here only
        {false, false, false, -1, false, {}},  // nothing to ask
        {false, true, true, 1, true, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sync << c.changed);
        // The rounds share one test, so marks from the round before would be counted again.
        clearMarks();
        StoredSettings::setBool(settings::kSyncCachedControls, c.sync);
        // The entry text matches what DONE writes unless the layout changes.
        ProfileMarks::saveControlVariables();
        // The editor opens on whatever the previous round's DONE left in the globals, which is why
        // the comparison text is saved anew each round.
        ControlsPlacementLayer* editor = openEditor();
        if (c.changed) {
            // Grabbed at its exact centre, the control has no offset. From the default (185, 35)
            // it is released at (225, 75) and snaps to (224, 72), so the text DONE writes differs.
            editor->touchBeganHandler(GRENADE_POS, 1);
            editor->touchMoveHandler(GRENADE_POS + eng::Point(40, 40), 1);
            editor->touchEndHandler(GRENADE_POS + eng::Point(40, 40), 1);
        }
        editor->onDone(nullptr);
        // The second press must neither raise another alert nor add a mark.
        editor->onDone(nullptr);
        const auto alerts = openAlerts();
        ASSERT_EQ(alerts.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(alertTitle(alerts[0]), "Push Control Changes?");
            pressAlertButton(c.answer);
        }
        EXPECT_EQ(StoredSettings::getBool(settings::kSyncCachedControls), c.syncAfter);
        EXPECT_EQ(marked(), c.marks);
        settle();
        EXPECT_TRUE(screen<ControlsLayer>());
    }
}

TEST_F(PlacementTest, AMatchBuiltAfterDoneFindsTheSticksWhereTheyWereLeft) {
    StoredSettings::setBool(settings::kSyncCachedControls, false);
    StoredSettings::setInt(settings::kInputSwap, 1);
    gameType = 4;
    ControlsPlacementLayer* editor = openEditor();
    eng::Sprite* move = editor->getControl(ControlsPlacementLayer::kMovePad);
    const eng::Point from = move->getPosition();
    editor->touchBeganHandler(from, 1);
    // 330 snaps to 328 and 90 to 88, the centre expected in the globals and in the joypad.
    editor->touchMoveHandler(eng::Point(330, 90), 1);
    editor->touchEndHandler(eng::Point(330, 90), 1);
    // The moved stick is still selected, so two steps take its scale from 1.0 to 1.2. The radius
    // of 48 checked below is 40 times 1.2.
    editor->onPlus(nullptr);
    editor->onPlus(nullptr);
    editor->onDone(nullptr);
    // Swapped: the movement stick is the right one.
    EXPECT_EQ(RIGHT_PAD, eng::Point(328, 88));
    eng::RefPtr<Joypad> joypad = Joypad::create();
    ASSERT_TRUE(joypad);
    EXPECT_TRUE(joypad->getSwapSticks());
    EXPECT_EQ(joypad->getMoveCentre(), eng::Point(328, 88));
    EXPECT_EQ(joypad->getMoveRadius(), 48);
    // The stick that was not touched keeps its place on the left.
    EXPECT_EQ(joypad->getAimCentre(), defaultLeftPadPos);
    // gameType is a global that outlives the test, so it is put back.
    gameType = 0;
}

TEST_F(PlacementTest, TheControlsScreenEditsTheKeyOfEachSide) {
    show(ControlsLayer::scene());
    ControlsLayer* controls = screen<ControlsLayer>();
    EXPECT_EQ(controls->getLeftStickCaption()->getString(), "MOVEMENT");
    // Stepping back from 0 wraps to 3, which reads as both axes inverted.
    controls->onPrevLeftInv(nullptr);
    EXPECT_EQ(StoredSettings::getInt(settings::kInputMoveInvert), 3);
    EXPECT_EQ(controls->getLeftValueCaption()->getString(), "X, Y");
    controls->onNextLeftInv(nullptr);
    EXPECT_EQ(controls->getLeftValueCaption()->getString(), "NONE");
    // Without SWAP the right side edits the aiming key; the left arrows above edited the movement
    // key.
    controls->onNextRightInv(nullptr);
    EXPECT_EQ(StoredSettings::getInt(settings::kInputAimInvert), 1);
    // SWAP keeps each stick's inversion with the stick: the values trade sides.
    controls->onSwap(nullptr);
    EXPECT_EQ(controls->getLeftStickCaption()->getString(), "AIMING");
    EXPECT_EQ(controls->getLeftValueCaption()->getString(), "X");
    EXPECT_EQ(controls->getRightValueCaption()->getString(), "NONE");
    // The left side now shows the aiming stick, so its arrow takes the aiming key from 1 to 2.
    controls->onNextLeftInv(nullptr);
    EXPECT_EQ(StoredSettings::getInt(settings::kInputAimInvert), 2);
    // A stored value outside 0..3 reads "NONE"; next wraps it by the remainder, previous steps down.
    StoredSettings::setInt(settings::kInputMoveInvert, 5);
    controls->updateLabels();
    EXPECT_EQ(controls->getRightValueCaption()->getString(), "NONE");
    // Next computes (5 + 1) % 4, which is 2.
    controls->onNextRightInv(nullptr);
    EXPECT_EQ(StoredSettings::getInt(settings::kInputMoveInvert), 2);
    StoredSettings::setInt(settings::kInputMoveInvert, 5);
    // Previous only subtracts one here, so 5 becomes 4 and is still out of range.
    controls->onPrevRightInv(nullptr);
    EXPECT_EQ(StoredSettings::getInt(settings::kInputMoveInvert), 4);
    // After PLACEMENT, BACK does nothing; the switches still work.
    controls->onPlacement(nullptr);
    controls->onDone(nullptr);
    // SWAP was on from the earlier press, so this one stores 0 although the screen is leaving.
    controls->onSwap(nullptr);
    EXPECT_EQ(StoredSettings::getInt(settings::kInputSwap), 0);
    settle();
    EXPECT_TRUE(screen<ControlsPlacementLayer>());
}

}  // namespace
