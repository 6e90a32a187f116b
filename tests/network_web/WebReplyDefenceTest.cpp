/*
 * Feeds six kinds of web reply first a good body and then a series of bad ones, and checks that
 * the state from the good body survives. The kinds are rows of one table, which holds how to send
 * the request, the bodies, and a function that writes the resulting state as one text. A single
 * loop runs all rows in order on the same client, so the request count carries on from row to row
 * and alerts are cleared between them.
 */
#include "OutputCapture.h"
#include "WebServiceFixture.h"
#include "network/web/ReplyReader.h"

namespace webtest {
namespace {

class WebReplyDefenceTest : public WebServiceFixture {
  protected:
    // The loop runs to kMaxListEntries inclusive, which gives one entry more than the limit. The
    // stamp of 99 is valid by itself, so a reader that stored it before refusing the list would be
    // noticed in the state text.
    static std::string overLong(const char* key, const std::string& entry) {
        std::string body = std::string("{\"lu\":99,\"") + key + "\":[";
        for (size_t i = 0; i <= ReplyReader::kMaxListEntries; ++i) body += (i ? "," : "") + entry;
        return body + "]}";
    }
};

// Every reply that fills state: after a good reply, a body that is no object,
// no JSON at all, of the wrong types, or with an over-long list changes
// nothing of what the good one gave, and says so in the log.
TEST_F(WebReplyDefenceTest, ABadReplyChangesNothingAndLogs) {
    signIn();
    // state must include everything the good reply fills, since a field left out of it could
    // change without the test noticing. The path may end in * where the address goes on after the
    // fixed part.
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        std::function<void()> send;
        std::string good;
        std::string wrongTypes;
        std::string tooLong;  // "" where the reply holds no list
        std::function<std::string()> state;
    };
    const std::string api = "/games/brambleton2/api/";
    const std::vector<Case> cases = {
        {"configuration", "POST", "/games/brambleton2/api/app/general/config",
         [&] { client->updateServerConfig(); },
         R"({"lu":5,"ne":7,"sx":1,"sc":0,"es":"help@example.invalid","cr":90,"pr":80})",
         R"({"lu":"5","ne":"7","sx":"1","sc":[0],"es":5,"cr":"90","pr":0})", "",
         [&] {
             const ServerConfig& c = client->getServerConfig();
             return std::to_string(c.getConfigLastUpdate()) + "|" + std::to_string(c.getNewsEpoch()) + "|" +
                    std::to_string(c.getShowXPromo()) + std::to_string(c.getShowAskButton()) + "|" +
                    c.getContactEmail() + "|" + std::to_string(c.getConfigUpdateInterval()) + "|" +
                    std::to_string(c.getProfileUpdateInterval());
         }},
        {"quick-play servers", "POST", "/games/brambleton2/api/quickplay/servers/config",
         [&] { client->updateQPServerList(); },
         R"({"lu":3,"qp":4,"ky":"k1","sl":[{"ip":"10.0.0.1","sn":"One"}]})",
         R"({"lu":"3","qp":"4","ky":7,"sl":{"ip":"10.0.0.2"}})", overLong("sl", R"({"ip":"x","sn":"y"})"),
         [&] {
             const ServerLists& l = client->getServerLists();
             std::string out = std::to_string(l.getQPServerLastUpdate()) + "|" +
                               std::to_string(l.getQuickplayPopulation()) + "|" + l.getClusterData();
             for (const auto& s : l.getQuickServerList()) out += "|" + s.address + "/" + s.name;
             return out;
         }},
        {"custom servers", "POST", "/games/brambleton2/api/custom/servers/config",
         [&] { client->updateCustomServerList(); },
         R"({"lu":3,"sl":[{"ip":"10.0.0.1","sn":"One","pc":2,"pm":8}]})", R"({"lu":"3","sl":"10.0.0.2"})",
         overLong("sl", R"({"ip":"x","sn":"y","pc":1,"pm":2})"),
         [&] {
             const ServerLists& l = client->getServerLists();
             std::string out = std::to_string(l.getCustomServerLastUpdate());
             for (const auto& s : l.getCustomServerList())
                 out += "|" + s.address + "/" + s.name + "/" + std::to_string(s.playerCount);
             return out;
         }},
        {"custom rooms", "POST", "/games/brambleton2/api/custom/rooms/config",
         [&] { client->updateCustomRoomList(); },
         R"({"lu":3,"rooms":[{"rn":"Um9vbQ==","rk":"k","pc":1,"pm":4,"pr":1,"tr":30}]})",
         R"({"lu":[3],"rooms":5})", overLong("rooms", R"({"rn":"","rk":"x"})"),
         [&] {
             // The room name is shown decoded, so the good reply gives "3|Room/k".
             const ServerLists& l = client->getServerLists();
             std::string out = std::to_string(l.getCustomRoomLastUpdate());
             for (const auto& r : l.getCustomRoomList()) out += "|" + r.roomName + "/" + r.roomKey;
             return out;
         }},
        {"friends", "GET", "/games/brambleton2/api/friends/*", [&] { client->requestFriendsList(); },
         R"({"lu":3,"f":[{"g":"p1","s":1,"e":5,"a":{"n":"QWRh","ac":"1,2","ai":1}}]})",
         R"({"lu":"3","f":"p1"})", overLong("f", R"({"g":"x","s":1,"e":1,"a":{"n":"","ac":"","ai":0}})"),
         [&] {
             // Starts with the list's stamp, so a bad reply that moved it would be seen even if
             // the friends stayed the same.
             std::string out = std::to_string(client->getFriendLists().getFriendsLastUpdate());
             for (const auto& f : client->getFriendList()) out += "|" + f.playerId + "/" + f.name;
             return out;
         }},
        {"messages", "GET", "/games/brambleton2/api/messages/*", [&] { client->requestMessageList(); },
         R"({"lu":3,"m":[{"at":"PLAYER_MSG","sid":"p1","mt":5,"tx":"aGk="}]})",
         R"({"lu":true,"m":{"at":"x"}})", overLong("m", R"({"at":"PLAYER_MSG","sid":"x"})"),
         [&] {
             std::string out = std::to_string(client->getPlayerMessages().getMessageLastUpdate());
             for (const auto& m : client->getMessageList()) out += "|" + m.senderId + "/" + m.text;
             return out;
         }},
    };
    // waitForRequests() is given a running total, so this is not reset between cases: the
    // configuration takes 1 to 5, one good and four bad bodies, and the quick-play servers go on
    // with 6.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counterpart.script(c.method, c.path, 200, c.good);
        c.send();
        ASSERT_TRUE(waitForRequests(++sent));
        const std::string filled = c.state();
        // Without this check a good reply that was ignored would leave an empty state, and the
        // comparisons below would pass without proving anything.
        ASSERT_NE(filled.find('|'), std::string::npos) << "the good reply filled something: " << filled;

