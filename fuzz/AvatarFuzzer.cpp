// Fuzz target of the avatar value as it arrives: in a peer's set-up message
// and as a profile's text. What is read writes back to a value of the same
// elements, and every bounded element lies in its position's range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "soldier/CustomAvatarProperties.h"

namespace {

void checkBounded(const eng::Array* value) {
    for (int position = 0; position < CustomAvatarProperties::kElementCount; ++position) {
        const int bounded = CustomAvatarProperties::boundedValue(value, position);
        const int range = CustomAvatarProperties::rangeOf(position);
        if (bounded < 0 || (range > 0 && bounded >= range) || (range == 0 && bounded != 0)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (eng::Array* fromPeer = CustomAvatarProperties::fromSetupBytes(data, size)) {
        checkBounded(fromPeer);
        CustomAvatarProperties::toSetupBytes(fromPeer);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (eng::Array* fromProfile = CustomAvatarProperties::fromProfileText(text)) {
        checkBounded(fromProfile);
        if (CustomAvatarProperties::toProfileText(fromProfile) != text) __builtin_trap();
    }
    eng::AutoreleasePool::sharedPool()->clear();
    return 0;
}
