#include "world/ExplosionRecord.h"

#include <cmath>

#include "engine/Number.h"
#include "engine/String.h"
#include "world/WorldGlobals.h"

namespace {

constexpr size_t kRecordLength = 8;

std::optional<float> finiteFloat(const eng::Array* record, size_t index) {
    const auto* value = record->objectAt<eng::Float>(index);
    if (!value || !std::isfinite(value->getValue())) return std::nullopt;
    return value->getValue();
}

}  // namespace

std::optional<ExplosionRecord> ExplosionRecord::read(const eng::Ref* object) {
    const auto* record = dynamic_cast<const eng::Array*>(object);
    if (!record || record->count() != kRecordLength) return std::nullopt;
    const auto x = finiteFloat(record, 0), y = finiteFloat(record, 1);
    const auto vx = finiteFloat(record, 2), vy = finiteFloat(record, 3);
    const auto scale = finiteFloat(record, 5);
    const auto* type = record->objectAt<eng::Integer>(4);
    const auto* seed = record->objectAt<eng::Integer>(6);
    const auto* owner = record->objectAt<eng::String>(7);
    if (!x || !y || !vx || !vy || !scale || !type || !seed || !owner) return std::nullopt;
    ExplosionRecord out;
    out.centre = cpv(*x, *y);
    out.velocity = cpv(*vx, *vy);
    out.type = type->getValue();
    out.scale = *scale;
    out.seed = seed->getValue();
    out.owner = owner->getString();
    return out;
}

eng::Array* ExplosionRecord::toArray() const {
    eng::Array* record = eng::Array::createWithCapacity(kRecordLength);
    record->addObject(eng::Float::create(static_cast<float>(centre.x)));
    record->addObject(eng::Float::create(static_cast<float>(centre.y)));
    record->addObject(eng::Float::create(static_cast<float>(velocity.x)));
    record->addObject(eng::Float::create(static_cast<float>(velocity.y)));
    record->addObject(eng::Integer::create(type));
    record->addObject(eng::Float::create(scale));
    record->addObject(eng::Integer::create(seed));
    record->addObject(eng::String::create(owner));
    return record;
}

eng::Array* makeExplosionRecord(cpVect centre, cpVect velocity, int type, float scale,
                                const std::string& owner) {
    ExplosionRecord record;
    record.centre = centre;
    record.velocity = velocity;
    record.type = type;
    record.scale = scale;
    record.seed = globalSeed++;
    record.owner = owner;
    return record.toArray();
}
