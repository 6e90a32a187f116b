#pragma once
// A one-line text field. A tap inside starts editing; the keyboard (the host's
// text input, or a test) feeds insertText/deleteBackward/pressReturn to the
// box being edited. Password boxes show one bullet per character; the text
// is never logged.
#include <functional>
#include <string>

#include "engine/Layer.h"

namespace eng {

class EditBox;
class LabelTTF;

enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag {
    None,
    Password,
    Sensitive,
    InitialCapsWord,
    InitialCapsSentence,
    InitialCapsAllCharacters
};
enum class KeyboardReturnType { Default, Done, Send, Search, Go };

class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
};

class EditBox : public Layer {
  public:
    // background may be null (then nothing is drawn behind the text).
    static EditBox* create(const Size& size, Node* background);
    ~EditBox() override;
    bool initWithSizeAndBackground(const Size& size, Node* background);

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const std::string& fontName, float fontSize);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    // Characters (not bytes); 0 or less: no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // What the box shows: the text, bullets for a password, or the placeholder.
    std::string getDisplayedText() const;
    LabelTTF* getLabel() const { return label_; }

    void beginEditing();
    void endEditing();
    bool isEditing() const { return activeBox() == this; }
    static EditBox* activeBox();
    // Keyboard input for the box being edited.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void pressReturn();
    // The host opens and closes its keyboard (SDL text input) through this.
    static void setKeyboardHandler(std::function<void(bool open)> handler);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void onExit() override;

  private:
    void refreshLabel();

    std::string text_;
    std::string placeholder_;
    Color3B fontColor_{0, 0, 0};
    Color3B placeholderColor_{166, 166, 166};
    int maxLength_ = 0;
    EditBoxInputMode inputMode_ = EditBoxInputMode::SingleLine;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsAllCharacters;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    bool enabled_ = true;
    Node* background_ = nullptr;
    LabelTTF* label_ = nullptr;
};

}  // namespace eng
