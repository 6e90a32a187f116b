#include "PlatformClasses/AccountInterface.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "shell/WebServiceRequest.h"
#include "shell/WebSessionLink.h"

namespace {

constexpr const char* kLoginPath = "/games/brambleton2/api/login";
constexpr int kLoginReadTimeout = 20;

std::string& sessionToken() {
    static std::string token;
    return token;
}

WebSessionLink* sessionLink = nullptr;

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The instance lives for the whole process; replies reach it through this.
std::shared_ptr<const bool> lifetime() {
    static const auto alive = std::make_shared<const bool>(true);
    return alive;
}

}  // namespace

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

std::string AccountInterface::getPlayerEmail() {
    return StoredSettings::getString(settings::kPlayerEmail);
}

void AccountInterface::setPlayerEmail(const std::string& email) {
    std::string lower = email;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    StoredSettings::setString(settings::kPlayerEmail, trimmed(lower));
}

std::string AccountInterface::getPlayerCode() {
    return StoredSettings::getString(settings::kPlayerCode);
}

void AccountInterface::setPlayerCode(const std::string& code) {
    const std::string secret = trimmed(code);
    StoredSettings::setString(settings::kPlayerCode, secret);
    if (secret.empty()) StoredSettings::setBool(settings::kAutoLogin, false);
}

std::string AccountInterface::getPlayerIdentity() {
    const std::string email = getPlayerEmail();
    return email.empty() ? ApplicationInterface::getClaimedClientIdentity() : email;
}

bool AccountInterface::hasCredentials() {
    return !getPlayerEmail().empty() && !getPlayerCode().empty();
}

bool AccountInterface::isPlayerAuthenticated() {
    return StoredSettings::getBool(settings::kHasPlayerAuthenticated);
}

void AccountInterface::setPlayerEmailSubmitted(bool submitted) {
    StoredSettings::setBool(settings::kPlayerEmailSubmitted, submitted);
    if (!submitted) StoredSettings::setBool(settings::kPlayerAccountExists, false);
}

const std::string& AccountInterface::getSessionToken() {
    return sessionToken();
}

void AccountInterface::setSessionToken(const std::string& token) {
    sessionToken() = token;
}

void AccountInterface::setContentJsonHttpHeader(std::vector<std::string>& headers) {
    headers.push_back("Content-Type: application/json; charset=utf-8");
    headers.push_back("Accept: application/json");
    headers.push_back("Accept-Charset: utf-8");
}

void AccountInterface::setBasicAuthHttpHeader(const std::string& identity, const std::string& secret,
                                              std::vector<std::string>& headers) {
    if (identity.empty() || secret.empty()) return;
    headers.push_back("Authorization: Basic " +
                      ApplicationInterface::base64StringEncode(identity + ":" + secret));
}

void AccountInterface::setSessionHttpHeader(std::vector<std::string>& headers) {
    if (!sessionToken().empty()) headers.push_back("Session-Token:" + sessionToken());
}

void AccountInterface::setDefaultBasicAuthHttpHeader(std::vector<std::string>& headers) {
    setBasicAuthHttpHeader(getPlayerIdentity(), getPlayerCode(), headers);
}

void AccountInterface::setDefaultCorvantaHttpHeader(std::vector<std::string>& headers) {
    setContentJsonHttpHeader(headers);
    setDefaultBasicAuthHttpHeader(headers);
    setSessionHttpHeader(headers);
}

void AccountInterface::setWebSessionLink(WebSessionLink* link) {
    sessionLink = link;
}

WebSessionLink* AccountInterface::getWebSessionLink() {
    return sessionLink;
}

void AccountInterface::login(bool silent) {
    if (isPlayerAuthenticated() && sessionLink && sessionLink->checkCurrentSessionIsValid()) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::CodeAccept);
        return;
    }
    if (getPlayerCode().empty()) return;
    silentLogin_ = silent;
    loginInFlight_ = true;
    const std::string body = "{\"claimedPlatform\":" + std::to_string(ApplicationInterface::getPlatformId()) +
                             ",\"endianState\": " + (ApplicationInterface::isBigEndian() ? "2" : "1") + "}";
    WebServiceRequest::send(WebServiceRequest::Method::Post, kLoginPath, body, kLoginReadTimeout, "",
                            lifetime(),
                            [this](const WebServiceReply& reply) { onLoginRequestCompleted(reply); });
}

void AccountInterface::onLoginRequestCompleted(const WebServiceReply& reply) {
    loginInFlight_ = false;
    if (reply.isSuccess()) {
        ApplicationInterface::reportLogin(reply.status, "", true);
        if (!ApplicationInterface::hasClaimedClientIdentity()) {
            const std::string email = getPlayerEmail();
            if (!email.empty())
                ApplicationInterface::setClaimedClientIdentity(email);
            else
                ApplicationInterface::pickClaimedClientIdentity();
        }
        StoredSettings::setBool(settings::kHasPlayerAuthenticated, true);
        StoredSettings::setBool(settings::kAutoLogin, true);
        rapidjson::Document document;
        document.Parse(reply.body.c_str(), reply.body.size());
        if (sessionLink) sessionLink->processSessionResponseFromJsonDoc(document);
        NetworkManagerBridge::notifySessionRequestCompleted(true);
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::LoginSuccess);
        return;
    }
    if (reply.status == 401) {
        clearSession();
        ApplicationInterface::reportLogin(reply.status, reply.error, false);
        return;
    }
    ApplicationInterface::reportHttpError("Login", reply.status, reply.error);
}

void AccountInterface::logout() {
    setPlayerEmailSubmitted(false);
    setPlayerEmail("");
    setPlayerCode("");
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, false);
    if (sessionLink) sessionLink->invalidateCorvantaSession();
    profilePoints_ = 0;
    StoredSettings::setString(settings::kPlayerName, "NOOBIE");
    StoredSettings::setInt(settings::kPlayerSkin, 0);
    StoredSettings::setBool(settings::kSyncCachedControls, true);
    for (const char* key : {settings::kPlayerGID, settings::kCachedPurchasedItems, settings::kCachedControls,
                            settings::kFriendCache, settings::kRecentPlayers})
        StoredSettings::setString(key, "");
    ApplicationInterface::clearIdentity();
    ApplicationInterface::reportLogout();
}

void AccountInterface::clearSession() {
    const std::string email = getPlayerEmail();
    logout();
    StoredSettings::setString(settings::kPlayerEmail, email);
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
