#include "frontend/TOSLayer.h"

#include <functional>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/QLWebView.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TransitionFade.h"
#include "engine/TransitionSlideInL.h"
#include "frontend/MenuLayer.h"
#include "lobby/LobbyLayer.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/StoredSettings.h"

namespace {

constexpr int kSoundPress = 13;

eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

// The screen's overlay picture at opacity 35 over the whole screen.
void addOverlay(eng::Layer* layer) {
    eng::Sprite* overlay = eng::Sprite::create("title_ret2_new.png");
    if (!overlay) return;
    overlay->setPosition(eng::Point(screenSize.width / 2, screenSize.height / 2));
    const eng::Size size = overlay->getContentSize();
    if (size.width > 0 && size.height > 0) {
        overlay->setScaleX(screenSize.width / size.width);
        overlay->setScaleY(screenSize.height / size.height);
    }
    overlay->setOpacity(35);
    layer->addChild(overlay, 0);
}

// A small button with its caption, centred on it 8 points below its centre.
void addButton(eng::Layer* layer, const char* text, const eng::Point& at,
               std::function<void(eng::Ref*)> handler) {
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(frameSprite("b03_sml.png"),
                                                            frameSprite("b03_sml.png"), std::move(handler));
    eng::Menu* menu = eng::Menu::create();
    if (!item || !menu) return;
    item->setPosition(at);
    menu->setPosition(eng::Point(0, 0));
    menu->addChild(item);
    layer->addChild(menu, 1);
    if (eng::LabelAtlas* caption = eng::LabelAtlas::create(text, "font02_new.png", 32, 32, ' ')) {
        caption->setDrawWidth(24);
        caption->setScale(0.55f);
        caption->setAnchorPoint(eng::Point(0.5f, 0));
        caption->setPosition(eng::Point(at.x, at.y - 8));
        layer->addChild(caption, 2);
    }
}

void play(int sound) {
    if (sndEng) sndEng->playSound(sound);
}

void goOn(bool custom) {
    // The custom server list is not built yet: custom games land on the main menu.
    eng::Scene* next = custom ? MenuLayer::scene() : LobbyLayer::scene();
    if (next) eng::Director::sharedDirector()->replaceScene(eng::TransitionFade::create(0.2f, next));
}

eng::Array* single(const char* caption) {
    eng::Array* list = eng::Array::create();
    list->addObject(eng::String::create(caption));
    return list;
}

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
    if (webView) webView->removeWebView();
}

bool TOSLayer::init() {
    if (!eng::Layer::init()) return false;
    custom = false;
    leaving = false;
    addOverlay(this);
    addButton(this, "BACK", eng::Point(56, 32), [this](eng::Ref* s) { onBack(s); });
    addButton(this, "AGREE", eng::Point(screenSize.width - 56, 32), [this](eng::Ref* s) { onNext(s); });
    ApplicationInterface::removeAdBanner();
    // The box holds this screen until it is answered.
    alert = AMessageBox::showAlert(
        [](int button, eng::Ref* screen, eng::Ref*) {
            if (auto* terms = dynamic_cast<TOSLayer*>(screen)) terms->messageBoxHandler(button);
        },
        "Terms of Service Update", "Please agree to the Terms of Service before playing online.",
        single("OK"), this, nullptr);
    return true;
}

void TOSLayer::onEnter() {
    eng::Layer::onEnter();
    NamedScreen::logEntered(screenName());
}

void TOSLayer::messageBoxHandler(int) {
    if (leaving || !webView) return;
    const std::string url = NetworkManager::sharedNetworkManager()->getBaseURL() + kTermsPath;
    webView->showWebView(url, 0, 0, screenSize.width, screenSize.height - 64);
}

void TOSLayer::onNext(eng::Ref*) {
    if (leaving) return;
    leaving = true;
    play(kSoundPress);
    StoredSettings::setBool(settings::kTOSAccepted, true);
    TOS_ACCEPTED = true;
    goOn(custom);
}

void TOSLayer::onBack(eng::Ref*) {
    if (leaving) return;
    leaving = true;
    play(kSoundPress);
    if (eng::Scene* menu = MenuLayer::scene())
        eng::Director::sharedDirector()->replaceScene(eng::TransitionSlideInL::create(0.2f, menu));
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
    addOverlay(this);
    const char* picture = "kv_new.png";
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
    addButton(this, "NOW", eng::Point(screenSize.width - 56, 32), [this](eng::Ref* s) { onAd(s); });
    addButton(this, "LATER", eng::Point(56, 32), [this](eng::Ref* s) { onLobby(s); });
    const char* counter = slot == 1   ? settings::kAdCount2
                          : slot == 2 ? settings::kAdCount3
                                      : settings::kAdCount4;
    StoredSettings::setInt(counter, StoredSettings::getInt(counter) + 1);
    return true;
}

void AdLayer::onEnter() {
    eng::Layer::onEnter();
    NamedScreen::logEntered(screenName());
}

void AdLayer::onAd(eng::Ref*) {
    if (slot == 0)
        ApplicationInterface::openQuillmoorAppLink();
    else
        ApplicationInterface::openFenwhistleLink();
}

void AdLayer::onLobby(eng::Ref*) {
    if (leaving) return;
    play(kSoundPress);
    goOn(custom);
    leaving = true;
}
