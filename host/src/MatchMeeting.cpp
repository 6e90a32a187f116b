/*
 * Reacts to the first peer that connects while a match is running: the clock restarts at once, and
 * a player who must move gets a per-frame task, separate(). That task waits for the peer's
 * position, unschedules itself and moves the local soldier to a new spawn point. Later peers
 * change nothing, because met_ is never cleared.
 */
#include "MatchMeeting.h"

#include <chipmunk/chipmunk.h>

#include "RunningMatch.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/String.h"
#include "shell/NotificationNames.h"
#include "network/NetworkManager.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierRemoteController.h"

namespace host {

namespace {

constexpr int kSpectatorTeam = -1;
// How long to wait for the other's first location before keeping the point.
constexpr float kWaitSeconds = 5;

}  // namespace

MatchMeeting::MatchMeeting() {
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, notification::PeerConnected, [this](eng::Ref* o) { peerConnected(o); });
}

MatchMeeting::~MatchMeeting() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // The scheduled function captures this and must go too; asking first avoids touching a
    // director that does not exist.
    if (eng::Director::hasSharedDirector())
        eng::Director::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
}

void MatchMeeting::peerConnected(eng::Ref* object) {
    auto* id = dynamic_cast<eng::String*>(object);
    HUD* hud = runningHud();
    // met_ is set only past this test, so a peer who connects before a HUD is running does not use
    // up the meeting.
    if (met_ || !id || id->getString().empty() || !hud) return;
    met_ = true;
    hud->restartClock();
    // The leader is the smallest id as text; he keeps his point.
    const std::string local = NetworkManager::sharedNetworkManager()->getLocalPeerID();
    // The order is that of text, not numbers: "10" sorts before "9", so player 10 stays and player
    // 9 moves. Spectators stay as well.
    if (local.empty() || local < id->getString() || playerTeam == kSpectatorTeam) return;
    metPeer_ = id->getString();
    waited_ = 0;
    eng::Director::sharedDirector()->getScheduler()->schedule([this](float dt) { separate(dt); }, this,
                                                              "separate", 0, false);
}

void MatchMeeting::separate(float dt) {
    waited_ += dt;
    auto* other =
        peerSoldiers ? dynamic_cast<SoldierRemoteController*>(peerSoldiers->objectForKey(metPeer_)) : nullptr;
    // Once his first location is in, the rule scores his point lowest.
    const bool placed = other && cpvlengthsq(other->getRemotePosition()) > 0;
    // A remote position of exactly zero counts as not yet received. After five seconds the wait
    // ends and the soldier stays where he is.
    if (!placed && waited_ < kWaitSeconds) return;
    eng::Director::sharedDirector()->getScheduler()->unschedule("separate", this);
    if (!placed || !soldierManager || !hostSoldier || hostSoldier->isDead() || !hostSoldier->getBody())
        return;
    soldierManager->calculateSpawnPosition();
    cpBody* body = hostSoldier->getBody();
    cpBodySetPosition(body, soldierManager->getSpawnPosition());
    // Without this he would carry his old speed into the new place.
    cpBodySetVelocity(body, cpvzero);
    // Setting a position by hand leaves the space's collision index stale until it is refreshed.
    if (cpSpace* bodySpace = cpBodyGetSpace(body)) cpSpaceReindexShapesForBody(bodySpace, body);
}

}  // namespace host
