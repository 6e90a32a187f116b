/*
 * Chooses the first screen on the way to a game and, for quick play, sets the shared game state
 * and network route before that choice.
 */
#include "frontend/QuickPlayRoute.h"

#include "engine/Director.h"
#include "engine/TransitionSlideInR.h"
#include "frontend/MenuTargets.h"
#include "frontend/TOSLayer.h"
#include "lobby/LobbyLayer.h"
#include "network/NetworkManager.h"
#include "shell/SharedGlobals.h"

namespace QuickPlayRoute {

eng::Scene* nextScene(bool custom) {
    if (!TOS_ACCEPTED) return custom ? TOSLayer::sceneToCG() : TOSLayer::sceneToQP();
    // One unseen promotion is enough to stop here: with two of the three flags set the promotion
    // screen still comes first.
    if (!(WLT_AD_SHOWN && PQ_AD_SHOWN && KV_AD_SHOWN))
        return custom ? AdLayer::sceneToCG() : AdLayer::sceneToQP();
    return custom ? menu_targets::customServers() : LobbyLayer::scene();
}

eng::Scene* begin() {
    s_bSinglePlayer = false;
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    NetworkManager::sharedNetworkManager()->useRakNetQP();
    return nextScene(false);
}

void enter() {
    // With no scene the current screen stays, though begin() has already changed the route.
    if (eng::Scene* next = begin())
        eng::Director::sharedDirector()->replaceScene(eng::TransitionSlideInR::create(0.2f, next));
}

}  // namespace QuickPlayRoute
