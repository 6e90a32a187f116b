#pragma once
// One request to the game's web service, as the account client and the
// network manager send them: the base address (stored setting
// "WebServiceBaseURL") followed by the path, the account client's header set,
// a compact JSON body for POST, and the read time-out, which is a setting of
// the shared HTTP client: the value set last applies to every request started
// afterwards. The authority file named by "WebServiceAuthority" is handed to
// the client, so certificates are always checked. No header value or body is
// ever logged. Only an https address is used: the requests carry the
// session's credentials.
#include <functional>
#include <memory>
#include <string>

struct WebServiceReply {
    // The HTTP status, -1 when the transfer failed before any status arrived.
    int status = -1;
    std::string body;
    // The HTTP client's error text.
    std::string error;

    bool isSuccess() const { return status >= 200 && status <= 299; }
};

class WebServiceRequest {
  public:
    enum class Method { Get, Post };
    // The read time-out argument that leaves the client's value as it is.
    static constexpr int kKeepReadTimeout = -1;
    using Handler = std::function<void(const WebServiceReply&)>;

    // Without trailing slashes; empty while the service is not configured or
    // when the stored address is not https (then a warning is logged).
    static std::string getBaseURL();
    static std::string createUrl(const std::string& path);
    // Percent-encodes text as one path segment: all but letters, digits and
    // "-._~" become %XX.
    static std::string encodePathSegment(const std::string& text);

    // The handler runs on the engine's thread, unless owner has expired by then.
    static void send(Method method, const std::string& path, const std::string& body, int readTimeout,
                     const std::string& tag, std::weak_ptr<const void> owner, Handler handler);
};
