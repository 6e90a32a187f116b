// The profile in step with the service: the upload document for every
// combination of dirty marks, uploads and downloads that clear only what they
// carried and never overwrite a part changed meanwhile, replies after a
// sign-out, the sign-in settling whatever the download brings, the layout
// text, and a second data folder that receives the profile.
#include <rapidjson/document.h>

#include <filesystem>

#include "AccountFixture.h"
#include "engine/CredentialStore.h"
#include "engine/UserDefault.h"
#include "soldier/AvatarRenderer.h"
#include "weapons/ItemPurchase.h"

namespace accounttest {
namespace {

using Marks = std::vector<int>;

// Adds helpers that handle dirty marks as part numbers 1 to 5. As the upload test shows, part 1
// travels as the avatar's appearance, 2 as its name, 3 as the store items, 4 as the scores and 5
// as the control layout.
class ProfileSyncTest : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The layout test expects out-of-range coordinates to end at this screen's corner, (480,
        // 320), so the size must not depend on an earlier test.
        screenSize = eng::Size(480, 320);
    }

    void mark(const Marks& parts) {
        for (int part : parts) account->setProfileDirty(part);
    }
    // Returns the parts in ascending order, so a list compared with the result has to be written
    // in ascending order too.
    Marks marked() const {
        Marks out;
        for (int part = 1; part <= 5; ++part)
            if (account->isProfilePartDirty(static_cast<ProfileDirtyFlag>(part))) out.push_back(part);
        return out;
    }
    // Bit part - 1 stands for a part: combination 5 is binary 101 and gives {1, 3}. Counting from
    // 0 to 31 therefore covers every subset of the five parts.
    static Marks partsOf(int combination) {
        Marks out;
        for (int part = 1; part <= 5; ++part)
            if (combination & (1 << (part - 1))) out.push_back(part);
        return out;
    }
    static std::string describe(const Marks& parts) {
        std::string text = "marks";
        for (int part : parts) text += " " + std::to_string(part);
        return text;
    }
    // A profile document as the service sends it.
    static std::string document(const std::string& name, int skin, const std::string& items,
                                const std::string& layout) {
        // The name goes in as base64, while items and layout are pasted in as they are, so a quote
        // or backslash in them would break the JSON.
        return R"({"lu":77,"bpg":40,"si":")" + items + R"(","cl":")" + layout +
               R"(","pk":9,"umc":3,"gid":"p-9","av":[{"n":")" +
               ApplicationInterface::base64StringEncode(name) + R"(","id":4,"v":2,"ai":)" +
               std::to_string(skin) + R"(,"ac":"0,5,1"}]})";
    }
    // Each value differs from what the tests' server documents carry ("Server", 7, "tec9," and a
    // full layout), so a later check can tell which side won for each part.
    void deviceValues() {
        StoredSettings::setString(settings::kPlayerName, "Local");
        StoredSettings::setInt(settings::kPlayerSkin, 2);
        StoredSettings::setString(settings::kCachedPurchasedItems, "gdeagle,");
        StoredSettings::setString(settings::kCachedControls, "");
    }
};

