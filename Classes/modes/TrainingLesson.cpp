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
constexpr float kWrestleAngle = 220;
constexpr float kFlightAngle = 140;
constexpr float kLeavingAngle = 260;

constexpr int kCheckpointEffect = 1;
constexpr int kM16 = static_cast<int>(ItemType::M16);
constexpr int kMp5 = static_cast<int>(ItemType::Mp5);
constexpr int kFragGrenade = static_cast<int>(ItemType::FragNade);
constexpr int kFragGrenadeAmmo = 3;
// Untouched guns hold 100 in reserve and 20 in the clip.
constexpr int kUnfiredRounds = 119;

constexpr TrainingLesson::Line kLines[] = {
    {1, "SARGE: WELCOME TO OFFICER CANDIDATE SCHOOL,CADET!", kBlue, 3, 96},
    {2, "CADET: SARGE, I THOUGHT YOU WERE DEAD!", kWhite, 2, 57},
    {3, "SARGE: I AIN'T GOT TIME TO BE DEAD", kBlue, 2, 58},
    {4, "SARGE: YOUR'RE LOOKING MIGHTY GREEN SOLDIER!", kBlue, 2, 59},
    {5, "SARGE: SO LET'S START WITH THE BASICS.", kBlue, 2, 60},
    {6, "SARGE: HAVE A LOOK AROUND WITH THE AIMING CONTROL!", kBlue, 4, 61},
    {7, "SARGE: GOOD JOB, CADET!", kBlue, 2, 62},
    {8, "SARGE: TIME FOR SOME WEAPONS TRAINING!", kBlue, 5, 63},
    {10, "SARGE: PICK UP WEAPONS WITH THE ACTION BUTTON.", kBlue, 5, 64},
    {11, "SARGE: WELL DONE!", kBlue, 2, 65},
    {12, "SARGE: TAP THE AMMO DISPLAY TO SWITCH WEAPONS!", kBlue, 4, 66},
    {14, "SARGE: NOW TOUCH THE TARGET TO ZOOM!", kBlue, 4, 67},
    {16, "SARGE: READY FOR A LIVE FIRE DRILL, CADET?", kBlue, 4, 68},
    {17, "SARGE: PULL THE AIMING CONTROL OUTWARD TO FIRE.", kBlue, 4, 69},
    {18, "SARGE: STAY IN THE CENTER TO AIM.", kBlue, 4, 70},
    {19, "SARGE: FIRE AT WILL, CADET!", kBlue, 6, 71},
    {20, "SARGE: NOT BAD, NOW TRY SOME TARGETS!", kBlue, 6, 72},
    {22, "SARGE: HOORAH!", kBlue, 3, 97},
    {23, "SARGE: TRY THROWING A FEW GRENADES!", kBlue, 4, 74},
    {24, "SARGE: I LOVE THE SMELL OF EXPLOSIVES IN THE MORNING!", kBlue, 4, 75},
    {25, "SARGE: TIME TO SEE WHAT YOUR MADE OF, CADET!!", kBlue, 3, 76},
    {26, "SARGE: MEET MECHA-GRIMBLE!", kBlue, 5, 77},
    {27, "SARGE: THE SOLDIER OF THE FUTURE!", kBlue, 2, 78},
    {28, "SARGE: A PERFECT FIGHTING MACHINE!", kBlue, 2, 79},
    {29, "SARGE: THINK YOU CAN DESTROY THIS ONE, CADET?", kBlue, 2, 80},
    {30, "MECHA-GRIMBLE: NO DISASSEMBLE!", kRed, 2, 95},
    {31, "SARGE: WHAT IS YOUR MAJOR MALFUNCTION? ROBOT!", kBlue, 2, 81},
    {32, "MECHA-GRIMBLE: DESTROY! DESTROY!", kRed, 2, 82},
    {33, "SARGE: STAND DOWN, ROBOT!  THAT'S AN ORDER!", kBlue, 3, 83},
    {34, "SARGE: IS THAT THE BEST YOU GOT BOLT FACE?", kBlue, 3, 84},
    {35, "SARGE: I'VE SEEN MORE NUTS ON A TOASTER OVEN!", kBlue, 3, 85},
    {36, "SARGE: GET OVER HERE, CADET!", kBlue, 3, 86},
    {37, "SARGE: USE THE MELEE BUTTON!", kBlue, 3, 87},
    {39, "MECHA-GRIMBLE: I'LL BE BACK!", kRed, 3, 88},
    {41, "SARGE: THANKS, CADET!", kBlue, 1, 89},
    {42, "SARGE: LET'S MOVE! WE GOTTA FIND THAT AWOL ROBOT!", kBlue, 3, 73},
    {43, "SARGE: YOU'LL NEED TO USE YOUR ROCKET BOOTS!", kBlue, 3, 90},
    {44, "SARGE: JUMP BY PUSHING UP ON THE MOVEMENT CONTROL!", kBlue, 3, 91},
    {45, "SARGE: HOLD THE JUMP TO ENGAGE THRUST!", kBlue, 4, 92},
    {47, "SARGE: YOU GOT IT, CADET!", kBlue, 3, 93},
    {48, "SARGE: SEE YOU BACK AT THE BASE, SOLDIER!", kBlue, 4, 94},
};

