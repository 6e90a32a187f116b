// Sign-up, sign-in with a mailed pass code, a password or a link, the
// secure-transport retries and the replies that are no session, against the
// counterpart's accounts.
#include <rapidjson/document.h>

#include "AccountFixture.h"
#include "engine/CredentialStore.h"
#include "engine/UserDefault.h"

namespace accounttest {
namespace {

// Uses the account fixture unchanged. The counterpart records what it receives and can be scripted
// to give a chosen reply, so the tests check both the requests sent and the reaction to an answer.
class SignInTest : public AccountFixture {};

// One sign-up and sign-in produces all four requests; the table then checks each against the
// counterpart's record.
TEST_F(SignInTest, RequestHeadersAndBodiesPerEndpoint) {
    // A quote in the address: the sign-up body must still be one JSON string.
    const std::string email = "pl\"ayer@example.invalid";
    ASSERT_TRUE(signUpAndIn(email));
    ASSERT_TRUE(waitToHear("PLAYER_PROFILE_UPDATED"));  // the 202 download uploaded everything
    const std::string code = AccountInterface::getPlayerCode();
    // A prefix test: rfind from position 0 gives 0 only if the code starts with the marker. The
    // search for leaked secrets in the last test depends on mailed codes carrying it.
    ASSERT_EQ(code.rfind("S3CRET", 0), 0u);
    const std::string basic = "Basic " + ApplicationInterface::base64StringEncode(email + ":" + code);

    // What one endpoint must receive. The login row has authorization but no session, because the
    // session token only arrives with its reply.
    struct Row {
        const char* target;
        const char* method;
        const char* body;  // exact; "" for none; "*" for the profile document
        bool authorized;
        bool session;
    };
    const Row rows[] = {
        {kCreate, "POST", R"({"email":"pl\"ayer@example.invalid","AppId":"Brambleton2","recover":"false"})",
         false, false},
        {kLogin, "POST", R"({"claimedPlatform":10,"endianState": 1})", true, false},
        {"/games/brambleton2/api/profile/0", "GET", "", true, true},
        {kProfile, "POST", "*", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        const auto requests = requestsTo(row.target);
        // Exactly one request per target, so a repeated sign-up, login, download or upload fails
        // here.
        ASSERT_EQ(requests.size(), 1u);
        const auto& request = requests[0];
        EXPECT_EQ(request.method, row.method);
        if (std::string(row.body) != "*") {
            EXPECT_EQ(request.body, row.body);
        }
        // The header set, in its order.
        std::vector<std::string> names;
        // Only the five headers of interest are kept, in the order received; others, such as those
        // added by the transport, do not disturb the comparison.
        for (const auto& [name, value] : request.headers)
            if (name == "Content-Type" || name == "Accept" || name == "Accept-Charset" ||
                name == "Authorization" || name == "Session-Token")
                names.push_back(name);
        std::vector<std::string> expected = {"Content-Type", "Accept", "Accept-Charset"};
        if (row.authorized) expected.push_back("Authorization");
        if (row.session) expected.push_back("Session-Token");
        EXPECT_EQ(names, expected);
        EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
        EXPECT_EQ(request.header("Accept"), "application/json");
        EXPECT_EQ(request.header("Accept-Charset"), "utf-8");
        if (row.authorized) {
            EXPECT_EQ(request.header("Authorization"), basic);
        }
        if (row.session) {
            EXPECT_EQ(request.header("Session-Token"), AccountInterface::getSessionToken());
        }
    }
    // The upload after a 202 carries every part, in the document's order.
    rapidjson::Document upload;
    upload.Parse(requestsTo(kProfile)[0].body.c_str());
    ASSERT_TRUE(upload.IsObject());
    // Member names are gathered in the order of the text, so a reordered document fails as surely
    // as one with a missing part.
    std::vector<std::string> members;
    for (const auto& m : upload.GetObject()) members.emplace_back(m.name.GetString());
    EXPECT_EQ(members,
              (std::vector<std::string>{"AppVersion", "StoreItems", "ControlLayout", "Kills", "Deaths", "Exp",
                                        "Points", "Survival", "CoopSurvival", "Avatars"}));
    EXPECT_STREQ(upload["AppVersion"].GetString(), "2.5");
    ASSERT_EQ(upload["Avatars"].Size(), 1u);
    // The name travels as Base64. The test has set no name, and NOOBIE is what the profile carries
    // in that case.
    EXPECT_STREQ(upload["Avatars"][0]["Name"].GetString(),
                 ApplicationInterface::base64StringEncode("NOOBIE").c_str());
}

// Each row scripts one reply to the sign-up request and states the notification and alert it must
// lead to. A first request and a resend share the endpoint but announce their results under
// different names.
TEST_F(SignInTest, SignUpOutcomes) {
    struct Row {
        bool recover;
        int status;
        const char* body;
        const char* heard;
        const char* alert;  // "title|message" shown, "" for none
    };
    // A 202 is announced with 1, while 200 and 201 are announced with 0. The ct and cm members of
    // a reply become the title and message of an alert, here "Hello|Check your mail".
    const Row rows[] = {
        {false, 201, "{}", "EMAIL_ACCEPT 0", ""},
        {false, 202, "{}", "EMAIL_ACCEPT 1", ""},
        {false, 200, R"({"ct":"Hello","cm":"Check your mail"})", "EMAIL_ACCEPT 0", "Hello|Check your mail"},
        {true, 200, "{}", "RESEND_ACCEPT", ""},
        {true, 503, "", "RESEND_FAIL",
         "Services Unreachable (503)|Account creation failed. Please try again later.  If the problem "
         "persists "
         "please contact us using the HELP button."},
        {false, 400, R"({"message":"bad address"})", "EMAIL_FAIL",
         "Signup Error: 400|There was an error processing your email. bad address"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.status) + (row.recover ? " recover" : ""));
        heard.clear();
        // The flag is cleared for each row, otherwise a success in an earlier row would still be
        // seen after a failure.
        AccountInterface::setPlayerEmailSubmitted(false);
        AccountInterface::setPlayerEmail(" New@Example.invalid ");
        EXPECT_EQ(AccountInterface::getPlayerEmail(), "new@example.invalid");
        counterpart.script("POST", kCreate, row.status, row.body);
        account->postEmail(row.recover);
        // Waits on the in-flight flag and not on a notification, since a failure announces nothing
        // until its alert is answered.
        ASSERT_TRUE(waitFor([&] { return !account->isSignUpInFlight(); }));
        const bool success = row.status < 300;
        if (!success) {
            // The failure is held back while the alert is open; pressing OK releases it, and the
            // check after this block finds it.
            EXPECT_TRUE(heard.empty());
            ASSERT_EQ(alerts(), std::vector<std::string>{row.alert});
            press("OK");
        } else if (*row.alert) {
            EXPECT_EQ(alerts(), std::vector<std::string>{row.alert});
            press("OK");
        }
        // The whole list is compared, so an extra notification fails the row too.
        EXPECT_EQ(heard, std::vector<std::string>{row.heard});
        EXPECT_EQ(AccountInterface::isPlayerEmailSubmitted(), success);
        const auto errors = httpErrors(takeCalls());
        EXPECT_EQ(errors.size(), success ? 0u : 1u);
        if (!success) {
            // A resend is reported under the same name as a first sign-up: the 503 row gives
            // "CreateEmailAccount 503".
            EXPECT_EQ(errors[0], "CreateEmailAccount " + std::to_string(row.status));
        }
        EXPECT_TRUE(alerts().empty());
    }
}

