/*
 * Runs the credits screen and the support screen. The support screen shows a web page whose
 * address carries a subject and a body of diagnostics, and its ASK button offers the same details
 * as an e-mail draft. getSubject and getBody return text that is already percent-encoded, so both
 * address builders join it in directly. The web page is shown and removed through WebPages
 * separately from the layer's nodes, so each way out of the screen has to take it down.
 */
#include "frontend/HelpLayer.h"

#include <algorithm>
#include <cctype>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/String.h"
#include "frontend/MenuLayer.h"
#include "frontend/WebPages.h"
#include "network/NetworkManager.h"
#include "network/web/ServerConfig.h"
#include "shell/AMessageBox.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

namespace {

// Carriage return and line feed, already encoded. It is joined on after urlEncode, since encoding
// it again would turn each "%" into "%25".
constexpr const char* kLineBreak = "%0D%0A";

std::string platformCode() {
    switch (ApplicationInterface::getPlatformId()) {
        case 20:
            return "iOS";
        case 30:
            return "AZ";
        case 10:
            return "GP";
        // A platform id outside the three above still yields a usable tag, such as "[?:v2.0]".
        default:
            return "?";
    }
}

// One "@", no spaces and nothing that would start a query or a second address.
bool isPlainMailAddress(const std::string& address) {
    // Also keeps empty text away from front() and back() below: it holds no "@", so it fails here.
    if (std::count(address.begin(), address.end(), '@') != 1) return false;
    if (address.front() == '@' || address.back() == '@') return false;
    // The character is taken as unsigned because isalnum is undefined for negative values, which a
    // plain char above 127 can have.
    for (unsigned char ch : address)
        if (!std::isalnum(ch) && ch != '@' && ch != '.' && ch != '-' && ch != '_' && ch != '+') return false;
    return true;
}

}  // namespace

eng::Scene* CreditsLayer::scene() {
    return screenkit::sceneOf(create());
}

CreditsLayer* CreditsLayer::create() {
    return eng::createObject<CreditsLayer>();
}

bool CreditsLayer::init() {
    if (!eng::Layer::init()) return false;
    using namespace screenkit;
    const eng::Point c(screenSize.width / 2, screenSize.height / 2);
    addFaintBackground(this);
    const eng::Point bannerAt = c + eng::Point(0, 115);
    for (const auto& [file, at] :
         {std::pair{"moregames.png", bannerAt}, std::pair{"credits_new.png", c + eng::Point(-50, -45)}}) {
        eng::Sprite* picture = eng::Sprite::create(file);
        // A missing picture is skipped and the screen still opens.
        if (!picture) continue;
        picture->setPosition(at);
        addChild(picture, 1);
    }
    // Four link buttons 76 points apart along the banner, all leading to the same developer link.
    for (float dx : {-31.0f, 45.0f, 121.0f, 197.0f})
        addButton(this, "applink_new.png", bannerAt + eng::Point(dx, 7),
                  eng::MenuItem::bind(this, &CreditsLayer::onLink), 2);
    addButton(this, "b03_sml.png", eng::Point(56, 32), eng::MenuItem::bind(this, &CreditsLayer::onBack));
    addCaption(this, "BACK", eng::Point(56, 32));
    ApplicationInterface::removeAdBanner();
    return true;
}

void CreditsLayer::onLink(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    ApplicationInterface::openDeveloperLink();
}

void CreditsLayer::onBack(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(MenuLayer::scene(), screenkit::Move::Back);
}

eng::Scene* HelpLayer::scene() {
    return screenkit::sceneOf(create());
}

HelpLayer* HelpLayer::create() {
    return eng::createObject<HelpLayer>();
}

HelpLayer::~HelpLayer() {
    // Covers departures that do not go through onBack; after BACK this is a second removal.
    WebPages::remove();
}

std::string HelpLayer::urlEncode(const std::string& text) {
    return NetworkManager::sharedNetworkManager()->urlEncode(text);
}

