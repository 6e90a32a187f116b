/*
 * Builds and sends requests to the web service whose base address is a stored setting. send joins
 * base address and path, fills in headers and, for POST, the body, then hands the request to the
 * shared HTTP client. The response comes back later to the callback made in send, which copies it
 * into a WebServiceReply for the handler. Variable parts of a path must go through
 * encodePathSegment first, since createUrl joins its strings unchanged.
 */
#include "shell/WebServiceRequest.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "PlatformClasses/AccountInterface.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "shell/StoredSettings.h"

std::string WebServiceRequest::getBaseURL() {
    std::string base = StoredSettings::getString(settings::kWebServiceBaseURL);
    while (!base.empty() && base.back() == '/') base.pop_back();
    static constexpr std::string_view kScheme = "https://";
    const bool secure = base.size() > kScheme.size() &&
                        std::equal(kScheme.begin(), kScheme.end(), base.begin(), [](char a, char b) {
                            return a == std::tolower(static_cast<unsigned char>(b));
                        });
    if (!base.empty() && !secure) {
        // Tokens and pass codes would travel in clear text: the address is not used.
        static std::string warned;
        // Remembers the address refused last, so repeated requests with the same setting log one
        // warning.
        if (warned != base) {
            warned = base;
            eng::logMessage(eng::LogLevel::Warn, "WebService",
                            "the stored web-service address is not https; the web service stays off");
        }
        return std::string();
    }
    return base;
}

std::string WebServiceRequest::createUrl(const std::string& path) {
    return getBaseURL() + path;
}

// Works byte by byte, so one UTF-8 character may become several escapes. A slash becomes %2F, so
// pass single segments, not a whole path, and encode once: a percent sign itself becomes %25.
std::string WebServiceRequest::encodePathSegment(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // The high four bits give the first digit, the low four the second: a space, 0x20,
            // becomes "%20". The unsigned byte keeps the index within 0 to 15.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

void WebServiceRequest::send(Method method, const std::string& path, const std::string& body, int readTimeout,
                             const std::string& tag, std::weak_ptr<const void> owner, Handler handler) {
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(createUrl(path));
    request->setRequestType(method == Method::Post ? eng::HttpRequest::Type::POST : eng::HttpRequest::Type::GET);
    std::vector<std::string> headers;
    AccountInterface::setDefaultCorvantaHttpHeader(headers);
    request->setHeaders(headers);
    if (method == Method::Post) request->setRequestData(body.data(), body.size());
    if (!tag.empty()) request->setTag(tag);
    request->setResponseCallback(
        [owner = std::move(owner), handler = std::move(handler)](eng::HttpClient*, eng::HttpResponse* response) {
            // An empty weak_ptr also counts as expired, so a caller that passes no owner gets no
            // reply.
            if (owner.expired() || !handler) return;
            WebServiceReply reply;
            reply.status = response->getResponseCode();
            {
                // Taken from the response and freed once the reply has its copy,
                // so that a large body is held twice only while it is copied.
                const std::vector<char> data = response->takeResponseData();
                reply.body.assign(data.begin(), data.end());
            }
            reply.error = response->getErrorBuffer();
            handler(reply);
        });
    eng::HttpClient* client = eng::HttpClient::getInstance();
    // Authority file and time-out belong to the client, not to the request, so they are set before
    // the request starts.
    client->setCertificateAuthorityFile(StoredSettings::getString(settings::kWebServiceAuthority));
    if (readTimeout != kKeepReadTimeout) client->setTimeoutForRead(readTimeout);
    client->send(request);
}
