/*
 * Plays the survival match as a short scripted introduction followed by endless drone rounds, with
 * a computer-steered sergeant beside the player. lessonStep_ drives both phases: doLesson speaks
 * one line per step until kRoundsStep, and from then on hands each frame to playRound.
 * sargeTarget_ links the parts, since playRound chooses the drone and updateSarge turns the gun
 * towards it and fires. Running out of lives ends the match once, and a retry notification
 * restores the lives and clears the field.
 */
#include "modes/SurvivalStage.h"

#include <cmath>

#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "modes/Enemy.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/HumanoidDrone.h"
#include "modes/WormDrone.h"
#include "modes/screens/HUD.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/Radar.h"
#include "modes/screens/ScoreKeeper.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "soldier/AvatarRenderer.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierView.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"
#include "world/match/WeaponManager.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr eng::Color3B kSargeLineColour{0, 0, 255};
constexpr int kSargeViewDepth = 3;
constexpr const char* kSargeName = "SARGE";
constexpr const char* kRoundsMusic = "presMix.mp3";
constexpr float kRoundsMusicVolume = 0.1f;
constexpr cpVect kSargeRestingStick{0, 0.075};
// Where the sergeant heads: a little above the player.
constexpr cpVect kSargeFollowLift{0, 50};
constexpr float kSargeThrustHeadroom = 100;
constexpr double kHawkLineSpacing = 100;
constexpr double kHawkLineY = 1300;

// One introduction line: its text, its time in the feed and its voice.
struct LessonLine {
    const char* text;
    short seconds;
    int sound;
    float waitAfter;
};
// Indexed by lessonStep_, so kRoundsStep must not exceed the number of entries. The last field
// delays the line after it; the final entry's is not read, because the rounds begin at once.
constexpr LessonLine kLessonLines[] = {
    {"SARGE: LOCK N' LOAD,CADET!", 3, 43, 3},
    {"SARGE: MECHA-GRIMBLE HAS CONTROL OF ALL ROBOT UNITS!", 4, 44, 4},
    {"SARGE: STICK WITH ME, THIS COULD GET UGLY!", 2, 45, 0},
};

SoldierManager* soldiers() {
    return soldierManager;
}

void playSound(int id) {
    if (sndEng) sndEng->playSoundWithVoice(id, 0);
}

}  // namespace

SurvivalStage* SurvivalStage::create() {
    return eng::createObject<SurvivalStage>();
}

Stage* SurvivalStage::createForMode(int type) {
    return type == kGameTypeSurvival ? create() : nullptr;
}

SurvivalStage::~SurvivalStage() {
    // Unregistered first, so a notification sent during the teardown below cannot reach a stage
    // that is partly taken apart.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // The drones and the sergeant go before the match's space.
    enemies_.reset();
    if (sarge_) {
        sarge_->removeAllDependencies();
        sarge_->removeBodyShape();
    }
    if (sargeView_) sargeView_->removeFromParent();
    sargeTarget_ = nullptr;
    sarge_.reset();
    sargeView_.reset();
}

bool SurvivalStage::setupStage() {
    if (!Stage::setupStage()) return false;
    if (WeaponManager* weapons = getWeaponManager()) weapons->spawningEnabled = false;
    soldiers()->unlimitedLives = false;
    soldiers()->lives = kLives;
    HUD* hud = getHud();
    hud->updateLifeCount(kLives);
    hud->timedMatch = false;
    enemies_ = std::make_unique<EnemyManager>();
    buildSarge();
    waves_ = DroneWaves();
    resetSpawnTime();
    lessonTimer_ = 0;
    lessonStep_ = 0;
    sargeFireAngle_ = 0;
    ended_ = false;
    // Until the last introduction line the sergeant aims at the player, but updateSarge holds his
    // fire before the rounds.
    sargeTarget_ = hostSoldier;
    if (sndEng) sndEng->stopMusic();
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &SurvivalStage::onRetryGame, notification::RetryGame);
    centre->addObserver(this, &SurvivalStage::onEnemyAdded, notification::EnemyAdded);
    centre->addObserver(this, &SurvivalStage::playerScored, notification::PlayerScored);
    // After the observer: every pooled drone gets its radar arrow.
    enemies_->initEnemies();
    return true;
}

