// The training script step by step against a scripted world: every step's
// trigger holds it until the player (or the scene) meets it, then the step
// shows its line, plays its voice and moves on; plus the repeat of the live
// fire drill, the firing demonstration, the joypad and jet-pack holds, the
// end of the course and the lesson reset's parking of every hawk in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modes/LessonWorld.h"
#include "modes/TrainingLesson.h"

namespace {

// The fixed time step fed to each doLesson call. A loop of `t < kFrame` starting at 0 runs once,
// so runSeconds(kFrame) means exactly one frame, and a wait of 2 * kFrame means at most two.
constexpr float kFrame = 1.0f / 60;

// A body with no physics behind it: setters store, getters hand the value back. Velocity and force
// never change position, so a body moves only when the lesson calls setPosition or a test writes
// the field. That is why the step triggers put bodies in place by hand.
struct FakeBody : LessonBody {
    cpVect position = cpvzero, velocity = cpvzero, force = cpvzero, joy = cpvzero;
    bool move = false, thrust = false, ducked = false, contact = false;
    // Power starts full and hp at 100, so a later reading of 0 power shows that the lesson drained
    // it, and a lower hp is a blow dealt by the test.
    float fireAngle = 0, power = 100, head = 0, otherArm = 0, weaponArm = 0;
    int hp = 100;

    cpVect getPosition() override { return position; }
    void setPosition(cpVect p) override { position = p; }
    cpVect getVelocity() override { return velocity; }
    void setVelocity(cpVect v) override { velocity = v; }
    cpVect getForce() override { return force; }
    void setForce(cpVect f) override { force = f; }
    bool getMove() override { return move; }
    void setMove(bool m) override { move = m; }
    void setJoyOffset(cpVect o) override { joy = o; }
    void setThrust(bool on) override { thrust = on; }
    void setFireAngle(float d) override { fireAngle = d; }
    void setDucked(bool d) override { ducked = d; }
    bool getContact() override { return contact; }
    void setContact(bool c) override { contact = c; }
    float getPower() override { return power; }
    void setPower(float p) override { power = p; }
    int getHP() override { return hp; }
    void setHP(int h) override { hp = h; }
    void setArmRotations(float other, float weapon) override {
        otherArm = other;
        weaponArm = weapon;
    }
    void setHeadRotation(float d) override { head = d; }
};

// One message exactly as the lesson sent it, kept so that text, colour and duration can be
// compared with lineForStep.
struct Spoken {
    std::string text;
    eng::Color3B colour;
    int seconds;
};

// Everything the lesson touches, held as plain values the test scripts.
struct FakeWorld : LessonWorld {
    FakeBody playerBody, sergeantBody, robotBody;
    // The two flags always flip together in bringInRobot and parkRobot: a robot is either free to
    // be brought in or in play. robot() returns null unless it is in play, so a test can check
    // parking through the pointer alone.
    bool robotInPlay = false;
    bool robotFree = true;
    // An absent key means an empty weapon slot, which is different from a gun with no rounds. The
    // map starts empty, so the player has no gun until armPlayer fills both slots.
    std::map<Slot, Rounds> guns;
    std::map<Slot, int> gunTypes;
    float zoom = 1.0f;
    int grenades = 0;
    std::vector<std::string> hawks;
    // Used as a stack from the back: enemy5 goes out first, then enemy6. A parked hawk is pushed
    // on the back and is the next to be reused. Five names cap how many hawks can be in play at
    // once.
    std::vector<std::string> freeHawks{"enemy9", "enemy8", "enemy7", "enemy6", "enemy5"};
    std::vector<cpVect> targetPositions;
    std::vector<int> dropped;
    bool movementOff = false, firingOff = false, aimHeld = false, padFiring = false, overlayShown = false;
    bool meleeShown = true, ended = false, sergeantArmed = false;
    float padAngle = 0, viewScale = 1;
    int viewOffset = 0;
    eng::Point knob;
    std::vector<Spoken> lines;
    std::vector<int> voices, effects;
    std::vector<std::string> music;
    // Counts parkings that really took a hawk out of play, so an unknown id leaves it unchanged.
    int parkedHawks = 0, switches = 0;
    // The value each random() call returns until a test changes it, which makes chance-driven
    // behaviour repeatable.
    float nextRandom = 0;

