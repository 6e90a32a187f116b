/*
 * Owns the soldiers of a match with their views, steps the peers' soldiers and handles the local
 * player's death and return. PlayerDead starts a countdown; updateStep chooses a spawn point
 * shortly before its end and, at zero, revives the soldier and calls spawnPlayer. The chosen point
 * is also sent through the network_ hooks, and a refusal that comes back as ServerSpawnData leads
 * to another choice. spawnRequested_ links the steps, telling spawnPlayer that a point is already
 * chosen. The hooks may be unset, and each is tested before it is called.
 */
#include "soldier/SoldierManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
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
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/MapManager.h"
#include "world/WorldGlobals.h"

SoldierManager::SoldierManager()
    : peerViews_(eng::Dictionary::create()),
      hostSoldier_(SoldierHostController::create()),
      hostView_(SoldierView::create()) {
    // This local name hides the global hostSoldier, which is not set here.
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
    // Comes first, so that no notification can reach this object while it is being taken apart.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // A held weapon and its holder keep each other: the peers' soldiers let go
    // of theirs, so that both go with the match.
    peerSoldiers_.walk([](const std::string&, SoldierController* soldier) { soldier->removeAllWeapons(); });
    hostSoldier_->removeAllDependencies();
    hostView_->removeFromParentAndCleanup(true);
}

void SoldierManager::updateStep(float dt) {
    respawnTime_ -= dt;
    // Choosing the point ahead of the revival leaves time for a refusal to arrive and another
    // point to be picked. The pending flag limits this to one choice per countdown.
    if (respawning_ && spawnPointPending_ && respawnTime_ <= kSpawnChoiceTime) {
        spawnPointPending_ = false;
        calculateSpawnPosition();
    }
    if (respawning_ && respawnTime_ <= 0) {
        respawning_ = false;
        // Health and collision are restored before spawnPlayer moves the body and hands out
        // weapons.
        hostSoldier_->activatePlayer();
        spawnPlayer();
    }
    // A soldier removed on the way is skipped, and let go once the walk (or the step) is over.
    peerSoldiers_.walk([this, dt](const std::string&, SoldierController* soldier) {
        soldier->updateStep(dt);
        idleCheck(soldier);
    });
}

void SoldierManager::idleCheck(SoldierController* soldier) {
    if (!network_.messageElapsed || !network_.playerTimeout) return;
    const std::string peerId = soldier->getPeerID();
    const double silent = network_.messageElapsed(peerId) / 1000.0;
    // The elapsed time arrives in milliseconds and is compared in seconds with half the timeout:
    // with a timeout of 30, a peer is idle after more than 15 seconds of silence.
    const bool idle = silent > static_cast<double>(network_.playerTimeout() / 2);
    // Equal means the soldier's state already fits, so the message and the score row change go out
    // only when a peer turns idle or comes back.
    if (idle == !soldier->getAlive()) {
        if (idle) soldier->setAlive(false);
        return;
    }
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // Players the peer table does not list get no message line.
    if (eng::Array* entry = network_.peerEntry ? network_.peerEntry(peerId) : nullptr) {
        auto* name = entry->objectAt<eng::String>(1);
        char line[160];
        std::snprintf(line, sizeof line, idle ? "%s HAS BECOME IDLE" : "%s RETURNED TO THE GAME",
                      name ? name->getCString() : "");
        centre->postNotification(notification::DisplayInstantMessage, eng::String::create(line));
    }
    centre->postNotification(idle ? notification::DeactivateScoreRow : notification::ActivateScoreRow,
                             eng::String::create(peerId));
    soldier->setAlive(!idle);
}

