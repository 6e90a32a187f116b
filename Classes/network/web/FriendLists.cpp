#include "network/web/FriendLists.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "network/web/FriendCache.h"
#include "network/web/JsonBody.h"
#include "network/web/ReplyReader.h"
#include "network/web/WebContext.h"
#include "shell/NotificationNames.h"
#include "shell/StoredSettings.h"

namespace {

constexpr const char* kLogTag = "WebService";

void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

}  // namespace

void FriendLists::requestFriendAdd(const std::string& peerId, const std::string& playerId,
                                   const std::string& email) {
    if (!WebContext::passesSignInGuard()) return;
    if (addRequesting_) return;
    addRequesting_ = true;
    pendingPeerId_ = peerId;
    auto handler = [this](const WebServiceReply& reply) { onRequestFriendAddCompleted(reply); };
    if (!playerId.empty())
        context_.send(WebServiceRequest::Method::Get,
                      std::string(kFriendAddPath) + "/" + WebServiceRequest::encodePathSegment(playerId), "",
                      kChangeReadTimeout, handler);
    else
        context_.send(WebServiceRequest::Method::Post, kFriendAddPath, JsonBody().text("email", email).str(),
                      kChangeReadTimeout, handler);
}

void FriendLists::onRequestFriendAddCompleted(const WebServiceReply& reply) {
    addRequesting_ = false;
    bool added = false;
    if (!reply.isSuccess()) {
        WebContext::showOkAlert("Friend Not Added", WebContext::failureText("Error adding friend:", reply));
        ApplicationInterface::reportHttpError("Friend Add", reply.status, reply.error);
    } else {
        std::string title;
        std::string text;
        if (reply.status != 204) {
            const rapidjson::Document document = WebContext::parse(reply.body);
            const ReplyReader answer = ReplyReader::ofReply(document, "friend add reply");
            answer.flag("r", added);
            answer.text("t", title);
            answer.text("d", text);
        }
        WebContext::showOkAlert(title, text);
    }
    const std::string peerId = std::move(pendingPeerId_);
    pendingPeerId_.clear();
    post(notification::FriendListChanged, added ? eng::String::create(peerId) : nullptr);
}

void FriendLists::requestFriendRemove(const std::string& playerId) {
    context_.send(WebServiceRequest::Method::Get,
                  kFriendRemovePath + WebServiceRequest::encodePathSegment(playerId), "", kChangeReadTimeout,
                  [this](const WebServiceReply& reply) { onRequestFriendRemoveCompleted(reply); });
}

void FriendLists::onRequestFriendRemoveCompleted(const WebServiceReply& reply) {
    if (!reply.isSuccess()) {
        WebContext::showOkAlert("Friend Not Removed",
                                "There was an error removing your friend.  Please try again.");
        ApplicationInterface::reportHttpError("Friend Remove", reply.status, reply.error);
    } else {
        WebContext::showOkAlert("Friend Removed", "");
    }
    post(notification::FriendListChanged);
}

void FriendLists::requestFriendsList() {
    if (listRequesting_) return;
    listRequesting_ = true;
    context_.send(WebServiceRequest::Method::Get, kFriendsPath + std::to_string(friendsLastUpdate_), "",
                  kListReadTimeout,
                  [this](const WebServiceReply& reply) { onRequestFriendsListCompleted(reply); });
}

void FriendLists::onRequestFriendsListCompleted(const WebServiceReply& reply) {
    listRequesting_ = false;
    const bool success = reply.isSuccess();
    if (!success) {
        ApplicationInterface::reportHttpError("Friend Request", reply.status, reply.error);
    } else if (reply.status != 204) {
        const rapidjson::Document document = WebContext::parse(reply.body);
        const ReplyReader list = ReplyReader::ofReply(document, "friends list");
        const rapidjson::Value* entries = list.array("f");
        // A refused list (wrong type, too long) keeps the old stamp, so the next request asks for it again.
        if (entries || !list.holds("f")) list.int64("lu", friendsLastUpdate_);
        if (entries) {
            friends_.clear();
            for (const auto& item : entries->GetArray())
                if (auto record = FriendCache::readFriend(ReplyReader(&item, "friend"), false))
                    friends_.push_back(std::move(*record));
        }
    }
    if (success) saveFriendCacheList();
    post(notification::FriendListCompleted, eng::Bool::create(success));
}

void FriendLists::addFriendToCache(const FriendListObject& record) {
    friends_.push_back(record);
    saveFriendCacheList();
}

void FriendLists::setRecentlyPlayed(const FriendListObject& record) {
    const bool full = recentlyPlayed_.size() >= MAX_RECENT_PLAYERS;
    int64_t oldestTime = context_.now();
    size_t oldest = 0;
    for (size_t i = 0; i < recentlyPlayed_.size(); ++i) {
        FriendListObject& entry = recentlyPlayed_[i];
        if (entry.time < oldestTime) {
            oldestTime = entry.time;
            oldest = i;
        }
        if (entry.isSamePlayer(record)) {
            entry = record;
            return;
        }
    }
    if (!full)
        recentlyPlayed_.push_back(record);
    else
        recentlyPlayed_[oldest] = record;
}

void FriendLists::save(const char* key, const std::vector<FriendListObject>& list) {
    // A list that cannot be encoded leaves the stored one as it was.
    if (const std::optional<std::string> text = FriendCache::encode(list))
        StoredSettings::setString(key, *text);
}

void FriendLists::saveRecentlyPlayedList() const {
    save(settings::kRecentPlayers, recentlyPlayed_);
}

void FriendLists::saveFriendCacheList() const {
    save(settings::kFriendCache, friends_);
}

bool FriendLists::load(const char* key, int32_t status, std::vector<FriendListObject>& list) {
    const std::string text = StoredSettings::getString(key);
    if (text.empty()) return true;
    if (std::optional<std::vector<FriendListObject>> records = FriendCache::decode(text, status)) {
        list = std::move(*records);
        return true;
    }
    const std::string aside = std::string(key) + "Corrupt";
    StoredSettings::setString(aside, text);
    StoredSettings::setString(key, "");
    list.clear();
    eng::logMessage(eng::LogLevel::Warn, kLogTag, "stored %s could not be read; set aside as %s", key,
                    aside.c_str());
    return false;
}

void FriendLists::loadRecentlyPlayedList() {
    load(settings::kRecentPlayers, FriendListObject::kRecentlyMet, recentlyPlayed_);
}

void FriendLists::loadFriendCacheList() {
    // The next friends request then asks for the whole list.
    if (!load(settings::kFriendCache, FriendListObject::kFriend, friends_)) friendsLastUpdate_ = 0;
}

void FriendLists::reset() {
    friends_.clear();
    recentlyPlayed_.clear();
    friendsLastUpdate_ = 0;
}
