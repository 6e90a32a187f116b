#include "world/DamageReport.h"

#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"

eng::Array* DamageReport::toArray() const {
    eng::Array* array = eng::Array::createWithCapacity(10);
    array->addObject(eng::Float::create(static_cast<float>(point.x)));
    array->addObject(eng::Float::create(static_cast<float>(point.y)));
    array->addObject(eng::Float::create(static_cast<float>(velocity.x)));
    array->addObject(eng::Float::create(static_cast<float>(velocity.y)));
    array->addObject(eng::Integer::create(ammoType));
    array->addObject(eng::Integer::create(damage));
    array->addObject(eng::Integer::create(distance));
    array->addObject(eng::Integer::create(headShot ? 1 : 0));
    array->addObject(eng::String::create(victim));
    array->addObject(eng::String::create(shooter));
    return array;
}

void DamageReport::post() const {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("PlayerDamaged", toArray());
}
