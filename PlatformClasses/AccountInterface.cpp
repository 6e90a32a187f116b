#include "PlatformClasses/AccountInterface.h"

#include "engine/String.h"
#include "shell/StoredSettings.h"

AccountInterface* AccountInterface::sharedAccountInterface() {
    static AccountInterface* instance = new AccountInterface();
    return instance;
}

std::string AccountInterface::getCustomAvatarString(eng::Array* values) {
    std::string joined;
    if (!values) return joined;
    for (size_t i = 0; i < values->count(); ++i) {
        if (i > 0) joined += ",";
        if (auto* text = values->objectAt<eng::String>(i)) joined += text->getString();
    }
    return joined;
}

std::string AccountInterface::getPlayerEmail() const {
    return StoredSettings::getString(settings::kPlayerEmail);
}

bool AccountInterface::isPlayerAuthenticated() const {
    return StoredSettings::getBool(settings::kHasPlayerAuthenticated);
}
