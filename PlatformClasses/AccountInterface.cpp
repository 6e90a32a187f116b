#include "PlatformClasses/AccountInterface.h"

#include <array>
#include <cstdlib>

#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace {

// "CachedControls": the version "1", then the six scales and the fourteen
// coordinates in this order.
constexpr int kControlsVersion = 1;
constexpr size_t kControlScaleCount = 6;
constexpr size_t kControlFieldCount = 1 + kControlScaleCount + 14;

struct ControlScale {
    const char* key;
    float* value;
};
struct ControlPosition {
    const char* keyX;
    const char* keyY;
    eng::Point* value;
};

const std::array<ControlScale, kControlScaleCount> kControlScales = {{
    {settings::kFirePadScl, &FIRE_PAD_SCL},
    {settings::kMovePadScl, &MOVE_PAD_SCL},
    {settings::kPunchScl, &PUNCH_SCL},
    {settings::kZoomScl, &ZOOM_SCL},
    {settings::kGrenadeScl, &GRENADE_SCL},
    {settings::kReloadScl, &RELOAD_SCL},
}};
const std::array<ControlPosition, 7> kControlPositions = {{
    {settings::kLeftPadX, settings::kLeftPadY, &LEFT_PAD},
    {settings::kRightPadX, settings::kRightPadY, &RIGHT_PAD},
    {settings::kGrenadePosX, settings::kGrenadePosY, &GRENADE_POS},
    {settings::kPunchPosX, settings::kPunchPosY, &PUNCH_POS},
    {settings::kReloadPosX, settings::kReloadPosY, &RELOAD_POS},
    {settings::kZoomPosX, settings::kZoomPosY, &ZOOM_POS},
    {settings::kPickPosX, settings::kPickPosY, &PICK_POS},
}};

}  // namespace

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

void AccountInterface::applyControlVariables() const {
    std::array<float, kControlScaleCount> scales{};
    std::array<int, kControlPositions.size() * 2> coordinates{};
    for (size_t i = 0; i < kControlScales.size(); ++i)
        scales[i] = StoredSettings::getFloat(kControlScales[i].key);
    for (size_t i = 0; i < kControlPositions.size(); ++i) {
        coordinates[2 * i] = StoredSettings::getInt(kControlPositions[i].keyX);
        coordinates[2 * i + 1] = StoredSettings::getInt(kControlPositions[i].keyY);
    }
    // The profile's copy wins when it is of the known version and complete.
    const std::string cached = StoredSettings::getString(settings::kCachedControls);
    const std::vector<std::string> fields =
        cached.empty() ? std::vector<std::string>() : splitString(cached, ",");
    if (fields.size() >= kControlFieldCount && std::atoi(fields[0].c_str()) == kControlsVersion) {
        for (size_t i = 0; i < scales.size(); ++i) scales[i] = std::strtof(fields[1 + i].c_str(), nullptr);
        for (size_t i = 0; i < coordinates.size(); ++i)
            coordinates[i] =
                static_cast<int>(std::strtol(fields[1 + scales.size() + i].c_str(), nullptr, 10));
    }
    for (size_t i = 0; i < kControlScales.size(); ++i) *kControlScales[i].value = scales[i];
    for (size_t i = 0; i < kControlPositions.size(); ++i)
        *kControlPositions[i].value =
            eng::Point(static_cast<float>(coordinates[2 * i]), static_cast<float>(coordinates[2 * i + 1]));
}
