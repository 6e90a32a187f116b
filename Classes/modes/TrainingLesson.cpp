/*
 * Plays a scripted training course as a numbered list of steps, with doLesson as the per-frame
 * entry point. It clamps the player, adds to lessonTimer_ and hands over to runStep, which sets
 * the poses shared by ranges of steps and then runs the current entry of the table in stepAt. When
 * an entry reports itself done, advance shows its line, plays its voice, moves to the next step
 * and restarts the timer, so a line is heard while the following step runs. Bodies, guns and sound
 * are reached through world_, while overlay_ collects the state of the pointer, hand, arrow and
 * label. Step 0 has to run first, because it resets what the later steps build on.
 */
#include "modes/TrainingLesson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "shell/Helpers.h"
#include "weapons/ItemType.h"

namespace {

using Slot = LessonWorld::Slot;
using Anchor = LessonWorld::Anchor;

constexpr eng::Color3B kBlue = TrainingLesson::kBlue;
constexpr eng::Color3B kWhite = TrainingLesson::kWhite;
constexpr eng::Color3B kRed = TrainingLesson::kRed;

// Sergeant fire angles: 180 faces left.
constexpr float kFaceLeft = 180;
// The sergeant's aim in steps 34 to 39, where he and the robot struggle; runStep applies it before
// the step's own code.
constexpr float kWrestleAngle = 220;
// Held in steps 43 to 48, from the rocket boots talk to the goodbye.
constexpr float kFlightAngle = 140;
// Held from step 49 on, while he flies off with the stick straight up.
constexpr float kLeavingAngle = 260;

constexpr int kCheckpointEffect = 1;
// The world calls take plain ints for weapon types, so the enumerators are converted once here.
constexpr int kM16 = static_cast<int>(ItemType::M16);
constexpr int kMp5 = static_cast<int>(ItemType::Mp5);
constexpr int kFragGrenade = static_cast<int>(ItemType::FragNade);
// Step 24 waits until the grenade count is back to 0, so this is also how many the player has to
// throw before the course goes on.
constexpr int kFragGrenadeAmmo = 3;
// Untouched guns hold 100 in reserve and 20 in the clip.
constexpr int kUnfiredRounds = 119;

// Where the hint pointer stands for one control: an offset from the control's anchor on screen,
// plus the pointer's rotation.
struct HintPlace {
    Anchor anchor;
    eng::Point offset;
    float rotation;
};

float length(cpVect v) {
    return static_cast<float>(cpvlength(v));
}

}  // namespace

// Gives the line that belongs to a step, or nothing when the step is out of range or has no text,
// as with steps 9 and 13. Callers therefore need no list of the silent steps.
std::optional<TrainingLesson::Line> TrainingLesson::lineForStep(int step) {
    // This has to come before stepAt, which indexes its table without a check.
    if (step < kFirstStep || step > kLastStep) return std::nullopt;
    const Step& found = stepAt(step);
    if (!found.text) return std::nullopt;
    return Line{step, found.text, found.colour, found.seconds, found.voice};
}

// Leaves the current step. The line is looked up before the increment, so it is the finished
// step's own: "FIRE AT WILL" belongs to step 19 and appears as step 20 begins. A step without a
// line moves on silently.
void TrainingLesson::advance() {
    if (auto line = lineForStep(lessonStep_)) {
        world_.addMessage(line->text, line->colour, line->seconds);
        world_.playVoice(line->voice);
    }
    ++lessonStep_;
    // Step conditions measure time from the start of their own step, so the clock has to restart
    // here.
    lessonTimer_ = 0;
}

// The clamp comes before the range test, so the player is held inside the course's x limits even
// when no step is running. The timer grows before the step runs, so after a normal advance the
// first frame of a step sees t equal to dt, not 0.
void TrainingLesson::doLesson(float dt) {
    LessonBody& player = world_.player();
    const cpVect at = player.getPosition();
    if (at.x < kMinPlayerX)
        player.setPosition(cpv(kMinPlayerX, at.y));
    else if (at.x > kMaxPlayerX)
        player.setPosition(cpv(kMaxPlayerX, at.y));
    lessonTimer_ += dt;
    if (lessonStep_ < kFirstStep || lessonStep_ > kLastStep) return;
    runStep(dt);
}

// Imitates speech: the angle shrinks by a tenth a frame and snaps back to 10 when the random draw
// exceeds 0.9, as in 10, 9, 8.1, then 10 again. The elapsed time is ignored, so the decay follows
// the frame rate.
void TrainingLesson::headChatter(float) {
    jawAngle_ *= 0.9f;
    if (world_.random() > 0.9f) jawAngle_ = 10;
    world_.sergeant().setHeadRotation(jawAngle_);
}

// Moves the jaw only during the first seconds of a step. After that the head keeps its last angle
// until something sets it again; from step 43 on runStep does so each frame.
void TrainingLesson::talk(float dt, float seconds) {
    if (lessonTimer_ < seconds) headChatter(dt);
}

// Drives the sergeant as a joystick would: a negative speed walks him left, a positive one right.
// The stick stays set until stopSergeant or another pose replaces it.
void TrainingLesson::walkSergeant(float speed) {
    LessonBody& sarge = world_.sergeant();
    sarge.setMove(true);
    sarge.setJoyOffset(cpv(speed, 0));
}

void TrainingLesson::stopSergeant() {
    LessonBody& sarge = world_.sergeant();
    sarge.setMove(false);
    sarge.setJoyOffset(cpvzero);
}

// Both values have to be cleared. With the force left in place, the next physics step would set
// the body moving again.
void TrainingLesson::freezePlayer() {
    world_.player().setVelocity(cpvzero);
    world_.player().setForce(cpvzero);
}

// Stick fully down and ducked. Steps 37 to 41 repeat this each frame, and step 42 undoes it by
// clearing the stick, the duck and the move flag.
void TrainingLesson::kneel() {
    LessonBody& sarge = world_.sergeant();
    sarge.setJoyOffset(cpv(0, -1));
    sarge.setDucked(true);
    sarge.setContact(true);
    sarge.setMove(true);
}