void SurvivalStage::buildSarge() {
    sarge_ = SoldierAIController::create();
    sargeView_ = SoldierView::create();
    if (!sarge_ || !sargeView_) return;
    sarge_->setPeerID(sargePeerId);
    sarge_->setPeerName(kSargeName);
    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    sargeView_->setPlayerSkin(
        renderer->getBodyType(nullptr, kSargeSkin), renderer->getHeadTexture(nullptr, kSargeSkin),
        renderer->getBodyTexture(nullptr, kSargeSkin), renderer->getArmTexture(nullptr, kSargeSkin),
        renderer->getLegTexture(nullptr, kSargeSkin));
    sargeView_->setPlayerName(kSargeName);
    sarge_->setSoldierView(sargeView_.get());
    if (worldLayer) worldLayer->addChild(sargeView_.get(), kSargeViewDepth);
    sarge_->addBodyShape();
    sarge_->setCollision(kSargeCollision);
    sarge_->setCannotDie(true);
    WeaponFactory* factory = WeaponFactory::sharedWeaponFactory();
    if (Weapon* primary = factory->createWeaponFromAmmoType(ItemType::Uzi)) {
        primary->setFireInterval(kSargePrimaryInterval);
        sarge_->addPrimaryWeapon(primary);
    }
    if (Weapon* dual = factory->createWeaponFromAmmoType(ItemType::Uzi)) {
        dual->setFireInterval(kSargeDualInterval);
        sarge_->addDualWeapon(dual);
    }
    cpBody* body = sarge_->getBody();
    cpBodySetPosition(body, kSargeStart);
    // Refreshes the shapes' bounds in the space, which would otherwise stay at the old position
    // until the next physics step.
    if (cpSpace* bodySpace = cpBodyGetSpace(body)) cpSpaceReindexShapesForBody(bodySpace, body);
    sargeView_->setPosition(static_cast<float>(kSargeStart.x), static_cast<float>(kSargeStart.y));
}

// Clamps x only and leaves height and velocity alone, so a player pushing against the edge is put
// back on each step. It runs after the base step to correct the position that step produced.
void SurvivalStage::holdInField() {
    if (!hostSoldier) return;
    cpBody* body = hostSoldier->getBody();
    cpVect p = cpBodyGetPosition(body);
    if (p.x >= kFieldLeft && p.x <= kFieldRight) return;
    p.x = p.x < kFieldLeft ? kFieldLeft : kFieldRight;
    cpBodySetPosition(body, p);
}

void SurvivalStage::updateStep(float dt) {
    Stage::updateStep(dt);
    holdInField();
    // ended_ keeps the end panel to one call while the lives stay at zero; onRetryGame clears it.
    if (soldiers()->lives <= 0 && !ended_) {
        ended_ = true;
        getHud()->gameOver = true;
        getHud()->getMenuScreen()->endSurvival();
    }
    // The field limit and the end check above still run while paused; the sergeant, the drones and
    // the script stand still.
    if (PAUSED) return;
    if (sarge_) {
        sarge_->updateStep(dt);
        updateSarge(dt);
    }
    enemies_->updateStep(dt);
    doLesson(dt);
}

