/*
 * Takes one mine from a hidden, dead node to its end. reset() makes it live, updateStep() then
 * ages it and moves it from arming to triggered, and removeMine() ends it by posting
 * notifications. Every stage hangs on alive_: once it is false, updateStep() only ages and hides
 * the node until the next reset().
 */
#include "world/match/ProxyMine.h"

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/ExplosionRecord.h"
#include "world/FrameSprite.h"
#include "world/WorldGlobals.h"
#include "world/match/EffectSound.h"

namespace {
constexpr float kArmTime = 1.5f;
constexpr float kFuseTime = 0.5f;
constexpr float kLifetime = 120;
constexpr double kTriggerDistance = 110;
constexpr int kMineItemType = 23;
constexpr int kFragGrenadeType = 2;
}  // namespace

ProxyMine* ProxyMine::create() {
    return eng::createObject<ProxyMine>();
}

ProxyMine::~ProxyMine() {
    removeAllChildren();
}

bool ProxyMine::init() {
    if (!eng::Node::init()) return false;
    sprite_ = frameSpriteOrBlank("mine2.png");
    addChild(sprite_.get());
    // A missing frame leaves a rectangle of zero width, which showFrame() skips, so the sprite
    // keeps the picture it has.
    frameRects_[0] = frameRectOrZero("mine1.png");
    frameRects_[1] = frameRectOrZero("mine3.png");
    frameRects_[2] = frameRectOrZero("mine4.png");
    frameIndex_ = 0;
    alive_ = false;
    setVisible(false);
    return true;
}

void ProxyMine::reset(cpVect position, const std::string& owner, int type, int mineId) {
    age_ = 0;
    blinkTimer_ = 0;
    setScale(playerScale + 0.2f);
    setPosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
    sprite_->setRotation(45);
    owner_ = owner;
    type_ = type;
    mineId_ = mineId;
    alive_ = true;
    triggered_ = false;
}

std::string ProxyMine::getMineName() const {
    return owner_ + ":" + std::to_string(mineId_);
}

void ProxyMine::showFrame(int index) {
    if (frameRects_[index].size.width > 0) sprite_->setTextureRect(frameRects_[index]);
}

void ProxyMine::updateStep(float dt) {
    age_ += dt;
    setVisible(false);
    if (!alive_) return;
    // Expiry wins over a running fuse, and tells nobody: every copy expires by itself.
    if (age_ > kLifetime) alive_ = false;
    if (triggered_ && alive_) {
        // blinkTimer_ counts up here as the fuse, but down as the blink interval while the mine
        // waits. The trigger sets it to 0 so the fuse starts fresh: with steps of 0.2 s it reads
        // 0.2, 0.4, 0.6 and the third step detonates.
        blinkTimer_ += dt;
        if (blinkTimer_ > kFuseTime) removeMine(true);
    }
    if (age_ > kArmTime && !triggered_ && alive_) {
        // reset() leaves the timer at 0, so the first armed step changes the picture at once.
        // After that frameIndex_ alternates between 1 and 2.
        blinkTimer_ -= dt;
        if (blinkTimer_ <= 0) {
            blinkTimer_ = 0.5f;
            frameIndex_ += 1;
            if (frameIndex_ > 2) frameIndex_ = 1;
            showFrame(frameIndex_);
        }
        if (hostSoldier && cpvdist(getCentre(), hostSoldier->getBodyPosition()) < kTriggerDistance) {
            triggered_ = true;
            blinkTimer_ = 0;
            showFrame(1);
            playEffectAt(kSoundProxy, getCentre(), 1.0f, 1.0f);
        }
    }
    setVisible(isOnScreen(getCentre(), 60, 60));
}

void ProxyMine::removeMine(bool detonate) {
    if (!alive_) return;
    // Cleared before anything is posted, so an observer that calls back into removeMine() returns
    // at the test above.
    alive_ = false;
    eng::NotificationCenter* centre = eng::NotificationCenter::sharedNotificationCenter();
    const cpVect at = getCentre();
    if (detonate) {
        // The mine explodes as a fragmentation grenade of its thrower.
        eng::Array* record = makeExplosionRecord(at, cpvzero, kFragGrenadeType, 1.25f, owner_);
        centre->postNotification(notification::ExplosiveCreate, record);
        centre->postNotification(notification::Explosive, record);
    } else {
        eng::Array* blast = eng::Array::create();
        blast->addObject(eng::Float::create(static_cast<float>(at.x)));
        blast->addObject(eng::Float::create(static_cast<float>(at.y)));
        blast->addObject(eng::Float::create(0.4f));
        centre->postNotification(notification::ExplosionND, blast);
    }
    // Both endings post this removal. It carries the id and owner that make up getMineName().
    eng::Array* removal = eng::Array::create();
    removal->addObject(eng::Integer::create(kMineItemType));
    removal->addObject(eng::Integer::create(mineId_));
    removal->addObject(eng::String::create(owner_));
    centre->postNotification(notification::ExplosiveRemove, removal);
}
