/*
 * Runs a timed match against the HUD's clock: each step ends in checkEnd, which closes the match
 * once no seconds remain. Kills and departures arrive as notifications registered in init, outside
 * the step. A departure does not close the match itself; it zeroes the clock and leaves the
 * closing to the next checkEnd.
 */
#include "modes/MultiplayerStage.h"

#include "engine/NotificationCenter.h"
#include "modes/screens/HUD.h"
#include "modes/screens/KillFeed.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreScreen.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"

namespace {

constexpr int kSpectatorTeam = -1;

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

int localTeam() {
    return hostSoldier ? hostSoldier->getTeamId() : 0;
}

}  // namespace

MultiplayerStage* MultiplayerStage::create() {
    return eng::createObject<MultiplayerStage>();
}

Stage* MultiplayerStage::createForMode(int type) {
    // A local match with playerTeam at -1 falls through to null here, while an online match gets
    // this stage whatever the team.
    if (type == kGameTypeOnlineMatch || (type == kGameTypeLocalMatch && playerTeam != kSpectatorTeam))
        return create();
    return nullptr;
}

bool MultiplayerStage::init() {
    if (!Stage::init()) return false;
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &MultiplayerStage::playerScored, notification::PlayerScored);
    centre->addObserver(this, &MultiplayerStage::onPlayerDisconnected, notification::AfterPeerDisconnected);
    return true;
}

bool MultiplayerStage::setupStage() {
    if (!Stage::setupStage()) return false;
    ended_ = false;
    HUD* hud = getHud();
    hud->timedMatch = true;
    hud->getScoreScreen()->getScoreList()->updateScores();
    return true;
}

void MultiplayerStage::updateStep(float dt) {
    Stage::updateStep(dt);
    checkEnd();
}

void MultiplayerStage::checkEnd() {
    HUD* hud = getHud();
    // The clock can still be at zero on the next step, so ended_ limits the closing to one run;
    // without it the return to the lobby would be scheduled again on each step.
    if (!hud || hud->secondsRemaining > 0 || ended_) return;
    ended_ = true;
    if (hostSoldier) hostSoldier->matchOver = true;
    hud->gameOver = true;
    hud->getScoreScreen()->endGame();
    scheduleOnce(&MultiplayerStage::returnToLobby, kReturnDelay);
}

void MultiplayerStage::playerScored(eng::Ref* payload) {
    auto kill = ScoredKill::fromArray(payload);
    HUD* hud = getHud();
    if (!kill || !hud) return;
    // Without a local soldier the id is empty and localTeam gives 0, so the line is still built.
    const std::string localId = hostSoldier ? hostSoldier->getPeerID() : std::string();
    auto line = KillFeed::lineFor(kill->killerId, kill->victimId, localId, localTeam(),
                                  KillFeed::peerTable(network()->getPeerPlayers()));
    if (line) hud->addMessage(line->text, line->colour, KillFeed::kSeconds);
}

bool MultiplayerStage::opponentExists() const {
    return KillFeed::opponentExists(network()->getPeerPlayers(), localTeam());
}

void MultiplayerStage::onPlayerDisconnected(eng::Ref*) {
    if (gameType != kGameTypeOnlineMatch) return;
    if (opponentExists()) return;
    // Marked incomplete before the clock is zeroed, so the mark is in place when checkEnd closes
    // the match.
    setCompleteGame(false);
    if (HUD* hud = getHud()) hud->setGameClockToZero();
}
