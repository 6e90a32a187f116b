/*
 * Forwards each menu destination to the scene factory of the screen behind it and keeps no state
 * of its own; the caller receives the scene and has to show it.
 */
#include "frontend/MenuTargets.h"

#include "frontend/GameTypeLayer.h"
#include "frontend/LocalGameLayer.h"
#include "frontend/QuickPlayRoute.h"
#include "frontend/SettingsLayer.h"
#include "lobby/FindGameLayer.h"
#include "social/CustomServerLayer.h"
#include "social/FriendsMenuLayer.h"

namespace menu_targets {

// Not a plain factory: begin() also sets the game type, map type and network route, so call this
// only when quick play is really being entered.
eng::Scene* quickPlay() {
    return QuickPlayRoute::begin();
}

eng::Scene* gameTypeMenu() {
    return GameTypeLayer::scene();
}

eng::Scene* soloMenu() {
    return LocalGameLayer::scene();
}

eng::Scene* settingsHub() {
    return SettingsLayer::scene();
}

eng::Scene* newsPage() {
    return NewsLayer::scene();
}

eng::Scene* friendsHub() {
    return FriendsMenuLayer::scene();
}

eng::Scene* customServers() {
    return CustomServerLayer::scene();
}

eng::Scene* localNetworkBrowser() {
    return FindGameLayer::scene();
}

}  // namespace menu_targets
