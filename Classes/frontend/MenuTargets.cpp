#include "frontend/MenuTargets.h"

#include "frontend/GameTypeLayer.h"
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
    return PlaceholderLayer::scene("solo-menu", "SOLO PLAY",
                                   "The solo menu (training and survival) is not built yet.");
}

eng::Scene* settingsHub() {
    return PlaceholderLayer::scene(
        "settings", "SETTINGS",
        "The settings hub (profile, avatar, controls, configuration) is not built yet.");
}

eng::Scene* newsPage() {
    return PlaceholderLayer::scene("news", "NEWS", "The news page is not built yet.");
}

}  // namespace menu_targets
