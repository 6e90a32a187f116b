// The HUD's message lines: every death, chat, join and leave adds one.
#include <gtest/gtest.h>

#include <string>

#include "WorldTestSupport.h"
#include "engine/Ref.h"
#include "modes/screens/HUD.h"

namespace {

class HudMessages : public WorldTest {};

TEST_F(HudMessages, ALongMatchKeepsOnlyTheNewestLines) {
    eng::RefPtr<HUD> hud(HUD::create());
    ASSERT_TRUE(hud);
    const int added = 5000;
    for (int i = 0; i < added; ++i) hud->addMessage("line " + std::to_string(i), {255, 255, 255}, 5);
    // The size is asserted first, since front and back are undefined on an empty container.
    ASSERT_EQ(hud->getMessages().size(), HUD::kMessageLimit);
    EXPECT_EQ(hud->getMessages().back().text, "line " + std::to_string(added - 1));
    // Lines are numbered 0 to 4999, so with a limit of L the oldest one left is number 5000 - L.
    // Checking both ends shows that the lines were dropped from the old end.
    EXPECT_EQ(hud->getMessages().front().text, "line " + std::to_string(added - HUD::kMessageLimit));
}

TEST_F(HudMessages, AFewLinesAreAllKeptInOrder) {
    eng::RefPtr<HUD> hud(HUD::create());
    ASSERT_TRUE(hud);
    hud->addMessage("RAMBO JOINED THE GAME", {25, 25, 225}, 5);
    hud->addMessage("RAMBO LEFT THE GAME", {25, 25, 225}, 5);
    ASSERT_EQ(hud->getMessages().size(), 2u);
    EXPECT_EQ(hud->getMessages().front().text, "RAMBO JOINED THE GAME");
}

}  // namespace
