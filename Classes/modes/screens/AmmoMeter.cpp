/*
 * Draws the ammunition display and refreshes it from two sources. Notifications announce a new
 * weapon or grenade and set the icons and the counted weapon, while the frame step reads the
 * numbers from that counted weapon. The status word depends on the soldier's current primary
 * weapon instead, passed in by the step. One timer blinks the word, and a melee weapon blanks both
 * counters at the end of the step.
 */
#include "modes/screens/AmmoMeter.h"

#include "engine/LabelAtlas.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "shell/NotificationNames.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/Weapon.h"

namespace {

// The word shows for the first 0.25 seconds of a cycle of about 0.4 and is hidden for the rest.
constexpr float kStatusShown = 0.25f;
constexpr float kBlinkCycle = 0.4f;

eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

eng::LabelAtlas* atlasLabel(const std::string& text, const char* image, unsigned w, unsigned h, char first) {
    return eng::LabelAtlas::create(text, image, w, h, static_cast<unsigned char>(first));
}

// The parent owns the counter, and the returned pointer is only a view of it. Null means the
// digits' image could not be used, which makes init fail.
eng::LabelAtlas* addCounter(eng::Node* parent, float x) {
    eng::LabelAtlas* counter = atlasLabel("000", "ammoText_new.png", 14, 15, '0');
    if (!counter) return nullptr;
    counter->setAnchorPoint(eng::Point(0.5f, 0.5f));
    counter->setPosition(eng::Point(x, -10));
    counter->setScale(0.5f);
    counter->setDrawWidth(15);
    parent->addChild(counter, 0);
    return counter;
}

}  // namespace

AmmoMeter* AmmoMeter::create() {
    return eng::createObject<AmmoMeter>();
}

AmmoMeter::~AmmoMeter() {
    // The notification centre must not call an object that is gone.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

bool AmmoMeter::init() {
    if (!eng::Node::init()) return false;
    eng::Sprite* bar = frameSprite("ammoBar.png");
    bar->setAnchorPoint(eng::Point(0.5f, 0.5f));
    addChild(bar, 0);
    weaponIcon_ = frameSprite("blank.png");
    weaponIcon_->setPosition(eng::Point(-8, 1));
    weaponIcon_->setScale(0.6f);
    addChild(weaponIcon_, 0);
    grenadeIcon_ = frameSprite("grenade.png");
    grenadeIcon_->setPosition(eng::Point(54, 4));
    grenadeIcon_->setScale(0.6f);
    addChild(grenadeIcon_, 0);
    clipCounter_ = addCounter(this, -35);
    reserveCounter_ = addCounter(this, 22);
    statusLabel_ = atlasLabel("", "font02_new.png", 32, 32, ' ');
    if (!clipCounter_ || !reserveCounter_ || !statusLabel_) return false;
    statusLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    statusLabel_->setScale(0.4f);
    statusLabel_->setDrawWidth(26);
    addChild(statusLabel_, 0);

    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &AmmoMeter::onWeaponChanged, notification::WeaponChange);
    centre->addObserver(this, &AmmoMeter::onGrenadeChanged, notification::GrenadeChange);
    return true;
}

void AmmoMeter::onWeaponChanged(eng::Ref* weapon) {
    // A null payload, or one that is not a weapon, becomes null here and hides the icon.
    setWeapon(dynamic_cast<Weapon*>(weapon));
}

void AmmoMeter::onGrenadeChanged(eng::Ref* weapon) {
    setGrenade(dynamic_cast<Weapon*>(weapon));
}

// A weapon without a texture leaves the previous picture in place, and the icon is still shown.
void AmmoMeter::showPicture(eng::Sprite* icon, Weapon* weapon) {
    if (eng::Texture2D* texture = weapon->getWeaponTexture()) {
        icon->setTexture(texture);
        icon->setTextureRect(weapon->getWeaponRect());
    }
    icon->setVisible(true);
}

void AmmoMeter::setWeapon(Weapon* weapon) {
    if (!weapon) {
        weaponIcon_->setVisible(false);
        return;
    }
    countedWeapon_ = weapon;
    showPicture(weaponIcon_, weapon);
}

void AmmoMeter::setGrenade(Weapon* grenade) {
    if (!grenade) {
        grenadeIcon_->setVisible(false);
        return;
    }
    showPicture(grenadeIcon_, grenade);
}

// Negative counts read as zero. The hundreds are not cut to one digit, so 42 gives "042" and 1234
// gives "12", "3", "4", or "1234".
std::string AmmoMeter::formatCount(int value) {
    if (value < 0) value = 0;
    return std::to_string(value / 100) + std::to_string((value / 10) % 10) + std::to_string(value % 10);
}

void AmmoMeter::updateStep(float dt) {
    const bool alive = hostSoldier && !hostSoldier->isDead();
    updateStep(dt, alive, hostSoldier ? hostSoldier->getPrimaryWeapon() : nullptr);
}

// The counters follow the announced weapon and the status word follows primary; the two may differ
// for a while. A dead soldier, or no announced weapon yet, shows zeros.
void AmmoMeter::updateStep(float dt, bool soldierAlive, Weapon* primary) {
    blinkTimer_ += dt;
    if (soldierAlive && countedWeapon_) {
        clipCounter_->setString(formatCount(countedWeapon_->getClip()));
        reserveCounter_->setString(formatCount(countedWeapon_->getAmmo()));
    } else {
        clipCounter_->setString("000");
        reserveCounter_->setString("000");
    }
    if (primary && blinkTimer_ < kStatusShown) {
        if (primary->isReloading()) {
            statusLabel_->setVisible(true);
            setWeaponState(static_cast<int>(WeaponState::Reloading));
        } else if (primary->getAmmo() == 0) {
            setWeaponState(
                static_cast<int>(primary->getClip() == 0 ? WeaponState::NoAmmo : WeaponState::LowAmmo));
            statusLabel_->setVisible(true);
        }
    } else {
        statusLabel_->setVisible(false);
    }
    // Comes after the counters are filled, so the blank text wins for a weapon that uses no
    // rounds.
    if (primary && primary->isMeleeWeapon()) {
        clipCounter_->setString("");
        reserveCounter_->setString("");
    }
    if (blinkTimer_ > kBlinkCycle) blinkTimer_ = 0;
}

void AmmoMeter::setWeaponState(int state) {
    // The step asks for the same state again and again while a word is up; returning here avoids
    // setting the label anew each time.
    if (state == state_) return;
    struct Look {
        const char* text;
        eng::Color3B colour;
        eng::Point offset;
    };
    static const Look looks[] = {
        {"RELOADING", {255, 255, 255}, {0, 8}},
        {"NO AMMO", {245, 0, 0}, {-2, 8}},
        {"LOW AMMO", {245, 245, 0}, {-1, 8}},
    };
    if (state < 1 || state > 3) {
        statusLabel_->setString("");
        return;
    }
    state_ = state;
    // States 1 to 3 map to entries 0 to 2. State 3 gives "LOW AMMO" in yellow at (-15 - 1, 0 + 8)
    // = (-16, 8).
    const Look& look = looks[state - 1];
    statusLabel_->setString(look.text);
    statusLabel_->setColor(look.colour);
    statusLabel_->setPosition(eng::Point(statusBase_.x + look.offset.x, statusBase_.y + look.offset.y));
}