TEST_F(SignInTest, MailedPassCodeSignsInAndANewCodeReplacesIt) {
    const std::string email = "coder@example.invalid";
    AccountInterface::setPlayerEmail(email);
    account->postEmail(false);
    ASSERT_TRUE(waitToHear("EMAIL_ACCEPT 0"));
    const std::string first = counterpart.mailedCode(email);
    ASSERT_FALSE(first.empty());
    // Passing true asks for a fresh code for the same address, which makes the first one invalid.
    account->postEmail(true);
    ASSERT_TRUE(waitToHear("RESEND_ACCEPT"));
    const std::string second = counterpart.mailedCode(email);
    EXPECT_NE(second, first);
    EXPECT_EQ(counterpart.mailCount(), 2);

    // The old code is refused: 401, the e-mail stays, the secret goes.
    AccountInterface::setPlayerCode(first);
    account->login(false);
    ASSERT_TRUE(waitFor([&] { return !alerts().empty(); }));
    // The 16 characters cover "Login Error: 401"; the text after them is left unchecked.
    EXPECT_EQ(alerts().back().substr(0, 16), "Login Error: 401");
    EXPECT_EQ(AccountInterface::getPlayerEmail(), email);
    EXPECT_EQ(AccountInterface::getPlayerCode(), "");
    EXPECT_FALSE(AccountInterface::isPlayerAuthenticated());
    // The sign-in counts as pending for as long as the alert waits for an answer.
    EXPECT_TRUE(account->isSignInPending());
    const auto calls = takeCalls();
    // Both searches run over the same vector, so comparing the iterators compares the order: the
    // logout must be reported before the failed login.
    const auto logout = std::find(calls.begin(), calls.end(), "reportEvent(LOGOUT,)");
    const auto report = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.rfind("reportEvent(LOGIN,code<<::>>401", 0) == 0;
    });
    ASSERT_NE(logout, calls.end());
    ASSERT_NE(report, calls.end());
    EXPECT_LT(logout, report);
    EXPECT_FALSE(press("RETRY"));  // a 401 offers only OK
    ASSERT_TRUE(press("OK"));
    EXPECT_EQ(heard, (std::vector<std::string>{"EMAIL_ACCEPT 0", "RESEND_ACCEPT", "CODE_FAIL", "LOGIN_CANCEL",
                                               "SIGN_IN_SETTLED"}));

    // The newest code: a non-silent sign-in confirms itself.
    heard.clear();
    AccountInterface::setPlayerCode(second);
    account->login(false);
    ASSERT_TRUE(waitToHear("LOGIN_SUCCESS"));
    // Passing false to login() asks for this confirmation; the password test passes true and
    // expects no alert on success.
    EXPECT_EQ(alerts(), std::vector<std::string>{"Code Accepted!|You are now logged in with: " + email});
    EXPECT_TRUE(AccountInterface::isPlayerAuthenticated());
    EXPECT_TRUE(AccountInterface::autoLoginEnabled());
    EXPECT_TRUE(StoredSettings::getBool(settings::kCheckSync));
    EXPECT_TRUE(client->hasCompletedWebSession());
    ASSERT_TRUE(press("OK"));
    // Acceptance is announced by the press itself, so no wait is needed here.
    EXPECT_TRUE(heardName("CODE_ACCEPT"));
    ASSERT_TRUE(waitToHear("SIGN_IN_SETTLED"));
    // The profile exchange goes on after the sign-in has settled. It must finish before the
    // requests are counted, or its traffic would be blamed on the second login.
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
    settle();

    // Signed in with a valid session: accepted at once, nothing sent.
    const size_t sent = counterpart.requests().size();
    heard.clear();
    account->login(true);
    // Checked without a wait: both notifications arrive during the call to login().
    EXPECT_EQ(heard, (std::vector<std::string>{"CODE_ACCEPT", "SIGN_IN_SETTLED"}));
    // Gives a stray request time to arrive before the count is compared.
    settle();
    EXPECT_EQ(counterpart.requests().size(), sent);
}

