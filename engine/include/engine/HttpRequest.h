#pragma once
// One request for HttpClient: method, URL, header lines, body, a tag for the
// caller and the callback that gets the response on the engine's thread.
// Not to be changed after it was sent.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
  public:
    enum class Type { GET, POST, PUT, DELETE };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();  // autoreleased
    bool init() { return true; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    // Whole lines, e.g. "Accept: application/json".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setRequestData(const char* data, size_t size);
    const std::vector<char>& getRequestData() const { return data_; }
    size_t getRequestDataSize() const { return data_.size(); }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getCallback() const { return callback_; }

  private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    std::string tag_;
    Callback callback_;
};

}  // namespace eng
