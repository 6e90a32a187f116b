#include "soldier/SoldierManager.h"


#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/UserDefault.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/AvatarRenderer.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierRemoteController.h"
#include "soldier/SoldierView.h"
#include "weapons/ItemLibrary.h"
#include "world/MapManager.h"
#include "world/WorldGlobals.h"

SoldierManager::SoldierManager()
    : peerSoldiers_(eng::Dictionary::create()),
      peerViews_(eng::Dictionary::create()),
      hostSoldier_(SoldierHostController::create()),
      hostView_(SoldierView::create()) {
    SoldierHostController* hostSoldier = hostSoldier_.get();
    ItemLibrary::applyItems(hostSoldier);
    hostSoldier->addBodyShape();
    hostSoldier->setSoldierView(hostView_.get());
    hostView_->showSight();
    // The local player sees no name over his own soldier.
    hostView_->hidePlayerLabel(true);
    hostSoldier->setTeamId(playerTeam);
    if (worldLayer) worldLayer->addChild(hostView_.get(), 3);
    eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
    skinIndex_ = settings->getIntegerForKey("PlayerSkin", 0);
    playerName_ = settings->getStringForKey("PlayerName", "NOOBIE");
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    center->addObserver(this, &SoldierManager::respawnPlayer, notification::PlayerDead);
    center->addObserver(this, &SoldierManager::onSpawnData, notification::ServerSpawnData);
}

SoldierManager::~SoldierManager() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    hostSoldier_->removeAllDependencies();
    hostView_->removeFromParentAndCleanup(true);
}

void SoldierManager::updateStep(float dt) {
    respawnTime_ -= dt;
    if (respawning_ && spawnPointPending_ && respawnTime_ <= kSpawnChoiceTime) {
        spawnPointPending_ = false;
        calculateSpawnPosition();
    }
    if (respawning_ && respawnTime_ <= 0) {
        respawning_ = false;
        hostSoldier_->activatePlayer();
        spawnPlayer();
    }
    // The table holds soldiers only.
    for (eng::Ref* ref : *peerSoldiers_->allValues())
        if (ref) static_cast<SoldierController*>(ref)->updateStep(dt);
}

void SoldierManager::spawnPlayer() {
    if (!spawnRequested_) calculateSpawnPosition();
    cpBody* body = hostSoldier_->getBody();
    cpBodySetPosition(body, spawnPosition_);
    cpBodySetAngle(body, 0);
    cpBodySetVelocity(body, cpvzero);
    cpBodySetForce(body, cpvzero);
    if (cpSpace* bodySpace = cpBodyGetSpace(body)) cpSpaceReindexShapesForBody(bodySpace, body);
    hostSoldier_->setDamagePeerId(hostSoldier_->getPeerID());
    hostSoldier_->setViewOffset(0);
    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    eng::Array* value = AvatarRenderer::getCustomAvatarProperties();
    hostView_->setPlayerSkin(
        renderer->getBodyType(value, skinIndex_), renderer->getHeadTexture(value, skinIndex_),
        renderer->getBodyTexture(value, skinIndex_), renderer->getArmTexture(value, skinIndex_),
        renderer->getLegTexture(value, skinIndex_));
    hostView_->setPlayerName(playerName_);
    hostView_->resetStreak();
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerSpawn,
                                                                          eng::Integer::create(lives));
    spawnRequested_ = false;
}

void SoldierManager::respawnPlayer(eng::Ref*) {
    lives -= 1;
    if (unlimitedLives || lives > 0) {
        respawning_ = true;
        spawnPointPending_ = true;
        respawnTime_ = kRespawnTime;
    }
}

void SoldierManager::onSpawnData(eng::Ref* object) {
    auto* data = dynamic_cast<eng::Array*>(object);
    auto* allowed = data ? data->objectAt<eng::Bool>(0) : nullptr;
    if (allowed && !allowed->getValue()) calculateSpawnPosition();
}

void SoldierManager::calculateSpawnPosition() {
    const double r = Random::signedUnit();
    spawnPosition_ = cpv(1500 * r + 1600, 1100);
    eng::Array* candidates = nullptr;
    if (mapManager)
        candidates = CTF_MODE ? mapManager->getCTFSpawnPoints(hostSoldier_->getTeamId())
                              : mapManager->getPlayerSpawnPoints();
    if (candidates && candidates->count() > 0) {
        // The first spawn takes the first point; later ones any point.
        const size_t index = firstSpawnDone_ ? static_cast<size_t>(Random::next()) % candidates->count() : 0;
        firstSpawnDone_ = true;
        if (auto* record = candidates->objectAt<eng::Dictionary>(index))
            spawnPosition_ = MapManager::objectLocation(record);
    }
    spawnRequested_ = true;
}

SoldierRemoteController* SoldierManager::addRemotePlayer(const std::string& peerId) {
    if (auto* known = peerSoldiers_->objectAs<SoldierRemoteController>(peerId)) return known;
    SoldierRemoteController* soldier = SoldierRemoteController::create();
    SoldierView* view = SoldierView::create();
    if (!soldier || !view) return nullptr;
    soldier->setSoldierView(view);
    soldier->setPeerID(peerId);
    if (worldLayer) worldLayer->addChild(view, 3);
    soldier->addBodyShape();
    peerViews_->setObject(view, peerId);
    peerSoldiers_->setObject(soldier, peerId);
    return soldier;
}

void SoldierManager::removeRemotePlayer(const std::string& peerId) {
    auto* soldier = peerSoldiers_->objectAs<SoldierController>(peerId);
    if (!soldier) return;
    eng::RefPtr<SoldierController> keep(soldier);
    soldier->removeAllWeapons();
    if (SoldierView* view = soldier->getSoldierView()) view->removeFromParentAndCleanup(false);
    soldier->setSoldierView(nullptr);
    soldier->removeBodyShape();
    peerSoldiers_->removeObjectForKey(peerId);
    peerViews_->removeObjectForKey(peerId);
}

void SoldierManager::removeRemotePlayers() {
    // By the keys they are stored under, so a soldier whose peer id changed
    // since still goes; ids first, as each removal changes the dictionary.
    std::vector<std::string> peerIds;
    if (peerSoldiers_->keyKind() == eng::Dictionary::KeyKind::Text)
        for (size_t i = 0; i < peerSoldiers_->count(); ++i) peerIds.push_back(peerSoldiers_->textKeyAt(i));
    for (const std::string& peerId : peerIds) removeRemotePlayer(peerId);
}
