#pragma once
// The network manager's client of the game's web service (a base of the
// network manager, which is why the operations bear its names): the web
// session and the configuration, the server and room lists, friends,
// recently met players, player messages and invitations. Main thread only;
// replies arrive there through the HTTP client. A reply that comes after the
// client was destroyed is dropped.
#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "network/web/FriendLists.h"
#include "network/web/PlayerMessages.h"
#include "network/web/ServerConfig.h"
#include "network/web/ServerLists.h"
#include "network/web/WebContext.h"
#include "network/web/WebSession.h"
#include "shell/WebSessionLink.h"

namespace eng {
class Ref;
}

class WebServiceClient : public WebSessionLink {
  public:
    // Registers with the account client, drops any session state and loads
    // the stored recently met players and friends.
    WebServiceClient();
    virtual ~WebServiceClient();
    WebServiceClient(const WebServiceClient&) = delete;
    WebServiceClient& operator=(const WebServiceClient&) = delete;

    // Session and configuration.
    std::string getBaseURL() const { return WebServiceRequest::getBaseURL(); }
    std::string createCorvantaUrl(const std::string& path) const {
        return WebServiceRequest::createUrl(path);
    }
    // The argument (the scheduler's elapsed time) is not used.
    virtual void requestWebSession(float elapsed);
    void rescheduleWebSessionRequest() { session_.rescheduleWebSessionRequest(); }
    bool processClientMessageFromJsonDoc(const rapidjson::Value& document) const {
        return session_.processClientMessageFromJsonDoc(document);
    }
    void processSessionResponseFromJsonDoc(const rapidjson::Value& document) override {
        session_.processSessionResponseFromJsonDoc(document);
    }
    bool checkCurrentSessionIsValid() const override { return session_.checkCurrentSessionIsValid(); }
    bool hasCompletedWebSession() const { return session_.hasCompletedSessionRequest(); }
    // Only the game servers and the web service may receive it.
    std::string getPrivateClientToken() const { return session_.getPrivateClientToken(); }
    bool isRequestingSession() const { return session_.isRequestingSession(); }
    void invalidateCorvantaSession() override;
    const WebSession& getWebSession() const { return session_; }

    void updateServerConfig() { config_.updateServerConfig(); }
    void updateAlertHandler(int button, eng::Ref* object, eng::Ref* object2) {
        WebContext::updateAlertHandler(button, object, object2);
    }
    int32_t getConfigUpdateInterval() const { return config_.getConfigUpdateInterval(); }
    int64_t getLastConfigEpochPull() const { return config_.getLastConfigEpochPull(); }
    void setLastConfigEpochPull(long epoch) { config_.setLastConfigEpochPull(epoch); }
    int32_t getProfileUpdateInterval() const { return config_.getProfileUpdateInterval(); }
    int64_t getLastProfileEpochPull() const { return config_.getLastProfileEpochPull(); }
    void setLastProfileEpochPull(long epoch) { config_.setLastProfileEpochPull(epoch); }
    const std::string& getContactEmail() const { return config_.getContactEmail(); }
    bool getShowAskButton() const { return config_.getShowAskButton(); }
    bool getShowXPromo() const { return config_.getShowXPromo(); }
    int32_t getNewsEpoch() const { return config_.getNewsEpoch(); }
    int getUnreadMessageCount() const { return context_.getUnreadMessageCount(); }
    void setUnreadMessageCount(int count) { context_.setUnreadMessageCount(count); }
    const ServerConfig& getServerConfig() const { return config_; }

    // Server and room lists.
    void updateQPServerList() { lists_.updateQPServerList(); }
    void updateCustomServerList() { lists_.updateCustomServerList(); }
    void updateCustomRoomList() { lists_.updateCustomRoomList(); }
    bool isRequestingCustomRoomList() const { return lists_.isRequestingCustomRoomList(); }
    std::vector<ServerListObject> getQuickServerList() const { return lists_.getQuickServerList(); }
    std::vector<CustomServerListObject> getCustomServerList() const { return lists_.getCustomServerList(); }
    std::vector<CustomRoomListObject> getCustomRoomList() const { return lists_.getCustomRoomList(); }
    int getQuickplayPopulation() const { return lists_.getQuickplayPopulation(); }
    int getCustomRoomAge() const { return static_cast<int>(lists_.getCustomRoomAge()); }
    // Cluster data of the quick-play servers: memory only, never logged or stored.
    std::string getClusterData() const { return lists_.getClusterData(); }
    void addRequestDelegate(NetworkManagerRequestDelegate* delegate) {
        context_.addRequestDelegate(delegate);
    }
    void removeRequestDelegate(NetworkManagerRequestDelegate* delegate) {
        context_.removeRequestDelegate(delegate);
    }
    // Where the room list asks for rooms: the custom server chosen for custom play.
    void setCustomServerSource(std::function<std::string()> source) {
        lists_.setCustomServerSource(std::move(source));
    }
    const ServerLists& getServerLists() const { return lists_; }

    // Friends, recently met players, messages and invitations.
    void requestFriendAdd(const std::string& peerId, const std::string& playerId, const std::string& email) {
        friends_.requestFriendAdd(peerId, playerId, email);
    }
    void requestFriendRemove(const std::string& playerId) { friends_.requestFriendRemove(playerId); }
    void requestFriendsList() { friends_.requestFriendsList(); }
    void sendFriendInvite(const std::string& targetId, const std::string& serverAddress,
                          const std::string& roomKey, const std::string& password,
                          const std::string& roomName, const std::string& serverName) {
        messages_.sendFriendInvite(targetId, serverAddress, roomKey, password, roomName, serverName);
    }
    void sendFriendMessage(const std::string& targetId, const std::string& text) {
        messages_.sendFriendMessage(targetId, text);
    }
    void requestMessageList() { messages_.requestMessageList(); }
    std::vector<FriendListObject> getFriendList() const { return friends_.getFriendList(); }
    std::vector<FriendListObject> getRecentlyPlayedList() const { return friends_.getRecentlyPlayedList(); }
    std::vector<MessageListObject> getMessageList() const { return messages_.getMessageList(); }
    void addFriendToCache(const FriendListObject& record) { friends_.addFriendToCache(record); }
    void setRecentlyPlayed(const FriendListObject& record) { friends_.setRecentlyPlayed(record); }
    void saveRecentlyPlayedList() const { friends_.saveRecentlyPlayedList(); }
    void saveFriendCacheList() const { friends_.saveFriendCacheList(); }
    void loadRecentlyPlayedList() { friends_.loadRecentlyPlayedList(); }
    void loadFriendCacheList() { friends_.loadFriendCacheList(); }
    const FriendLists& getFriendLists() const { return friends_; }
    const PlayerMessages& getPlayerMessages() const { return messages_; }

    // The wall clock (seconds since 1970) the requests read; tests set their own.
    void setWebClock(WebContext::Clock clock) { context_.setClock(std::move(clock)); }
    void setWebSender(WebContext::Sender sender) { context_.setSender(std::move(sender)); }
    int64_t webNow() const { return context_.now(); }
    bool wasUpdateAlertShown() const { return context_.wasUpdateAlertShown(); }

  private:
    WebContext context_;
    WebSession session_;
    ServerConfig config_;
    ServerLists lists_;
    FriendLists friends_;
    PlayerMessages messages_;
};