void SoldierManager::spawnPlayer() {
    // After a death the point was already chosen during the countdown. A spawn without one, such
    // as the first, chooses it here.
    if (!spawnRequested_) calculateSpawnPosition();
    cpBody* body = hostSoldier_->getBody();
    cpBodySetPosition(body, spawnPosition_);
    cpBodySetAngle(body, 0);
    cpBodySetVelocity(body, cpvzero);
    cpBodySetForce(body, cpvzero);
    // Setting a position does not update the space's index of shapes. Without this, collisions and
    // queries would still find the soldier at his old place.
    if (cpSpace* bodySpace = cpBodyGetSpace(body)) cpSpaceReindexShapesForBody(bodySpace, body);
    if (giveStarterWeapons) handOutLoadout();
    // Repeated after the weapons are handed out, so the soldier starts at rest whatever that did
    // to the body.
    cpBodySetVelocity(body, cpvzero);
    cpBodySetForce(body, cpvzero);
    // With his own id as the source of damage, wasLastKillValid is false until somebody hits him.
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

void SoldierManager::handOutLoadout() {
    WeaponFactory* factory = WeaponFactory::sharedWeaponFactory();
    SoldierHostController* soldier = hostSoldier_.get();
    soldier->addWeapon(factory->createWeaponFromAmmoType(soldier->backupStarterWeapon));
    // The second weapon ends up in the hand, the backup one is carried.
    if (soldier->primaryStarterWeapon == -1)
        soldier->addWeapon(factory->createRandomStartWeapon());
    else
        soldier->addWeapon(factory->createWeaponFromAmmoType(ItemType::Tec9));
    if (Weapon* frags = factory->createWeaponFromAmmoType(ItemType::FragNade)) {
        frags->setAmmo(3);
        soldier->addSideWeapon(frags);
    }
    if (soldier->backupNadeWeapon != -1)
        if (Weapon* extra = factory->createWeaponFromAmmoType(soldier->backupNadeWeapon)) {
            // Three frags and this one make 4, exactly the default grenadeCapacity. If it is
            // another frag, addGrenade raises their count instead of adding an entry.
            extra->setAmmo(1);
            soldier->addSideWeapon(extra);
        }
}

void SoldierManager::respawnPlayer(eng::Ref*) {
    // A player on his last life drops to 0 and no countdown starts. With unlimitedLives the number
    // still goes down but is not looked at.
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
    // Only an explicit false counts as a refusal; data that is absent or of another type changes
    // nothing. The new choice sends a new request, which may be refused in turn.
    if (allowed && !allowed->getValue()) calculateSpawnPosition();
}

void SoldierManager::calculateSpawnPosition() {
    // The fallback when the map offers no candidates.
    spawnPosition_ = cpv(1500 * Random::signedUnit() + 1600, 1100);
    eng::Array* candidates = nullptr;
    if (mapManager)
        candidates = CTF_MODE ? mapManager->getCTFSpawnPoints(hostSoldier_->getTeamId())
                              : mapManager->getPlayerSpawnPoints();
    if (candidates && candidates->count() > 0) {
        spawnRows_.clear();
        for (size_t i = 0; i < candidates->count(); ++i) {
            auto* record = candidates->objectAt<eng::Dictionary>(i);
            if (!record) continue;
            const cpVect p = MapManager::objectLocation(record);
            SpawnRow row{scoreSpawnPoint(p), p};
            if (CTF_MODE) {
                // The draw is stretched to both sides of the point: 0.75 gives half of kCTFJitter
                // to the right. The score above belongs to the point without this shift.
                const double jx = kCTFJitter * (2 * Random::unit() - 1);
                const double jy = kCTFJitter * (2 * Random::unit() - 1);
                row.position = cpvadd(p, cpv(jx, jy));
            }
            spawnRows_.push_back(row);
        }
        if (!spawnRows_.empty()) spawnPosition_ = getRandomSafeSpawnPoint();
    }
    // The request carries whole numbers, 1234.7 going out as 1234, while spawnPosition_ keeps its
    // fraction.
    if (network_.requestSpawn)
        network_.requestSpawn(static_cast<int>(spawnPosition_.x), static_cast<int>(spawnPosition_.y));
    spawnRequested_ = true;
}

// A higher score means farther from other players and hazards, with hazards counting double. Peers
// at 300 and 500 and a hazard at 200 give 300 + 500 + 400 = 1200. Team mates count like opponents,
// and with no peers or hazards the score is 0.
int SoldierManager::scoreSpawnPoint(cpVect point) {
    int score = 0;
    peerSoldiers_.walk([&score, point](const std::string&, SoldierController* soldier) {
        score += static_cast<int>(cpvdist(point, soldier->getBodyPosition()));
    });
    eng::Array* hazards = eng::Array::create();
    // Listeners fill the array during the post, so it can be read straight after. It holds x and y
    // in turn, and a last x without a y is ignored.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::GetHazardArray,
                                                                          hazards);
    for (size_t i = 0; i + 1 < hazards->count(); i += 2) {
        auto* x = hazards->objectAt<eng::Integer>(i);
        auto* y = hazards->objectAt<eng::Integer>(i + 1);
        if (x && y) score += 2 * static_cast<int>(cpvdist(point, cpv(x->getValue(), y->getValue())));
    }
    return score;
}

