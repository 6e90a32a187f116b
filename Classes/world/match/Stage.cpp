/*
 * Builds the match in dependency order and then drives it frame by frame. init() prepares the
 * sprites and services_, and setupStage() creates the layers, HUD, physics, map, soldiers and
 * managers before it registers observers and announces the player. updateStep() keeps the HUD and
 * network running during a pause, but moves the world only when PAUSED is false. Most of the other
 * operations forward to services_, so it must exist before setupStage() runs.
 */
#include "world/match/Stage.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "modes/screens/HUD.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "soldier/Joypad.h"
#include "soldier/LaserSight.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "weapons/ItemPurchase.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"
#include "world/match/EffectsManager.h"
#include "world/match/ProjectileManager.h"
#include "world/match/StageServices.h"
#include "world/match/WeaponManager.h"

namespace {

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

constexpr const char* kTag = "Stage";

// A sprite from a frame, or an empty one (with a log line) when the frame is missing.
eng::Sprite* spriteFromFrame(const std::string& frame) {
    // A missing frame and a failed sprite creation both fall through to the log line, so a lost
    // picture does not stop the match from being built.
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) return sprite;
    eng::logMessage(eng::LogLevel::Warn, kTag, "sprite frame %s is missing", frame.c_str());
    return eng::Sprite::create();
}

eng::Sprite* spriteFromFile(const std::string& file) {
    if (eng::Sprite* sprite = eng::Sprite::create(file)) return sprite;
    eng::logMessage(eng::LogLevel::Warn, kTag, "image %s is missing", file.c_str());
    return eng::Sprite::create();
}

}  // namespace

Stage* Stage::create() {
    return eng::createObject<Stage>();
}

Stage::Stage() = default;

Stage::~Stage() {
    // Then the members: the sprites, and the match in its own order.
    removeAllChildren();
    // The centre would otherwise still hold the bindings made in registerObservers() and could
    // call a destroyed stage.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

bool Stage::init() {
    if (!eng::Layer::init()) return false;
    playerScale = 0.4f;
    sargePeerId = "S";
    completeGame_ = true;

    aimSprite_ = spriteFromFrame("aim.png");
    aimSprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    aimSprite_->setOpacity(235);

    laserSight_ = LaserSight::create();
    if (!laserSight_) return false;
    laserSight_->setAnchorPoint(eng::Point(0.5f, 0.5f));

    // Must come before setupStage(), which reaches services_ through spawnPlayer() and
    // addRemotePlayersFromPeerList().
    services_ = std::make_unique<StageServices>(*this);
    if (!setupStage()) return false;

    // The sight joins the world only if it was bought, but it is created either way, so
    // getLaserSight() is set after a successful init(). Both sprites wait for setupStage() because
    // worldLayer belongs to the world it builds. The crosshair's order of 6 draws it above the
    // sight and above the map, which is added with 1 and 5.
    if (ItemPurchase::isItemPurchased("lasersight")) worldLayer->addChild(laserSight_.get(), 1);
    pingTimer_ = keyUpdateTimer_ = positionTimer_ = 0;
    worldLayer->addChild(aimSprite_.get(), 6);
    return true;
}

bool Stage::setupStage() {
    eng::Director* director = eng::Director::sharedDirector();
    size_ = director->getWinSize();
    const eng::Point centre(size_.width / 2, size_.height / 2);

    match_.createLayers();
    HUD* hud = match_.createHud();
    if (!hud) return false;
    match_.createPhysics();
    // Sets gravityFactor from the map.
    MapManager& map = match_.createMap();
    // Stops before any soldier is placed or observer registered. The false result passes through
    // init() and makes the creation of the stage fail.
    if (!map.isLoaded()) {
        eng::logMessage(eng::LogLevel::Error, kTag, "the match has no map; the stage is not set up");
        return false;
    }

    match_.createSoldiers();
    // Needs the soldiers created just above and the loaded map, since the local soldier is placed
    // at a spawn point.
    spawnPlayer();

    ProjectileManager& projectiles = match_.createProjectiles();
    match_.createWeapons();
    match_.createEffects()->setBlood(SHOWBLOOD);

    ScoreKeeper::sharedScoreKeeper()->clearScores();

    background_ = spriteFromFile(map.getBackground());
    // The two axes scale separately, so the picture fills the screen without keeping its
    // proportions. A 1024 by 768 screen gives about 2.13 across and 2.4 down.
    background_->setScaleX(screenSize.width / 480.0f);
    background_->setScaleY(screenSize.height / 320.0f);
    if (DEBUG_MODE) background_->setOpacity(100);
    background_->setPosition(centre);

    gameOver_ = false;
    centerPoint = centre;
    viewLead_ = eng::Point();

    addChild(background_.get(), 0);
    addChild(scaleLayer, 1);
    // The world hangs under scaleLayer, while the background and HUD are direct children of the
    // stage. Scaling scaleLayer therefore leaves those two at their own size.
    scaleLayer->addChild(worldLayer, 2);
    map.addToLayer(worldLayer, 1, 5);
    if (CTF_MODE) {
        map.loadSpritesFromLayer("fp_b_1", worldLayer, 1);
        map.loadSpritesFromLayer("fp_b_2", worldLayer, 1);
    }
    addChild(hud, 5);
    projectiles.addBodyShapeSprite();
    // Observers start only when the world stands, because their handlers act on it. Peers already
    // in the table are added next, and later ones arrive through the notifications. The local
    // player is announced last.
    registerObservers();
    addRemotePlayersFromPeerList();
    hud->addHostPlayer();
    network()->sendPlayerEnteredGame();
    return true;
}

void Stage::registerObservers() {
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // Bound through the virtual operations, so a mode stage's override is called.
    const std::pair<const char*, void (Stage::*)(eng::Ref*)> table[] = {
        {notification::BeforePeerDisconnected, &Stage::removeRemotePlayer},
        {notification::PlayerEnteredGame, &Stage::onPlayerEntered},
        // A peer the server announces during the match is met as one who entered it.
        {notification::PeerConnected, &Stage::onPlayerEntered},
        {notification::SendInstantMessage, &Stage::sentIM},
        {notification::DisplayInstantMessage, &Stage::showAlert},
        {notification::ReceivedInstantMessage, &Stage::receivedIM},
        {notification::PlayerDead, &Stage::onPlayerDead},
        {notification::PauseGame, &Stage::onPauseGame},
        {notification::ResumeGame, &Stage::onResumeGame},
        {notification::WeaponChange, &Stage::onWeaponChange},
        {notification::SendMapRequestedData, &Stage::onMapTest},
    };
    for (const auto& [name, operation] : table) centre->addObserver(this, operation, name);
}

void Stage::draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld, uint8_t opacity) {
    eng::Layer::draw(renderer, nodeToWorld, opacity);
    // The physics space is null until setupStage() has created it, hence the second test.
    if (DEBUG_MODE && match_.getPhysics()) match_.getPhysics()->drawShapes();
}

