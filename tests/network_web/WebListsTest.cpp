/*
 * Runs the client's configuration, quick-play, custom server and room requests against a scripted
 * HTTP counterpart and checks what the replies change. The usual path is answer(): it scripts a
 * reply, sends, and waits until the recording delegate hears of it. The test then reads the
 * client's getters, the delegate's lines, the platform calls and the body of the last request.
 * delegate.calls grows through a whole test, while takeCalls() hands over just the platform calls
 * recorded since it was last called.
 */
#include <rapidjson/document.h>

#include "WebServiceFixture.h"

namespace webtest {
namespace {

constexpr const char* kConfigPath = "/games/brambleton2/api/app/general/config";
constexpr const char* kQuickPath = "/games/brambleton2/api/quickplay/servers/config";
constexpr const char* kServersPath = "/games/brambleton2/api/custom/servers/config";
constexpr const char* kRoomsPath = "/games/brambleton2/api/custom/rooms/config";

class WebListsTest : public WebServiceFixture {
  protected:
    // Sends one request answered by the scripted reply and waits until the delegates heard of it.
    void answer(const char* path, const std::function<void()>& send, int status, const std::string& body) {
        // The reply has to be scripted before send(), or the request could arrive first. The wait
        // ends at whichever delegate call comes next, so no other request may be in flight when
        // this is used.
        counterpart.script("POST", path, status, body);
        const size_t before = delegate.calls.size();
        send();
        ASSERT_TRUE(waitFor([&] { return delegate.calls.size() > before; })) << path;
    }
    // Gives "?" when the body is no JSON object or lacks the field, so a comparison with a number
    // fails in the test instead of tripping an assertion inside rapidjson.
    static std::string lastUpdatedOf(const WebCounterpart::Request& request) {
        rapidjson::Document body;
        body.Parse(request.body.c_str());
        return body.IsObject() && body.HasMember("lastUpdated")
                   ? std::to_string(body["lastUpdated"].GetInt64())
                   : "?";
    }
    // Builds a JSON array of n equal servers, with a comma before each entry but the first; n = 0
    // gives "[]".
    std::string manyServers(int n) {
        std::string list = "[";
        for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + R"({"ip":"127.0.0.1","sn":"s"})";
        return list + "]";
    }
};

TEST_F(WebListsTest, ConfigurationValuesAreTakenAndRangeChecked) {
    const auto config = [this] { client->updateServerConfig(); };
    // The stamp 9000000000 does not fit in 32 bits, so reading it back shows that it is parsed and
    // kept wider than that.
    answer(kConfigPath, config, 200,
           R"({"lu":9000000000,"ne":77,"sx":1,"sc":0,"es":"help@example.invalid","cr":120,"pr":300})");
    const ServerConfig& values = client->getServerConfig();
    EXPECT_EQ(values.getConfigLastUpdate(), 9000000000);
    EXPECT_EQ(client->getNewsEpoch(), 77);
    EXPECT_TRUE(client->getShowXPromo());
    EXPECT_FALSE(client->getShowAskButton());
    EXPECT_EQ(client->getContactEmail(), "help@example.invalid");
    EXPECT_EQ(client->getConfigUpdateInterval(), 120);
    EXPECT_EQ(client->getProfileUpdateInterval(), 300);
    EXPECT_EQ(client->getLastConfigEpochPull(), kStartTime);
    EXPECT_FALSE(KV_AD_SHOWN) << "cross-promotion asked for";
    auto calls = takeCalls();
    EXPECT_EQ(count(calls, "reportEvent(APP_CONFIG_REQUEST_COMPLETED,success<<::>>true\n)"), 1);
    const auto handedOver = starting(calls, "updateWithAppConfig(");
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0].rfind("updateWithAppConfig({\"lu\":9000000000", 0), 0u) << handedOver[0];
    // The stamp goes back to the service.
    EXPECT_EQ(lastUpdatedOf(counterpart.requests().back()), "0");
    answer(kConfigPath, config, 204, "");
    EXPECT_EQ(lastUpdatedOf(counterpart.requests().back()), "9000000000");

