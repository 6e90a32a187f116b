/*
 * Turns the argument list into a checked HostOptions in two stages. A loop reads one option at a
 * time, checks its value alone and stores it; once all are read, a row of tests turns down
 * combinations that do not fit together, so the order of the arguments does not matter there. The
 * first problem ends the parse with nullopt and one sentence in `error`, and the half-filled
 * options are dropped. The number helpers at the top demand that the whole text is a number. The
 * usage and version texts are only built here as strings; printing them is left to the caller.
 */
#include "HostOptions.h"

#include <charconv>
#include <cmath>

namespace host {

namespace {

constexpr int kMaxSide = 8192;
// The error text of --seconds spells this limit out as 86400, so the two must change together.
constexpr double kMaxSeconds = 24 * 60 * 60;
constexpr int kMaxMatchSeconds = 24 * 60 * 60;
// As many characters as a scoreboard row shows.
constexpr size_t kMaxNameLength = 12;
// The capture-the-flag teams' ids.
constexpr int kBlueTeam = 1;
// Neither id may be 0, which in ctfTeam means that no team was asked for.
constexpr int kOrangeTeam = 3;

// from_chars stops at the first character that does not fit, so the end pointer is compared too:
// "12" gives 12, while "12a", "+12" and " 12" are refused. A number too large for an int fails
// through `ec` and leaves `out` as it was.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// not wholly a number. The outputs are written only after every check has passed, so a refused
// size leaves the caller's values alone.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    // Checked after parsing, since parseInt also accepts zero and negative numbers.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

// Fractions and exponents work, so "1e3" is 1000 seconds. from_chars also reads "inf" and "nan",
// which is why the result must be finite. `out` may already be overwritten when this returns
// false.
bool parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out) && out >= 0 &&
           out <= kMaxSeconds;
}

}  // namespace

