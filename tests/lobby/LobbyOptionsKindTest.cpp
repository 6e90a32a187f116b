// Which options overlay each lobby shows: a custom room's has MESSAGE and
// INVITE a friend, the quick-play lobby's has not.
#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "lobby/LobbyOptionsLayerCustom.h"
#include "lobby/PlayerLobbyOnlineHosted.h"
#include "lobby/PlayerLobbyOnlineHostedCustom.h"

namespace {

// Creates each kind of lobby on its own connection type and tells the overlays apart by a dynamic
// cast to LobbyOptionsLayerCustom.
class LobbyOptionsKindTest : public LobbyTest {
  protected:
    void TearDown() override {
        NetworkManager::setConnectionType(kConnectionNone);
        LobbyTest::TearDown();
    }
};

TEST_F(LobbyOptionsKindTest, OnlyACustomRoomOffersMessageAndInvite) {
    network.useRakNetCustom();
    network.setLocalPeerID("4");
    eng::RefPtr<PlayerLobby> custom = PlayerLobbyOnlineHostedCustom::create();
    ASSERT_TRUE(custom);
    // The cast gives null for any other overlay, so the assertion must pass before the buttons are
    // read.
    auto* options = dynamic_cast<LobbyOptionsLayerCustom*>(custom->getOptionsLayer());
    ASSERT_NE(options, nullptr);
    EXPECT_NE(options->getMessageButton(), nullptr);
    EXPECT_NE(options->getInviteButton(), nullptr);
    custom->exited();

    network.useRakNetQP();
    eng::RefPtr<PlayerLobby> quick = PlayerLobbyOnlineHosted::create();
    ASSERT_TRUE(quick);
    // Checked first, so that the null cast below means a different kind of overlay and not a
    // missing one.
    ASSERT_NE(quick->getOptionsLayer(), nullptr);
    EXPECT_EQ(dynamic_cast<LobbyOptionsLayerCustom*>(quick->getOptionsLayer()), nullptr);
    quick->exited();
}

}  // namespace
