#pragma once
// The stored form of the friend list and of the recently met players: a
// compact JSON document {"f":[{"e":time,"g":id,"a":{"ai":index,"ac":avatar,
// "n":base64 name}},...]}, compressed as a zlib stream at level 9 and written
// in base64. Status and the last integer of a record are not stored.
#include <optional>
#include <string>
#include <vector>

#include "network/web/FriendListObject.h"
#include "network/web/ReplyReader.h"

class FriendCache {
  public:
    // nullopt when the list cannot be compressed.
    static std::optional<std::string> encode(const std::vector<FriendListObject>& list);
    // The records with the given status; nullopt when the text is not base64
    // of a zlib stream of a JSON object whose "f" (when present) is a list.
    static std::optional<std::vector<FriendListObject>> decode(const std::string& text, int32_t status);

    // A friends element of a reply or the cache; nullopt (skipped) without an "a" object.
    // From a reply the name is "UNKNOWN" unless "a"."n" is a text.
    static std::optional<FriendListObject> readFriend(const ReplyReader& entry, bool fromCache);
};
