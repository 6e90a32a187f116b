#pragma once
// Reads what a kv2host run with --peer-log wrote of the other players and the drones.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace hosttest {

// Calls `read(kind, rest)` for each line "kv2host: <kind> <rest>" of a run's output.
template <typename Reader>
void forEachLogLine(const std::string& output, Reader read) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string head, kind;
        in >> head >> kind;
        if (head == "kv2host:") read(kind, in);
    }
}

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
    forEachLogLine(output, [&](const std::string& kind, std::istringstream& in) {
        if (kind != "peer") return;
        std::string id;
        in >> id;
        SeenPeer& peer = peers[id];
        std::string word;
        in >> word;
        if (word == "died") {
            peer.deathLines += 1;
            return;
        }
        int x = 0, y = 0, hp = 0, dead = 0, deaths = 0;
        unsigned shots = 0;
        std::string w[6], name;
        in >> x >> w[0] >> y >> w[1] >> hp >> w[2] >> dead >> w[3] >> shots >> w[4] >> deaths >> w[5] >> name;
        if (word != "x" || w[0] != "y" || w[1] != "hp" || w[2] != "dead" || w[3] != "shots" ||
            w[4] != "deaths" || w[5] != "name")
            return;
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
    });
    return peers;
}

// What a host's peer log says of the drones, the lives and its own id.
struct SeenCoop {
    std::map<std::string, std::vector<std::pair<int, int>>> drones;
    std::vector<int> lives;  // each count once, as it changed
    std::string localId;
    int lastLives() const { return lives.empty() ? -1 : lives.back(); }
};

inline SeenCoop readCoopLog(const std::string& output) {
    SeenCoop seen;
    forEachLogLine(output, [&](const std::string& kind, std::istringstream& in) {
        if (kind == "lives") {
            int lives = -1;
            if (in >> lives && (seen.lives.empty() || seen.lives.back() != lives))
                seen.lives.push_back(lives);
        } else if (kind == "local") {
            std::string id;
            if (in >> id && id != "x") seen.localId = id;
        } else if (kind == "drone") {
            std::string id, wx, wy;
            int x = 0, y = 0;
            if (in >> id >> wx >> x >> wy >> y && wx == "x" && wy == "y") seen.drones[id].emplace_back(x, y);
        }
    });
    return seen;
}

}  // namespace hosttest
