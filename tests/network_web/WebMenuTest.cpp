/*
 * Checks when the menu asks the web service for a session, the configuration and the player's
 * profile. The first tests call the MenuWebPulls hooks directly on the fixture's client; the last
 * two run the real menu scene with a NetworkManager installed as the shared one. Requests are
 * counted at the counterpart, and the fixture's now is moved by hand to the exact edge of each
 * interval. Where nothing may be sent, settle() gives a stray request time to arrive before the
 * count is checked.
 */
#include "PlatformClasses/AccountInterface.h"
#include "WebServiceFixture.h"
#include "account/ProfileSync.h"
#include "engine/Director.h"
#include "frontend/MenuLayer.h"
#include "network/NetworkManager.h"
#include "network/web/MenuWebPulls.h"
#include "shell/StoredSettings.h"

namespace webtest {
namespace {

constexpr const char* kSessionPath = "/games/brambleton2/api/session/create";
constexpr const char* kConfigPath = "/games/brambleton2/api/app/general/config";
// The time to live of 600 seconds sets the clock steps in the session test.
constexpr const char* kSession = R"({"st":"st-1","ttl":600,"pct":"pct-1","sct":"sct-1"})";

class WebMenuTest : public WebServiceFixture {
  protected:
    size_t countTo(const std::string& path) {
        size_t n = 0;
        for (const auto& request : counterpart.requests())
            if (request.target == path) ++n;
        return n;
    }
};

// The session runs out with its time to live and the menu renews it on entry;
// a valid session, no identity or no internet asks for nothing.
TEST_F(WebMenuTest, EnteringTheMenuRenewsASessionThatRanOut) {
    // Two replies are scripted, one for the first session and one for its renewal.
    counterpart.script("POST", kSessionPath, 200, kSession);
    counterpart.script("POST", kSessionPath, 200, kSession);
    MenuWebPulls::onMenuEntered(*client);
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(client->checkCurrentSessionIsValid());

    MenuWebPulls::onMenuEntered(*client);
    // At 599 of 600 seconds the session still holds, so entering the menu asks for nothing.
    now += 599;
    MenuWebPulls::onMenuEntered(*client);
    settle();
    EXPECT_EQ(countTo(kSessionPath), 1u) << "a valid session is kept";

    // Now exactly 600 seconds have passed and the session is over. The two entries that follow
    // each lack one condition: first the connection with the identity present, then the identity
    // with the connection back.
    now += 1;
    setFlag("isConnected", false);
    MenuWebPulls::onMenuEntered(*client);
    ApplicationInterface::clearIdentity();
    setFlag("isConnected", true);
    MenuWebPulls::onMenuEntered(*client);
    settle();
    EXPECT_EQ(countTo(kSessionPath), 1u) << "without internet or identity nothing is asked";

    // With an identity set again all conditions are met, and the same entry that was silent before
    // now sends the renewal.
    ApplicationInterface::setClaimedClientIdentity("claimed-7");
    MenuWebPulls::onMenuEntered(*client);
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(countTo(kSessionPath), 2u);
    EXPECT_TRUE(client->checkCurrentSessionIsValid()) << "renewed for another time to live";
    EXPECT_TRUE(client->hasCompletedWebSession());
}

// The menu's step pulls the configuration once per interval ("cr" sets it).
TEST_F(WebMenuTest, TheMenuStepPullsTheConfigurationOncePerInterval) {
    counterpart.script("POST", kConfigPath, 200, R"({"cr":120})");
    // Two steps in a row must lead to one request: the first marks the time of the pull, so the
    // second finds the interval not yet passed.
    MenuWebPulls::onMenuStep(*client);
    MenuWebPulls::onMenuStep(*client);
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(client->getConfigUpdateInterval(), 120);
    // The comparison is strict: at exactly 120 seconds nothing is sent, at 121 the next pull goes
    // out.
    now += 120;
    MenuWebPulls::onMenuStep(*client);
    settle();
    EXPECT_EQ(countTo(kConfigPath), 1u) << "not before more than the interval passed";
    now += 1;
    MenuWebPulls::onMenuStep(*client);
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(countTo(kConfigPath), 2u);
}

TEST_F(WebMenuTest, WithoutAConfiguredServiceTheMenuAsksNothing) {
    StoredSettings::setString(settings::kWebServiceBaseURL, "");
    MenuWebPulls::onMenuEntered(*client);
    MenuWebPulls::onMenuStep(*client);
    settle();
    EXPECT_TRUE(counterpart.requests().empty());
    // The counterpart sees just what arrives; the flag also rules out a session request that was
    // begun but not sent.
    EXPECT_FALSE(client->isRequestingSession());
}

// The running program: the main menu scene drives the shared network manager.
TEST_F(WebMenuTest, TheMainMenuSceneAsksForASessionAndTheConfiguration) {
    // The fixture's client goes first, so the requests counted below come from the manager alone.
    // The manager has to be the shared one before the scene starts, because that is where the menu
    // finds it.
    client.reset();
    NetworkManager network;
    network.setWebClock([this] { return now; });
    NetworkManager::setSharedNetworkManager(&network);
    counterpart.script("POST", kSessionPath, 200, kSession);
    eng::Director::sharedDirector()->replaceScene(MenuLayer::scene());
    step();
    stepFor(0.3);
    EXPECT_TRUE(waitFor([&] { return network.hasCompletedSessionRequest(); }));
    EXPECT_TRUE(waitFor([&] { return countTo(kConfigPath) == 1; }));
    settle();
    // network is a local object, so what could still reach it is taken down before it goes out of
    // scope: first the menu scene, then its notification observers, then the shared pointer.
    runEmptyScene();
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&network);
    NetworkManager::setSharedNetworkManager(nullptr);
    eng::HttpClient::destroyInstance();
}

// The running main menu downloads the profile of a signed-in player once
// more than the profile interval (60 s) has passed since the last pull, and
// not while a part is marked changed.
TEST_F(WebMenuTest, TheMainMenuDownloadsTheProfileOncePerIntervalWhileNothingIsMarked) {
    constexpr const char* kProfile = "/games/brambleton2/api/profile/";
    client.reset();
    NetworkManager network;
    network.setWebClock([this] { return now; });
    NetworkManager::setSharedNetworkManager(&network);
    // The profile half, for this test only: the other tests run without it.
    AccountInterface::setProfileLink(ProfileSync::install());
    ProfileSync::install()->setWebClient(&network);
    AccountInterface* account = AccountInterface::getInstance();
    account->start();
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, true);
    // The trailing * matches any profile address. Three empty replies are ready although two
    // downloads are expected, so an extra one would be answered and counted too.
    counterpart.script("GET", std::string(kProfile) + "*",
                       std::vector<testsupport::WebCounterpart::Reply>(3, {204, "", 0}));
    // Compares the beginning of the target, since more follows the fixed part; countTo() would
    // need the whole path.
    auto profileGets = [&] {
        size_t n = 0;
        for (const auto& request : counterpart.requests())
            if (request.target.rfind(kProfile, 0) == 0) ++n;
        return n;
    };
    eng::Director::sharedDirector()->replaceScene(MenuLayer::scene());
    step();
    stepFor(0.3);
    EXPECT_TRUE(waitFor([&] { return profileGets() == 1; })) << "the first step finds no pull yet";
    settle();
    now += 60;
    stepFor(0.3);
    settle();
    EXPECT_EQ(profileGets(), 1u) << "not before more than the interval passed";
    // The mark is set before the clock passes the interval, so at 61 seconds it is the one thing
    // that holds the download back.
    account->setProfileDirty(ProfileDirtyFlag::Name);
    now += 1;
    stepFor(0.3);
    settle();
    EXPECT_EQ(profileGets(), 1u) << "a marked profile is not downloaded over";
    // The clock does not move here: the step that was held back did not count as a pull, so the
    // download follows as soon as the mark is gone.
    account->clearAllProfileMarks();
    stepFor(0.3);
    EXPECT_TRUE(waitFor([&] { return profileGets() == 2; }));
    settle();
    // Undoes the set-up of this test: the scene, the sign-in flag and the profile link go, and the
    // account is started again without the link, as the other tests expect it.
    runEmptyScene();
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, false);
    ProfileSync::install()->setWebClient(nullptr);
    AccountInterface::setProfileLink(nullptr);
    account->start();
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&network);
    NetworkManager::setSharedNetworkManager(nullptr);
    eng::HttpClient::destroyInstance();
}

}  // namespace
}  // namespace webtest