TEST_F(SignInTest, PasswordAccountSignsInWithItsPassword) {
    const std::string email = "keeper@example.invalid";
    ASSERT_TRUE(counterpart.addPasswordAccount(email, "pw-S3CRET-1"));
    AccountInterface::setPlayerEmail(email);
    account->postEmail(false);
    // An address that already has a password is answered with 1 and gets no mail; a new address in
    // the test above got 0 and a code.
    ASSERT_TRUE(waitToHear("EMAIL_ACCEPT 1"));
    EXPECT_EQ(counterpart.mailCount(), 0);
    AccountInterface::setPlayerCode("  pw-S3CRET-1 ");
    // Blanks around a typed secret are dropped, so "  pw-S3CRET-1 " signs in.
    EXPECT_EQ(AccountInterface::getPlayerCode(), "pw-S3CRET-1");
    account->login(true);
    ASSERT_TRUE(waitToHear("SIGN_IN_SETTLED"));
    EXPECT_TRUE(AccountInterface::isPlayerAuthenticated());
    EXPECT_TRUE(alerts().empty());  // quiet
    // The secret lives in the credential store only.
    EXPECT_FALSE(eng::UserDefault::sharedUserDefault()->hasKey(settings::kPlayerCode));
    EXPECT_EQ(eng::CredentialStore::sharedCredentialStore()->getStringForKey(settings::kPlayerCode),
              "pw-S3CRET-1");
}

