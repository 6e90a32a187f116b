#pragma once
// The outcome of one HttpRequest, handed to its callback. Keeps its request.
// Status: the HTTP status, or -1 when the transfer failed (no connection,
// time-out, broken reply), with the reason in the error buffer.
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class HttpRequest;

class HttpResponse : public Ref {
  public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    // The transfer completed with a status from 200 to 299.
    bool isSucceed() const { return succeeded_; }
    int getResponseCode() const { return responseCode_; }
    const std::vector<char>& getResponseData() const { return data_; }
    // Hands the body over, leaving the response without it.
    std::vector<char> takeResponseData() { return std::exchange(data_, {}); }
    // Header lines of the reply without line ends, the status line first.
    const std::vector<std::string>& getResponseHeaders() const { return headers_; }
    const std::string& getErrorBuffer() const { return errorBuffer_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(int code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setResponseHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    void setErrorBuffer(std::string text) { errorBuffer_ = std::move(text); }

  private:
    HttpRequest* request_;
    bool succeeded_ = false;
    int responseCode_ = -1;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string errorBuffer_;
};

}  // namespace eng
