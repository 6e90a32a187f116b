// The private client token of the web session lives for one run only.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "PlatformClasses/AccountInterface.h"
#include "ShellFixture.h"
#include "network/NetworkManager.h"

namespace {

class PrivateClientTokenTest : public ShellFixture {
  protected:
    // The session token is held by static calls and ShellFixture does not reset it, so it is reset
    // here before the next test.
    void TearDown() override {
        AccountInterface::setSessionToken("");
        ShellFixture::TearDown();
    }
    // Replaces the shared store as a side effect, so a store pointer taken earlier must not be
    // used after this call.
    static bool storedOnDisk() {
        // A fresh read of the credential file, as the next run would see it.
        eng::CredentialStore::purgeSharedCredentialStore();
        return eng::CredentialStore::sharedCredentialStore()->hasKey("PrivateClientToken");
    }
    // Hands a reply straight to the parser, so no request is made. The pct field is the one
    // getPrivateClientToken returns afterwards.
    static void takeSession(NetworkManager& network) {
        rapidjson::Document reply;
        reply.Parse(R"({"st":"st-of-this-run","ttl":600,"pct":"token-of-this-run","sct":"sct-of-this-run"})");
        network.processSessionResponseFromJsonDoc(reply);
    }
};

TEST_F(PrivateClientTokenTest, IsThePlaceholderUntilASessionOfThisRunGivesOne) {
    NetworkManager network;
    EXPECT_EQ(network.getPrivateClientToken(), "StandardPhone");
    EXPECT_FALSE(network.hasCompletedSessionRequest());
    takeSession(network);
    EXPECT_EQ(network.getPrivateClientToken(), "token-of-this-run");
    EXPECT_TRUE(network.hasCompletedSessionRequest());
    EXPECT_FALSE(storedOnDisk());

    // A second manager in the same process stands for the next run: it must find nothing of the
    // token the first one took.
    NetworkManager nextRun;
    EXPECT_EQ(nextRun.getPrivateClientToken(), "StandardPhone");
    EXPECT_FALSE(nextRun.hasCompletedSessionRequest());
}

TEST_F(PrivateClientTokenTest, ATokenAnEarlierBuildStoredIsNeitherUsedNorKept) {
    eng::CredentialStore::sharedCredentialStore()->setStringForKey("PrivateClientToken", "token-of-last-week");
    // Without this check the test could pass with no stored token to ignore. It also makes the
    // manager below meet a store reread from disk.
    ASSERT_TRUE(storedOnDisk());
    NetworkManager network;
    EXPECT_EQ(network.getPrivateClientToken(), "StandardPhone");
    EXPECT_FALSE(network.hasCompletedSessionRequest());
    EXPECT_FALSE(storedOnDisk());
}

}  // namespace
