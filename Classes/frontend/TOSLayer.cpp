/*
 * Runs two screens that can stand between the main menu and online play, one for the terms and one
 * for a promotion. Each has two scene factories that differ only in the custom flag they set, and
 * goOn later reads that flag to choose the custom server list or the lobby. In both, a leaving
 * flag makes the way out work once. The terms page depends on the global web view, which has to be
 * taken down with the screen.
 */
#include "frontend/TOSLayer.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/QLWebView.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "frontend/MenuLayer.h"
#include "frontend/MenuTargets.h"
#include "lobby/LobbyLayer.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace {

// Both screens go onward through here, so the choice of destination is made in one place.
void goOn(bool custom) {
    eng::Scene* next = custom ? menu_targets::customServers() : LobbyLayer::scene();
    screenkit::leaveTo(next, screenkit::Move::Fade);
}

eng::Array* single(const char* caption) {
    eng::Array* list = eng::Array::create();
    list->addObject(eng::String::create(caption));
    return list;
}

// Shared by both layers, which need create and setCustom. The flag is set after create because
// init puts it back to false. If the layer cannot be made, the caller gets the scene without it.
template <class T>
eng::Scene* sceneOf(bool custom) {
    eng::Scene* scene = eng::Scene::create();
    T* layer = T::create();
    if (!scene || !layer) return scene;
    layer->setCustom(custom);
    scene->addChild(layer);
    return scene;
}

}  // namespace

eng::Scene* TOSLayer::sceneToQP() {
    return sceneOf<TOSLayer>(false);
}

eng::Scene* TOSLayer::sceneToCG() {
    return sceneOf<TOSLayer>(true);
}

TOSLayer* TOSLayer::create() {
    return eng::createObject<TOSLayer>();
}

TOSLayer::~TOSLayer() {
    // The web view is a global and does not belong to this layer; without this call the terms page
    // would stay over the next screen.
    if (webView) webView->removeWebView();
}

bool TOSLayer::init() {
    if (!eng::Layer::init()) return false;
    custom = false;
    leaving = false;
    screenkit::addFaintBackground(this);
    screenkit::addButton(this, "b03_sml.png", eng::Point(56, 32), "BACK", [this](eng::Ref* s) { onBack(s); });
    screenkit::addButton(this, "b03_sml.png", eng::Point(screenSize.width - 56, 32), "AGREE",
                         [this](eng::Ref* s) { onNext(s); });
    ApplicationInterface::removeAdBanner();
    // The box holds this screen until it is answered.
    alert = AMessageBox::showAlert(
        [](int button, eng::Ref* screen, eng::Ref*) {
            // The callback captures nothing: the layer is passed to showAlert and comes back as
            // the screen argument, where the cast confirms its type.
            if (auto* terms = dynamic_cast<TOSLayer*>(screen)) terms->messageBoxHandler(button);
        },
        "Terms of Service Update", "Please agree to the Terms of Service before playing online.",
        single("OK"), this, nullptr);
    return true;
}

void TOSLayer::messageBoxHandler(int) {
    // If the alert is answered after BACK or AGREE, no page opens over the screen that follows.
    // The button number is ignored, as OK is the sole choice.
    if (leaving || !webView) return;
    const std::string url = NetworkManager::sharedNetworkManager()->getBaseURL() + kTermsPath;
    // Leaves 64 units free for the two buttons, centred at height 32: a screen 320 high gives the
    // page 256.
    webView->showWebView(url, 0, 0, screenSize.width, screenSize.height - 64);
}

void TOSLayer::onNext(eng::Ref*) {
    if (leaving) return;
    leaving = true;
    screenkit::playSound(screenkit::kButtonSound);
    // The setting keeps the acceptance between runs, and the global makes it known to the current
    // one.
    StoredSettings::setBool(settings::kTOSAccepted, true);
    TOS_ACCEPTED = true;
    goOn(custom);
}

void TOSLayer::onBack(eng::Ref*) {
    if (leaving) return;
    leaving = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(MenuLayer::scene(), screenkit::Move::Back);
}

eng::Scene* AdLayer::sceneToQP() {
    return sceneOf<AdLayer>(false);
}

eng::Scene* AdLayer::sceneToCG() {
    return sceneOf<AdLayer>(true);
}

AdLayer* AdLayer::create() {
    return eng::createObject<AdLayer>();
}

bool AdLayer::init() {
    if (!eng::Layer::init()) return false;
    custom = false;
    leaving = false;
    screenkit::addFaintBackground(this);
    const char* picture = "kv_new.png";
    // Takes the first promotion not yet flagged as shown, and slot 0 when both are. With the first
    // flag set and the second clear, slot is 2 and kAdCount3 is the counter raised below.
    if (!PQ_AD_SHOWN) {
        slot = 1;
        picture = "marl_new.png";
    } else if (!WLT_AD_SHOWN) {
        slot = 2;
        picture = "marl_new.png";
    } else {
        slot = 0;
    }
    if (eng::Sprite* sprite = eng::Sprite::create(picture)) {
        sprite->setPosition(eng::Point(screenSize.width / 2, screenSize.height / 2));
        addChild(sprite, 1);
    }
    screenkit::addButton(this, "b03_sml.png", eng::Point(screenSize.width - 56, 32), "NOW",
                         [this](eng::Ref* s) { onAd(s); });
    screenkit::addButton(this, "b03_sml.png", eng::Point(56, 32), "LATER",
                         [this](eng::Ref* s) { onLobby(s); });
    const char* counter = slot == 1   ? settings::kAdCount2
                          : slot == 2 ? settings::kAdCount3
                                      : settings::kAdCount4;
    // Counted when the layer is set up, whichever button the player then presses.
    StoredSettings::setInt(counter, StoredSettings::getInt(counter) + 1);
    return true;
}

// Leaves the screen in place, so LATER still works when the player returns. Slots 1 and 2 share
// one link.
void AdLayer::onAd(eng::Ref*) {
    if (slot == 0)
        ApplicationInterface::openQuillmoorAppLink();
    else
        ApplicationInterface::openFenwhistleLink();
}

void AdLayer::onLobby(eng::Ref*) {
    if (leaving) return;
    screenkit::playSound(screenkit::kButtonSound);
    goOn(custom);
    leaving = true;
}
