#pragma once
// The training course's script: a table of 51 steps, each waiting for a
// timer or an action of the player, then showing the sergeant's line in the
// feed, playing its voice and moving on. It steers the sergeant and the robot,
// holds the player in place where a lesson needs it, drives the firing
// demonstration and places the pointing hand, its caption and the red arrow
// (kept here as plain values; the stage draws them).
#include <chipmunk/chipmunk.h>

#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "modes/LessonWorld.h"

class TrainingLesson {
  public:
    static constexpr int kFirstStep = 0;
    static constexpr int kLastStep = 50;
    static constexpr int kEndStep = 49;
    static constexpr float kMinPlayerX = 150;
    static constexpr float kMaxPlayerX = 1750;
    static constexpr cpVect kSergeantStart = {900, 600};
    static constexpr cpVect kPlayerStart = {520, 600};
    static constexpr eng::Color3B kBlue = {0, 0, 255};
    static constexpr eng::Color3B kWhite = {255, 255, 255};
    static constexpr eng::Color3B kRed = {255, 0, 0};
    static constexpr eng::Color3B kYellow = {255, 255, 0};

    // A line of the script with its voice effect.
    struct Line {
        int step;
        const char* text;
        eng::Color3B colour;
        int seconds;
        int voice;
    };
    // The spoken line of a step, none for the silent steps.
    static std::optional<Line> lineForStep(int step);

    // What the stage draws over the match for the lesson.
    struct Overlay {
        bool pointerVisible = false;
        eng::Point pointerPosition;
        float pointerRotation = 0;
        float pointerScaleY = 1;
        // The hand inside the pointer holder.
        eng::Point handPosition;
        float handScaleY = 1;
        bool labelVisible = false;
        std::string labelText;
        eng::Color3B labelColour = kYellow;
        eng::Point labelPosition;
        bool arrowVisible = false;
        cpVect arrowPosition = cpvzero;
        float arrowRotation = 0;
    };

    explicit TrainingLesson(LessonWorld& world) : world_(world) {}

    // One frame of the lesson.
    void doLesson(float dt);
    // One frame of the sergeant's talking animation.
    void headChatter(float dt);
    // One frame of the firing demonstration.
    void runFireLesson(float dt);

    int getLessonStep() const { return lessonStep_; }
    float getLessonTimer() const { return lessonTimer_; }
    float getJawAngle() const { return jawAngle_; }
    bool isFireDemoAiming() const { return fireDemoAiming_; }
    float getFireDemoRadius() const { return fireDemoRadius_; }
    int getRecordedAmmoType() const { return recordedAmmoType_; }
    const Overlay& getOverlay() const { return overlay_; }

  private:
    enum class Hint { H1, H2, H3, H4, H5, H6, H7 };

    using Action = void (*)(TrainingLesson&, float dt);
    // Given the lesson timer at the start of the frame.
    using Condition = bool (*)(TrainingLesson&, float t);
    // A step of the course. Every frame it runs `during`; then it goes back
    // to `backTo` when `back` holds, else, when `done` holds, shows its line,
    // plays its voice and moves on, running `then` after that (before it
    // where `thenBeforeLine`), else runs `otherwise`.
    struct Step {
        const char* text = nullptr;
        eng::Color3B colour = kBlue;
        int seconds = 0;
        int voice = 0;
        Action during = nullptr;
        Condition back = nullptr;
        int backTo = 0;
        Condition done = nullptr;
        Action then = nullptr;
        Action otherwise = nullptr;
        bool thenBeforeLine = false;
    };
    static const Step& stepAt(int step);
    template <int Seconds>
    static void talking(TrainingLesson& lesson, float dt) {
        lesson.talk(dt, Seconds);
    }
    template <int Tenths>
    static bool after(TrainingLesson&, float t) {
        return t > Tenths / 10.0f;
    }

    void runStep(float dt);
    void resetLesson();
    // Shows the step's line, plays its voice, and moves to the next step.
    void advance();
    void talk(float dt, float seconds);
    void walkSergeant(float speed);
    void stopSergeant();
    void freezePlayer();
    void kneel();
    void hover(LessonBody& body);
    void glide(LessonBody& body);
    void flyUp(LessonBody& body, float stickY);
    void follow();
    void showHint(Hint hint);
    void hidePointer() { overlay_.pointerVisible = false; }
    void arrowOverRobot();
    void arrowOverPlayer();
    void fillGuns(int ammo, int clip);
    void weaponDrop();
    void placeTargets();
    bool hawksInPlay();
    void robotFacesRight();
    void robotArms(float scale, float otherOffset, float weaponOffset, float t);
    void sergeantArms(float otherOffset, float weaponOffset, float t);
    void meleeAssist();
    bool armed();
    bool unfired(LessonWorld::Slot slot);
    bool sergeantBelowFlight();

    LessonWorld& world_;
    int lessonStep_ = 0;
    float lessonTimer_ = 0;
    float jawAngle_ = 0;
    bool fireDemoAiming_ = true;
    float fireDemoTimer_ = 0;
    float fireDemoRadius_ = 12;
    float fireDemoAngle_ = 0;
    int recordedAmmoType_ = 0;
    Overlay overlay_;
};