    // Wrong types, out-of-range numbers and a body that is no object change nothing.
    struct Case {
        const char* name;
        const char* body;
    };
    // The numeric cases are of the right JSON type but unusable: 0 and -5 are less than one
    // second, 1e300 is beyond 64 bits, and 3000000000 and 1e10 are beyond the 2147483647 of a
    // signed 32-bit integer. The expected values below are those of the first good reply, so a
    // single field taken from a bad body shows up.
    const Case bad[] = {
        {"wrong types", R"({"lu":"1","ne":"2","sx":"1","sc":null,"es":5,"cr":"60","pr":[1]})"},
        {"intervals below a second", R"({"cr":0,"pr":-5})"},
        {"numbers beyond their range", R"({"lu":1e300,"ne":3000000000,"cr":1e10})"},
        {"a list", R"([1,2,3])"},
        {"no JSON", "<html>"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        answer(kConfigPath, config, 200, c.body);
        EXPECT_EQ(values.getConfigLastUpdate(), 9000000000);
        EXPECT_EQ(client->getNewsEpoch(), 77);
        EXPECT_TRUE(client->getShowXPromo());
        EXPECT_FALSE(client->getShowAskButton());
        EXPECT_EQ(client->getContactEmail(), "help@example.invalid");
        EXPECT_EQ(client->getConfigUpdateInterval(), 120);
        EXPECT_EQ(client->getProfileUpdateInterval(), 300);
        // The HTTP status decides what the delegate hears, not the content: a 200 with an unusable
        // body is still reported as true.
        EXPECT_EQ(delegate.calls.back(), "config true");
        calls = takeCalls();
        EXPECT_EQ(count(calls, "updateWithAppConfig(" + std::string(c.body) + ")"), 1)
            << "the text goes on as is";
    }
}

TEST_F(WebListsTest, ConfigurationFailureAndNoContent) {
    const auto config = [this] { client->updateServerConfig(); };
    answer(kConfigPath, config, 204, "");
    // With no configuration to ask for cross-promotion, all three flags end up true; the reply
    // with "sx":1 in the test before leaves KV_AD_SHOWN false.
    EXPECT_TRUE(KV_AD_SHOWN && PQ_AD_SHOWN && WLT_AD_SHOWN);
    // 60 seconds is the interval in force as long as no reply has set "cr".
    EXPECT_EQ(client->getConfigUpdateInterval(), 60);
    auto calls = takeCalls();
    EXPECT_TRUE(starting(calls, "updateWithAppConfig(").empty()) << "no content goes to the activity";
    EXPECT_EQ(count(calls, "reportEvent(APP_CONFIG_REQUEST_COMPLETED,success<<::>>true\n)"), 1);

    // The flags are cleared so that the failed request has to set them itself; otherwise the
    // values left by the 204 would satisfy the check.
    KV_AD_SHOWN = PQ_AD_SHOWN = WLT_AD_SHOWN = false;
    answer(kConfigPath, config, 500, "{}");
    EXPECT_TRUE(KV_AD_SHOWN && PQ_AD_SHOWN && WLT_AD_SHOWN);
    calls = takeCalls();
    EXPECT_EQ(httpErrors(calls), std::vector<std::string>{"ConfigRequest 500"});
    EXPECT_EQ(count(calls, "reportEvent(APP_CONFIG_REQUEST_COMPLETED,success<<::>>false\n)"), 1);
    // Both outcomes are listed because the recording runs from the start of the test: the 204
    // counts as a success, the 500 as a failure.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"config true", "config false"}));

    // A pull while one is in flight only stamps the time.
    counterpart.script("POST", kConfigPath, 200, "{}", 0.5);
    client->updateServerConfig();
    now += 30;
    client->updateServerConfig();
    EXPECT_EQ(client->getLastConfigEpochPull(), kStartTime + 30);
    ASSERT_TRUE(waitFor([&] { return delegate.calls.size() == 3; }));
    settle();
    EXPECT_EQ(delegate.calls.size(), 3u);
}

// "UPDATE" (index 1) opens the game's store page; "LATER" does nothing.
TEST_F(WebListsTest, TheUpdateAlertsSecondButtonOpensTheStorePage) {
    // takeCalls() empties the record, so each use counts the store openings since the one before.
    const auto storeCalls = [this] {
        int n = 0;
        for (const std::string& call : takeCalls())
            if (call.find("market://details?id=com.corvanta.kv2") != std::string::npos) ++n;
        return n;
    };
    // Drops what the set-up recorded, so the first count covers the handler alone.
    takeCalls();
    client->updateAlertHandler(0, nullptr, nullptr);
    EXPECT_EQ(storeCalls(), 0);
    client->updateAlertHandler(1, nullptr, nullptr);
    EXPECT_EQ(storeCalls(), 1);
}

TEST_F(WebListsTest, TheUpdateAlertShowsOncePerSession) {
    // "vw":1 is what asks for the alert. Two different requests bring it within one session, and
    // the comparison below demands a single alert for both.
    answer(
        kConfigPath, [this] { client->updateServerConfig(); }, 200, R"({"vw":1})");
    answer(
        kQuickPath, [this] { client->updateQPServerList(); }, 200, R"({"vw":1})");
    EXPECT_EQ(alerts(), std::vector<std::string>{
                            "App Update Required|Please update to the latest version of the app to continue "
                            "playing online."});
    // The alert is closed so that the last count covers new ones. Invalidating the session allows
    // the alert again, and a third kind of request then brings it up once more.
    closeAllAlerts();
    client->invalidateCorvantaSession();
    answer(
        kServersPath, [this] { client->updateCustomServerList(); }, 200, R"({"vw":1})");
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(WebListsTest, QuickPlayListIsReplacedWholeAndKeptOnFailure) {
    const auto quick = [this] { client->updateQPServerList(); };
    // Four entries go in and three come out: the object without "ip" is kept with an empty
    // address, while the bare 5 is no object and is dropped. One bad entry does not spoil its
    // neighbours.
    answer(kQuickPath, quick, 200,
           R"({"qp":42,"lu":777,"ky":"cluster-9","sl":[{"ip":"10.1.1.1","sn":"One"},{"sn":"No address"},5,)"
           R"({"ip":"10.1.1.3","sn":"Three"}]})");
    EXPECT_EQ(
        client->getQuickServerList(),
        (std::vector<ServerListObject>{{"10.1.1.1", "One"}, {"", "No address"}, {"10.1.1.3", "Three"}}));
    EXPECT_EQ(client->getQuickplayPopulation(), 42);
    EXPECT_EQ(client->getClusterData(), "cluster-9");
    EXPECT_EQ(delegate.calls.back(), "quick true 200");
    // auto makes this a copy, so it stays as the reference while the client's own list goes
    // through the bad replies.
    const auto full = client->getQuickServerList();

    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* heard;
    };
    // In "no list" the text "many" must not replace the population of 42. In "server error" the
    // body holds a valid empty list, which would clear the servers if it were read despite the
    // 503.
    const Case keep[] = {
        {"no content", 204, "", "quick true 204"},
        {"no list", 200, R"({"qp":"many"})", "quick true 200"},
        {"a list that is no list", 200, R"({"sl":{"ip":"x"}})", "quick true 200"},
        {"server error", 503, R"({"sl":[]})", "quick false 503"},
        {"not JSON", 200, "sl", "quick true 200"},
    };
    for (const Case& c : keep) {
        SCOPED_TRACE(c.name);
        answer(kQuickPath, quick, c.status, c.body);
        EXPECT_EQ(client->getQuickServerList(), full);
        EXPECT_EQ(client->getQuickplayPopulation(), 42);
        EXPECT_EQ(delegate.calls.back(), c.heard);
    }
    // The list is refused as a whole, not cut to the permitted length: even its first entries must
    // not appear.
    answer(kQuickPath, quick, 200, R"({"sl":)" + manyServers(1001) + "}");
    EXPECT_EQ(client->getQuickServerList(), full) << "an over-long list is ignored";
    // This covers the test up to here. Of all the replies the 503 alone counts as an HTTP error; a
    // 204 or an unreadable body with status 200 does not.
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"QuickPlayServerListRequest 503"});

    // The next request sends the stamp; an empty list empties and keeps the stamp.
    answer(kQuickPath, quick, 200, R"({"sl":[],"lu":999})");
    EXPECT_EQ(lastUpdatedOf(counterpart.requests().back()), "777");
    EXPECT_TRUE(client->getQuickServerList().empty());
    // The 999 of the empty reply is not taken over, so the next request would ask with 777 again.
    EXPECT_EQ(client->getServerLists().getQPServerLastUpdate(), 777);
}

