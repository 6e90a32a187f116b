/*
 * Turns a text into a hexadecimal string under a key and back. Storing packs the bytes into 32-bit
 * words, appends the byte length as one more word, enciphers the words in place and writes the
 * count and the digits. Restoring runs the same steps backwards and uses the recovered length word
 * as its check on the result. No state is kept between calls, so the same key and text give the
 * same string each time.
 */
#include "shell/EncipheredStorage.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Log.h"

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr const char* kDigits = "0123456789ABCDEF";

using Key = std::array<uint32_t, 4>;

// Mixes the two neighbours of the word being changed with the running sum and one key word. Both
// directions must call it with the same y, z, p and e for a word, or the subtraction won't undo
// the addition.
uint32_t mx(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const Key& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Needs at least two words; storeFile ensures this, since a non-empty text gives one word or more
// plus the length word. Two words get 6 + 52 / 2 = 32 rounds.
void encipher(std::vector<uint32_t>& v, const Key& k) {
    const auto n = static_cast<uint32_t>(v.size());
    uint32_t rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            // z carries the word just written into the next step, so the words must be visited in
            // ascending order.
            z = v[p] += mx(sum, y, z, p, e, k);
        }
        const uint32_t y = v[0];
        // The last word wraps round to v[0], which this round has already changed; p is n - 1
        // here.
        z = v[n - 1] += mx(sum, y, z, p, e, k);
    }
}

// Undoes encipher by walking the rounds and the words in reverse. The sum starts at its final
// value and loses one kDelta per round, reaching zero exactly when all rounds are undone. An empty
// vector would divide by zero, so callers check the size first.
void decipher(std::vector<uint32_t>& v, const Key& k) {
    const auto n = static_cast<uint32_t>(v.size());
    const uint32_t rounds = 6 + 52 / n;
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    while (sum != 0) {
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = n - 1;
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= mx(sum, y, z, p, e, k);
        }
        const uint32_t z = v[n - 1];
        y = v[0] -= mx(sum, y, z, p, e, k);
        sum -= kDelta;
    }
}

// Little-endian words of the bytes, zero-padded.
std::vector<uint32_t> toWords(const std::string& bytes) {
    std::vector<uint32_t> words((bytes.size() + 3) / 4, 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
    return words;
}

// The count must not exceed four times the number of words; a smaller count drops the padding and
// whatever follows it.
std::string toBytes(const std::vector<uint32_t>& words, size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xFF);
    return bytes;
}

// The key text up to its first zero byte or 16 bytes, zero-padded.
Key keyFrom(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size() && i < 16 && text[i] != '\0'; ++i) bytes += text[i];
    bytes.resize(16, '\0');
    const auto words = toWords(bytes);
    return {words[0], words[1], words[2], words[3]};
}

}  // namespace

int EncipheredStorage::checkHalfByteHexRange(char digit) {
    for (int i = 0; i < 16; ++i)
        if (kDigits[i] == digit) return i;
    return 0;
}

std::string EncipheredStorage::storeFile(const std::string& key, const std::string& text) {
    if (text.empty()) return "";
    // The text is rounded up to whole words, plus one for the length: 5 bytes give 4 * (2 + 1) =
    // 12, stored as "000C" and 24 digits. The longest text that fits has 65528 bytes.
    const size_t cipherBytes = 4 * ((text.size() + 3) / 4 + 1);
    if (cipherBytes > kMaxCipherBytes) {
        eng::logMessage(eng::LogLevel::Error, "main", "text of %zu bytes is too long to store enciphered",
                        text.size());
        return "";
    }
    std::vector<uint32_t> words = toWords(text);
    words.push_back(static_cast<uint32_t>(text.size()));
    encipher(words, keyFrom(key));
    const std::string cipher = toBytes(words, cipherBytes);

    std::string stored;
    stored.reserve(dataStartOffset + 2 * cipherBytes);
    for (int shift = 12; shift >= 0; shift -= 4) stored += kDigits[(cipherBytes >> shift) & 0xF];
    for (char c : cipher) {
        const auto byte = static_cast<unsigned char>(c);
        stored += kDigits[byte >> 4];
        stored += kDigits[byte & 0xF];
    }
    return stored;
}

std::optional<std::string> EncipheredStorage::tryRestoreFile(const std::string& key,
                                                             const std::string& stored) {
    if (stored.size() < dataStartOffset) return std::nullopt;
    size_t count = 0;
    for (size_t i = 0; i < dataStartOffset; ++i) count = count * 16 + checkHalfByteHexRange(stored[i]);
    // Characters beyond the announced count are ignored; too few of them are a failure.
    if (count == 0 || stored.size() < dataStartOffset + 2 * count) return std::nullopt;

    std::string cipher(count, '\0');
    for (size_t i = 0; i < count; ++i) {
        const size_t at = dataStartOffset + 2 * i;
        cipher[i] =
            static_cast<char>(checkHalfByteHexRange(stored[at]) * 16 + checkHalfByteHexRange(stored[at + 1]));
    }
    std::vector<uint32_t> words = toWords(cipher);
    // One word cannot hold both text and its length.
    if (words.size() < 2) return std::nullopt;
    decipher(words, keyFrom(key));
    const size_t capacity = 4 * words.size();
    const uint64_t length = words.back();
    // The length must fall in the last text word, otherwise the key or the data is wrong. With 12
    // bytes only 5 to 8 pass. The 64-bit type keeps the additions from wrapping for a huge garbage
    // length.
    if (length + 7 < capacity || length + 4 > capacity) return std::nullopt;
    return toBytes(words, length);
}

std::string EncipheredStorage::restoreFile(const std::string& key, const std::string& stored) {
    return tryRestoreFile(key, stored).value_or("");
}
