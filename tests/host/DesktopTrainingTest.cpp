// The training course played from the desktop host, as on `--mode 0`: the
// game launched through the natives, the training opened, and a scripted
// player at the keyboard and mouse (aim, E, Q, Z, the button, G, D, F, W)
// doing what each lesson asks, frame by frame on the manual clock, from the
// sergeant's first line to the end panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "InputRouter.h"
#include "LibraryNatives.h"
#include "LifecycleDriver.h"
#include "MatchOpener.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/TrainingLesson.h"
#include "modes/TrainingStage.h"
#include "modes/screens/HUD.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/ScoreKeeper.h"
#include "shell/GameModes.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/Weapon.h"
#include "world/WorldGlobals.h"
#include "world/match/StageLayer.h"
#include "world/match/WeaponManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class DesktopTrainingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        lifecycle.start(960, 640);
        stepFrames(30);
    }
    void TearDown() override {
        lifecycle.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Director::sharedDirector()->stepFrame(kFrame);
            clockMs += 1000.0 * kFrame;
        }
    }
    // Straight to the router with the manual clock's time, as the window loop hands events on.
    void key(SDL_Keycode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        event.key.timestamp = static_cast<Uint32>(clockMs);
        router.handleEvent(event);
    }
    void tap(SDL_Keycode code) {
        key(code, true);
        key(code, false);
    }
    void mouseAt(eng::Point design, int type) {
        const eng::Point view = eng::GLView::sharedGLView()->convertDesignToView(design);
        SDL_Event event{};
        event.type = static_cast<Uint32>(type);
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = static_cast<Sint32>(view.x);
            event.motion.y = static_cast<Sint32>(view.y);
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = static_cast<Sint32>(view.x);
            event.button.y = static_cast<Sint32>(view.y);
        }
        router.handleEvent(event);
    }
    static TrainingStage* training() {
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        if (!scene || !scene->getChildren()) return nullptr;
        for (eng::Ref* child : *scene->getChildren())
            if (auto* layer = dynamic_cast<StageLayer*>(child))
                return dynamic_cast<TrainingStage*>(layer->getStage());
        return nullptr;
    }
    // A world point where it shows on the screen.
    static eng::Point onScreen(cpVect world) {
        return worldLayer->convertToWorldSpace(
            eng::Point(static_cast<float>(world.x), static_cast<float>(world.y)));
    }
    // The keys and the mouse of a player who does what the step asks.
    void play(TrainingStage& stage, int step);
    void hold(SDL_Keycode code, bool down) {
        if (down == held[code]) return;
        held[code] = down;
        key(code, down);
    }

    host::LibraryNatives natives;
    host::LifecycleDriver lifecycle{natives};
    host::InputRouter router;
    double clockMs = 1000;
    double lastPress = 0;
    bool firing = false;
    std::map<SDL_Keycode, bool> held;
};

void DesktopTrainingTest::play(TrainingStage& stage, int step) {
    const cpVect me = hostSoldier->getBodyPosition();
    const bool pressDue = clockMs - lastPress > 1100;
    auto fire = [this, &stage](bool on, eng::Point at) {
        // A click on a HUD button would press it instead: wait for the target to clear it.
        on = on && !stage.getHud()->buttonAt(at);
        if (on == firing) {
            mouseAt(at, SDL_MOUSEMOTION);
            return;
        }
        firing = on;
        mouseAt(at, on ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    };
    const eng::Point ahead = onScreen(cpvadd(me, cpv(200, 0)));
    switch (step) {
        case 7:
            mouseAt(ahead, SDL_MOUSEMOTION);
            break;
        case 11:
            if (pressDue && stage.getWeaponManager()->getPickupCandidate()) {
                tap(SDLK_e);
                lastPress = clockMs;
            }
            break;
        case 13:
            if (pressDue) {
                tap(SDLK_q);
                lastPress = clockMs + 10000;
            }
            break;
        case 15:
            if (Weapon* gun = hostSoldier->getPrimaryWeapon(); gun && gun->getZoomScale() == 1.0f)
                tap(SDLK_z);
            break;
        case 20:
            // A short burst once the drill is over.
            fire(stage.getLesson()->getLessonTimer() < 0.3f, ahead);
            break;
        case 21: {
            // Each target in turn, shot down from below.
            const eng::Dictionary* hawks = stage.getEnemyManager()->getActiveHawks();
            if (hawks->count() == 0) {
                fire(false, ahead);
                break;
            }
            auto* hawk = hawks->objectAs<HawkDrone>(hawks->textKeyAt(0));
            fire(true, onScreen(hawk->getBodyPosition()));
            break;
        }
        case 22:
            fire(false, ahead);
            break;
        case 24:
            if (pressDue) {
                tap(SDLK_g);
                lastPress = clockMs;
            }
            break;
        case 37: {
            // Up beside the kneeling sergeant, on the robot's side.
            const cpVect sarge = stage.getSarge()->getBodyPosition();
            hold(SDLK_d, me.x < sarge.x - 40);
            break;
        }
        case 38:
            hold(SDLK_d, false);
            if (clockMs - lastPress > 600) {
                tap(SDLK_f);
                lastPress = clockMs;
            }
            break;
        case 47:
            // Up on the jet pack until it runs low.
            hold(SDLK_w, true);
            break;
        case 48:
            hold(SDLK_w, false);
            break;
        default:
            break;
    }
}

TEST_F(DesktopTrainingTest, ThePlayerAtTheKeyboardRunsTheCourseFromTheFirstLineToTheEndPanel) {
    std::string error;
    ASSERT_TRUE(host::MatchOpener::open("", kGameTypeTraining, error)) << error;
    stepFrames(2);
    TrainingStage* stage = training();
    ASSERT_NE(stage, nullptr) << "mode 0 opens the training stage";
    std::vector<std::string> spoken;
    int last = 0;
    double inStep = 0;
    for (int i = 0; i < 60 * 60 * 8; ++i) {
        const int step = stage->getLesson()->getLessonStep();
        if (step == TrainingLesson::kLastStep) break;
        if (step != last) {
            last = step;
            inStep = 0;
        }
        if (hostSoldier) play(*stage, step);
        stepFrames(1);
        inStep += kFrame;
        ASSERT_LT(inStep, 40) << "stuck at step " << step;
        const auto& queue = stage->getHud()->getMessages();
        if (!queue.empty() && (spoken.empty() || spoken.back() != queue.back().text))
            spoken.push_back(queue.back().text);
    }
    EXPECT_EQ(stage->getLesson()->getLessonStep(), TrainingLesson::kLastStep);
    std::vector<std::string> expected;
    for (int s = TrainingLesson::kFirstStep; s <= TrainingLesson::kLastStep; ++s)
        if (auto line = TrainingLesson::lineForStep(s)) expected.push_back(line->text);
    EXPECT_EQ(spoken, expected);
    // The three targets fell to the player's own bullets.
    EXPECT_EQ(ScoreKeeper::sharedScoreKeeper()->getKills(hostSoldier->getPeerID()), 3);
    EXPECT_TRUE(stage->getHud()->gameOver);
    EXPECT_TRUE(stage->getHud()->getMenuScreen()->showing);
}

}  // namespace
