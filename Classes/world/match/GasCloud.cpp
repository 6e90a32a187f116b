/*
 * Plays a gas cloud as a sequence of phases chosen by age_ alone. updateStep advances the age,
 * then spreads, hurts or fades, and clears active_ at the end; terminateGas works by moving the
 * age forward. A reset restarts the age and both timers, so one object can serve again.
 */
#include "world/match/GasCloud.h"

#include <algorithm>

#include "shell/Helpers.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/FrameSprite.h"
#include "world/match/EffectRandom.h"
#include "world/match/EffectSound.h"

GasCloud* GasCloud::create() {
    return eng::createObject<GasCloud>();
}

GasCloud::~GasCloud() {
    removeAllChildren();
}

bool GasCloud::init() {
    if (!eng::Node::init()) return false;
    flashSprite_ = frameSpriteOrBlank("explosion.png");
    flashSprite_->setVisible(false);
    addChild(flashSprite_.get());
    smokeSprite_ = frameSpriteOrBlank("smoke.png");
    smokeSprite_->setColor(eng::Color3B{100, 255, 0});
    addChild(smokeSprite_.get());
    return true;
}

void GasCloud::reset(cpVect position, const std::string& owner, int type) {
    age_ = 0;
    fadeTime_ = 0;
    soundTimer_ = 0;
    flashSprite_->setScale(0.01f);
    smokeSprite_->setScale(0);
    smokeSprite_->setOpacity(255);
    setPosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
    flashSprite_->setVisible(true);
    flashSprite_->setRotation(randomSpread() * 180);
    owner_ = owner;
    type_ = type;
    active_ = true;
}

void GasCloud::updateStep(float dt) {
    age_ += dt;
    // Hidden first, so that the return below leaves an ended cloud invisible.
    setVisible(false);
    if (age_ > 17) {
        active_ = false;
        return;
    }
    const bool shown = isOnScreen(getCentre(), 150, 150);
    setVisible(shown);
    if (age_ > 15) {
        fadeTime_ += dt;
        // The amount taken grows with fadeTime_, so the fade speeds up: steps of 0.1 s take 0.5,
        // then 1, and the cast drops the fraction.
        const float opacity = std::max(0.0f, smokeSprite_->getOpacity() - 5 * fadeTime_);
        smokeSprite_->setOpacity(static_cast<uint8_t>(opacity));
    } else if (age_ > 0.15f) {
        flashSprite_->setVisible(false);
        // The spread ends near scale 1.5, so reaching the cap of 2 takes about 2 s more.
        smokeSprite_->setScale(std::min(smokeSprite_->getScaleX() + 0.25f * dt, 2.0f));
        smokeSprite_->setRotation(smokeSprite_->getRotation() + 20 * dt);
        if (shown) applyDamage(dt);
    } else {
        smokeSprite_->setScale(smokeSprite_->getScaleX() + 10 * dt);
        // Moves towards about 0.29 per step, whatever dt is: 0.01, 0.203, 0.261.
        flashSprite_->setScale(flashSprite_->getScaleX() * 0.3f + 0.2f);
    }
}

void GasCloud::applyDamage(float dt) {
    SoldierHostController* soldier = hostSoldier;
    if (!soldier) return;
    const double d = cpvdist(getCentre(), soldier->getBodyPosition());
    soundTimer_ += dt;
    if (soundTimer_ > 0.6f) {
        soundTimer_ = 0;
        // Volume falls with distance, 0.6 at 110, and the clamp keeps it from going negative
        // beyond 275.
        playEffectAt(kSoundGas, getCentre(), static_cast<float>(std::max(0.0, 1 - d / 275)), 1.0f);
    }
    // The loss is 150 - d per second: at distance 50 a step of 0.02 s costs 2. A soldier whose
    // spawn time is 3 or less is spared.
    if (d < 150 && soldier->getSpawnTime() > 3)
        soldier->addDamage(static_cast<float>((150 - d) * dt), owner_, type_, false);
}

void GasCloud::terminateGas() {
    // A cloud already fading keeps its age, so a second call can't prolong it.
    if (age_ < 15) age_ = 15;
}
