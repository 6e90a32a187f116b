// kv2server: a hosted game server on this machine. Options:
//   --port N        UDP port (default 4554; 0 takes any free one)
//   --password TEXT the connection password clients present (default the
//                   game's built-in one)
//   --direct on     introduce players for direct links (punch-through with
//                   this server as facilitator, its proxy ports as fallback)
//   --custom on     a custom game server: players make and join rooms
//   --rooms-file P  (a custom game server) keeps the room list, as JSON, in
//                   the file P, rewritten on every change and every 5 s
// Commands on standard input, one a line: "notice TEXT", "countdown",
// "cancel", "start", "maps M C1 V1 C2 V2 C3 V3", "clients", "rooms", "quit".
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "HostedServer.h"
#include "RoomsFile.h"
#include "engine/ApplicationIdentity.h"
#include "network/NetworkSettings.h"
#include "shell/GameIdentity.h"

namespace {

bool command(HostedServer& server, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "quit") return false;
    if (word == "notice") {
        std::string text;
        std::getline(in >> std::ws, text);
        server.sendNotice(text);
    } else if (word == "countdown") {
        server.startCountdown();
    } else if (word == "cancel") {
        server.cancelCountdown();
    } else if (word == "start") {
        server.startGame();
    } else if (word == "maps") {
        uint8_t values[7] = {};
        for (uint8_t& value : values) {
            int number = 0;
            in >> number;
            value = static_cast<uint8_t>(number);
        }
        server.offerMaps(values);
    } else if (word == "rooms") {
        const CustomRooms* rooms = server.getRooms();
        std::printf("%s", rooms ? RoomsFile::toJson(rooms->list(transport::timeMs())).c_str() : "no rooms\n");
    } else if (word == "clients") {
        std::printf("%zu clients:", server.getClientCount());
        for (int id : server.getClientIds()) std::printf(" %d", id);
        std::printf("\n");
    } else if (!word.empty()) {
        std::printf("unknown command: %s\n", word.c_str());
    }
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The server has no assets and no data folder; it reads the game's log level.
    eng::setApplicationIdentity(gameIdentity(""));
    int port = NetworkSettings::kDefaultHostedServerPort;
    std::string password = NetworkSettings::kDefaultServerPassword;
    bool direct = false;
    bool custom = false;
    std::string roomsPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--port")
            port = std::atoi(argv[i + 1]);
        else if (option == "--password")
            password = argv[i + 1];
        else if (option == "--direct")
            direct = std::string(argv[i + 1]) == "on";
        else if (option == "--custom")
            custom = std::string(argv[i + 1]) == "on";
        else if (option == "--rooms-file")
            roomsPath = argv[i + 1];
    }
    if (port < 0 || port > 0xffff) {
        std::fprintf(stderr, "kv2server: bad port %d\n", port);
        return 2;
    }
    HostedServer server;
    server.setVerbose(true);
    server.setDirectConnections(direct);
    server.setCustomRooms(custom || !roomsPath.empty());
    std::unique_ptr<RoomsFile> roomsFile;
    if (!roomsPath.empty()) roomsFile = std::make_unique<RoomsFile>(roomsPath);
    auto serve = [&](uint32_t waitMs) {
        server.update(waitMs);
        if (roomsFile && server.getRooms()) roomsFile->update(*server.getRooms(), transport::timeMs());
    };
    if (!server.start(static_cast<uint16_t>(port), password)) {
        std::fprintf(stderr, "kv2server: cannot bind UDP port %d\n", port);
        return 1;
    }
    std::printf("kv2server: listening on UDP port %u\n", server.getPort());
    std::fflush(stdout);
    std::string pending;
    bool running = true;
    while (running) {
        serve(10);
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 0) <= 0 || !(input.revents & (POLLIN | POLLHUP))) continue;
        char chunk[512];
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof(chunk));
        if (got <= 0) {
            // No more commands: keep serving until stopped.
            while (true) serve(50);
        }
        pending.append(chunk, static_cast<size_t>(got));
        size_t newline;
        while (running && (newline = pending.find('\n')) != std::string::npos) {
            running = command(server, pending.substr(0, newline));
            pending.erase(0, newline + 1);
        }
    }
    server.stop();
    return 0;
}
