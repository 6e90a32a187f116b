/*
 * Gives placeholder screens their centred line of text and their way out, a scene change with a
 * slide from the left.
 */
#include "shell/StandInScreen.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TransitionSlideInL.h"

namespace standin {

namespace {

constexpr float kTransitionSeconds = 0.2f;
constexpr float kFontSize = 14;

}  // namespace

eng::LabelTTF* addLine(eng::Layer* layer, const std::string& text) {
    eng::LabelTTF* line = eng::LabelTTF::create(text, "Arial-BoldMT", kFontSize);
    // Without a layer the label is returned with no parent and no position set; the result can
    // also be null, so callers must check it.
    if (!line || !layer) return line;
    const eng::Size size = eng::Director::sharedDirector()->getWinSize();
    line->setAnchorPoint(eng::Point(0.5f, 0.5f));
    line->setPosition(eng::Point(size.width / 2, size.height / 2));
    layer->addChild(line);
    return line;
}

void goBack(eng::Scene* destination) {
    // With no destination the running scene simply stays.
    if (!destination) return;
    eng::Director::sharedDirector()->replaceScene(
        eng::TransitionSlideInL::create(kTransitionSeconds, destination));
}

}  // namespace standin
