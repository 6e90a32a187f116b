/*
 * Fetches three lists that share one pattern: a request sends the stamp of the last list received,
 * and the completion handler parses the reply, replaces the stored list and tells the delegates.
 * Each list has its own pending flag and stamp, so the three can be in flight together. The SSL
 * retry counter is the one piece of request state they share. A handler that retries returns
 * early, so the delegates hear only of the final result.
 */
#include "network/web/ServerLists.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Log.h"
#include "network/web/JsonBody.h"
#include "network/web/NetworkManagerRequestDelegate.h"
#include "network/web/ReplyReader.h"
#include "network/web/WebContext.h"

namespace {

constexpr const char* kLogTag = "WebService";

void logSkippedEntry(const char* list) {
    eng::logMessage(eng::LogLevel::Warn, kLogTag, "%s: an entry that is not an object was skipped", list);
}

}  // namespace

// server is a pointer so that null can mean leaving the key out, as both server lists do; the room
// list always passes one, even if its text is empty.
std::string ServerLists::listBody(int64_t lastUpdate, const std::string* server) const {
    JsonBody body;
    body.number("platformId", ApplicationInterface::getPlatformId())
        .number("lastUpdated", lastUpdate)
        .text("appVersion", ApplicationInterface::getAppVersion());
    if (server) body.text("server", *server);
    body.text("diagnostic", ApplicationInterface::getFullDiagnosticProperties());
    return body.str();
}

void ServerLists::updateQPServerList() {
    // A call while the same list is pending is dropped, not queued.
    if (qpRequesting_) return;
    qpRequesting_ = true;
    context_.send(WebServiceRequest::Method::Post, kQuickPlayPath, listBody(qpLastUpdate_, nullptr),
                  kReadTimeout,
                  [this](const WebServiceReply& reply) { onQPServerListRequestCompleted(reply); });
}

void ServerLists::updateCustomServerList() {
    if (customServerRequesting_) return;
    customServerRequesting_ = true;
    context_.send(WebServiceRequest::Method::Post, kCustomServerPath,
                  listBody(customServerLastUpdate_, nullptr), kReadTimeout,
                  [this](const WebServiceReply& reply) { onCustomServerListRequestCompleted(reply); });
}

void ServerLists::updateCustomRoomList() {
    if (customRoomRequesting_) return;
    customRoomRequesting_ = true;
    // Without a source the request still goes out, with an empty server text.
    const std::string server = customServer_ ? customServer_() : "";
    context_.send(WebServiceRequest::Method::Post, kCustomRoomPath, listBody(customRoomLastUpdate_, &server),
                  kReadTimeout,
                  [this](const WebServiceReply& reply) { onCustomRoomListRequestCompleted(reply); });
}

int64_t ServerLists::getCustomRoomAge() const {
    // Before the first non-empty room list, and after reset(), the time stamp is 0, so the age
    // equals the full clock value and any room list counts as very old.
    return context_.now() - customRoomTimeStamp_;
}

bool ServerLists::retriesAfterSsl(const WebServiceReply& reply) {
    // All three conditions must hold, and the search for "SSL" is case-sensitive. Starting from 0,
    // five failures in a row are re-sent; the sixth finds the counter at 5 and is handled as a
    // normal failure.
    if (reply.status != -1 || reply.error.find("SSL") == std::string::npos || sslRetries_ >= kMaxSslRetries)
        return false;
    ++sslRetries_;
    return true;
}

void ServerLists::onQPServerListRequestCompleted(const WebServiceReply& reply) {
    // Must come before the retry below, since updateQPServerList() returns at once while this flag
    // is set.
    qpRequesting_ = false;
    const bool success = reply.isSuccess();
    if (!success) {
        // A re-sent failure leaves here before the error report and before the counter is cleared,
        // so the count carries over to the next attempt.
        if (retriesAfterSsl(reply)) {
            updateQPServerList();
            return;
        }
        ApplicationInterface::reportHttpError("QuickPlayServerListRequest", reply.status, reply.error);
    } else if (reply.status != 204) {
        const rapidjson::Document document = WebContext::parse(reply.body);
        const ReplyReader list = ReplyReader::ofReply(document, "quick-play server list");
        context_.checkUpdateAlert(list);
        // Read outside the list block, so the population is updated even when the reply has no
        // usable "sl".
        list.int32("qp", quickplayPopulation_);
        if (const rapidjson::Value* servers = list.array("sl")) {
            // An empty list clears the stored servers but does not move the stamp, so the next
            // request still sends the stamp of the last list that had entries.
            if (!servers->Empty()) list.int64("lu", qpLastUpdate_);
            // Reached only with a usable array; an absent, null, mistyped or overlong "sl" leaves
            // the old servers in place.
            quickServers_.clear();
            for (const auto& item : servers->GetArray()) {
                const ReplyReader entry(&item, "quick-play server");
                if (!entry.isObject()) {
                    logSkippedEntry("quick-play server list");
                    continue;
                }
                // A missing "ip" or "sn" becomes empty text and the entry is still added, so users
                // of the list can meet an empty address.
                quickServers_.push_back({entry.textOr("ip"), entry.textOr("sn")});
            }
        }
        // Read into a local first, so that an empty "ky" does not wipe the cluster data already
        // held.
        std::string cluster;
        if (list.text("ky", cluster) && !cluster.empty()) clusterData_ = cluster;
    }
    // Reached by a success, a 204 or a failure that was not re-sent, each of which gives the three
    // lists a fresh allowance of five retries.
    sslRetries_ = 0;
    const int status = reply.status;
    context_.forEachDelegate([success, status](NetworkManagerRequestDelegate* d) {
        d->onQuickServerRequestComplete(success, status);
    });
}

