// The settings hub and the web pages: the first navigation button wins, the
// promotion opens the store page all the same, the about, news and support
// pages open over https on the configured site, and the support subject,
// body and mail are escaped so that identities stay inside their field.
#include "OutputCapture.h"
#include "SettingsFixture.h"
#include "frontend/AvatarLayer.h"
#include "frontend/ConfigLayer.h"
#include "frontend/ControlsLayer.h"
#include "frontend/HelpLayer.h"
#include "frontend/MenuLayer.h"
#include "frontend/SettingsLayer.h"
#include "frontend/StoreLayer.h"
#include "network/NetworkManager.h"
#include "shell/StoredSettings.h"

namespace {

// Drives the settings hub and the web page screens with a NetworkManager of its own installed as
// the shared one. A test shows a scene, fetches the screen by type and calls its handlers with a
// null sender. It then reads the addresses gathered in opened, or calls settle() and checks which
// screen is up. The stored site setting and the claimed identity are shared state that the pages
// read, so a test sets them before it shows a page or asks for a subject.
class PagesTest : public SettingsScreens {
  protected:
    void SetUp() override {
        SettingsScreens::SetUp();
        NetworkManager::setSharedNetworkManager(&network_);
    }
    void TearDown() override {
        // The base fixture is taken down while the shared pointer is still set. The pointer is
        // cleared afterwards, before network_ is destroyed with the fixture object, so it never
        // dangles.
        SettingsScreens::TearDown();
        NetworkManager::setSharedNetworkManager(nullptr);
    }
    NetworkManager network_;

    // Target is the screen expected after the press. Each call shows a fresh hub, so the leaving
    // state of the previous one does not carry over.
    template <class Target>
    void expectHubLeadsTo(void (SettingsLayer::*press)(eng::Ref*)) {
        show(SettingsLayer::scene());
        SettingsLayer* hub = screen<SettingsLayer>();
        ASSERT_TRUE(hub);
        (hub->*press)(nullptr);
        // A second button while leaving does nothing.
        hub->onBack(nullptr);
        // The extra presses lead to the menu and the store. Whichever target is tested, at least
        // one of them would end on a wrong screen if the first press did not win.
        hub->onStore(nullptr);
        settle();
        EXPECT_TRUE(screen<Target>());
    }
};

TEST_F(PagesTest, TheHubLeadsToEachScreenOnce) {
    expectHubLeadsTo<StoreLayer>(&SettingsLayer::onStore);
    expectHubLeadsTo<AvatarLayer>(&SettingsLayer::onSkin);
    expectHubLeadsTo<ConfigLayer>(&SettingsLayer::onConfig);
    expectHubLeadsTo<ControlsLayer>(&SettingsLayer::onControls);
    expectHubLeadsTo<AboutLayer>(&SettingsLayer::onInfo);
    expectHubLeadsTo<MenuLayer>(&SettingsLayer::onBack);
}

TEST_F(PagesTest, ThePromotionOpensTheStorePageEvenWhileLeaving) {
    show(SettingsLayer::scene());
    SettingsLayer* hub = screen<SettingsLayer>();
    hub->onConfig(nullptr);
    // The hub is already leaving for the configuration screen here, and the promotion is exempt
    // from the guard that stops the other buttons.
    hub->onPromotion(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.elmshaw.kvx"});
    EXPECT_TRUE(hub->isLeaving());
}

TEST_F(PagesTest, PagesOpenOverHttpsOnTheConfiguredSite) {
    const struct {
        const char* stored;
        const char* site;
    } cases[] = {
        {"", "https://www.corvanta.com"},
        {"https://pages.example.test:8443/", "https://pages.example.test:8443"},
        {"http://pages.example.test", "https://www.corvanta.com"},
        {"https://evil.test/?x=", "https://www.corvanta.com"},
        {"javascript:alert(1)", "https://www.corvanta.com"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoredSettings::setString(WebPages::kSiteSetting, c.stored);
        // Emptied each round so that index 0 is this round's news page and index 1 its about page.
        opened.clear();
        show(NewsLayer::scene());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], std::string(c.site) + "/static/games/brambleton2/news.html");
        show(AboutLayer::scene());
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[1], std::string(c.site) + "/static/games/brambleton2/about.html");
    }
}

TEST_F(PagesTest, BackFromAboutLandsOnTheMenuAndThePageGoesWithTheScreen) {
    show(AboutLayer::scene());
    AboutLayer* about = screen<AboutLayer>();
    about->onBack(nullptr);
    about->onBack(nullptr);
    // One frame after BACK the page is still up; it goes only when the screen change has finished.
    step();
    EXPECT_FALSE(WebPages::shownPage().empty());
    settle();
    EXPECT_TRUE(screen<MenuLayer>());
    EXPECT_TRUE(WebPages::shownPage().empty());
}