    LessonBody& player() override { return playerBody; }
    LessonBody& sergeant() override { return sergeantBody; }
    LessonBody* robot() override { return robotInPlay ? &robotBody : nullptr; }
    std::optional<Rounds> getRounds(Slot slot) override {
        auto found = guns.find(slot);
        if (found == guns.end()) return std::nullopt;
        return found->second;
    }
    // Indexing the map creates the slot if it was absent, so after this call, or setClip,
    // getRounds reports a gun there, with its other count at zero unless Rounds says otherwise.
    void setAmmo(Slot slot, int ammo) override { guns[slot].ammo = ammo; }
    void setClip(Slot slot, int clip) override { guns[slot].clip = clip; }
    std::optional<int> getPrimaryType() override {
        if (!guns.count(Slot::Primary)) return std::nullopt;
        // The guard above reads guns, not gunTypes, so the two maps have to be filled together as
        // armPlayer does. A gun added without a type would report type 0.
        return gunTypes[Slot::Primary];
    }
    std::optional<float> getPrimaryZoomScale() override {
        if (!guns.count(Slot::Primary)) return std::nullopt;
        return zoom;
    }
    // The call is counted even when nothing can be swapped. With fewer than two guns the slots
    // stay as they are.
    void switchWeapons() override {
        ++switches;
        if (!guns.count(Slot::Primary) || !guns.count(Slot::Secondary)) return;
        // Rounds and types are swapped as a pair so that each gun keeps its own count. After
        // armPlayer the primary is type 8 and the secondary type 6; one call makes the primary 6
        // and a second call restores it.
        std::swap(guns[Slot::Primary], guns[Slot::Secondary]);
        std::swap(gunTypes[Slot::Primary], gunTypes[Slot::Secondary]);
    }
    int getGrenadeCount() override { return grenades; }
    void giveGrenades(int, int count) override { grenades += count; }
    void setPlayerView(float scale, int offset) override {
        viewScale = scale;
        viewOffset = offset;
    }
    void dropWeapon(int type, cpVect, cpVect, float) override { dropped.push_back(type); }
    void giveSergeantUzis() override { sergeantArmed = true; }
    void disableMovement(bool off) override { movementOff = off; }
    void disableFiring(bool off) override { firingOff = off; }
    bool isAimHeld() override { return aimHeld; }
    void setPadFiring(bool firing) override { padFiring = firing; }
    void setFireOverlayVisible(bool visible) override { overlayShown = visible; }
    void setPadFireAngle(float degrees) override { padAngle = degrees; }
    void setAimKnob(eng::Point p) override { knob = p; }
    eng::Point getAimCentre() override { return eng::Point(400, 60); }
    // Spreads the anchors along x by their enum value, so different values give different points:
    // value 3 lands at (30, 5).
    eng::Point getAnchor(Anchor anchor) override { return eng::Point(static_cast<float>(anchor) * 10, 5); }
    void addMessage(const std::string& text, eng::Color3B colour, int seconds) override {
        lines.push_back({text, colour, seconds});
    }
    void playVoice(int effect) override { voices.push_back(effect); }
    void playEffect(int effect) override { effects.push_back(effect); }
    void stopMusic() override { music.push_back("stop"); }
    void playMusic(const std::string& file, float, bool) override { music.push_back(file); }
    void setMeleeButtonVisible(bool visible) override { meleeShown = visible; }
    void endTraining() override { ended = true; }
    // Returns a copy of the list, so a caller may loop over the result while parkHawk erases from
    // the world's own vector.
    std::vector<std::string> getActiveHawkIds() override { return hawks; }
    // False means that the pool is empty, and then nothing is recorded. On success the id, taken
    // from the back of the pool, and the position are logged together.
    bool addTargetHawk(cpVect position) override {
        if (freeHawks.empty()) return false;
        hawks.push_back(freeHawks.back());
        freeHawks.pop_back();
        targetPositions.push_back(position);
        return true;
    }
    void parkHawk(const std::string& id) override {
        auto found = std::find(hawks.begin(), hawks.end(), id);
        if (found == hawks.end()) return;
        hawks.erase(found);
        freeHawks.push_back(id);
        ++parkedHawks;
    }
    // Refuses a second robot until parkRobot has run, and leaves the first one where it is. Only
    // position and velocity are set; hp and the other fields of robotBody carry over from earlier
    // use.
    bool bringInRobot(cpVect position, cpVect velocity) override {
        if (!robotFree) return false;
        robotFree = false;
        robotInPlay = true;
        robotBody.position = position;
        robotBody.velocity = velocity;
        return true;
    }
    void parkRobot() override {
        robotInPlay = false;
        robotFree = true;
    }
    float random() override { return nextRandom; }