// Builds the upload text for all 32 mark combinations without sending it, parses it and compares
// member names in order. "AppVersion" and "Avatars" are expected whatever is marked; the other
// members depend on parts 3, 4 and 5.
TEST_F(ProfileSyncTest, UploadDocumentForEveryCombinationOfMarks) {
    ApplicationInterface::setClaimedClientIdentity("claimed-7");
    StoredSettings::setString(settings::kPlayerName, "Ada");
    StoredSettings::setInt(settings::kPlayerSkin, 3);
    StoredSettings::setString(settings::kCachedPurchasedItems, "tec9,gasnade,");
    StoredSettings::setString(settings::kCachedControls, "1,1.00");
    LeaderBoardBridge::sharedLeaderBoardBridge()->setLocalScore(kLeaderboardKills, 12);
    eng::Array* avatar = eng::Array::create();
    for (const char* value : {"0", "4", "2"}) avatar->addObject(eng::String::create(value));
    AvatarRenderer::saveCustomAvatarProperties(avatar);
    for (int combination = 0; combination < 32; ++combination) {
        const Marks parts = partsOf(combination);
        SCOPED_TRACE(describe(parts));
        // Without this the marks of earlier rounds would pile up and the expected members would no
        // longer match.
        account->clearAllProfileMarks();
        mark(parts);
        EXPECT_EQ(account->isProfileDirty(), !parts.empty());
        rapidjson::Document json;
        const std::string text = account->getProfileJson();
        EXPECT_EQ(text.find(' '), std::string::npos);
        json.Parse(text.c_str());
        ASSERT_TRUE(json.IsObject());
        auto has = [&](int part) { return std::find(parts.begin(), parts.end(), part) != parts.end(); };
        std::vector<std::string> members;
        // rapidjson walks the members in document order, so the comparison below fixes their order
        // as well as their names.
        for (const auto& m : json.GetObject()) members.emplace_back(m.name.GetString());
        std::vector<std::string> expected = {"AppVersion"};
        if (has(3)) expected.push_back("StoreItems");
        if (has(5)) expected.push_back("ControlLayout");
        // One mark brings all six scores, although a value was set above for the kills alone.
        if (has(4))
            for (const char* score : {"Kills", "Deaths", "Exp", "Points", "Survival", "CoopSurvival"})
                expected.push_back(score);
        expected.push_back("Avatars");
        EXPECT_EQ(members, expected);
        if (has(3)) {
            EXPECT_STREQ(json["StoreItems"].GetString(), "tec9,gasnade,");
        }
        if (has(5)) {
            EXPECT_STREQ(json["ControlLayout"].GetString(), "1,1.00");
        }
        if (has(4)) {
            EXPECT_EQ(json["Kills"].GetInt(), 12);
        }
        const auto& avatars = json["Avatars"];
        // Name and appearance share one avatar entry. Combination 3 (parts 1 and 2) gives one
        // entry with both fields, while combination 4 (part 3) gives an empty array.
        ASSERT_EQ(avatars.Size(), has(1) || has(2) ? 1u : 0u);
        // Indexing the empty array below would be out of range.
        if (avatars.Empty()) continue;
        std::vector<std::string> fields;
        for (const auto& m : avatars[0].GetObject()) fields.emplace_back(m.name.GetString());
        std::vector<std::string> expectedFields = {"Id", "Version", "AppearanceIndex"};
        if (has(2)) expectedFields.push_back("Name");
        if (has(1)) expectedFields.push_back("Appearance");
        EXPECT_EQ(fields, expectedFields);
        // The skin index goes along with either mark, so a change of name alone still sends 3.
        EXPECT_EQ(avatars[0]["AppearanceIndex"].GetInt(), 3);
        if (has(2)) {
            EXPECT_STREQ(avatars[0]["Name"].GetString(),
                         ApplicationInterface::base64StringEncode("Ada").c_str());
        }
        if (has(1)) {
            EXPECT_STREQ(avatars[0]["Appearance"].GetString(), "0,4,2");
        }
    }
}

// An upload may clear the marks it carried, but a part marked again after it left holds a newer
// change that the service has not received. The table covers both cases, and the steps after it
// cover failure and the conditions under which nothing is sent.
TEST_F(ProfileSyncTest, UploadClearsOnlyTheMarksItCarried) {
    ASSERT_TRUE(signUpAndIn("marks@example.invalid"));
    // Signing in starts requests of its own. They have to end first, or their replies could be
    // mistaken for those of the scripted uploads.
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
    settle();
    ASSERT_TRUE(marked().empty());
    struct Row {
        Marks before;  // marked when the upload goes out
        Marks during;  // marked while it is in flight
        Marks after;   // still marked when its reply is in
    };
    // In the fourth row parts 2 and 4 go out and 4 is marked again in flight: 2 is cleared, 4
    // stays. In the last row part 5 goes out alone and all five are marked meanwhile, so all five
    // stay.
    const Row rows[] = {
        {{1}, {}, {}},
        {{1, 2, 3, 4, 5}, {}, {}},
        {{1, 3}, {2}, {2}},
        {{2, 4}, {4}, {4}},
        {{5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(describe(row.before) + " / " + describe(row.during));
        heard.clear();
        mark(row.before);
        counterpart.script("POST", kProfile, 200, "{}", 0.6);
        account->postPlayerProfile();
        ASSERT_TRUE(account->isProfileUploadInFlight());
        // Runs before anything waits for the reply, so these marks fall between the upload's
        // departure and its answer.
        mark(row.during);
        ASSERT_TRUE(waitFor([&] { return !account->isProfileUploadInFlight(); }));
        EXPECT_EQ(marked(), row.after);
        EXPECT_EQ(account->isProfileDirty(), !row.after.empty());
        EXPECT_TRUE(heardName("PLAYER_PROFILE_UPDATED"));
        // The marks a row leaves behind would otherwise go out with the next row's upload.
        account->clearAllProfileMarks();
    }

    // A failure keeps every mark; nothing is sent without a mark, a sign-in or the internet.
    mark({2});
    counterpart.script("POST", kProfile, 500, R"({"message":"down"})");
    account->postPlayerProfile();
    ASSERT_TRUE(waitFor([&] { return !account->isProfileUploadInFlight(); }));
    EXPECT_EQ(alerts(),
              std::vector<std::string>{"Profile Error: 500|There was an error trying to update your "
                                       "profile. Please contact us using the HELP button. down"});
    ASSERT_TRUE(press("CANCEL"));
    EXPECT_TRUE(heardName("PLAYER_PROFILE_FAILED"));
    EXPECT_EQ(marked(), Marks{2});
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"ProfilePost 500"});
    // The baseline for three attempts that must send nothing. Mark 2 is still set from the failed
    // upload, so the first is held back by the missing connection and the second by the missing
    // sign-in. The marks are cleared just before the third, leaving that as its one reason.
    const size_t sent = counterpart.requests().size();
    setFlag("isConnected", false);
    account->postPlayerProfile();
    setFlag("isConnected", true);
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, false);
    account->postPlayerProfile();
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, true);
    account->clearAllProfileMarks();
    account->postPlayerProfile();
    settle();
    EXPECT_EQ(counterpart.requests().size(), sent);
}

