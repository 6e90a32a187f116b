#pragma once
// Friends and recently met players: the friend list fetched from the web
// service by its "lu" stamp, friends added and removed, and both lists kept
// across starts in the stored settings "FriendCache" and "RecentPlayers". A
// stored list that cannot be read is set aside under "<key>Corrupt" and the
// list starts empty; the friend list is then fetched whole.
#include <cstdint>
#include <string>
#include <vector>

#include "network/web/FriendListObject.h"
#include "shell/WebServiceRequest.h"

class WebContext;

class FriendLists {
  public:
    static constexpr const char* kFriendAddPath = "/corvanta/api/friend/add";
    static constexpr const char* kFriendRemovePath = "/corvanta/api/friend/remove/";
    static constexpr const char* kFriendsPath = "/games/brambleton2/api/friends/";
    static constexpr int kChangeReadTimeout = 15;
    static constexpr int kListReadTimeout = 25;
    static constexpr size_t MAX_RECENT_PLAYERS = 50;

    explicit FriendLists(WebContext& context) : context_(context) {}

    void requestFriendAdd(const std::string& peerId, const std::string& playerId, const std::string& email);
    void requestFriendRemove(const std::string& playerId);
    void requestFriendsList();
    bool isRequestingFriendAdd() const { return addRequesting_; }
    bool isRequestingFriendsList() const { return listRequesting_; }

    const std::vector<FriendListObject>& getFriendList() const { return friends_; }
    const std::vector<FriendListObject>& getRecentlyPlayedList() const { return recentlyPlayed_; }
    int64_t getFriendsLastUpdate() const { return friendsLastUpdate_; }

    void addFriendToCache(const FriendListObject& record);
    void setRecentlyPlayed(const FriendListObject& record);
    void saveRecentlyPlayedList() const;
    void saveFriendCacheList() const;
    void loadRecentlyPlayedList();
    void loadFriendCacheList();

    // Dropping the web session empties both lists in memory (the stored
    // caches stay) and resets the stamp.
    void reset();

  private:
    void onRequestFriendAddCompleted(const WebServiceReply& reply);
    void onRequestFriendRemoveCompleted(const WebServiceReply& reply);
    void onRequestFriendsListCompleted(const WebServiceReply& reply);
    // False when the stored text was unreadable (and set aside).
    static bool load(const char* key, int32_t status, std::vector<FriendListObject>& list);
    static void save(const char* key, const std::vector<FriendListObject>& list);

    WebContext& context_;
    std::vector<FriendListObject> friends_;
    std::vector<FriendListObject> recentlyPlayed_;
    int64_t friendsLastUpdate_ = 0;
    bool addRequesting_ = false;
    bool listRequesting_ = false;
    std::string pendingPeerId_;
};