    // Stands in for picking up both guns. They start with no rounds, so the 100 and 20 that later
    // tests read must have been loaded by the lesson.
    void armPlayer() {
        guns[Slot::Primary] = {0, 0};
        guns[Slot::Secondary] = {0, 0};
        gunTypes[Slot::Primary] = 8;
        gunTypes[Slot::Secondary] = 6;
    }
};

// A course from its first frame: the scripted world and the lesson on it.
struct Course {
    // Puts the sergeant in place before the first frame, well away from a player who starts at the
    // origin.
    Course() { world.sergeantBody.position = cpv(900, 600); }
    // Runs frames until the step changes or the seconds pass; true when it changed.
    bool runUntilStepChanges(float seconds) {
        // The starting step is compared for inequality, so a jump back, such as 20 to 17, counts
        // as a change too. The loop stops on the very frame of the change and leaves the rest of
        // the time unused, so the new step's timer has barely begun. Zero seconds runs no frame
        // and returns false.
        const int start = lesson.getLessonStep();
        for (float t = 0; t < seconds; t += kFrame) {
            lesson.doLesson(kFrame);
            if (lesson.getLessonStep() != start) return true;
        }
        return false;
    }
    // Runs the whole time whatever the step does, so it can cross one or more step changes.
    void runSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) lesson.doLesson(kFrame);
    }
    // Drives the course on to the given step with every trigger met.
    void reachStep(int step);

    // Must stay declared before lesson: members are built in order, and the lesson is given a
    // reference to this world. It is also destroyed after the lesson.
    FakeWorld world;
    TrainingLesson lesson{world};
};

// Googletest builds a new fixture for each test, so every test begins with an untouched world and
// a lesson that has not yet run a frame.
class TrainingLessonTest : public ::testing::Test {
  protected:
    bool runUntilStepChanges(float seconds) { return course->runUntilStepChanges(seconds); }
    void runSeconds(float seconds) { course->runSeconds(seconds); }
    void reachStep(int step) { course->reachStep(step); }
    // Has to come before the two references below, which bind to its members while the fixture is
    // being constructed.
    std::unique_ptr<Course> course = std::make_unique<Course>();
    FakeWorld& world = course->world;
    TrainingLesson& lesson = course->lesson;
};

// One row per step: how long the step must hold without its trigger, and
// what meets the trigger (after which the step must move on within a second).
struct StepRow {
    int step;
    // For steps that end on a timer this lies just under the expected duration. A row of 2.9 with
    // the default window accepts a change only between about 2.9 and 3.9 seconds. Zero skips the
    // hold check.
    float holdsFor;
    std::function<void(FakeWorld&)> trigger;
    // Counted from the trigger, on top of the hold. Step 20 needs more than the default: 9.9 + 5.2
    // gives 15.1 seconds, enough for a drill that ends at about 15.
    float within = 1.0f;
};

