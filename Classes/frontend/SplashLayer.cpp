#include "frontend/SplashLayer.h"

#include "PlatformClasses/AccountInterface.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/StoredSettings.h"

eng::Scene* SplashLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (SplashLayer* layer = create()) scene->addChild(layer);
    return scene;
}

SplashLayer* SplashLayer::create() {
    return eng::createObject<SplashLayer>();
}

bool SplashLayer::init() {
    if (!eng::Layer::init()) return false;
    AccountInterface::sharedAccountInterface()->applyControlVariables();
    if (!sndEng) sndEng = new Sound();
    sndEng->effectsOn = StoredSettings::getBool(settings::kSound);
    sndEng->musicOn = StoredSettings::getBool(settings::kMusic);

    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    // The title art fills the window; the name stays readable if it is missing.
    if (eng::Sprite* background = eng::Sprite::create("title_ret_new.png")) {
        const eng::Size art = background->getContentSize();
        if (art.width > 0 && art.height > 0) {
            background->setScaleX(window.width / art.width);
            background->setScaleY(window.height / art.height);
        }
        background->setPosition(window.width / 2, window.height / 2);
        addChild(background, 0);
    }
    if (eng::Sprite* logo = eng::Sprite::create("title_ret_logo.png")) {
        logo->setPosition(window.width / 2, window.height * 0.78f);
        addChild(logo, 1);
    } else if (eng::LabelTTF* title = eng::LabelTTF::create("TALLOW TROOP", "Arial-BoldMT", 40)) {
        title->setPosition(window.width / 2, window.height * 0.78f);
        addChild(title, 1);
    }
    return true;
}