// Separates marks set before a request from marks set during it. The first loop runs downloads
// with marks already present, the second sets marks while a download or an upload is outstanding.
TEST_F(ProfileSyncTest, RepliesNeverOverwriteAPartChangedWhileTheyWereInFlight) {
    ASSERT_TRUE(signUpAndIn("inflight@example.invalid"));
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
    settle();
    // Twenty-one fields: the version, six scales and seven points as x and y.
    const std::string layout =
        "1,1.20,1.10,0.90,0.80,0.70,0.60,10,20,30,40,50,60,70,80,90,100,110,120,130,140";
    // Marks set before a download survive it (their next upload carries them);
    // the parts marked while it was in flight keep the device's values.
    for (int combination = 0; combination < 32; ++combination) {
        const Marks parts = partsOf(combination);
        SCOPED_TRACE(describe(parts) + " before");
        // The previous round left the server's values in the settings. Without putting the
        // device's back, the checks below would pass even if this round's download applied
        // nothing.
        deviceValues();
        account->clearAllProfileMarks();
        mark(parts);
        counterpart.script("GET", "/games/brambleton2/api/profile/*", 200,
                           document("Server", 7, "tec9,", layout));
        account->requestPlayerProfile();
        ASSERT_TRUE(waitFor([&] { return !account->isProfileDownloadInFlight(); }));
        // An earlier mark does not shield its part: with part 2 marked beforehand the name still
        // becomes "Server", and the mark remains.
        EXPECT_EQ(marked(), parts);
        EXPECT_EQ(StoredSettings::getString(settings::kPlayerName), "Server");
        EXPECT_EQ(StoredSettings::getInt(settings::kPlayerSkin), 7);
        EXPECT_EQ(StoredSettings::getString(settings::kCachedPurchasedItems), "tec9,");
    }
    struct Row {
        Marks during;
        const char* name;
        int skin;
        const char* items;
        bool layoutApplied;
    };
    // Each row lists the values expected after the reply. With part 1 marked in flight the skin
    // stays 2 while the name, items and layout come from the server; with all five marked, none of
    // the four checked values changes.
    const Row rows[] = {
        {{}, "Server", 7, "tec9,", true},   {{1}, "Server", 2, "tec9,", true},
        {{2}, "Local", 7, "tec9,", true},   {{3}, "Server", 7, "gdeagle,", true},
        {{5}, "Server", 7, "tec9,", false}, {{1, 2, 3, 4, 5}, "Local", 2, "gdeagle,", false},
    };
    // The reply to an upload can bring a whole profile too, so it has to obey the same rules as a
    // download.
    for (bool upload : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(describe(row.during) + (upload ? " during an upload" : " during a download"));
            deviceValues();
            account->clearAllProfileMarks();
            if (upload) {
                // An upload needs at least one mark to be sent. Part 4 serves because none of the
                // values checked below belongs to it. It is carried and cleared, except in the
                // last row, where marking it again in flight keeps it.
                mark({4});
                counterpart.script("POST", kProfile, 200, document("Server", 7, "tec9,", layout), 0.5);
                account->postPlayerProfile();
            } else {
                counterpart.script("GET", "/games/brambleton2/api/profile/*", 200,
                                   document("Server", 7, "tec9,", layout), 0.5);
                account->requestPlayerProfile();
            }
            mark(row.during);
            ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
            EXPECT_EQ(StoredSettings::getString(settings::kPlayerName), row.name);
            EXPECT_EQ(StoredSettings::getInt(settings::kPlayerSkin), row.skin);
            EXPECT_EQ(StoredSettings::getString(settings::kCachedPurchasedItems), row.items);
            // The empty text is what deviceValues() stored, so it shows that the server's layout
            // was left out.
            EXPECT_EQ(StoredSettings::getString(settings::kCachedControls), row.layoutApplied ? layout : "");
            EXPECT_EQ(marked(), row.during);
        }
    }
}