struct HintPlace {
    Anchor anchor;
    eng::Point offset;
    float rotation;
};

float length(cpVect v) {
    return static_cast<float>(cpvlength(v));
}

}  // namespace

std::optional<TrainingLesson::Line> TrainingLesson::lineForStep(int step) {
    const auto* found = std::find_if(std::begin(kLines), std::end(kLines),
                                     [step](const Line& line) { return line.step == step; });
    if (found == std::end(kLines)) return std::nullopt;
    return *found;
}

void TrainingLesson::advance() {
    if (auto line = lineForStep(lessonStep_)) {
        world_.addMessage(line->text, line->colour, line->seconds);
        world_.playVoice(line->voice);
    }
    ++lessonStep_;
    lessonTimer_ = 0;
}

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

void TrainingLesson::headChatter(float) {
    jawAngle_ *= 0.9f;
    if (world_.random() > 0.9f) jawAngle_ = 10;
    world_.sergeant().setHeadRotation(jawAngle_);
}

void TrainingLesson::talk(float dt, float seconds) {
    if (lessonTimer_ < seconds) headChatter(dt);
}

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

void TrainingLesson::freezePlayer() {
    world_.player().setVelocity(cpvzero);
    world_.player().setForce(cpvzero);
}

void TrainingLesson::kneel() {
    LessonBody& sarge = world_.sergeant();
    sarge.setJoyOffset(cpv(0, -1));
    sarge.setDucked(true);
    sarge.setContact(true);
    sarge.setMove(true);
}

void TrainingLesson::hover(LessonBody& body) {
    body.setForce(cpvzero);
    body.setVelocity(cpvzero);
    body.setPosition(cpvadd(body.getPosition(), cpv(0, std::cos(3 * lessonTimer_))));
}

void TrainingLesson::glide(LessonBody& body) {
    body.setForce(cpvmult(body.getForce(), 0.95));
    body.setVelocity(cpvmult(body.getVelocity(), 0.95));
    body.setPosition(cpvadd(body.getPosition(), cpv(0, std::cos(3 * lessonTimer_))));
}

void TrainingLesson::flyUp(LessonBody& body, float stickY) {
    body.setMove(true);
    body.setJoyOffset(cpv(0, stickY));
    body.setThrust(true);
}

void TrainingLesson::follow() {
    LessonBody& sarge = world_.sergeant();
    const cpVect d = cpvsub(world_.player().getPosition(), sarge.getPosition());
    const float distance = length(d);
    if (distance > 100)
        sarge.setJoyOffset(cpvmult(d, 1.0 / distance));
    else
        glide(sarge);
}

void TrainingLesson::showHint(Hint hint) {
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
    if (hint == Hint::H6) overlay_.pointerScaleY = -1;
    overlay_.handPosition = eng::Point(std::cos(5 * lessonTimer_) * 10, 0);
}

void TrainingLesson::arrowOverRobot() {
    LessonBody* robot = world_.robot();
    if (!robot) return;
    overlay_.arrowVisible = true;
    overlay_.arrowPosition = cpvadd(robot->getPosition(), cpv(-25, std::cos(5 * lessonTimer_) * 10 + 25));
    overlay_.arrowRotation = 90;
}

