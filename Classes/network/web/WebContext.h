#pragma once
// What the web-service requests of the network manager share: the wall
// clock, the lifetime that replies check before they are handled, sending,
// the list of request delegates, the update alert and the unread count.
#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/WebServiceRequest.h"

class NetworkManagerRequestDelegate;
class ReplyReader;
namespace eng {
class Ref;
}

class WebContext {
  public:
    using Clock = std::function<int64_t()>;
    // Where requests go instead of the web service (the fuzz target of the
    // reply readers hands each handler the replies it makes up).
    using Sender = std::function<void(WebServiceRequest::Method method, const std::string& path,
                                      const std::string& body, WebServiceRequest::Handler handler)>;

    WebContext();

    // Seconds since 1970.
    int64_t now() const { return clock_(); }
    void setClock(Clock clock);

    std::weak_ptr<const void> lifetime() const { return alive_; }
    // An empty sender sends to the web service again.
    void setSender(Sender sender) { sender_ = std::move(sender); }
    // Sends under this context's lifetime: replies arriving after it ended are dropped.
    void send(WebServiceRequest::Method method, const std::string& path, const std::string& body,
              int readTimeout, WebServiceRequest::Handler handler, const std::string& tag = "") const;

    // The reply body as JSON; a body that is not JSON gives a document that is no object.
    static rapidjson::Document parse(const std::string& body);
    // An alert with the single button "OK" and no handler.
    static void showOkAlert(const std::string& title, const std::string& text);
    // With the stored sign-in: true. Without: the "Access Denied" alert and false.
    static bool passesSignInGuard();
    // "Error adding friend: (%d) %s" and the like.
    static std::string failureText(const char* prefix, const WebServiceReply& reply);

    void addRequestDelegate(NetworkManagerRequestDelegate* delegate);
    void removeRequestDelegate(NetworkManagerRequestDelegate* delegate);
    // Calls fn on each delegate in list order; one removed meanwhile is skipped.
    void forEachDelegate(const std::function<void(NetworkManagerRequestDelegate*)>& fn) const;

    // The update alert for a "vw" of 1, once until the session is dropped.
    void checkUpdateAlert(const ReplyReader& reply);
    void clearUpdateAlert() { versionAlerted_ = false; }
    bool wasUpdateAlertShown() const { return versionAlerted_; }
    static void updateAlertHandler(int button, eng::Ref*, eng::Ref*);

    int getUnreadMessageCount() const { return unreadMessages_; }
    void setUnreadMessageCount(int count) { unreadMessages_ = count; }

  private:
    std::shared_ptr<const bool> alive_;
    Clock clock_;
    Sender sender_;
    std::vector<NetworkManagerRequestDelegate*> delegates_;
    bool versionAlerted_ = false;
    int unreadMessages_ = 0;
};