// Holds a body in the air by wiping its force and velocity each frame, then bobs it by moving the
// position directly. The moves add up to a sine wave: at 60 frames a second the body swings about
// 20 units either side of its start, once in roughly 2.1 seconds.
void TrainingLesson::hover(LessonBody& body) {
    body.setForce(cpvzero);
    body.setVelocity(cpvzero);
    body.setPosition(cpvadd(body.getPosition(), cpv(0, std::cos(3 * lessonTimer_))));
}

// The same bobbing as hover, but the motion fades instead of stopping dead: 5 percent is lost each
// frame, which leaves about half the speed after 14 frames.
void TrainingLesson::glide(LessonBody& body) {
    body.setForce(cpvmult(body.getForce(), 0.95));
    body.setVelocity(cpvmult(body.getVelocity(), 0.95));
    body.setPosition(cpvadd(body.getPosition(), cpv(0, std::cos(3 * lessonTimer_))));
}

// Turns the jet on with a purely vertical stick. A stickY of 0 leaves only the thrust, as while
// the robot descends in step 27; 1 is full stick, for its departure.
void TrainingLesson::flyUp(LessonBody& body, float stickY) {
    body.setMove(true);
    body.setJoyOffset(cpv(0, stickY));
    body.setThrust(true);
}

// Beyond 100 units the stick becomes the unit vector towards the player, so (300, 400) at distance
// 500 gives (0.6, 0.8). Closer in he glides, which also keeps a zero distance out of the division.
// The near branch leaves the stick alone and relies on runStep having centred it earlier in the
// frame.
void TrainingLesson::follow() {
    LessonBody& sarge = world_.sergeant();
    const cpVect d = cpvsub(world_.player().getPosition(), sarge.getPosition());
    const float distance = length(d);
    if (distance > 100)
        sarge.setJoyOffset(cpvmult(d, 1.0 / distance));
    else
        glide(sarge);
}

// Points at a control. Steps that use hints usually call hidePointer first and this afterwards in
// the same frame, so the pointer goes away as soon as the condition for it fails.
void TrainingLesson::showHint(Hint hint) {
    // The enumerator's value is the row index, so the rows must stay in the order of Hint.
    static constexpr HintPlace kPlaces[] = {
        {Anchor::AimPad, {-15, 70}, 90},        {Anchor::PickButton, {15, -70}, -90},
        {Anchor::AmmoMeter, {0, -60}, -70},     {Anchor::ZoomButton, {15, -60}, -120},
        {Anchor::GrenadeButton, {-15, 60}, 90}, {Anchor::MoveStick, {60, 55}, 135},
        {Anchor::MeleeButton, {-15, 70}, 90},
    };
    const HintPlace& place = kPlaces[static_cast<int>(hint)];
    const eng::Point anchor = world_.getAnchor(place.anchor);
    overlay_.pointerVisible = true;
    overlay_.pointerPosition = eng::Point(anchor.x + place.offset.x, anchor.y + place.offset.y);
    overlay_.pointerRotation = place.rotation;
    // Only this hint flips the pointer and nothing here flips it back; steps 37 and 47 and
    // resetLesson restore the scale to 1.
    if (hint == Hint::H6) overlay_.pointerScaleY = -1;
    // The hand sways 10 units left and right, following the step's timer.
    overlay_.handPosition = eng::Point(std::cos(5 * lessonTimer_) * 10, 0);
}

// The arrow floats 15 to 35 units above the robot's position and 25 to its left. Without a robot
// the overlay is left as it was.
void TrainingLesson::arrowOverRobot() {
    LessonBody* robot = world_.robot();
    if (!robot) return;
    overlay_.arrowVisible = true;
    overlay_.arrowPosition = cpvadd(robot->getPosition(), cpv(-25, std::cos(5 * lessonTimer_) * 10 + 25));
    overlay_.arrowRotation = 90;
}

// Hidden first, then shown only while the player's contact flag is set, so the arrow disappears in
// flight. It bobs 40 to 60 units above him.
void TrainingLesson::arrowOverPlayer() {
    overlay_.arrowVisible = false;
    LessonBody& player = world_.player();
    if (!player.getContact()) return;
    overlay_.arrowVisible = true;
    overlay_.arrowPosition = cpvadd(player.getPosition(), cpv(0, std::cos(5 * lessonTimer_) * 10 + 50));
    overlay_.arrowRotation = -90;
}

// Sets reserve and clip of both guns. Besides refilling with 100 and 20, step 25 calls it with 0
// and 0 to empty them before the robot arrives.
void TrainingLesson::fillGuns(int ammo, int clip) {
    for (Slot slot : {Slot::Primary, Slot::Secondary}) {
        // No rounds means the slot holds no gun, so there is nothing to set.
        if (!world_.getRounds(slot)) continue;
        world_.setAmmo(slot, ammo);
        world_.setClip(slot, clip);
    }
}

// One gun lands on either side of the player, 10 units from him. Step 11 goes on only once both
// slots are filled, so both guns are needed.
void TrainingLesson::weaponDrop() {
    const cpVect at = world_.player().getPosition();
    world_.dropWeapon(kM16, cpvadd(at, cpv(-10, 0)), cpv(0, 25), 2);
    world_.dropWeapon(kMp5, cpvadd(at, cpv(10, 0)), cpv(0, 25), 2);
}

// Three hawks in a row 200 above the player and 150 apart: from (1000, 300) they go to (850, 500),
// (1000, 500) and (1150, 500).
void TrainingLesson::placeTargets() {
    const cpVect at = world_.player().getPosition();
    // A hawk the pool cannot give is skipped.
    for (float dx : {-150.0f, 0.0f, 150.0f}) world_.addTargetHawk(cpvadd(at, cpv(dx, 200)));
}

bool TrainingLesson::hawksInPlay() {
    return world_.hasActiveHawks();
}

