/*
 * Moves a drifting energy ball that can strike the local soldier once. updateStep ends an outlived
 * ball, otherwise sizes the bubble, tests for contact, fades and finally moves. The bubble sprite
 * leads: the core copies its scale and opacity, and getRadius derives the hit radius from its
 * scale, so growth also widens the danger. canHit_, armed by reset and cleared by applyDamage,
 * limits the ball to one strike.
 */
#include "world/match/PlasmaBall.h"

#include <algorithm>
#include <cmath>

#include "shell/Helpers.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/POWERUP.h"
#include "world/FrameSprite.h"
#include "world/match/EffectRandom.h"
#include "world/match/EffectSound.h"

PlasmaBall* PlasmaBall::create() {
    return eng::createObject<PlasmaBall>();
}

PlasmaBall::~PlasmaBall() {
    removeAllChildren();
}

bool PlasmaBall::init() {
    if (!eng::Node::init()) return false;
    coreSprite_ = frameSpriteOrBlank("emp1.png");
    coreSprite_->setVisible(false);
    addChild(coreSprite_.get());
    bubbleSprite_ = frameSpriteOrBlank("empBubble.png");
    addChild(bubbleSprite_.get());
    // Both rectangles are looked up once, so the flicker needs no search by name; one without
    // width is skipped when the frames change.
    frameRects_[0] = frameRectOrZero("emp1.png");
    frameRects_[1] = frameRectOrZero("emp2.png");
    setVisible(false);
    return true;
}

void PlasmaBall::reset(cpVect position, cpVect velocity, const std::string& owner, int type, float lifetime) {
    age_ = 0;
    fadeTime_ = 0;
    soundTimer_ = 0;
    lifetime_ = lifetime;
    baseScale_ = 0.15f;
    // At scale 0 the hit radius is 0 too, until the first updateStep sizes the bubble from
    // baseScale_.
    bubbleSprite_->setScale(0);
    coreSprite_->setScale(bubbleSprite_->getScaleX());
    bubbleSprite_->setOpacity(255);
    coreSprite_->setOpacity(bubbleSprite_->getOpacity());
    setPosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
    coreSprite_->setVisible(true);
    coreSprite_->setRotation(randomSpread() * 180);
    owner_ = owner;
    type_ = type;
    velocity_ = velocity;
    active_ = true;
    canHit_ = true;
}

float PlasmaBall::getRadius() const {
    // Scale 1 means a radius of 95; fully grown, the pulse swings it between about 102 and 107.
    return bubbleSprite_->getScaleX() * 95;
}

bool PlasmaBall::checkCollision(cpVect point, float radius) const {
    return cpvdist(getCentre(), point) < radius && canHit_;
}

void PlasmaBall::updateStep(float dt) {
    age_ += dt;
    setVisible(false);
    if (age_ > lifetime_) {
        active_ = false;
        return;
    }
    // Growing from 0.15 to 1.1 takes about 1.27 s. The pulse is added to the sprite only, so it
    // doesn't build up in baseScale_.
    baseScale_ = std::min(baseScale_ + 0.75f * dt, 1.1f);
    bubbleSprite_->setScale(baseScale_ + 0.025f * std::cos(10 * age_));
    coreSprite_->setScale(bubbleSprite_->getScaleX());
    spinTimer_ += dt;
    if (spinTimer_ > 0.25f) {
        spinTimer_ = 0;
        coreSprite_->setRotation(randomSpread() * 360);
    }
    frameTimer_ += dt;
    if (frameTimer_ > 0.1f) {
        frameTimer_ = 0;
        // Switches between 0 and 1, the two valid indexes of frameRects_.
        frameIndex_ = 1 - frameIndex_;
        if (frameRects_[frameIndex_].size.width > 0) coreSprite_->setTextureRect(frameRects_[frameIndex_]);
    }
    bubbleSprite_->setRotation(25 * age_);
    // The ball turns harmless 0.25 s before it ends: with a lifetime of 5 it strikes only below
    // age 4.75.
    if (age_ < lifetime_ - 0.25f) applyDamage(dt);
    soundTimer_ += dt;
    if (soundTimer_ > 0.3f) {
        soundTimer_ = 0;
        playEffectAt(kSoundEnergy, getCentre(), 1.0f, 1.0f);
    }
    setVisible(isOnScreen(getCentre(), 150, 150));
    if (age_ > lifetime_ - 1) {
        fadeTime_ += dt;
        // fadeTime_ keeps growing, so the fade speeds up: steps of 0.1 s take about 5, then 10.
        const float opacity = std::max(0.0f, bubbleSprite_->getOpacity() - 50 * fadeTime_);
        bubbleSprite_->setOpacity(static_cast<uint8_t>(opacity));
        coreSprite_->setOpacity(bubbleSprite_->getOpacity());
    }
    const eng::Point p = getPosition();
    // Moving comes last, so the contact test above used the position from before this step.
    setPosition(
        eng::Point(p.x + static_cast<float>(velocity_.x * dt), p.y + static_cast<float>(velocity_.y * dt)));
}

void PlasmaBall::applyDamage(float) {
    SoldierHostController* soldier = hostSoldier;
    if (!soldier || soldier->isDead()) return;
    if (!checkCollision(soldier->getBodyPosition(), getRadius())) return;
    // Must come before addModifier, or the new charge would be removed with the rest.
    soldier->removeAllModifiers();
    canHit_ = false;
    // The struck soldier carries an explosive pulse for a while.
    if (POWERUP* charge = POWERUP::create()) {
        charge->setAmmoType(ItemType::PlasmaCharge);
        soldier->addModifier(charge);
    }
    // No damage is dealt here; the ball's owner is only recorded on the soldier.
    soldier->setDamagePeerId(owner_);
}
