/*
 * Signs the player in and up against the web service, keeps his stored account, builds the request
 * headers and holds the cached profile state and the touch control layout. A sign-in goes from
 * login() through sendLogin() to onLoginRequestCompleted(), which hands the session to the session
 * link and the rest of the work to the profile link, and ends with the SignInSettled notification.
 * Replies come back asynchronously and are matched to the account by generation_, which start(),
 * logout() and a sign-in by link raise. Credentials and flags live in the stored settings, while
 * the session token stays in memory. start() must have run first, and getInstance() sees to that.
 */
#include "PlatformClasses/AccountInterface.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/CredentialStore.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "shell/AMessageBox.h"
#include "shell/AccountProfileLink.h"
#include "shell/Helpers.h"
#include "shell/JsonBody.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/StoredSettings.h"
#include "shell/WebServiceRequest.h"
#include "shell/WebSessionLink.h"

namespace {

constexpr const char* kLogTag = "Account";
constexpr int kSoundGrenade1 = 13;
constexpr int kSoundRicochet = 16;
// Buttons are numbered from 0 in the order of their captions, so RETRY in {"CANCEL", "RETRY"} and
// YES in {"NO", "YES"} are both 1. Reordering a caption list changes what its handler does.
constexpr int kRetryButton = 1;
constexpr int kYesButton = 1;

// Held in a function-local static, so it exists at the first call, whatever order the globals of
// other files are built in. It is not written to the stored settings here; start() empties it.
std::string& sessionToken() {
    static std::string token;
    return token;
}

// Neither link is owned here, and both may be null: each use in this file checks first. An owner
// that destroys its link must set it back to null before that.
WebSessionLink* sessionLink = nullptr;
AccountProfileLink* profileLink = nullptr;

// Strips spaces only; tabs and line breaks stay. Text made of nothing but spaces becomes empty, so
// the callers can treat it as no value.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string lowerCased(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The instance lives for the whole process; replies reach it through this.
std::shared_ptr<const bool> lifetime() {
    static const auto alive = std::make_shared<const bool>(true);
    return alive;
}

void post(const char* name, eng::Ref* object = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

void playSound(int id) {
    if (sndEng) sndEng->playSound(id);
}

eng::Array* captions(std::initializer_list<const char*> titles) {
    eng::Array* array = eng::Array::create();
    for (const char* title : titles) array->addObject(eng::String::create(title));
    return array;
}

// printf-style text with the argument as data, never as a format.
std::string formatted(const char* format, long value) {
    // Longer text is cut to 127 characters. The value arrives as a long, so the format has to use
    // %ld even though the callers pass an int status.
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string withText(const std::string& before, const std::string& value, const std::string& after) {
    return before + value + after;
}

// An account reply's class: success 200-299; unreachable 503, 403 or no reply.
bool isUnreachable(int status) {
    return status == 503 || status == 403 || status == -1;
}

// Never reports a parse error: after a failed parse the new document is still null, so the
// IsObject() tests in textMember() and isCompleteSession() turn bad JSON into "nothing found".
rapidjson::Document parseBody(const std::string& body) {
    rapidjson::Document document;
    document.Parse(body.c_str(), body.size());
    return document;
}

// A member that is present and a non-empty string.
std::string textMember(const rapidjson::Value& document, const char* key) {
    if (!document.IsObject()) return "";
    const auto it = document.FindMember(key);
    if (it == document.MemberEnd() || !it->value.IsString()) return "";
    // Copies by length rather than up to the first zero byte, so an escaped zero inside the JSON
    // string does not cut the value short.
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// The four parts a sign-in reply must carry to be a session.
bool isCompleteSession(const rapidjson::Value& document) {
    if (!document.IsObject()) return false;
    const auto ttl = document.FindMember("ttl");
    // A ttl of 0, a negative one, or one sent as a string such as "3600" makes the whole session
    // incomplete.
    const bool liveTtl = ttl != document.MemberEnd() && ttl->value.IsNumber() && ttl->value.GetDouble() > 0;
    return liveTtl && !textMember(document, "st").empty() && !textMember(document, "pct").empty() &&
           !textMember(document, "sct").empty();
}

// "CachedControls": the version "1", then the six scales and the fourteen
// coordinates in this order.
constexpr int kControlsVersion = 1;
constexpr size_t kControlScaleCount = 6;
// 1 + 6 + 14 = 21 fields: field 0 is the version, fields 1 to 6 the scales, fields 7 to 20 the x
// and y of the seven positions.
constexpr size_t kControlFieldCount = 1 + kControlScaleCount + 14;
constexpr float kMinControlScale = 0.4f;
constexpr float kMaxControlScale = 1.5f;

// Ties a stored setting to the live global that holds the scale. The pointer is written by
// applyControlVariables() and read by saveControlVariables().
struct ControlScale {
    const char* key;
    float* value;
};
struct ControlPosition {
    const char* keyX;
    const char* keyY;
    eng::Point* value;
};

// The order of this table and of the next one is the field order of "CachedControls". Moving or
// inserting an entry makes texts that are already saved load into the wrong controls, unless
// kControlsVersion changes with it.
const std::array<ControlScale, kControlScaleCount> kControlScales = {{
    {settings::kFirePadScl, &FIRE_PAD_SCL},
    {settings::kMovePadScl, &MOVE_PAD_SCL},
    {settings::kPunchScl, &PUNCH_SCL},
    {settings::kZoomScl, &ZOOM_SCL},
    {settings::kGrenadeScl, &GRENADE_SCL},
    {settings::kReloadScl, &RELOAD_SCL},
}};
// Seven entries of two coordinates give the 14 in kControlFieldCount; the two must change
// together.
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

// Created once and never deleted, which is what lets reply callbacks hold a plain this. start()
// runs inside the static's initializer, so nothing it reaches may call getInstance(): re-entering
// the initialization of a function-local static is undefined.
AccountInterface* AccountInterface::getInstance() {
    static AccountInterface* instance = [] {
        auto* created = new AccountInterface();
        created->start();
        return created;
    }();
    return instance;
}

// Brings the object to the signed-out state of a fresh launch. The authenticated flag is stored
// but must not outlive the process, because the session token does not; the e-mail and code stay,
// so a new sign-in can use them.
void AccountInterface::start() {
    silentLogin_ = recover_ = false;
    loginInFlight_ = signUpInFlight_ = downloadInFlight_ = uploadInFlight_ = false;
    signInPending_ = linkQuestionOpen_ = false;
    transportRetries_ = 0;
    // Raised rather than reset, so a reply to a request sent before this point no longer matches
    // and is dropped.
    ++generation_;
    profileId_ = 0;
    avatarId_ = avatarVersion_ = profilePoints_ = 0;
    scoreOverride_ = false;
    marks_ = {};
    sessionToken().clear();
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, false);
    StoredSettings::setString(settings::kPlayerCount, "?");
    // Comes before checkLoginViaURL(), so a link code lying in the plain settings has already been
    // moved when the waiting link is read.
    moveSecretsIntoCredentialStore();
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    // Removing first keeps a repeated start() from registering a second observer, which would
    // handle each link twice.
    center->removeObserver(this, notification::Login);
    center->addObserver(this, notification::Login, [this](eng::Ref* link) { onLoginURL(link); });
    checkLoginViaURL();
}

// Moves the player code and the link code from the plain settings to the credential store. The
// value is stored before the plain copy is emptied, so an interruption between the two steps
// leaves two copies rather than none, and the next start finishes the job.
void AccountInterface::moveSecretsIntoCredentialStore() {
    auto* plain = eng::UserDefault::sharedUserDefault();
    auto* store = eng::CredentialStore::sharedCredentialStore();
    for (const char* key : {settings::kPlayerCode, settings::kUrlCode}) {
        if (!plain->hasKey(key)) continue;
        const std::string value = plain->getStringForKey(key);
        if (value.empty()) continue;
        // The store's entry wins; a plain copy found beside it is only erased.
        if (!store->hasKey(key)) store->setStringForKey(key, value);
        plain->setStringForKey(key, "");
        eng::logMessage(eng::LogLevel::Info, kLogTag, "took a plain secret out of the stored settings");
    }
}

// Stored account.

std::string AccountInterface::getPlayerEmail() {
    return StoredSettings::getString(settings::kPlayerEmail);
}

void AccountInterface::setPlayerEmail(const std::string& email) {
    // Lower case and without outer spaces, so later comparisons do not depend on how the player
    // typed it.
    StoredSettings::setString(settings::kPlayerEmail, trimmed(lowerCased(email)));
}

std::string AccountInterface::getPlayerCode() {
    return StoredSettings::getString(settings::kPlayerCode);
}

// A code that is empty after trimming removes the entry instead of storing an empty one, and turns
// automatic sign-in off, since there is nothing left to sign in with.
void AccountInterface::setPlayerCode(const std::string& code) {
    const std::string secret = trimmed(code);
    if (secret.empty())
        eng::CredentialStore::sharedCredentialStore()->removeKey(settings::kPlayerCode);
    else
        StoredSettings::setString(settings::kPlayerCode, secret);
    if (secret.empty()) StoredSettings::setBool(settings::kAutoLogin, false);
}

// The name used for basic authentication: the stored e-mail, or the claimed client identity as
// long as no e-mail is stored.
std::string AccountInterface::getPlayerIdentity() {
    const std::string email = getPlayerEmail();
    return email.empty() ? ApplicationInterface::getClaimedClientIdentity() : email;
}

bool AccountInterface::hasCredentials() {
    return !getPlayerEmail().empty() && !getPlayerCode().empty();
}

bool AccountInterface::autoLoginEnabled() {
    return StoredSettings::getBool(settings::kAutoLogin);
}

bool AccountInterface::isPlayerEmailSubmitted() {
    return StoredSettings::getBool(settings::kPlayerEmailSubmitted);
}

void AccountInterface::setPlayerEmailSubmitted(bool submitted) {
    StoredSettings::setBool(settings::kPlayerEmailSubmitted, submitted);
    // The "account exists" flag only has meaning for a submitted e-mail, so it falls together with
    // it. Setting the submitted flag to true leaves it alone.
    if (!submitted) StoredSettings::setBool(settings::kPlayerAccountExists, false);
}

bool AccountInterface::isPlayerAuthenticated() {
    return StoredSettings::getBool(settings::kHasPlayerAuthenticated);
}

// Covers sign-in, profile download and upload; a running sign-up is tracked apart in
// signUpInFlight_ and does not count here.
bool AccountInterface::isRequestingWebService() {
    const AccountInterface* self = getInstance();
    return self->downloadInFlight_ || self->uploadInFlight_ || self->loginInFlight_;
}

const std::string& AccountInterface::getSessionToken() {
    return sessionToken();
}

void AccountInterface::setSessionToken(const std::string& token) {
    sessionToken() = token;
}

// Addresses.

std::string AccountInterface::getBaseURL() {
    return WebServiceRequest::getBaseURL();
}

std::string AccountInterface::getAccountCreateURL() {
    return getBaseURL() + kAccountCreatePath;
}

std::string AccountInterface::getLoginURL() {
    return getBaseURL() + kLoginPath;
}

std::string AccountInterface::getProfileURL() {
    return getBaseURL() + kProfilePath;
}

std::string AccountInterface::getProfileURL(long long id) {
    return getBaseURL() + profilePath(id);
}

std::string AccountInterface::profilePath(long long id) {
    return std::string(kProfilePath) + "/" + std::to_string(id);
}

// Header set.

void AccountInterface::setContentJsonHttpHeader(std::vector<std::string>& headers) {
    headers.push_back("Content-Type: application/json; charset=utf-8");
    headers.push_back("Accept: application/json");
    headers.push_back("Accept-Charset: utf-8");
}

void AccountInterface::setBasicAuthHttpHeader(const std::string& identity, const std::string& secret,
                                              std::vector<std::string>& headers) {
    // Without both halves no header is added at all, so a device without a code sends no
    // half-filled credentials.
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

// The full set for a service request. What it holds depends on the state: signed out and without a
// code it is just the three content headers; a stored code adds Authorization, and a live session
// adds Session-Token.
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

void AccountInterface::setProfileLink(AccountProfileLink* link) {
    profileLink = link;
}

AccountProfileLink* AccountInterface::getProfileLink() {
    return profileLink;
}

// Sign-in.

void AccountInterface::login(bool silent) {
    // A session that is still valid needs no request; the listeners get the same CodeAccept as
    // after a fresh sign-in. If another sign-in is still pending, SignInSettled is left to that
    // one, so it is not announced early.
    if (isPlayerAuthenticated() && sessionLink && sessionLink->checkCurrentSessionIsValid()) {
        post(notification::CodeAccept);
        if (!signInPending_) post(notification::SignInSettled);
        return;
    }
    if (getPlayerCode().empty()) return;
    // Silent mode drops the success sound, the success alert and the sync flag; failure alerts
    // appear either way. sendLogin() does not touch the flag, so a retry keeps the mode of the
    // first attempt.
    silentLogin_ = silent;
    sendLogin();
}

// Sends one attempt with the stored credentials. login(), the automatic transport retry and the
// RETRY button all come through here, so both flags are set again for each attempt.
void AccountInterface::sendLogin() {
    loginInFlight_ = true;
    signInPending_ = true;
    // On a little-endian device with platform id 3 the body is {"claimedPlatform":3,"endianState":
    // 1}.
    const std::string body = "{\"claimedPlatform\":" + std::to_string(ApplicationInterface::getPlatformId()) +
                             ",\"endianState\": " + (ApplicationInterface::isBigEndian() ? "2" : "1") + "}";
    // Copied into the callback by value: the reply is compared with the generation at sending
    // time, not with the one current when it arrives.
    const uint64_t generation = generation_;
    WebServiceRequest::send(
        WebServiceRequest::Method::Post, kLoginPath, body, kLoginReadTimeout, "", lifetime(),
        [this, generation](const WebServiceReply& reply) { onLoginRequestCompleted(reply, generation); });
}

// Grants another automatic attempt only when no reply came (-1) and the error text mentions SSL.
// Each grant uses up one of kMaxTransportRetries: with a limit of 2, the third such failure
// returns false and reaches the player as an alert. Pressing RETRY there starts the count again.
bool AccountInterface::takeTransportRetry(const WebServiceReply& reply) {
    if (reply.status != -1 || reply.error.find("SSL") == std::string::npos) return false;
    if (transportRetries_ >= kMaxTransportRetries) return false;
    ++transportRetries_;
    return true;
}

void AccountInterface::onLoginRequestCompleted(const WebServiceReply& reply, uint64_t generation) {
    // Cleared before any branch, because a retry sets it again and onProfileDownloadSettled() does
    // nothing while it is true.
    loginInFlight_ = false;
    if (generation != generation_) {
        eng::logMessage(eng::LogLevel::Info, kLogTag, "sign-in reply after a sign-out dropped (%d)",
                        reply.status);
        // The dropped request had set signInPending_, so listeners waiting for the end of the
        // sign-in are still released.
        settleSignIn();
        return;
    }
    const rapidjson::Document document = parseBody(reply.body);
    if (reply.isSuccess() && isCompleteSession(document)) {
        ApplicationInterface::reportLogin(reply.status, "", true);
        // An identity claimed earlier is kept. Otherwise the e-mail becomes the identity, and
        // without an e-mail one is picked.
        if (!ApplicationInterface::hasClaimedClientIdentity()) {
            const std::string email = getPlayerEmail();
            if (!email.empty())
                ApplicationInterface::setClaimedClientIdentity(email);
            else
                ApplicationInterface::pickClaimedClientIdentity();
        }
        // Set before the session link, the network bridge and the LoginSuccess listeners are
        // called, so they already see the player as authenticated.
        StoredSettings::setBool(settings::kHasPlayerAuthenticated, true);
        StoredSettings::setBool(settings::kAutoLogin, true);
        if (sessionLink) sessionLink->processSessionResponseFromJsonDoc(document);
        NetworkManagerBridge::notifySessionRequestCompleted(true);
        // With a profile link the sign-in counts as settled only after the profile download,
        // through onProfileDownloadSettled(); without one nothing more is to come and it settles
        // here.
        if (profileLink)
            requestPlayerProfile();
        else
            settleSignIn();
        if (!silentLogin_) {
            StoredSettings::setBool(settings::kCheckSync, true);
            playSound(kSoundRicochet);
            AMessageBox::showAlert(
                [this](int button, eng::Ref* a, eng::Ref* b) { codeSuccessHandler(button, a, b); },
                "Code Accepted!", withText("You are now logged in with: ", getPlayerEmail(), ""),
                captions({"OK"}), nullptr, nullptr);
        }
        post(notification::LoginSuccess);
        return;
    }
    if (reply.isSuccess()) {
        // A 2xx without the four session parts is no session: nothing of it is kept.
        eng::logMessage(eng::LogLevel::Warn, kLogTag, "sign-in reply without a complete session (%d)",
                        reply.status);
        showLoginFailure(formatted("Login Error: %ld", reply.status),
                         "There was an error trying to log you in. Please contact us using the HELP button. "
                         "The service sent no complete session.",
                         false);
        ApplicationInterface::reportHttpError("Login", reply.status, "incomplete session");
        return;
    }
    // In the failure branches below that show an alert, signInPending_ stays true until the player
    // answers it; errMessageBoxHandler() then retries or settles.
    if (isUnreachable(reply.status)) {
        if (takeTransportRetry(reply)) {
            sendLogin();
            ApplicationInterface::reportLoginRetry(reply.status, reply.error, transportRetries_);
            return;
        }
        showLoginFailure(
            formatted("Services Unreachable (%ld)", reply.status),
            withText("Login Failed. (", reply.error, ") If the problem persists contact us using HELP."),
            false);
        ApplicationInterface::reportHttpError("Login", reply.status, reply.error);
        return;
    }
    showLoginFailure(formatted("Login Error: %ld", reply.status),
                     "There was an error trying to log you in. Please contact us using the HELP button. " +
                         getErrorMessage(reply.body),
                     reply.status == 401);
    // The service refused the credentials, so sending the same ones again is pointless: the alert
    // offers only OK, and clearSession() signs out but leaves the e-mail for the player to correct
    // the code. Other errors keep the stored account.
    if (reply.status == 401) {
        clearSession();
        ApplicationInterface::reportLogin(reply.status, reply.error, false);
    } else {
        ApplicationInterface::reportHttpError("Login", reply.status, reply.error);
    }
}

// With onlyOk the single button is number 0, which errMessageBoxHandler() treats like CANCEL. Only
// the two-button form can lead to a retry.
void AccountInterface::showLoginFailure(const std::string& title, const std::string& message, bool onlyOk) {
    AMessageBox::showAlert(
        [this](int button, eng::Ref* a, eng::Ref* b) { errMessageBoxHandler(button, a, b); }, title, message,
        onlyOk ? captions({"OK"}) : captions({"CANCEL", "RETRY"}), nullptr, nullptr);
}

void AccountInterface::errMessageBoxHandler(int button, eng::Ref*, eng::Ref*) {
    if (button == kRetryButton) {
        // A retry asked for by the player gets the full number of automatic transport retries
        // again.
        transportRetries_ = 0;
        sendLogin();
        return;
    }
    codeFailureHandler();
    post(notification::LoginCancel);
    // Automatic sign-in is switched off only if the network was reachable. Cancelling while
    // offline keeps it, so the next launch can try again.
    if (NetworkManagerBridge::isInternetReachable()) StoredSettings::setBool(settings::kAutoLogin, false);
    settleSignIn();
}

// Runs when the player closes the "Code Accepted!" alert, so CodeAccept follows his answer and not
// the reply itself. A silent sign-in shows no alert and does not come here.
void AccountInterface::codeSuccessHandler(int, eng::Ref*, eng::Ref*) {
    post(notification::CodeAccept);
}

void AccountInterface::codeFailureHandler() {
    post(notification::CodeFail);
}

void AccountInterface::settleSignIn() {
    // Cleared before posting: a listener may start a new sign-in from the notification, and
    // clearing afterwards would wipe that one's pending mark.
    signInPending_ = false;
    post(notification::SignInSettled);
}

// Completes a sign-in that was waiting for its profile. A download outside a sign-in finds
// signInPending_ false and posts nothing; one that ends while a sign-in request is running leaves
// the settling to that request's reply.
void AccountInterface::onProfileDownloadSettled() {
    if (signInPending_ && !loginInFlight_) settleSignIn();
}

// Sign-up.

void AccountInterface::postEmail(bool recover) {
    // Remembered for the reply, which uses it to choose between the e-mail and the resend
    // notifications. The body carries it as the text "true" or "false", not as a JSON boolean.
    recover_ = recover;
    signUpInFlight_ = true;
    const std::string body = JsonBody()
                                 .text("email", getPlayerEmail())
                                 .text("AppId", "Brambleton2")
                                 .text("recover", recover ? "true" : "false")
                                 .str();
    const uint64_t generation = generation_;
    WebServiceRequest::send(
        WebServiceRequest::Method::Post, kAccountCreatePath, body, kSignUpReadTimeout, "", lifetime(),
        [this, generation](const WebServiceReply& reply) { onPostEmailRequestCompleted(reply, generation); });
}

void AccountInterface::onPostEmailRequestCompleted(const WebServiceReply& reply, uint64_t generation) {
    signUpInFlight_ = false;
    if (generation != generation_) {
        eng::logMessage(eng::LogLevel::Info, kLogTag, "sign-up reply after a sign-out dropped (%d)",
                        reply.status);
        return;
    }
    // A local copy for the alert handler: it runs when the player presses OK, and by then another
    // postEmail() may have changed recover_.
    const bool recover = recover_;
    if (reply.isSuccess()) {
        StoredSettings::setBool(settings::kPlayerEmailSubmitted, true);
        playSound(kSoundGrenade1);
        // Shows the server's own text, if it sent one, before the listeners hear of the success.
        processClientMessage(reply.body, true);
        if (recover)
            resendSuccessHandler();
        else
            emailSuccessHandler(reply.status == 202 ? 1 : 0);
        return;
    }
    // On failure the notification waits until the alert is closed, while on success it is posted
    // at once.
    auto handler = [this, recover](int button, eng::Ref* a, eng::Ref* b) {
        if (recover)
            resendFailureHandler(button, a, b);
        else
            emailFailureHandler(button, a, b);
    };
    if (isUnreachable(reply.status)) {
        AMessageBox::showAlert(handler, formatted("Services Unreachable (%ld)", reply.status),
                               "Account creation failed. Please try again later.  If the problem persists "
                               "please contact us using the HELP button.",
                               captions({"OK"}), nullptr, nullptr);
    } else {
        AMessageBox::showAlert(handler, formatted("Signup Error: %ld", reply.status),
                               "There was an error processing your email. " + getErrorMessage(reply.body),
                               captions({"OK"}), nullptr, nullptr);
    }
    ApplicationInterface::reportHttpError("CreateEmailAccount", reply.status, reply.error);
}

void AccountInterface::emailSuccessHandler(int accountExists) {
    // The value travels as an Integer object in the notification: a 202 reply gives 1, any other
    // success gives 0.
    post(notification::EmailAccept, eng::Integer::create(accountExists));
}

void AccountInterface::resendSuccessHandler() {
    post(notification::ResendAccept);
}

void AccountInterface::emailFailureHandler(int, eng::Ref*, eng::Ref*) {
    post(notification::EmailFail);
}

void AccountInterface::resendFailureHandler(int, eng::Ref*, eng::Ref*) {
    post(notification::ResendFail);
}

// Server texts.

std::string AccountInterface::processClientMessage(const std::string& body, bool show) {
    // Reads the message from "cm" and the title from "ct". Either one is enough to show an alert,
    // but only the message is returned, so a reply with just a title returns an empty string.
    const rapidjson::Document document = parseBody(body);
    const std::string message = textMember(document, "cm");
    const std::string title = textMember(document, "ct");
    if (show && (!message.empty() || !title.empty()))
        AMessageBox::showAlert(nullptr, title, message, captions({"OK"}), nullptr, nullptr);
    return message;
}

std::string AccountInterface::processErrorMessage(const std::string& body, bool show) {
    const std::string message = textMember(parseBody(body), "message");
    if (show && !message.empty())
        AMessageBox::showAlert(nullptr, "ERROR", message, captions({"OK"}), nullptr, nullptr);
    return message;
}

// Looks for the most readable text: first "cm", then "message", then the raw body. {"message":"Bad
// code"} gives "Bad code", and a body that is not JSON comes back unchanged. Nothing is shown
// here, since the callers put the text into their own alerts.
std::string AccountInterface::getErrorMessage(const std::string& body) {
    std::string message = processClientMessage(body, false);
    if (message.empty()) message = processErrorMessage(body, false);
    return message.empty() ? body : message;
}

// Sign-in by link.

void AccountInterface::checkLoginViaURL() {
    const std::string email = StoredSettings::getString(settings::kUrlEmail);
    const std::string code = StoredSettings::getString(settings::kUrlCode);
    if (email.empty() || code.empty()) return;
    eng::Array* link = eng::Array::create();
    link->addObject(eng::String::create(email));
    link->addObject(eng::String::create(code));
    onLoginURL(link);
}

void AccountInterface::onLoginURL(eng::Ref* payload) {
    // The stored link is erased before anything is decided, so it is used at most once, even if
    // the payload is unusable or the player answers NO.
    StoredSettings::setString(settings::kUrlEmail, "");
    eng::CredentialStore::sharedCredentialStore()->removeKey(settings::kUrlCode);
    // Written only if the key is there already, so no empty entry appears in the plain settings.
    if (eng::UserDefault::sharedUserDefault()->hasKey(settings::kUrlCode))
        eng::UserDefault::sharedUserDefault()->setStringForKey(settings::kUrlCode, "");
    auto* link = dynamic_cast<eng::Array*>(payload);
    auto* email = link && link->count() >= 2 ? link->objectAt<eng::String>(0) : nullptr;
    auto* code = link && link->count() >= 2 ? link->objectAt<eng::String>(1) : nullptr;
    if (!email || !code) {
        eng::logMessage(eng::LogLevel::Warn, kLogTag, "sign-in link without an e-mail and a code dropped");
        return;
    }
    // Both sides are compared in lower case: a link for "ABC" counts as the stored account "abc"
    // and asks no question.
    const std::string current = lowerCased(getPlayerEmail());
    const std::string linked = lowerCased(email->getString());
    // Only asks; the stored account stays untouched until YES. The link goes along as the alert's
    // context object and reaches loginOverrideHandler() as its first object.
    auto ask = [this, link](const std::string& title, const std::string& message) {
        linkQuestionOpen_ = true;
        AMessageBox::showAlert(
            [this](int button, eng::Ref* a, eng::Ref* b) { loginOverrideHandler(button, a, b); }, title,
            message, captions({"NO", "YES"}), link, nullptr);
    };
    // An active sign-in is never replaced by a link to another account; the player has to log out
    // first.
    if (isPlayerAuthenticated() && current != linked) {
        AMessageBox::showAlert(nullptr, "Already Logged In",
                               "Please Log out before attempting to login with another account.",
                               captions({"OK"}), nullptr, nullptr);
    } else if (current != linked && current.size() > 1) {
        ask("Account Override?",
            "You are currently using:" + current + ".  Do you want to login using:" + email->getString());
    } else if (current != linked) {
        // Nothing stored to compare with: a link alone must not sign a device in
        // to an account its player never asked for.
        ask("Login With Link?", "Do you want to login using:" + email->getString());
    } else {
        // Same account as the stored one, so no question is needed. link is an Array pointer,
        // which selects the overload that takes over the link's code, not login(bool).
        login(link);
    }
}

void AccountInterface::loginOverrideHandler(int button, eng::Ref* link, eng::Ref*) {
    linkQuestionOpen_ = false;
    if (button == kYesButton) login(dynamic_cast<eng::Array*>(link));
}

// Replaces the stored account with the one from the link and signs in. The payload is checked
// first, so a malformed one changes nothing.
void AccountInterface::login(eng::Array* link) {
    auto* email = link && link->count() >= 2 ? link->objectAt<eng::String>(0) : nullptr;
    auto* code = link && link->count() >= 2 ? link->objectAt<eng::String>(1) : nullptr;
    if (!email || !code) return;
    // Another account from here on: replies for the one before are dropped.
    ++generation_;
    clearProfileData();
    setPlayerEmail(email->getString());
    setPlayerCode(code->getString());
    setPlayerEmailSubmitted(true);
    login(false);
}

// Sign-out.

void AccountInterface::logout() {
    // Raised first, so replies still on their way for this account are dropped by the sign-in and
    // sign-up handlers.
    ++generation_;
    setPlayerEmailSubmitted(false);
    setPlayerEmail("");
    // An empty code also switches automatic sign-in off, so the next launch does not sign the
    // player back in.
    setPlayerCode("");
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, false);
    clearProfileData();
    if (sessionLink) sessionLink->invalidateCorvantaSession();
    // Reset here because clearProfileData() covers just the profile id and the two avatar numbers.
    profilePoints_ = 0;
    StoredSettings::setString(settings::kPlayerName, "NOOBIE");
    StoredSettings::setInt(settings::kPlayerSkin, 0);
    StoredSettings::setBool(settings::kSyncCachedControls, true);
    for (const char* key : {settings::kPlayerGID, settings::kCachedPurchasedItems, settings::kCachedControls,
                            settings::kFriendCache, settings::kRecentPlayers})
        StoredSettings::setString(key, "");
    ApplicationInterface::clearIdentity();
    if (profileLink) profileLink->onLoggedOut();
    // Comes after the profile link was told, so a change marked during that call does not survive
    // the sign-out either.
    clearAllProfileMarks();
    ApplicationInterface::reportLogout();
}

void AccountInterface::clearSession() {
    // Read before logout() empties it, then put back, so only the e-mail outlives the refused
    // session.
    const std::string email = getPlayerEmail();
    logout();
    StoredSettings::setString(settings::kPlayerEmail, email);
}

// Profile state.

void AccountInterface::setProfileDirty(ProfileDirtyFlag flag) {
    setProfileDirty(static_cast<int>(flag));
}

// Marks carry a rising serial instead of a plain flag, so a later change to the same part can be
// told from an earlier one. With markSerial_ at 7, marking part 3 sets slots 3 and 0 to 8. Slot 0
// stands for the profile as a whole; a flag outside 1 to 5 marks only that slot.
void AccountInterface::setProfileDirty(int flag) {
    const uint64_t serial = ++markSerial_;
    if (flag >= 1 && flag <= 5) marks_[static_cast<size_t>(flag)] = serial;
    marks_[0] = serial;
}

bool AccountInterface::isProfilePartDirty(ProfileDirtyFlag flag) const {
    const int index = static_cast<int>(flag);
    return index >= 0 && index <= 5 && marks_[static_cast<size_t>(index)] != 0;
}

// Clears only what has not changed since the carried copy was taken. If the copy holds 8 in slots
// 3 and 0 and part 2 is then marked with 9, slot 3 is cleared while slots 2 and 0 keep 9, so the
// later change still counts as unsaved.
void AccountInterface::clearProfileMarks(const ProfileMarks& carried) {
    for (size_t i = 0; i < marks_.size(); ++i)
        if (carried[i] != 0 && marks_[i] == carried[i]) marks_[i] = 0;
}

// True when the part was marked again after the copy was taken, for example 9 now against 8 in the
// copy. Slot 0 is refused, since it changes with every mark and says nothing about a single part.
bool AccountInterface::isPartMarkedSince(ProfileDirtyFlag flag, const ProfileMarks& taken) const {
    const int index = static_cast<int>(flag);
    if (index < 1 || index > 5) return false;
    const auto i = static_cast<size_t>(index);
    return marks_[i] != 0 && marks_[i] != taken[i];
}

void AccountInterface::clearProfileData() {
    profileId_ = 0;
    avatarId_ = 0;
    avatarVersion_ = 0;
}

void AccountInterface::postPlayerProfile() {
    if (profileLink) profileLink->postPlayerProfile();
}

void AccountInterface::requestPlayerProfile() {
    if (profileLink) profileLink->requestPlayerProfile();
}

std::string AccountInterface::getProfileJson() const {
    return profileLink ? profileLink->getProfileJson() : std::string();
}

void AccountInterface::processPlayerProfileJson(const std::string& text) {
    if (profileLink) profileLink->processPlayerProfileJson(text);
}

// Control layout.

std::string AccountInterface::getCustomAvatarString(eng::Array* values) {
    std::string joined;
    if (!values) return joined;
    for (size_t i = 0; i < values->count(); ++i) {
        // The comma depends on the index and not on the content, so an element that is no string
        // leaves an empty field and the later ones keep their places: "1", a non-string and "3"
        // give "1,,3".
        if (i > 0) joined += ",";
        if (auto* text = values->objectAt<eng::String>(i)) joined += text->getString();
    }
    return joined;
}

// Writes the live values, not the single stored settings, in the table order that
// applyControlVariables() reads back.
void AccountInterface::saveControlVariables() {
    std::string text = std::to_string(kControlsVersion);
    char field[32];
    for (const ControlScale& scale : kControlScales) {
        std::snprintf(field, sizeof field, ",%.2f", static_cast<double>(*scale.value));
        text += field;
    }
    for (const ControlPosition& position : kControlPositions) {
        std::snprintf(field, sizeof field, ",%.2f,%.2f", static_cast<double>(position.value->x),
                      static_cast<double>(position.value->y));
        text += field;
    }
    StoredSettings::setString(settings::kCachedControls, text);
}

// Works in three steps: read the single settings, replace them all with the cached text if that is
// usable, then limit the values and write them to the live globals. The globals are untouched
// until the last step, so unchecked values never reach them.
void AccountInterface::applyControlVariables() {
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
    // All or nothing: with another version or fewer than 21 fields the single settings stand, and
    // the two sources are never mixed. Fields beyond the 21st are ignored.
    if (fields.size() >= kControlFieldCount && std::atoi(fields[0].c_str()) == kControlsVersion) {
        for (size_t i = 0; i < scales.size(); ++i) scales[i] = std::strtof(fields[1 + i].c_str(), nullptr);
        for (size_t i = 0; i < coordinates.size(); ++i) {
            // The integer prefix; a value outside the int range counts as 0.
            const long value = std::strtol(fields[1 + scales.size() + i].c_str(), nullptr, 10);
            coordinates[i] = value > INT32_MAX || value < INT32_MIN ? 0 : static_cast<int>(value);
        }
    }
    // Stored or downloaded values may be anything: scales stay in the
    // editor's range, positions on the screen.
    for (size_t i = 0; i < kControlScales.size(); ++i) {
        float scale = scales[i];
        // Has to come before the clamp: NaN fails both of its comparisons and would pass through
        // unchanged. Finite values are simply limited, so 3.0 becomes 1.5 and 0 becomes 0.4.
        if (!std::isfinite(scale)) scale = StoredSettings::defaultFloat(kControlScales[i].key);
        *kControlScales[i].value = std::clamp(scale, kMinControlScale, kMaxControlScale);
    }
    // While the screen size is still zero, clamping would push every control into the corner at
    // 0,0, so the positions are then taken as they are. On a screen 1280 wide an x of 2000 becomes
    // 1280.
    const bool knownScreen = screenSize.width > 0 && screenSize.height > 0;
    for (size_t i = 0; i < kControlPositions.size(); ++i) {
        float x = static_cast<float>(coordinates[2 * i]);
        float y = static_cast<float>(coordinates[2 * i + 1]);
        if (knownScreen) {
            x = std::clamp(x, 0.0f, screenSize.width);
            y = std::clamp(y, 0.0f, screenSize.height);
        }
        *kControlPositions[i].value = eng::Point(x, y);
    }
}
