#pragma once
// Player messages and lobby invitations: the message list fetched by its
// "lu" stamp, invitations to a custom room and messages sent to a friend.
#include <cstdint>
#include <string>
#include <vector>

#include "network/web/MessageListObject.h"
#include "shell/WebServiceRequest.h"

class WebContext;

class PlayerMessages {
  public:
    static constexpr const char* kInvitePath = "/games/brambleton2/api/custom/invite";
    static constexpr const char* kMessagePath = "/games/brambleton2/api/playermessage/send";
    static constexpr const char* kMessagesPath = "/games/brambleton2/api/messages/";
    static constexpr int kSendReadTimeout = 15;
    static constexpr int kListReadTimeout = 25;

    explicit PlayerMessages(WebContext& context) : context_(context) {}

    void sendFriendInvite(const std::string& targetId, const std::string& serverAddress,
                          const std::string& roomKey, const std::string& password,
                          const std::string& roomName, const std::string& serverName);
    void sendFriendMessage(const std::string& targetId, const std::string& text);
    void requestMessageList();
    bool isRequestingMessageList() const { return listRequesting_; }

    const std::vector<MessageListObject>& getMessageList() const { return messages_; }
    int64_t getMessageLastUpdate() const { return lastUpdate_; }

    // Dropping the web session empties the list and resets the stamp.
    void reset();

  private:
    // The alert of a sent invitation or message: "t" and "d" of the reply.
    static void showSendResult(const WebServiceReply& reply, const char* failureTitle,
                               const char* failurePrefix, const char* action);
    void onRequestMessageListCompleted(const WebServiceReply& reply);

    WebContext& context_;
    std::vector<MessageListObject> messages_;
    int64_t lastUpdate_ = 0;
    bool listRequesting_ = false;
};
