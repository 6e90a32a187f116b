#include <gtest/gtest.h>

#include "PlatformClasses/ApplicationInterface.h"
#include "ShellFixture.h"
#include "shell/EncipheredStorage.h"
#include "shell/StoredSettings.h"

namespace {

std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(EncipheredStorage, MatchesThePublishedByteStringVector) {
    // XXTEA byte-string form with the length word: key "1234567890", the text
    // "Hello World! " followed by six CJK characters in UTF-8 (31 bytes).
    const std::string text =
        "Hello World! \xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\xAD\xE5\x9B\xBD\xEF\xBC\x81";
    const std::string cipherBase64 = "QncB1C0rHQoZ1eRiPM4dsZtRi9pNrp7sqvX76cFXvrrIHXL6";
    const std::string stored = EncipheredStorage::storeFile("1234567890", text);
    EXPECT_EQ(stored, "0024" + hexOf(ApplicationInterface::base64StringDecode(cipherBase64)));
    EXPECT_EQ(EncipheredStorage::restoreFile("1234567890", stored), text);
}

TEST(EncipheredStorage, RoundTripsAndCountsBytes) {
    const struct {
        size_t length;
        const char* count;
    } cases[] = {{1, "0008"}, {3, "0008"}, {4, "0008"}, {5, "000C"}, {300, "0130"}};
    for (const auto& c : cases) {
        std::string text;
        for (size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
        const std::string stored = EncipheredStorage::storeFile(settings::kDefaultStorageCipherKey, text);
        EXPECT_EQ(stored.substr(0, 4), c.count) << c.length;
        EXPECT_EQ(stored.size(), 4 + 2 * std::stoul(c.count, nullptr, 16)) << c.length;
        EXPECT_EQ(EncipheredStorage::restoreFile(settings::kDefaultStorageCipherKey, stored), text)
            << c.length;
    }
    EXPECT_EQ(EncipheredStorage::storeFile("k", ""), "");
}

TEST(EncipheredStorage, KeyTextStopsAtZeroByteOrSixteenBytes) {
    const std::string stored = EncipheredStorage::storeFile("0123456789abcdefXYZ", "payload");
    EXPECT_EQ(EncipheredStorage::restoreFile("0123456789abcdef", stored), "payload");
    const std::string withZero = EncipheredStorage::storeFile(std::string("ab\0cd", 5), "payload");
    EXPECT_EQ(EncipheredStorage::restoreFile("ab", withZero), "payload");
}

TEST(EncipheredStorage, TamperedOrForeignFormsGiveNothing) {
    const std::string key = settings::kDefaultStorageCipherKey;
    const std::string stored = EncipheredStorage::storeFile(key, "server list text");
    std::string lowered = stored;
    for (char& c : lowered)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    std::string flipped = stored;
    flipped[10] = flipped[10] == '0' ? '1' : '0';
    std::string promisesMore = stored;
    promisesMore.replace(0, 4, "00FF");
    const std::string cases[] = {"",      "00",          "0000",
                                 lowered, promisesMore,  stored.substr(0, stored.size() - 2),
                                 flipped, "0004AABBCCDD"};
    for (const std::string& form : cases) {
        EXPECT_EQ(EncipheredStorage::restoreFile(key, form), "") << form;
        EXPECT_FALSE(EncipheredStorage::tryRestoreFile(key, form).has_value()) << form;
    }
    EXPECT_EQ(EncipheredStorage::restoreFile("another key", stored), "");
    EXPECT_EQ(EncipheredStorage::checkHalfByteHexRange('a'), 0);
    EXPECT_EQ(EncipheredStorage::checkHalfByteHexRange('F'), 15);
}

TEST(EncipheredStorage, TextTooLongForTheCountFieldIsRefused) {
    // 65528 bytes need 65532 cipher bytes; one more word would need 65536.
    EXPECT_FALSE(EncipheredStorage::storeFile("k", std::string(65528, 'a')).empty());
    EXPECT_EQ(EncipheredStorage::storeFile("k", std::string(65529, 'a')), "");
}

class EncipheredSettingTest : public ShellFixture {};

TEST_F(EncipheredSettingTest, KeyComesFromTheSettingsAndLongTextsKeepTheOldValue) {
    EXPECT_EQ(ApplicationInterface::getStorageCipherKey(), "abc::vector");
    ASSERT_TRUE(ApplicationInterface::storeEnciphered("ServerList", "first list"));
    EXPECT_EQ(ApplicationInterface::restoreEnciphered("ServerList"), "first list");
    EXPECT_EQ(EncipheredStorage::restoreFile("abc::vector", StoredSettings::getString("ServerList")),
              "first list");

    EXPECT_FALSE(ApplicationInterface::storeEnciphered("ServerList", std::string(70000, 'x')));
    EXPECT_EQ(ApplicationInterface::restoreEnciphered("ServerList"), "first list");

    StoredSettings::setString(settings::kStorageCipherKey, "rotated key");
    EXPECT_EQ(ApplicationInterface::restoreEnciphered("ServerList"), "");
    ASSERT_TRUE(ApplicationInterface::storeEnciphered("ServerList", "second list"));
    EXPECT_EQ(EncipheredStorage::restoreFile("rotated key", StoredSettings::getString("ServerList")),
              "second list");
}

}  // namespace
