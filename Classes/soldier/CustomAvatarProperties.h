#pragma once
// The avatar value: an engine array of 21 engine strings, each the decimal
// text of a small integer, in a fixed order (skin index first, "0" for a
// custom avatar). This class names the positions, reads elements within their
// ranges and converts the value to and from its stored, profile and message
// forms.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Array.h"

class CustomAvatarProperties {
  public:
    enum Position {
        kSkinIndex = 0,
        kHead,
        kSkinColor,
        kEye,
        kBrow,
        kFaceHairColor,
        kMouth,
        kHair,
        kBackHair,
        kBurn,
        kHairColor,
        kBeard,
        kMoustache,
        kEyewear,
        kHat,
        kBodyType,
        kShirt,
        kLegs,
        kFoot,
        kHand,
        kVest,
        kElementCount
    };

    // How many values the position accepts (0 .. count - 1); 0 for the skin index,
    // which no composer reads.
    static int rangeOf(int position);

    // A new autoreleased value from texts or numbers.
    static eng::Array* create(const std::vector<std::string>& texts);
    static eng::Array* createFromValues(const std::vector<int>& values);

    // The leading decimal number of the element's text; 0 for a missing or
    // empty element or a text without digits.
    static int intAtArrayIndex(const eng::Array* value, int position);
    // As above, and 0 when outside the position's range.
    static int boundedValue(const eng::Array* value, int position);

    // Profile text: the element texts joined by "," (no trailing comma).
    static std::string toProfileText(const eng::Array* value);
    // Splits on ","; the empty text gives an empty value.
    static eng::Array* fromProfileText(const std::string& text);

    // Player-setup message: a count byte, then each value cut to 8 bits.
    static std::vector<uint8_t> toSetupBytes(const eng::Array* value);
    // Rebuilds the value from a setup block (each byte read as signed, "%hd").
    // Null when the block is shorter than its count says.
    static eng::Array* fromSetupBytes(const uint8_t* data, size_t size);

    // Texts of the elements (non-string elements read as empty).
    static std::vector<std::string> texts(const eng::Array* value);
};
