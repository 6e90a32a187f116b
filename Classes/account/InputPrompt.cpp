/*
 * Carries a modal prompt from opening to its single result. initPrompt claims touches, builds the
 * panel, enters the prompt in the list of open ones, takes a reference to itself and starts a
 * frame step; that step moves the prompt onto whatever scene is running. Derived prompts add boxes
 * and buttons through the make and add helpers. Every ending goes through close(), which undoes
 * these steps in a fixed order and calls the callback if there still is one.
 */
#include "account/InputPrompt.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "shell/DialogFrame.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

namespace {

constexpr const char* kFont = "Arial-BoldMT";
constexpr int kClickEffect = 13;
// Under the alerts, which attach at the very top.
constexpr int kPromptZ = INT_MAX - 1;
const eng::Color3B kPlaceholderGrey{166, 166, 166};

using dialogframe::nineSliceNamed;

// The prompts open now; each keeps itself alive until it closes.
std::vector<InputPrompt*>& openPrompts() {
    // Plain pointers that own nothing: an entry stays valid because openHold_ keeps its prompt
    // alive, and close() erases the entry in the same call that gives up that hold.
    static std::vector<InputPrompt*> prompts;
    return prompts;
}

}  // namespace

InputPrompt::~InputPrompt() = default;

eng::Array* InputPrompt::captionsOf(std::initializer_list<const char*> captions) {
    eng::Array* array = eng::Array::create();
    for (const char* caption : captions) array->addObject(eng::String::create(caption));
    return array;
}

void InputPrompt::dismissAll() {
    // Works on a copy, because each dismiss() erases its prompt from the real list during the
    // loop.
    const std::vector<InputPrompt*> open = openPrompts();
    for (InputPrompt* prompt : open) prompt->dismiss();
}

bool InputPrompt::initPrompt(const std::string& title, const std::string& message, eng::Ref* target,
                             Callback callback, const eng::Size& panelSize) {
    setTouchMode(eng::TouchMode::OneByOne);
    setSwallowsTouches(true);
    // Lower numbers are asked first: edit boxes at -1010, button menus at -1000, then this layer
    // at -999, which takes what they leave.
    setTouchPriority(kClaimPriority);
    setTouchEnabled(true);
    target_ = target;
    callback_ = std::move(callback);

    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    centre_ = eng::Point(window.width / 2, window.height / 2);
    dialogframe::addBackdrop(this, centre_, window, "prompt", panelSize);
    titleLabel_ = eng::LabelTTF::create(title, kFont, 26);
    if (titleLabel_) {
        titleLabel_->setPosition(centre_ + eng::Point(0, 95));
        addChild(titleLabel_.get());
    }
    // Lines centred, from the top of a 350 by 150 box.
    messageLabel_ = eng::LabelTTF::create(message, kFont, 18, eng::Size(350, 150),
                                          eng::TextHAlignment::Center, eng::TextVAlignment::Top);
    if (messageLabel_) {
        messageLabel_->setPosition(centre_);
        addChild(messageLabel_.get());
    }
    // A reference to itself, needed because the opener does not add the prompt to a scene. It is
    // released in close(), so a prompt must be closed or dismissed to be freed.
    openHold_ = this;
    openPrompts().push_back(this);
    schedule(&InputPrompt::updateStep);
    // Runs before the prompt is in any scene, so that it can attach itself.
    resumeSchedulerAndActions();
    return true;
}

eng::MenuItemSprite* InputPrompt::makeButton(const std::string& caption, int tag,
                                             std::function<void(eng::Ref*)> onPress) {
    eng::LabelTTF* label = eng::LabelTTF::create(caption, kFont, 20);
    if (!label) return nullptr;
    const eng::Size labelSize = label->getContentSize();
    // A caption measuring 60 by 23 gets a face of 85 by 43.
    const eng::Size faceSize(labelSize.width + 25, labelSize.height + 20);
    eng::Node* face = nineSliceNamed("b03_square.png");
    if (auto* slices = dynamic_cast<eng::Scale9Sprite*>(face)) {
        slices->setPreferredSize(faceSize);
    } else {
        // Without the nine-slice image an empty node of the same size carries the caption, so the
        // button keeps its layout.
        face = eng::Node::create();
        face->setContentSize(faceSize);
    }
    label->setPosition(faceSize.width / 2, faceSize.height / 2);
    face->addChild(label);
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(face, nullptr, std::move(onPress));
    if (item) item->setTag(tag);
    return item;
}