// Puts bodies, overlay and firing demonstration back to their starting state, and parks hawks and
// robot left from an earlier run so that they don't turn up in the new one. Movement stays
// disabled from here until step 36 ends.
void TrainingLesson::resetLesson() {
    world_.setMeleeButtonVisible(false);
    overlay_.pointerVisible = false;
    overlay_.pointerScaleY = 1;
    world_.sergeant().setPosition(kSergeantStart);
    world_.player().setPosition(kPlayerStart);
    fireDemoTimer_ = 0;
    fireDemoAiming_ = true;
    // Just outside the aiming radius of 10, so an aiming phase would settle within a few frames.
    fireDemoRadius_ = 12;
    fireDemoAngle_ = 0;
    recordedAmmoType_ = 0;
    overlay_.labelVisible = false;
    overlay_.labelColour = kYellow;
    overlay_.arrowVisible = false;
    world_.disableMovement(true);
    world_.parkActiveHawks();
    if (world_.robot()) world_.parkRobot();
    world_.stopMusic();
    world_.playMusic("presMix.mp3", 0.1f, true);
}

void TrainingLesson::robotFacesRight() {
    if (LessonBody* robot = world_.robot()) robot->setFireAngle(0);
}

// Swings the two arms in opposite directions, as 3.14 is close to half a turn. With scale 5 and
// offsets 10 and -10, one arm moves between 5 and 15 and the other between -15 and -5. A larger
// multiple of the timer as t makes the swing faster.
void TrainingLesson::robotArms(float scale, float otherOffset, float weaponOffset, float t) {
    if (LessonBody* robot = world_.robot())
        robot->setArmRotations(std::cos(t) * scale + otherOffset, std::cos(t + 3.14f) * scale + weaponOffset);
}

// The sergeant's version of robotArms, with the swing fixed at 5 either side of the offsets.
void TrainingLesson::sergeantArms(float otherOffset, float weaponOffset, float t) {
    world_.sergeant().setArmRotations(std::cos(t) * 5 + otherOffset, std::cos(t + 3.14f) * 5 + weaponOffset);
}

// Runs in step 38 until the robot has been hurt. It draws the player into reach, gives him power
// and keeps the melee button and its hint in view.
void TrainingLesson::meleeAssist() {
    LessonBody* robot = world_.robot();
    LessonBody& player = world_.player();
    if (robot) {
        const cpVect target = cpvadd(robot->getPosition(), cpv(-25, 0));
        // Each frame covers a fifth of what is left to a point 25 units left of the robot, so a
        // gap of 50 becomes 40, then 32. He eases in without overshooting.
        player.setPosition(cpvadd(cpvmult(player.getPosition(), 0.8), cpvmult(target, 0.2)));
    }
    // runStep has already set the power to 0 in this frame, as it does up to step 46, so it must
    // be given again here each time.
    player.setPower(100);
    world_.setMeleeButtonVisible(true);
    showHint(Hint::H7);
    // Holding the robot still keeps the point the player is drawn to from moving away.
    if (robot) {
        robot->setForce(cpvzero);
        robot->setVelocity(cpvzero);
    }
}

// Animates the aiming control for steps 18 and 19, alternating between an aiming phase of about 4
// seconds and a firing phase of about 3. Label, fire overlay and pad firing are cleared first each
// frame and set again only once the knob has reached the radius of the current phase, so they stay
// off while it travels.
void TrainingLesson::runFireLesson(float dt) {
    fireDemoTimer_ += dt;
    overlay_.labelText.clear();
    world_.setFireOverlayVisible(false);
    world_.setPadFiring(false);
    float k = 1;
    if (fireDemoAiming_) {
        // Half a unit a frame, so coming in from 35 takes 50 frames.
        fireDemoRadius_ = std::max(fireDemoRadius_ - 0.5f, 10.0f);
        k = 3;
        // The exact comparison works because std::max returns the bound itself once it is reached;
        // the same holds for std::min and 35 below. Here the knob circles at 3 radians a second,
        // while in the firing phase it turns at 1.
        if (fireDemoRadius_ == 10) {
            fireDemoAngle_ += 3 * dt;
            overlay_.labelText = "AIM";
            overlay_.labelColour = kYellow;
        }
        // The timer restarts with the change of phase, so each phase measures its own length.
        if (fireDemoTimer_ > 4) {
            fireDemoAiming_ = false;
            fireDemoTimer_ = 0;
        }
    } else {
        fireDemoRadius_ = std::min(fireDemoRadius_ + 0.5f, 35.0f);
        if (fireDemoRadius_ == 35) {
            overlay_.labelText = "FIRE";
            overlay_.labelColour = kRed;
            fireDemoAngle_ += k * dt;
            world_.setFireOverlayVisible(true);
            world_.setPadFiring(true);
        }
        if (fireDemoTimer_ > 3) {
            fireDemoAiming_ = true;
            fireDemoTimer_ = 0;
        }
    }
    // Angle and radius become an offset from the control's centre, which gives both the firing
    // direction and the place of the knob, so the two always agree.
    const cpVect offset = cpvmult(cpv(std::cos(fireDemoAngle_), std::sin(fireDemoAngle_)), fireDemoRadius_);
    world_.setPadFireAngle(vectorToHeading(offset));
    const eng::Point centre = world_.getAimCentre();
    world_.setAimKnob(
        eng::Point(centre.x + static_cast<float>(offset.x), centre.y + static_cast<float>(offset.y)));
}

