/*
 * Brings other players into a running match in two steps: a connection adds the peer's soldier,
 * and the player setup that follows gives him a team and a scoreboard row. The set scored_
 * remembers which ids have been handled, the local one included, so repeated setups add no second
 * row.
 */
#include "PeerIntroducer.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Scene.h"
#include "engine/String.h"
#include "modes/screens/HUD.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierRemoteController.h"
#include "world/match/Stage.h"
#include "world/match/StageLayer.h"

namespace host {

PeerIntroducer::PeerIntroducer() {
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, notification::PeerConnected, [this](eng::Ref* o) { peerConnected(o); });
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, "PlayerSetup",
                                                                     [this](eng::Ref* o) { playerSetup(o); });
}

PeerIntroducer::~PeerIntroducer() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void PeerIntroducer::peerConnected(eng::Ref* object) {
    auto* id = dynamic_cast<eng::String*>(object);
    if (!id || id->getString().empty()) return;
    NetworkManager::sharedNetworkManager()->addSoldier(nullptr, id->getString());
}

namespace {

// The first StageLayer among the scene's children decides; the result is null when there is no
// scene, layer or stage.
HUD* runningHud() {
    eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
    eng::Array* children = scene ? scene->getChildren() : nullptr;
    for (size_t i = 0; children && i < children->count(); ++i)
        if (auto* layer = dynamic_cast<StageLayer*>(children->objectAtIndex(i)))
            return layer->getStage() ? layer->getStage()->getHud() : nullptr;
    return nullptr;
}

}  // namespace

// The payload is an array with the sender's id at index 0 and his team at index 4. Nothing is
// marked as handled until the HUD and both soldier globals exist.
void PeerIntroducer::playerSetup(eng::Ref* object) {
    auto* entry = dynamic_cast<eng::Array*>(object);
    auto* id = entry ? entry->objectAt<eng::String>(0) : nullptr;
    HUD* hud = runningHud();
    if (!id || !hud || !hostSoldier || !peerSoldiers) return;
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    const std::string me = hostSoldier->getPeerID();
    // insert() reports true just once per id, so the local row is rebuilt on the first usable
    // setup alone.
    if (scored_.insert(me).second) {
        // This player's row was made before the server gave him his id.
        std::vector<std::string> stale;
        // A row is stale when its id is neither the local player's nor that of a known peer
        // soldier. The ids are gathered first, so that rows are not removed in the middle of this
        // loop.
        for (const auto& [peerId, row] : keeper->getPlayerInfo())
            if (peerId != me && !peerSoldiers->objectForKey(peerId)) stale.push_back(peerId);
        for (const std::string& peerId : stale) {
            keeper->removePlayerScore(peerId);
            hud->removePlayer(peerId);
        }
        hud->addHostPlayer();
    }
    const std::string peer = id->getString();
    auto* soldier = dynamic_cast<SoldierRemoteController*>(peerSoldiers->objectForKey(peer));
    // The soldier is tested before the insert: a setup that comes before its soldier does not use
    // up the id, and a later one can still add the row.
    if (!soldier || !scored_.insert(peer).second) return;
    // The team is set before addPlayer(), which is given nothing but the id.
    if (auto* team = entry->objectAt<eng::Integer>(4)) soldier->setTeamId(team->getValue());
    hud->addPlayer(peer);
}

}  // namespace host
