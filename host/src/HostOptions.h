#pragma once
// The desktop host's command line.
#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    static constexpr int kDefaultWidth = 960;
    static constexpr int kDefaultHeight = 640;
    static constexpr double kDefaultHeadlessSeconds = 3.0;
    static constexpr const char* kDefaultMap = "Outpost";
    static constexpr int kDefaultMode = 3;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool headless = false;
    // Unset: headless runs kDefaultHeadlessSeconds, a window runs until closed.
    std::optional<double> seconds;
    std::string framesOut;  // "" = the default folder
    bool demo = false;
    // A match opened directly: set when --map or --mode is given.
    bool openMatch = false;
    std::string map = kDefaultMap;
    bool mapGiven = false;  // --map named one (a fixed-map mode ignores it)
    int mode = kDefaultMode;
    // The web service to use (an https address, stored as "WebServiceBaseURL")
    // and the PEM file of the authority its certificate is checked against
    // ("WebServiceAuthority"); both empty: the stored settings stand.
    std::string webService;
    std::string webAuthority;
    // A hosted game server ("host" or "host:port") that an online match
    // (mode 4) joins; stored as "HostedServers" and "HostedServerPort".
    std::string gameServer;
    // Headless only: timed input (InputScript), frames paced by the wall
    // clock (for runs that meet other programs over the network), and lines
    // of what is seen of the other players (PeerLog).
    std::string script;
    bool realTime = false;
    bool peerLog = false;
    // An opened multiplayer match's length in seconds (--match-seconds);
    // 0: what a new lobby gives its match.
    int matchSeconds = 0;
    // --ctf blue|orange: the online match (mode 4) plays capture the flag on
    // that team (its team id, 1 or 3); 0: a deathmatch without teams.
    int ctfTeam = 0;
    // A local-network match (--mode 3 or 5): host a game, join the first one
    // found, or (--mode 3) watch it as a spectator.
    enum class LanRole { None, Host, Join, Watch };
    LanRole lanRole = LanRole::None;
    // Where the search pings ("LanBroadcastAddress"), the host's port
    // ("LanFirstPort"); empty / 0: the stored settings stand.
    std::string lanBroadcast;
    int lanPort = 0;
    // The player's name, upper case; "" keeps the stored one.
    std::string playerName;
    // --quick-play: the way into quick play from the title screen (terms,
    // promotion, the quick-play lobby on the hosted server of --game-server),
    // as the main menu's QUICK PLAY takes it.
    bool quickPlay = false;
    bool help = false;
    bool version = false;

    // The arguments after the program name, "--name value" or "--name=value";
    // nullopt with `error` set when they are bad.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
    static std::string versionText();

    double headlessSeconds() const { return seconds.value_or(kDefaultHeadlessSeconds); }
};

}  // namespace host
