/*
 * Turns a room listing into JSON text and replaces the file at path_ with it. update() decides
 * whether a refresh is due and passes the listing to write(), which serialises it with toJson(),
 * fills a temporary file and renames that over the target. Room texts go through validUtf8()
 * before appendString(), so the escaper receives whole sequences.
 */
#include "RoomsFile.h"

#include <unistd.h>

#include <cstdio>

namespace {

void appendString(std::string& out, const std::string& text) {
    out += '"';
    // The unsigned type matters: a byte such as 0xC3 in a signed char would be negative, pass the
    // c < 0x20 test and be escaped as a control character.
    for (const unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Bytes that are not UTF-8 would make the whole list unreadable: they become "?".
std::string validUtf8(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 gives 0 and is replaced.
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = length > 0 && i + length <= text.size();
        for (size_t k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
        if (ok) {
            out.append(text, i, length);
            i += length;
        } else {
            out += '?';
            // Skipping one byte keeps a valid character after a broken lead: C3 41 becomes "?A".
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string RoomsFile::toJson(const std::vector<CustomRooms::Listing>& rooms) {
    std::string out = "[";
    for (size_t i = 0; i < rooms.size(); ++i) {
        const CustomRooms::Listing& room = rooms[i];
        if (i) out += ',';
        out += "{\"key\":";
        appendString(out, validUtf8(room.key));
        out += ",\"name\":";
        appendString(out, validUtf8(room.name));
        out += ",\"private\":";
        out += room.isPrivate ? "true" : "false";
        out += ",\"players\":" + std::to_string(room.players);
        out += ",\"maxPlayers\":" + std::to_string(room.maxPlayers);
        out += ",\"inGame\":";
        out += room.inGame ? "true" : "false";
        out += ",\"gameTime\":" + std::to_string(room.gameSeconds);
        out += ",\"secondsLeft\":" + std::to_string(room.secondsLeft);
        out += ",\"map\":" + std::to_string(room.map);
        out += ",\"gameType\":" + std::to_string(room.gameType);
        out += ",\"host\":";
        appendString(out, validUtf8(room.host));
        out += '}';
    }
    out += "]\n";
    return out;
}

bool RoomsFile::write(const std::vector<CustomRooms::Listing>& rooms) const {
    const std::string text = toJson(rooms);
    const std::string temporary = path_ + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool whole = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // fclose stands first so that the file is closed on every path; the rename is reached when all
    // earlier steps succeeded.
    if (std::fclose(file) != 0 || !whole || !flushed || std::rename(temporary.c_str(), path_.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void RoomsFile::update(const CustomRooms& rooms, uint32_t nowMs) {
    // Unsigned subtraction survives the clock wrapping: from 0xFFFFFF00 to 0x100 is 512 ms.
    if (written_ && rooms.getVersion() == version_ && nowMs - lastMs_ < kRefreshMs) return;
    // A failed write is tried again at the next refresh, not on every update.
    written_ = true;
    version_ = rooms.getVersion();
    lastMs_ = nowMs;
    if (write(rooms.list(nowMs))) ++writes_;
}
