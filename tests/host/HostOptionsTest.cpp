/*
 * Pins down the command line of the host: defaults, both spellings of a value, options that depend
 * on each other, and the arguments it refuses. Accepted lines go through a local helper that also
 * checks the error text, and the tests then read the fields of the result. Refused lines sit in
 * one table and are handed to HostOptions::parse directly, where each must give no options and a
 * non-empty error.
 */
#include <gtest/gtest.h>

#include "HostOptions.h"

using host::HostOptions;

namespace {

// Holds parse to its contract on each call: a result and an error text exclude each other, and one
// of the two is there. The check is not fatal and the optional may come back empty, so callers
// assert on it before they dereference it.
std::optional<HostOptions> parse(const std::vector<std::string>& args) {
    std::string error;
    auto o = HostOptions::parse(args, error);
    EXPECT_EQ(o.has_value(), error.empty()) << error;
    return o;
}

}  // namespace

TEST(HostOptions, DefaultsWithoutArguments) {
    auto o = parse({});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 960);
    EXPECT_EQ(o->height, 640);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->demo);
    EXPECT_FALSE(o->openMatch);
    // The option stays unset while headlessSeconds() supplies 3.0, so a given length can be told
    // from the default.
    EXPECT_FALSE(o->seconds);
    EXPECT_DOUBLE_EQ(o->headlessSeconds(), 3.0);
    EXPECT_TRUE(o->framesOut.empty());
}

