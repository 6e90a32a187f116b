#include "frontend/MenuTargets.h"

#include "frontend/GameTypeLayer.h"
#include "frontend/PlaceholderLayer.h"
#include "frontend/QuickPlayRoute.h"
#include "frontend/SettingsLayer.h"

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
    return SettingsLayer::scene();
}

eng::Scene* newsPage() {
    return NewsLayer::scene();
}

}  // namespace menu_targets