TEST_F(WebListsTest, CustomServersAndRooms) {
    client->setCustomServerSource([] { return "10.0.0.5|4554"; });
    // The second server lacks a name, has text for "pc" and a "pm" of 1e20, too large for any
    // integer field. It is kept with an empty name and zeros, unlike a reply whose list itself is
    // unusable.
    answer(
        kServersPath, [this] { client->updateCustomServerList(); }, 200,
        R"({"lu":5,"sl":[{"ip":"10.2.0.1","sn":"Big","pc":12,"pm":32},{"ip":"10.2.0.2","pc":"x","pm":1e20}]})");
    EXPECT_EQ(client->getCustomServerList(),
              (std::vector<CustomServerListObject>{{"10.2.0.1", "Big", 12, 32}, {"10.2.0.2", "", 0, 0}}));
    EXPECT_EQ(client->getServerLists().getCustomServerLastUpdate(), 5);

    const auto rooms = [this] { client->updateCustomRoomList(); };
    // The age is the clock minus the time of the last room list. With that time still 0, the
    // result is the clock itself.
    EXPECT_EQ(client->getCustomRoomAge(), kStartTime) << "no room list yet";
    // Room names travel as base64: the first decodes to "My Room". One that cannot be decoded
    // becomes empty, and its room stays in the list with the key and counts intact.
    answer(kRoomsPath, rooms, 200,
           R"({"lu":8,"rooms":[{"rn":"TXkgUm9vbQ==","rk":"k1","pc":2,"pm":4,"pr":1,"tr":125},)"
           R"({"rn":"not base64!","rk":"k2","pc":1,"pm":8,"pr":0,"tr":0}]})");
    EXPECT_EQ(
        client->getCustomRoomList(),
        (std::vector<CustomRoomListObject>{{"My Room", "k1", 2, 4, true, 125}, {"", "k2", 1, 8, false, 0}}));
    now += 70;
    EXPECT_EQ(client->getCustomRoomAge(), 70);
    answer(kRoomsPath, rooms, 200, R"({"lu":9,"rooms":[]})");
    EXPECT_TRUE(client->getCustomRoomList().empty());
    // The filled list came at kStartTime and the clock has moved by 70 since. Had the empty list
    // been stamped, the age would be 0 here.
    EXPECT_EQ(client->getCustomRoomAge(), 70) << "an empty list leaves the time stamp";
    EXPECT_EQ(client->getServerLists().getCustomRoomLastUpdate(), 8);
    EXPECT_EQ(lastUpdatedOf(counterpart.requests().back()), "8");
    client->invalidateCorvantaSession();
    // Invalidating the session clears the time stamp as well, so the age is again the whole clock,
    // now at kStartTime + 70.
    EXPECT_EQ(client->getCustomRoomAge(), kStartTime + 70);
    EXPECT_EQ(client->getServerLists().getCustomRoomLastUpdate(), 0);

    // A refresh while the rooms are in flight sends nothing.
    counterpart.script("POST", kRoomsPath, 200, "{}", 0.3);
    // Earlier requests of this test are already recorded, so the check at the end is relative:
    // exactly one more may arrive, and settle() leaves time for a second.
    const size_t before = counterpart.requests().size();
    client->updateCustomRoomList();
    EXPECT_TRUE(client->isRequestingCustomRoomList());
    client->updateCustomRoomList();
    ASSERT_TRUE(waitFor([&] { return !client->isRequestingCustomRoomList(); }));
    settle();
    EXPECT_EQ(counterpart.requests().size(), before + 1);
}

