#pragma once
// One custom server of the server browser.
#include <cstdint>
#include <string>

struct CustomServerListObject {
    std::string address;
    std::string name;
    int32_t playerCount = 0;
    int32_t maxPlayers = 0;

    bool operator==(const CustomServerListObject&) const = default;
};
