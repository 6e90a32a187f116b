/*
 * Turns a soldier's drawn parts into loose physics pieces and clears them away again. reset copies
 * the sprites, puts them in the world layer, then gives each a body and shape; updateStep ages,
 * fades and finally removes them. The shapes hold bare pointers to the sprites in parts_, so the
 * bodies and shapes must be freed before those sprites are let go. Leaving the world clears
 * inWorld_, which makes the object ready for another reset.
 */
#include "world/match/PlayerDeath.h"

#include "shell/Helpers.h"
#include "soldier/SoldierView.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"
#include "world/match/BodyShape.h"
#include "world/match/EffectRandom.h"

PlayerDeath* PlayerDeath::create() {
    return eng::createObject<PlayerDeath>();
}

bool PlayerDeath::init() {
    if (!eng::Node::init()) return false;
    bodyShapes_ = eng::Array::create();
    return true;
}

PlayerDeath::~PlayerDeath() {
    // Shapes go first because their user data points at the sprites released in the loop below.
    freeBodyShapes();
    for (eng::RefPtr<eng::Sprite>& part : parts_) {
        if (!part) continue;
        part->removeFromParentAndCleanup(false);
        part.reset();
    }
    bodyShapes_.reset();
}

void PlayerDeath::reset(SoldierView* view, cpVect, cpVect velocity) {
    // While the old pieces are in the world their shapes still point at the sprites in parts_, so
    // replacing those now would leave the shapes with dangling pointers.
    if (inWorld_ || !view) return;
    for (eng::RefPtr<eng::Sprite>& part : parts_) {
        if (!part) continue;
        part->setOpacity(255);
        part.reset();
    }
    age_ = 0;
    const bool right = view->isRight();
    // The view names its arms and legs back (second) and front (first).
    parts_[kHead] = matchTextureNode(view->getHeadSprite(), right);
    parts_[kSecondArm] = matchTextureNode(view->getBackArmSprite(), right);
    parts_[kFirstArm] = matchTextureNode(view->getFrontArmSprite(), right);
    parts_[kTorso] = matchTextureNode(view->getTorsoSprite(), right);
    parts_[kSecondLeg] = matchTextureNode(view->getLegSpriteB(), right);
    parts_[kFirstLeg] = matchTextureNode(view->getLegSpriteA(), right);
    addToWorld();
    addToSpace(velocity);
}

eng::Sprite* PlayerDeath::matchTextureNode(eng::Sprite* viewPart, bool right) {
    if (!viewPart) return nullptr;
    eng::Sprite* sprite = viewPart->getTexture() ? eng::Sprite::createWithTexture(viewPart->getTexture(),
                                                                                  viewPart->getTextureRect())
                                                 : eng::Sprite::create();
    if (!sprite) return nullptr;
    // The part's local origin is taken through world space into the world layer, the parent of the
    // copy. Half the texture rect is then added: a 20 by 10 rect shifts the copy by (10, 5).
    eng::Point origin = viewPart->convertToWorldSpace(eng::Point(0, 0));
    if (worldLayer) origin = worldLayer->convertToNodeSpace(origin);
    const eng::Size size = viewPart->getTextureRect().size;
    sprite->setScale(playerScale);
    sprite->setPosition(origin + eng::Point(size.width / 2, size.height / 2));
    // Must follow setScale, which sets both axes. A soldier facing left gets a negative X scale as
    // a mirror, and his rotation changes sign to match.
    sprite->setScaleX(right ? playerScale : -playerScale);
    sprite->setRotation(right ? viewPart->getRotation() : -viewPart->getRotation());
    return sprite;
}

void PlayerDeath::addToWorld() {
    if (inWorld_) return;
    // Fixed for this death when the parts enter the world: a gravityFactor of 0.5 gives (0, -150).
    gravity_ = cpv(0, -300 * gravityFactor);
    // Legs at the back, the second arm in front.
    for (Part part : {kSecondLeg, kFirstLeg, kFirstArm, kTorso, kHead, kSecondArm})
        if (parts_[part] && worldLayer) worldLayer->addChild(parts_[part].get(), 3);
    inWorld_ = true;
}

