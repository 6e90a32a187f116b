/*
 * Turns the multiplayer stage into a camera on somebody else's soldier. updateStep parks the local
 * soldier and then applies the inherited end rule, while updateView picks whom to follow, moves
 * the world layer and copies that player's score row to the HUD. Zoom and selection change by
 * notification: the handlers only alter zoom_ or the score list's selection, and the next
 * updateView shows the result. zoom_ also goes to the map manager with the tile update.
 */
#include "modes/MultiplayerWatchingStage.h"

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/NotificationCenter.h"
#include "modes/screens/HUD.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/ScoreScreen.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "soldier/LaserSight.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/MapManager.h"
#include "world/WorldGlobals.h"
#include "world/match/WeaponManager.h"

namespace {

constexpr int kSpectatorTeam = -1;

std::string labelText(eng::LabelAtlas* label) {
    return label ? label->getString() : std::string();
}

SoldierController* peerSoldier(const std::string& peerId) {
    if (!peerSoldiers || peerId.empty()) return nullptr;
    return dynamic_cast<SoldierController*>(peerSoldiers->objectForKey(peerId));
}

}  // namespace

MultiplayerSpectatorStage* MultiplayerSpectatorStage::create() {
    return eng::createObject<MultiplayerSpectatorStage>();
}

Stage* MultiplayerSpectatorStage::createForMode(int type) {
    if (type == kGameTypeLocalMatch && playerTeam == kSpectatorTeam) return create();
    return nullptr;
}

bool MultiplayerSpectatorStage::init() {
    zoom_ = kStartZoom;
    if (!MultiplayerStage::init()) return false;
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &MultiplayerSpectatorStage::onChangeZoom, notification::ZoomPressed);
    centre->addObserver(this, &MultiplayerSpectatorStage::onSwitchView, notification::SwitchView);
    return true;
}

bool MultiplayerSpectatorStage::setupStage() {
    if (!MultiplayerStage::setupStage()) return false;
    getHud()->hideControls();
    if (hostSoldier) hostSoldier->setCannotDie(true);
    // The camera starts at the origin, so the first frames glide from there towards the followed
    // soldier.
    cameraPoint_ = cpvzero;
    return true;
}

void MultiplayerSpectatorStage::spawnPlayer() {}

void MultiplayerSpectatorStage::sendNetworkData(float dt) {
    // The base timers without the location messages.
    pingTimer_ += dt;
    positionTimer_ += dt;
    // One interval is subtracted instead of clearing the timer, so the excess counts towards the
    // next turn. A step longer than two intervals is worked off one interval per call.
    if (positionTimer_ > kPositionInterval) {
        if (WeaponManager* weapons = getWeaponManager()) weapons->updateWeaponsStep(dt);
        positionTimer_ -= kPositionInterval;
    }
    if (pingTimer_ > kPingInterval) {
        NetworkManager::sharedNetworkManager()->sendPing();
        pingTimer_ -= kPingInterval;
    }
}

void MultiplayerSpectatorStage::updateStep(float dt) {
    // Calls Stage directly, because MultiplayerStage::updateStep would run checkEnd before the
    // soldier is parked.
    Stage::updateStep(dt);
    parkLocalSoldier();
    checkEnd();
}

void MultiplayerSpectatorStage::parkLocalSoldier() {
    if (!hostSoldier || !hostSoldier->getBody()) return;
    cpBodySetPosition(hostSoldier->getBody(), kParking);
    hostSoldier->reset();
}

void MultiplayerSpectatorStage::updateSight(float) {
    if (aimSprite_) aimSprite_->setVisible(false);
    if (laserSight_) laserSight_->setVisible(false);
}

void MultiplayerSpectatorStage::updateMapView() {
    if (!mapManager || !worldLayer) return;
    const eng::Point p = worldLayer->getPosition();
    // The layer moves opposite to the camera, so its negated position is the map point: a layer at
    // (-300, -200) asks for tiles around (300, 200).
    mapManager->updateVisibleTiles(cpv(-p.x, -p.y), zoom_);
}

// The id is an output and is written even when null is returned: first the selected player's, then
// the best player's if the selected one has no soldier. With no HUD it is left untouched.
SoldierController* MultiplayerSpectatorStage::findFollowed(std::string& peerId) const {
    HUD* hud = getHud();
    if (!hud) return nullptr;
    ScoreScreen* screen = hud->getScoreScreen();
    peerId = screen->getScoreList()->selectedPeerId;
    if (SoldierController* soldier = peerSoldier(peerId)) return soldier;
    peerId = screen->getBestPlayerId();
    return peerSoldier(peerId);
}

void MultiplayerSpectatorStage::updateView() {
    HUD* hud = getHud();
    if (!hud) return;
    ScoreRow* shown = hud->getViewedPlayerRow();
    // Blanked before the search, so the row stays empty when nobody is followed or the followed
    // player has no score row.
    shown->setPlayerName("");
    shown->setDeaths("");
    shown->setKillScore("");
    shown->setSpread("");
    shown->setTeamId(0);

    std::string followedId;
    SoldierController* soldier = findFollowed(followedId);
    if (!soldier) return;
    if (!soldier->isDead() && worldLayer) {
        const eng::Size win = eng::Director::sharedDirector()->getWinSize();
        viewCentre_ = eng::Point(win.width / 2, win.height / 2 - 15);
        centerPoint = viewCentre_ - worldLayer->getPosition();
        // Each call covers a tenth of the remaining distance, whatever the frame time: from 0
        // towards 1000 the camera goes to 100, 190, 271.
        cameraPoint_ = cpvadd(cpvmult(cameraPoint_, 0.9), cpvmult(soldier->getBodyPosition(), 0.1));
        const eng::Point camera(static_cast<float>(cameraPoint_.x), static_cast<float>(cameraPoint_.y));
        // The old layer position cancels out, leaving viewCentre_ minus camera: with a view centre
        // of (240, 145) and a camera at (1000, 500) the layer lands at (-760, -355).
        worldLayer->setPosition(worldLayer->getPosition() - (camera - centerPoint));
    }
    // Outside the test above, so zooming still works while the followed soldier is dead and the
    // camera stands still.
    if (scaleLayer) scaleLayer->setScale(zoom_);

    if (ScoreRow* row = hud->getScoreScreen()->getScoreList()->getScoreRow(followedId)) {
        shown->setPlayerName(row->getPlayerName());
        shown->setDeaths(labelText(row->getDeathsLabel()));
        shown->setKillScore(labelText(row->getKillsLabel()));
        shown->setSpread(labelText(row->getSpreadLabel()));
        shown->setTeamId(row->getTeamId());
    }
}

void MultiplayerSpectatorStage::onChangeZoom(eng::Ref*) {
    // Single precision, as the view has always stepped.
    zoom_ -= kZoomStep;
    // From 0.6 the presses give 0.5, 0.4 and 0.3, and the next one falls below the limit and wraps
    // to 0.9. The comparison is exact, so a value rounded to just under 0.3 wraps too.
    if (zoom_ < kSmallestZoom) zoom_ = kWrappedZoom;
}

void MultiplayerSpectatorStage::onSwitchView(eng::Ref*) {
    if (HUD* hud = getHud()) hud->getScoreScreen()->getScoreList()->selectNextPlayer();
}