// The three sergeant helpers set only x, relative to wherever the player is now, and leave y
// alone. Gaps of 50, 10 and 120 serve the approach, the close stand and the walk away.
void sergeantNearPlayer(FakeWorld& w) {
    w.sergeantBody.position.x = w.playerBody.position.x + 50;
}
void sergeantBesidePlayer(FakeWorld& w) {
    w.sergeantBody.position.x = w.playerBody.position.x + 10;
}
void sergeantAwayFromPlayer(FakeWorld& w) {
    w.sergeantBody.position.x = w.playerBody.position.x + 120;
}
void nothing(FakeWorld&) {}

// Rows must be in ascending order with no step left out. The step-by-step test expects row n to
// find the lesson on step n, and reachStep stops at the first row at or past its target. What a
// trigger changes stays changed for later rows, so step 8 has to release the aim that step 7
// pressed.
const std::vector<StepRow>& stepRows() {
    static const std::vector<StepRow> rows = {
        {0, 0, nothing},
        {1, 5, sergeantNearPlayer},
        {2, 2.9f, nothing},
        {3, 2.4f, nothing},
        {4, 2.4f, nothing},
        {5, 1.9f, nothing},
        {6, 2.4f, nothing},
        {7, 9, [](FakeWorld& w) { w.aimHeld = true; }},
        {8, 1.9f, [](FakeWorld& w) { w.aimHeld = false; }},
        {9, 5, sergeantBesidePlayer},
        {10, 5, sergeantAwayFromPlayer},
        {11, 8, [](FakeWorld& w) { w.armPlayer(); }},
        {12, 2.9f, nothing},
        {13, 8, [](FakeWorld& w) { w.switchWeapons(); }},
        {14, 0.9f, nothing},
        {15, 5, [](FakeWorld& w) { w.zoom = 0.5f; }},
        {16, 2.9f, nothing},
        {17, 3.9f, nothing},
        {18, 3.9f, nothing},
        {19, 7.9f, nothing},
        // One round fired lets the drill run on to its end.
        {20, 9.9f, [](FakeWorld& w) { w.guns[LessonWorld::Slot::Primary].clip -= 1; }, 5.2f},
        {21, 7, [](FakeWorld& w) { w.hawks.clear(); }},
        {22, 0, nothing},
        {23, 3.9f, nothing},
        {24, 6, [](FakeWorld& w) { w.grenades = 0; }},
        {25, 4.9f, nothing},
        {26, 2.9f, nothing},
        {27, 5, [](FakeWorld& w) { w.robotBody.position.y = w.playerBody.position.y + 10; }},
        {28, 2.4f, nothing},
        {29, 2.4f, nothing},
        {30, 2.4f, nothing},
        {31, 1.9f, nothing},
        {32, 2.4f, nothing},
        {33, 5, [](FakeWorld& w) { w.robotBody.position.x = w.sergeantBody.position.x; }},
        {34, 2.9f, nothing},
        {35, 2.9f, nothing},
        {36, 2.9f, nothing},
        {37, 5, [](FakeWorld& w) { w.playerBody.position = cpvadd(w.sergeantBody.position, cpv(-30, 0)); }},
        {38, 5, [](FakeWorld& w) { w.robotBody.hp = 90; }},
        {39, 5, [](FakeWorld& w) { w.robotBody.position.y = w.playerBody.position.y + 150; }},
        {40, 2.9f, nothing},
        {41, 2.9f, nothing},
        {42, 1.4f, nothing},
        {43, 2.9f, nothing},
        {44, 2.9f, nothing},
        {45, 5, [](FakeWorld& w) { w.sergeantBody.position.y = w.playerBody.position.y + 200; }},
        {46, 3.9f, nothing},
        {47, 10, [](FakeWorld& w) { w.playerBody.power = 20; }},
        {48, 3.9f, nothing},
        {49, 4.9f, nothing},
    };
    return rows;
}

