/*
 * Obtains the web session by a POST and holds its client tokens, time to live and expiry. The
 * completion handler parses the reply, stores what it carries and judges whether all parts are
 * there. An incomplete result drops the session through invalidate_, is notified as a failure and
 * schedules retry_, which leads back to requestWebSession() through the owner. The session token
 * itself lives in AccountInterface, so completeness depends on state outside this class.
 */
#include "network/web/WebSession.h"

#include <algorithm>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "network/web/JsonBody.h"
#include "network/web/ReplyReader.h"
#include "network/web/WebContext.h"

namespace {

constexpr const char* kLogTag = "WebService";
constexpr const char* kRetryKey = "requestWebSession";

}  // namespace

WebSession::WebSession(WebContext& context, std::function<void()> retry, std::function<void()> invalidate)
    : context_(context), retry_(std::move(retry)), invalidate_(std::move(invalidate)) {}

void WebSession::requestWebSession() {
    if (requesting_) return;
    // The sign-in replaces the POST, and requesting_ stays false on this path.
    if (AccountInterface::hasCredentials()) {
        AccountInterface::sharedAccountInterface()->login(true);
        return;
    }
    requesting_ = true;
    if (!ApplicationInterface::hasClaimedClientIdentity()) {
        ApplicationInterface::pickClaimedClientIdentity();
        requesting_ = false;
        return;
    }
    const std::string body = JsonBody()
                                 .text("claimedId", ApplicationInterface::getClaimedClientIdentity())
                                 .number("claimedPlatform", ApplicationInterface::getPlatformId())
                                 .text("claimedAvatarName", "")
                                 .number("endianState", ApplicationInterface::isBigEndian() ? 2 : 1)
                                 .null("verificationPayload")
                                 .null("misc")
                                 .str();
    context_.send(
        WebServiceRequest::Method::Post, kPath, body, WebServiceRequest::kKeepReadTimeout,
        [this](const WebServiceReply& reply) { onRequestCorvantaWebSessionCompleted(reply); }, kTag);
}

float WebSession::getRetryDelay() const {
    float delay = kRetryDelay;
    // Starts at 1, so the first failure adds no doubling: 1 gives 5 s, 2 gives 10, 6 gives 160,
    // and 7 reaches 320, which is cut to 300. The loop stops there however high the count goes.
    for (int i = 1; i < failuresInARow_ && delay < kLongestRetryDelay; ++i) delay *= 2;
    return std::min(delay, kLongestRetryDelay);
}

void WebSession::rescheduleWebSessionRequest() {
    if (!ApplicationInterface::hasClaimedClientIdentity() || !NetworkManagerBridge::isInternetReachable())
        return;
    // The scheduled call may outlive this object, so it checks the context's lifetime token before
    // it touches retry_.
    std::weak_ptr<const void> alive = context_.lifetime();
    eng::Director::sharedDirector()->getScheduler()->scheduleOnce(
        [this, alive](float) {
            if (!alive.expired()) retry_();
        },
        this, kRetryKey, getRetryDelay());
}

bool WebSession::processClientMessageFromJsonDoc(const rapidjson::Value& document) const {
    const ReplyReader reply(&document, "session reply");
    std::string message;
    if (!reply.text("cm", message) || message.empty()) return false;
    WebContext::showOkAlert("Server Alert", message);
    return reply.isTrue("sk");
}

// Absent or empty fields leave the stored values as they are, so a partial reply adds to what is
// already held.
void WebSession::processSessionResponseFromJsonDoc(const rapidjson::Value& document) {
    const ReplyReader reply(&document, "session reply");
    if (reply.isObject()) {
        std::string text;
        if (reply.text("st", text) && !text.empty()) AccountInterface::setSessionToken(text);
        int32_t ttl = 0;
        if (reply.int32("ttl", ttl)) {
            ttl_ = ttl;
            // With now 1000 and ttl 600 the expiry is 1600: the session counts as valid at 1599
            // and no longer at 1600.
            epoch_ = context_.now() + ttl;
        }
        if (reply.text("pct", text) && !text.empty()) {
            privateClientToken_ = text;
            privateClientTokenReceived_ = true;
        }
        if (reply.text("sct", text) && !text.empty()) sharedClientToken_ = text;
    } else {
        eng::logMessage(eng::LogLevel::Warn, kLogTag, "session reply is not an object");
    }
    if (isComplete()) acquired_ = true;
}

bool WebSession::checkCurrentSessionIsValid() const {
    return context_.now() < epoch_;
}

bool WebSession::isComplete() const {
    return !AccountInterface::getSessionToken().empty() && ttl_ > 0 && privateClientTokenReceived_ &&
           !sharedClientToken_.empty();
}

// A 32-character session token, ttl 600, no private token and a 16-character shared one give
// "32_600_0_160"; the last 0 is a fixed suffix.
std::string WebSession::incompleteDescription() const {
    // Lengths only: the tokens themselves never reach a log.
    return std::to_string(AccountInterface::getSessionToken().size()) + "_" + std::to_string(ttl_) + "_" +
           std::to_string(privateClientTokenReceived_ ? privateClientToken_.size() : 0) + "_" +
           std::to_string(sharedClientToken_.size()) + "0";
}

void WebSession::onRequestCorvantaWebSessionCompleted(const WebServiceReply& reply) {
    requesting_ = false;
    const rapidjson::Document document = WebContext::parse(reply.body);
    // Ends the handling here, whatever the status: no notification, no retry and no change to the
    // failure count.
    if (processClientMessageFromJsonDoc(document)) return;
    if (reply.status == 200) {
        processSessionResponseFromJsonDoc(document);
        if (isComplete()) {
            failuresInARow_ = 0;
            NetworkManagerBridge::notifySessionRequestCompleted(true);
            return;
        }
        ++failuresInARow_;
        // Read before invalidate_(), which resets the fields it describes.
        const std::string failure = incompleteDescription();
        invalidate_();
        lastFailure_ = failure;
        eng::logMessage(eng::LogLevel::Info, kLogTag, "web session reply incomplete (%s)", failure.c_str());
        NetworkManagerBridge::notifySessionRequestCompleted(false);
        rescheduleWebSessionRequest();
        return;
    }
    ApplicationInterface::reportHttpError("SessionRequest", reply.status, reply.error);
    ++failuresInARow_;
    // A complete session already acquired survives a failed renewal: it is kept and no failure is
    // notified, yet the retry below is still asked for.
    if (!(acquired_ && isComplete())) {
        invalidate_();
        lastFailure_ = std::to_string(reply.status);
        eng::logMessage(eng::LogLevel::Info, kLogTag, "web session request failed (%d)", reply.status);
        NetworkManagerBridge::notifySessionRequestCompleted(false);
    }
    if (reply.status == 401) AccountInterface::sharedAccountInterface()->clearSession();
    rescheduleWebSessionRequest();
}

// requesting_, failuresInARow_ and lastFailure_ are left alone: a request under way still ends in
// its handler, and the retry delay keeps growing across invalidations.
void WebSession::reset() {
    acquired_ = false;
    ttl_ = -1;
    epoch_ = 0;
    privateClientToken_ = kPrivateClientTokenPlaceholder;
    privateClientTokenReceived_ = false;
    sharedClientToken_.clear();
    AccountInterface::setSessionToken("");
}
