/*
 * Checks the timed input scripts in two stages: parsing text into a list of actions, and playing
 * that list against a router. Parsing either yields a script or fails and fills the error text,
 * which names the offending line. Playing is driven by runUntil, called with rising times, and a
 * wait can hold back whatever follows it. The playing test works on the global hostSoldier, which
 * it sets and clears itself.
 */
#include <gtest/gtest.h>

#include "InputRouter.h"
#include "InputScript.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"

using host::InputScript;

// Actions come back sorted by time and not as written: the place at 0 is seventh among the text's
// actions but becomes a[0], and the mouse press at 1 becomes a[1]. The comment line, the blank
// line and the trailing comment after the mouse press add no action, which leaves eight.
TEST(InputScript, ReadsTimedActionsInTheirOrder) {
    std::string error;
    const auto script = InputScript::parse(
        "# a comment\n"
        "2.5 key d down\n"
        "\n"
        "1 mouse down 800 320  # fire\n"
        "2.5 key d up\n"
        "3 fire-at-peer on\n"
        "0 place 395 -1300\n"
        "4 mouse move 10 20\n"
        "5 die\n"
        "9 quit\n",
        error);
    ASSERT_TRUE(script) << error;
    using K = InputScript::Kind;
    const auto& a = script->actions();
    // Asserted and not just expected, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a[0].kind, K::Place);
    EXPECT_EQ(a[0].y, -1300);
    EXPECT_EQ(a[1].kind, K::MouseDown);
    EXPECT_EQ(a[1].x, 800);
    // Equal times keep the file's order.
    EXPECT_EQ(a[2].kind, K::Key);
    EXPECT_EQ(a[2].key, SDLK_d);
    EXPECT_TRUE(a[2].down);
    EXPECT_FALSE(a[3].down);
    EXPECT_EQ(a[4].kind, K::FireAtPeer);
    EXPECT_EQ(a[5].kind, K::MouseMove);
    EXPECT_EQ(a[6].kind, K::Die);
    EXPECT_EQ(a[7].kind, K::Quit);
}

TEST(InputScript, ReadsTheMenuActionsWithTheirTexts) {
    std::string error;
    const auto script = InputScript::parse(
        "1 wait screen main-menu\n"
        "2 press QUICK PLAY\n"
        "3 type  Ann@Mail.Test  # the address\n"
        "4 wait label Welcome: NOOBIE\n"
        "5 type-file /tmp/code.txt\n"
        "6 end\n",
        error);
    ASSERT_TRUE(script) << error;
    using K = InputScript::Kind;
    const auto& a = script->actions();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].kind, K::Wait);
    EXPECT_EQ(a[0].until, InputScript::Until::Screen);
    EXPECT_EQ(a[0].text, "main-menu");
    EXPECT_EQ(a[1].kind, K::Press);
    EXPECT_EQ(a[1].text, "QUICK PLAY") << "inner blanks kept";
    EXPECT_EQ(a[2].kind, K::Type);
    // The blanks around the text and the trailing comment are dropped, while the case of the
    // letters stays.
    EXPECT_EQ(a[2].text, "Ann@Mail.Test");
    EXPECT_EQ(a[3].until, InputScript::Until::Label);
    EXPECT_EQ(a[3].text, "Welcome: NOOBIE");
    EXPECT_EQ(a[4].kind, K::TypeFile);
    EXPECT_EQ(a[4].text, "/tmp/code.txt");
    EXPECT_EQ(a[5].kind, K::End);
    for (const char* line : {"2 press", "2 type", "2 type-file", "2 type-file a b", "2 wait screen",
                             "2 wait screen a b", "2 wait label", "2 end now"}) {
        EXPECT_FALSE(InputScript::parse(std::string("1 key a down\n") + line + "\n", error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
    }
}

// The bad lines cover times that are missing, negative or not a number, unknown keys, states and
// actions, missing or non-numeric coordinates, a fractional place coordinate, and extra words
// after die and quit.
TEST(InputScript, RefusesBadLinesNamingThem) {
    const char* bad[] = {
        "key d down",     "-1 key d down",    "nan key d down",   "2",
        "2 key d",        "2 key d sideways", "2 key nokey down", "2 mouse press 1 2",
        "2 mouse down 1", "2 mouse down 1 y", "2 fire-at-peer",   "2 fire-at-peer maybe",
        "2 place 1",      "2 place 1.5 2",    "2 jump",           "2 die now",
        "2 quit now",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(std::string("1 key a down\n") + line + "\n", error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
    }
    std::string error;
    // A file that can't be read is reported the same way as bad text: no script, and a filled
    // error.
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt", error));
    EXPECT_FALSE(error.empty());
}

TEST(InputScript, AWaitHoldsTheLaterActionsAndTheirTimesCountFromWhenItGoesOn) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        std::string error;
        auto script = InputScript::parse("0.5 wait alive\n1 place 10 20\n", error);
        ASSERT_TRUE(script) << error;
        host::InputRouter router;
        SoldierHostController* soldier = SoldierHostController::create();
        // Keeps the soldier alive through the test, until the matching release at the end.
        soldier->retain();
        soldier->addBodyShape();
        // Starts away from 10, 20 in both coordinates, so that the place action shows in either
        // one.
        cpBodySetPosition(soldier->getBody(), cpv(500, 500));
        // No local soldier until 3 s: the script stands at its wait.
        hostSoldier = nullptr;
        script->runUntil(3, router);
        hostSoldier = soldier;
        // The wait is met in this run, at 3.2. The place is written 0.5 s after the wait (1
        // against 0.5), so it falls due at 3.2 + 0.5 = 3.7: not yet at 3.6, but done at 3.75.
        // Counted from the script's start it would have been overdue already, and the soldier
        // would have moved here.
        script->runUntil(3.2, router);
        EXPECT_EQ(cpBodyGetPosition(soldier->getBody()).x, 500);
        // Half a second after the wait went on, the place comes.
        script->runUntil(3.6, router);
        EXPECT_EQ(cpBodyGetPosition(soldier->getBody()).x, 500);
        script->runUntil(3.75, router);
        EXPECT_EQ(cpBodyGetPosition(soldier->getBody()).x, 10);
        EXPECT_EQ(cpBodyGetPosition(soldier->getBody()).y, 20);
        // Cleared before the release, so that the global never points to a soldier this test has
        // let go.
        hostSoldier = nullptr;
        soldier->removeBodyShape();
        soldier->release();
    }
    eng::InputDispatcher::purgeSharedInputDispatcher();
    eng::Director::purgeSharedDirector();
    eng::AutoreleasePool::sharedPool()->clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
