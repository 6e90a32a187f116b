#include "network/web/PlayerMessages.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "network/web/JsonBody.h"
#include "network/web/ReplyReader.h"
#include "network/web/WebContext.h"
#include "shell/NotificationNames.h"

namespace {

std::string encodedOrEmpty(const std::string& text) {
    return text.empty() ? std::string() : ApplicationInterface::base64StringEncode(text);
}

std::string decoded(const ReplyReader& entry, const char* key) {
    return ApplicationInterface::base64StringDecode(entry.textOr(key));
}

}  // namespace

void PlayerMessages::sendFriendInvite(const std::string& targetId, const std::string& serverAddress,
                                      const std::string& roomKey, const std::string& password,
                                      const std::string& roomName, const std::string& serverName) {
    if (!WebContext::passesSignInGuard() || targetId.empty()) return;
    const std::string body = JsonBody()
                                 .number("v", 0)
                                 .text("ip", serverAddress)
                                 .text("sn", serverName)
                                 .text("rk", roomKey)
                                 .text("pw", encodedOrEmpty(password))
                                 .text("rn", encodedOrEmpty(roomName))
                                 .text("tid", targetId)
                                 .str();
    context_.send(WebServiceRequest::Method::Post, kInvitePath, body, kSendReadTimeout,
                  [](const WebServiceReply& reply) {
                      showSendResult(reply, "Invite Not Sent", "Error sending invite:", "Invite Send");
                  });
}

void PlayerMessages::sendFriendMessage(const std::string& targetId, const std::string& text) {
    if (!WebContext::passesSignInGuard() || targetId.empty() || text.empty()) return;
    const std::string body = JsonBody()
                                 .number("v", 0)
                                 .text("tx", ApplicationInterface::base64StringEncode(text))
                                 .text("tid", targetId)
                                 .str();
    context_.send(WebServiceRequest::Method::Post, kMessagePath, body, kSendReadTimeout,
                  [](const WebServiceReply& reply) {
                      showSendResult(reply, "Message Not Sent", "Error sending message:", "Message Send");
                  });
}

void PlayerMessages::showSendResult(const WebServiceReply& reply, const char* failureTitle,
                                    const char* failurePrefix, const char* action) {
    if (!reply.isSuccess()) {
        WebContext::showOkAlert(failureTitle, WebContext::failureText(failurePrefix, reply));
        ApplicationInterface::reportHttpError(action, reply.status, reply.error);
        return;
    }
    std::string title;
    std::string text;
    if (reply.status != 204) {
        const rapidjson::Document document = WebContext::parse(reply.body);
        const ReplyReader answer = ReplyReader::ofReply(document, "send reply");
        answer.text("t", title);
        answer.text("d", text);
    }
    WebContext::showOkAlert(title, text);
}

void PlayerMessages::requestMessageList() {
    if (listRequesting_) return;
    listRequesting_ = true;
    context_.send(WebServiceRequest::Method::Get, kMessagesPath + std::to_string(lastUpdate_), "",
                  kListReadTimeout,
                  [this](const WebServiceReply& reply) { onRequestMessageListCompleted(reply); });
}

void PlayerMessages::onRequestMessageListCompleted(const WebServiceReply& reply) {
    listRequesting_ = false;
    const bool success = reply.isSuccess();
    if (!success) ApplicationInterface::reportHttpError("Message Request", reply.status, reply.error);
    if (success) context_.setUnreadMessageCount(0);
    if (success && reply.status != 204) {
        const rapidjson::Document document = WebContext::parse(reply.body);
        const ReplyReader list = ReplyReader::ofReply(document, "message list");
        const rapidjson::Value* entries = list.array("m");
        // A refused list (wrong type, too long) keeps the old stamp, so the next request asks for it again.
        if (entries || !list.holds("m")) list.int64("lu", lastUpdate_);
        if (entries) {
            messages_.clear();
            for (const auto& item : entries->GetArray()) {
                const ReplyReader entry(&item, "message");
                if (!entry.isObject()) {
                    eng::logMessage(eng::LogLevel::Warn, "WebService",
                                    "message list: an entry that is not an object was skipped");
                    continue;
                }
                MessageListObject message;
                message.type = entry.textOr("at");
                message.senderId = entry.textOr("sid");
                message.time = entry.int64Or("mt");
                message.secondText = decoded(entry, "dt");
                message.text = decoded(entry, "tx");
                message.serverAddress = entry.textOr("ip");
                message.roomKey = entry.textOr("rk");
                message.roomPassword = decoded(entry, "pw");
                message.roomName = decoded(entry, "rn");
                message.serverName = entry.textOr("sn");
                messages_.push_back(std::move(message));
            }
        }
    }
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::MessageListCompleted,
                                                                          eng::Bool::create(success));
}

void PlayerMessages::reset() {
    messages_.clear();
    lastUpdate_ = 0;
}
