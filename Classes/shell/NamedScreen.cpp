/*
 * Logs when a named screen is entered and finds the named screen among a scene's direct children.
 */
#include "shell/NamedScreen.h"

#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/Scene.h"

void NamedScreen::logEntered(const char* name) {
    eng::logMessage(eng::LogLevel::Info, "screen", "screen entered: %s", name);
}

const NamedScreen* NamedScreen::of(eng::Scene* scene) {
    if (!scene) return nullptr;
    const NamedScreen* found = nullptr;
    eng::Array* children = scene->getChildren();
    // A later match replaces an earlier one, so the last child wins; a null child list finds
    // nothing.
    for (size_t i = 0; children && i < children->count(); ++i)
        if (const auto* screen = dynamic_cast<const NamedScreen*>(children->objectAtIndex(i))) found = screen;
    return found;
}
