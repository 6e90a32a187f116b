/*
 * Shows a heading, one line of text and a BACK button under a screen name chosen by the caller.
 * scene() wraps create(), which makes the object and then hands the three texts to
 * initPlaceholder(). Both BACK and the back key end in onBack(), which builds a new main menu.
 */
#include "frontend/PlaceholderLayer.h"

#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/TransitionSlideInL.h"
#include "frontend/MenuLayer.h"
#include "shell/ScreenKit.h"

eng::Scene* PlaceholderLayer::scene(const std::string& name, const std::string& title,
                                    const std::string& line) {
    eng::Scene* scene = eng::Scene::create();
    // When the layer cannot be made the caller still gets a scene, only an empty one; null means
    // the scene itself failed.
    if (scene) {
        if (PlaceholderLayer* layer = create(name, title, line)) scene->addChild(layer);
    }
    return scene;
}

PlaceholderLayer* PlaceholderLayer::create(const std::string& name, const std::string& title,
                                           const std::string& line) {
    PlaceholderLayer* layer = eng::createObject<PlaceholderLayer>();
    if (layer && !layer->initPlaceholder(name, title, line)) return nullptr;
    return layer;
}

bool PlaceholderLayer::initPlaceholder(const std::string& name, const std::string& title,
                                       const std::string& line) {
    // Kept as a member because screenName() returns a pointer into this string, which has to stay
    // valid as long as the layer is in use.
    name_ = name;
    setKeypadEnabled(true);
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    if (eng::LabelAtlas* heading = screenkit::atlasLabel(title, 0.8f)) {
        heading->setAnchorPoint(eng::Point(0.5f, 0.5f));
        heading->setPosition(window.width / 2, window.height - 60);
        addChild(heading, 2);
    }
    // The text box is 30 points short of the window on each side: 420 wide in a window of 480.
    line_ = eng::LabelTTF::create(line, "Arial-BoldMT", 14, eng::Size(window.width - 60, 60),
                                  eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    if (line_) {
        line_->setPosition(window.width / 2, window.height / 2);
        addChild(line_, 2);
    }
    screenkit::addButton(this, "b03_sml.png", eng::Point(56, 32), "BACK", [this](eng::Ref* r) { onBack(r); });
    screenkit::addOverlay(this);
    return true;
}

void PlaceholderLayer::keyBackClicked() {
    onBack(nullptr);
}

void PlaceholderLayer::onBack(eng::Ref*) {
    // A second press during the 0.2 s slide would otherwise build another menu and start another
    // transition.
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    eng::Director::sharedDirector()->replaceScene(eng::TransitionSlideInL::create(0.2f, MenuLayer::scene()));
}
