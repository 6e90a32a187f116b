#pragma once
// A TMX object group: its objects as dictionaries of String values ("name",
// "type", "x", "y", "width", "height" and the object's own properties), with
// x, y in map points, y up, measured to the object's lower left corner.
#include <string>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/String.h"

namespace eng {

class TMXObjectGroup : public Ref {
  public:
    static TMXObjectGroup* create() { return createObject<TMXObjectGroup>(); }
    bool init();
    ~TMXObjectGroup() override;

    const std::string& getGroupName() const { return groupName_; }
    void setGroupName(const std::string& name) { groupName_ = name; }
    const Point& getPositionOffset() const { return positionOffset_; }
    void setPositionOffset(const Point& offset) { positionOffset_ = offset; }

    Array* getObjects() const { return objects_; }
    Dictionary* getProperties() const { return properties_; }
    // The first object of that name, or nullptr.
    Dictionary* objectNamed(const std::string& name) const;
    // The group's own property, nullptr when absent.
    String* propertyNamed(const std::string& name) const;

  private:
    std::string groupName_;
    Point positionOffset_;
    Array* objects_ = nullptr;
    Dictionary* properties_ = nullptr;
};

}  // namespace eng