TEST(HostOptions, ReadsEveryOption) {
    auto o = parse({"--size", "1280x720", "--headless", "--seconds", "1.5", "--frames-out", "/tmp/f", "--map",
                    "High Tower", "--mode", "4", "--web-service", "https://127.0.0.1:8443/",
                    "--web-authority", "/tmp/kv2-web/ca.pem", "--game-server", "127.0.0.1:4555"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(o->headlessSeconds(), 1.5);
    EXPECT_EQ(o->framesOut, "/tmp/f");
    // No option sets this by itself; it follows from --map or --mode.
    EXPECT_TRUE(o->openMatch);
    EXPECT_EQ(o->map, "High Tower");
    EXPECT_EQ(o->mode, 4);
    EXPECT_EQ(o->webService, "https://127.0.0.1:8443") << "without the trailing slash";
    EXPECT_EQ(o->webAuthority, "/tmp/kv2-web/ca.pem");
    EXPECT_EQ(o->gameServer, "127.0.0.1:4555");
}

TEST(HostOptions, ReadsTheLocalNetworkOptions) {
    auto o = parse({"--headless", "--mode", "3", "--lan", "join", "--lan-broadcast", "127.0.0.1",
                    "--lan-port", "61000", "--real-time"});
    ASSERT_TRUE(o);
    // A role is tied to the mode: join and watch are accepted here with mode 3 and host with mode
    // 5, while the table of bad arguments refuses join with 4, watch with 5 and a role without a
    // mode.
    EXPECT_EQ(o->lanRole, HostOptions::LanRole::Join);
    EXPECT_EQ(o->lanBroadcast, "127.0.0.1");
    EXPECT_EQ(o->lanPort, 61000);
    EXPECT_TRUE(o->realTime);
    auto hosting = parse({"--mode", "5", "--lan", "host"});
    ASSERT_TRUE(hosting);
    EXPECT_EQ(hosting->lanRole, HostOptions::LanRole::Host);
    auto watching = parse({"--mode", "3", "--lan", "watch"});
    ASSERT_TRUE(watching);
    EXPECT_EQ(watching->lanRole, HostOptions::LanRole::Watch);
}

TEST(HostOptions, ValuesComeAfterAnEqualsSignAsWell) {
    auto o = parse({"--size=1280x720", "--seconds=1.5", "--frames-out=/tmp/a=b", "--map=High Tower",
                    "--mode=4", "--headless"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_DOUBLE_EQ(o->headlessSeconds(), 1.5);
    EXPECT_EQ(o->framesOut, "/tmp/a=b");  // only the first "=" splits
    EXPECT_EQ(o->map, "High Tower");
    EXPECT_EQ(o->mode, 4);
    EXPECT_TRUE(o->headless);
}

TEST(HostOptions, VersionAndWhetherAMapWasNamed) {
    auto version = parse({"--version"});
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->version);
    EXPECT_EQ(HostOptions::versionText(), std::string("kv2host ") + KV2_VERSION + "\n");
    auto named = parse({"--map", "Outpost", "--mode", "0"});
    ASSERT_TRUE(named);
    // The map field is filled with a default when only a mode is given, so its text cannot show
    // whether the user named a map. This flag can.
    EXPECT_TRUE(named->mapGiven);
    auto modeOnly = parse({"--mode", "0"});
    ASSERT_TRUE(modeOnly);
    EXPECT_FALSE(modeOnly->mapGiven);
}

TEST(HostOptions, AHeadlessRunTakesAScriptRealTimeAndThePeerLog) {
    // The script, real time and the peer log are accepted only together with --headless; the table
    // of bad arguments has each of them without it.
    auto o = parse({"--headless", "--script", "/tmp/play.txt", "--real-time", "--peer-log"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->script, "/tmp/play.txt");
    EXPECT_TRUE(o->realTime);
    EXPECT_TRUE(o->peerLog);
    auto plain = parse({"--headless"});
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->script.empty());
    EXPECT_FALSE(plain->realTime);
    EXPECT_FALSE(plain->peerLog);
}

TEST(HostOptions, AnOpenedMatchTakesItsLengthAndTheFlagTeam) {
    auto o = parse({"--mode", "4", "--match-seconds", "15", "--ctf", "orange"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->matchSeconds, 15);
    EXPECT_EQ(o->ctfTeam, 3);
    auto blue = parse({"--mode=4", "--ctf=blue"});
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->ctfTeam, 1);
    // Zero stands for a length that was not given. It cannot be confused with a user's value,
    // because --match-seconds 0 is refused.
    EXPECT_EQ(blue->matchSeconds, 0);
    auto plain = parse({"--mode", "4"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ctfTeam, 0);
}

TEST(HostOptions, MapOrModeAloneOpensAMatchWithTheOtherDefaulted) {
    auto map = parse({"--map", "Icebox"});
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->openMatch);
    EXPECT_EQ(map->mode, HostOptions::kDefaultMode);
    // Mode 0 is a real mode, so openMatch has to come from the option being present and not from a
    // non-zero number.
    auto mode = parse({"--mode", "0"});
    ASSERT_TRUE(mode);
    EXPECT_TRUE(mode->openMatch);
    EXPECT_EQ(mode->map, "Outpost");
    EXPECT_EQ(mode->mode, 0);
}

TEST(HostOptions, RefusesBadArguments) {
    // Some rows fail on the value itself, others only on the combination: --ctf blue is fine with
    // mode 4 but not with mode 3 or without a mode. Port 65530 is a valid number, yet eleven ports
    // in a row from there would end at 65540, past 65535. Switches such as --headless refuse a
    // value after an equals sign.
    const std::vector<std::vector<std::string>> bad = {
        {"--size"},
        {"--size", "960"},
        {"--size", "0x640"},
        {"--size", "-960x640"},
        {"--size", "960x640x2"},
        {"--size", "99999x640"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "3s"},
        {"--seconds", "1e9"},
        {"--mode", "6"},
        {"--mode", "-1"},
        {"--mode", "x"},
        {"--map", ""},
        {"--frames-out", ""},
        {"--web-service", "http://127.0.0.1:8080"},
        {"--web-service", "https://"},
        {"--web-service"},
        {"--web-authority", ""},
        {"--game-server", ""},
        {"--game-server", "127.0.0.1:0"},
        {"--game-server", "127.0.0.1:port"},
        {"--game-server", ":4554"},
        {"--lan", "host"},
        {"--mode", "4", "--lan", "join"},
        {"--mode", "3", "--lan", "spy"},
        {"--mode", "5", "--lan", "watch"},
        {"--mode", "3", "--lan-port", "65530"},
        {"--mode", "3", "--lan-port", "0"},
        {"--lan-broadcast", ""},
        {"--real-time=1"},
        {"--demo", "--map", "Outpost"},
        {"--fullscreen"},
        {"extra"},
        {"--headless=yes"},
        {"--version=2"},
        {"--size="},
        {"--map="},
        {"--mode=6"},
        {"--fullscreen=1"},
        {"--script", "play.txt"},
        {"--headless", "--script", ""},
        {"--real-time"},
        {"--peer-log"},
        {"--headless", "--peer-log=1"},
        {"--match-seconds", "0"},
        {"--match-seconds", "-5"},
        {"--match-seconds", "2.5"},
        {"--match-seconds", "86401"},
        {"--match-seconds"},
        {"--mode", "4", "--ctf", "green"},
        {"--mode", "4", "--ctf", ""},
        {"--mode", "3", "--ctf", "blue"},
        {"--ctf", "blue"},
    };
    for (const auto& args : bad) {
        std::string error;
        // A failure is labelled with the first argument only, so rows that begin with the same
        // option share a label. No row may be empty, as args[0] is read unchecked.
        EXPECT_FALSE(HostOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}