// The order matters. Shared poses come first so that the step's during can override them, then the
// way back, then done with its then, or otherwise if the step goes on. The reference to the entry
// and the copy of the timer are taken early and still belong to the old step after advance.
void TrainingLesson::runStep(float dt) {
    LessonBody& sarge = world_.sergeant();
    LessonBody& player = world_.player();
    const float t = lessonTimer_;
    const int step = lessonStep_;

    // The sergeant's aim and the empty jet pack hold through most of the course.
    if (step >= 1 && step <= 33) sarge.setFireAngle(kFaceLeft);
    if (step >= 34 && step <= 39) sarge.setFireAngle(kWrestleAngle);
    if (step >= 40 && step <= 42) sarge.setFireAngle(kFaceLeft);
    if (step >= 43 && step <= 48) sarge.setFireAngle(kFlightAngle);
    if (step >= 49) sarge.setFireAngle(kLeavingAngle);
    // Repeated each frame so that the player cannot fly before the rocket boots lesson. Step 38
    // gives power back later in the frame, and step 46 does so as it ends.
    if (step >= 1 && step <= 46) player.setPower(0);
    // Set before during, so a step that calls talk can still move the jaw afterwards.
    if (step >= 43) sarge.setHeadRotation(0);
    // From here on the sergeant stays airborne with full power. His stick is centred each frame,
    // and steps 47 to 50 set their own direction after this.
    if (step >= 46) {
        sarge.setPower(100);
        sarge.setJoyOffset(cpvzero);
        sarge.setMove(true);
        sarge.setThrust(true);
    }

    const Step& current = stepAt(step);
    if (current.during) current.during(*this, dt);
    // Going back skips the line and the then of the step, and returns at once so that done cannot
    // also fire in the same frame.
    if (current.back && current.back(*this, t)) {
        lessonStep_ = current.backTo;
        lessonTimer_ = 0;
        return;
    }
    if (current.done && current.done(*this, t)) {
        // By default then runs after advance and sees the next step's number and a timer of 0.
        // With thenBeforeLine it runs while the old step is still current, as step 49 needs.
        if (current.then && current.thenBeforeLine) current.then(*this, dt);
        advance();
        if (current.then && !current.thenBeforeLine) current.then(*this, dt);
    } else if (current.otherwise) {
        current.otherwise(*this, dt);
    }
}

bool TrainingLesson::armed() {
    return world_.getRounds(Slot::Primary) && world_.getRounds(Slot::Secondary);
}

// True for a gun that still holds all its rounds: 100 + 20 = 120 passes, and with one round gone
// 119 does not. An empty slot gives false. Each count is cut to 16 bits before the two are added.
bool TrainingLesson::unfired(LessonWorld::Slot slot) {
    const std::optional<LessonWorld::Rounds> rounds = world_.getRounds(slot);
    return rounds && static_cast<int16_t>(rounds->ammo) + static_cast<int16_t>(rounds->clip) > kUnfiredRounds;
}

// The sergeant's flying height is 125 above the player; step 45 lifts him until this turns false.
bool TrainingLesson::sergeantBelowFlight() {
    return world_.sergeant().getPosition().y < world_.player().getPosition().y + 125;
}

