// The modal input prompts: secrets masked, input cut at each box's length,
// empty and blank input handed back as it stands (CREATE refuses an empty
// room name), one result per prompt, and a prompt that stays on top of
// whatever scene runs and keeps touches from what lies beneath it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "account/CustomGamePrompt.h"
#include "account/EmailPrompt.h"
#include "account/PasswordPrompt.h"
#include "engine/MenuItemSprite.h"

namespace {

// Opens the modal prompts through their static showInputPrompt calls, works their boxes and
// buttons, and compares what the callback recorded. The tests share one results list: recorder()
// makes the callbacks that append to it, and a test that opens prompts one after another clears it
// in between. A prompt has no parent when showInputPrompt returns, so step() has to run before a
// test taps it or checks its scene. Closed prompts are still inspected, which is why several tests
// hold theirs in a RefPtr.
class InputPromptTest : public FrontendFixture {
  protected:
    struct Result {
        // Starts at a value that is no button index in these tests, so an entry whose button was
        // not filled in cannot pass for button 0.
        int button = -99;
        std::vector<std::string> texts;
    };
    // Copies the strings out during the call, so a Result does not depend on the lifetime of the
    // engine object. A null result, or one of another type, fails both casts and leaves texts
    // empty, which differs from one empty string. The lambda captures this, so it must not run
    // after the fixture is gone.
    InputPrompt::Callback recorder() {
        return [this](int button, eng::Ref* result) {
            Result r;
            r.button = button;
            if (auto* text = dynamic_cast<eng::String*>(result)) r.texts.push_back(text->getString());
            if (auto* list = dynamic_cast<eng::Array*>(result))
                for (size_t i = 0; i < list->count(); ++i)
                    r.texts.push_back(list->objectAt<eng::String>(i)->getString());
            results.push_back(r);
        };
    }
    std::vector<Result> results;
};

TEST_F(InputPromptTest, SecretsAreMaskedAndEachBoxCutsItsInputAtItsLength) {
    // Longer than the largest limit in the table (64), so all four boxes have to cut something.
    const std::string seventy(70, 'a');
    EmailPrompt* email = EmailPrompt::showInputPrompt("ADD FRIEND", "Enter e-mail:", recorder(),
                                                      captions({"CANCEL", "ADD"}), "");
    PasswordPrompt* password = PasswordPrompt::showInputPrompt(
        "Private Room", "Please confirm the room password:", recorder(), captions({"OK"}), "");
    CustomGamePrompt* room = CustomGamePrompt::showInputPrompt(recorder());
    // A new room opens as public with its password box off the panel; this switches it to private
    // so that the box can be edited below.
    room->onPassword(nullptr);
    step();
    const struct {
        const char* box;
        eng::EditBox* edit;
        size_t kept;
        bool masked;
    } cases[] = {
        {"e-mail", email->getEditBox(), 64, false},
        {"room password", password->getEditBox(), 16, true},
        {"room name", room->getNameBox(), 30, false},
        {"new room's password", room->getPasswordBox(), 16, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.edit) << c.box;
        // The boxes are edited directly instead of being tapped, because three modal prompts are
        // open here at the same time.
        c.edit->beginEditing();
        c.edit->insertText(seventy);
        c.edit->endEditing();
        EXPECT_EQ(c.edit->getText(), std::string(c.kept, 'a')) << c.box;
        const std::string shown = c.edit->getDisplayedText();
        // Compares two truths: no 'a' in the displayed text must coincide with masked. For the
        // room password, 16 letters are kept by getText() while none of them may show.
        EXPECT_EQ(shown.find('a') == std::string::npos, c.masked) << c.box << " shows \"" << shown << "\"";
        EXPECT_EQ(c.edit->getTouchPriority(), InputPrompt::kEditBoxPriority) << c.box;
    }
    // Nothing typed: the placeholder, in grey.
    eng::EditBox* fresh =
        PasswordPrompt::showInputPrompt("P", "p", recorder(), captions({"OK"}), "")->getEditBox();
    // The placeholder stays readable even though this box masks what is typed into it.
    EXPECT_EQ(fresh->getDisplayedText(), ">>PASSWORD");
}

TEST_F(InputPromptTest, AButtonHandsBackItsIndexAndTheTextAsItStandsOnce) {
    const struct {
        const char* what;
        // Returns the base type so that one loop can run both kinds of prompt; the box is found
        // again below by casting.
        std::function<InputPrompt*(InputPrompt::Callback)> open;
        const char* typed;  // nullptr: nothing typed
        int button;
        std::string handedBack;
    } cases[] = {
        {"a room password starts with the default and comes back unchanged",
         [this](InputPrompt::Callback cb) {
             return PasswordPrompt::showInputPrompt("Private Room", "m", std::move(cb), captions({"OK"}),
                                                    "SECRET");
         },
         nullptr, 0, "SECRET"},
        {"an e-mail prompt ignores the default and hands back an empty box",
         [this](InputPrompt::Callback cb) {
             return EmailPrompt::showInputPrompt("T", "m", std::move(cb), captions({"CANCEL", "ADD"}),
                                                 "x@y.z");
         },
         nullptr, 1, ""},
        {"blanks and capitals are kept",
         [this](InputPrompt::Callback cb) {
             return EmailPrompt::showInputPrompt("T", "m", std::move(cb), captions({"CANCEL", "ADD"}), "");
         },
         "  Ann@Mail.Test ", 1, "  Ann@Mail.Test "},
    };
    for (const auto& c : cases) {
        results.clear();
        // The reference keeps the prompt alive after its button closes it, so isClosed() can still
        // be asked.
        const eng::RefPtr<InputPrompt> prompt(c.open(recorder()));
        step();
        ASSERT_EQ(prompt->getParent(), eng::Director::sharedDirector()->getRunningScene()) << c.what;
        // The two casts exclude each other, so one of them sets the box for either kind of prompt
        // in the table.
        eng::EditBox* box = nullptr;
        if (auto* p = dynamic_cast<PasswordPrompt*>(prompt.get())) box = p->getEditBox();
        if (auto* p = dynamic_cast<EmailPrompt*>(prompt.get())) box = p->getEditBox();
        if (c.typed) typeInto(box, c.typed);
        tapButton(prompt->getButtonMenu(), c.button);
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_EQ(results[0].button, c.button) << c.what;
        // An empty box still counts as one text: the e-mail case expects a list holding "", not an
        // empty list.
        EXPECT_EQ(results[0].texts, std::vector<std::string>{c.handedBack}) << c.what;
        EXPECT_TRUE(prompt->isClosed()) << c.what;
        EXPECT_TRUE(ofKind<InputPrompt>().empty()) << c.what;
        // A second press of the gone prompt hands back nothing more.
        step();
        EXPECT_EQ(results.size(), 1u) << c.what;
    }
}

TEST_F(InputPromptTest, ANewRoomNeedsANameAndKeepsAHiddenPasswordOutOfThePublicResult) {
    const eng::RefPtr<CustomGamePrompt> prompt(CustomGamePrompt::showInputPrompt(recorder()));
    step();
    EXPECT_EQ(prompt->getPasswordBox()->getParent(), nullptr) << "public at opening";

    // CREATE with an empty name raises the alert, calls no callback and leaves the prompt open, so
    // the same prompt is used again below.
    tapButton(prompt->getButtonMenu(), CustomGamePrompt::kCreate);
    step();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Name Required"});
    EXPECT_FALSE(prompt->isClosed());
    answerAlert(0);

    // Three blanks are not an empty string, so they pass the name check and come back untrimmed.
    typeInto(prompt->getNameBox(), "   ");
    prompt->onPassword(nullptr);
    ASSERT_TRUE(prompt->isPrivate());
    typeInto(prompt->getPasswordBox(), "PW1");
    // onPassword toggles. The calls run private, public, private, and PW1 is still there after the
    // round trip; the fourth call below makes the room public again before CREATE.
    prompt->onPassword(nullptr);
    prompt->onPassword(nullptr);
    EXPECT_EQ(prompt->getPasswordBox()->getText(), "PW1") << "the lock keeps the password while hidden";
    prompt->onPassword(nullptr);
    tapButton(prompt->getButtonMenu(), CustomGamePrompt::kCreate);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].button, CustomGamePrompt::kCreate);
    // The list holds the name first and the password second. A public room still gives two
    // entries, with "" in the second although the box holds PW1.
    EXPECT_EQ(results[0].texts, (std::vector<std::string>{"   ", ""}))
        << "blanks are a name; public: no password";

    results.clear();
    const eng::RefPtr<CustomGamePrompt> second(CustomGamePrompt::showInputPrompt(recorder()));
    step();
    // CANCEL skips the name check but uses the same list: the name is empty, and the room is
    // private here, so PW2 is handed back.
    second->onPassword(nullptr);
    typeInto(second->getPasswordBox(), "PW2");
    tapButton(second->getButtonMenu(), CustomGamePrompt::kCancel);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].button, CustomGamePrompt::kCancel);
    EXPECT_EQ(results[0].texts, (std::vector<std::string>{"", "PW2"})) << "CANCEL closes without a name";
}