// Builds the line for the kind, then the platform and version tag, then the identity. For kIssue
// on platform 10, version 2.0 and no identity, it decodes to "KV2 Support Issue [GP:v2.0] (ANON)".
// An unknown kind leaves the first part empty.
std::string HelpLayer::getSubject(int kind) {
    std::string line;
    switch (kind) {
        case kQuestion:
            line = "KV2 Support Question";
            break;
        case kIssue:
            line = "KV2 Support Issue";
            break;
        case kProblem:
            line = "KV2 Support Problem";
            break;
        default:
            break;
    }
    // A claimed identity wins over the device's, and ANON remains when there is neither.
    std::string identity = "ANON";
    if (ApplicationInterface::hasClaimedClientIdentity())
        identity = ApplicationInterface::getClaimedClientIdentity();
    else if (ApplicationInterface::hasDeviceIdentity())
        identity = ApplicationInterface::getDeviceIdentity();
    const std::string tag = "[" + platformCode() + ":v" + ApplicationInterface::getAppVersion() + "]";
    // The tag and the identity are encoded too: an identity holding "&" or "#"
    // must not end the subject or start a field of its own.
    return urlEncode(line) + "%20" + urlEncode(tag) + "%20(" + urlEncode(identity) + ")";
}

std::string HelpLayer::getBody() {
    // Two line breaks come first, leaving the player space to write above the marker lines.
    std::string body = std::string(kLineBreak) + kLineBreak;
    for (const std::string& part :
         {std::string("--PLEASE WRITE ABOVE THIS LINE--"), std::string("------KV2-Diagnostics--START----"),
          ApplicationInterface::getDiagnosticProperties(), std::string("------KV2-Diagnostics--END------"),
          std::string("--PLEASE WRITE BELOW THIS LINE--")})
        body += urlEncode(part) + kLineBreak;
    return body + kLineBreak;
}

std::string HelpLayer::supportPageAddress() {
    return WebPages::pageAddress(WebPages::kSupportPath) + "?subject=" + getSubject(kProblem) +
           "&body=" + getBody();
}

std::string HelpLayer::mailAddress(int kind) {
    std::string to = NetworkManager::sharedNetworkManager()->getContactEmail();
    // The address goes into the link unencoded, so anything but a plain one is replaced by the
    // built-in contact.
    if (!isPlainMailAddress(to)) to = ServerConfig::kDefaultContactEmail;
    return "mailto:" + to + "?subject=" + getSubject(kind) + "&body=" + getBody();
}

bool HelpLayer::init() {
    if (!eng::Layer::init()) return false;
    using namespace screenkit;
    addFaintBackground(this);
    showWebView();
    addButton(this, "b03_sml.png", eng::Point(56, 32), eng::MenuItem::bind(this, &HelpLayer::onBack));
    addCaption(this, "BACK", eng::Point(56, 32));
    // ASK appears when the network manager asks for it, and also when offline, where a web page
    // cannot be fetched but a mail can still be drafted.
    askShown_ = NetworkManager::sharedNetworkManager()->getShowAskButton() ||
                !NetworkManagerBridge::isInternetReachable();
    if (askShown_) {
        const eng::Point at(screenSize.width - 56, 32);
        addButton(this, "b03_sml.png", at, eng::MenuItem::bind(this, &HelpLayer::onContact));
        addCaption(this, "ASK", at);
    }
    ApplicationInterface::removeAdBanner();
    return true;
}

void HelpLayer::showWebView() {
    WebPages::show(supportPageAddress());
}

void HelpLayer::onBack(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(MenuLayer::scene(), screenkit::Move::Back);
    // The outgoing layer lives on during the transition, so the page is removed now instead of
    // waiting for the destructor.
    WebPages::remove();
}

void HelpLayer::onContact(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    eng::Array* buttons = eng::Array::create();
    // The order matters: messageBoxHandler receives the index, 0 for QUESTION, 1 for PROBLEM and 2
    // for CANCEL.
    for (const char* caption : {"QUESTION", "PROBLEM", "CANCEL"})
        buttons->addObject(eng::String::create(caption));
    AMessageBox::showAlert([this](int button, eng::Ref*, eng::Ref*) { messageBoxHandler(button); },
                           "Email Support", "Choose an issue type.", buttons, this, nullptr);
    // The page is taken down while the question is open; cancelling brings it back through
    // showWebView.
    WebPages::remove();
}

void HelpLayer::messageBoxHandler(int button) {
    if (button == 0 || button == 1) {
        // PROBLEM writes under the "Issue" line.
        ApplicationInterface::openURL(mailAddress(button == 0 ? kQuestion : kIssue));
        return;
    }
    // CANCEL and any other index land here. The address is built anew, so the page reloads with
    // current diagnostics.
    showWebView();
}