// The course, one entry a step: its line and voice, what it does every
// frame, when it is done and what follows.
const TrainingLesson::Step& TrainingLesson::stepAt(int step) {
    // The position in the array is the step number, so inserting or removing an entry shifts those
    // after it. The step ranges in runStep and the backTo of step 20 must then be changed as well.
    // The table is built once, on the first call, and holds no state of a running lesson; the
    // callbacks receive the lesson as an argument.
    static const Step kSteps[kLastStep + 1] = {
        // Step 0.
        {.during =
             [](TrainingLesson& l, float) {
                 l.resetLesson();
                 // The step moves on without advance, as there is no line to show. Step 1 first
                 // runs on the next frame, because runStep still holds the entry of step 0.
                 l.lessonStep_ = 1;
             }},
        // Step 1.
        {.text = "SARGE: WELCOME TO OFFICER CANDIDATE SCHOOL,CADET!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 96,
         .during = [](TrainingLesson& l, float) { l.walkSergeant(-0.75f); },
         .done =
             [](TrainingLesson& l, float) {
                 // He comes in from the right and stops within 100 units of the player.
                 return l.world_.sergeant().getPosition().x < l.world_.player().getPosition().x + 100;
             },
         .then = [](TrainingLesson& l, float) { l.stopSergeant(); }},
        // Step 2.
        {.text = "CADET: SARGE, I THOUGHT YOU WERE DEAD!",
         .colour = kWhite,
         .seconds = 2,
         .voice = 57,
         .during = talking<2>,
         .done = after<30>},
        // Step 3.
        {.text = "SARGE: I AIN'T GOT TIME TO BE DEAD",
         .colour = kBlue,
         .seconds = 2,
         .voice = 58,
         .done = after<25>},
        // Step 4.
        {.text = "SARGE: YOUR'RE LOOKING MIGHTY GREEN SOLDIER!",
         .colour = kBlue,
         .seconds = 2,
         .voice = 59,
         .during = talking<2>,
         .done = after<25>},
        // Step 5.
        {.text = "SARGE: SO LET'S START WITH THE BASICS.",
         .colour = kBlue,
         .seconds = 2,
         .voice = 60,
         .during = talking<2>,
         .done = after<20>},
        // Step 6.
        {.text = "SARGE: HAVE A LOOK AROUND WITH THE AIMING CONTROL!",
         .colour = kBlue,
         .seconds = 4,
         .voice = 61,
         .during = talking<2>,
         .done = after<25>},
        // Step 7.
        {.text = "SARGE: GOOD JOB, CADET!",
         .colour = kBlue,
         .seconds = 2,
         .voice = 62,
         .during =
             [](TrainingLesson& l, float dt) {
                 l.world_.setPlayerView(2.0f, 50);
                 l.talk(dt, 2);
                 // Hidden first and shown again only if the aim pad is not held, so touching the
                 // pad removes the hint at once.
                 l.hidePointer();
                 if (!l.world_.isAimHeld()) l.showHint(Hint::H1);
             },
         .done = [](TrainingLesson& l, float t) { return t > 8 && l.world_.isAimHeld(); },
         .then = [](TrainingLesson& l, float) { l.hidePointer(); }},
        // Step 8.
        {.text = "SARGE: TIME FOR SOME WEAPONS TRAINING!",
         .colour = kBlue,
         .seconds = 5,
         .voice = 63,
         .during = talking<1>,
         .done = after<20>},
        // Step 9.
        {.during =
             [](TrainingLesson& l, float dt) {
                 l.walkSergeant(-0.75f);
                 l.talk(dt, 1);
             },
         .done =
             [](TrainingLesson& l, float) {
                 // He steps up to within 15 units before the guns are dropped, and step 10 takes
                 // him back to 100.
                 return l.world_.sergeant().getPosition().x < l.world_.player().getPosition().x + 15;
             },
         .then =
             [](TrainingLesson& l, float) {
                 l.stopSergeant();
                 l.weaponDrop();
             }},
        // Step 10.
        {.text = "SARGE: PICK UP WEAPONS WITH THE ACTION BUTTON.",
         .colour = kBlue,
         .seconds = 5,
         .voice = 64,
         .during = [](TrainingLesson& l, float) { l.walkSergeant(0.75f); },
         .done =
             [](TrainingLesson& l, float) {
                 return l.world_.sergeant().getPosition().x > l.world_.player().getPosition().x + 100;
             },
         .then = [](TrainingLesson& l, float) { l.stopSergeant(); }},
        // Step 11.
        {.text = "SARGE: WELL DONE!",
         .colour = kBlue,
         .seconds = 2,
         .voice = 65,
         .during =
             [](TrainingLesson& l, float dt) {
                 l.talk(dt, 3);
                 l.hidePointer();
             },
         .done = [](TrainingLesson& l, float t) { return l.armed() && t > 5; },
         .otherwise =
             [](TrainingLesson& l, float) {
                 // This also runs when both guns are held but 5 seconds have not passed, so the
                 // test is needed to keep the hint from staying up.
                 if (!l.armed()) l.showHint(Hint::H2);
             }},
        // Step 12.
        {.text = "SARGE: TAP THE AMMO DISPLAY TO SWITCH WEAPONS!",
         .colour = kBlue,
         .seconds = 4,
         .voice = 66,
         .during = talking<1>,
         .done = after<30>,
         .then = [](TrainingLesson& l,
                    float) { l.recordedAmmoType_ = l.world_.getPrimaryType().value_or(0); }},
        // Step 13.
        {.during =
             [](TrainingLesson& l, float dt) {
                 l.talk(dt, 2);
                 l.hidePointer();
             },
         .done =
             [](TrainingLesson& l, float t) {
                 // The type in the primary slot was recorded as step 12 ended; a different one now
                 // means the player has switched. An empty slot does not count as a switch.
                 const std::optional<int> type = l.world_.getPrimaryType();
                 return type && *type != l.recordedAmmoType_ && t > 4;
             },
         .otherwise =
             [](TrainingLesson& l, float) {
                 const std::optional<int> type = l.world_.getPrimaryType();
                 if (type && *type == l.recordedAmmoType_) l.showHint(Hint::H3);
             }},
        // Step 14.
        {.text = "SARGE: NOW TOUCH THE TARGET TO ZOOM!",
         .colour = kBlue,
         .seconds = 4,
         .voice = 67,
         .done = after<10>,
         .then = [](TrainingLesson& l, float) { l.overlay_.handScaleY = -1; }},
        // Step 15.
        {.during =
             [](TrainingLesson& l, float dt) {
                 l.talk(dt, 2);
                 l.hidePointer();
             },
         .done =
             [](TrainingLesson& l, float t) {
                 // A scale below 1 counts as zoomed. The 3 seconds keep the step from ending at
                 // once if the player had zoomed earlier.
                 const std::optional<float> zoom = l.world_.getPrimaryZoomScale();
                 return zoom && *zoom < 1.0f && t > 3;
             },
         .then = [](TrainingLesson& l, float) { l.overlay_.handScaleY = 1; },
         .otherwise =
             [](TrainingLesson& l, float) {
                 const std::optional<float> zoom = l.world_.getPrimaryZoomScale();
                 if (zoom && *zoom == 1.0f) l.showHint(Hint::H4);
             }},
        // Step 16.
        {.text = "SARGE: READY FOR A LIVE FIRE DRILL, CADET?",
         .colour = kBlue,
         .seconds = 4,
         .voice = 68,
         .during = talking<1>,
         .done = after<30>,
         .then =
             [](TrainingLesson& l, float) {
                 // An empty primary slot also compares unequal to the M16 and leads to a switch,
                 // so the drill starts with the M16 in hand if either slot offers it.
                 if (l.world_.getPrimaryType() != kM16) l.world_.switchWeapons();
             }},
        // Step 17.
        {.text = "SARGE: PULL THE AIMING CONTROL OUTWARD TO FIRE.",
         .colour = kBlue,
         .seconds = 4,
         .voice = 69,
         .during =
             [](TrainingLesson& l, float dt) {
                 // Firing stays disabled from here until step 19 ends, so the demonstration runs
                 // without the player's own shots. Step 20 can return to this step, which then
                 // disables firing and refills the guns again.
                 l.world_.disableFiring(true);
                 l.fillGuns(100, 20);
                 l.talk(dt, 2);
             },
         .done = after<40>,
         .then =
             [](TrainingLesson& l, float) {
                 const eng::Point centre = l.world_.getAimCentre();
                 l.overlay_.labelVisible = true;
                 // The AIM and FIRE label of the demonstration sits 60 above the control.
                 l.overlay_.labelPosition = eng::Point(centre.x, centre.y + 60);
                 // Starts with the firing phase, to match the line about pulling the control
                 // outward.
                 l.fireDemoAiming_ = false;
             }},
        // Step 18.
        {.text = "SARGE: STAY IN THE CENTER TO AIM.",
         .colour = kBlue,
         .seconds = 4,
         .voice = 70,
         .during =
             [](TrainingLesson& l, float dt) {
                 l.talk(dt, 2);
                 l.runFireLesson(dt);
             },
         .done = after<40>},
        // Step 19.
        {.text = "SARGE: FIRE AT WILL, CADET!",
         .colour = kBlue,
         .seconds = 6,
         .voice = 71,
         .during =
             [](TrainingLesson& l, float dt) {
                 l.talk(dt, 2);
                 l.runFireLesson(dt);
             },
         .done = after<80>,
         .then =
             [](TrainingLesson& l, float) {
                 // Hands the control back to the player. Both guns are filled to exactly 120
                 // rounds, since step 20 uses that total to tell whether he has fired. Pad firing
                 // is cleared here because runFireLesson, which otherwise clears it, no longer
                 // runs.
                 l.world_.disableFiring(false);
                 l.overlay_.labelVisible = false;
                 l.fillGuns(100, 20);
                 l.fireDemoAiming_ = false;
                 l.world_.setPadFiring(false);
             }},
        // Step 20.
        {.text = "SARGE: NOT BAD, NOW TRY SOME TARGETS!",
         .colour = kBlue,
         .seconds = 6,
         .voice = 72,
         .during =
             [](TrainingLesson& l, float dt) {
                 l.talk(dt, 2);
                 l.hidePointer();
             },
         // Nothing fired: the demonstration again.
         .back = [](TrainingLesson& l,
                    float t) { return t > 10 && l.unfired(Slot::Primary) && l.unfired(Slot::Secondary); },
         .backTo = 17,
         .done = after<150>,
         .then = [](TrainingLesson& l, float) { l.placeTargets(); },
         .otherwise =
             [](TrainingLesson& l, float) {
                 // The step waits for the player to shoot. If both guns are still full after 10
                 // seconds, its back condition returns to the demonstration; otherwise the targets
                 // appear as it ends.
                 if (!l.world_.isAimHeld()) l.showHint(Hint::H1);
             }},
        // Step 21.
        {.during =
             [](TrainingLesson& l, float dt) {
                 // Topped up each frame so the reserve cannot run out before the hawks are down.
                 // The clip is left alone, and empty slots are skipped.
                 for (Slot slot : {Slot::Primary, Slot::Secondary})
                     if (l.world_.getRounds(slot)) l.world_.setAmmo(slot, 200);
                 l.talk(dt, 2);
             },
         .done = [](TrainingLesson& l, float t) { return !l.hawksInPlay() && t > 6; }},
        // Step 22.
        {.text = "SARGE: HOORAH!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 97,
         .done = [](TrainingLesson& l, float) { return !l.hawksInPlay(); }},
        // Step 23.
        {.text = "SARGE: TRY THROWING A FEW GRENADES!",
         .colour = kBlue,
         .seconds = 4,
         .voice = 74,
         .during = talking<1>,
         .done = after<40>,
         .then = [](TrainingLesson& l, float) { l.world_.giveGrenades(kFragGrenade, kFragGrenadeAmmo); }},
        // Step 24.
        {.text = "SARGE: I LOVE THE SMELL OF EXPLOSIVES IN THE MORNING!",
         .colour = kBlue,
         .seconds = 4,
         .voice = 75,
         .during =
             [](TrainingLesson& l, float dt) {
                 // Renewed each frame, so the player stays put while he throws his grenades.
                 l.freezePlayer();
                 l.talk(dt, 2);
             },
         .done = [](TrainingLesson& l, float t) { return l.world_.getGrenadeCount() == 0 && t > 4; },
         .then =
             [](TrainingLesson& l, float) {
                 l.hidePointer();
                 l.overlay_.handScaleY = 1;
             },
         .otherwise = [](TrainingLesson& l, float) { l.showHint(Hint::H5); }},
        // Step 25.
        {.text = "SARGE: TIME TO SEE WHAT YOUR MADE OF, CADET!!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 76,
         .during =
             [](TrainingLesson& l, float dt) {
                 l.freezePlayer();
                 l.talk(dt, 3);
             },
         .done = after<50>,
         .then = [](TrainingLesson& l, float) { l.fillGuns(0, 0); }},
        // Step 26.
        {.text = "SARGE: MEET MECHA-GRIMBLE!",
         .colour = kBlue,
         .seconds = 5,
         .voice = 77,
         .during = talking<2>,
         .done = after<30>,
         .then =
             [](TrainingLesson& l, float) {
                 // The robot enters 50 to the right of the player and 500 above him; step 27
                 // brings it down.
                 l.world_.bringInRobot(cpvadd(l.world_.player().getPosition(), cpv(50, 500)), cpv(0, -200));
             }},
        // Step 27.
        {.text = "SARGE: THE SOLDIER OF THE FUTURE!",
         .colour = kBlue,
         .seconds = 2,
         .voice = 78,
         .during =
             [](TrainingLesson& l, float dt) {
                 l.freezePlayer();
                 l.talk(dt, 2);
                 // The sergeant makes room, walking right until he is 150 units from the player.
                 if (l.world_.sergeant().getPosition().x < l.world_.player().getPosition().x + 150)
                     l.walkSergeant(0.55f);
                 else
                     l.stopSergeant();
             },
         .done =
             [](TrainingLesson& l, float) {
                 LessonBody* robot = l.world_.robot();
                 // The robot has arrived once it is less than 25 above the player. While there is
                 // no robot the step simply goes on.
                 return robot && robot->getPosition().y < l.world_.player().getPosition().y + 25;
             },
         .then =
             [](TrainingLesson& l, float) {
                 // No null test is needed here: done has just found the robot in this same frame,
                 // and only the line and voice come between. The same holds for the then of steps
                 // 33 and 39.
                 LessonBody* robot = l.world_.robot();
                 robot->setMove(false);
                 robot->setThrust(false);
                 robot->setJoyOffset(cpvzero);
                 l.stopSergeant();
             },
         .otherwise =
             [](TrainingLesson& l, float) {
                 if (LessonBody* robot = l.world_.robot()) {
                     robot->setFireAngle(180);
                     l.flyUp(*robot, 0);
                 }
             }},
        // Step 28.
        {.text = "SARGE: A PERFECT FIGHTING MACHINE!",
         .colour = kBlue,
         .seconds = 2,
         .voice = 79,
         .during = talking<2>,
         .done = after<25>},
        // Step 29.
        {.text = "SARGE: THINK YOU CAN DESTROY THIS ONE, CADET?",
         .colour = kBlue,
         .seconds = 2,
         .voice = 80,
         .during = talking<2>,
         .done = after<25>},
        // Step 30.
        {.text = "MECHA-GRIMBLE: NO DISASSEMBLE!",
         .colour = kRed,
         .seconds = 2,
         .voice = 95,
         .during = talking<2>,
         .done = after<25>,
         .then = [](TrainingLesson& l, float) { l.robotFacesRight(); }},
        // Step 31.
        {.text = "SARGE: WHAT IS YOUR MAJOR MALFUNCTION? ROBOT!",
         .colour = kBlue,
         .seconds = 2,
         .voice = 81,
         .done = after<20>},
        // Step 32.
        {.text = "MECHA-GRIMBLE: DESTROY! DESTROY!",
         .colour = kRed,
         .seconds = 2,
         .voice = 82,
         .during = talking<2>,
         .done = after<25>},
        // Step 33.
        {.text = "SARGE: STAND DOWN, ROBOT!  THAT'S AN ORDER!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 83,
         .done =
             [](TrainingLesson& l, float) {
                 LessonBody* robot = l.world_.robot();
                 // The robot walks right until it is 25 short of the sergeant, which is where the
                 // struggle begins.
                 return robot && robot->getPosition().x > l.world_.sergeant().getPosition().x - 25;
             },
         .then =
             [](TrainingLesson& l, float) {
                 LessonBody* robot = l.world_.robot();
                 robot->setMove(false);
                 robot->setJoyOffset(cpvzero);
             },
         .otherwise =
             [](TrainingLesson& l, float) {
                 if (LessonBody* robot = l.world_.robot()) {
                     robot->setFireAngle(0);
                     // The wider, doubled swing goes with the walk; the struggle that follows uses
                     // a scale of 5.
                     l.robotArms(8, 0, 0, 2 * l.lessonTimer_);
                     robot->setMove(true);
                     robot->setJoyOffset(cpv(0.75, 0));
                 }
             }},
        // Step 34.
        {.text = "SARGE: IS THAT THE BEST YOU GOT BOLT FACE?",
         .colour = kBlue,
         .seconds = 3,
         .voice = 84,
         .during =
             [](TrainingLesson& l, float dt) {
                 const float t = l.lessonTimer_;
                 l.robotFacesRight();
                 l.robotArms(5, 10, -10, 2 * t);
                 // The same formula and offsets as the robot's arms in the line above, so the two
                 // pairs move together.
                 l.world_.sergeant().setArmRotations(std::cos(2 * t) * 5 + 10,
                                                     std::cos(2 * t + 3.14f) * 5 - 10);
                 l.talk(dt, 2);
             },
         .done = after<30>},
        // Step 35.
        {.text = "SARGE: I'VE SEEN MORE NUTS ON A TOASTER OVEN!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 85,
         .during =
             [](TrainingLesson& l, float dt) {
                 const float t = l.lessonTimer_;
                 l.robotFacesRight();
                 l.robotArms(5, -10, 10, t);
                 l.sergeantArms(-10, 0, t);
                 l.world_.sergeant().setContact(true);
                 l.world_.sergeant().setMove(true);
                 l.talk(dt, 2);
             },
         .done = after<30>},
        // Step 36.
        {.text = "SARGE: GET OVER HERE, CADET!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 86,
         .during =
             [](TrainingLesson& l, float dt) {
                 const float t = l.lessonTimer_;
                 l.robotFacesRight();
                 // Same poses as in step 35, so the struggle carries on unbroken. Movement is
                 // enabled only as this step ends, which lets the player come over in step 37.
                 l.robotArms(5, -10, 10, t);
                 l.sergeantArms(-10, 0, t);
                 l.world_.sergeant().setContact(true);
                 l.world_.sergeant().setMove(true);
                 l.talk(dt, 2);
             },
         .done = after<30>,
         .then = [](TrainingLesson& l, float) { l.world_.disableMovement(false); }},
        // Step 37.
        {.text = "SARGE: USE THE MELEE BUTTON!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 87,
         .during =
             [](TrainingLesson& l, float dt) {
                 const float t = l.lessonTimer_;
                 l.robotFacesRight();
                 l.robotArms(5, -10, 10, t);
                 l.sergeantArms(-30, -20, t);
                 l.kneel();
                 l.talk(dt, 1);
                 l.hidePointer();
                 l.arrowOverRobot();
             },
         .done =
             [](TrainingLesson& l, float t) {
                 const cpVect p = l.world_.player().getPosition();
                 const cpVect s = l.world_.sergeant().getPosition();
                 // The player must stand left of the sergeant and within 50 units of him, and at
                 // least 3 seconds must have passed, so that the line about the melee button can
                 // be heard.
                 return t > 3 && p.x < s.x && length(cpvsub(p, s)) < 50;
             },
         .then =
             [](TrainingLesson& l, float) {
                 // The player has arrived, so movement is taken away again and the lesson places
                 // him from here on. The pointer scale is restored because the hint of this step
                 // flips it.
                 l.world_.disableMovement(true);
                 l.overlay_.pointerScaleY = 1;
                 l.overlay_.arrowVisible = false;
             },
         .otherwise =
             [](TrainingLesson& l, float) {
                 LessonBody& player = l.world_.player();
                 // The movement hint appears only while the player stands still: no stick input
                 // and less than 1 unit of sideways speed.
                 if (!player.getMove() && std::abs(player.getVelocity().x) < 1) l.showHint(Hint::H6);
             }},
        // Step 38.
        {.during =
             [](TrainingLesson& l, float) {
                 const float t = l.lessonTimer_;
                 l.world_.setMeleeButtonVisible(true);
                 l.robotFacesRight();
                 l.robotArms(5, -10, 10, t);
                 // Guns are held back so that the robot can only be hurt by the melee attack. The
                 // pad is set to 0 degrees with its knob 30 to the right, which turns the player
                 // towards the robot on his right.
                 l.world_.disableFiring(true);
                 const eng::Point centre = l.world_.getAimCentre();
                 l.world_.setAimKnob(eng::Point(centre.x + 30, centre.y));
                 l.world_.setPadFireAngle(0);
                 l.sergeantArms(-30, -20, t);
                 l.kneel();
                 l.hidePointer();
             },
         .done =
             [](TrainingLesson& l, float) {
                 LessonBody* robot = l.world_.robot();
                 // One point below 100 is enough, so a single hit ends the step.
                 return robot && robot->getHP() <= 99;
             },
         .then = [](TrainingLesson& l, float) { l.world_.disableFiring(false); },
         .otherwise = [](TrainingLesson& l, float) { l.meleeAssist(); }},
        // Step 39.
        {.text = "MECHA-GRIMBLE: I'LL BE BACK!",
         .colour = kRed,
         .seconds = 3,
         .voice = 88,
         .during =
             [](TrainingLesson& l, float) {
                 // Restored each frame so that the robot survives the blow and can leave as the
                 // course requires.
                 if (LessonBody* robot = l.world_.robot()) robot->setHP(100);
                 l.kneel();
             },
         .done =
             [](TrainingLesson& l, float) {
                 LessonBody* robot = l.world_.robot();
                 return robot && robot->getPosition().y > l.world_.player().getPosition().y + 100;
             },
         .then =
             [](TrainingLesson& l, float) {
                 LessonBody* robot = l.world_.robot();
                 // Comes to rest with the jet still on, 100 above the player, so that hover in
                 // step 40 starts without leftover speed.
                 robot->setFireAngle(120);
                 l.flyUp(*robot, 0);
                 robot->setForce(cpvzero);
                 robot->setVelocity(cpvzero);
             },
         .otherwise =
             [](TrainingLesson& l, float) {
                 if (LessonBody* robot = l.world_.robot()) {
                     robot->setFireAngle(180);
                     l.flyUp(*robot, 1);
                 }
             }},
        // Step 40.
        {.during =
             [](TrainingLesson& l, float) {
                 l.kneel();
                 if (LessonBody* robot = l.world_.robot()) l.hover(*robot);
             },
         .done = after<30>},
        // Step 41.
        {.text = "SARGE: THANKS, CADET!",
         .colour = kBlue,
         .seconds = 1,
         .voice = 89,
         .during =
             [](TrainingLesson& l, float) {
                 l.kneel();
                 if (LessonBody* robot = l.world_.robot()) {
                     robot->setFireAngle(180);
                     // Full stick upwards takes the robot away; it is parked when the step ends,
                     // so the later steps don't have it in play.
                     l.flyUp(*robot, 1);
                 }
             },
         .done = after<30>,
         .then = [](TrainingLesson& l, float) { l.world_.parkRobot(); }},
        // Step 42.
        {.text = "SARGE: LET'S MOVE! WE GOTTA FIND THAT AWOL ROBOT!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 73,
         .during =
             [](TrainingLesson& l, float dt) {
                 LessonBody& sarge = l.world_.sergeant();
                 // Undoes the kneeling pose of the previous steps, which would otherwise remain,
                 // since nothing else clears the duck flag.
                 sarge.setJoyOffset(cpvzero);
                 sarge.setDucked(false);
                 sarge.setContact(true);
                 sarge.setMove(false);
                 l.talk(dt, 1);
             },
         .done = after<15>,
         .then = [](TrainingLesson& l, float) { l.world_.giveSergeantUzis(); }},
        // Step 43.
        {.text = "SARGE: YOU'LL NEED TO USE YOUR ROCKET BOOTS!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 90,
         .during = talking<2>,
         .done = after<30>},
        // Step 44.
        {.text = "SARGE: JUMP BY PUSHING UP ON THE MOVEMENT CONTROL!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 91,
         .during = talking<2>,
         .done = after<30>},
        // Step 45.
        {.text = "SARGE: HOLD THE JUMP TO ENGAGE THRUST!",
         .colour = kBlue,
         .seconds = 4,
         .voice = 92,
         .during = talking<3>,
         .done = [](TrainingLesson& l, float t) { return !l.sergeantBelowFlight() && t > 3; },
         .then = [](TrainingLesson& l, float) { l.world_.sergeant().setJoyOffset(cpvzero); },
         .otherwise =
             [](TrainingLesson& l, float) {
                 // Tested again because this branch also runs when he is high enough but 3 seconds
                 // have not passed; he should not climb further then.
                 if (l.sergeantBelowFlight()) l.flyUp(l.world_.sergeant(), 0.4f);
             }},
        // Step 46.
        {.during =
             [](TrainingLesson& l, float dt) {
                 l.hover(l.world_.sergeant());
                 l.talk(dt, 3);
             },
         .done = after<40>,
         .then =
             [](TrainingLesson& l, float) {
                 // Power given earlier in this step would be wiped by runStep on the next frame.
                 // Step 47 is the first where it lasts, so it is handed over together with the
                 // movement control.
                 l.world_.player().setPower(100);
                 l.world_.disableMovement(false);
             }},
        // Step 47.
        {.text = "SARGE: YOU GOT IT, CADET!",
         .colour = kBlue,
         .seconds = 3,
         .voice = 93,
         .during =
             [](TrainingLesson& l, float) {
                 // Follows the player in the air. The step ends when he has burnt his power below
                 // 25 or, should he not fly at all, after 25 seconds.
                 l.follow();
                 l.arrowOverPlayer();
                 l.hidePointer();
             },
         .done = [](TrainingLesson& l, float t) { return l.world_.player().getPower() < 25 || t > 25; },
         .then = [](TrainingLesson& l, float) { l.overlay_.pointerScaleY = 1; },
         .otherwise =
             [](TrainingLesson& l, float) {
                 // Shown while the player does not touch the stick. The flipped pointer this
                 // leaves behind is set upright when the step ends.
                 if (!l.world_.player().getMove()) l.showHint(Hint::H6);
             }},
        // Step 48.
        {.text = "SARGE: SEE YOU BACK AT THE BASE, SOLDIER!",
         .colour = kBlue,
         .seconds = 4,
         .voice = 94,
         .during = [](TrainingLesson& l, float) { l.follow(); },
         .done = after<40>},
        // Step 49.
        {.during = [](TrainingLesson& l, float) { l.world_.sergeant().setJoyOffset(cpv(0, 1)); },
         .done = after<50>,
         // The course ends before the step moves on.
         .then =
             [](TrainingLesson& l, float) {
                 l.world_.playEffect(kCheckpointEffect);
                 // Called while lessonStep_ is still 49. Step 50 has no end condition, so if
                 // frames keep coming the sergeant just goes on rising.
                 l.world_.endTraining();
                 l.world_.stopMusic();
             },
         .thenBeforeLine = true},
        // Step 50.
        {.during = [](TrainingLesson& l, float) { l.world_.sergeant().setJoyOffset(cpv(0, 1)); }},
    };
    // There is no range check here; lineForStep and doLesson both test the step before they get
    // this far.
    return kSteps[step];
}