// Turns the angle one step towards the target without computing the target's own angle. It
// compares the cosine of the error now and one degree further on, and goes the way that raises it.
// Angles run clockwise: with the target straight up and an angle of 0, the cosine is 0 and falls
// with a positive turn, so the result is -10, and repeated calls settle near 270.
float SurvivalStage::sargeAimStep(float angle, cpVect toTarget) {
    // One correction is enough for angles this function returned, since a step is at most 19
    // degrees. The result itself may lie slightly outside 0 to 360 until the next call.
    if (angle > 360) angle -= 360;
    if (angle < 0) angle += 360;
    const float length = static_cast<float>(cpvlength(toTarget));
    // Standing exactly on the target gives no direction, and dividing by zero would put a NaN into
    // the stored angle that later steps could not remove.
    if (length == 0) return angle;
    const float nx = static_cast<float>(toTarget.x) / length;
    const float ny = static_cast<float>(toTarget.y) / length;
    const float a0 = angle * kDegreesToRadians;
    const float a1 = (angle + 1) * kDegreesToRadians;
    const float c0 = nx * std::cos(a0) - ny * std::sin(a0);
    const float c1 = nx * std::cos(a1) - ny * std::sin(a1);
    const int direction = c1 > c0 ? 1 : -1;
    // 0 when aligned, 360 when opposite.
    const int misalignment = static_cast<int>(360 - (c0 + 1) * 180);
    // The step grows with the error: 0 when aligned, 180 / 20 + 1 = 10 at a right angle, 19 when
    // opposite. Truncation to int makes it 0 within about six degrees, which stops the aim from
    // jittering around the target.
    const int step = misalignment < 1 ? 0 : misalignment / 20 + 1;
    return angle + static_cast<float>(direction * step);
}

void SurvivalStage::updateSarge(float dt) {
    SoldierAIController* sarge = sarge_.get();
    // Ammunition and power are refilled on every step, so neither runs down over a match.
    for (Weapon* weapon : {sarge->getPrimaryWeapon(), sarge->getDualWeapon()})
        if (weapon) weapon->setAmmo(kSargeAmmo);
    sarge->setPower(kSargePower);
    // The default stick, replaced below only when the sergeant has to catch up with a living
    // player.
    sarge->setJoyOffset(kSargeRestingStick);
    sarge->setMove(true);

    const cpVect at = sarge->getBodyPosition();
    if (hostSoldier) {
        const cpVect player = hostSoldier->getBodyPosition();
        // Thrust is off only when he has contact and the player is less than 100 above him: from y
        // 500 a player at 599 leaves him standing, one at 600 makes him take off. In the air it
        // stays on.
        sarge->setThrust(!(sarge->getIsCONTACT() && player.y < at.y + kSargeThrustHeadroom));
        const cpVect d = cpvsub(cpvadd(player, kSargeFollowLift), at);
        if (cpvlength(d) > kSargeFollowDistance && !hostSoldier->isDead())
            sarge->setJoyOffset(cpvnormalize(d));
    }

    if (!sargeTarget_) return;
    const cpVect target = sargeTarget_->getBodyPosition();
    const cpVect toTarget = cpvsub(target, at);
    sargeFireAngle_ = sargeAimStep(sargeFireAngle_, toTarget);
    sarge->setFireAngle(sargeFireAngle_);
    // Aiming goes on regardless; these tests hold back only the shot, for distant targets and
    // throughout the introduction.
    if (cpvlength(toTarget) >= kSargeFireRange || lessonStep_ != kRoundsStep || !space) return;
    // The query sees tiles alone, so terrain between the two blocks the shot while other bodies do
    // not.
    if (!segmentQueryFirst(space, at, target, 0, queryFilter(kMaskTiles), nullptr)) sarge->fire(dt);
}

void SurvivalStage::doLesson(float dt) {
    lessonTimer_ += dt;
    if (lessonStep_ == kRoundsStep) {
        playRound(dt);
        return;
    }
    // The first line waits for the sergeant and the player to be close, not for time. Later lines
    // wait for the delay of the line before: the second comes more than 3 seconds after the first,
    // the third more than 4 after the second.
    if (lessonStep_ == 0) {
        if (!sarge_ || !hostSoldier ||
            cpvdist(sarge_->getBodyPosition(), hostSoldier->getBodyPosition()) >= kSargeMeetDistance)
            return;
    } else if (lessonTimer_ <= kLessonLines[lessonStep_ - 1].waitAfter) {
        return;
    }
    const LessonLine& line = kLessonLines[lessonStep_];
    getHud()->addMessage(line.text, kSargeLineColour, line.seconds);
    playSound(line.sound);
    if (lessonStep_ == kRoundsStep - 1) {
        if (sndEng) sndEng->playMusicFile(kRoundsMusic, kRoundsMusicVolume, true);
        // The three hawks form a row around the player: with the player at x 700 they appear at
        // 700, 800 and 600.
        const double x = hostSoldier ? hostSoldier->getBodyPosition().x : kSargeStart.x;
        for (double offset : {0.0, kHawkLineSpacing, -kHawkLineSpacing})
            enemies_->addHawkDrone(cpv(x + offset, kHawkLineY));
        // Takes the aim off the player before firing is allowed; playRound then fills in a drone.
        sargeTarget_ = nullptr;
    }
    ++lessonStep_;
    lessonTimer_ = 0;
}

