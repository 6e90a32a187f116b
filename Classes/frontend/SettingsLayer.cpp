/*
 * Runs the settings hub and the two web page screens reached from the menus. The hub builds its
 * buttons from a table, and each navigation handler passes a scene factory to leaveTo(), which
 * makes the sound and the slide. AboutLayer and NewsLayer differ only in the path they give to
 * WebPageLayer, which shows the page, handles BACK and removes the page on destruction. In both
 * families leaving_ blocks a second departure.
 */
#include "frontend/SettingsLayer.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "frontend/AvatarLayer.h"
#include "frontend/ConfigLayer.h"
#include "frontend/ControlsLayer.h"
#include "frontend/MenuLayer.h"
#include "frontend/StoreLayer.h"
#include "frontend/WebPages.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

eng::Scene* SettingsLayer::scene() {
    return screenkit::sceneOf(create());
}

SettingsLayer* SettingsLayer::create() {
    return eng::createObject<SettingsLayer>();
}

bool SettingsLayer::init() {
    if (!eng::Layer::init()) return false;
    using namespace screenkit;
    const float W = screenSize.width;
    const eng::Point c(W / 2, screenSize.height / 2);
    addFaintBackground(this);
    // One row per button with its caption, frame, centre and handler, so a new entry needs no
    // other code in the loop. The column steps by 48 points: in a window 320 high STORE sits at
    // 208, AVATAR at 160, CONFIGURE at 112 and CONTROLS at 64.
    const struct {
        const char* caption;
        const char* frame;
        eng::Point at;
        void (SettingsLayer::*handler)(eng::Ref*);
    } buttons[] = {
        {"STORE", "b03_top.png", c + eng::Point(0, 48), &SettingsLayer::onStore},
        {"AVATAR", "b03_mid.png", c, &SettingsLayer::onSkin},
        {"CONFIGURE", "b03_mid.png", c + eng::Point(0, -48), &SettingsLayer::onConfig},
        {"CONTROLS", "b03_bot.png", c + eng::Point(0, -96), &SettingsLayer::onControls},
        {"INFO", "b03_sml.png", eng::Point(W - 56, 32), &SettingsLayer::onInfo},
        {"BACK", "b03_sml.png", eng::Point(56, 32), &SettingsLayer::onBack},
    };
    for (const auto& b : buttons) {
        addButton(this, b.frame, b.at, eng::MenuItem::bind(this, b.handler));
        addCaption(this, b.caption, b.at);
    }
    // Kept out of the table because the picture gets no caption.
    addButton(this, "KVad.png", eng::Point(W - 56, 135),
              eng::MenuItem::bind(this, &SettingsLayer::onPromotion));

    const int os = ApplicationInterface::getOSType();
    const eng::Point badgeAt(W / 2 - 18, 15);
    eng::Sprite* badge = nullptr;
    // The type indexes kvOS, so a value outside 0 to kOSTypeCount - 1 gets no badge. The version
    // label below is added either way.
    if (os >= 0 && os < kOSTypeCount)
        if (eng::Texture2D* sheet = eng::TextureCache::sharedTextureCache()->addImage("menuTexture.png"))
            badge = eng::Sprite::createWithTexture(sheet, kvOS[os]);
    if (badge) {
        badge->setScale(0.6f);
        badge->setPosition(badgeAt);
        addChild(badge, 1);
    }
    if (eng::LabelAtlas* version = atlasLabel(ApplicationInterface::getAppVersion(), 0.3f)) {
        version->setOpacity(150);
        // Anchored at the middle of its left edge, so the text grows to the right from 10 points
        // beside the badge's centre, whatever its length.
        version->setAnchorPoint(eng::Point(0, 0.5f));
        version->setPosition(badgeAt + eng::Point(10, 0));
        addChild(version, 1);
    }
    return true;
}

// Takes the factory rather than a finished scene, so a press that comes too late returns before
// any screen is built.
void SettingsLayer::leaveTo(eng::Scene* (*target)(), bool fromRight) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(target(), fromRight ? screenkit::Move::Deeper : screenkit::Move::Back);
}

void SettingsLayer::onStore(eng::Ref*) {
    leaveTo(&StoreLayer::scene, true);
}
void SettingsLayer::onSkin(eng::Ref*) {
    leaveTo(&AvatarLayer::scene, true);
}
void SettingsLayer::onConfig(eng::Ref*) {
    leaveTo(&ConfigLayer::scene, true);
}
void SettingsLayer::onControls(eng::Ref*) {
    leaveTo(&ControlsLayer::scene, true);
}
void SettingsLayer::onInfo(eng::Ref*) {
    leaveTo(&AboutLayer::scene, true);
}
void SettingsLayer::onBack(eng::Ref*) {
    leaveTo(&MenuLayer::scene, false);
}

// Leaves leaving_ alone, as no scene is replaced here: the hub stays usable when the player
// returns from the link.
void SettingsLayer::onPromotion(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    ApplicationInterface::openBrambletonAppLink();
}

// Tied to destruction rather than to onBack(), so the page also goes when the screen is replaced
// in some other way.
WebPageLayer::~WebPageLayer() {
    WebPages::remove();
}

// Shared set-up for the page screens, called from their init(). The page is requested only once
// the base layer is ready, and the ad banner is taken down while the page is up.
bool WebPageLayer::initWithPage(const char* path) {
    if (!eng::Layer::init()) return false;
    screenkit::addFaintBackground(this);
    WebPages::show(WebPages::pageAddress(path));
    screenkit::addButton(this, "b03_sml.png", eng::Point(56, 32),
                         eng::MenuItem::bind(this, &WebPageLayer::onBack));
    screenkit::addCaption(this, "BACK", eng::Point(56, 32));
    ApplicationInterface::removeAdBanner();
    return true;
}

void WebPageLayer::onBack(eng::Ref*) {
    // Keeps a second press during the slide from building another main menu.
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(MenuLayer::scene(), screenkit::Move::Back);
}

eng::Scene* AboutLayer::scene() {
    return screenkit::sceneOf(create());
}
AboutLayer* AboutLayer::create() {
    return eng::createObject<AboutLayer>();
}
bool AboutLayer::init() {
    return initWithPage(WebPages::kAboutPath);
}

eng::Scene* NewsLayer::scene() {
    return screenkit::sceneOf(create());
}
NewsLayer* NewsLayer::create() {
    return eng::createObject<NewsLayer>();
}
bool NewsLayer::init() {
    return initWithPage(WebPages::kNewsPath);
}
