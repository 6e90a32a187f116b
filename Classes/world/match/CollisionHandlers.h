#pragma once
// The game's collision handlers, registered on a new space in their fixed
// order: tiles against soldiers, drones and launched items; actors and
// shields against launched items; the riot shield against its holder.
// Shape user data is always an eng::Node* (the owning node) or null.
#include <chipmunk/chipmunk.h>

class CollisionHandlers {
  public:
    static void registerAll(cpSpace* target);

    // Landing sound thresholds (penetration of the first contact point).
    static constexpr double kHardLanding = 0.8;
    static constexpr double kSoftLanding = 0.3;
    static constexpr float kLandingSoundInterval = 1.0f;
    static constexpr int kHardLandingSound = 11;
    static constexpr int kSoftLandingSound = 10;
    // The effect a landing with this penetration plays, -1 for none.
    static int landingSoundFor(double penetration);

    static cpBool tileBegin(cpArbiter* arb, cpSpace*, cpDataPointer);
    static cpBool tilePreSolve(cpArbiter* arb, cpSpace*, cpDataPointer);
    static void soldierLanding(cpArbiter* arb, cpSpace*, cpDataPointer);
    static void droneContact(cpArbiter* arb, cpSpace*, cpDataPointer);
    static cpBool itemContactOn(cpArbiter* arb, cpSpace*, cpDataPointer);
    static void itemContactOff(cpArbiter* arb, cpSpace*, cpDataPointer);
    static cpBool actorHitsItem(cpArbiter* arb, cpSpace*, cpDataPointer);
    static cpBool shieldAgainstHolder(cpArbiter* arb, cpSpace*, cpDataPointer);
};