// Signs out while an upload, a download or a sign-in is outstanding, then checks that its
// successful reply neither fills the settings again nor signs the player in. Each round ends with
// a fresh sign-in for the next one.
TEST_F(ProfileSyncTest, RepliesArrivingAfterASignOutAreDropped) {
    ASSERT_TRUE(signUpAndIn("late@example.invalid"));
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
    settle();
    const std::string layout =
        "1,1.20,1.10,0.90,0.80,0.70,0.60,10,20,30,40,50,60,70,80,90,100,110,120,130,140";
    for (const char* kind : {"upload", "download", "sign-in"}) {
        SCOPED_TRACE(kind);
        heard.clear();
        const std::string kindText = kind;
        const std::string late = document("Late", 9, "tec9,", layout);
        if (kindText == "upload") {
            // Without a mark postPlayerProfile() would send nothing, and there would be no late
            // reply to drop.
            mark({4});
            counterpart.script("POST", kProfile, 200, late, 0.5);
            account->postPlayerProfile();
        } else if (kindText == "download") {
            counterpart.script("GET", "/games/brambleton2/api/profile/*", 200, late, 0.5);
            account->requestPlayerProfile();
        } else {
            // The earlier sign-in's flag is taken away so that this login runs as that of a
            // signed-out player.
            StoredSettings::setBool(settings::kHasPlayerAuthenticated, false);
            counterpart.script("POST", kLogin, 200,
                               R"({"st":"st-S3CRET-late","ttl":600,"pct":"pct-S3CRET","sct":"sct-S3CRET"})",
                               0.5);
            account->login(true);
        }
        // Guards the premise: had the reply already arrived, the sign-out would follow it and the
        // round would prove nothing about late replies.
        ASSERT_TRUE(AccountInterface::isRequestingWebService());
        account->logout();
        ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
        settle();
        EXPECT_FALSE(AccountInterface::isPlayerAuthenticated());
        // These are the signed-out defaults. Had the late profile been applied, the name would
        // read "Late", the skin 9 and the items "tec9,".
        EXPECT_EQ(StoredSettings::getString(settings::kPlayerName), "NOOBIE");
        EXPECT_EQ(StoredSettings::getInt(settings::kPlayerSkin), 0);
        EXPECT_EQ(StoredSettings::getString(settings::kCachedPurchasedItems), "");
        EXPECT_EQ(StoredSettings::getString(settings::kCachedControls), "");
        EXPECT_EQ(StoredSettings::getString(settings::kPlayerGID), "");
        EXPECT_EQ(account->getProfileId(), 0);
        EXPECT_EQ(AccountInterface::getSessionToken(), "");
        EXPECT_FALSE(heardName("PLAYER_PROFILE_UPDATED"));
        EXPECT_FALSE(heardName("LOGIN_SUCCESS"));
        EXPECT_TRUE(alerts().empty());
        // Signed in again for the next kind.
        AccountInterface::setPlayerEmail("late@example.invalid");
        AccountInterface::setPlayerCode(counterpart.mailedCode("late@example.invalid"));
        // waitToHear() searches everything heard so far, so an older entry could end the wait
        // below before this sign-in is done.
        heard.clear();
        account->login(true);
        ASSERT_TRUE(waitToHear("SIGN_IN_SETTLED"));
        ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
        settle();
    }
}

