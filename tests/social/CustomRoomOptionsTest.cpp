// The custom room's options overlay: MESSAGE and INVITE pick a friend, and
// only a picked friend and a typed text send anything; an invitation carries
// the room as the network manager holds it when it goes.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "account/FriendPicker.h"
#include "account/MessagePrompt.h"
#include "engine/EditBox.h"
#include "lobby/LobbyOptionsLayerCustom.h"

namespace socialtest {
namespace {

// Runs the options overlay inside a live scene, signed in and holding exactly one friend, p-5.
// Each test enters through the overlay's callbacks, answers the picker by button index and then
// reads pending to see what would have gone to the web service. Nothing selects a row first, so
// the picker's button 1 confirms that single friend.
class CustomRoomOptionsTest : public SocialFixture {
  protected:
    void SetUp() override {
        SocialFixture::SetUp();
        signIn();
        holdFriends({person("p-5", "MATE", 1, now)});
        overlay = LobbyOptionsLayerCustom::create();
        ASSERT_TRUE(overlay);
        overlay->initMenu();
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(overlay);
        eng::Director::sharedDirector()->replaceScene(scene);
        step();
    }
    LobbyOptionsLayerCustom* overlay = nullptr;
};

TEST_F(CustomRoomOptionsTest, CancelAndEmptyTextsSendNothing) {
    ASSERT_TRUE(overlay->getMessageButton());
    ASSERT_TRUE(overlay->getInviteButton());
    // An empty id stands for no friend chosen; after the second picker is confirmed below it
    // becomes p-5.
    EXPECT_EQ(overlay->getChosenGid(), "");
    overlay->onMessage(nullptr);
    FriendPicker* picker = openPrompt<FriendPicker>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->getTitleLabel()->getString(), "SELECT FRIEND");
    tapButton(picker->getButtonMenu(), 0);
    EXPECT_FALSE(openPrompt<MessagePrompt>()) << "CANCEL opens no prompt";

    overlay->onMessage(nullptr);
    tapButton(openPrompt<FriendPicker>()->getButtonMenu(), 1);
    EXPECT_EQ(overlay->getChosenGid(), "p-5");
    MessagePrompt* prompt = openPrompt<MessagePrompt>();
    ASSERT_TRUE(prompt);
    tapButton(prompt->getButtonMenu(), 1);
    EXPECT_TRUE(pending.empty()) << "SEND with nothing typed";

    overlay->onMessage(nullptr);
    tapButton(openPrompt<FriendPicker>()->getButtonMenu(), 1);
    // Fetched again because the earlier pointer belongs to the prompt already answered with SEND.
    prompt = openPrompt<MessagePrompt>();
    prompt->getEditBox()->beginEditing();
    prompt->getEditBox()->insertText("ready?");
    // Text is typed this time, so only the choice of button 0 can explain an empty pending.
    tapButton(prompt->getButtonMenu(), 0);
    EXPECT_TRUE(pending.empty()) << "CANCEL";
}

TEST_F(CustomRoomOptionsTest, AnInvitationCarriesTheRoomAsHeldWhenItGoes) {
    network->setCustomRoomInfo(true, "ignored", "Den", "sesame");
    // The server announced the room's key after it was created.
    network->setCustomRoomKey("room-42");
    overlay->onInvite(nullptr);
    FriendPicker* picker = openPrompt<FriendPicker>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->getTitleLabel()->getString(), "INVITE FRIEND");
    tapButton(picker->getButtonMenu(), 1);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].path, "/games/brambleton2/api/custom/invite");
    // The key set after the room was created appears as rk, while the "ignored" argument appears
    // nowhere. Name and password travel as base64, and tid is the picked friend.
    EXPECT_EQ(pending[0].body,
              R"({"v":0,"ip":"","sn":"DEFAULT","rk":"room-42","pw":"c2VzYW1l","rn":"RGVu","tid":"p-5"})");
}

}  // namespace
}  // namespace socialtest
