#pragma once
// One game server: its address text, as the hosted-server transport connects
// to it, and its display name.
#include <string>

struct ServerListObject {
    std::string address;
    std::string name;

    bool operator==(const ServerListObject&) const = default;
};
