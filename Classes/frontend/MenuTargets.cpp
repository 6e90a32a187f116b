#include "frontend/MenuTargets.h"

#include "frontend/GameTypeLayer.h"
#include "frontend/LocalGameLayer.h"
#include "frontend/PlaceholderLayer.h"
#include "frontend/QuickPlayRoute.h"

namespace menu_targets {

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
    return PlaceholderLayer::scene(
        "settings", "SETTINGS",
        "The settings hub (profile, avatar, controls, configuration) is not built yet.");
}

eng::Scene* newsPage() {
    return PlaceholderLayer::scene("news", "NEWS", "The news page is not built yet.");
}

eng::Scene* friendsHub() {
    return PlaceholderLayer::scene(
        "friends", "FRIENDS",
        "The friends screens (approved, pending, history, messages) are not built yet.");
}

eng::Scene* customServers() {
    return PlaceholderLayer::scene("custom-servers", "CUSTOM GAMES",
                                   "The custom server list and its rooms are not built yet.");
}

eng::Scene* localNetworkBrowser() {
    return PlaceholderLayer::scene("local-network-browser", "LAN WIFI",
                                   "The local-network game browser (join or host) is not built yet.");
}

}  // namespace menu_targets
