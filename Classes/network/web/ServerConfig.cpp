/*
 * Pulls the app configuration and keeps the parts the client needs between pulls. A request sends
 * the stored stamp, and its reply updates only the fields it carries, then goes on as raw text to
 * the application layer. Success and failure both end by telling the application layer and the
 * request delegates.
 */
#include "network/web/ServerConfig.h"

#include <limits>

#include "PlatformClasses/ApplicationInterface.h"
#include "network/web/JsonBody.h"
#include "network/web/NetworkManagerRequestDelegate.h"
#include "network/web/ReplyReader.h"
#include "network/web/WebContext.h"
#include "shell/SharedGlobals.h"

namespace {

void markPromotionsDone() {
    KV_AD_SHOWN = true;
    PQ_AD_SHOWN = true;
    WLT_AD_SHOWN = true;
}

}  // namespace

void ServerConfig::updateServerConfig() {
    // Stamped before the pending check and whatever the outcome, so a failed pull also counts and
    // the next one waits for the interval.
    configEpoch_ = context_.now();
    if (requesting_) return;
    requesting_ = true;
    const std::string body = JsonBody()
                                 .number("platformId", ApplicationInterface::getPlatformId())
                                 .number("lastUpdated", lastUpdate_)
                                 .text("appVersion", ApplicationInterface::getAppVersion())
                                 .text("diagnostic", ApplicationInterface::getFullDiagnosticProperties())
                                 .str();
    context_.send(WebServiceRequest::Method::Post, kPath, body, kReadTimeout,
                  [this](const WebServiceReply& reply) { onServerConfigRequestCompleted(reply); });
}

void ServerConfig::onServerConfigRequestCompleted(const WebServiceReply& reply) {
    // Cleared first, so a delegate told below may start a new pull.
    requesting_ = false;
    const bool success = reply.isSuccess();
    if (!success) {
        markPromotionsDone();
        ApplicationInterface::reportHttpError("ConfigRequest", reply.status, reply.error);
        ApplicationInterface::reportAppConfigRequestCompleted(false);
    } else {
        // A 204 has no body to read; all fields keep their earlier values.
        if (reply.status != 204) {
            const rapidjson::Document document = WebContext::parse(reply.body);
            const ReplyReader config = ReplyReader::ofReply(document, "configuration reply");
            // An interval below one second would pull on every step.
            constexpr int64_t kMaxSeconds = std::numeric_limits<int32_t>::max();
            config.int64("lu", lastUpdate_);
            config.int32("ne", newsEpoch_);
            config.flag("sx", showXPromo_);
            config.flag("sc", showAskButton_);
            config.text("es", contactEmail_);
            // A rejected value leaves the interval alone: a "cr" of 0 fails the minimum of 1, so
            // an interval of 60 stays 60.
            config.int32("cr", configInterval_, 1, kMaxSeconds);
            config.int32("pr", profileInterval_, 1, kMaxSeconds);
            context_.checkUpdateAlert(config);
            ApplicationInterface::updateWithAppConfig(reply.body);
        }
        // Runs after a 204 too, judging by the value kept from earlier replies.
        if (!showXPromo_) markPromotionsDone();
        ApplicationInterface::reportAppConfigRequestCompleted(true);
    }
    context_.forEachDelegate(
        [success](NetworkManagerRequestDelegate* d) { d->onConfigRequestComplete(success); });
}

// The news epoch and contact address survive, and so does requesting_, which belongs to a request
// that may still be under way and is cleared by its reply.
void ServerConfig::reset() {
    lastUpdate_ = 0;
    configEpoch_ = 0;
    profileEpoch_ = 0;
    configInterval_ = kDefaultInterval;
    profileInterval_ = kDefaultInterval;
    showXPromo_ = false;
    showAskButton_ = true;
}