        // The first two are valid JSON whose root is no object; the third does not parse at all.
        // These fit every kind of reply, while the wrong types and the over-long list come from
        // the row.
        std::vector<std::pair<const char*, std::string>> bad = {{"no object", R"([1,2])"},
                                                                {"a bare text", R"("text")"},
                                                                {"no JSON", "not json {"},
                                                                {"wrong types", c.wrongTypes}};
        if (!c.tooLong.empty()) bad.emplace_back("an over-long list", c.tooLong);
        for (const auto& [what, body] : bad) {
            SCOPED_TRACE(what);
            // A new capture for each body, started before the request goes out, so the warning
            // found must stem from this reply and not from an earlier one.
            testsupport::OutputCapture capture;
            counterpart.script(c.method, c.path, 200, body);
            c.send();
            ASSERT_TRUE(waitForRequests(++sent));
            const std::string log = capture.stop();
            // Compared with the state after the good reply, not after the previous bad one, so
            // small changes cannot add up unseen.
            EXPECT_EQ(c.state(), filled);
            EXPECT_NE(log.find("WARN/WebService"), std::string::npos) << log;
        }
        // An alert joins the scene with the next frame, so one step comes before the closing;
        // otherwise it could stay open into the next case.
        step();
        closeAllAlerts();
    }
}

}  // namespace
}  // namespace webtest