// A session needs st, ttl, pct and sct together, with st not empty and ttl above zero. The status
// is 200 each time, so the body alone decides.
TEST_F(SignInTest, AReplyWithoutTheFourSessionPartsIsAFailure) {
    AccountInterface::setPlayerEmail("half@example.invalid");
    AccountInterface::setPlayerCode("code-S3CRET-2");
    // In turn: nothing at all, only st, a ttl of 0, no sct, an empty st, and text that is not
    // JSON.
    const char* bodies[] = {
        "{}",
        R"({"st":"st-S3CRET"})",
        R"({"st":"st-S3CRET","ttl":0,"pct":"p","sct":"s"})",
        R"({"st":"st-S3CRET","ttl":60,"pct":"p"})",
        R"({"st":"","ttl":60,"pct":"p","sct":"s"})",
        "no json",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        heard.clear();
        counterpart.script("POST", kLogin, 200, body);
        account->login(true);
        ASSERT_TRUE(waitFor([&] { return !account->isLoginInFlight(); }));
        EXPECT_FALSE(AccountInterface::isPlayerAuthenticated());
        EXPECT_FALSE(AccountInterface::autoLoginEnabled());
        // Nothing of a partial reply is kept, not even the usable st in the second body.
        EXPECT_EQ(AccountInterface::getSessionToken(), "");
        EXPECT_FALSE(client->hasCompletedWebSession());
        const auto shown = alerts();
        ASSERT_EQ(shown.size(), 1u);
        // The title carries the HTTP status although 200 normally means success, and the report
        // below reads "Login 200" for the same reason.
        EXPECT_EQ(shown[0].rfind("Login Error: 200|", 0), 0u);
        EXPECT_EQ(shown[0].find("S3CRET"), std::string::npos);  // the body is not quoted
        EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"Login 200"});
        EXPECT_TRUE(account->isSignInPending());
        // This failure can be cancelled, unlike the 401 above with its single OK. The answer ends
        // the pending sign-in and releases the three notifications together.
        ASSERT_TRUE(press("CANCEL"));
        EXPECT_EQ(heard, (std::vector<std::string>{"CODE_FAIL", "LOGIN_CANCEL", "SIGN_IN_SETTLED"}));
        EXPECT_FALSE(account->isSignInPending());
    }
    // Checked once after the loop, so it covers all the bodies: none of them may start a profile
    // download.
    EXPECT_TRUE(requestsTo("/games/brambleton2/api/profile/0").empty());
}