void TrainingLesson::arrowOverPlayer() {
    overlay_.arrowVisible = false;
    LessonBody& player = world_.player();
    if (!player.getContact()) return;
    overlay_.arrowVisible = true;
    overlay_.arrowPosition = cpvadd(player.getPosition(), cpv(0, std::cos(5 * lessonTimer_) * 10 + 50));
    overlay_.arrowRotation = -90;
}

void TrainingLesson::fillGuns(int ammo, int clip) {
    for (Slot slot : {Slot::Primary, Slot::Secondary}) {
        if (!world_.getRounds(slot)) continue;
        world_.setAmmo(slot, ammo);
        world_.setClip(slot, clip);
    }
}

void TrainingLesson::weaponDrop() {
    const cpVect at = world_.player().getPosition();
    world_.dropWeapon(kM16, cpvadd(at, cpv(-10, 0)), cpv(0, 25), 2);
    world_.dropWeapon(kMp5, cpvadd(at, cpv(10, 0)), cpv(0, 25), 2);
}

void TrainingLesson::placeTargets() {
    const cpVect at = world_.player().getPosition();
    // A hawk the pool cannot give is skipped.
    for (float dx : {-150.0f, 0.0f, 150.0f}) world_.addTargetHawk(cpvadd(at, cpv(dx, 200)));
}

bool TrainingLesson::hawksInPlay() {
    return !world_.getActiveHawkIds().empty();
}

void TrainingLesson::resetLesson() {
    world_.setMeleeButtonVisible(false);
    overlay_.pointerVisible = false;
    overlay_.pointerScaleY = 1;
    world_.sergeant().setPosition(kSergeantStart);
    world_.player().setPosition(kPlayerStart);
    fireDemoTimer_ = 0;
    fireDemoAiming_ = true;
    fireDemoRadius_ = 12;
    fireDemoAngle_ = 0;
    recordedAmmoType_ = 0;
    overlay_.labelVisible = false;
    overlay_.labelColour = kYellow;
    overlay_.arrowVisible = false;
    world_.disableMovement(true);
    // Parking a hawk takes it out of the active pool: walk a copy of the ids.
    const std::vector<std::string> hawks = world_.getActiveHawkIds();
    for (const std::string& id : hawks) world_.parkHawk(id);
    if (world_.robot()) world_.parkRobot();
    world_.stopMusic();
    world_.playMusic("presMix.mp3", 0.1f, true);
}

void TrainingLesson::robotFacesRight() {
    if (LessonBody* robot = world_.robot()) robot->setFireAngle(0);
}

void TrainingLesson::robotArms(float scale, float otherOffset, float weaponOffset, float t) {
    if (LessonBody* robot = world_.robot())
        robot->setArmRotations(std::cos(t) * scale + otherOffset, std::cos(t + 3.14f) * scale + weaponOffset);
}

void TrainingLesson::sergeantArms(float otherOffset, float weaponOffset, float t) {
    world_.sergeant().setArmRotations(std::cos(t) * 5 + otherOffset, std::cos(t + 3.14f) * 5 + weaponOffset);
}

void TrainingLesson::meleeAssist() {
    LessonBody* robot = world_.robot();
    LessonBody& player = world_.player();
    if (robot) {
        const cpVect target = cpvadd(robot->getPosition(), cpv(-25, 0));
        player.setPosition(cpvadd(cpvmult(player.getPosition(), 0.8), cpvmult(target, 0.2)));
    }
    player.setPower(100);
    world_.setMeleeButtonVisible(true);
    showHint(Hint::H7);
    if (robot) {
        robot->setForce(cpvzero);
        robot->setVelocity(cpvzero);
    }
}