cpVect SoldierManager::getRandomSafeSpawnPoint() {
    if (spawnRows_.empty()) return spawnPosition_;
    std::vector<SpawnRow> rows = spawnRows_;
    std::stable_sort(rows.begin(), rows.end(), compSpawnPoints);
    const auto n = static_cast<long>(rows.size());
    // The draw is normally limited to the first half of the sorted rows; a single row counts as
    // its own half.
    const long half = n >= 2 ? n / 2 : 1;
    const long k = static_cast<long>(Random::unit() * 9000 + 1000);
    long index = k % half;
    // Later spawns are random: with 7 rows and k = 1007 the index is 1007 % 3 = 2, or 1007 % 7 = 6
    // if that row scores 0. The first spawn goes by lobby position: with 4 rows, position 5 gives
    // 1 and -1 gives 3.
    if (firstSpawnDone_) {
        if (rows[static_cast<size_t>(index)].score == 0) index = k % n;
    } else {
        // Players who start together start at different points; a negative
        // slot still names a candidate.
        index = ((lobbyPosition % n) + n) % n;
        firstSpawnDone_ = true;
    }
    spawnRows_.clear();
    return rows[static_cast<size_t>(index)].position;
}

SoldierRemoteController* SoldierManager::addRemotePlayer(const std::string& peerId) {
    // A player who joins again replaces his old soldier.
    removeRemotePlayer(peerId);
    SoldierRemoteController* soldier = SoldierRemoteController::create();
    SoldierView* view = SoldierView::create();
    if (!soldier || !view) return nullptr;
    soldier->setSoldierView(view);
    soldier->setPeerID(peerId);
    if (worldLayer) worldLayer->addChild(view, 3);
    soldier->addBodyShape();
    peerViews_->setObject(view, peerId);
    peerSoldiers_.set(peerId, soldier);
    return soldier;
}

void SoldierManager::removeRemotePlayer(const std::string& peerId) {
    SoldierController* soldier = peerSoldiers_.find(peerId);
    if (!soldier) return;
    // Keeps the soldier alive through the steps below, after the map has let go of him. His
    // weapons are taken first, because a weapon and its holder refer to each other and neither
    // would be freed.
    eng::RefPtr<SoldierController> keep(soldier);
    soldier->removeAllWeapons();
    if (SoldierView* view = soldier->getSoldierView()) view->removeFromParentAndCleanup(false);
    soldier->setSoldierView(nullptr);
    soldier->removeBodyShape();
    peerSoldiers_.remove(peerId);
    peerViews_->removeObjectForKey(peerId);
}

void SoldierManager::removeRemotePlayers() {
    // By the keys they are stored under, so a soldier whose peer id changed since still goes.
    peerSoldiers_.walk([this](const std::string& peerId, SoldierController*) { removeRemotePlayer(peerId); });
}
