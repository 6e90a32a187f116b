/*
 * Packs a damage report into a flat array and unpacks it again. Both directions rely on the same
 * slots: 0 to 3 are floats, 4 to 7 integers, 8 and 9 strings. A change to one method must be made
 * in the other too.
 */
#include "weapons/DamageReport.h"

#include "engine/Number.h"
#include "engine/String.h"

eng::Array* DamageReport::toArray() const {
    eng::Array* out = eng::Array::createWithCapacity(10);
    // Coordinates are narrowed to float, so a round trip may lose precision.
    out->addObject(eng::Float::create(static_cast<float>(point.x)));
    out->addObject(eng::Float::create(static_cast<float>(point.y)));
    out->addObject(eng::Float::create(static_cast<float>(velocity.x)));
    out->addObject(eng::Float::create(static_cast<float>(velocity.y)));
    out->addObject(eng::Integer::create(ammoType));
    out->addObject(eng::Integer::create(damage));
    out->addObject(eng::Integer::create(distance));
    out->addObject(eng::Integer::create(headShot ? 1 : 0));
    out->addObject(eng::String::create(victim));
    out->addObject(eng::String::create(shooter));
    return out;
}

std::optional<DamageReport> DamageReport::fromArray(const eng::Array* values) {
    // The count is checked first so that slots 0 to 9 exist; values past the tenth are ignored.
    if (!values || values->count() < 10) return std::nullopt;
    auto f = [values](size_t i) { return values->objectAt<eng::Float>(i); };
    auto n = [values](size_t i) { return values->objectAt<eng::Integer>(i); };
    auto s = [values](size_t i) { return values->objectAt<eng::String>(i); };
    // All ten are checked before the first is read, so a caller never gets a half-filled report.
    if (!f(0) || !f(1) || !f(2) || !f(3) || !n(4) || !n(5) || !n(6) || !n(7) || !s(8) || !s(9))
        return std::nullopt;
    DamageReport r;
    r.point = cpv(f(0)->getValue(), f(1)->getValue());
    r.velocity = cpv(f(2)->getValue(), f(3)->getValue());
    r.ammoType = n(4)->getValue();
    r.damage = n(5)->getValue();
    r.distance = n(6)->getValue();
    r.headShot = n(7)->getValue() != 0;
    r.victim = s(8)->getCString();
    r.shooter = s(9)->getCString();
    return r;
}