void TrainingLesson::runFireLesson(float dt) {
    fireDemoTimer_ += dt;
    overlay_.labelText.clear();
    world_.setFireOverlayVisible(false);
    world_.setPadFiring(false);
    float k = 1;
    if (fireDemoAiming_) {
        fireDemoRadius_ = std::max(fireDemoRadius_ - 0.5f, 10.0f);
        k = 3;
        if (fireDemoRadius_ == 10) {
            fireDemoAngle_ += 3 * dt;
            overlay_.labelText = "AIM";
            overlay_.labelColour = kYellow;
        }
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
    const cpVect offset = cpvmult(cpv(std::cos(fireDemoAngle_), std::sin(fireDemoAngle_)), fireDemoRadius_);
    world_.setPadFireAngle(vectorToHeading(offset));
    const eng::Point centre = world_.getAimCentre();
    world_.setAimKnob(
        eng::Point(centre.x + static_cast<float>(offset.x), centre.y + static_cast<float>(offset.y)));
}

void TrainingLesson::runStep(float dt) {
    LessonBody& sarge = world_.sergeant();
    LessonBody& player = world_.player();
    LessonBody* robot = world_.robot();
    const float t = lessonTimer_;
    const int step = lessonStep_;

    // The sergeant's aim and the empty jet pack hold through most of the course.
    if (step >= 1 && step <= 33) sarge.setFireAngle(kFaceLeft);
    if (step >= 34 && step <= 39) sarge.setFireAngle(kWrestleAngle);
    if (step >= 40 && step <= 42) sarge.setFireAngle(kFaceLeft);
    if (step >= 43 && step <= 48) sarge.setFireAngle(kFlightAngle);
    if (step >= 49) sarge.setFireAngle(kLeavingAngle);
    if (step >= 1 && step <= 46) player.setPower(0);
    if (step >= 43) sarge.setHeadRotation(0);
    if (step >= 46) {
        sarge.setPower(100);
        sarge.setJoyOffset(cpvzero);
        sarge.setMove(true);
        sarge.setThrust(true);
    }

    switch (step) {
        case 0:
            resetLesson();
            lessonStep_ = 1;
            break;
        case 1:
            walkSergeant(-0.75f);
            if (sarge.getPosition().x < player.getPosition().x + 100) {
                advance();
                stopSergeant();
            }
            break;
        case 2:
            talk(dt, 2);
            if (t > 3) advance();
            break;
        case 3:
            if (t > 2.5f) advance();
            break;
        case 4:
            talk(dt, 2);
            if (t > 2.5f) advance();
            break;
        case 5:
            talk(dt, 2);
            if (t > 2) advance();
            break;
        case 6:
            talk(dt, 2);
            if (t > 2.5f) advance();
            break;
        case 7:
            world_.setPlayerView(2.0f, 50);
            talk(dt, 2);
            hidePointer();
            if (!world_.isAimHeld()) showHint(Hint::H1);
            if (t > 8 && world_.isAimHeld()) {
                advance();
                hidePointer();
            }
            break;
        case 8:
            talk(dt, 1);
            if (t > 2) advance();
            break;
        case 9:
            walkSergeant(-0.75f);
            talk(dt, 1);
            if (sarge.getPosition().x < player.getPosition().x + 15) {
                advance();
                stopSergeant();
                weaponDrop();
            }
            break;
        case 10:
            walkSergeant(0.75f);
            if (sarge.getPosition().x > player.getPosition().x + 100) {
                advance();
                stopSergeant();
            }
            break;
        case 11: {
            talk(dt, 3);
            hidePointer();
            const bool armed = world_.getRounds(Slot::Primary) && world_.getRounds(Slot::Secondary);
            if (armed && t > 5)
                advance();
            else if (!armed)
                showHint(Hint::H2);
            break;
        }
        case 12:
            talk(dt, 1);
            if (t > 3) {
                advance();
                recordedAmmoType_ = world_.getPrimaryType().value_or(0);
            }
            break;
        case 13: {
            talk(dt, 2);
            hidePointer();
            const std::optional<int> type = world_.getPrimaryType();
            if (type && *type != recordedAmmoType_ && t > 4)
                advance();
            else if (type && *type == recordedAmmoType_)
                showHint(Hint::H3);
            break;
        }
        case 14:
            if (t > 1) {
                advance();
                overlay_.handScaleY = -1;
            }
            break;
        case 15: {
            talk(dt, 2);
            hidePointer();
            const std::optional<float> zoom = world_.getPrimaryZoomScale();
            if (zoom && *zoom < 1.0f && t > 3) {
                advance();
                overlay_.handScaleY = 1;
            } else if (zoom && *zoom == 1.0f) {
                showHint(Hint::H4);
            }
            break;
        }
        case 16:
            talk(dt, 1);
            if (t > 3) {
                advance();
                if (world_.getPrimaryType() != kM16) world_.switchWeapons();
            }
            break;
        case 17:
            world_.disableFiring(true);
            fillGuns(100, 20);
            talk(dt, 2);
            if (t > 4) {
                advance();
                const eng::Point centre = world_.getAimCentre();
                overlay_.labelVisible = true;
                overlay_.labelPosition = eng::Point(centre.x, centre.y + 60);
                fireDemoAiming_ = false;
            }
            break;
        case 18:
            talk(dt, 2);
            runFireLesson(dt);
            if (lessonTimer_ > 4) advance();
            break;
        case 19:
            talk(dt, 2);
            runFireLesson(dt);
            if (lessonTimer_ > 8) {
                advance();
                world_.disableFiring(false);
                overlay_.labelVisible = false;
                fillGuns(100, 20);
                fireDemoAiming_ = false;
                world_.setPadFiring(false);
            }
            break;
        case 20: {
            talk(dt, 2);
            hidePointer();
            const auto primary = world_.getRounds(Slot::Primary);
            const auto secondary = world_.getRounds(Slot::Secondary);
            const auto unfired = [](const std::optional<LessonWorld::Rounds>& r) {
                return r && static_cast<int16_t>(r->ammo) + static_cast<int16_t>(r->clip) > kUnfiredRounds;
            };
            if (t > 10 && unfired(primary) && unfired(secondary)) {
                // Nothing fired: the demonstration again.
                lessonStep_ = 17;
                lessonTimer_ = 0;
                break;
            }
            if (lessonTimer_ > 15) {
                advance();
                placeTargets();
            } else if (!world_.isAimHeld()) {
                showHint(Hint::H1);
            }
            break;
        }
        case 21:
            for (Slot slot : {Slot::Primary, Slot::Secondary})
                if (world_.getRounds(slot)) world_.setAmmo(slot, 200);
            talk(dt, 2);
            if (!hawksInPlay() && t > 6) advance();
            break;
        case 22:
            if (!hawksInPlay()) advance();
            break;
        case 23:
            talk(dt, 1);
            if (t > 4) {
                advance();
                world_.giveGrenades(kFragGrenade, kFragGrenadeAmmo);
            }
            break;
        case 24:
            freezePlayer();
            talk(dt, 2);
            if (world_.getGrenadeCount() == 0 && t > 4) {
                advance();
                hidePointer();
                overlay_.handScaleY = 1;
            } else {
                showHint(Hint::H5);
            }
            break;
        case 25:
            freezePlayer();
            talk(dt, 3);
            if (t > 5) {
                advance();
                fillGuns(0, 0);
            }
            break;
        case 26:
            talk(dt, 2);
            if (t > 3) {
                advance();
                world_.bringInRobot(cpvadd(player.getPosition(), cpv(50, 500)), cpv(0, -200));
            }
            break;
        case 27:
            freezePlayer();
            talk(dt, 2);
            if (sarge.getPosition().x < player.getPosition().x + 150)
                walkSergeant(0.55f);
            else
                stopSergeant();
            if (robot && robot->getPosition().y < player.getPosition().y + 25) {
                advance();
                robot->setMove(false);
                robot->setThrust(false);
                robot->setJoyOffset(cpvzero);
                stopSergeant();
            } else if (robot) {
                robot->setFireAngle(180);
                flyUp(*robot, 0);
            }
            break;
        case 28:
        case 29:
            talk(dt, 2);
            if (t > 2.5f) advance();
            break;
        case 30:
            talk(dt, 2);
            if (t > 2.5f) {
                advance();
                robotFacesRight();
            }
            break;
        case 31:
            if (t > 2) advance();
            break;
        case 32:
            talk(dt, 2);
            if (t > 2.5f) advance();
            break;
        case 33:
            if (robot && robot->getPosition().x > sarge.getPosition().x - 25) {
                advance();
                robot->setMove(false);
                robot->setJoyOffset(cpvzero);
            } else if (robot) {
                robot->setFireAngle(0);
                robotArms(8, 0, 0, 2 * t);
                robot->setMove(true);
                robot->setJoyOffset(cpv(0.75, 0));
            }
            break;
        case 34:
            robotFacesRight();
            robotArms(5, 10, -10, 2 * t);
            world_.sergeant().setArmRotations(std::cos(2 * t) * 5 + 10, std::cos(2 * t + 3.14f) * 5 - 10);
            talk(dt, 2);
            if (t > 3) advance();
            break;
        case 35:
        case 36:
            robotFacesRight();
            robotArms(5, -10, 10, t);
            sergeantArms(-10, 0, t);
            sarge.setContact(true);
            sarge.setMove(true);
            talk(dt, 2);
            if (t > 3) {
                advance();
                if (step == 36) world_.disableMovement(false);
            }
            break;
        case 37: {
            robotFacesRight();
            robotArms(5, -10, 10, t);
            sergeantArms(-30, -20, t);
            kneel();
            talk(dt, 1);
            hidePointer();
            arrowOverRobot();
            const cpVect p = player.getPosition();
            const cpVect s = sarge.getPosition();
            if (t > 3 && p.x < s.x && length(cpvsub(p, s)) < 50) {
                advance();
                world_.disableMovement(true);
                overlay_.pointerScaleY = 1;
                overlay_.arrowVisible = false;
            } else if (!player.getMove() && std::abs(player.getVelocity().x) < 1) {
                showHint(Hint::H6);
            }
            break;
        }
        case 38:
            world_.setMeleeButtonVisible(true);
            robotFacesRight();
            robotArms(5, -10, 10, t);
            world_.disableFiring(true);
            {
                const eng::Point centre = world_.getAimCentre();
                world_.setAimKnob(eng::Point(centre.x + 30, centre.y));
            }
            world_.setPadFireAngle(0);
            sergeantArms(-30, -20, t);
            kneel();
            hidePointer();
            if (robot && robot->getHP() <= 99) {
                advance();
                world_.disableFiring(false);
            } else {
                meleeAssist();
            }
            break;
        case 39:
            if (robot) robot->setHP(100);
            kneel();
            if (robot && robot->getPosition().y > player.getPosition().y + 100) {
                advance();
                robot->setFireAngle(120);
                flyUp(*robot, 0);
                robot->setForce(cpvzero);
                robot->setVelocity(cpvzero);
            } else if (robot) {
                robot->setFireAngle(180);
                flyUp(*robot, 1);
            }
            break;
        case 40:
            kneel();
            if (robot) hover(*robot);
            if (t > 3) advance();
            break;
        case 41:
            kneel();
            if (robot) {
                robot->setFireAngle(180);
                flyUp(*robot, 1);
            }
            if (t > 3) {
                advance();
                world_.parkRobot();
            }
            break;
        case 42:
            sarge.setJoyOffset(cpvzero);
            sarge.setDucked(false);
            sarge.setContact(true);
            sarge.setMove(false);
            talk(dt, 1);
            if (t > 1.5f) {
                advance();
                world_.giveSergeantUzis();
            }
            break;
        case 43:
        case 44:
            talk(dt, 2);
            if (t > 3) advance();
            break;
        case 45:
            talk(dt, 3);
            if (sarge.getPosition().y < player.getPosition().y + 125) {
                flyUp(sarge, 0.4f);
            } else if (t > 3) {
                advance();
                sarge.setJoyOffset(cpvzero);
            }
            break;
        case 46:
            hover(sarge);
            talk(dt, 3);
            if (t > 4) {
                advance();
                player.setPower(100);
                world_.disableMovement(false);
            }
            break;
        case 47:
            follow();
            arrowOverPlayer();
            hidePointer();
            if (player.getPower() < 25 || t > 25) {
                advance();
                overlay_.pointerScaleY = 1;
            } else if (!player.getMove()) {
                showHint(Hint::H6);
            }
            break;
        case 48:
            follow();
            if (t > 4) advance();
            break;
        case 49:
        case 50:
            sarge.setJoyOffset(cpv(0, 1));
            if (step == 49 && t > 5) {
                world_.playEffect(kCheckpointEffect);
                world_.endTraining();
                world_.stopMusic();
                advance();
            }
            break;
        default:
            break;
    }
}
