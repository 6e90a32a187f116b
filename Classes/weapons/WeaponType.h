#pragma once
// One record of the factory's name table: a weapon name as maps and the
// store use it, and its item kind.
#include <string>

#include "engine/Ref.h"
#include "weapons/ItemType.h"

class WeaponType : public eng::Ref {
  public:
    // A new autoreleased record.
    static WeaponType* initWithName(const std::string& name, ItemType type);

    const std::string& getName() const { return name_; }
    ItemType getType() const { return type_; }

  private:
    std::string name_;
    ItemType type_ = ItemType::None;
};
