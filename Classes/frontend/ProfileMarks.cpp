/*
 * Passes profile-change marks to one registered listener and writes the shared control layout to
 * the stored settings as a single line of text.
 */
#include "frontend/ProfileMarks.h"

#include <cstdio>
#include <string>

#include "PlatformClasses/AccountInterface.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace {

ProfileMarks::Listener& listener() {
    static ProfileMarks::Listener slot;
    return slot;
}

}  // namespace

void ProfileMarks::mark(ProfilePart part) {
    // Without a listener the mark is dropped, not kept for one set later.
    if (listener()) listener()(part);
}

void ProfileMarks::setListener(Listener l) {
    listener() = std::move(l);
}

void ProfileMarks::saveControlVariables() {
    // Fields are told apart by position alone, so the order of both lists is part of the stored
    // format: "1", six scales, then seven x,y pairs, 21 fields in all.
    std::string text = "1";
    char field[32];
    for (float scale : {FIRE_PAD_SCL, MOVE_PAD_SCL, PUNCH_SCL, ZOOM_SCL, GRENADE_SCL, RELOAD_SCL}) {
        std::snprintf(field, sizeof field, ",%.2f", static_cast<double>(scale));
        text += field;
    }
    for (const eng::Point& at :
         {LEFT_PAD, RIGHT_PAD, GRENADE_POS, PUNCH_POS, RELOAD_POS, ZOOM_POS, PICK_POS}) {
        // The casts cut off the fraction: a point at (56.9, 80.2) is stored as ",56,80".
        std::snprintf(field, sizeof field, ",%d,%d", static_cast<int>(at.x), static_cast<int>(at.y));
        text += field;
    }
    StoredSettings::setString(settings::kCachedControls, text);
}

bool ProfileMarks::isPlayerAuthenticated() {
    return AccountInterface::isPlayerAuthenticated();
}
