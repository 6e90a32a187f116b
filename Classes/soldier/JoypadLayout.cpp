/*
 * Holds the stick layout as globals and fills them from the stored settings.
 */
#include "soldier/JoypadLayout.h"

#include "engine/UserDefault.h"
#include "shell/SharedGlobals.h"

eng::Point LEFT_PAD(75, 75);
eng::Point RIGHT_PAD(405, 75);
float FIRE_PAD_SCL = 1.0f;
float MOVE_PAD_SCL = 1.0f;

// Must run before the joypad's init to affect its scales, which are read once there.
void loadPadLayoutFromSettings() {
    eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
    auto coordinate = [settings](const char* key, float fallback) {
        // Positions are stored as whole points, so a fallback of 75.5 becomes 75.
        return static_cast<float>(settings->getIntegerForKey(key, static_cast<int>(fallback)));
    };
    LEFT_PAD =
        eng::Point(coordinate("LeftPadX", defaultLeftPadPos.x), coordinate("LeftPadY", defaultLeftPadPos.y));
    RIGHT_PAD = eng::Point(coordinate("RightPadX", defaultRightPadPos.x),
                           coordinate("RightPadY", defaultRightPadPos.y));
    // Scales are taken as stored; Joypad::init replaces values outside 0.1..4 with 1.
    FIRE_PAD_SCL = settings->getFloatForKey("FirePadScl", defaultFirePadScl);
    MOVE_PAD_SCL = settings->getFloatForKey("MovePadScl", defaultMovePadScl);
}
