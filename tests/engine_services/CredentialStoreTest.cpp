/*
 * Checks what CredentialStore leaves on disk: the mode of its file, its separation from the
 * settings, and its behaviour after a failed write or with a damaged file. Both stores are shared
 * objects, so SetUp points them at a temporary folder before a test touches them. Values are read
 * back through restart(), because only a newly loaded store proves what the file holds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"
#include "engine/CredentialStore.h"
#include "engine/UserDefault.h"

namespace {

using eng::CredentialStore;
using eng::UserDefault;

class CredentialStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserDefault::setStoragePath(folder.path());
        CredentialStore::setStoragePath(folder.path());
    }
    void TearDown() override {
        UserDefault::setStoragePath("");
        CredentialStore::setStoragePath("");
    }
    // Purging drops the values held in memory, so the store returned here has to load them from
    // the file.
    static CredentialStore* restart() {
        CredentialStore::purgeSharedCredentialStore();
        return CredentialStore::sharedCredentialStore();
    }

    TempFolder folder;
};

TEST_F(CredentialStoreTest, SecretsArePrivateSeparateAndNeverLogged) {
    const std::string secret = "s3cr3t-pässcode";
    const mode_t oldMask = ::umask(0);  // even a careless umask must not widen the file
    testing::internal::CaptureStderr();
    UserDefault::sharedUserDefault()->setStringForKey("PLAYER_EMAIL", "a@b.c");
    EXPECT_TRUE(CredentialStore::sharedCredentialStore()->setStringForKey("PLAYER_CODE", secret));
    // A failing write logs, but not the value.
    const std::string temp = "credentials.json.tmp." + std::to_string(::getpid());
    // A non-empty folder at the name of the temporary file makes the write fail; the name contains
    // the process id, so it is built at run time.
    std::filesystem::create_directories(folder.file(temp + "/x"));
    EXPECT_FALSE(CredentialStore::sharedCredentialStore()->setStringForKey("URL_CODE", secret + "-2"));
    std::filesystem::remove_all(folder.file(temp));
    const std::string log = testing::internal::GetCapturedStderr();
    ::umask(oldMask);

    EXPECT_EQ(folder.mode("credentials.json"), 0600u);
    // The search uses only the start of the secret, which also finds the second value with "-2" at
    // its end.
    EXPECT_EQ(folder.read("settings.json").find("s3cr3t"), std::string::npos);
    EXPECT_EQ(log.find("s3cr3t"), std::string::npos) << log;
    CredentialStore* reloaded = restart();
    EXPECT_EQ(reloaded->getStringForKey("PLAYER_CODE"), secret);
    EXPECT_EQ(reloaded->getStringForKey("URL_CODE"), "");  // the failed write never reached the disk
    EXPECT_TRUE(reloaded->removeKey("PLAYER_CODE"));
    // A second restart shows that the removal reached the file and not just memory.
    EXPECT_FALSE(restart()->hasKey("PLAYER_CODE"));
}

TEST_F(CredentialStoreTest, WidenedFileIsRestrictedAgainOnLoad) {
    ASSERT_TRUE(CredentialStore::sharedCredentialStore()->setStringForKey("PLAYER_CODE", "x"));
    ::chmod(folder.file("credentials.json").c_str(), 0644);
    // This read loads the file, and loading is what takes its mode from 0644 back to 0600.
    EXPECT_EQ(restart()->getStringForKey("PLAYER_CODE"), "x");
    EXPECT_EQ(folder.mode("credentials.json"), 0600u);
}

TEST_F(CredentialStoreTest, DamagedFileIsSetAside) {
    // The JSON stops after the key, so it cannot be parsed. The store then answers as if the key
    // were missing, and a file with a numbered suffix appears.
    folder.write("credentials.json", "{\"credentials\":");
    EXPECT_EQ(restart()->getStringForKey("PLAYER_CODE"), "");
    EXPECT_TRUE(folder.exists("credentials.json.corrupt-1"));
}

}  // namespace
