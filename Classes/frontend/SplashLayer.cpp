#include "SplashLayer.h"

#include "SharedGlobals.h"
#include "Sound.h"
#include "StoredSettings.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"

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
    if (!sndEng) sndEng = new Sound();
    sndEng->effectsOn = StoredSettings::getBool(settings::kSound);
    sndEng->musicOn = StoredSettings::getBool(settings::kMusic);

    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    if (eng::LabelTTF* title = eng::LabelTTF::create("BRAMBLETON 2", "Arial-BoldMT", 40)) {
        title->setPosition(window.width / 2, window.height / 2);
        addChild(title);
    }
    return true;
}
