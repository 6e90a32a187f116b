// Fuzz target of the tile-map reader: the input as a whole TMX file, and its
// tail as a layer's data in each encoding and compression the reader knows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../engine/src/TMXDataDecoder.h"
#include "engine/AutoreleasePool.h"
#include "engine/TMXMapInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::TMXMapInfo::createWithXML(text, "fuzz");
    if (size > 0) {
        static const char* const kEncodings[][2] = {{"csv", ""},        {"base64", ""}, {"base64", "zlib"},
                                                    {"base64", "gzip"}, {"xml", ""},    {"base64", "lzma"}};
        const auto& [encoding, compression] = kEncodings[data[0] % 6];
        const size_t expected = size > 1 ? data[1] * 4u : 0;
        std::vector<uint32_t> gids;
        std::string error;
        if (eng::TMXDataDecoder::decode(std::string_view(text).substr(std::min<size_t>(size, 2)), encoding,
                                        compression, expected, gids, error) &&
            gids.size() != expected)
            __builtin_trap();
    }
    eng::AutoreleasePool::sharedPool()->clear();
    return 0;
}
