/*
 * Passes the lesson's calls on to whichever soldier it currently points at. Position, velocity and
 * force go to the Chipmunk body through body(), the stick state, power and health to the soldier,
 * and the arm and head poses to its view. With no soldier, setters do nothing and getters return
 * zero or false. The pointer is plain, so setSoldier has to replace it before the soldier is
 * destroyed.
 */
#include "modes/SoldierLessonBody.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierView.h"

// Null either without a soldier or while the soldier has no body, so callers need just one test.
cpBody* SoldierLessonBody::body() const {
    return soldier_ ? soldier_->getBody() : nullptr;
}

cpVect SoldierLessonBody::getPosition() {
    cpBody* b = body();
    return b ? cpBodyGetPosition(b) : cpvzero;
}

void SoldierLessonBody::setPosition(cpVect position) {
    cpBody* b = body();
    if (!b) return;
    cpBodySetPosition(b, position);
    // Moving a body leaves its shapes' old bounds in the space's index, and queries made before
    // the next step would still find it at the old place. A body outside a space has nothing to
    // reindex.
    if (cpSpace* space = cpBodyGetSpace(b)) cpSpaceReindexShapesForBody(space, b);
}

cpVect SoldierLessonBody::getVelocity() {
    cpBody* b = body();
    return b ? cpBodyGetVelocity(b) : cpvzero;
}

void SoldierLessonBody::setVelocity(cpVect velocity) {
    if (cpBody* b = body()) cpBodySetVelocity(b, velocity);
}

cpVect SoldierLessonBody::getForce() {
    cpBody* b = body();
    return b ? cpBodyGetForce(b) : cpvzero;
}

void SoldierLessonBody::setForce(cpVect force) {
    // Chipmunk's default velocity update clears the force after using it, so a force set here
    // lasts for one step.
    if (cpBody* b = body()) cpBodySetForce(b, force);
}

bool SoldierLessonBody::getMove() {
    return soldier_ && soldier_->getMove();
}

void SoldierLessonBody::setMove(bool move) {
    if (soldier_) soldier_->setMove(move);
}

void SoldierLessonBody::setJoyOffset(cpVect offset) {
    if (soldier_) soldier_->setJoyOffset(offset);
}

void SoldierLessonBody::setThrust(bool on) {
    if (soldier_) soldier_->setThrust(on);
}

void SoldierLessonBody::setFireAngle(float degrees) {
    if (soldier_) soldier_->setFireAngle(degrees);
}

void SoldierLessonBody::setDucked(bool ducked) {
    if (soldier_) soldier_->setDucked(ducked);
}

bool SoldierLessonBody::getContact() {
    return soldier_ && soldier_->getContact();
}

void SoldierLessonBody::setContact(bool contact) {
    if (soldier_) soldier_->setContact(contact);
}

float SoldierLessonBody::getPower() {
    return soldier_ ? soldier_->getCore().power : 0;
}

void SoldierLessonBody::setPower(float power) {
    if (soldier_) soldier_->getCore().power = power;
}

int SoldierLessonBody::getHP() {
    // No soldier reads as 0, which a caller cannot tell from a soldier without health.
    return soldier_ ? soldier_->getHP() : 0;
}

void SoldierLessonBody::setHP(int hp) {
    if (soldier_) soldier_->setHP(hp);
}

void SoldierLessonBody::setArmRotations(float otherArm, float weaponArm) {
    SoldierView* view = soldier_ ? soldier_->getSoldierView() : nullptr;
    if (!view) return;
    // The holders: the view's own aim goes there too, and this frame's pose wins.
    if (eng::Node* arm = view->getHolder(SoldierView::kBackArmHolder)) arm->setRotation(otherArm);
    if (eng::Node* arm = view->getHolder(SoldierView::kFrontArmHolder)) arm->setRotation(weaponArm);
}

void SoldierLessonBody::setHeadRotation(float degrees) {
    SoldierView* view = soldier_ ? soldier_->getSoldierView() : nullptr;
    if (!view) return;
    if (eng::Sprite* head = view->getHeadSprite()) head->setRotation(degrees);
}
