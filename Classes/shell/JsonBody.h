#pragma once
// A compact JSON object written key by key, in the order the calls come:
// texts as JSON strings, numbers as JSON numbers.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

class JsonBody {
  public:
    JsonBody() : writer_(buffer_) { writer_.StartObject(); }

    JsonBody& text(const char* key, const std::string& value) {
        writer_.Key(key);
        writer_.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
        return *this;
    }
    JsonBody& number(const char* key, int64_t value) {
        writer_.Key(key);
        writer_.Int64(value);
        return *this;
    }
    JsonBody& null(const char* key) {
        writer_.Key(key);
        writer_.Null();
        return *this;
    }
    // Closes the object; call once.
    std::string str() {
        writer_.EndObject();
        return std::string(buffer_.GetString(), buffer_.GetSize());
    }

  private:
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};