TEST_F(SignInTest, SecureTransportFailuresAreRetriedFiveTimesThenShown) {
    const std::string email = "retry@example.invalid";
    ASSERT_TRUE(counterpart.addPasswordAccount(email, "pw-S3CRET-3"));
    AccountInterface::setPlayerEmail(email);
    AccountInterface::setPlayerCode("pw-S3CRET-3");
    // Six broken handshakes are the first attempt plus five retries. With five, the last retry
    // would get through and no alert would appear.
    counterpart.breakHandshakes(6);
    account->login(true);
    ASSERT_TRUE(waitFor([&] { return !alerts().empty(); }));
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    // With no HTTP reply there is no status to show, and -1 takes its place.
    EXPECT_EQ(shown[0].rfind("Services Unreachable (-1)|Login Failed. (", 0), 0u);
    const auto calls = takeCalls();
    // Each retry is reported with its number, 1 to 5; the first attempt has no such report.
    const auto retries = starting(calls, "reportEvent(LOGIN,");
    ASSERT_EQ(retries.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(retries[i].find("retry_count<<::>>" + std::to_string(i + 1)), std::string::npos)
            << retries[i];
    // The series counts as a single error, reported after the last retry and not once per attempt.
    EXPECT_EQ(httpErrors(calls), std::vector<std::string>{"Login -1"});
    // A connection that fails in the handshake never delivers a request, so the counterpart has
    // recorded none.
    EXPECT_TRUE(counterpart.requests().empty());
    EXPECT_EQ(account->getTransportRetryCount(), 5);

    // RETRY starts a new series; this time the service answers.
    ASSERT_TRUE(press("RETRY"));
    // The count returns to zero with the press, which gives the new series its full five retries.
    // The six broken handshakes are used up, so the first new attempt succeeds.
    EXPECT_EQ(account->getTransportRetryCount(), 0);
    ASSERT_TRUE(waitToHear("SIGN_IN_SETTLED"));
    EXPECT_TRUE(AccountInterface::isPlayerAuthenticated());
    // The list was not cleared in this test, so this covers the failed series too: answering with
    // RETRY does not announce a refused code.
    EXPECT_FALSE(heardName("CODE_FAIL"));
}

// A link carries an address and a code. What happens depends on the stored address and on whether
// the player is signed in.
TEST_F(SignInTest, SignInLinksAskUnlessTheLinkIsForTheStoredAccount) {
    struct Row {
        const char* stored;
        bool signedIn;
        const char* link;
        const char* question;  // "" when the link signs in at once
        bool signsIn;          // after YES, or at once
    };
    // A stored "a" is treated like no account at all, with the plain question instead of the
    // override one. The third row differs only in letter case and counts as the same account. A
    // signed-in player gets a notice and no sign-in.
    const Row rows[] = {
        {"", false, "new@example.invalid", "Login With Link?", true},
        {"a", false, "new@example.invalid", "Login With Link?", true},
        {"same@example.invalid", false, "SAME@example.invalid", "", true},
        {"old@example.invalid", false, "new@example.invalid", "Account Override?", true},
        {"old@example.invalid", true, "new@example.invalid", "Already Logged In", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.stored) + " -> " + row.link);
        // The request counts below are exact, so each row begins with an empty record.
        counterpart.reset();
        AccountInterface::setPlayerEmail(row.stored);
        StoredSettings::setBool(settings::kHasPlayerAuthenticated, row.signedIn);
        // Every sign-in is refused, so no row leaves a session behind that would change the next.
        counterpart.script("POST", kLogin, 401, "{}");
        // The notification carries the address first and the code second.
        eng::Array* link = eng::Array::create();
        link->addObject(eng::String::create(row.link));
        link->addObject(eng::String::create("LINK-S3CRET"));
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::Login, link);
        settle();
        if (*row.question) {
            const auto shown = alerts();
            ASSERT_EQ(shown.size(), 1u);
            // Only the title, the part before the bar, is compared.
            EXPECT_EQ(shown[0].substr(0, shown[0].find('|')), row.question);
            EXPECT_TRUE(counterpart.requests().empty()) << "nothing is sent before the answer";
            if (row.signsIn) {
                EXPECT_TRUE(account->isAwaitingLinkConfirmation());
                ASSERT_TRUE(press("YES"));
            } else {
                ASSERT_TRUE(press("OK"));
            }
        }
        // The request may take longer than a settle on a loaded machine.
        if (row.signsIn) {
            ASSERT_TRUE(waitFor([&] { return !requestsTo(kLogin).empty(); }));
        }
        settle();
        const auto sent = requestsTo(kLogin);
        ASSERT_EQ(sent.size(), row.signsIn ? 1u : 0u);
        if (row.signsIn) {
            std::string expected = row.link;
            std::transform(expected.begin(), expected.end(), expected.begin(), ::tolower);
            EXPECT_EQ(sent[0].header("Authorization"),
                      "Basic " + ApplicationInterface::base64StringEncode(expected + ":LINK-S3CRET"));
            ASSERT_TRUE(waitFor([&] { return !alerts().empty(); }));
            press("OK");  // the 401
        }
        closeAllAlerts();
        // Both halves of the link must be gone after every outcome, including a refusal; start()
        // would otherwise find them and ask again.
        EXPECT_EQ(StoredSettings::getString(settings::kUrlEmail), "");
        EXPECT_FALSE(eng::CredentialStore::sharedCredentialStore()->hasKey(settings::kUrlCode));
    }

    // A link that came before the client existed is handled at the start, and asks too.
    counterpart.reset();
    AccountInterface::setPlayerEmail("");
    // Storing the two values directly stands for a link that arrived early; start() then picks
    // them up without any notification.
    StoredSettings::setString(settings::kUrlEmail, "early@example.invalid");
    StoredSettings::setString(settings::kUrlCode, "EARLY-S3CRET");
    account->start();
    settle();
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, shown[0].find('|')), "Login With Link?");
    // NO discards the link: nothing is sent and the link's address does not become the player's.
    ASSERT_TRUE(press("NO"));
    settle();
    EXPECT_TRUE(counterpart.requests().empty());
    EXPECT_EQ(AccountInterface::getPlayerEmail(), "");
}