// An option given twice keeps its last value. --help and --version do not stop the loop, so a bad
// argument after them still makes the parse fail.
std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        // "--name=value" is "--name value".
        std::optional<std::string> inlineValue;
        // A match at position 0 means the argument starts with two dashes; "-h" is therefore never
        // split at "=".
        if (a.rfind("--", 0) == 0) {
            // Only the first "=" splits, so a value may contain more of them: "--map=a=b" is the
            // option --map with the value "a=b".
            if (const auto eq = a.find('='); eq != std::string::npos) {
                inlineValue = a.substr(eq + 1);
                a.erase(eq);
            }
        }
        // Options with a value take it from after "=" or from the next argument.
        auto value = [&](std::string& out) {
            // "--map=" counts as a given but empty value, which is why the options that need some
            // text test for empty themselves.
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moving `i` on keeps the loop from reading the value as an option of its own. The
            // next argument is taken as it stands, even when it starts with dashes.
            out = args[++i];
            return true;
        };
        auto flag = [&](bool& out) {
            // A switch can only be turned on: "--headless=false" is an error and does not mean
            // off.
            if (inlineValue) {
                error = a + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        std::string v;
        if (a == "--headless") {
            if (!flag(o.headless)) return std::nullopt;
        } else if (a == "--real-time") {
            if (!flag(o.realTime)) return std::nullopt;
        } else if (a == "--peer-log") {
            if (!flag(o.peerLog)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            // An empty script name means that no script was given, in the header's default and in
            // the --headless test below, so it cannot be accepted as a file.
            if (v.empty()) {
                error = "--script wants a file";
                return std::nullopt;
            }
            o.script = v;
        } else if (a == "--quick-play") {
            if (!flag(o.quickPlay)) return std::nullopt;
        } else if (a == "--demo") {
            if (!flag(o.demo)) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            if (!flag(o.help)) return std::nullopt;
        } else if (a == "--version") {
            if (!flag(o.version)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT (1.." + std::to_string(kMaxSide) + "), not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // Parsed into a local because `o.seconds` is optional: it must stay unset unless a
            // valid number was given, and 0 is a valid number.
            double s = 0;
            if (!parseSeconds(v, s)) {
                error = "--seconds wants a number of seconds from 0 to 86400, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--frames-out") {
            if (!value(v)) return std::nullopt;
            // Empty already stands for the default folder in framesOut, so it is refused as an
            // explicit choice.
            if (v.empty()) {
                error = "--frames-out wants a folder";
                return std::nullopt;
            }
            o.framesOut = v;
        } else if (a == "--map") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--map wants a map name";
                return std::nullopt;
            }
            o.map = v;
            o.mapGiven = true;
            // Naming a map is enough to open a match; without --mode the default mode 3 applies.
            o.openMatch = true;
        } else if (a == "--mode") {
            if (!value(v)) return std::nullopt;
            int mode = 0;
            if (!parseInt(v, mode) || mode < 0 || mode > 5) {
                error = "--mode wants a game type from 0 to 5, not \"" + v + "\"";
                return std::nullopt;
            }
            o.mode = mode;
            o.openMatch = true;
        } else if (a == "--match-seconds") {
            if (!value(v)) return std::nullopt;
            int seconds = 0;
            // The lower limit is 1 because 0 in matchSeconds means that the lobby's own length
            // stands.
            if (!parseInt(v, seconds) || seconds < 1 || seconds > kMaxMatchSeconds) {
                error = "--match-seconds wants a match length from 1 to " + std::to_string(kMaxMatchSeconds) +
                        " seconds, not \"" + v + "\"";
                return std::nullopt;
            }
            o.matchSeconds = seconds;
        } else if (a == "--ctf") {
            if (!value(v)) return std::nullopt;
            if (v == "blue") {
                o.ctfTeam = kBlueTeam;
            } else if (v == "orange") {
                o.ctfTeam = kOrangeTeam;
            } else {
                error = "--ctf wants the team to play on, blue or orange, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--web-service") {
            if (!value(v)) return std::nullopt;
            if (v.rfind("https://", 0) != 0 || v.size() <= 8) {
                error = "--web-service wants an https:// address, not \"" + v + "\"";
                return std::nullopt;
            }
            while (v.back() == '/') v.pop_back();
            o.webService = v;
        } else if (a == "--game-server") {
            if (!value(v)) return std::nullopt;
            // The last colon parts host and port. "host" alone keeps the preset port and passes,
            // "host:80" is checked as 80, and "host:" fails because an empty port is no number. A
            // colon in front, as in ":80", leaves no host and fails too. The port is parsed only
            // to check it: the text is stored whole.
            const size_t colon = v.rfind(':');
            int port = 4554;
            if (v.empty() || (colon != std::string::npos && (!parseInt(v.substr(colon + 1), port) ||
                                                             port <= 0 || port > 0xffff || colon == 0))) {
                error = "--game-server wants host or host:port, not \"" + v + "\"";
                return std::nullopt;
            }
            o.gameServer = v;
        } else if (a == "--lan") {
            if (!value(v)) return std::nullopt;
            if (v == "host")
                o.lanRole = LanRole::Host;
            else if (v == "join")
                o.lanRole = LanRole::Join;
            else if (v == "watch")
                o.lanRole = LanRole::Watch;
            else {
                error = "--lan wants host, join or watch, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--lan-broadcast") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--lan-broadcast wants an IPv4 address";
                return std::nullopt;
            }
            o.lanBroadcast = v;
        } else if (a == "--lan-port") {
            if (!value(v)) return std::nullopt;
            // The limit leaves room for the 10 ports after the first: starting at 65525, the last
            // of the 11 is 65535, the highest there is. Parsing straight into `o` does no harm, as
            // a failure discards it.
            if (!parseInt(v, o.lanPort) || o.lanPort <= 0 || o.lanPort > 0xffff - 10) {
                error = "--lan-port wants a UDP port from 1 to 65525, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--real-time") {
            if (!flag(o.realTime)) return std::nullopt;
        } else if (a == "--name") {
            if (!value(v)) return std::nullopt;
            // The loop below turns `v` into upper case, so the error message needs this copy to
            // quote what was typed.
            const std::string given = v;
            bool printable = !v.empty() && v.size() <= kMaxNameLength;
            // 0x21 to 0x7e are the visible ASCII characters without the blank. Bytes of other
            // alphabets fall outside whether char is signed or not, so each kept character is one
            // byte and the length test counts characters. "Bob7" becomes "BOB7".
            for (char& c : v) {
                if (c < 0x21 || c > 0x7e) printable = false;
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            }
            if (!printable) {
                error = "--name wants 1 to " + std::to_string(kMaxNameLength) +
                        " letters, digits or signs without blanks, not \"" + given + "\"";
                return std::nullopt;
            }
            o.playerName = v;
        } else if (a == "--web-authority") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--web-authority wants a PEM file";
                return std::nullopt;
            }
            o.webAuthority = v;
        } else {
            // Quotes the argument as given, with any "=value" that was cut off `a`.
            error = "unknown argument \"" + args[i] + "\"";
            return std::nullopt;
        }
    }
    // openMatch has to be tested as well, because mode is 3 by default: --lan alone would
    // otherwise pass. --lan with --map and no --mode is accepted for the same reason.
    if (o.lanRole != LanRole::None && (!o.openMatch || (o.mode != 3 && o.mode != 5))) {
        error = "--lan plays a local-network match: give --mode 3 or --mode 5";
        return std::nullopt;
    }
    // The test above has left only modes 3 and 5, so this one turns down watching in mode 5.
    if (o.lanRole == LanRole::Watch && o.mode != 3) {
        error = "--lan watch watches a local-network match: give --mode 3";
        return std::nullopt;
    }
    // Tested after the loop, so --headless may come before or after the options that need it.
    if ((!o.script.empty() || o.realTime || o.peerLog) && !o.headless) {
        error = "--script, --real-time and --peer-log go with --headless";
        return std::nullopt;
    }
    // Team 0 means --ctf was not given; any other mode, the default one included, is refused.
    if (o.ctfTeam != 0 && (!o.openMatch || o.mode != 4)) {
        error = "--ctf plays an online capture-the-flag match: give --mode 4";
        return std::nullopt;
    }
    if (o.quickPlay && (o.openMatch || o.demo)) {
        error = "--quick-play goes through the lobby: it cannot be combined with --map, --mode or --demo";
        return std::nullopt;
    }
    if (o.demo && o.openMatch) {
        error = "--demo cannot be combined with --map/--mode";
        return std::nullopt;
    }
    return o;
}

