/*
 * Works out the site address from a stored setting, builds page addresses on it, and shows or
 * removes them in the global web view. The address last asked for is kept in a function-local
 * string shared by show, remove and shownPage.
 */
#include "frontend/WebPages.h"

#include <cctype>

#include "PlatformClasses/QLWebView.h"
#include "engine/Log.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace {

// "https://" and a host with an optional port: nothing that could start a
// path, query or second address of its own.
bool isPlainHttpsSite(const std::string& site) {
    static const std::string scheme = "https://";
    // Refuses a bare scheme with no host after it.
    if (site.compare(0, scheme.size(), scheme) != 0 || site.size() == scheme.size()) return false;
    for (size_t i = scheme.size(); i < site.size(); ++i) {
        // Made unsigned because isalnum is undefined for negative values.
        const unsigned char ch = static_cast<unsigned char>(site[i]);
        if (!std::isalnum(ch) && ch != '.' && ch != '-' && ch != ':') return false;
    }
    return true;
}

std::string& shown() {
    static std::string page;
    return page;
}

}  // namespace

std::string WebPages::siteAddress() {
    // Trailing slashes go first, since the check below rejects any slash after the scheme and the
    // page paths bring their own. A value of slashes alone ends up empty and gives the default
    // without a log line.
    std::string site = StoredSettings::getString(kSiteSetting);
    while (!site.empty() && site.back() == '/') site.pop_back();
    if (site.empty()) return kDefaultSite;
    if (!isPlainHttpsSite(site)) {
        eng::logMessage(eng::LogLevel::Warn, "main",
                        "the stored web site is not a plain https address; using %s", kDefaultSite);
        return kDefaultSite;
    }
    return site;
}

std::string WebPages::pageAddress(const char* path) {
    return siteAddress() + path;
}

void WebPages::show(const std::string& address) {
    shown() = address;
    if (webView) webView->showWebView(address, 0, 0, screenSize.width, screenSize.height - kBottomStrip);
}

void WebPages::remove() {
    shown().clear();
    if (webView) webView->removeWebView();
}

const std::string& WebPages::shownPage() {
    return shown();
}
