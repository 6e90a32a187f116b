/*
 * Builds name records; whoever keeps one must hold a reference.
 */
#include "weapons/WeaponType.h"

WeaponType* WeaponType::initWithName(const std::string& name, ItemType type) {
    auto* record = new WeaponType();
    record->name_ = name;
    record->type_ = type;
    record->autorelease();
    return record;
}