void SurvivalStage::playRound(float dt) {
    const DroneWaves::Events events = waves_.step(dt);
    if (events.drop) dropGrenade();
    if (events.spawn) DroneWaves::spawnEnemy(*enemies_);

    const cpVect player = hostSoldier ? hostSoldier->getBodyPosition() : kSargeStart;
    // At most one hawk and one worm get the player's position and search again per step, which
    // spreads the cost over frames.
    for (Enemy* drone :
         {static_cast<Enemy*>(enemies_->getNextHawk()), static_cast<Enemy*>(enemies_->getNextWorm())}) {
        if (!drone) continue;
        drone->setTargetPos(player);
        drone->lookForTarget();
    }

    if (!sarge_) return;
    if (Enemy* next = enemies_->getNextEnemy()) {
        const cpVect at = sarge_->getBodyPosition();
        const double distance = cpvdist(next->getBodyPosition(), at);
        // One candidate is weighed per step and must be strictly nearer than the current target,
        // so with a target 400 away a drone at 300 takes over and one at 400 does not. With no
        // target the limit is the firing range.
        const double current = sargeTarget_ ? cpvdist(sargeTarget_->getBodyPosition(), at) : kSargeFireRange;
        if (distance < current) sargeTarget_ = next;
    }
}

void SurvivalStage::dropGrenade() {
    WeaponManager* weapons = getWeaponManager();
    Weapon* grenade = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::FragNade);
    if (!weapons || !grenade) return;
    // The grenade carries the player's id, or an empty one when there is no local soldier.
    grenade->setHostID(hostSoldier ? hostSoldier->getPeerID() : std::string());
    grenade->setPosition(static_cast<float>(DroneWaves::kDropPoint.x),
                         static_cast<float>(DroneWaves::kDropPoint.y));
    grenade->setClip(kDropClip);
    weapons->addItem(grenade, true);
}

void SurvivalStage::onPlayerDead(eng::Ref* payload) {
    Stage::onPlayerDead(payload);
    getHud()->getMenuScreen()->endRound();
}

void SurvivalStage::playerScored(eng::Ref* payload) {
    const auto kill = ScoredKill::fromArray(payload);
    // Other killers are ignored here; this handler only voices the sergeant's reaction.
    if (!kill || kill->killerId != sargePeerId) return;
    // Half of the sergeant's kills get a taunt.
    if (Random::signedUnitFloat() >= 0 && sndEng) sndEng->playSoundWithVoice(sndEng->getRandomTaunt(), 0);
}

void SurvivalStage::onEnemyAdded(eng::Ref* payload) {
    // A payload that is not a string casts to null and adds no arrow.
    auto* id = dynamic_cast<eng::String*>(payload);
    if (id && getHud()->getRadar()) getHud()->getRadar()->addAlert(id->getString());
}

void SurvivalStage::onRetryGame(eng::Ref*) {
    // One more than the match starts with, because the respawn below uses one up.
    soldiers()->lives = kLives + 1;
    // Gone on the next drone step; what the retry clears away is nobody's kill.
    enemies_->killAllEnemies();
    // Takes one life: three remain, the spawn follows after the usual wait.
    soldiers()->respawnPlayer(nullptr);
    ScoreKeeper::sharedScoreKeeper()->clearScores();
    // Lets updateStep end the match again; the lives are already above zero, so it does not do so
    // at once. lessonStep_ keeps its value, so the introduction is not replayed.
    ended_ = false;
    if (WeaponManager* weapons = getWeaponManager()) weapons->removeAllWeapons();
    resetSpawnTime();
    HUD* hud = getHud();
    hud->getMenuScreen()->endRound();
    hud->gameOver = false;
}
