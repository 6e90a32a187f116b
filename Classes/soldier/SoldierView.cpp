/*
 * Draws one soldier as a tree of holder nodes and animates it. init builds the tree once;
 * setPlayerSkin later swaps the sprites inside the holders. In each frame updateBody stores
 * position, aim and movement, and updateStep turns them into facing, limb angles, flames, label
 * fade and visibility. Recoil, swing and melee offsets are set from outside and decay in
 * updateStep. The firing angle getters include the swing and melee offsets but not the recoil.
 */
#include "soldier/SoldierView.h"

#include <algorithm>
#include <cmath>

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "shell/Helpers.h"
#include "shell/SharedGlobals.h"
#include "world/WorldGlobals.h"

namespace {

constexpr float kPi = 3.14159265f;

// Standing and ducked poses of the holders.
const eng::Point kHeadStand(0, 27), kHeadDuck(3, 9);
const eng::Point kTorsoStand(0, 0), kTorsoDuck(0, -10);
const eng::Point kBackArmStand(5, 15), kBackArmDuck(5, 0);
const eng::Point kFrontArmStand(-17, 15), kFrontArmDuck(-17, 0);
// Relative to the torso holder, the legs' parent, so ducking the torso carries them along.
// updateStep repeats these numbers as literals, and both places must change together.
const eng::Point kLegRestA(14, -10), kLegRestB(-4, -12);

// Fractions of the sprite's size, marking the point that sits on the holder and about which the
// part turns. A leg's 0.9 puts that point near its upper end, an arm's 0.1 near one side.
const eng::Point kArmAnchor(0.1f, 0.6f), kTorsoAnchor(0.5f, 0.5f), kHeadAnchor(0.5f, 0.2f),
    kLegAnchor(0.5f, 0.9f);

eng::Sprite* presetSprite(const eng::Rect& rect) {
    eng::Sprite* sprite = nullptr;
    // A preset without area, or a sprite that could not be made, ends in an empty sprite, so the
    // part exists but shows nothing.
    if (rect.size.width > 0 && rect.size.height > 0) sprite = eng::Sprite::create("menuTexture.png", rect);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Sprite* frameSprite(const std::string& name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

}  // namespace

SoldierView* SoldierView::create() {
    return eng::createObject<SoldierView>();
}

SoldierView::~SoldierView() = default;

eng::RefPtr<eng::Node> SoldierView::makeHolder(eng::Node* parent, int z, bool withZ) {
    eng::RefPtr<eng::Node> holder(eng::Node::create());
    if (withZ)
        parent->addChild(holder.get(), z);
    else
        parent->addChild(holder.get());
    return holder;
}

float SoldierView::pivotScale() const {
    // A scale of 0 would shrink the whole drawing to nothing, so it counts as 1.
    return playerScale == 0 ? 1.0f : playerScale;
}

bool SoldierView::init() {
    if (!eng::Node::init()) return false;
    const float s = pivotScale();
    bodyPivot_ = makeHolder(this, 0, false);
    bodyPivot_->setScale(s);
    // The z values layer the figure: back arm 0, torso 3, head and shield 4, front arm 5, which
    // puts the torso between the arms.
    backArmHolder_ = makeHolder(bodyPivot_.get(), 0, true);
    backArmHolder_->setPosition(kBackArmStand);
    torsoHolder_ = makeHolder(bodyPivot_.get(), 3, true);
    legHolderA_ = makeHolder(torsoHolder_.get(), 1, true);
    legHolderA_->setPosition(kLegRestA);
    legHolderB_ = makeHolder(torsoHolder_.get(), 1, true);
    legHolderB_->setPosition(kLegRestB);
    headHolder_ = makeHolder(bodyPivot_.get(), 4, true);
    headHolder_->setPosition(kHeadStand);
    shieldHolder_ = makeHolder(bodyPivot_.get(), 4, true);
    frontArmHolder_ = makeHolder(bodyPivot_.get(), 5, true);
    frontArmHolder_->setPosition(kFrontArmStand);

    auto place = [](eng::RefPtr<eng::Sprite>& slot, eng::Sprite* sprite, eng::Node* holder,
                    const eng::Point& anchor, int z, bool withZ) {
        slot = sprite;
        slot->setAnchorPoint(anchor);
        if (withZ)
            holder->addChild(sprite, z);
        else
            holder->addChild(sprite);
    };
    place(backArm_, presetSprite(qArms[0]), backArmHolder_.get(), kArmAnchor, 1, true);
    place(torso_, presetSprite(qBodies[0]), torsoHolder_.get(), kTorsoAnchor, 2, true);
    // The flames go in before the legs, so the legs are drawn over them.
    flameA_ = Boostie::create();
    legHolderA_->addChild(flameA_.get());
    flameB_ = Boostie::create();
    legHolderB_->addChild(flameB_.get());
    place(legA_, presetSprite(qLegs[0]), legHolderA_.get(), kLegAnchor, 0, false);
    place(legB_, presetSprite(qLegs[0]), legHolderB_.get(), kLegAnchor, 0, false);
    place(head_, presetSprite(qHeads[0]), headHolder_.get(), kHeadAnchor, 0, false);
    place(frontArm_, presetSprite(qArms[0]), frontArmHolder_.get(), kArmAnchor, 1, true);

    nameLabel_ = eng::LabelTTF::create("", "Arial-BoldMT", 30);
    nameLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    nameLabel_->setScale(s);
    nameLabel_->setPosition(eng::Point(0, -75 * s));
    // Added to the view itself, not to bodyPivot_, so the text neither turns with the body nor is
    // mirrored when the soldier faces left. The health bar is attached the same way.
    addChild(nameLabel_.get(), 5);

    healthBar_ = frameSprite("bar.png");
    healthBar_->setPosition(eng::Point(0, -95 * s));
    healthBar_->setVisible(false);
    healthBar_->setScaleX(0);
    addChild(healthBar_.get(), 5);
    return true;
}

eng::Node* SoldierView::getHolder(Holder holder) const {
    switch (holder) {
        case kBackArmHolder:
            return backArmHolder_.get();
        case kTorsoHolder:
            return torsoHolder_.get();
        case kHeadHolder:
            return headHolder_.get();
        case kShieldHolder:
            return shieldHolder_.get();
        case kFrontArmHolder:
            return frontArmHolder_.get();
        case kBodyPivot:
            return bodyPivot_.get();
    }
    // Reached by a value that matches none of the cases.
    return nullptr;
}

void SoldierView::updateBody(cpVect position, cpVect velocity, float bodyAngle, float fireAngle,
                             cpVect joyOffset, float thrustFactor, bool ducked) {
    setPosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
    velocity_ = velocity;
    bodyRotation_ = bodyAngle;
    firingAngle_ = fireAngle;
    joyOffset_ = joyOffset;
    thrustFactor_ = thrustFactor;
    ducked_ = ducked;
    // Radians counted anticlockwise become clockwise degrees: 0.5 gives about -28.6.
    bodyPivot_->setRotation(-bodyAngle * kDegreesPerRadian);
}

void SoldierView::updateStep(float dt) {
    labelTimer_ += dt;
    const float s = pivotScale();
    const float pivot = bodyPivot_->getRotation();
    // The arms hang under the pivot, so their rotation must be relative to it.
    const float rel = firingAngle_ - pivot;
    const float a = firingAngle_ * kPi / 180.0f;
    const float b = pivot * kPi / 180.0f;
    // The y part is at most 0.1 against a fixed x of 0.15, so this vector tilts at most about 34
    // degrees and the head follows the aim only partly.
    const float h = vectorToHeading(cpv(0.15, 0.1 * std::sin(a)));
    const float dot = std::cos(b) * std::cos(a) + std::sin(b) * std::sin(a);
    // Otherwise the back arm takes the head's slight tilt instead of the aim.
    const bool aimBackArm = dualWieldConfiguration_ || weaponAngleOffset_ != 0;
    const float jx = static_cast<float>(joyOffset_.x);

    // dot is the cosine of the angle between aim and body, so a positive value faces right. The
    // 0.05 margin keeps the soldier facing right until almost 3 degrees past the perpendicular,
    // where rounding could otherwise flip it back and forth.
    if (dot > 0 || std::fabs(dot) <= 0.05f) {
        bodyPivot_->setScaleX(s);
        frontArmHolder_->setRotation(rel - primaryRecoilRotation_ - primaryMoveRotation_ -
                                     firingAngleOffset_ - weaponAngleOffset_);
        backArmHolder_->setRotation(aimBackArm ? rel - dualRecoilRotation_ - dualMoveRotation_
                                               : -h - dualRecoilRotation_ - dualMoveRotation_);
        headHolder_->setRotation(-h);
        // The sign changes with the facing, so walking forwards lowers the phase on either side
        // and walking backwards raises it, which reverses the legs.
        walkPhase_ -= jx / 4;
        right_ = true;
    } else {
        // The negative scale mirrors everything under the pivot, so the angles are mirrored too:
        // with rel 160 the front arm gets -160 - 180 = -340, the same as 20 degrees.
        bodyPivot_->setScaleX(-s);
        frontArmHolder_->setRotation(-rel - 180 - primaryRecoilRotation_ - primaryMoveRotation_ -
                                     firingAngleOffset_ - weaponAngleOffset_);
        backArmHolder_->setRotation(aimBackArm ? -rel - 180 - dualRecoilRotation_ - dualMoveRotation_
                                               : -h - dualRecoilRotation_ - dualMoveRotation_);
        headHolder_->setRotation(-h);
        walkPhase_ += jx / 4;
        right_ = false;
    }
    if (walkPhase_ > 6.28f) walkPhase_ -= 6.28f;
    if (walkPhase_ < -6.28f) walkPhase_ += 6.28f;

    const eng::Point headPos = ducked_ ? kHeadDuck : kHeadStand;
    const eng::Point torsoPos = ducked_ ? kTorsoDuck : kTorsoStand;
    backArmHolder_->setPosition(ducked_ ? kBackArmDuck : kBackArmStand);
    frontArmHolder_->setPosition(ducked_ ? kFrontArmDuck : kFrontArmStand);

    const float w = walkPhase_;
    if (std::fabs(jx) < 0.01f && !ducked_) {
        const float spread = std::fabs(velocity_.y) <= 50 ? 2.0f : 4.0f;
        // Repeated each frame, this settles at spread / 0.2: 10 degrees either way when standing,
        // 20 when moving vertically faster than 50.
        legHolderA_->setRotation(legHolderA_->getRotation() * 0.8f - spread);
        legHolderB_->setRotation(legHolderB_->getRotation() * 0.8f + spread);
        legHolderA_->setPosition(
            eng::Point(kLegRestA.x, 0.2f * kLegRestA.y + 0.8f * legHolderA_->getPositionY()));
        legHolderB_->setPosition(
            eng::Point(kLegRestB.x, 0.2f * kLegRestB.y + 0.8f * legHolderB_->getPositionY()));
        headHolder_->setPosition(headPos);
        if (!hasWeapon_) {
            // Replaces the aim set above, so it must come after it: empty arms hang down.
            backArmHolder_->setRotation(90);
            frontArmHolder_->setRotation(90);
        }
    } else {
        // Ducked soldiers come here even when still. The legs swing half a turn apart.
        legHolderA_->setRotation(20 * std::sin(w));
        legHolderB_->setRotation(20 * std::sin(w + 3.14f));
        if (!ducked_) {
            legHolderA_->setPosition(eng::Point(14, -10 + 4 * std::sin(w + 1.57f)));
            legHolderB_->setPosition(eng::Point(-4, -12 + 4 * std::sin(w - 1.57f)));
        } else {
            // Ducked legs slide sideways instead of lifting: this one between x 11 and 25, the
            // other between 1 and 15. The rotations below replace those set above.
            legHolderA_->setPosition(eng::Point(14 + 7 * std::sin(w + 1.57f) + 4, -10 - 20));
            legHolderB_->setPosition(eng::Point(-4 + 7 * std::sin(w - 1.57f) + 12, -12 - 22));
            legHolderB_->setRotation(5 * std::sin(w + 3.14f) + 105);
            legHolderA_->setRotation(5 * std::sin(w) + 105);
        }
        headHolder_->setPosition(thrustFactor_ == 0 ? headPos + eng::Point(0, std::sin(w)) : headPos);
        if (!hasWeapon_) {
            backArmHolder_->setRotation(20 * std::sin(w + 3.14f) + 70);
            frontArmHolder_->setRotation(20 * std::sin(w) + 70);
        }
    }
    torsoHolder_->setPosition(torsoPos);

    // Recoil snaps back fast, swings slower, the melee offset slowest.
    firingAngleOffset_ = std::fabs(firingAngleOffset_) <= 0.1f ? 0 : firingAngleOffset_ * 0.95f;
    // These four decay per frame, not per second, and after the pose was set, so the full kick is
    // drawn once. A recoil of 90 halves below 0.1 in ten frames and is then cleared. Negative
    // values are cleared at once; only the melee offset, which starts at -90, is tested by
    // magnitude.
    primaryRecoilRotation_ = primaryRecoilRotation_ > 0.1f ? primaryRecoilRotation_ * 0.5f : 0;
    dualRecoilRotation_ = dualRecoilRotation_ > 0.1f ? dualRecoilRotation_ * 0.5f : 0;
    primaryMoveRotation_ = primaryMoveRotation_ > 0.1f ? primaryMoveRotation_ * 0.8f : 0;
    dualMoveRotation_ = dualMoveRotation_ > 0.1f ? dualMoveRotation_ * 0.8f : 0;

    flameA_->updateStep(dt, thrustFactor_, velocity_);
    flameB_->updateStep(dt, thrustFactor_, velocity_);

    // After five seconds the label loses 2 per frame, from 255 to 0 in 128 frames. The max stops
    // the last step, 1 - 2, from wrapping round to opaque.
    if (labelTimer_ > 5)
        nameLabel_->setOpacity(static_cast<uint8_t>(std::max(0, nameLabel_->getOpacity() - 2)));

    // Copied after the back arm has its final pose for this frame.
    shieldHolder_->setRotation(backArmHolder_->getRotation());
    shieldHolder_->setPosition(backArmHolder_->getPosition());

    // Unless alwaysShown_ is set, the soldier must have been wanted for more than a second and be
    // within the screen plus a margin of 150. A frame in which it is not wanted restarts the
    // count.
    visibleTime_ = wantsVisible_ ? visibleTime_ + dt : 0;
    const eng::Point p = getPosition();
    const bool shown =
        wantsVisible_ && (alwaysShown_ || (isOnScreen(cpv(p.x, p.y), 150, 150) && visibleTime_ > 1));
    updateVisible(shown);

    if (showHealthBar_) {
        // The bar fades and hides with the name label and shares its colour, except that a white
        // label gives a red bar. A width of zero or less makes it transparent.
        healthBar_->setOpacity(healthBar_->getScaleX() > 0 ? nameLabel_->getOpacity() : 0);
        const eng::Color3B label = nameLabel_->getColor();
        healthBar_->setColor(label == eng::Color3B{255, 255, 255} ? eng::Color3B{255, 0, 0} : label);
        healthBar_->setVisible(nameLabel_->isVisible());
    }
}

void SoldierView::replaceSprite(eng::RefPtr<eng::Sprite>& slot, eng::Texture2D* texture, eng::Node* holder,
                                const eng::Point& anchor, int z, bool withZ) {
    // The old sprite leaves the holder while slot still refers to it; the assignment below then
    // releases it.
    if (slot) holder->removeChild(slot.get(), false);
    eng::Sprite* sprite = texture ? eng::Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) sprite = eng::Sprite::create();
    if (texture) texture->setAntiAliasTexParameters();
    slot = sprite;
    sprite->setAnchorPoint(anchor);
    if (withZ)
        holder->addChild(sprite, z);
    else
        holder->addChild(sprite);
}

// Replaces all six sprites, with one texture for both arms and one for both legs. A null texture
// blanks its part instead of keeping the old one.
void SoldierView::setPlayerSkin(int bodyType, eng::Texture2D* head, eng::Texture2D* torso,
                                eng::Texture2D* arm, eng::Texture2D* leg) {
    bodyType_ = bodyType;
    replaceSprite(head_, head, headHolder_.get(), kHeadAnchor, 0, false);
    replaceSprite(torso_, torso, torsoHolder_.get(), kTorsoAnchor, 2, true);
    replaceSprite(backArm_, arm, backArmHolder_.get(), kArmAnchor, 1, true);
    replaceSprite(frontArm_, arm, frontArmHolder_.get(), kArmAnchor, 1, true);
    replaceSprite(legA_, leg, legHolderA_.get(), kLegAnchor, 0, false);
    replaceSprite(legB_, leg, legHolderB_.get(), kLegAnchor, 0, false);
}

void SoldierView::setPlayerName(const std::string& name) {
    playerName_ = name;
    nameLabel_->setString(name);
}

void SoldierView::hidePlayerLabel(bool hide) {
    nameLabel_->setVisible(!hide);
}

void SoldierView::showLabel() {
    nameLabel_->setOpacity(255);
    // Restarts the five seconds before updateStep begins to fade the label.
    labelTimer_ = 0;
}

void SoldierView::setPlayerLabelOpacity(int opacity) {
    // Clamped before the cast, which would otherwise turn 300 into 44.
    nameLabel_->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
}

int SoldierView::getPlayerLabelOpacity() const {
    return nameLabel_->getOpacity();
}

void SoldierView::setPlayerLabelColor(const eng::Color3B& color) {
    nameLabel_->setColor(color);
}

void SoldierView::setPlayerHealth(float health) {
    // NaN from a peer's message counts as no health.
    const float h = std::isnan(health) ? 0.0f : std::min(health, 100.0f);
    // Full health gives a scale of about 33.3. There is no lower limit, but updateStep makes a bar
    // of negative scale transparent.
    healthBar_->setScaleX(h / 3);
}

void SoldierView::setIsVisible(bool visible) {
    wantsVisible_ = visible;
    // Hiding works at once, while showing waits for the tests in updateStep.
    if (!visible) updateVisible(false);
}

void SoldierView::updateVisible(bool shown) {
    setVisible(shown);
    if (flameA_.get()) flameA_->setVisible(shown);
    if (flameB_.get()) flameB_->setVisible(shown);
}

void SoldierView::setBoostColor(const eng::Color4B& color) {
    const eng::Color3B rgb{color.r, color.g, color.b};
    const eng::Color4F start{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    // Same colour with zero alpha, so the smoke fades out without changing its tint.
    const eng::Color4F end{start.r, start.g, start.b, 0};
    for (Boostie* flame : {flameA_.get(), flameB_.get()}) {
        flame->setStreakColor(rgb);
        flame->getSmoke()->setStartColor(start);
        flame->getSmoke()->setEndColor(end);
    }
}

void SoldierView::resetStreak() {
    flameA_->reset();
    flameB_->reset();
}

float SoldierView::getFiringAngle() const {
    // The offsets change sign with the mirrored drawing: an aim of 40 with a swing of 20 gives 20
    // facing right and 60 facing left.
    return right_ ? firingAngle_ - firingAngleOffset_ - primaryMoveRotation_
                  : firingAngle_ + firingAngleOffset_ + primaryMoveRotation_;
}

float SoldierView::getDualFiringAngle() const {
    return right_ ? firingAngle_ - dualMoveRotation_ : firingAngle_ + dualMoveRotation_;
}

void SoldierView::setNormalArmRotation() {
    const float d = firingAngle_ - bodyPivot_->getRotation();
    // Points the front arm along the plain aim, without recoil or swing, until the next updateStep
    // sets it again. The facing is the one that the last updateStep chose.
    frontArmHolder_->setRotation(right_ ? d - weaponAngleOffset_ : -d - 180 - weaponAngleOffset_);
}

cpVect SoldierView::getDualArmPoint() const {
    eng::Point p = backArmHolder_->convertToWorldSpace(backArmHolder_->getPosition());
    // Without a world layer the point stays in world space.
    if (worldLayer) p = worldLayer->convertToNodeSpace(p);
    return cpv(p.x, p.y);
}