// Continues from the current step, so it can be called again later in a test. It stops before the
// target's own trigger: reachStep(20) arrives with the guns unfired. A target of 50 lies past the
// last row, so all remaining rows run. A failed ASSERT leaves only this function; the caller goes
// on, with the failure recorded.
void Course::reachStep(int step) {
    for (const StepRow& row : stepRows()) {
        if (row.step < lesson.getLessonStep()) continue;
        if (row.step >= step) return;
        // The trigger comes before any frame of the step, so the 30 seconds must cover the step's
        // full length. The longest timed one here is step 20, at about 15 seconds once a round has
        // been fired.
        row.trigger(world);
        ASSERT_TRUE(runUntilStepChanges(30)) << "step " << row.step;
    }
}

TEST_F(TrainingLessonTest, EveryStepWaitsForItsTriggerThenSpeaksItsLineAndMovesOn) {
    for (const StepRow& row : stepRows()) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        ASSERT_EQ(lesson.getLessonStep(), row.step);
        // Taken before the hold, so that a line spoken too early is caught as well as one spoken
        // twice on the change.
        const size_t linesBefore = world.lines.size();
        if (row.holdsFor > 0) {
            EXPECT_FALSE(runUntilStepChanges(row.holdsFor)) << "moved on before its trigger";
            EXPECT_EQ(world.lines.size(), linesBefore);
        }
        row.trigger(world);
        ASSERT_TRUE(runUntilStepChanges(row.within)) << "did not move on after its trigger";
        EXPECT_EQ(lesson.getLessonStep(), row.step + 1);
        // Empty for silent steps, which must leave the message log as it was. For the others the
        // line appears on the frame where the step ends, not when it begins.
        const auto line = TrainingLesson::lineForStep(row.step);
        if (line) {
            ASSERT_EQ(world.lines.size(), linesBefore + 1);
            EXPECT_EQ(world.lines.back().text, line->text);
            EXPECT_EQ(world.lines.back().colour, line->colour);
            EXPECT_EQ(world.lines.back().seconds, line->seconds);
            EXPECT_EQ(world.voices.back(), line->voice);
        } else {
            EXPECT_EQ(world.lines.size(), linesBefore);
        }
    }
    // Step 50 is the last and stays.
    EXPECT_FALSE(runUntilStepChanges(30));
    EXPECT_EQ(lesson.getLessonStep(), 50);
    EXPECT_TRUE(world.ended);
    // Comparing the whole vector also proves that no other effect was played anywhere in the
    // course.
    EXPECT_EQ(world.effects, std::vector<int>{1});
}

TEST_F(TrainingLessonTest, TheScriptSpeaksFortyOneLinesWithTheirVoicesInOrder) {
    // Each step runs once on this route, because reachStep fires a round in step 20. Without that
    // round the drill would repeat and its lines would be spoken again, upsetting both the count
    // and the order.
    reachStep(50);
    const std::vector<int> voices = {96, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69,
                                     70, 71, 72, 97, 74, 75, 76, 77, 78, 79, 80, 95, 81, 82,
                                     83, 84, 85, 86, 87, 88, 89, 73, 90, 91, 92, 93, 94};
    EXPECT_EQ(world.voices, voices);
    ASSERT_EQ(world.lines.size(), 41u);
    EXPECT_EQ(world.lines[0].text, "SARGE: WELCOME TO OFFICER CANDIDATE SCHOOL,CADET!");
    EXPECT_EQ(world.lines[1].colour, TrainingLesson::kWhite);
    EXPECT_EQ(world.lines[25].text, "MECHA-GRIMBLE: NO DISASSEMBLE!");
    EXPECT_EQ(world.lines[25].colour, TrainingLesson::kRed);
    EXPECT_EQ(world.lines[28].text, "SARGE: STAND DOWN, ROBOT!  THAT'S AN ORDER!");
}

