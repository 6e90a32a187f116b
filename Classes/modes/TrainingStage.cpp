/*
 * Assembles the training match and runs it frame by frame. setupStage asks match_ for the layers,
 * HUD, map, soldiers and weapons in turn, adds the sergeant and the drones, and wraps them in a
 * TrainingWorld through which the TrainingLesson acts. In an unpaused frame the base stage, the
 * sergeant, the drones and the lesson step in that order, after which drawOverlay copies the
 * lesson's plain values onto nodes. The lesson refers to the world, and the world to the HUD, the
 * sergeant and the enemy manager, so creation follows that chain and the destructor walks it
 * backwards.
 */
#include "modes/TrainingStage.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "modes/EnemyManager.h"
#include "modes/TrainingLesson.h"
#include "modes/TrainingWorld.h"
#include "modes/screens/HUD.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "soldier/AvatarRenderer.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierView.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/WorldGlobals.h"
#include "world/match/EffectsManager.h"
#include "world/match/ProjectileManager.h"
#include "world/match/WeaponManager.h"

namespace {

constexpr const char* kTag = "TrainingStage";
constexpr int kSergeantSkin = 7;
constexpr int kOverlayZ = 6;

// A missing frame costs a warning and yields a plain sprite, so createOverlay can use the result
// without a null check.
eng::Sprite* spriteFromFrame(const std::string& frame) {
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

// Chipmunk's coordinates are doubles by default while the engine's points take floats, hence the
// explicit narrowing.
eng::Point toPoint(cpVect v) {
    return eng::Point(static_cast<float>(v.x), static_cast<float>(v.y));
}

}  // namespace

TrainingStage* TrainingStage::create() {
    return eng::createObject<TrainingStage>();
}

Stage* TrainingStage::createForMode(int type) {
    return type == kGameTypeTraining ? create() : nullptr;
}

TrainingStage::TrainingStage() = default;

TrainingStage::~TrainingStage() {
    // Observers go first, so no pause or resume notice reaches a stage that is half torn down.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    removeAllChildren();
    lesson_.reset();
    world_.reset();
    if (pointerNode_) pointerNode_->removeAllChildren();
    if (sarge_) {
        // Undoes createSarge: the shapes and the link to the view go while both objects are still
        // held.
        sarge_->removeBodyShape();
        sarge_->setSoldierView(nullptr);
    }
    if (sargeView_) sargeView_->removeFromParentAndCleanup(true);
    sarge_ = nullptr;
    sargeView_ = nullptr;
    enemyManager_.reset();
}

// Returns false when the controller or the view can't be made, which setupStage passes on as its
// own failure. It adds the view to worldLayer, so the layers must exist by then.
bool TrainingStage::createSarge() {
    sarge_ = SoldierAIController::create();
    sargeView_ = SoldierView::create();
    if (!sarge_ || !sargeView_) return false;
    sarge_->setSoldierView(sargeView_.get());
    sarge_->addBodyShape();
    // An ally: his shapes and bullets count as the local player's.
    sarge_->setCollision(kCollisionLocalSoldier);
    sarge_->setCannotDie(true);
    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    sargeView_->setPlayerSkin(
        renderer->getBodyType(nullptr, kSergeantSkin), renderer->getHeadTexture(nullptr, kSergeantSkin),
        renderer->getBodyTexture(nullptr, kSergeantSkin), renderer->getArmTexture(nullptr, kSergeantSkin),
        renderer->getLegTexture(nullptr, kSergeantSkin));
    sargeView_->setPlayerName("SARGE");
    worldLayer->addChild(sargeView_.get(), 3);
    sarge_->setPeerID(sargePeerId);
    return true;
}

// Returns false when the HUD, the map or the sergeant can't be had. lesson_ and the overlay nodes
// are then still null, and doLesson does nothing because it checks lesson_ first.
bool TrainingStage::setupStage() {
    size_ = eng::Director::sharedDirector()->getWinSize();
    const eng::Point centre(size_.width / 2, size_.height / 2);

    match_.createLayers();
    HUD* hud = match_.createHud();
    if (!hud) return false;
    match_.createPhysics();
    MapManager& map = match_.createMap();
    if (!map.isLoaded()) {
        eng::logMessage(eng::LogLevel::Error, kTag, "the training map is missing; the stage is not set up");
        return false;
    }

    SoldierManager& soldiers = match_.createSoldiers();
    // Both settings are made before spawnPlayer, so they already hold when the player appears.
    soldiers.giveStarterWeapons = false;
    soldiers.lives = 1;
    soldiers.spawnPlayer();

    ProjectileManager& projectiles = match_.createProjectiles();
    WeaponManager& weapons = match_.createWeapons();
    weapons.spawningEnabled = false;
    weapons.expiryEnabled = false;
    match_.createEffects()->setBlood(SHOWBLOOD);
    hud->addHostPlayer();

    if (!createSarge()) return false;
    enemyManager_ = std::make_unique<EnemyManager>();
    enemyManager_->initEnemies();
    if (hostSoldier) hostSoldier->setCannotDie(true);

    background_ = spriteFromFile("bg_new.png");
    // The picture is scaled from 480 by 320, each axis by itself: a 960 by 720 screen gives
    // factors of 2 and 2.25, filling it at the cost of some stretching.
    background_->setScaleX(screenSize.width / 480.0f);
    background_->setScaleY(screenSize.height / 320.0f);
    if (DEBUG_MODE) background_->setOpacity(100);
    background_->setPosition(centre);
    addChild(background_.get(), 0);
    // worldLayer hangs under scaleLayer, so scaling that layer zooms the match but leaves its
    // siblings, the background and the HUD, as they are.
    addChild(scaleLayer, 1);
    scaleLayer->addChild(worldLayer, 2);
    map.addToLayer(worldLayer, 1, 3);
    addChild(hud, 5);
    projectiles.addBodyShapeSprite();

    gameOver_ = false;
    centerPoint = centre;
    viewLead_ = eng::Point();
    hud->gameOver = false;
    world_ = std::make_unique<TrainingWorld>(*hud, *sarge_, *enemyManager_);
    lesson_ = std::make_unique<TrainingLesson>(*world_);
    createOverlay();

    auto* notifications = eng::NotificationCenter::sharedNotificationCenter();
    // The handlers are members of Stage, so the observer is passed as a Stage pointer.
    // Registration follows the last failure return.
    Stage* base = this;
    notifications->addObserver(base, &Stage::onPauseGame, notification::PauseGame);
    notifications->addObserver(base, &Stage::onResumeGame, notification::ResumeGame);
    return true;
}

// The pointer and caption are children of the stage, one level above the HUD, and use its
// coordinates. The arrow is a child of worldLayer and so follows the map's scrolling and zoom. All
// start hidden until drawOverlay shows them.
void TrainingStage::createOverlay() {
    pointerNode_ = eng::Node::create();
    pointerSprite_ = spriteFromFrame("pointer.png");
    pointerNode_->addChild(pointerSprite_.get());
    pointerNode_->setVisible(false);
    addChild(pointerNode_.get(), kOverlayZ);

    hintLabel_ = eng::LabelAtlas::create("", "font02_new.png", 32, 32, ' ');
    // Unlike the sprites, the label has no fallback and may stay null, so drawOverlay checks it
    // too.
    if (hintLabel_) {
        hintLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        hintLabel_->setDrawWidth(25);
        hintLabel_->setScale(0.8f);
        hintLabel_->setVisible(false);
        addChild(hintLabel_.get(), kOverlayZ);
    }

    alertArrow_ = spriteFromFrame("arrowAlert.png");
    alertArrow_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    alertArrow_->setScale(0.75f);
    alertArrow_->setColor(eng::Color3B{255, 0, 0});
    alertArrow_->setVisible(false);
    worldLayer->addChild(alertArrow_.get(), kOverlayZ);
}

void TrainingStage::updateStep(float dt) {
    // The base stage steps even while paused. PAUSED is read after it, so a change made during
    // that step counts in the same frame.
    Stage::updateStep(dt);
    // Paused: the sergeant, the drones and the lesson stand still.
    if (PAUSED) return;
    if (sarge_) sarge_->updateStep(dt);
    if (enemyManager_) enemyManager_->updateStep(dt);
    doLesson(dt);
}

void TrainingStage::doLesson(float dt) {
    if (!lesson_) return;
    lesson_->doLesson(dt);
    drawOverlay();
}

// Values flow one way, from the lesson to the nodes, and are rewritten on every lesson frame, so a
// position or visibility set elsewhere doesn't last. The label's and arrow's scales from
// createOverlay are left alone.
void TrainingStage::drawOverlay() {
    const TrainingLesson::Overlay& overlay = lesson_->getOverlay();
    pointerNode_->setVisible(overlay.pointerVisible);
    pointerNode_->setPosition(overlay.pointerPosition);
    pointerNode_->setRotation(overlay.pointerRotation);
    pointerNode_->setScaleY(overlay.pointerScaleY);
    pointerSprite_->setPosition(overlay.handPosition);
    pointerSprite_->setScaleY(overlay.handScaleY);
    if (hintLabel_) {
        hintLabel_->setVisible(overlay.labelVisible);
        hintLabel_->setString(overlay.labelText);
        hintLabel_->setColor(overlay.labelColour);
        hintLabel_->setPosition(overlay.labelPosition);
    }
    alertArrow_->setVisible(overlay.arrowVisible);
    alertArrow_->setPosition(toPoint(overlay.arrowPosition));
    alertArrow_->setRotation(overlay.arrowRotation);
}