void Stage::sendNetworkData(float dt) {
    pingTimer_ += dt;
    keyUpdateTimer_ += dt;
    positionTimer_ += dt;
    // At most one position send goes out per call. After a frame of 0.2 s the timer keeps 0.11, so
    // the next frame sends again and the backlog drains over several frames.
    if (positionTimer_ > kPositionInterval) {
        const bool dead = hostSoldier && hostSoldier->isDead();
        // The key timer is looked at only when a position send is due, and it restarts from 0
        // without a remainder. With sends at 0.09, 0.18 and 0.27 s, the third is the first to pass
        // 0.25 and goes out with true. While the local soldier is dead, every send does.
        if (keyUpdateTimer_ > kKeyUpdateInterval || dead) {
            network()->sendPositionData(dt, true);
            keyUpdateTimer_ = 0;
        } else {
            network()->sendPositionData(dt, false);
        }
        // Runs at the pace of the position sends, yet receives the dt of the current frame, not
        // the time since its last call. It is separate from the weapons' updateStep(), which runs
        // on each unpaused frame.
        if (WeaponManager* weapons = match_.getWeapons()) weapons->updateWeaponsStep(dt);
        // The remainder carries over: one send per 0.09 s of frame time on average.
        positionTimer_ -= kPositionInterval;
    }
    if (pingTimer_ > kPingInterval) {
        network()->sendPing();
        pingTimer_ -= kPingInterval;
    }
}

