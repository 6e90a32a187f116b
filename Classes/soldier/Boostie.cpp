/*
 * Turns a thrust value into a flickering flame, a trail and smoke, one updateStep call at a time.
 * The flame is a child of this node and moves with it, while the smoke and streaks are added to
 * worldLayer so that they stay behind. The destructor and setVisible therefore have to handle
 * those one by one.
 */
#include "soldier/Boostie.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "world/FrameSprite.h"
#include "world/WorldGlobals.h"

Boostie* Boostie::create() {
    return eng::createObject<Boostie>();
}

Boostie::~Boostie() {
    removeAllChildren();
    // The smoke hangs in worldLayer, so removeAllChildren does not reach it.
    if (smoke_) {
        smoke_->stopSystem();
        smoke_->resetSystem();
        smoke_->removeFromParentAndCleanup(true);
        smoke_.reset();
    }
    dropStreak(streak_);
    dropStreak(oldStreak_);
    flame_.reset();
}

bool Boostie::init() {
    if (!eng::Node::init()) return false;
    flame_ = frameSpriteOrBlank("flame.png");
    // Anchored at its top edge, the flame grows downward when updateStep changes its Y scale.
    flame_->setAnchorPoint(eng::Point(0.5f, 1.0f));
    flame_->setPosition(eng::Point(0, -25));
    addChild(flame_.get(), 0);
    smoke_ = eng::ParticleSystem::create("Smoke.plist");
    // Without the description (a headless run) an empty system keeps the calls harmless.
    if (!smoke_) smoke_ = eng::ParticleSystem::createWithTotalParticles(1);
    smoke_->setPositionType(eng::ParticleSystem::PositionType::Grouped);
    smoke_->setStartColor(eng::Color4F{1, 1, 1, 1});
    smoke_->setEndColor(eng::Color4F{1, 1, 1, 0});
    if (worldLayer) worldLayer->addChild(smoke_.get(), 2);
    return true;
}

void Boostie::dropStreak(eng::RefPtr<eng::MotionStreak>& streak) {
    if (!streak) return;
    streak->removeFromParentAndCleanup(true);
    streak.reset();
}

eng::Point Boostie::emissionPoint() const {
    const eng::Point local = getPosition() + eng::Point(0, -40);
    const eng::Point world = nodeToWorldTransform().apply(local);
    return worldLayer ? worldLayer->convertToNodeSpace(world) : world;
}

void Boostie::updateStep(float dt, float thrust, cpVect) {
    phase_ += dt;
    // Steps alternate between full and half length: thrust 0.8 draws 0.8, then 0.4.
    flame_->setScaleY(flickerToggle_ ? thrust : thrust * 0.5f);
    flickerToggle_ = !flickerToggle_;
    if (thrust <= 0) {
        thrust = 0;
        flame_->setVisible(false);
    } else {
        flame_->setVisible(true);
    }
    // Follows rising thrust at once but falls by 0.15 per second: one second after a full burn it
    // is 0.85.
    flameLevel_ = std::max(thrust, flameLevel_ - 0.15f * dt);
    const eng::Point emission = emissionPoint();
    if (streak_) streak_->setFadeTime(flameLevel_);
    streakTimer_ -= dt;
    if (thrust > 0 && streakTimer_ <= 0) {
        // After a pause in thrust the trail moves to oldStreak_ to fade out and a new one starts
        // below. Continuing the same streak would join the old spot to the new one.
        if (detachStreak_ && streak_) {
            dropStreak(oldStreak_);
            oldStreak_ = std::move(streak_);
            detachStreak_ = false;
        }
        if (!streak_) {
            streak_ = eng::MotionStreak::create(0.75f, 1, 3, streakColor_, "streak_new.png");
            if (worldLayer) worldLayer->addChild(streak_.get(), 2);
        }
        streak_->setStroke(std::cos(phase_) + 4);
        streak_->setPosition(emission);
        streakTimer_ = 0.075f;
    } else if (thrust == 0) {
        // A zero timer lets the next burn place its first trail point without waiting.
        streakTimer_ = 0;
        detachStreak_ = true;
    }
    if (streak_) streak_->update(dt);
    if (oldStreak_) oldStreak_->update(dt);
    smokeLevel_ = std::max(thrust, smokeLevel_ - 0.5f * dt);
    smoke_->setStartSize(smokeLevel_ * 27);
    smoke_->setEndSize(smokeLevel_ * 5);
    smoke_->setSourcePosition(emission);
}

void Boostie::reset() {
    // Ten seconds outlasts the fade time, which is 0.75 at creation and then flameLevel_, at most
    // 1 for thrust 0..1.
    if (streak_) streak_->update(10.0f);
}

void Boostie::setVisible(bool visible) {
    eng::Node::setVisible(visible);
    if (streak_) streak_->setVisible(visible);
    if (oldStreak_) oldStreak_->setVisible(visible);
    if (flame_) flame_->setVisible(visible);
    if (smoke_) {
        smoke_->setVisible(visible);
        if (!visible) smoke_->resetSystem();
    }
}

void Boostie::setStreakColor(const eng::Color3B& color) {
    streakColor_ = color;
    if (streak_) streak_->setColor(color);
}