eng::Menu* InputPrompt::addMenu(eng::Array* items, const eng::Point& offset) {
    eng::Menu* menu = eng::Menu::createWithArray(items);
    if (!menu) return nullptr;
    menu->alignItemsHorizontallyWithPadding(30);
    menu->setPosition(centre_ + offset);
    // Must stay ahead of the prompt's own claim on touches, or the buttons would get none.
    menu->setTouchPriority(kPromptPriority);
    addChild(menu, 2);
    return menu;
}

// The box is returned without being added to the panel; the caller decides when it appears, as the
// custom room prompt does with its password box.
eng::EditBox* InputPrompt::makeEditBox(const eng::Size& size, const eng::Point& offset, int maxLength,
                                       eng::EditBoxInputMode mode, eng::EditBoxInputFlag flag,
                                       const std::string& placeholder) {
    eng::EditBox* box = eng::EditBox::create(size, nineSliceNamed("streak_new.png"));
    if (!box) return nullptr;
    box->setPosition(centre_ + offset);
    box->setMaxLength(maxLength);
    box->setInputMode(mode);
    box->setInputFlag(flag);
    box->setReturnType(eng::KeyboardReturnType::Done);
    box->setFontColor(eng::Color3B{0, 0, 0});
    box->setPlaceholderFontColor(kPlaceholderGrey);
    box->setPlaceHolder(placeholder);
    box->setTouchPriority(kEditBoxPriority);
    // Edit events come to the prompt, where a derived class can override the handler, as the
    // friend picker does to filter while typing.
    box->setDelegate(this);
    return box;
}

// Null captions give an empty row. As the index is the caption's place in the array, the
// callback's number matches the opener's list even if a button could not be made.
void InputPrompt::addCaptionButtons(eng::Array* captions, eng::EditBox* line) {
    line_ = line;
    eng::Array* items = eng::Array::create();
    const size_t count = captions ? captions->count() : 0;
    for (size_t i = 0; i < count; ++i) {
        const auto* caption = captions->objectAt<eng::String>(i);
        const int index = static_cast<int>(i);
        if (eng::MenuItemSprite* item = makeButton(caption ? caption->getString() : "", index,
                                                   [this, index](eng::Ref*) { onCaptionPressed(index); }))
            items->addObject(item);
    }
    buttonMenu_ = addMenu(items, eng::Point(0, -90));
}

void InputPrompt::onCaptionPressed(int index) {
    // The text exactly as the box holds it: no trimming, no change of case.
    eng::RefPtr<eng::String> text(eng::String::create(line_ ? line_->getText() : ""));
    close(index, text.get());
}

// Accepts a touch wherever it lands; with swallowing switched on, nothing behind the prompt
// receives it.
bool InputPrompt::ccTouchBegan(eng::Touch*) {
    return true;
}

void InputPrompt::onExit() {
    eng::Layer::onExit();
    // The base onExit pauses the node's scheduler. An open prompt resumes it, or the frame step
    // would stop with the old scene and the prompt could not move to the next one.
    if (!closed_) resumeSchedulerAndActions();
}

void InputPrompt::updateStep(float) {
    attachToScene();
}

void InputPrompt::attachToScene() {
    eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
    // On most frames the prompt is already on the running scene and nothing happens. With no scene
    // running yet, the next frame tries again.
    if (closed_ || !scene || getParent() == scene) return;
    // Holds the prompt while it passes from one parent to the other.
    eng::RefPtr<InputPrompt> keep(this);
    if (getParent()) removeFromParentAndCleanup(false);
    scene->addChild(this, kPromptZ);
}

void InputPrompt::dismiss() {
    // Cleared first, so that close() finds no callback to run.
    callback_ = nullptr;
    close(0, nullptr, false);
}

void InputPrompt::close(int button, eng::Ref* result, bool withSound) {
    if (closed_) return;
    // Set before the callback runs: if the callback or a second press closes the prompt again,
    // that call returns at once and no second result is sent.
    closed_ = true;
    std::vector<InputPrompt*>& open = openPrompts();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    // Locals are destroyed in reverse order, so the target is released first and this hold last.
    // The prompt may be deleted at that point, after the last use of its members.
    const eng::RefPtr<InputPrompt> last = std::move(openHold_);
    // The result first, the target let go after.
    const Callback callback = std::move(callback_);
    // A callback made by bind() holds a plain pointer to the target; this reference keeps the
    // target alive during the call.
    const eng::RefPtr<eng::Ref> target = std::move(target_);
    if (callback) callback(button, result);
    // Needed although the node is removed with cleanup below: cleanup() is overridden to do
    // nothing, so the removal alone would leave the frame step scheduled.
    unscheduleAllSelectors();
    if (withSound && sndEng) sndEng->playSound(kClickEffect);
    removeFromParentAndCleanup(true);
}