void PlayerDeath::addToSpace(cpVect velocity) {
    for (Part part : {kHead, kSecondArm, kFirstArm, kTorso, kSecondLeg, kFirstLeg})
        if (parts_[part]) addBodyShape(parts_[part].get(), velocity);
    inSpace_ = true;
}

void PlayerDeath::addBodyShape(eng::Sprite* part, cpVect velocity) {
    if (!space) return;
    cpBody* body = cpBodyNew(2, 8);
    // User data is a void pointer, and this class has two bases whose addresses can differ.
    // Whoever reads it back must cast to eng::Node* first.
    cpBodySetUserData(body, static_cast<eng::Node*>(this));
    cpBodySetVelocityUpdateFunc(body, updateBodyVelocity);
    cpShape* shape = cpCircleShapeNew(body, 4, cpvzero);
    setShapeCollision(shape, kCollisionLooseItem);
    cpShapeSetElasticity(shape, 0.3);
    cpShapeSetFriction(shape, 0.99);
    cpShapeSetUserData(shape, static_cast<eng::Node*>(part));
    // The record pairs body and shape so that freeBodyShapes can later find both; a body left out
    // of the list would never be freed.
    bodyShapes_->addObject(BodyShape::create(body, shape));
    cpSpaceAddBody(space, body);
    cpSpaceAddShape(space, shape);
    const eng::Point at = part->getPosition();
    cpBodySetPosition(body, cpv(at.x, at.y));
    const double kickX = randomSpread() * 25.0;
    const double kickY = randomSpread() * 25.0;
    cpBodySetVelocity(body, cpvadd(velocity, cpv(kickX, kickY)));
    cpBodySetAngularVelocity(body, randomSpread() * 5.0);
    // Setting a position does not refresh the space's index. Without this, queries before the next
    // space step would still find the shape where it was added.
    cpSpaceReindexShapesForBody(space, body);
}

void PlayerDeath::updateStep(float dt) {
    age_ += dt;
    // Removal clears inSpace_, so this branch runs once per death. Later steps take the fade
    // branch, where the opacity stays clamped at 0.
    if (age_ > 3 && inSpace_) {
        removeFromWorld();
    } else if (age_ > 2) {
        // Falls from 255 at 2 s to 0 at 3 s; at 2.5 s it is 127.5, stored as 127. The lower clamp
        // keeps a negative value out of the cast to an unsigned byte.
        const float opacity = std::max(0.0f, 255 - (age_ - 2) * 255);
        for (const eng::RefPtr<eng::Sprite>& part : parts_)
            if (part) part->setOpacity(static_cast<uint8_t>(std::min(255.0f, opacity)));
    }
}

void PlayerDeath::removeFromWorld() {
    inWorld_ = false;
    // The sprites leave the layer but stay referenced in parts_, so they are still alive while the
    // shapes that point at them are freed.
    for (const eng::RefPtr<eng::Sprite>& part : parts_)
        if (part) part->removeFromParentAndCleanup(false);
    removeFromSpace();
}

void PlayerDeath::removeFromSpace() {
    inSpace_ = false;
    freeBodyShapes();
}

// Must run outside a Chipmunk step, as a locked space refuses removals. Emptying the list at the
// end makes a second call, such as the destructor's after a normal removal, do nothing.
void PlayerDeath::freeBodyShapes() {
    if (!bodyShapes_) return;
    for (eng::Ref* object : *bodyShapes_) {
        auto* record = static_cast<BodyShape*>(object);
        cpShape* shape = record->getShape();
        cpBody* body = record->getBody();
        // The space may be gone already (it only takes node-owned parts out).
        if (cpSpace* holder = cpShapeGetSpace(shape)) cpSpaceRemoveShape(holder, shape);
        if (cpSpace* holder = cpBodyGetSpace(body)) cpSpaceRemoveBody(holder, body);
        // The shape is freed before the body it is attached to.
        cpShapeFree(shape);
        cpBodyFree(body);
    }
    bodyShapes_->removeAllObjects();
}
