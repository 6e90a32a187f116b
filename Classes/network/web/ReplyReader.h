#pragma once
// Defensive reading of one JSON object of a web-service reply. A key is taken
// only when it is present with the expected type and, for numbers, within the
// range the caller gives; otherwise the target is left unchanged and a line is
// logged (wrong types and ranges as warnings, absent keys at debug level).
// Readers of list entries use the *Or forms, which give empty text or 0 for an
// absent or unusable field.
#include <rapidjson/document.h>

#include <cstdint>
#include <limits>
#include <string>

class ReplyReader {
  public:
    // Longest list a reply may carry; a longer one is ignored as a whole.
    static constexpr size_t kMaxListEntries = 1000;

    // object may be null or not an object: then nothing is read.
    ReplyReader(const rapidjson::Value* object, const char* context);
    // A reply's whole body: like the constructor, and a body that is no
    // object (or no JSON) says so in the log.
    static ReplyReader ofReply(const rapidjson::Value& body, const char* context);

    bool isObject() const { return object_ != nullptr; }
    // The key is there and not null.
    bool holds(const char* key) const;

    bool text(const char* key, std::string& out) const;
    bool int32(const char* key, int32_t& out, int64_t min = std::numeric_limits<int32_t>::min(),
               int64_t max = std::numeric_limits<int32_t>::max()) const;
    bool int64(const char* key, int64_t& out) const;
    // A number: true when it is not 0.
    bool flag(const char* key, bool& out) const;
    // The JSON value true.
    bool isTrue(const char* key) const;
    // A non-null array of at most kMaxListEntries entries, else null.
    const rapidjson::Value* array(const char* key) const;
    // A non-null object, else an empty reader.
    ReplyReader object(const char* key) const;

    std::string textOr(const char* key) const;
    int32_t int32Or(const char* key) const;
    // The low 32 bits of a 64-bit integer (times sent as 64-bit seconds).
    int32_t low32Or(const char* key) const;
    // The whole number, 0 when absent or not a number.
    int64_t int64Or(const char* key) const;

  private:
    const rapidjson::Value* member(const char* key) const;
    const rapidjson::Value* object_;
    const char* context_;
};
