/*
 * Holds the sample messages and the small parser that turns their notation into bytes. The samples
 * stay as text in kMessageDumps, and a test calls dumpBytes on an entry when it needs the bytes,
 * so hand-written dumps outside the table go through the same parser.
 */
#include "MessageDumps.h"

#include <cstdlib>

// Reads the string from left to right in three cases: a space is skipped, a quote opens a literal
// run, and anything else starts a hex pair. 26 00 'hi' becomes 26 00 68 69, and an empty string
// gives no bytes. A hex value needs both digits, with a leading zero if small, because the step is
// two characters.
std::vector<uint8_t> dumpBytes(const char* dump) {
    std::vector<uint8_t> bytes;
    // The loop header does not advance; each branch moves the pointer past what it consumed.
    for (const char* at = dump; *at;) {
        if (*at == ' ') {
            ++at;
        } else if (*at == '\'') {
            // Spaces inside quotes are kept as bytes. A quote character cannot be part of a run,
            // since it ends it.
            for (++at; *at && *at != '\''; ++at) bytes.push_back(static_cast<uint8_t>(*at));
            // Steps over the closing quote, but not over the end of the string when the quote is
            // absent.
            if (*at) ++at;
        } else {
            // The pair is copied with its own terminator so that strtoul stops after two digits;
            // on the dump itself, 2c01 without a space would be read as one number.
            const char pair[3] = {at[0], at[1], 0};
            bytes.push_back(static_cast<uint8_t>(std::strtoul(pair, nullptr, 16)));
            at += 2;
        }
    }
    return bytes;
}

// Each entry starts with a kind that has a layout and must decode without error, because the tests
// look up the first byte and follow the layout straight away. Some kinds appear twice to cover an
// optional tail, as with 3d 00 and 3d 01 10 00 f0 ff. The vector is filled during static
// initialisation, so initialisers in other source files must not rely on it.
const std::vector<MessageDump> kMessageDumps = {
    {"server close", "00"},
    {"your peer id", "01 0c"},
    {"peer joined", "02 05 00"},
    {"peer joined, direct", "02 05 01 00 '1234567' 00 '127.0.0.1|4321' 00"},
    {"peer left", "06 0c"},
    {"server ping", "07"},
    {"player count", "08 2c 01"},
    {"player count from a relay", "08 03 00 03 00 00 00"},
    {"server notification", "09 'HELLO'"},
    {"hosted game closed", "0a"},
    {"start countdown", "0c"},
    {"cancel countdown", "0d"},
    {"start hosted game", "0e"},
    {"location standing", "0f 64 00 f0 ff ec ff 10 03 00 01"},
    {"location ducked", "10 64 00 f0 ff ec ff 10 03 00 01"},
    {"location ducked with motion", "11 64 00 f0 ff ec ff 10 03 00 16 33 40 ff 80 7f 64 32 01"},
    {"location with motion and ping", "12 64 00 f0 ff ec ff 10 03 00 15 33 40 ff 80 7f 64 32 01 12"},
    {"weapon update", "13 0a 00 14 00 05 '7:1'"},
    {"motion", "14 10 20 30 40 50"},
    {"motion dead", "15 10 20 30 40 50"},
    {"motion in contact", "16 10 20 30 40 50"},
    {"damage", "17 f6 fb 80 0a 07 ff 01 '3'"},
    {"explosion", "18 0a 00 14 00 fe ff 02 00 0c 00 01 00 39 30 '2'"},
    {"weapon change", "19 07 00 00 00 00 00 03 00"},
    {"weapon create", "1a 07 00 1e 00 0a 00 01 02 64 00 c8 00 '2:1'"},
    {"weapon remove", "1b '2:1'"},
    {"weapon lock query", "1c '2:1'"},
    {"weapon lock reply", "1d 01 03 00 '2:1' '5'"},
    {"punch", "1e"},
    {"throw dual", "1f"},
    {"player died", "20 07 00 19 00 01 '4'"},
    {"player setup", "21 02 ff 05 07 03 'BOB' 04 'MAP1' 02 01 02"},
    {"player setup with player id", "21 02 01 05 07 03 'BOB' 04 'MAP1' 02 01 02 01 01 03 'GID'"},
    {"power-up", "22 0f 00 01"},
    {"entered game", "23"},
    {"peer ping", "25"},
    {"chat", "26 00 'hi'"},
    {"chat from the server", "26 01 'hi'"},
    {"lobby status", "27 ff 52 04 'MAP1' 12"},
    {"enemy spawn", "28 00 00 'enemy1'"},
    {"enemy position", "29 0a 00 14 00 10 00 80 05 20 30 40 50 60 'enemy1'"},
    {"enemy destroy", "2a 'enemy1'"},
    {"setup request", "2b"},
    {"explosion remove", "2c 17 00 03 00 '2'"},
    {"server map", "2d 01 02 03 04 05 06 07"},
    {"player identified", "2f 05 'ace'"},
    {"custom room setup", "32 03 04 00 2c 01 00 00"},
    {"custom room setup with game type", "32 03 04 00 2c 01 00 00 01"},
    {"custom host", "34 05 00 03 'key'"},
    {"custom status request", "35"},
    {"server disconnect", "36 05 02 'TITLE' 'no'"},
    {"auth request", "37"},
    {"damage, second form", "3c f6 fb 80 0a 07 84 03 01 01 '3'"},
    {"spawn refused", "3d 00"},
    {"spawn granted", "3d 01 10 00 f0 ff"},
    {"friend request", "3e"},
    {"friend response", "3f 01"},
    {"flag capture", "40 02"},
    {"capture the flag", "41"},
    {"gas remove", "42 0a 00 14 00"},
    // Kinds only the server or the transport reads.
    {"p2p peer id", "03 05"},
    {"upnp result", "04 01"},
    {"peer connect failed", "05 07"},
    {"map vote", "2e 03"},
    {"room create", "30 04 00 'ZUBi' 04 00 'cm9v' 00 00"},
    {"room join", "31 03 00 'key' 04 00 'cHc='"},
    {"room kick", "33 01 05"},
    {"authentication", "38 03 'a@b' 03 'tok' 02 00 'cd'"},
};
