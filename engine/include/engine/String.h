#pragma once
// Boxed, reference-counted text (notification payloads, dictionary values).
#include <string>

#include "engine/Ref.h"

namespace eng {

class String : public Ref {
  public:
    static String* create(const std::string& text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    bool init(const std::string& text) {
        text_ = text;
        return true;
    }
    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    size_t length() const { return text_.size(); }
    // Leading number of the text, 0 when there is none (like atoi/atof).
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;
    bool isEqual(const String* other) const { return other && other->text_ == text_; }
    void setString(const std::string& text) { text_ = text; }

  private:
    std::string text_;
};

}  // namespace eng
