#pragma once
// Pieces of the host scripts the road tests share: a script built a step at a
// time, the ways through the title screen (signing in or signed in already),
// the way to a custom server's rooms, hosting a private room, and a player's
// folder whose settings say the terms and promotions are done.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace hosttest {

// Steps each some seconds after the one before; the script's lines carry the
// running times (waits hold the script's clock, so the gaps stay gaps).
class Script {
  public:
    Script& then(double after, const std::string& action) {
        steps_.emplace_back(after, action);
        return *this;
    }
    // One more step 0.1 s after the last, the usual gap.
    Script& then(const std::string& action) { return then(0.1, action); }
    Script& then(const Script& more) {
        steps_.insert(steps_.end(), more.steps_.begin(), more.steps_.end());
        return *this;
    }
    std::string text() const {
        std::string out;
        double at = 0;
        for (const auto& [after, action] : steps_) {
            at += after;
            char time[32];
            std::snprintf(time, sizeof time, "%.2f ", at);
            out += time + action + "\n";
        }
        return out;
    }

  private:
    std::vector<std::pair<double, std::string>> steps_;
};

struct Account {
    const char* name;
    const char* email;
    const char* password;
    // The player's name as the others see it.
    const char* shownName;
};

// From the title screen to the main menu, signing in with the account's password.
inline Script signIn(const Account& a) {
    return Script()
        .then(0, "wait screen title")
        .then("mouse down 10 10")
        .then(0.05, "mouse up 10 10")
        .then("wait screen main-menu")
        .then("wait label LOGIN")
        .then("press LOGIN")
        .then("wait label SIGN UP")
        .then(std::string("type ") + a.email)
        .then("press SUBMIT")
        .then("wait label PASSWORD")
        .then(std::string("type ") + a.password)
        .then("press SUBMIT")
        .then("wait label Code Accepted!")
        .then("press OK")
        .then(std::string("wait label Welcome: ") + a.shownName);
}

// From the title screen to the main menu of an account signed in on an earlier run.
inline Script signedIn(const Account& a) {
    return Script()
        .then(0, "wait screen title")
        .then(0.5, "wait label TOUCH    START")
        .then("mouse down 10 10")
        .then(0.05, "mouse up 10 10")
        .then("wait screen main-menu")
        .then(std::string("wait label Welcome: ") + a.shownName);
}

// From the main menu to the friend-lists hub.
inline Script toTheFriends() {
    return Script()
        .then("press MULTIPLAYER")
        .then("wait screen game-type-menu")
        .then("press FRIENDS")
        .then("wait screen friends");
}

// From the custom server list: the room list of the server listed as `server`.
inline Script serversRooms(const std::string& server) {
    return Script()
        .then("wait label " + server)
        .then(0.4, "press " + server)
        .then(0.5, "press JOIN")
        .then("wait screen custom-rooms");
}

// From the game-type menu to the room list of the custom server listed as `server`.
inline Script toTheRooms(const std::string& server) {
    return Script().then("press CUSTOM").then("wait screen custom-servers").then(serversRooms(server));
}

// From the room list: HOST a private room, into its lobby.
inline Script hostPrivateRoom(const std::string& name, const std::string& password) {
    return Script()
        .then(0.5, "press HOST")
        .then(0.5, "type " + name)
        .then(0.2, "press private")
        .then(0.2, "press password")
        .then(0.2, "type " + password)
        .then(0.2, "press CREATE")
        .then("wait screen lobby");
}

// The friend list's line of a friendship that began today.
inline std::string friendSinceToday() {
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%m/%d/%Y", std::localtime(&now));
    return std::string("FRIEND SINCE ") + today;
}

// A player's folder whose settings name him and hold the terms agreed to and
// the promotions shown out on earlier runs; its data folder is `home`/data.
inline std::filesystem::path playerHome(const std::filesystem::path& home, const std::string& name) {
    std::filesystem::create_directories(home / "data");
    std::ofstream(home / "data" / "settings.json")
        << R"({"format":1,"values":{"PlayerName":{"string":")" << name
        << R"("},"TOSAccepted":{"bool":true},"AdCount2":{"int":11},"AdCount3":{"int":11},)"
        << R"("AdCount4":{"int":11}}})";
    return home;
}

}  // namespace hosttest
