/*
 * A text field that starts editing when it is tapped and shows its text through a child label. At
 * most one box edits at a time, tracked by the file-wide pointer editing; insertText,
 * deleteBackward and pressReturn do nothing on a box that is not being edited. Starting and ending
 * an edit tell the shared keyboard handler first and then the box's delegate. Changes to the text
 * go through refreshLabel to become visible.
 */
#include "engine/EditBox.h"

#include "engine/InputDispatcher.h"
#include "engine/LabelTTF.h"
#include "engine/Touch.h"

namespace eng {
namespace {

// Holds no reference, so the destructor must clear it.
EditBox* editing = nullptr;
std::function<void(bool)>& keyboardHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

// Counts the bytes that do not continue a UTF-8 sequence, those not of the form 10xxxxxx. An é
// takes two bytes and counts once.
size_t codePointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Byte length of the first `count` code points.
size_t prefixBytes(const std::string& s, size_t count) {
    // Stops at the lead byte after the wanted characters, so none is cut in half. For "aéb" and 2
    // it stops at b and returns 3. A count beyond the end gives the full size.
    size_t i = 0, seen = 0;
    while (i < s.size()) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == count) break;
            ++seen;
        }
        ++i;
    }
    return i;
}

constexpr float kTextPadding = 5.0f;

}  // namespace

// A box whose setup fails is deleted here and null returned; otherwise it is autoreleased, so the
// caller must retain it or add it to a parent to keep it.
EditBox* EditBox::create(const Size& size, Node* background) {
    auto* box = new EditBox();
    if (!box->initWithSizeAndBackground(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

EditBox::~EditBox() {
    // Only forgets the box; neither handler nor delegate is called from here.
    if (editing == this) editing = nullptr;
}

bool EditBox::initWithSizeAndBackground(const Size& size, Node* background) {
    if (!Layer::init()) return false;
    // Makes the anchor count, so the position of the box is its centre.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    if (background) {
        background_ = background;
        background_->setAnchorPoint({0, 0});
        background_->setPosition(0, 0);
        background_->setContentSize(size);
        addChild(background_, 0);
    }
    // The font takes three quarters of the height: a box 40 high gets size 30. The label sits
    // above the background through its higher z order.
    label_ = LabelTTF::create("", "Arial", size.height * 0.75f);
    if (!label_) return false;
    label_->setAnchorPoint({0, 0.5f});
    label_->setPosition(kTextPadding, size.height / 2);
    addChild(label_, 1);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    refreshLabel();
    return true;
}

// Cuts to the maximum length in characters, not bytes; zero or less means no limit. Unlike
// insertText it does not notify the delegate.
void EditBox::setText(const std::string& text) {
    text_ = text;
    if (maxLength_ > 0 && codePointCount(text_) > static_cast<size_t>(maxLength_)) {
        text_.resize(prefixBytes(text_, static_cast<size_t>(maxLength_)));
    }
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    label_->setFontName(fontName);
    label_->setFontSize(fontSize);
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length;
    // Sets the current text again so that it is cut to the new limit.
    setText(text_);
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    inputFlag_ = flag;
    refreshLabel();
}

void EditBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A disabled box must not keep the keyboard.
    if (!enabled && isEditing()) endEditing();
}

// What the label shows, not what is stored. The placeholder appears unmasked even for a password;
// a password gets one bullet per character.
std::string EditBox::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    if (inputFlag_ == EditBoxInputFlag::Password) {
        std::string bullets;
        for (size_t i = 0, n = codePointCount(text_); i < n; ++i) bullets += "\u2022";
        return bullets;
    }
    return text_;
}

void EditBox::refreshLabel() {
    // Setters may be called while there is no label.
    if (!label_) return;
    label_->setString(getDisplayedText());
    label_->setColor(text_.empty() ? placeholderColor_ : fontColor_);
}

EditBox* EditBox::activeBox() {
    return editing;
}

void EditBox::setKeyboardHandler(std::function<void(bool)> handler) {
    keyboardHandler() = std::move(handler);
}

void EditBox::beginEditing() {
    if (!enabled_ || editing == this) return;
    // Ends the other box first, so its end callbacks come before the begin callbacks of this one.
    if (editing) editing->endEditing();
    editing = this;
    if (keyboardHandler()) keyboardHandler()(true);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (editing != this) return;
    // Cleared before the callbacks, so an endEditing call from inside them returns at once.
    editing = nullptr;
    if (keyboardHandler()) keyboardHandler()(false);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

// Appends at the end and cuts to the limit. When the box is already full nothing changes, and the
// delegate is not told.
void EditBox::insertText(const std::string& utf8) {
    if (!isEditing() || utf8.empty()) return;
    std::string next = text_ + utf8;
    if (maxLength_ > 0 && codePointCount(next) > static_cast<size_t>(maxLength_)) {
        next.resize(prefixBytes(next, static_cast<size_t>(maxLength_)));
    }
    if (next == text_) return;
    text_ = next;
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
    if (!isEditing() || text_.empty()) return;
    // Steps back over continuation bytes to remove one whole character: for "aé", three bytes, end
    // goes from 2 to 1 and "a" remains.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.resize(end);
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::pressReturn() {
    if (!isEditing()) return;
    // The delegate may drop the last reference to the box, and endEditing still needs it
    // afterwards.
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxReturn(this);
    endEditing();
}

void EditBox::registerWithTouchDispatcher() {
    InputDispatcher::sharedInputDispatcher()->getTouchDispatcher()->addTargetedDelegate(
        this, getTouchPriority(), true);
}

bool EditBox::ccTouchBegan(Touch* touch) {
    if (!enabled_) return false;
    // A hidden ancestor hides the box too, so the whole chain is checked.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const Point local = convertToNodeSpace(touch->getLocation());
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

void EditBox::ccTouchEnded(Touch* touch) {
    const Point local = convertToNodeSpace(touch->getLocation());
    // Lifting the finger outside does not start editing, so a tap can be abandoned by sliding off.
    if (Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local)) beginEditing();
}

void EditBox::onExit() {
    // A box leaving the stage gives up the keyboard before the layer exits.
    endEditing();
    Layer::onExit();
}

}  // namespace eng
