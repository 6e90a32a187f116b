#pragma once
// Texts kept enciphered in the stored settings: XXTEA in its byte-string form
// (the plaintext length rides in the last word), written as a four-digit
// upper-case hexadecimal byte count followed by two digits per byte. It hides
// the text from casual reading; it is not authenticated protection.
#include <optional>
#include <string>

class EncipheredStorage {
  public:
    // Length of the count field.
    static constexpr size_t dataStartOffset = 4;
    // The count field cannot describe more.
    static constexpr size_t kMaxCipherBytes = 0xFFFF;

    // The empty text stays empty. A text too long for the count field gives
    // the empty text and a log line.
    static std::string storeFile(const std::string& key, const std::string& text);
    // The empty text on any malformed form or wrong key.
    static std::string restoreFile(const std::string& key, const std::string& stored);
    // As restoreFile, telling a failure (nullopt) from a stored empty text.
    static std::optional<std::string> tryRestoreFile(const std::string& key, const std::string& stored);

    // The value of one digit; anything but "0123456789ABCDEF" counts as 0.
    static int checkHalfByteHexRange(char digit);
};