// Runs one sign-in per download outcome: a profile, two replies without one and two server errors.
// Each has to end in exactly one SIGN_IN_SETTLED with the player signed in.
TEST_F(ProfileSyncTest, AQuietSignInSettlesWhateverTheDownloadBrings) {
    const std::string email = "settle@example.invalid";
    ASSERT_TRUE(counterpart.addPasswordAccount(email, "pw-S3CRET-4"));
    struct Row {
        int status;
        const char* body;
        const char* press;  // the failure alert's button, "" for none
        // An empty text skips the check; it does not assert that nothing else was heard.
        const char* heard;  // the notification besides SIGN_IN_SETTLED, "" for none
    };
    const Row rows[] = {
        {200, R"({"lu":5,"av":[{"n":"QWRh"}]})", "", "PLAYER_PROFILE_UPDATED"},
        {204, "", "", ""},
        {202, "", "", ""},
        {500, "{}", "CANCEL", "PLAYER_PROFILE_FAILED"},
        {503, "", "CANCEL", "PLAYER_PROFILE_FAILED"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        heard.clear();
        account->logout();
        AccountInterface::setPlayerEmail(email);
        AccountInterface::setPlayerCode("pw-S3CRET-4");
        // Scripted before login(), because the download follows the sign-in without another call
        // from the test.
        counterpart.script("GET", "/games/brambleton2/api/profile/*", row.status, row.body);
        account->login(true);
        EXPECT_TRUE(account->isSignInPending());
        if (*row.press) {
            ASSERT_TRUE(waitFor([&] { return !alerts().empty(); }));
            EXPECT_TRUE(account->isSignInPending()) << "an open failure alert keeps the sign-in pending";
            // Closing the alert is what lets the sign-in settle, so the wait below would time out
            // without it.
            ASSERT_TRUE(press(row.press));
        }
        ASSERT_TRUE(waitToHear("SIGN_IN_SETTLED"));
        EXPECT_FALSE(account->isSignInPending());
        // Holds for the 500 and 503 rows as well: a failed profile download does not undo the
        // sign-in.
        EXPECT_TRUE(AccountInterface::isPlayerAuthenticated());
        if (*row.heard) {
            EXPECT_TRUE(heardName(row.heard));
        }
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "SIGN_IN_SETTLED"), 1);
        ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
        settle();
    }
}

TEST_F(ProfileSyncTest, ControlLayoutTextRoundTripsAndIsKeptOnTheScreen) {
    FIRE_PAD_SCL = 1.0f;
    MOVE_PAD_SCL = 0.75f;
    PUNCH_SCL = ZOOM_SCL = GRENADE_SCL = RELOAD_SCL = 0.8f;
    LEFT_PAD = eng::Point(75.6f, 75.2f);
    RIGHT_PAD = eng::Point(405.f, 75.f);
    GRENADE_POS = eng::Point(185, 35);
    PUNCH_POS = eng::Point(295, 35);
    RELOAD_POS = eng::Point(446, 286);
    ZOOM_POS = eng::Point(34, 286);
    PICK_POS = eng::Point(240, 265);
    AccountInterface::saveControlVariables();
    // The version comes first, then six scales, then x and y of the left pad, right pad, grenade,
    // punch, reload, zoom and pick positions, all with two decimals. The fire pad's 1.00 precedes
    // the move pad's 0.75.
    EXPECT_EQ(
        StoredSettings::getString(settings::kCachedControls),
        "1,1.00,0.75,0.80,0.80,0.80,0.80,75.60,75.20,405.00,75.00,185.00,35.00,295.00,35.00,446.00,286.00,"
        "34.00,286.00,240.00,265.00");
    // Spoils two of the globals, so the checks below can pass only if the stored text brings them
    // back.
    LEFT_PAD = eng::Point();
    MOVE_PAD_SCL = 0;
    AccountInterface::applyControlVariables();
    EXPECT_FLOAT_EQ(MOVE_PAD_SCL, 0.75f);
    // Both 75.60 and 75.20 come back as 75, so the fraction is cut off, not rounded.
    EXPECT_EQ(LEFT_PAD, eng::Point(75, 75));  // coordinates lose their fractions

    // A layout from elsewhere is kept on the screen and in the editor's scale range.
    StoredSettings::setString(
        settings::kCachedControls,
        "1,9.00,0.01,nan,1.00,1.00,1.00,-40,20,5000,90000,10,10,10,10,10,10,10,10,10,10");
    AccountInterface::applyControlVariables();
    // Scales are limited to 0.4 up to 1.5: 9.00 becomes 1.5 and 0.01 becomes 0.4. Points are
    // limited to the screen, so -40 becomes 0 and (5000, 90000) becomes (480, 320).
    EXPECT_FLOAT_EQ(FIRE_PAD_SCL, 1.5f);
    EXPECT_FLOAT_EQ(MOVE_PAD_SCL, 0.4f);
    // A NaN compares false with any bound, so it would fail both range checks.
    EXPECT_GE(PUNCH_SCL, 0.4f);
    EXPECT_LE(PUNCH_SCL, 1.5f);
    EXPECT_EQ(LEFT_PAD, eng::Point(0, 20));
    EXPECT_EQ(RIGHT_PAD, eng::Point(480, 320));

    // Another version or too few fields: the per-key values apply.
    StoredSettings::setInt(settings::kLeftPadX, 111);
    // The first text is turned down for its version 2, the second for its number of fields.
    for (const char* text : {"2,1.00,1.00,1.00,1.00,1.00,1.00,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
                             "1,1.00,1.00,1.00,1.00,1.00,1.00,1,1,1,1,1,1,1,1,1,1,1,1,1"}) {
        StoredSettings::setString(settings::kCachedControls, text);
        AccountInterface::applyControlVariables();
        EXPECT_EQ(LEFT_PAD.x, 111) << text;
    }
}

