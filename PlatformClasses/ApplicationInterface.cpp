/*
 * Wraps calls to the Java activity and builds the texts that go with them. Identities are read
 * through two in-memory caches backed by StoredSettings and guarded by one mutex. Diagnostics
 * gather their values through the class's own getters into one JSON object, which is then base64
 * encoded and percent-escaped. Event reports are built line by line with eventLine and handed over
 * by reportEvent. The early quit check, its message box and showInterstitial are tied together by
 * the stored quit count, which showInterstitial sets back to 0.
 */
#include "PlatformClasses/ApplicationInterface.h"

#include <curl/curl.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <mutex>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/DesktopActivity.h"
#include "PlatformClasses/JavaCall.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "PlatformClasses/QuitAdCheckInterface.h"
#include "engine/GLView.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/String.h"
#include "shell/AMessageBox.h"
#include "shell/EncipheredStorage.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace {

// Percent-encoding as the web service expects it (curl's, which needs no handle).
std::string urlEscaped(const std::string& text) {
    // The result is allocated by curl, so it is copied and then released with curl_free. Base64
    // text needs this step because "+", "/" and "=" have meanings of their own in a URL; they
    // become %2B, %2F and %3D.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

// A JNI descriptor: no arguments, returns a String. It must match the Java method exactly, or the
// lookup does not find the method.
constexpr const char* kStringResult = "()Ljava/lang/String;";
constexpr const char* kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr const char* kEventSeparator = "<<::>>";

std::string& claimedIdentityCache() {
    static std::string cache;
    return cache;
}

std::string& deviceIdentityCache() {
    static std::string cache;
    return cache;
}

// The activity's threads read the identities too.
std::mutex& identityMutex() {
    static std::mutex mutex;
    return mutex;
}

// The caller must hold identityMutex. An empty cache means "not read yet", so while no identity is
// stored every call goes back to the settings, and an identity stored later is still picked up.
std::string cachedSettingLocked(std::string& cache, const char* key) {
    if (cache.empty()) {
        std::string stored = StoredSettings::getString(key);
        if (!stored.empty()) cache = stored;
    }
    return cache;
}

std::string cachedSetting(std::string& cache, const char* key) {
    std::lock_guard lock(identityMutex());
    return cachedSettingLocked(cache, key);
}

void storeIfChanged(std::string& cache, const char* key, const std::string& identity) {
    std::lock_guard lock(identityMutex());
    // Uses the Locked variant because the mutex is already held here and std::mutex cannot be
    // locked twice by one thread. An unchanged identity causes no write to the settings.
    if (identity == cachedSettingLocked(cache, key)) return;
    StoredSettings::setString(key, identity);
    cache = identity;
}

eng::Size frameSize() {
    return eng::GLView::sharedGLView()->getFrameSize();
}

eng::Array* singleButton(const char* title) {
    eng::Array* buttons = eng::Array::create();
    buttons->addObject(eng::String::create(title));
    return buttons;
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeField(JsonWriter& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeField(JsonWriter& w, const char* key, int value) {
    w.Key(key);
    w.Int(value);
}

// A plain string literal passed as the value would land in this overload, since a pointer converts
// to bool before it converts to std::string. Pass text as std::string, as the "PCT" field does.
void writeField(JsonWriter& w, const char* key, bool value) {
    w.Key(key);
    w.Bool(value);
}

void writePlatformFields(JsonWriter& w) {
    writeField(w, "DVER", ApplicationInterface::getPlatformDiagnosticVersion());
    writeField(w, "PMID", ApplicationInterface::getPlatformSharedIdentity());
    writeField(w, "PDID", ApplicationInterface::getPlatformDeviceIdentity());
    writeField(w, "OSV", ApplicationInterface::getPlatformOSVersion());
    writeField(w, "PFM", ApplicationInterface::getPlatformModel());
    writeField(w, "APN", ApplicationInterface::getPackageName());
    writeField(w, "AAT", ApplicationInterface::getApplicationLabel());
    writeField(w, "BLD", ApplicationInterface::getAppBuild());
    writeField(w, "AID", ApplicationInterface::getAdIds());
    writeField(w, "TPC", ApplicationInterface::getThirdPartyConfigDiagnostic());
}

// The private client token is a secret: diagnostics carry its field empty.
void writeClientFields(JsonWriter& w, bool withTokenField) {
    // May be null when no bridge exists yet; "HSR" is then false. Writing diagnostics does not
    // create one.
    const NetworkManagerBridge* network = NetworkManagerBridge::existing();
    writeField(w, "DVER", ApplicationInterface::getPlatformDiagnosticVersion());
    writeField(w, "PMID", ApplicationInterface::getPlatformSharedIdentity());
    writeField(w, "PDID", ApplicationInterface::getPlatformDeviceIdentity());
    writeField(w, "VER", ApplicationInterface::getAppVersion());
    writeField(w, "BLD", ApplicationInterface::getAppBuild());
    writeField(w, "CAV", ApplicationInterface::getClaimedAvatarName());
    writeField(w, "CID", ApplicationInterface::getClaimedClientIdentity());
    writeField(w, "DID", ApplicationInterface::getDeviceIdentity());
    writeField(w, "OST", ApplicationInterface::getOSType());
    writeField(w, "PID", ApplicationInterface::getPlatformId());
    if (withTokenField) writeField(w, "PCT", std::string());
    writeField(w, "HSR", network && network->hasCompletedSessionRequest());
    writeField(w, "IIR", NetworkManagerBridge::isInternetReachable());
    writeField(w, "GPG", ApplicationInterface::isGpgsInstalled());
    writeField(w, "TAB", ApplicationInterface::isTabletDisplay());
    writeField(w, "BIG", ApplicationInterface::isBigEndian());
    w.Key("ASC");
    w.Double(ApplicationInterface::aspectCorrection());
    writeField(w, "HPQ", ApplicationInterface::hasFenwhistleInstalled());
    writeField(w, "HQM", ApplicationInterface::hasQuillmoorInstalled());
    writeField(w, "HKV", ApplicationInterface::hasBrambletonInstalled());
    writeField(w, "HWL", ApplicationInterface::hasTamberlineInstalled());
    writeField(w, "TPC", ApplicationInterface::getThirdPartyConfigDiagnostic());
}

// Turns the chosen fields into JSON, then base64, then percent-escaped text. A reader has to undo
// the steps in the opposite order. The platform fields, when asked for, come before the client
// fields in the same object.
std::string encodedDocument(bool platformFields, bool tokenField) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    if (platformFields) writePlatformFields(writer);
    writeClientFields(writer, tokenField);
    writer.EndObject();
    const std::string json(buffer.GetString(), buffer.GetSize());
    return urlEscaped(ApplicationInterface::base64StringEncode(json));
}

void onEarlyQuitAdClosed(int, eng::Ref*, eng::Ref* holder) {
    auto* node = dynamic_cast<eng::Node*>(holder);
    if (!node) return;
    // The user data is an untyped pointer, so it must be cast to exactly the type that
    // checkQuitEarlyAd stored.
    if (auto* listener = static_cast<QuitAdCheckInterface*>(node->getUserData()))
        listener->onQuitAdCheckFinished();
    // The listener has been told by now. This call also zeroes the quit count, so the next
    // checkQuitEarlyAd returns false until a new quit is counted.
    ApplicationInterface::showInterstitial();
}

}  // namespace

std::string ApplicationInterface::getClaimedClientIdentity() {
    return cachedSetting(claimedIdentityCache(), settings::kClaimedClientIdentity);
}

std::string ApplicationInterface::getDeviceIdentity() {
    return cachedSetting(deviceIdentityCache(), settings::kDeviceIdentity);
}

void ApplicationInterface::setClaimedClientIdentity(const std::string& identity) {
    storeIfChanged(claimedIdentityCache(), settings::kClaimedClientIdentity, identity);
}

void ApplicationInterface::setDeviceIdentity(const std::string& identity) {
    storeIfChanged(deviceIdentityCache(), settings::kDeviceIdentity, identity);
}

void ApplicationInterface::clearIdentity() {
    // The settings are emptied before the caches. The other way round, a read from another thread
    // in between could fill a cache again with the old identity.
    StoredSettings::setString(settings::kClaimedClientIdentity, "");
    StoredSettings::setString(settings::kDeviceIdentity, "");
    resetIdentityCache();
}

void ApplicationInterface::resetIdentityCache() {
    // One lock covers both caches, so no reader sees one cleared and the other not.
    std::lock_guard lock(identityMutex());
    claimedIdentityCache().clear();
    deviceIdentityCache().clear();
}

void ApplicationInterface::pickClaimedClientIdentity() {
    JavaCall::activityVoid("requestIdentity", "()V");
}

std::string ApplicationInterface::getClaimedAvatarName() {
    return StoredSettings::getString(settings::kPlayerName);
}

// A frame of 2048x1536 has the ratio 1.33 and counts as a tablet; 1920x1080 has 1.78 and does not.
// A height of 0 gives false instead of a division by zero.
bool ApplicationInterface::isTabletDisplay() {
    const eng::Size frame = frameSize();
    return frame.height > 0 && frame.width / frame.height < 1.5f;
}

// The frame's ratio relative to 16:9: 1920x1080 gives 1.0 and 2048x1536 gives 0.75. Without a
// usable height the neutral 1.0 is returned.
float ApplicationInterface::aspectCorrection() {
    const eng::Size frame = frameSize();
    return frame.height > 0 ? (frame.width / frame.height) / 1.7777778f : 1.0f;
}

float ApplicationInterface::viewFactor() {
    return VIEW_2X_MODE ? 0.75f : 1.0f;
}

int ApplicationInterface::getMapCount() {
    return mapNames ? static_cast<int>(mapNames->count()) : 0;
}

// Not a silent query: each call opens the alert, so do not poll it.
bool ApplicationInterface::isVideoRecordingAvailable() {
    AMessageBox::showAlert(
        nullptr, "Kamcord has been discontinued.",
        "Video recording using Kamcord has been disabled until a replacement can be found.",
        singleButton("OK"), nullptr, nullptr);
    return false;
}

void ApplicationInterface::exit() {
    // Without a Java VM (the desktop host) the host answers.
    if (!eng::JniHelper::getJavaVM()) {
        // Calling an empty std::function throws, hence the test before the call.
        if (const auto& requestExit = kv2::natives::desktopActivity().requestExit) requestExit();
        return;
    }
    JavaCall::activityVoid("requestExit", "()V");
}

std::string ApplicationInterface::getAppVersion() {
    return JavaCall::activityString("getApplicationVersionName", kStringResult);
}
std::string ApplicationInterface::getAppBuild() {
    return JavaCall::activityString("getApplicationVersionCode", kStringResult);
}
std::string ApplicationInterface::getPlatformOSVersion() {
    return JavaCall::activityString("getPlatformOsVersion", kStringResult);
}
std::string ApplicationInterface::getPlatformModel() {
    return JavaCall::activityString("getPlatformModel", kStringResult);
}
std::string ApplicationInterface::getPackageName() {
    return JavaCall::activityString("getAppPackageName", kStringResult);
}
std::string ApplicationInterface::getApplicationLabel() {
    return JavaCall::activityString("getApplicationLabel", kStringResult);
}
std::string ApplicationInterface::getThirdPartyConfigDiagnostic() {
    return JavaCall::activityString("getThirdPartyConfigDiagnostic", kStringResult);
}
std::string ApplicationInterface::getAdIds() {
    return JavaCall::activityString("getAdIds", kStringResult);
}
bool ApplicationInterface::isGpgsInstalled() {
    return JavaCall::activityBool("isGooglePlayServicesAvailable", "()Z");
}
bool ApplicationInterface::isGpgsReady() {
    return JavaCall::activityBool("isGpgReady", "()Z");
}
bool ApplicationInterface::initGPGS() {
    return JavaCall::activityBool("initGPGS", "()Z");
}

std::string ApplicationInterface::base64StringEncode(const std::string& bytes) {
    std::string out;
    // Four characters for every started group of three bytes, so out does not have to grow in the
    // loop.
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        // Three bytes form a 24-bit number, with zeros in place of bytes past the end. The cast to
        // unsigned char matters for bytes from 0x80 up, whose sign bits would otherwise spill over
        // the bytes already collected.
        uint32_t chunk = 0;
        for (size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        // n bytes yield n + 1 characters and the rest is "=". For "Ma" the chunk is 0x4D6100,
        // whose 6-bit parts 19, 22 and 4 give "TWE", followed by one "=".
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kBase64Alphabet[(chunk >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::string ApplicationInterface::base64StringDecode(const std::string& text) {
    std::string out;
    // Encoded text comes in groups of four. Empty input passes this test and also gives "", so the
    // result alone does not tell it from a rejected text.
    if (text.size() % 4 != 0) return out;
    std::array<int, 256> values;
    values.fill(-1);
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
    for (size_t i = 0; i < text.size(); i += 4) {
        int padding = 0;
        // Padding is recognised only at the end of the last group. A "=" anywhere else has no
        // entry in the table and makes the whole text invalid.
        if (i + 4 == text.size() && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
        uint32_t chunk = 0;
        for (int k = 0; k < 4; ++k) {
            // Padding positions shift in zeros so that the bytes end up at the same places as in a
            // full group. "TQ==" gives 0x4D0000, from which only the top byte "M" is written.
            if (k >= 4 - padding) {
                chunk <<= 6;
                continue;
            }
            const int v = values[static_cast<unsigned char>(text[i + k])];
            // One foreign character, a line break included, discards what has been decoded so far.
            if (v < 0) return "";
            chunk = (chunk << 6) | static_cast<uint32_t>(v);
        }
        out += static_cast<char>((chunk >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((chunk >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(chunk & 0xFF);
    }
    return out;
}

// The key is written as it is, so it must not contain the separator or a line break; the callers
// here pass fixed words.
std::string ApplicationInterface::eventLine(const std::string& key, const std::string& value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // The backslash itself is doubled, so that a backslash followed by "n" in the value stays
        // distinct from an escaped line break.
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (value.compare(i, 6, kEventSeparator) == 0) {
            // The backslash breaks up the separator: "a<<::>>b" becomes "a<<\::>>b". Together with
            // the loop's own step, the jump of 5 passes over all six characters.
            escaped += "<<\\::>>";
            i += 5;
        } else {
            escaped += c;
        }
    }
    return key + kEventSeparator + escaped + "\n";
}

void ApplicationInterface::reportEvent(const std::string& name, const std::string& text) {
    JavaCall::activityVoid("reportEvent", "(Ljava/lang/String;Ljava/lang/String;)V", name, text);
}

void ApplicationInterface::reportHttpError(const std::string& action, int code, const std::string& error) {
    std::string text = eventLine("code", std::to_string(code)) + eventLine("action", action);
    // The line is left out when there is no error text, so its absence means "none reported".
    if (!error.empty()) text += eventLine("error", error);
    reportEvent("HTTP_ERROR", text);
}

// Code 200 without an error text gives "code<<::>>200\nsuccess<<::>>true\n".
void ApplicationInterface::reportLogin(int code, const std::string& error, bool success) {
    std::string text = eventLine("code", std::to_string(code));
    if (!error.empty()) text += eventLine("error", error);
    text += eventLine("success", success ? "true" : "false");
    reportEvent("LOGIN", text);
}

// Goes out under the same event name as reportLogin. What sets a retry apart is the "retry_count"
// line in place of the "success" line.
void ApplicationInterface::reportLoginRetry(int code, const std::string& error, int retryCount) {
    std::string text = eventLine("code", std::to_string(code));
    if (!error.empty()) text += eventLine("error", error);
    text += eventLine("retry_count", std::to_string(retryCount));
    reportEvent("LOGIN", text);
}

void ApplicationInterface::reportLogout() {
    reportEvent("LOGOUT", "");
}

void ApplicationInterface::reportAppConfigRequestCompleted(bool success) {
    reportEvent("APP_CONFIG_REQUEST_COMPLETED", eventLine("success", success ? "true" : "false"));
}

void ApplicationInterface::updateWithAppConfig(const std::string& config) {
    JavaCall::activityVoid("updateWithAppConfig", "(Ljava/lang/String;)V", config);
}

std::string ApplicationInterface::getFullDiagnosticProperties() {
    return encodedDocument(true, true);
}

// The first line is readable text and includes the player's e-mail address. After a blank line
// follows the encoded document, here without the platform fields and without the "PCT" field.
std::string ApplicationInterface::getDiagnosticProperties() {
    AccountInterface* account = AccountInterface::sharedAccountInterface();
    std::string text = "VER:" + getAppVersion() + " OST:" + std::to_string(getOSType()) +
                       " CID:" + getClaimedClientIdentity() + " CAV:" + getClaimedAvatarName() +
                       " AAE:" + account->getPlayerEmail() +
                       " ALS:" + (account->isPlayerAuthenticated() ? "1" : "0");
    text += "\n\n";
    text += encodedDocument(false, false);
    text += getEncodedPlatformSpecificDiagnosticMessageBody();
    text += "\n";
    return text;
}

void ApplicationInterface::createAdBanner() {
    JavaCall::activityVoid("createAdBanner", "()V");
}
void ApplicationInterface::removeAdBanner() {
    JavaCall::activityVoid("removeAdBanner", "()V");
}
void ApplicationInterface::prepareInterstitial() {
    JavaCall::activityVoid("prepareInterstitial", "()V");
}

void ApplicationInterface::showInterstitial() {
    // Reset before the activity is asked, so the count is cleared whether or not an ad appears.
    StoredSettings::setInt(settings::kQuitCount, 0);
    JavaCall::activityVoid("showInterstitial", "()V");
}

// True means that the box is open and the listener will hear from onEarlyQuitAdClosed later. On
// false the listener is not called, and the caller has to go on by itself.
bool ApplicationInterface::checkQuitEarlyAd(QuitAdCheckInterface* listener) {
    if (!listener) return false;
    if (StoredSettings::getInt(settings::kQuitCount) <= 0 || gameType != 4) return false;
    // An otherwise empty node that carries the listener through the message box to the callback.
    // It holds just the bare pointer, so the listener must live until the box has closed.
    eng::Node* holder = eng::Node::create();
    // The box keeps the holder until it closes.
    holder->setUserData(listener);
    AMessageBox::showAlert(onEarlyQuitAdClosed, "Early Quit Ad",
                           "You must view a Pop-up Ad because you previously quit a match before it ended.",
                           singleButton("OK"), nullptr, holder);
    return true;
}

bool ApplicationInterface::canOpenApp(const std::string& package) {
    return JavaCall::activityBool("isAppInstalled", "(Ljava/lang/String;)Z", package);
}

void ApplicationInterface::openURL(const std::string& uri) {
    if (!eng::JniHelper::getJavaVM()) {
        if (const auto& open = kv2::natives::desktopActivity().openUrl) open(uri);
        return;
    }
    JavaCall::activityVoid("openUri", "(Ljava/lang/String;)V", uri);
}

void ApplicationInterface::adClicked(int number) {
    if (number == 1)
        openBrambletonAppLink();
    else
        openDeveloperLink();
}

std::string ApplicationInterface::storeFile(const std::string& key, const std::string& text) {
    return EncipheredStorage::storeFile(key, text);
}

std::string ApplicationInterface::restoreFile(const std::string& key, const std::string& stored) {
    return EncipheredStorage::restoreFile(key, stored);
}

std::string ApplicationInterface::getStorageCipherKey() {
    return StoredSettings::getString(settings::kStorageCipherKey);
}

bool ApplicationInterface::storeEnciphered(const std::string& settingKey, const std::string& text) {
    const std::string stored = storeFile(getStorageCipherKey(), text);
    // An empty result for non-empty text means that enciphering failed. Returning here keeps the
    // previous value; an empty text is allowed to store an empty result.
    if (stored.empty() && !text.empty()) return false;
    StoredSettings::setString(settingKey, stored);
    return true;
}

// The key is read from the settings at each call, as in storeEnciphered. If that setting changes
// in between, restoreFile gets a different key from the one the text was stored with.
std::string ApplicationInterface::restoreEnciphered(const std::string& settingKey) {
    return restoreFile(getStorageCipherKey(), StoredSettings::getString(settingKey));
}