TEST_F(PagesTest, TheSupportMailKeepsEachIdentityInsideItsField) {
    // The identity holds the characters that separate parts of an address: a raw & or = would
    // start another field, and a raw # would cut the rest off.
    ApplicationInterface::setClaimedClientIdentity("ann&bob=1#x?y@mail.test");
    const std::string subject = HelpLayer::getSubject(HelpLayer::kQuestion);
    // rfind with position 0 matches only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(subject.rfind("KV2%20Support%20Question%20", 0), 0u) << subject;
    EXPECT_NE(subject.find("%5BGP%3Av"), std::string::npos) << subject;
    // Here & becomes %26, = becomes %3D, # becomes %23, ? becomes %3F and @ becomes %40, while the
    // dot and the parentheses stay as they are.
    const std::string end = "%20(ann%26bob%3D1%23x%3Fy%40mail.test)";
    EXPECT_EQ(subject.substr(subject.size() - end.size()), end);
    for (char unsafe : {'&', '#', '?', '=', ' ', '\n', '['})
        EXPECT_EQ(subject.find(unsafe), std::string::npos) << unsafe;
    const std::string body = HelpLayer::getBody();
    EXPECT_EQ(body.rfind("%0D%0A%0D%0A--PLEASE%20WRITE%20ABOVE", 0), 0u);
    for (char unsafe : {'&', '#', '?', '=', ' ', '\n'})
        EXPECT_EQ(body.find(unsafe), std::string::npos) << unsafe;
    EXPECT_NE(body.find("ann%26bob"), std::string::npos);

    const std::string mail = HelpLayer::mailAddress(HelpLayer::kIssue);
    EXPECT_EQ(mail.rfind("mailto:support@corvanta.invalid?subject=KV2%20Support%20Issue", 0), 0u) << mail;
    // One ? opens the query and one & parts its two fields; an unescaped identity would raise
    // either count.
    EXPECT_EQ(std::count(mail.begin(), mail.end(), '?'), 1);
    EXPECT_EQ(std::count(mail.begin(), mail.end(), '&'), 1);

    ApplicationInterface::clearIdentity();
    const std::string anon = HelpLayer::getSubject(HelpLayer::kProblem);
    EXPECT_EQ(anon.rfind("KV2%20Support%20Problem", 0), 0u);
    EXPECT_EQ(anon.substr(anon.size() - 6), "(ANON)");
    // Kind 2 adds no title, so the subject starts directly with the escaped space and bracket.
    EXPECT_EQ(HelpLayer::getSubject(2).rfind("%20%5B", 0), 0u);
}

TEST_F(PagesTest, TheHelpPageSendsIdentitiesOnlyToTheSupportPageAndTheMail) {
    const std::string identity = "carol.identity@mail.test";
    ApplicationInterface::setClaimedClientIdentity(identity);
    // The @ is escaped, so the raw and the encoded form differ and the log has to be searched for
    // both.
    const std::string encoded = HelpLayer::urlEncode(identity);
    // What the screen logs while it shows the page, asks and mails; checked after the capture.
    testsupport::OutputCapture log;
    show(HelpLayer::scene());
    HelpLayer* help = screen<HelpLayer>();
    const bool ask = help->hasAskButton();
    help->onContact(nullptr);
    // Copied at once, because each alert answer changes the shown page.
    const std::string whileAsking = WebPages::shownPage();
    pressAlertButton(2);
    const std::string afterCancel = WebPages::shownPage();
    help->onContact(nullptr);
    // Button 0 goes on to the mail and button 2 is CANCEL.
    pressAlertButton(0);
    const std::string afterMail = WebPages::shownPage();
    help->onBack(nullptr);
    settle();
    // Stopped only after the screen has changed, so that what is logged on leaving is searched
    // too.
    const std::string output = log.stop();

    // The page, the page again after CANCEL, then the mail (the desktop hands each to the host).
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(opened[0].rfind("https://www.corvanta.com/static/games/brambleton2/support.html?subject=", 0),
              0u);
    EXPECT_NE(opened[0].find(encoded), std::string::npos);
    // ASK (offered by default): the page goes while the question is up, CANCEL brings it back.
    EXPECT_TRUE(ask);
    EXPECT_TRUE(whileAsking.empty());
    EXPECT_EQ(afterCancel, opened[0]);
    EXPECT_EQ(opened[2].rfind("mailto:support@corvanta.invalid?subject=KV2%20Support%20Question", 0), 0u);
    EXPECT_TRUE(afterMail.empty());
    EXPECT_TRUE(screen<MenuLayer>());
    EXPECT_EQ(output.find(identity), std::string::npos);
    EXPECT_EQ(output.find(encoded), std::string::npos);
    for (const std::string& page :
         {WebPages::pageAddress(WebPages::kAboutPath), WebPages::pageAddress(WebPages::kNewsPath)})
        EXPECT_EQ(page.find('?'), std::string::npos);
}

}  // namespace