// Uploads a profile from one data folder, closes the service, reopens it on the same folder and
// signs in from an empty second data folder. What arrives there must have been stored by the
// service.
TEST_F(ProfileSyncTest, ASecondDataFolderReceivesNameSkinAndLayoutAcrossAServiceRestart) {
    const std::string service = folder + "/service";
    // Code and layout outlive the inner block: the second device signs in with the same code and
    // compares its layout with this text.
    std::string code;
    std::string layout;
    {
        // The test runs its own counterpart instead of the fixture's, because it has to be
        // destroyed at the end of this block before another opens its folder.
        testsupport::WebCounterpart first(service);
        ASSERT_TRUE(first.ok());
        // Both settings must name this counterpart before the first request, or the e-mail would
        // go to the fixture's.
        StoredSettings::setString(settings::kWebServiceBaseURL, first.baseUrl());
        StoredSettings::setString(settings::kWebServiceAuthority, first.authorityFile());
        const std::string email = "traveller@example.invalid";
        AccountInterface::setPlayerEmail(email);
        account->postEmail(false);
        ASSERT_TRUE(waitToHear("EMAIL_ACCEPT 0"));
        code = first.mailedCode(email);
        AccountInterface::setPlayerCode(code);
        account->login(true);
        ASSERT_TRUE(waitToHear("SIGN_IN_SETTLED"));
        ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
        // The player names himself, picks a skin and moves the sticks.
        StoredSettings::setString(settings::kPlayerName, "Ada");
        StoredSettings::setInt(settings::kPlayerSkin, 5);
        LEFT_PAD = eng::Point(90, 60);
        FIRE_PAD_SCL = 1.25f;
        AccountInterface::saveControlVariables();
        layout = StoredSettings::getString(settings::kCachedControls);
        // The settings above were written directly, and an upload carries just the marked parts,
        // so skin, name and layout are marked by hand.
        mark({1, 2, 5});
        heard.clear();
        account->postPlayerProfile();
        ASSERT_TRUE(waitToHear("PLAYER_PROFILE_UPDATED"));
        EXPECT_FALSE(account->isProfileDirty());
    }
    // Another device: its own settings and secrets, fresh layout globals.
    const std::string other = folder + "/device-b";
    std::filesystem::create_directories(other);
    // Settings are now read from the new folder, which is why the service's address and authority
    // are stored again below.
    eng::UserDefault::setStoragePath(other);
    eng::CredentialStore::setStoragePath(other + "/secrets");
    // The layout globals live in the process, not in the folder. Left at (90, 60) and 1.25 they
    // would satisfy the final checks without any download.
    LEFT_PAD = eng::Point(75, 75);
    FIRE_PAD_SCL = 1.0f;
    testsupport::WebCounterpart restarted(service);
    ASSERT_TRUE(restarted.ok());
    StoredSettings::setString(settings::kWebServiceBaseURL, restarted.baseUrl());
    StoredSettings::setString(settings::kWebServiceAuthority, restarted.authorityFile());
    makeClient();
    // The profile half must be given the new client, as makeClient() was called again for the
    // restarted service.
    ProfileSync::install()->setWebClient(client.get());
    account->start();
    // Shows that the second folder starts without the first one's name, so "Ada" below must come
    // from the service.
    EXPECT_EQ(StoredSettings::getString(settings::kPlayerName), "NOOBIE");
    AccountInterface::setPlayerEmail("traveller@example.invalid");
    AccountInterface::setPlayerCode(code);
    heard.clear();
    account->login(true);
    ASSERT_TRUE(waitToHear("SIGN_IN_SETTLED"));
    // Checked without waiting: the profile has to be applied by the time the sign-in reports that
    // it has settled.
    EXPECT_TRUE(heardName("PLAYER_PROFILE_UPDATED"));
    EXPECT_EQ(StoredSettings::getString(settings::kPlayerName), "Ada");
    EXPECT_EQ(StoredSettings::getInt(settings::kPlayerSkin), 5);
    EXPECT_EQ(StoredSettings::getString(settings::kCachedControls), layout);
    // Coordinates lose their fractions when applied; whole numbers were chosen above, so they
    // compare exactly.
    EXPECT_EQ(LEFT_PAD, eng::Point(90, 60));
    EXPECT_FLOAT_EQ(FIRE_PAD_SCL, 1.25f);
    EXPECT_FALSE(StoredSettings::getString(settings::kPlayerGID).empty());
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
    settle();
}