void Stage::updateStep(float dt) {
    HUD* hud = match_.getHud();
    clock_ += dt;
    hud->updateStep(dt);
    sendNetworkData(dt);
    // Everything above still runs in a pause: the clock, the HUD and the network sends, so peers
    // keep hearing from this device.
    if (PAUSED) return;

    // What the walks below remove is swept once, when the step is over.
    const std::vector<RemovalMarks::Hold> removals = match_.holdRemovals();
    match_.getPhysics()->updateStep(dt);
    match_.getEffects()->updateStep(dt);
    Joypad* pad = hud->getJoypad();
    SoldierHostController* soldier = hostSoldier;
    if (soldier) {
        // Power goes to the HUD as a percentage and health as the plain value. Power 30 of 120
        // gives 25, and a maximum of 0 gives 0 instead of a division by zero.
        const int maxPower = soldier->getMaxPower();
        const float power =
            maxPower > 0 ? soldier->getDPower() * 100.0f / static_cast<float>(maxPower) : 0.0f;
        hud->setMeters(static_cast<float>(soldier->getDHP()), power);
    }
    if (pad) pad->updateSpecialInput(dt);
    // The angle and move flag are set before the soldier's own step, so that step works with this
    // frame's input. Both the soldier and the pad may be null, so each use tests for them.
    if (soldier && pad) soldier->setFireAngle(pad->getFireAngle());
    mapManager->updatePlayerModifiers(hostSoldier);
    if (soldier && pad) {
        soldier->setMove(pad->isMoveActive());
        soldier->updateStep(dt, pad->getDirectionVector(), pad->getOffset(), pad->getXOffset());
    }
    updateSight(dt);
    if (soldier && pad) {
        if (eng::Node* highlight = pad->getMoveHighlight()) highlight->setVisible(soldier->getThrust());
        soldier->setJoyOffset(cpv(pad->getXOffset(), pad->getYOffset()));
        // Firing follows the soldier's step and precedes the projectiles' step below, so a shot
        // starts from this frame's position and angle.
        if (pad->fire()) soldier->fire(dt);
    }
    updateMapView();
    match_.getProjectiles()->updateStep(dt);
    match_.getWeapons()->updateStep(dt);
    updateView();
    network()->updateNetworkObjects(dt);
    soldierManager->updateStep(dt);
}

// This and the similar operations below stay virtual members that only forward, so a mode stage
// can override one and still call the default.
void Stage::touchBeganHandler(const eng::Point& point, long touchId) {
    services_->touchBeganHandler(point, touchId);
}
void Stage::touchMoveHandler(const eng::Point& point, long touchId) {
    services_->touchMoveHandler(point, touchId);
}
void Stage::touchEndHandler(const eng::Point& point, long touchId) {
    services_->touchEndHandler(point, touchId);
}
void Stage::cancelTouches() {
    services_->cancelTouches();
}
void Stage::cancelMovement() {
    services_->cancelMovement();
}
void Stage::setAcceleration(float x, float y, float z) {
    services_->setAcceleration(x, y, z);
}
SoldierController* Stage::addRemotePlayer(const std::string& peerId) {
    return services_->addRemotePlayer(peerId);
}
// Pausing here only flips the global flag that updateStep() reads. The director keeps running, so
// frames are still drawn.
void Stage::onResumeGame(eng::Ref*) {
    PAUSED = false;
}
void Stage::onPauseGame(eng::Ref*) {
    PAUSED = true;
}
void Stage::onPlayerDead(eng::Ref* object) {
    services_->onPlayerDead(object);
}
void Stage::onMapTest(eng::Ref* object) {
    services_->onMapTest(object);
}
void Stage::addRemotePlayersFromPeerList() {
    services_->addRemotePlayersFromPeerList();
}
void Stage::receivedIM(eng::Ref* object) {
    services_->receivedIM(object);
}
void Stage::sentIM(eng::Ref* object) {
    services_->sentIM(object);
}
void Stage::showAlert(eng::Ref* object) {
    services_->showAlert(object);
}
void Stage::onPlayerEntered(eng::Ref* object) {
    services_->onPlayerEntered(object);
}
void Stage::removeRemotePlayer(eng::Ref* object) {
    services_->removeRemotePlayer(object);
}
void Stage::updateSight(float dt) {
    services_->updateSight(dt);
}
void Stage::onWeaponChange(eng::Ref* object) {
    services_->onWeaponChange(object);
}
void Stage::updateView() {
    services_->updateView();
}
void Stage::spawnPlayer() {
    services_->spawnPlayer();
}
void Stage::updateMapView() {
    services_->updateMapView();
}

// The unused float gives the method the shape of a scheduled callback. The remote soldiers go
// first because StageLayer answers either notification by leaving the match.
void Stage::returnToLobby(float) {
    if (soldierManager) soldierManager->removeRemotePlayers();
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(
        completeGame_ ? notification::CompleteGame : notification::EndedGame);
}