TEST_F(TrainingLessonTest, TheResetPlacesBothSoldiersAndStartsTheMusic) {
    world.playerBody.position = cpv(40, 900);
    lesson.doLesson(kFrame);
    EXPECT_EQ(lesson.getLessonStep(), 1);
    // The frame that performs the reset also counts as time, so the timer already shows one frame
    // when step 1 is reached.
    EXPECT_FLOAT_EQ(lesson.getLessonTimer(), kFrame);
    EXPECT_EQ(world.playerBody.position.x, 520);
    EXPECT_EQ(world.sergeantBody.position.x, 900);
    EXPECT_TRUE(world.movementOff);
    EXPECT_FALSE(world.meleeShown);
    EXPECT_EQ(world.music, (std::vector<std::string>{"stop", "presMix.mp3"}));
}

// The reset parks every hawk in play, however many; the pool it reads
// shrinks as it parks them.
TEST_F(TrainingLessonTest, TheResetParksEveryHawkInPlay) {
    // Covers an empty sky, a single hawk, several, and the whole pool of five. Each count gets its
    // own world, because the hawks must be in play before the lesson's first frame.
    for (int n : {0, 1, 3, 5}) {
        FakeWorld fresh;
        for (int i = 0; i < n; ++i) fresh.addTargetHawk(cpv(i, 0));
        fresh.bringInRobot(cpvzero, cpvzero);
        TrainingLesson run(fresh);
        run.doLesson(kFrame);
        EXPECT_TRUE(fresh.hawks.empty()) << n;
        EXPECT_EQ(fresh.parkedHawks, n);
        EXPECT_EQ(fresh.robot(), nullptr);
    }
}

TEST_F(TrainingLessonTest, APlayerWhoFiresNothingSeesTheDemonstrationAgain) {
    reachStep(20);
    // Untouched guns (ammo 100, clip 20) after 10 s: back to the drill.
    runSeconds(9.9f);
    EXPECT_EQ(lesson.getLessonStep(), 20);
    // Total time is now 10.1 seconds, just past the point where unfired guns send the lesson back.
    runSeconds(0.2f);
    EXPECT_EQ(lesson.getLessonStep(), 17);
    // A small timer shows that it was restarted with the jump back and did not carry the ten
    // seconds into step 17.
    EXPECT_LT(lesson.getLessonTimer(), 0.2f);
    // The second time one round from the secondary gun is enough.
    ASSERT_TRUE(runUntilStepChanges(5));
    ASSERT_TRUE(runUntilStepChanges(5));
    ASSERT_TRUE(runUntilStepChanges(9));
    EXPECT_EQ(lesson.getLessonStep(), 20);
    // Shows that either gun and either counter will do: the step table takes a round from the
    // primary's clip, this takes one from the secondary's ammo.
    world.guns[LessonWorld::Slot::Secondary].ammo -= 1;
    // Past the 10-second decision without jumping back, and still short of the 15-second end. The
    // next 0.3 seconds bring the total to 15.1.
    runSeconds(14.8f);
    EXPECT_EQ(lesson.getLessonStep(), 20);
    ASSERT_TRUE(runUntilStepChanges(0.3f));
    EXPECT_EQ(lesson.getLessonStep(), 21);
    // Three targets above the player, each brought in as a harmless hawk.
    ASSERT_EQ(world.targetPositions.size(), 3u);
    // Read after the targets were placed, so the exact comparisons also rely on the player not
    // having moved since.
    const cpVect p = world.playerBody.position;
    EXPECT_EQ(world.targetPositions[0].x, p.x - 150);
    EXPECT_EQ(world.targetPositions[2].x, p.x + 150);
    EXPECT_EQ(world.targetPositions[1].y, p.y + 200);
}

