#include "network/web/FriendCache.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Log.h"
#include "shell/Helpers.h"

namespace {

constexpr const char* kLogTag = "WebService";
constexpr int kCompressionLevel = 9;

void writeText(rapidjson::Writer<rapidjson::StringBuffer>& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

}  // namespace

std::optional<std::string> FriendCache::encode(const std::vector<FriendListObject>& list) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("f");
    w.StartArray();
    for (const FriendListObject& record : list) {
        w.StartObject();
        w.Key("e");
        w.Int64(record.time);
        writeText(w, "g", record.playerId);
        w.Key("a");
        w.StartObject();
        w.Key("ai");
        w.Int(record.appearanceIndex);
        writeText(w, "ac", record.avatarProperties);
        writeText(w, "n", ApplicationInterface::base64StringEncode(record.name));
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    try {
        return ApplicationInterface::base64StringEncode(
            compressString(std::string(buffer.GetString(), buffer.GetSize()), kCompressionLevel));
    } catch (const std::runtime_error& error) {
        eng::logMessage(eng::LogLevel::Warn, kLogTag, "friend cache not written: %s", error.what());
        return std::nullopt;
    }
}

std::optional<std::vector<FriendListObject>> FriendCache::decode(const std::string& text, int32_t status) {
    const std::string compressed = ApplicationInterface::base64StringDecode(text);
    if (compressed.empty()) return std::nullopt;
    std::string json;
    try {
        json = decompressString(compressed);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    std::vector<FriendListObject> list;
    const auto member = document.FindMember("f");
    if (member == document.MemberEnd() || member->value.IsNull()) return list;
    const ReplyReader cache(&document, "friend cache");
    const rapidjson::Value* entries = cache.array("f");
    if (!entries) return std::nullopt;
    for (const auto& item : entries->GetArray()) {
        std::optional<FriendListObject> record = readFriend(ReplyReader(&item, "friend cache entry"), true);
        if (!record) continue;
        record->status = status;
        list.push_back(std::move(*record));
    }
    return list;
}

std::optional<FriendListObject> FriendCache::readFriend(const ReplyReader& entry, bool fromCache) {
    const ReplyReader avatar = entry.object("a");
    if (!avatar.isObject()) return std::nullopt;
    FriendListObject record;
    record.playerId = entry.textOr("g");
    std::string encodedName;
    if (avatar.text("n", encodedName))
        record.name = ApplicationInterface::base64StringDecode(encodedName);
    else if (!fromCache)
        record.name = "UNKNOWN";
    record.avatarProperties = avatar.textOr("ac");
    record.appearanceIndex = avatar.int32Or("ai");
    record.status = entry.int32Or("s");
    record.time = entry.int64Or("e");
    record.reserved = 0;
    return record;
}
