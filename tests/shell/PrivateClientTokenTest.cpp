// The private client token of the web session lives for one run only.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "network/NetworkManager.h"

namespace {

class PrivateClientTokenTest : public ShellFixture {
  protected:
    static bool storedOnDisk() {
        // A fresh read of the credential file, as the next run would see it.
        eng::CredentialStore::purgeSharedCredentialStore();
        return eng::CredentialStore::sharedCredentialStore()->hasKey("PrivateClientToken");
    }
};

TEST_F(PrivateClientTokenTest, IsEmptyUntilASessionOfThisRunGivesOne) {
    NetworkManager network;
    EXPECT_EQ(network.getPrivateClientToken(), "");
    EXPECT_FALSE(network.hasCompletedSessionRequest());
    network.setPrivateClientToken("token-of-this-run");
    EXPECT_EQ(network.getPrivateClientToken(), "token-of-this-run");
    EXPECT_TRUE(network.hasCompletedSessionRequest());
    EXPECT_FALSE(storedOnDisk());

    NetworkManager nextRun;
    EXPECT_EQ(nextRun.getPrivateClientToken(), "");
    EXPECT_FALSE(nextRun.hasCompletedSessionRequest());
}

TEST_F(PrivateClientTokenTest, ATokenAnEarlierBuildStoredIsNeitherUsedNorKept) {
    eng::CredentialStore::sharedCredentialStore()->setStringForKey("PrivateClientToken",
                                                                   "token-of-last-week");
    ASSERT_TRUE(storedOnDisk());
    NetworkManager network;
    EXPECT_EQ(network.getPrivateClientToken(), "");
    EXPECT_FALSE(network.hasCompletedSessionRequest());
    EXPECT_FALSE(storedOnDisk());
}

}  // namespace
