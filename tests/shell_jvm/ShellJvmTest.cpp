/*
 * Runs the native shell against a real Java VM embedded in the test process, so calls cross JNI in
 * both directions. Tests drive static Java methods that call the registered natives, then look at
 * the native state. In the other direction the Java classes log what the library calls, and
 * takeCalls() fetches and empties that log. The VM, its static Java fields and several native
 * singletons outlive a single test, so SetUp and TearDown bring them back to a known state around
 * each one.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "EmbeddedJvm.h"
#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "PlatformClasses/QLWebView.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/CredentialStore.h"
#include "engine/JniHelper.h"
#include "engine/LabelTTF.h"
#include "jni/Natives.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "shell/StoredSettings.h"
#include "shell/app/AppDelegate.h"

namespace {

using eng::JniHelper;

// One VM per process (a JVM cannot be created twice), with the library's
// natives registered on the stand-ins.
JavaVM* testVM() {
    // The static initializer runs the lambda once. A failed start is remembered as null too, so
    // later tests stop at the assertion in SetUp and do not try to create a second VM.
    static JavaVM* vm = [] {
        JNIEnv* env = nullptr;
        JavaVM* created = createTestJvm(KV2_JAVA_FULL, &env);
        // The order matters: JNI_OnLoad needs the created VM, and the natives are registered only
        // after it has accepted the VM by returning the expected JNI version.
        if (!created || JNI_OnLoad(created, nullptr) != JNI_VERSION_1_6 || !registerLibraryNatives(env))
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

// Replaces only the questions and actions the tests must control or count. Everything else, such
// as setInGame() or the parsing of a session response, is still the real NetworkManager.
class FakeNetwork : public NetworkManager {
  public:
    bool online = false;
    bool authenticated = false;
    int endMatches = 0;
    int sessionRequests = 0;
    bool onlineMatchExists() const override { return online; }
    void endMatch() override { ++endMatches; }
    bool isPlayerAuthenticated() const override { return authenticated; }
    void requestWebSession(float) override { ++sessionRequests; }
};

// Joins the shell fixture with the shared VM and a fake network manager. Its helpers hide the JNI
// lookups and turn Java exceptions into test failures.
class ShellJvmTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(testVM(), nullptr);
        env = JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        // The manager is a member of this fixture, so the shared pointer is valid only while the
        // fixture lives; TearDown sets it back to null for that reason.
        NetworkManager::setSharedNetworkManager(&network);
        GPGSStateManager::setSignInCompletedionFlag(false);
        // Static fields of the Java activity survive from test to test because the VM does.
        // Without this reset, a flag, text or logged call of an earlier test would still be there.
        call("com/corvanta/kv2/KV2Activity", "reset", "()V");
    }
    void TearDown() override {
        AchievementBridge::purgeSharedAchievementBridge();
        LeaderBoardBridge::purgeSharedLeaderBoardBridge();
        // Cleared after the bridges are purged and before the fixture's members are destroyed, so
        // that no shared pointer to the dead fake remains.
        NetworkManager::setSharedNetworkManager(nullptr);
        ShellFixture::TearDown();
    }

    // Calls a static Java method whose arguments are texts (and returns nothing or a text).
    std::string call(const char* cls, const char* method, const char* signature,
                     const std::vector<std::string>& texts = {}) {
        // With no Java caller on the stack, FindClass uses the system class loader. This helper
        // therefore keeps reaching the full activity even while a test has given JniHelper another
        // loader.
        jclass c = env->FindClass(cls);
        EXPECT_NE(c, nullptr) << cls;
        // Google Test's ASSERT macros need a function returning void, so a missing class is
        // recorded with EXPECT and left by an explicit return.
        if (!c) return "";
        jmethodID m = env->GetStaticMethodID(c, method, signature);
        EXPECT_NE(m, nullptr) << method;
        std::vector<jvalue> args;
        for (const std::string& t : texts) {
            jvalue v{};
            v.l = env->NewStringUTF(t.c_str());
            args.push_back(v);
        }
        std::string result;
        const std::string sig(signature);
        // The last character of the signature is enough to tell the return type: "()V" ends in V,
        // "()Z" in Z, and "()Ljava/lang/String;" in a semicolon. Whatever is neither V nor Z is
        // treated as a text, so a signature returning a number must not be passed here.
        if (sig.back() == 'V') {
            env->CallStaticVoidMethodA(c, m, args.data());
        } else if (sig.back() == 'Z') {
            result = env->CallStaticBooleanMethodA(c, m, args.data()) ? "true" : "false";
        } else {
            auto s = static_cast<jstring>(env->CallStaticObjectMethodA(c, m, args.data()));
            result = JniHelper::jstring2string(s);
            if (s) env->DeleteLocalRef(s);
        }
        // An uncaught Java exception fails the test. It is also cleared, because most JNI
        // functions must not be called while one is pending.
        EXPECT_FALSE(JniHelper::clearException(env)) << method;
        // The test runs outside any Java frame that would free local references on return, so each
        // one is deleted by hand.
        for (jvalue& v : args) env->DeleteLocalRef(v.l);
        env->DeleteLocalRef(c);
        return result;
    }
    void drive(const std::string& step) {
        call("com/corvanta/kv2/KV2Activity", "drive", "(Ljava/lang/String;)V", {step});
    }
    void setText(const std::string& method, const std::string& value) {
        call("com/corvanta/kv2/KV2Activity", "setText", "(Ljava/lang/String;Ljava/lang/String;)V",
             {method, value});
    }
    void setFlag(const char* method, bool value) {
        jclass c = env->FindClass("com/corvanta/kv2/KV2Activity");
        jmethodID m = env->GetStaticMethodID(c, "setFlag", "(Ljava/lang/String;Z)V");
        jstring name = env->NewStringUTF(method);
        env->CallStaticVoidMethod(c, m, name, value ? JNI_TRUE : JNI_FALSE);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(c);
    }
    // The calls the library made into the class found through the cached loader, since the last take.
    std::vector<std::string> takeCalls() {
        // Looks the class up through JniHelper, unlike call(), so the log read is that of the
        // activity the library itself is using. The two differ once a test has set another class
        // loader.
        jclass c = JniHelper::findClass("com/corvanta/kv2/KV2Activity");
        jmethodID m = env->GetStaticMethodID(c, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(c, m));
        std::vector<std::string> out;
        // A null array gives an empty list, the same result as an activity that logged nothing.
        for (jsize i = 0; array && i < env->GetArrayLength(array); ++i) {
            auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            out.push_back(JniHelper::jstring2string(s));
            env->DeleteLocalRef(s);
        }
        if (array) env->DeleteLocalRef(array);
        env->DeleteLocalRef(c);
        return out;
    }

    void renderer(const char* method, int width = -1, int height = -1) {
        jclass c = env->FindClass("org/ostrel/engine/EngineRenderer");
        // The default of -1 selects the overload without arguments. A width of zero or more
        // selects the one taking width and height, so both should be given together.
        if (width >= 0) {
            env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, method, "(II)V"), width, height);
        } else {
            env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, method, "()V"));
        }
        EXPECT_FALSE(JniHelper::clearException(env)) << method;
        env->DeleteLocalRef(c);
    }
    static std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (AMessageBox* box : openAlerts()) titles.push_back(box->getTitleLabel()->getString());
        return titles;
    }
    static bool contains(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    JNIEnv* env = nullptr;
    FakeNetwork network;
};

TEST_F(ShellJvmTest, TheRendererLaunchesAndTheActivityLifecycleReachesTheDelegate) {
    // The launch below is expected to prepare an interstitial with this count stored; the
    // resetInterstitial step near the end must bring it back to 0.
    StoredSettings::setInt(settings::kQuitCount, 1);
    renderer("surfaceCreated", 1280, 720);
    auto* delegate = dynamic_cast<AppDelegate*>(eng::Application::sharedApplication());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(eng::GLView::sharedGLView()->getFrameSize(), eng::Size(1280, 720));
    EXPECT_TRUE(contains(takeCalls(), "prepareInterstitial()"));
    step();
    ASSERT_NE(sndEng, nullptr);

    // A lost GL context reloads and announces the return, without a second launch.
    int comeBacks = 0;
    // The callback holds a reference to a local counter, so the observer has to be removed before
    // this test returns. The fixture pointer is the key for that removal.
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, "event_come_to_foreground", [&comeBacks](eng::Ref*) { ++comeBacks; });
    renderer("surfaceCreated", 1280, 720);
    EXPECT_EQ(eng::Application::sharedApplication(), delegate);
    EXPECT_EQ(comeBacks, 1);

    // Pause and resume switch effects off and back to the "Sound" setting.
    drive("pause");
    EXPECT_FALSE(sndEng->effectsOn);
    StoredSettings::setBool(settings::kSound, false);
    drive("resume");
    EXPECT_FALSE(sndEng->effectsOn);
    // The setting alone does not switch effects on again; the next resume reads it, which is why a
    // further pause and resume follow.
    StoredSettings::setBool(settings::kSound, true);
    drive("pause");
    drive("resume");
    EXPECT_TRUE(sndEng->effectsOn);

    // Stopping during an online match: penalty, match ended, and the alert after returning.
    network.online = true;
    network.setInGame(true);
    gameType = 4;
    // The online match's stage opened its award cycle.
    ScoreKeeper::sharedScoreKeeper()->openAward();
    // Starts from 0 so that the single penalty below reads as exactly 1.
    StoredSettings::setInt(settings::kQuitCount, 0);
    drive("willStop");
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), 1);
    EXPECT_EQ(network.endMatches, 1);
    EXPECT_TRUE(eng::Director::sharedDirector()->isPaused());
    drive("stop");
    // The director stays paused after the stop; the renderer's resume lets frames run again, and
    // the steps after it give the alert time to appear.
    renderer("resumed");
    stepFor(1.5);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Online Connection Closed"});
    closeAllAlerts();

    // The screen lock pauses the director and starts the grace period.
    drive("screenLock");
    EXPECT_TRUE(eng::Director::sharedDirector()->isPaused());
    EXPECT_TRUE(delegate->isResignedActive());
    renderer("resumed");
    EXPECT_FALSE(delegate->isResignedActive());
    EXPECT_FALSE(eng::Director::sharedDirector()->isPaused());

    drive("resetInterstitial");
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), 0);
    drive("destroy");
    EXPECT_FALSE(eng::AudioEngine::hasSharedAudioEngine());

    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // The destroy step has already shut down the shared audio engine, but this global object is
    // still left. It is deleted and set to null so that the next test does not find a dangling
    // pointer.
    delete sndEng;
    sndEng = nullptr;
    // Dropping this reference destroys the application, as the null shared pointer checked next
    // shows, so a later test can launch its own.
    eng::RefCounting::release(delegate);
    EXPECT_EQ(eng::Application::sharedApplication(), nullptr);
}

TEST_F(ShellJvmTest, ActivityCallsFromItsOwnThreadKeepTheirOrderWithTheRenderersResume) {
    renderer("surfaceCreated", 1280, 720);
    auto* delegate = dynamic_cast<AppDelegate*>(eng::Application::sharedApplication());
    ASSERT_NE(delegate, nullptr);
    step();
    network.online = true;
    network.setInGame(true);
    gameType = 4;
    // Sends a lifecycle step from a separate Java thread, while the renderer calls in this test
    // come from the test thread. What is checked is that the order of the calls still holds.
    auto onOwnThread = [this](const std::string& step) {
        call("com/corvanta/kv2/KV2Activity", "driveOnOwnThread", "(Ljava/lang/String;)V", {step});
    };
    auto* director = eng::Director::sharedDirector();

    // A screen lock and the unlock before the next frame: the game runs on.
    onOwnThread("screenLock");
    renderer("resumed");
    step();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(delegate->isResignedActive());

    // Sent to the background and back: the match is over and says so.
    for (const char* s : {"pause", "willStop", "stop"}) onOwnThread(s);
    renderer("paused");
    renderer("resumed");
    onOwnThread("resume");
    stepFor(1.5);
    EXPECT_FALSE(director->isPaused());
    // Exactly one: neither the stop nor the return may end the match a second time.
    EXPECT_EQ(network.endMatches, 1);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Online Connection Closed"});

    closeAllAlerts();
    delete sndEng;
    sndEng = nullptr;
    eng::RefCounting::release(delegate);
}

TEST_F(ShellJvmTest, IdentityAndSignInLinkNatives) {
    EXPECT_EQ(call("com/corvanta/kv2/KV2Activity", "platformIsAmazon", "()Z"), "false");
    call("com/corvanta/kv2/KV2Activity", "identityPicked", "(Ljava/lang/String;Ljava/lang/String;)V",
         {"c1", "d1"});
    EXPECT_EQ(StoredSettings::getString(settings::kClaimedClientIdentity), "c1");
    EXPECT_EQ(StoredSettings::getString(settings::kDeviceIdentity), "d1");
    EXPECT_EQ(network.sessionRequests, 1);
    // Picking the same pair again changes nothing, so the session count stays at 1.
    call("com/corvanta/kv2/KV2Activity", "identityPicked", "(Ljava/lang/String;Ljava/lang/String;)V",
         {"c1", "d1"});
    EXPECT_EQ(network.sessionRequests, 1);
    // An unchanged claimed identity keeps a new device identity, without a session.
    call("com/corvanta/kv2/KV2Activity", "identityPicked", "(Ljava/lang/String;Ljava/lang/String;)V",
         {"c1", "d2"});
    EXPECT_EQ(StoredSettings::getString(settings::kDeviceIdentity), "d2");
    EXPECT_EQ(network.sessionRequests, 1);
    EXPECT_EQ(call("com/corvanta/kv2/KV2Activity", "claimedIdentity", "()Ljava/lang/String;"), "c1");
    // Unlike a repeated pick, this step asks for a session even though the identity is unchanged.
    drive("initSession");
    EXPECT_EQ(network.sessionRequests, 2);

    std::vector<std::string> login;
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, "LOGIN", [&login](eng::Ref* o) {
        // The notification carries the email and the code as a two-element array. An object of
        // another type casts to null and leaves the list empty, which fails the comparison below.
        auto* array = dynamic_cast<eng::Array*>(o);
        for (size_t i = 0; array && i < array->count(); ++i)
            login.push_back(array->objectAt<eng::String>(i)->getString());
    });
    call("com/corvanta/kv2/KV2Activity", "openedSignInLink", "(Ljava/lang/String;Ljava/lang/String;)V",
         {"a@b.example", "XYZ-123"});
    EXPECT_EQ(login, (std::vector<std::string>{"a@b.example", "XYZ-123"}));
    EXPECT_EQ(StoredSettings::getString(settings::kUrlEmail), "a@b.example");
    // The sign-in code belongs in the credential store only; the next check makes sure it is not
    // in the plain user defaults as well.
    EXPECT_EQ(eng::CredentialStore::sharedCredentialStore()->getStringForKey("URL_CODE"), "XYZ-123");
    EXPECT_FALSE(eng::UserDefault::sharedUserDefault()->hasKey("URL_CODE"));
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

TEST_F(ShellJvmTest, GameServiceCallsNeedSignInAndReadyServices) {
    AchievementBridge* achievements = AchievementBridge::sharedAchievementBridge();
    // The fraction is cut off and not rounded: 57.9 is sent as 57, where rounding would give 58.
    achievements->setLocalProgress(kAchievementE5, 57.9f);
    achievements->sendServerProgress(kAchievementE5);
    EXPECT_FALSE(contains(takeCalls(), "pushAchievementProgress(CgkIkv2AchE5,57)"));

    // The native ready notice and the flag the activity answers with are both set before
    // authorization is expected. Further down, gpgsNotReady alone takes it away although the flag
    // stays true.
    drive("gpgsReady");
    setFlag("isGpgReady", true);
    EXPECT_TRUE(GPGSStateManager::IsAuthorized());
    achievements->sendServerProgress(kAchievementE5);
    LeaderBoardBridge* board = LeaderBoardBridge::sharedLeaderBoardBridge();
    board->setLocalScore(kLeaderboardKills, 123);
    board->reportScore(kLeaderboardKills);
    board->showLeaderboard(kLeaderboardKills);
    // Taking the calls empties the log, so the list is fetched once and searched three times.
    std::vector<std::string> calls = takeCalls();
    EXPECT_TRUE(contains(calls, "pushAchievementProgress(CgkIkv2AchE5,57)"));
    EXPECT_TRUE(contains(calls, "submitLeaderboardScore(CgkIkv2LbKills,123)"));
    EXPECT_TRUE(contains(calls, "showGpgsLeaderboards()"));

    // Server scores replace lower local ones with score sync on.
    SCORE_SYNC = true;
    network.authenticated = true;
    // The plain name sets the answer for all boards, and the form with a colon and a board id
    // overrides it for that one. Kills therefore rises from 123 to 500, while "12a" is not taken
    // as 12 and deaths stay at 0.
    setText("requestLeaderboardScore", "500");
    setText("requestLeaderboardScore:CgkIkv2LbDeaths", "12a");
    board->getServerScores();
    EXPECT_EQ(board->getScoreData(kLeaderboardKills), 500);
    EXPECT_EQ(board->getScoreData(kLeaderboardPoints), 500);
    EXPECT_EQ(board->getScoreData(kLeaderboardDeaths), 0);

    drive("gpgsNotReady");
    EXPECT_FALSE(GPGSStateManager::IsAuthorized());
}

TEST_F(ShellJvmTest, FacadeReportsDiagnosticsAndWebView) {
    setText("getApplicationVersionName", "2.5");
    setText("getApplicationVersionCode", "250");
    rapidjson::Document session;
    // Gives the manager a recognizable token, so that the checks at the end can search the
    // diagnostics for it.
    session.Parse(R"({"pct":"private-token-value"})");
    network.processSessionResponseFromJsonDoc(session);
    ASSERT_EQ(network.getPrivateClientToken(), "private-token-value");
    ApplicationInterface::setClaimedClientIdentity("claimed-9");
    ApplicationInterface::reportHttpError("config", 500, "");
    ApplicationInterface::openTallowTroopLink();
    EXPECT_EQ(ApplicationInterface::canOpenApp("com.elmshaw.kvx"), false);
    setFlag("isAppInstalled", true);
    EXPECT_TRUE(ApplicationInterface::hasBrambletonInstalled());
    ApplicationInterface::showInterstitial();
    std::vector<std::string> calls = takeCalls();
    EXPECT_TRUE(contains(calls, "reportEvent(HTTP_ERROR,code<<::>>500\naction<<::>>config\n)"));
    EXPECT_TRUE(contains(calls, "openUri(market://details?id=com.corvanta.kv2)"));
    EXPECT_TRUE(contains(calls, "showInterstitial()"));

    const std::string mail = ApplicationInterface::getDiagnosticProperties();
    // A search limited to position 0 is a prefix test, so text after the blank line may vary.
    EXPECT_EQ(mail.rfind("VER:2.5 OST:1 CID:claimed-9 CAV:NOOBIE AAE: ALS:0\n\n", 0), 0u) << mail;
    const std::string full = ApplicationInterface::getFullDiagnosticProperties();
    // The full report is Base64 text that was then URL-escaped, so it is unescaped first and
    // decoded second. The buffer comes from libcurl and must go back through curl_free().
    char* unescaped = curl_unescape(full.c_str(), static_cast<int>(full.size()));
    const std::string json = ApplicationInterface::base64StringDecode(unescaped);
    curl_free(unescaped);
    EXPECT_NE(json.find("\"VER\":\"2.5\""), std::string::npos) << json;
    // The field is present but empty, and the next check makes sure the token does not turn up
    // anywhere else in the report.
    EXPECT_NE(json.find("\"PCT\":\"\""), std::string::npos) << json;
    EXPECT_EQ(json.find("private-token-value"), std::string::npos);
    EXPECT_EQ(json.rfind("{\"DVER\":1,\"PMID\":\"\",\"PDID\":\"\",\"OSV\"", 0), 0u) << json;

    // Throws away the calls the diagnostics made, because the web view's calls are compared as a
    // complete list.
    takeCalls();
    eng::GLView::sharedGLView()->setFrameSize(1280, 720);
    // Fixed height gives a scale of 720 / 320 = 2.25, so the 480 by 320 view below becomes 1080 by
    // 720 in frame pixels.
    eng::GLView::sharedGLView()->setDesignResolutionSize(480, 320, eng::ResolutionPolicy::FixedHeight);
    eng::RefPtr<QLWebView> view(QLWebView::create());
    view->showWebView("https://example.invalid/news", 0, 0, 480, 320);
    calls = takeCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"displayWebView(0,0,1080,720)",
                                               "updateURL(https://example.invalid/news)"}));
    // Without the helper object nothing is shown or removed.
    jclass web = env->FindClass("org/ostrel/utilities/QLWebView");
    env->CallStaticVoidMethod(web, env->GetStaticMethodID(web, "setAvailable", "(Z)V"), JNI_FALSE);
    view->removeWebView();
    view->updateURL("https://example.invalid/other");
    EXPECT_TRUE(takeCalls().empty());
    // The switch is a static of the Java class and would otherwise stay off for later tests in the
    // same VM.
    env->CallStaticVoidMethod(web, env->GetStaticMethodID(web, "setAvailable", "(Z)V"), JNI_TRUE);
    env->DeleteLocalRef(web);
}

TEST_F(ShellJvmTest, AnActivityLackingMethodsGivesTheDefaults) {
    // A loader that sees only the older activity.
    jclass urlClass = env->FindClass("java/net/URL");
    jmethodID urlInit = env->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V");
    // URLClassLoader takes a URL ending in a slash as a directory of classes; without the slash it
    // would expect a JAR file.
    jstring spec = env->NewStringUTF((std::string("file:") + KV2_JAVA_LACKING + "/").c_str());
    jobject url = env->NewObject(urlClass, urlInit, spec);
    jobjectArray urls = env->NewObjectArray(1, urlClass, url);
    jclass loaderClass = env->FindClass("java/net/URLClassLoader");
    jclass baseLoader = env->FindClass("java/lang/ClassLoader");
    // Class loaders ask their parent first. The platform loader as parent does not see the
    // application class path, so the activity found is the one in the given directory and not the
    // full one.
    jobject platform = env->CallStaticObjectMethod(
        baseLoader,
        env->GetStaticMethodID(baseLoader, "getPlatformClassLoader", "()Ljava/lang/ClassLoader;"));
    jobject loader = env->NewObject(
        loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V"),
        urls, platform);
    ASSERT_FALSE(JniHelper::clearException(env));
    ASSERT_TRUE(JniHelper::setClassLoader(
        loader, env->GetMethodID(baseLoader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")));

    EXPECT_EQ(ApplicationInterface::getAppVersion(), "");
    // This method does exist in the older activity, as the logged calls below show, so the build
    // is a real answer. The missing version name falls back to an empty text, and missing
    // yes-or-no questions to false.
    EXPECT_EQ(ApplicationInterface::getAppBuild(), "77");
    EXPECT_FALSE(NetworkManagerBridge().isInternetReachable());
    EXPECT_FALSE(ApplicationInterface::isGpgsReady());
    EXPECT_FALSE(ApplicationInterface::canOpenApp("com.corvanta.pq"));
    EXPECT_EQ(GPGSStateManager::FetchLeaderboardScore("CgkIkv2LbKills"), "");
    EXPECT_EQ(ApplicationInterface::getDiagnosticProperties().rfind("VER: OST:1 ", 0), 0u);
    ApplicationInterface::reportLogout();
    // The build is asked directly and once more by the diagnostics.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"getApplicationVersionCode()",
                                                     "getApplicationVersionCode()", "reportEvent(LOGOUT,)"}));

    // The loader set above applies to the whole process, so the library's load step is run again
    // before the next test looks up its classes.
    JNI_OnLoad(testVM(), nullptr);
    // The casts give the list one element type, since the JNI reference types differ in C++.
    for (jobject local :
         {static_cast<jobject>(urlClass), static_cast<jobject>(spec), url, static_cast<jobject>(urls),
          static_cast<jobject>(loaderClass), static_cast<jobject>(baseLoader), platform, loader})
        env->DeleteLocalRef(local);
}

}  // namespace
