// Fuzz target of image decoding: whatever the header claims, no image larger
// than the texture limit is made, and the size check itself needs no decoding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    int width = 0;
    int height = 0;
    eng::Image::readHeaderSize(bytes, width, height);
    eng::Image image;
    if (image.initWithImageData(bytes, "fuzz") &&
        (image.getWidth() > eng::Image::kMaxSide || image.getHeight() > eng::Image::kMaxSide))
        __builtin_trap();
    return 0;
}
