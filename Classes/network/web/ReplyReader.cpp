/*
 * Reads fields out of one parsed JSON object so that a missing or malformed field cannot disturb
 * the caller's data. The typed readers look the key up through member(), check the type, and write
 * the caller's variable only after every check has passed. The Or forms wrap those readers around
 * a local that starts at 0 or empty. A reader borrows both the JSON value and the context text, so
 * the document has to outlive it and every reader or array pointer taken from it.
 */
#include "network/web/ReplyReader.h"

#include <cmath>

#include "engine/Log.h"

namespace {

constexpr const char* kTag = "WebService";

// Whole-number value of a JSON number within [min, max]; false otherwise.
bool integerIn(const rapidjson::Value& value, int64_t min, int64_t max, int64_t& out) {
    // out is written before the range check, so it may hold a rejected number. The callers
    // therefore pass a local and copy it to their own target only on true.
    if (value.IsInt64()) {
        out = value.GetInt64();
    } else if (value.IsUint64()) {
        return false;  // above the 64-bit signed range
    } else if (value.IsDouble()) {
        const double d = value.GetDouble();
        // 2^63 itself does not fit.
        if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
        // The cast drops the fraction toward zero before the range is tested: with a minimum of 1,
        // 1.5 is accepted as 1 while 0.9 becomes 0 and is rejected.
        out = static_cast<int64_t>(d);
    } else {
        return false;
    }
    return out >= min && out <= max;
}

}  // namespace

ReplyReader::ReplyReader(const rapidjson::Value* object, const char* context)
    : object_(object && object->IsObject() ? object : nullptr), context_(context) {}

bool ReplyReader::holds(const char* key) const {
    if (!object_) return false;
    // Looks the key up directly instead of through member(), so asking about an absent key logs
    // nothing.
    const auto it = object_->FindMember(key);
    return it != object_->MemberEnd() && !it->value.IsNull();
}

ReplyReader ReplyReader::ofReply(const rapidjson::Value& body, const char* context) {
    ReplyReader reader(&body, context);
    if (!reader.isObject())
        eng::logMessage(eng::LogLevel::Warn, kTag, "%s: the reply is no JSON object; nothing read", context);
    return reader;
}

// A JSON null is returned like any other value, and each caller decides about it: text(), array()
// and object() pass over it silently, while the number readers warn.
const rapidjson::Value* ReplyReader::member(const char* key) const {
    if (!object_) return nullptr;
    const auto it = object_->FindMember(key);
    if (it == object_->MemberEnd()) {
        eng::logMessage(eng::LogLevel::Debug, kTag, "%s: no \"%s\"", context_, key);
        return nullptr;
    }
    return &it->value;
}

bool ReplyReader::text(const char* key, std::string& out) const {
    const rapidjson::Value* value = member(key);
    if (!value || value->IsNull()) return false;
    if (!value->IsString()) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "%s: \"%s\" is not a text; ignored", context_, key);
        return false;
    }
    // Copying by length keeps a zero character inside the text from cutting it short.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool ReplyReader::int64(const char* key, int64_t& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return false;
    int64_t number = 0;
    if (!value->IsNumber() || !integerIn(*value, std::numeric_limits<int64_t>::min(),
                                         std::numeric_limits<int64_t>::max(), number)) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "%s: \"%s\" is not a 64-bit number; ignored", context_,
                        key);
        return false;
    }
    out = number;
    return true;
}

bool ReplyReader::int32(const char* key, int32_t& out, int64_t min, int64_t max) const {
    const rapidjson::Value* value = member(key);
    if (!value) return false;
    int64_t number = 0;
    if (!value->IsNumber() || !integerIn(*value, min, max, number)) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "%s: \"%s\" is not a number from %lld to %lld; ignored",
                        context_, key, static_cast<long long>(min), static_cast<long long>(max));
        return false;
    }
    // The cast loses nothing as long as the caller's min and max lie within 32 bits, as the
    // defaults do.
    out = static_cast<int32_t>(number);
    return true;
}

bool ReplyReader::flag(const char* key, bool& out) const {
    const rapidjson::Value* value = member(key);
    if (!value) return false;
    if (!value->IsNumber()) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "%s: \"%s\" is not a number; ignored", context_, key);
        return false;
    }
    // An unsigned value too large for int64 fails IsInt64 and so counts as true; 0.5 is also true,
    // and 0.0 is false.
    out = value->IsDouble() ? value->GetDouble() != 0.0 : !(value->IsInt64() && value->GetInt64() == 0);
    return true;
}

bool ReplyReader::isTrue(const char* key) const {
    const rapidjson::Value* value = member(key);
    return value && value->IsTrue();
}

const rapidjson::Value* ReplyReader::array(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (!value || value->IsNull()) return nullptr;
    if (!value->IsArray()) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "%s: \"%s\" is not a list; ignored", context_, key);
        return nullptr;
    }
    // A list of 1000 entries passes, one of 1001 is dropped entirely rather than cut.
    if (value->Size() > kMaxListEntries) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "%s: \"%s\" holds %u entries, more than %zu; ignored",
                        context_, key, value->Size(), kMaxListEntries);
        return nullptr;
    }
    return value;
}

ReplyReader ReplyReader::object(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (value && !value->IsNull() && !value->IsObject())
        eng::logMessage(eng::LogLevel::Warn, kTag, "%s: \"%s\" is not an object; ignored", context_, key);
    // The constructor turns a null pointer or a non-object into an empty reader, so nested reads
    // can be chained without a check in between.
    return ReplyReader(value, context_);
}

std::string ReplyReader::textOr(const char* key) const {
    std::string out;
    text(key, out);
    return out;
}

int32_t ReplyReader::int32Or(const char* key) const {
    int32_t out = 0;
    int32(key, out);
    return out;
}

int64_t ReplyReader::int64Or(const char* key) const {
    int64_t out = 0;
    int64(key, out);
    return out;
}

int32_t ReplyReader::low32Or(const char* key) const {
    int64_t out = 0;
    int64(key, out);
    // Going through unsigned types keeps the low bits without a range check: 4294967301, which is
    // 2^32 + 5, gives 5, and 3000000000 gives -1294967296.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(out)));
}