void ServerLists::onCustomServerListRequestCompleted(const WebServiceReply& reply) {
    customServerRequesting_ = false;
    const bool success = reply.isSuccess();
    if (!success) {
        // Reported before the retry check, so here each failed attempt is reported, including
        // those that are re-sent.
        ApplicationInterface::reportHttpError("CustomServerListRequest", reply.status, reply.error);
        if (retriesAfterSsl(reply)) {
            updateCustomServerList();
            return;
        }
    } else if (reply.status != 204) {
        const rapidjson::Document document = WebContext::parse(reply.body);
        const ReplyReader list = ReplyReader::ofReply(document, "custom server list");
        context_.checkUpdateAlert(list);
        if (const rapidjson::Value* servers = list.array("sl")) {
            if (!servers->Empty()) list.int64("lu", customServerLastUpdate_);
            customServers_.clear();
            for (const auto& item : servers->GetArray()) {
                const ReplyReader entry(&item, "custom server");
                if (!entry.isObject()) {
                    logSkippedEntry("custom server list");
                    continue;
                }
                customServers_.push_back(
                    {entry.textOr("ip"), entry.textOr("sn"), entry.int32Or("pc"), entry.int32Or("pm")});
            }
        }
    }
    sslRetries_ = 0;
    const int status = reply.status;
    context_.forEachDelegate([success, status](NetworkManagerRequestDelegate* d) {
        d->onCustomServerRequestComplete(success, status);
    });
}

void ServerLists::onCustomRoomListRequestCompleted(const WebServiceReply& reply) {
    customRoomRequesting_ = false;
    const bool success = reply.isSuccess();
    if (!success) {
        ApplicationInterface::reportHttpError("CustomRoomListRequest", reply.status, reply.error);
        if (retriesAfterSsl(reply)) {
            updateCustomRoomList();
            return;
        }
    } else if (reply.status != 204) {
        const rapidjson::Document document = WebContext::parse(reply.body);
        const ReplyReader list = ReplyReader::ofReply(document, "custom room list");
        context_.checkUpdateAlert(list);
        if (const rapidjson::Value* rooms = list.array("rooms")) {
            if (!rooms->Empty()) {
                list.int64("lu", customRoomLastUpdate_);
                // Taken from the local clock, unlike the stamp from the reply, because
                // getCustomRoomAge() compares it with the same clock.
                customRoomTimeStamp_ = context_.now();
            }
            customRooms_.clear();
            for (const auto& item : rooms->GetArray()) {
                const ReplyReader entry(&item, "custom room");
                if (!entry.isObject()) {
                    logSkippedEntry("custom room list");
                    continue;
                }
                // A room whose "pr" is absent or not a number is listed as not private.
                bool isPrivate = false;
                entry.flag("pr", isPrivate);
                // Only the room name arrives base64-encoded; the room key is kept as sent.
                customRooms_.push_back({ApplicationInterface::base64StringDecode(entry.textOr("rn")),
                                        entry.textOr("rk"), entry.int32Or("pc"), entry.int32Or("pm"),
                                        isPrivate, entry.int32Or("tr")});
            }
        }
    }
    sslRetries_ = 0;
    const int status = reply.status;
    context_.forEachDelegate([success, status](NetworkManagerRequestDelegate* d) {
        d->onCustomRoomRequestComplete(success, status);
    });
}

// The lists themselves, the population and the cluster data stay readable. With the stamps at 0,
// the next requests send 0 as lastUpdated.
void ServerLists::reset() {
    qpLastUpdate_ = 0;
    customServerLastUpdate_ = 0;
    customRoomLastUpdate_ = 0;
    customRoomTimeStamp_ = 0;
}
