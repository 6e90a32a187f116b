/*
 * Packs a direct hit into a DamageReport and posts it, through afterStep when there is a space and
 * at once when there is none. The closure owns a copy of the report, so it outlives this call.
 */
#include "weapons/MunitionHit.h"

#include "engine/NotificationCenter.h"
#include "shell/NotificationNames.h"
#include "weapons/DamageReport.h"
#include "weapons/SoldierLookup.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"

void reportMunitionHit(cpVect point, cpVect velocity, int ammoType, int damage, const std::string& victim,
                       const std::string& shooter) {
    DamageReport report;
    report.point = point;
    // A hit at (110, 55) on a body at (100, 50) is reported as (10, 5); an unknown victim keeps
    // the absolute point.
    if (CollisionObject* soldier = SoldierLookup::anyPlayer(victim))
        report.point = cpvsub(point, soldier->getBodyPosition());
    report.velocity = velocity;
    report.ammoType = ammoType;
    report.damage = damage;
    report.victim = victim;
    report.shooter = shooter;
    // The observers may add or remove bodies, which the running step forbids.
    auto post = [report] {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerDamaged,
                                                                              report.toArray());
    };
    if (space)
        PhysicsManager::afterStep(space, post);
    else
        post();
}
