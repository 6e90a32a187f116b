// Objects of one TMX object group.
#include "engine/TMXObjectGroup.h"

#include "engine/String.h"

namespace eng {

// Owns the array of object dictionaries and the group's own properties from init to destruction,
// and looks both up by name.
bool TMXObjectGroup::init() {
    objects_ = Array::create();
    RefCounting::retain(objects_);
    properties_ = Dictionary::create();
    RefCounting::retain(properties_);
    return true;
}

TMXObjectGroup::~TMXObjectGroup() {
    if (objects_) RefCounting::release(objects_);
    if (properties_) RefCounting::release(properties_);
}

Dictionary* TMXObjectGroup::objectNamed(const std::string& name) const {
    for (Ref* object : *objects_) {
        auto* dict = dynamic_cast<Dictionary*>(object);
        if (!dict) continue;
        // Entries that are not dictionaries, or have no String under "name", are passed over. The
        // first match wins, and no match gives null.
        if (const auto* value = dict->objectAs<String>("name"); value && value->getString() == name)
            return dict;
    }
    return nullptr;
}

String* TMXObjectGroup::propertyNamed(const std::string& name) const {
    return properties_->objectAs<String>(name);
}

}  // namespace eng