// At the start, a secret found in the plain settings is moved to the credential store and its
// plain copy is blanked.
TEST_F(SignInTest, PlainSecretsMoveIntoTheCredentialStoreOnceAtTheStart) {
    auto* plain = eng::UserDefault::sharedUserDefault();
    auto* store = eng::CredentialStore::sharedCredentialStore();
    // Written through UserDefault itself, so that the secret really lies in the plain settings
    // before start() runs.
    plain->setStringForKey(settings::kPlayerCode, "OLD-S3CRET");
    plain->setStringForKey(settings::kUrlCode, "");
    account->start();
    EXPECT_EQ(store->getStringForKey(settings::kPlayerCode), "OLD-S3CRET");
    EXPECT_EQ(plain->getStringForKey(settings::kPlayerCode), "");
    // An empty plain value is not moved, so the store gains no key for it.
    EXPECT_FALSE(store->hasKey(settings::kUrlCode));
    // Once: a stored secret is not replaced by a plain one found later.
    plain->setStringForKey(settings::kPlayerCode, "LATER-S3CRET");
    account->start();
    EXPECT_EQ(store->getStringForKey(settings::kPlayerCode), "OLD-S3CRET");
    EXPECT_EQ(plain->getStringForKey(settings::kPlayerCode), "");  // no secret stays in the clear
    // Moving a secret does not count as signing in.
    EXPECT_FALSE(AccountInterface::isPlayerAuthenticated());
    EXPECT_EQ(StoredSettings::getString(settings::kPlayerCount), "?");
}

// Runs through successes and failures, gathers each report and alert on the way, and searches them
// all at the end.
TEST_F(SignInTest, NoSecretReachesTheReportsOrTheAlerts) {
    const std::string email = "quiet@example.invalid";
    std::vector<std::string> calls;
    std::vector<std::string> shown;
    // Closing the alerts after each stage matters: the later wait for an alert must be met by a
    // new one, not by a leftover.
    auto collect = [&] {
        for (const std::string& call : takeCalls()) calls.push_back(call);
        for (const std::string& alert : alerts()) shown.push_back(alert);
        closeAllAlerts();
    };
    // Sign-up, a wrong code, the right one, failures that echo the request.
    AccountInterface::setPlayerEmail(email);
    account->postEmail(false);
    ASSERT_TRUE(waitToHear("EMAIL_ACCEPT 0"));
    const std::string code = counterpart.mailedCode(email);
    // The wrong code still contains the marker, so quoting it anywhere would be noticed.
    AccountInterface::setPlayerCode(code + "X");
    account->login(false);
    ASSERT_TRUE(waitFor([&] { return !account->isLoginInFlight(); }));
    collect();
    AccountInterface::setPlayerCode(code);
    counterpart.script("POST", kLogin, 500, R"({"message":"failed"})");
    account->login(false);
    ASSERT_TRUE(waitFor([&] { return !account->isLoginInFlight(); }));
    collect();
    // The code is not set again here. A 500 leaves it in place, whereas the refused code above had
    // to be replaced.
    account->login(false);
    ASSERT_TRUE(waitToHear("LOGIN_SUCCESS"));
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
    collect();
    // Marking the name gives the upload a part to carry; the scripted 503 then makes it fail.
    account->setProfileDirty(ProfileDirtyFlag::Name);
    counterpart.script("POST", kProfile, 503, "");
    account->postPlayerProfile();
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
    // Enough failures to use up the download's first attempt and its five retries, so that it ends
    // in an alert.
    counterpart.breakHandshakes(6);
    account->requestPlayerProfile();
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService() && !alerts().empty(); }));
    collect();
    account->logout();
    collect();
    // Guards against passing on empty lists. The wrong code, the 500, the accepted code and the
    // broken download account for four alerts.
    ASSERT_FALSE(calls.empty());
    ASSERT_GE(shown.size(), 4u);
    // Base64 hides the marker, so the encoded address and code are searched for separately in the
    // reports.
    const std::string basic = ApplicationInterface::base64StringEncode(email + ":" + code);
    for (const std::string& text : calls) {
        EXPECT_EQ(text.find("S3CRET"), std::string::npos) << text;
        EXPECT_EQ(text.find(basic), std::string::npos) << text;
    }
    for (const std::string& text : shown) EXPECT_EQ(text.find("S3CRET"), std::string::npos) << text;
}

}  // namespace
}  // namespace accounttest