// The defaults, ranges and exit codes are written out by hand here. A change to the constants in
// HostOptions.h, to the limits above or to ExitCode has to be repeated in this text.
std::string HostOptions::usage() {
    return "usage: kv2host [options]\n"
           "  options take their value as \"--name value\" or \"--name=value\"\n"
           "  --size WxH          window or frame size in pixels (default 960x640)\n"
           "  --headless          no window: software renderer, manual clock, frames as PNG\n"
           "  --seconds N         headless: seconds of frames to run (default 3); window: close after N\n"
           "  --frames-out DIR    headless: where frames go (every 60th and the last); earlier frames\n"
           "                      there are removed\n"
           "  --demo              the engine demo scene instead of the game\n"
           "  --map NAME          open a match on this map (default \"Outpost\"; any case); training,\n"
           "                      survival and co-op play their own map\n"
           "  --mode N            open a match of this game type: 0 training, 1 survival, 2 online co-op,\n"
           "                      3 local-network match (default), 4 online match, 5 local-network co-op\n"
           "  --match-seconds N   the length of the opened match, or of the matches the lobbies start\n"
           "                      (default 400); for trying and tests it shortens a local-network or\n"
           "                      custom room's match too, whatever the room's time setting says\n"
           "  --quick-play        from the title screen the way QUICK PLAY takes: terms, promotion and\n"
           "                      the quick-play lobby on the game server of --game-server\n"
           "  --ctf blue|orange   the online match (--mode 4) plays capture the flag on that team\n"
           "  --web-service URL   the game's web service (an https:// address), kept for later runs\n"
           "  --game-server H[:P] the hosted game server an online match or co-op (--mode 4, 2) joins, kept "
           "for later "
           "runs\n"
           "  --web-authority PEM the authority its certificate is checked against, kept for later runs\n"
           "  --script FILE       headless: timed input, one \"SECONDS ACTION ...\" a line (README)\n"
           "  --real-time         headless: frames follow the wall clock (to meet other programs)\n"
           "  --peer-log          headless: lines of the other players' soldiers on standard output\n"
           "  --lan host|join|watch  local-network match (--mode 3 or 5): host a game, join the first\n"
           "                      found, or watch it as a spectator (--mode 3)\n"
           "  --lan-broadcast IP  where the search looks for games (default 255.255.255.255), kept\n"
           "  --lan-port N        the first of the 11 ports games are hosted and looked for on\n"
           "                      (default 9331), kept\n"
           "  --name NAME         the player's name the others see (1 to 12 characters, shown in\n"
           "                      upper case), kept for later runs\n"
           "  --help              this text\n"
           "  --version           the version of the program\n"
           "exit codes: 0 done, 1 failure, 2 bad options or unknown map, 3 no game assets\n";
}

// KV2_VERSION has to be a macro or constant holding a string, since it is joined to one.
std::string HostOptions::versionText() {
    return std::string("kv2host ") + KV2_VERSION + "\n";
}

}  // namespace host
