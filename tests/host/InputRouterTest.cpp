/*
 * Feeds hand-made SDL events to a router and checks who receives them: the edit box being edited,
 * or the game as a back key. Events go in through handleEvent, whose result tells whether the
 * router used the event. The fixture's counter, registered with the shared input dispatcher,
 * records each back press. That dispatcher and the director are shared singletons, so every test
 * purges them when it ends.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "InputRouter.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/InputDispatcher.h"
#include "engine/KeypadDelegate.h"

namespace {

struct BackCounter : eng::KeypadDelegate {
    int backs = 0;
    void keyBackClicked() override { ++backs; }
};

struct ReturnCounter : eng::EditBoxDelegate {
    int returns = 0;
    void editBoxReturn(eng::EditBox*) override { ++returns; }
};

SDL_Event key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the event's fixed buffer holds, so longer text is cut
    // short.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

class InputRouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        eng::InputDispatcher::sharedInputDispatcher()->addKeypadDelegate(&backs_);
    }
    // The dispatcher was given the address of backs_, a member of this fixture, so it is purged
    // before the fixture is destroyed. SDL video goes last.
    void TearDown() override {
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    BackCounter backs_;
};

}  // namespace

TEST_F(InputRouterTest, KeysGoToTheBoxBeingEditedAndNotToTheGame) {
    host::InputRouter router;
    eng::EditBox* box = eng::EditBox::create({100, 20}, nullptr);
    ASSERT_TRUE(box);
    ReturnCounter returns;
    box->setDelegate(&returns);
    box->beginEditing();
    EXPECT_TRUE(SDL_IsTextInputActive());

    EXPECT_TRUE(router.handleEvent(text("Ab")));
    EXPECT_TRUE(router.handleEvent(text("\xC3\xA9")));  // é
    EXPECT_EQ(box->getText(), "Ab\xC3\xA9");
    // One backspace takes away the whole é, which is two bytes in UTF-8, and not just its last
    // byte.
    EXPECT_TRUE(router.handleEvent(key(SDLK_BACKSPACE)));
    EXPECT_EQ(box->getText(), "Ab");
    EXPECT_TRUE(router.handleEvent(key(SDLK_LEFT)));
    // The left arrow was used up by the box, so it must not also tilt the game.
    EXPECT_EQ(router.desktopInput().getTilt().x, 0.0f);
    EXPECT_TRUE(router.handleEvent(key(SDLK_RETURN)));
    EXPECT_EQ(returns.returns, 1);
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(SDL_IsTextInputActive());

    // Escape closes the keyboard instead of going back.
    box->beginEditing();
    EXPECT_TRUE(router.handleEvent(key(SDLK_ESCAPE)));
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(backs_.backs, 0);
    EXPECT_EQ(box->getText(), "Ab");
}

TEST_F(InputRouterTest, WithoutABoxKeysAreTheBackKeyAndTextIsDropped) {
    host::InputRouter router;
    EXPECT_FALSE(router.handleEvent(text("x")));
    EXPECT_TRUE(router.handleEvent(key(SDLK_BACKSPACE)));
    EXPECT_TRUE(router.handleEvent(key(SDLK_ESCAPE)));
    EXPECT_EQ(backs_.backs, 2);
}