TEST_F(WebListsTest, SecureTransportFailuresAreResentFiveTimesAcrossTheLists) {
    // Six handshakes cut in a row: five silent re-sends, then one failure.
    counterpart.breakHandshakes(6);
    client->updateQPServerList();
    ASSERT_TRUE(waitFor([&] { return !delegate.calls.empty(); }));
    settle();
    // -1 stands where an HTTP status would be, because no reply came. The delegate hears of the
    // sixth failure alone, after the five re-sends are used up.
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"quick false -1"});
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"QuickPlayServerListRequest -1"});
    EXPECT_EQ(client->getServerLists().getSslRetryCount(), 0);
    // A cut handshake never becomes a request on the counterpart, so its record shows completed
    // exchanges only.
    EXPECT_TRUE(counterpart.requests().empty());

    // The count starts again: the custom list reports every failed attempt.
    counterpart.breakHandshakes(2);
    // Attempts one and two fail and are each logged as an error; the third gets through. The
    // delegate hears nothing in between, just the final success, and the counterpart records one
    // request.
    client->updateCustomServerList();
    ASSERT_TRUE(waitFor([&] { return delegate.calls.size() == 2; }));
    EXPECT_EQ(delegate.calls.back(), "servers true 200");
    EXPECT_EQ(httpErrors(takeCalls()),
              (std::vector<std::string>{"CustomServerListRequest -1", "CustomServerListRequest -1"}));
    EXPECT_EQ(counterpart.requests().size(), 1u);

    // A refused status is never re-sent.
    answer(
        kRoomsPath, [this] { client->updateCustomRoomList(); }, 403, "");
    EXPECT_EQ(delegate.calls.back(), "rooms false 403");
    EXPECT_EQ(counterpart.requests().size(), 2u);
}

TEST_F(WebListsTest, DelegatesHearInOrderAndLeaveByFirstEntry) {
    RecordingDelegate second;
    client->addRequestDelegate(&second);
    // The fixture has already registered delegate, so the list is now delegate, second, delegate.
    // Removal takes the first match and leaves second, delegate: each hears the next reply once.
    client->addRequestDelegate(&delegate);
    client->removeRequestDelegate(&delegate);
    answer(
        kConfigPath, [this] { client->updateServerConfig(); }, 204, "");
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"config true"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"config true"});
    client->removeRequestDelegate(&second);
    // Removing a delegate that is no longer in the list must do nothing.
    client->removeRequestDelegate(&second);
    client->removeRequestDelegate(&delegate);
    client->updateServerConfig();
    // With no delegate left there is nothing to hear, so the wait is on the counterpart: the
    // request goes out all the same. The sum stays at one call each from before.
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(delegate.calls.size() + second.calls.size(), 2u);
}

}  // namespace
}  // namespace webtest
