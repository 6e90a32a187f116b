#pragma once
// The maker's web pages the front end shows in the platform web view: their
// addresses on the product's site, whose address is the stored setting
// "WebSiteURL" (an https address; the product's own site when unset), and
// the one rectangle they are shown in.
#include <string>

class WebPages {
  public:
    static constexpr const char* kSiteSetting = "WebSiteURL";
    static constexpr const char* kDefaultSite = "https://www.corvanta.com";
    static constexpr const char* kAboutPath = "/static/games/brambleton2/about.html";
    static constexpr const char* kNewsPath = "/static/games/brambleton2/news.html";
    static constexpr const char* kHelpCenterPath = "/static/games/brambleton2/helpcenter.html";
    static constexpr const char* kSupportPath = "/static/games/brambleton2/support.html";
    // The strip along the bottom edge the page leaves for the screen's buttons.
    static constexpr float kBottomStrip = 64;

    // The stored site without a trailing "/", or the default when the stored
    // value is not a plain https address (then with a log line).
    static std::string siteAddress();
    static std::string pageAddress(const char* path);
    // Shows the page over the window except the bottom strip.
    static void show(const std::string& address);
    static void remove();
    // The address shown now; empty while no page is shown.
    static const std::string& shownPage();
};