// Uses up the silent re-sends on a download, then shows that a sign-in finds none left until the
// player presses RETRY.
TEST_F(ProfileSyncTest, SecureTransportRetriesOfTheDownloadShareTheSignInCount) {
    ASSERT_TRUE(signUpAndIn("shared@example.invalid"));
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService(); }));
    settle();
    // Takes away the calls recorded during the sign-in, so that the later list holds just the
    // download's error report.
    takeCalls();
    const size_t before = counterpart.requests().size();
    // Six cut handshakes: five silent re-sends, then one alert and one report.
    counterpart.breakHandshakes(6);
    account->requestPlayerProfile();
    ASSERT_TRUE(waitFor([&] { return !AccountInterface::isRequestingWebService() && !alerts().empty(); }));
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Services Unreachable (-1)|Profile Load Failed. (", 0), 0u);
    EXPECT_EQ(httpErrors(takeCalls()), std::vector<std::string>{"ProfileGet -1"});
    // The first attempt plus five re-sends make the six cut handshakes, and the count stays at 5
    // after the alert.
    EXPECT_EQ(account->getTransportRetryCount(), 5);
    // A cut handshake never delivers a request, so the counterpart's list has not grown.
    EXPECT_EQ(counterpart.requests().size(), before);
    ASSERT_TRUE(press("CANCEL"));
    EXPECT_TRUE(heardName("PLAYER_PROFILE_FAILED"));
    // The count is spent: the sign-in's next secure-transport failure is shown at once.
    StoredSettings::setBool(settings::kHasPlayerAuthenticated, false);
    // One cut is enough because the count is still 5. Had CANCEL reset it, the login would be
    // re-sent silently and succeed, and the wait below would see no alert.
    counterpart.breakHandshakes(1);
    account->login(true);
    ASSERT_TRUE(waitFor([&] { return !account->isLoginInFlight() && !alerts().empty(); }));
    EXPECT_EQ(alerts().back().rfind("Services Unreachable (-1)|Login Failed. (", 0), 0u);
    // This failure is shown to the player without a LOGIN event being reported.
    EXPECT_TRUE(starting(takeCalls(), "reportEvent(LOGIN,").empty());
    // RETRY on the sign-in alert gives both requests their five again.
    heard.clear();
    // The single cut is used up, so the repeated login gets through, and its success leaves the
    // count at 0.
    ASSERT_TRUE(press("RETRY"));
    ASSERT_TRUE(waitToHear("SIGN_IN_SETTLED"));
    EXPECT_TRUE(AccountInterface::isPlayerAuthenticated());
    EXPECT_EQ(account->getTransportRetryCount(), 0);
}

}  // namespace
}  // namespace accounttest