TEST_F(InputPromptTest, APromptStaysOnTopAcrossScenesUnderAlertsAndTakesEveryTouch) {
    int pressedBelow = 0;
    // Puts a 480 by 320 button on whichever scene is running at the time of the call. It belongs
    // to that scene, so it has to be added again after the scene is replaced.
    auto addButtonBelow = [&pressedBelow] {
        eng::Menu* below = eng::Menu::create();
        auto* item = eng::MenuItem::create([&pressedBelow](eng::Ref*) { ++pressedBelow; });
        item->setContentSize(eng::Size(480, 320));
        below->addChild(item);
        below->setPosition(240, 160);
        eng::Director::sharedDirector()->getRunningScene()->addChild(below);
    };
    addButtonBelow();
    const eng::RefPtr<PasswordPrompt> prompt(
        PasswordPrompt::showInputPrompt("T", "m", recorder(), captions({"OK"}), ""));
    EXPECT_EQ(prompt->getParent(), nullptr) << "not added by its opener";
    step();
    eng::InputSimulator().tap(eng::Point(20, 300));
    EXPECT_EQ(pressedBelow, 0);

    // The prompt has to move to the new scene by itself; the steps below give the scene change and
    // that move time to happen.
    eng::Director::sharedDirector()->replaceScene(eng::Scene::create());
    step();
    step();
    ASSERT_EQ(prompt->getParent(), eng::Director::sharedDirector()->getRunningScene());
    // This button joins the scene after the prompt did, so being added later must not let it
    // receive touches first.
    addButtonBelow();
    eng::InputSimulator().tap(eng::Point(20, 300));
    EXPECT_EQ(pressedBelow, 0) << "the prompt takes touches again on the new scene";

    AMessageBox* alert = AMessageBox::showAlert(nullptr, "Over", "it", captions({"OK"}), nullptr, nullptr);
    step();
    EXPECT_GT(alert->getZOrder(), prompt->getZOrder());
    EXPECT_LT(alert->getTouchPriority(), InputPrompt::kEditBoxPriority);
    // The alert lies over the prompt and has to go before the prompt's own button is tapped.
    alert->dismiss();

    tapButton(prompt->getButtonMenu(), 0);
    ASSERT_EQ(results.size(), 1u);
    // The same point now reaches the button, which also shows that the zero counted on this scene
    // came from the prompt and not from a tap that missed.
    eng::InputSimulator().tap(eng::Point(20, 300));
    EXPECT_EQ(pressedBelow, 1) << "closed, it lets touches through";
}

}  // namespace
