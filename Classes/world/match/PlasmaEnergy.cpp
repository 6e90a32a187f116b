/*
 * Plays a glow on one soldier, found afresh by peer ID on each step, so no pointer to him is kept
 * between steps. reset names him and arms the glow; updateStep then ages it, follows his body,
 * animates the sprite and clears the active flag once time runs out or he is missing or dead.
 */
#include "world/match/PlasmaEnergy.h"

#include "engine/Dictionary.h"
#include "shell/Helpers.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "world/FrameSprite.h"
#include "world/match/EffectRandom.h"
#include "world/match/EffectSound.h"

PlasmaEnergy* PlasmaEnergy::create() {
    return eng::createObject<PlasmaEnergy>();
}

PlasmaEnergy::~PlasmaEnergy() {
    removeAllChildren();
}

bool PlasmaEnergy::init() {
    if (!eng::Node::init()) return false;
    sprite_ = frameSpriteOrBlank("emp1.png");
    sprite_->setPosition(eng::Point(0, -16));
    sprite_->setVisible(false);
    addChild(sprite_.get());
    frameRects_[0] = frameRectOrZero("emp1.png");
    frameRects_[1] = frameRectOrZero("emp2.png");
    return true;
}

void PlasmaEnergy::reset(const std::string& owner) {
    active_ = true;
    age_ = 0;
    soundTimer_ = 0;
    sprite_->setScale(0.5f);
    sprite_->setVisible(true);
    sprite_->setRotation(randomSpread() * 180);
    owner_ = owner;
}

void PlasmaEnergy::updateStep(float dt) {
    age_ += dt;
    // Hidden first, so both early returns below leave nothing drawn; only the on-screen test at
    // the end shows it again.
    setVisible(false);
    if (age_ > 3) {
        active_ = false;
        return;
    }
    SoldierController* soldier = nullptr;
    if (hostSoldier && owner_ == hostSoldier->getPeerID())
        soldier = hostSoldier;
    else if (peerSoldiers)
        soldier = peerSoldiers->objectAs<SoldierController>(owner_);
    if (!soldier || soldier->isDead()) {
        active_ = false;
        return;
    }
    const cpVect at = soldier->getBodyPosition();
    setPosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    if (SoldierView* view = soldier->getSoldierView()) setRotation(view->getBodyRotation());
    spinTimer_ += dt;
    // The timer restarts from zero rather than keeping the remainder, so a long step causes one
    // turn, not several.
    if (spinTimer_ > 0.25f) {
        spinTimer_ = 0;
        sprite_->setRotation(randomSpread() * 360);
    }
    frameTimer_ += dt;
    if (frameTimer_ > 0.1f) {
        frameTimer_ = 0;
        // Flips between 0 and 1. A frame whose rect has no width is skipped and the sprite keeps
        // its current picture.
        frameIndex_ = 1 - frameIndex_;
        if (frameRects_[frameIndex_].size.width > 0) sprite_->setTextureRect(frameRects_[frameIndex_]);
    }
    soundTimer_ += dt;
    if (soundTimer_ > 0.3f) {
        soundTimer_ = 0;
        playEffectAt(kSoundEnergy, at, 0.25f, 1.0f);
    }
    setVisible(isOnScreen(at, 100, 100));
}
