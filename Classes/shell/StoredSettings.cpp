/*
 * Reads and writes settings by key, supplying a default when the store has no value. Each getter
 * looks up the default for its own type and passes it to UserDefault along with the key. String
 * access first asks isCredentialKey, which sends the pass codes to CredentialStore instead.
 * Control-layout defaults come from the shared globals, so the launch code must have computed
 * those before an absent layout key is read.
 */
#include "shell/StoredSettings.h"

#include "engine/CredentialStore.h"
#include "engine/UserDefault.h"
#include "shell/SharedGlobals.h"

namespace {

using eng::CredentialStore;
using eng::UserDefault;

// Compares the text of the keys, not their pointers, so a key built at run time matches too.
bool isOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (auto k : keys)
        if (k == key) return true;
    return false;
}

}  // namespace

// Both getString and setString choose the store through this test, so they cannot disagree. Adding
// a key here makes a value already saved in the plain settings unreachable through this class.
bool StoredSettings::isCredentialKey(std::string_view key) {
    return key == settings::kPlayerCode || key == settings::kUrlCode;
}

bool StoredSettings::defaultBool(std::string_view key) {
    using namespace settings;
    return isOneOf(key, {kSound, kMusic, kBlood, kRetinaMode, kSyncCachedControls, kCheckSync});
}

int StoredSettings::defaultInt(std::string_view key) {
    using namespace settings;
    // Positions are whole points of the launch defaults.
    const struct {
        const char* key;
        // Pointers, so that only the matching global is read, with the value it has at the time of
        // the call.
        const float* value;
    } positions[] = {
        {kLeftPadX, &defaultLeftPadPos.x},    {kLeftPadY, &defaultLeftPadPos.y},
        {kRightPadX, &defaultRightPadPos.x},  {kRightPadY, &defaultRightPadPos.y},
        {kGrenadePosX, &defaultGrenadePos.x}, {kGrenadePosY, &defaultGrenadePos.y},
        {kPunchPosX, &defaultPunchPos.x},     {kPunchPosY, &defaultPunchPos.y},
        {kReloadPosX, &defaultReloadPos.x},   {kReloadPosY, &defaultReloadPos.y},
        {kZoomPosX, &defaultZoomPos.x},       {kZoomPosY, &defaultZoomPos.y},
        {kPickPosX, &defaultPickPos.x},       {kPickPosY, &defaultPickPos.y},
    };
    // The cast drops the fraction: a default of 62.5 reads as 62. A key outside the table falls
    // through to 0.
    for (const auto& p : positions)
        if (key == p.key) return static_cast<int>(*p.value);
    return 0;
}

float StoredSettings::defaultFloat(std::string_view key) {
    using namespace settings;
    // Unlike the positions, scales keep their fraction, so 0.8 stays 0.8; they have to be read
    // with getFloat, since defaultInt does not know these keys.
    const struct {
        const char* key;
        const float* value;
    } scales[] = {
        {kFirePadScl, &defaultFirePadScl}, {kMovePadScl, &defaultMovePadScl},
        {kGrenadeScl, &defaultGrenadeScl}, {kPunchScl, &defaultPunchScl},
        {kZoomScl, &defaultZoomScl},       {kReloadScl, &defaultReloadScl},
    };
    for (const auto& s : scales)
        if (key == s.key) return *s.value;
    return 0.0f;
}

std::string StoredSettings::defaultString(std::string_view key) {
    if (key == settings::kPlayerName) return "NOOBIE";
    if (key == settings::kStorageCipherKey) return settings::kDefaultStorageCipherKey;
    return "";
}

bool StoredSettings::getBool(std::string_view key) {
    return UserDefault::sharedUserDefault()->getBoolForKey(key, defaultBool(key));
}

int StoredSettings::getInt(std::string_view key) {
    return UserDefault::sharedUserDefault()->getIntegerForKey(key, defaultInt(key));
}

float StoredSettings::getFloat(std::string_view key) {
    return UserDefault::sharedUserDefault()->getFloatForKey(key, defaultFloat(key));
}

std::string StoredSettings::getString(std::string_view key) {
    // Returns before the default table is consulted, so defaultString plays no part for the pass
    // codes.
    if (isCredentialKey(key)) return CredentialStore::sharedCredentialStore()->getStringForKey(key);
    return UserDefault::sharedUserDefault()->getStringForKey(key, defaultString(key));
}

void StoredSettings::setBool(std::string_view key, bool value) {
    UserDefault::sharedUserDefault()->setBoolForKey(key, value);
}

void StoredSettings::setInt(std::string_view key, int value) {
    UserDefault::sharedUserDefault()->setIntegerForKey(key, value);
}

void StoredSettings::setFloat(std::string_view key, float value) {
    UserDefault::sharedUserDefault()->setFloatForKey(key, value);
}

void StoredSettings::setString(std::string_view key, const std::string& value) {
    if (isCredentialKey(key)) {
        CredentialStore::sharedCredentialStore()->setStringForKey(key, value);
        // Leaving here is what keeps a pass code from also being written to the plain settings
        // below.
        return;
    }
    UserDefault::sharedUserDefault()->setStringForKey(key, value);
}