TEST_F(TrainingLessonTest, TheFiringDemonstrationMovesTheKnobOutThenBackToAim) {
    reachStep(18);
    EXPECT_TRUE(world.firingOff);
    EXPECT_TRUE(lesson.getOverlay().labelVisible);
    EXPECT_FALSE(lesson.isFireDemoAiming());
    // Fire phase: the knob moves out from 12 to 35, then the trigger is held.
    runSeconds(0.3f);
    EXPECT_FALSE(world.padFiring);
    // 0.8 seconds into the demonstration the knob has reached its full radius, and only now is the
    // trigger down. The check at 0.3 seconds caught it still released.
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(lesson.getFireDemoRadius(), 35);
    EXPECT_TRUE(world.padFiring);
    EXPECT_TRUE(world.overlayShown);
    EXPECT_EQ(lesson.getOverlay().labelText, "FIRE");
    EXPECT_EQ(lesson.getOverlay().labelColour, TrainingLesson::kRed);
    const eng::Point c = world.getAimCentre();
    // Measures the knob the player would see against the fixed centre, so the radius held by the
    // lesson and the drawn position must agree. The angle is left free.
    EXPECT_NEAR(std::hypot(world.knob.x - c.x, world.knob.y - c.y), 35, 0.01);
    // After about 3 s it aims again, the knob near the centre and the trigger released.
    runSeconds(2.6f);
    EXPECT_TRUE(lesson.isFireDemoAiming());
    runSeconds(0.9f);
    EXPECT_FALSE(world.padFiring);
    EXPECT_FLOAT_EQ(lesson.getFireDemoRadius(), 10);
    EXPECT_EQ(lesson.getOverlay().labelText, "AIM");
    // The end of the demonstration gives the player the trigger back.
    while (lesson.getLessonStep() < 20) ASSERT_TRUE(runUntilStepChanges(9));
    EXPECT_EQ(lesson.getLessonStep(), 20);
    EXPECT_FALSE(world.firingOff);
    EXPECT_FALSE(world.padFiring);
    EXPECT_FALSE(lesson.getOverlay().labelVisible);
    EXPECT_EQ(world.guns[LessonWorld::Slot::Primary].ammo, 100);
    EXPECT_EQ(world.guns[LessonWorld::Slot::Primary].clip, 20);
}

TEST_F(TrainingLessonTest, TheJoypadAndJetPackAreHeldUntilTheirLessons) {
    struct Hold {
        int step;
        bool movementOff;
    };
    // Movement is off from the start to the end of step 36, again from the
    // end of step 37 to the end of step 46.
    for (const Hold& hold : {Hold{1, true}, Hold{20, true}, Hold{36, true}, Hold{37, false}, Hold{38, true},
                             Hold{46, true}, Hold{47, false}}) {
        SCOPED_TRACE(hold.step);
        // A fresh course for each row, so that no row depends on the power or triggers left by the
        // one before.
        Course run;
        run.reachStep(hold.step);
        EXPECT_EQ(run.lesson.getLessonStep(), hold.step);
        // Checked on arrival, since the change of movement comes with the step change itself.
        // Power is checked one frame later, after the new step has had a frame to write it.
        EXPECT_EQ(run.world.movementOff, hold.movementOff);
        run.runSeconds(kFrame);
        if (hold.step == 38) {
            // The melee assist fills it for the blow.
            EXPECT_EQ(run.world.playerBody.power, 100);
        } else if (hold.step <= 46) {
            // Includes step 37, where movement is on: the player can walk to the sergeant but
            // still has no jet pack.
            EXPECT_EQ(run.world.playerBody.power, 0);
        } else {
            // From step 47 on the jet pack is the player's own.
            EXPECT_EQ(run.world.playerBody.power, 100);
            // A value that is neither empty nor full shows that the lesson has stopped writing
            // power: a refill would give 100 and a hold would give 0.
            run.world.playerBody.power = 60;
            run.runSeconds(1);
            EXPECT_EQ(run.world.playerBody.power, 60);
        }
    }
}

