#pragma once
// Turns the text of a TMX <data> element into tile GIDs: CSV, or base64 with
// optional zlib/gzip compression. Bad input gives false and an error text,
// never a partial result.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class TMXDataDecoder {
  public:
    // Decodes exactly `expectedCount` GIDs (flip bits left in place).
    static bool decode(std::string_view text, const std::string& encoding, const std::string& compression,
                       size_t expectedCount, std::vector<uint32_t>& gids, std::string& error);

    static bool decodeBase64(std::string_view text, std::vector<unsigned char>& out);
    // zlib or gzip stream (detected from the header); output is capped at maxBytes.
    static bool inflate(const std::vector<unsigned char>& in, size_t maxBytes,
                        std::vector<unsigned char>& out);
    static bool parseCsv(std::string_view text, size_t expectedCount, std::vector<uint32_t>& gids,
                         std::string& error);
};

}  // namespace eng
