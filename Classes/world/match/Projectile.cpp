/*
 * Keeps a bullet's range, fade, damage and streak up to date from the position of its sprite.
 * Nothing here moves the bullet: updateStep measures how far it has come from startPosition_, so a
 * subclass has to set the start, range and velocity and do the flying. getDamage relies on the
 * distance stored by the latest updateStep.
 */
#include "world/match/Projectile.h"

#include <algorithm>

Projectile::~Projectile() {
    if (sprite_) sprite_->removeFromParentAndCleanup(true);
}

bool Projectile::init(eng::SpriteBatchNode* sheet) {
    // Children of a batch node must share its texture, so the sprite is made from the sheet's own.
    // With no sheet or texture a blank sprite stands in and the bullet still works undrawn.
    eng::Sprite* sprite = sheet && sheet->getTexture() ? eng::Sprite::createWithTexture(sheet->getTexture())
                                                       : eng::Sprite::create();
    if (!sprite) return false;
    sprite_ = sprite;
    // The position is the head of the streak; it grows backwards.
    sprite_->setAnchorPoint(eng::Point(0.9f, 0.5f));
    sprite_->setVisible(false);
    if (sheet) sheet->addChild(sprite);
    return true;
}

cpVect Projectile::getPosition() const {
    const eng::Point& p = sprite_->getPosition();
    return cpv(p.x, p.y);
}

void Projectile::setPosition(cpVect position) {
    sprite_->setPosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
}

float Projectile::getDamage() const {
    // With damage 40, range 400 and distance 100, x is 0.75 and the factor 0.875, giving 35. A
    // zero range, or a distance past the range, gives half damage.
    const float x = range_ > 0 ? 1.0f - distance_ / static_cast<float>(range_) : 0.0f;
    const float f = x > 0 ? 0.5f * x + 0.5f : 0.5f;
    return static_cast<float>(damage_) * f;
}

void Projectile::updateStep(float dt) {
    // Uses the flag as it was before this step, so a bullet that runs out of range below is hidden
    // on the next call.
    sprite_->setVisible(active_);
    if (!active_) return;
    lastPosition_ = getPosition();
    distance_ = static_cast<float>(cpvdist(startPosition_, lastPosition_));
    if (distance_ > static_cast<float>(range_)) {
        active_ = false;
    } else if (static_cast<float>(range_) - distance_ < 100) {
        // With 40 points left the opacity is 102.
        const float left = (static_cast<float>(range_) - distance_) / 100.0f * 255.0f;
        sprite_->setOpacity(left > 0 ? static_cast<uint8_t>(std::min(left, 255.0f)) : 0);
    }
    stretch(dt);
}

void Projectile::stretch(float dt) {
    using T = ItemType;
    // rate is X scale gained per second, cap the largest X scale, and scaleY a fixed height, where
    // kKeep leaves the height alone.
    struct Look {
        float rate, cap, scaleY;
        bool before;
    };
    constexpr float kKeep = 0;
    Look look{};
    switch (ammoType_) {
        case T::Deagle:
        case T::GDeagle:
            look = {30, 10, kKeep, false};
            break;
        case T::Magnum:
            look = {60, 18, 1.5f, true};
            break;
        case T::Uzi:
        case T::Mp5:
        case T::Tec9:
            look = {30, 15, 0.75f, false};
            break;
        case T::Ak47:
            look = {45, 15, kKeep, false};
            break;
        case T::M16:
        case T::Shotgun:
            look = {60, 18, kKeep, false};
            break;
        case T::M93ba:
        case T::Phasr:
            look = {300, 50, 1.5f, false};
            break;
        case T::M14:
        case T::Minigun:
            look = {100, 30, 1.3f, true};
            break;
        case T::Tavor:
        case T::Xm8:
            look = {40, 14, kKeep, false};
            break;
        default:
            return;
    }
    if (look.scaleY != kKeep && look.before) sprite_->setScaleY(look.scaleY);
    // Growth builds on the current scale: from 1, at rate 30 and cap 10, steps of 0.1 s give 4, 7,
    // 10 and then no more.
    sprite_->setScaleX(std::min(sprite_->getScaleX() + look.rate * dt, look.cap));
    if (look.scaleY != kKeep && !look.before) sprite_->setScaleY(look.scaleY);
}
