#include "shell/WebServiceRequest.h"

#include <vector>

#include "PlatformClasses/AccountInterface.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "shell/StoredSettings.h"

std::string WebServiceRequest::getBaseURL() {
    std::string base = StoredSettings::getString(settings::kWebServiceBaseURL);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string WebServiceRequest::createUrl(const std::string& path) {
    return getBaseURL() + path;
}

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
            if (owner.expired() || !handler) return;
            WebServiceReply reply;
            reply.status = response->getResponseCode();
            reply.body.assign(response->getResponseData().begin(), response->getResponseData().end());
            reply.error = response->getErrorBuffer();
            handler(reply);
        });
    eng::HttpClient* client = eng::HttpClient::getInstance();
    client->setCertificateAuthorityFile(StoredSettings::getString(settings::kWebServiceAuthority));
    if (readTimeout != kKeepReadTimeout) client->setTimeoutForRead(readTimeout);
    client->send(request);
}