TEST_F(TrainingLessonTest, ThePlayerStaysWithinTheCourseInEveryFrame) {
    reachStep(5);
    // Both limits, a point one unit outside each, and points far beyond. Each has to be corrected
    // within a single frame, and the unchanged y shows that only x is clamped.
    for (float x : {-500.0f, 149.0f, 150.0f, 1750.0f, 1751.0f, 9000.0f}) {
        world.playerBody.position = cpv(x, 300);
        lesson.doLesson(kFrame);
        EXPECT_GE(world.playerBody.position.x, 150);
        EXPECT_LE(world.playerBody.position.x, 1750);
        EXPECT_EQ(world.playerBody.position.y, 300);
    }
}

TEST_F(TrainingLessonTest, TheStepsWaitForeverWithoutTheirAction) {
    // Step 13 without a swap, 15 at zoom exactly 1.0.
    reachStep(13);
    EXPECT_FALSE(runUntilStepChanges(60));
    world.switchWeapons();
    ASSERT_TRUE(runUntilStepChanges(1));
    ASSERT_TRUE(runUntilStepChanges(2));
    EXPECT_EQ(lesson.getLessonStep(), 15);
    // The pointing hand is flipped for step 15 alone, and the last check of this test sees it
    // turned back once the step is over.
    EXPECT_EQ(lesson.getOverlay().handScaleY, -1);
    EXPECT_FALSE(runUntilStepChanges(60));
    EXPECT_TRUE(lesson.getOverlay().pointerVisible);
    // Any zoom below 1.0 is meant to count, so this stays close to the limit, where the step table
    // uses 0.5.
    world.zoom = 0.9f;
    ASSERT_TRUE(runUntilStepChanges(1));
    EXPECT_EQ(lesson.getOverlay().handScaleY, 1);
}

TEST_F(TrainingLessonTest, TheMeleeLessonPullsThePlayerToTheRobotAndHealsItAfterTheBlow) {
    reachStep(38);
    ASSERT_NE(world.robot(), nullptr);
    // Copied before the pull starts, so the target is where the robot stood on arrival. The fake
    // has no physics, so the player gets there only through positions the lesson sets.
    const cpVect robotAt = world.robotBody.position;
    runSeconds(3);
    EXPECT_NEAR(world.playerBody.position.x, robotAt.x - 25, 1);
    EXPECT_EQ(world.playerBody.power, 100);
    EXPECT_TRUE(world.meleeShown);
    EXPECT_TRUE(world.firingOff);
    EXPECT_EQ(world.padAngle, 0);
    EXPECT_TRUE(lesson.getOverlay().pointerVisible);
    // The smallest possible damage: one point below 100 must be enough to count as the blow.
    world.robotBody.hp = 99;
    ASSERT_TRUE(runUntilStepChanges(kFrame * 2));
    EXPECT_FALSE(world.firingOff);
    // Healing takes place in the step after the blow, so it needs one more frame than the step
    // change.
    runSeconds(kFrame);
    EXPECT_EQ(world.robotBody.hp, 100);
    // Carries on from step 39, so the table's own hit of step 38 is not applied again to the
    // healed robot.
    reachStep(42);
    EXPECT_EQ(world.robot(), nullptr);
    ASSERT_TRUE(runUntilStepChanges(2));
    EXPECT_TRUE(world.sergeantArmed);
}

TEST_F(TrainingLessonTest, TheSergeantTalksWithHisHeadWhileHisLinePlays) {
    reachStep(2);
    // A high random value throws the head to 10 degrees, and a value of 0 lets it sink back, here
    // from 10 to 9 in one frame.
    world.nextRandom = 0.95f;
    lesson.doLesson(kFrame);
    EXPECT_EQ(world.sergeantBody.head, 10);
    world.nextRandom = 0;
    lesson.doLesson(kFrame);
    EXPECT_FLOAT_EQ(world.sergeantBody.head, 9);
    // After 2 s the head stays where it was.
    runSeconds(2);
    const float still = world.sergeantBody.head;
    // Would throw the head to 10 again if he were still talking.
    world.nextRandom = 0.95f;
    runSeconds(0.5f);
    EXPECT_EQ(world.sergeantBody.head, still);
}

}  // namespace
