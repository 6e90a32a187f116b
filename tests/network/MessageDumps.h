#pragma once
// One valid message of every kind a client reads, as bytes written out by
// hand from the layouts; the codec tests and the fuzz corpus share them.
#include <cstdint>
#include <string>
#include <vector>

struct MessageDump {
    const char* name;
    // Hex pairs, with 'text' runs for readable bytes.
    const char* dump;
};

// Bytes of a dump: hex pairs separated by spaces, quoted runs taken literally.
std::vector<uint8_t> dumpBytes(const char* dump);

extern const std::vector<MessageDump> kMessageDumps;
