/*
 * Provides the services shared by the web request classes: time, sending, parsing, alerts and the
 * delegate list. A request goes out through send() tied to this object's lifetime; its handler
 * then typically calls parse(), checkUpdateAlert() and forEachDelegate() in that order. Delegates
 * are held as plain pointers that this class does not own.
 */
#include "network/web/WebContext.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Array.h"
#include "engine/String.h"
#include "network/web/NetworkManagerRequestDelegate.h"
#include "network/web/ReplyReader.h"
#include "shell/AMessageBox.h"

namespace {

eng::Array* buttons(std::initializer_list<const char*> titles) {
    eng::Array* array = eng::Array::create();
    for (const char* title : titles) array->addObject(eng::String::create(title));
    return array;
}

}  // namespace

WebContext::WebContext()
    : alive_(std::make_shared<const bool>(true)),
      clock_([] { return static_cast<int64_t>(std::time(nullptr)); }) {}

void WebContext::setClock(Clock clock) {
    // An empty clock restores the wall clock, so now() always has something to call.
    clock_ = clock ? std::move(clock) : Clock([] { return static_cast<int64_t>(std::time(nullptr)); });
}

void WebContext::send(WebServiceRequest::Method method, const std::string& path, const std::string& body,
                      int readTimeout, WebServiceRequest::Handler handler, const std::string& tag) const {
    if (sender_) {
        // A substitute sender gets neither the timeout, the tag nor the lifetime, so it must
        // itself stop calling handlers once this context is gone.
        sender_(method, path, body, std::move(handler));
        return;
    }
    WebServiceRequest::send(method, path, body, readTimeout, tag, alive_, std::move(handler));
}

rapidjson::Document WebContext::parse(const std::string& body) {
    rapidjson::Document document;
    document.Parse(body.c_str(), body.size());
    // A null document makes ReplyReader come up empty, so handlers need no separate parse check.
    if (document.HasParseError()) document.SetNull();
    return document;
}

void WebContext::showOkAlert(const std::string& title, const std::string& text) {
    AMessageBox::showAlert(nullptr, title, text, buttons({"OK"}), nullptr, nullptr);
}

bool WebContext::passesSignInGuard() {
    if (AccountInterface::isPlayerAuthenticated()) return true;
    showOkAlert("Access Denied", "This feature requires you to be signed into a Tallow Troop account.");
    return false;
}

std::string WebContext::failureText(const char* prefix, const WebServiceReply& reply) {
    // With the prefix "Error adding friend:", status 404 and error "Not Found" this gives "Error
    // adding friend: (404) Not Found".
    return std::string(prefix) + " (" + std::to_string(reply.status) + ") " + reply.error;
}

void WebContext::addRequestDelegate(NetworkManagerRequestDelegate* delegate) {
    // Duplicates are not filtered: a delegate added twice is called twice and needs two removals.
    // It must be removed before it is destroyed.
    delegates_.push_back(delegate);
}

void WebContext::removeRequestDelegate(NetworkManagerRequestDelegate* delegate) {
    const auto it = std::find(delegates_.begin(), delegates_.end(), delegate);
    if (it != delegates_.end()) delegates_.erase(it);
}

void WebContext::forEachDelegate(const std::function<void(NetworkManagerRequestDelegate*)>& fn) const {
    // Iterating over a copy lets a callback add or remove delegates. The search in the live list
    // skips those removed meanwhile, and those added wait for the next round.
    const std::vector<NetworkManagerRequestDelegate*> snapshot = delegates_;
    for (NetworkManagerRequestDelegate* delegate : snapshot)
        if (delegate && std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end())
            fn(delegate);
}

void WebContext::checkUpdateAlert(const ReplyReader& reply) {
    int32_t required = 0;
    if (!reply.int32("vw", required) || versionAlerted_ || required != 1) return;
    // Set before the alert is shown, so further replies with a "vw" of 1 stay silent until
    // clearUpdateAlert().
    versionAlerted_ = true;
    AMessageBox::showAlert(updateAlertHandler, "App Update Required",
                           "Please update to the latest version of the app to continue playing online.",
                           buttons({"LATER", "UPDATE"}), nullptr, nullptr);
}

void WebContext::updateAlertHandler(int button, eng::Ref*, eng::Ref*) {
    // Index 1 is "UPDATE", the second title passed to buttons(); changing that order means
    // changing this test.
    if (button == 1) ApplicationInterface::openTallowTroopLink();
}
