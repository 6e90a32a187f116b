#pragma once
// Reads what a kv2host run with --peer-log wrote of the other players.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>

namespace hosttest {

// What one host wrote of one other player.
struct SeenPeer {
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    unsigned shots = 0;
    int deathLines = 0;
    bool seenDead = false;
    int lowestHealth = 1000;
    std::string name;
};

// The other players by id, from the lines "kv2host: peer <id> ...".
inline std::map<std::string, SeenPeer> readPeerLog(const std::string& output) {
    std::map<std::string, SeenPeer> peers;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string head, kind, id;
        in >> head >> kind >> id;
        if (head != "kv2host:" || kind != "peer") continue;
        SeenPeer& peer = peers[id];
        std::string word;
        in >> word;
        if (word == "died") {
            peer.deathLines += 1;
            continue;
        }
        int x = 0, y = 0, hp = 0, dead = 0, deaths = 0;
        unsigned shots = 0;
        std::string w[6], name;
        in >> x >> w[0] >> y >> w[1] >> hp >> w[2] >> dead >> w[3] >> shots >> w[4] >> deaths >> w[5] >> name;
        if (word != "x" || w[0] != "y" || w[1] != "hp" || w[2] != "dead" || w[3] != "shots" ||
            w[4] != "deaths" || w[5] != "name")
            continue;
        if (name != "-") peer.name = name;
        if (!dead) {
            peer.minX = std::min(peer.minX, x);
            peer.maxX = std::max(peer.maxX, x);
            peer.minY = std::min(peer.minY, y);
            peer.maxY = std::max(peer.maxY, y);
            peer.lowestHealth = std::min(peer.lowestHealth, hp);
        }
        peer.seenDead = peer.seenDead || dead != 0;
        peer.shots = std::max(peer.shots, shots);
    }
    return peers;
}

}  // namespace hosttest
