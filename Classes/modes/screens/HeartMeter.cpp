/*
 * Shows health and power as two stretched sprites over a frame. setMeters turns each percentage
 * into a horizontal scale through barLength and needs the bars that init builds.
 */
#include "modes/screens/HeartMeter.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

constexpr float kFullBar = 73.0f;

// A frame name missing from the cache gives a blank sprite, so callers here use the result without
// a null check.
eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

eng::Sprite* addBar(eng::Node* parent, float y, const eng::Color3B& colour) {
    eng::Sprite* bar = frameSprite("bar.png");
    // With the anchor on the left edge, a growing scale extends the bar to the right while its
    // left end stays put.
    bar->setAnchorPoint(eng::Point(0, 0.5f));
    bar->setPosition(eng::Point(-38, y));
    bar->setColor(colour);
    bar->setScaleY(2);
    bar->setScaleX(0);
    parent->addChild(bar, 0);
    return bar;
}

}  // namespace

HeartMeter* HeartMeter::create() {
    return eng::createObject<HeartMeter>();
}

bool HeartMeter::init() {
    if (!eng::Node::init()) return false;
    eng::Sprite* frame = frameSprite("healthBar.png");
    frame->setAnchorPoint(eng::Point(0.5f, 0.5f));
    addChild(frame, 0);
    healthBar_ = addBar(this, 9, eng::Color3B{200, 0, 200});
    powerBar_ = addBar(this, -6, eng::Color3B{0, 0, 255});
    return true;
}

// Clamps outside 0 to 100: 50 gives 36.5, -5 gives 0 and 120 gives 73.
float HeartMeter::barLength(double value) {
    if (value <= 0) return 0;
    if (value >= 100) return kFullBar;
    return static_cast<float>(0.73 * value);
}

void HeartMeter::setMeters(double health, double power) {
    healthBar_->setScaleX(barLength(health));
    powerBar_->setScaleX(barLength(power));
}
