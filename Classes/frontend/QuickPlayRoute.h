#pragma once
// The way into quick play: the hosted quick-play route is chosen (online
// match on a multiplayer map, hosted servers, connection kind 1), then the
// terms gate while the terms are not accepted, else the promotion screen
// while a promotion is due, else the lobby scene. The main menu's QUICK PLAY
// calls enter().
#include "engine/Scene.h"

namespace QuickPlayRoute {

// Sets the route and returns the first screen of the way in.
eng::Scene* begin();
// begin(), shown with a slide in from the right.
void enter();
// The screen after the route is set: terms, promotion or lobby.
eng::Scene* nextScene(bool custom);

}  // namespace QuickPlayRoute
