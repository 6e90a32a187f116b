/*
 * Runs a real client on the test's own thread, which also plays the engine's thread: replies are
 * handled only while a test pumps the queue, through waitFor, settle or a frame step. Requests are
 * read from the counterpart, and results from the delegate, the activity's recorded calls, the
 * notifications and the alerts. The address, authority and identity are stored before the client
 * is made, because it loads stored data as it starts. The web clock stands still until a test
 * changes it.
 */
#pragma once
// A web-service client against the HTTPS counterpart: a fresh shell, the
// counterpart started with its own authority (told to the client through
// "WebServiceAuthority"), a claimed identity, a reachable internet, a wall
// clock of our own, a running scene for the alerts and the activity's calls
// recorded by the JVM stand-in.
#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../shell/ShellFixture.h"
#include "EmbeddedJvm.h"
#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "WebCounterpart.h"
#include "engine/EngineThread.h"
#include "engine/HttpClient.h"
#include "engine/JniHelper.h"
#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "jni/Natives.h"
#include "network/web/NetworkManagerRequestDelegate.h"
#include "network/web/WebServiceClient.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace webtest {

using testsupport::WebCounterpart;

// The virtual machine is made on the first call and shared by all tests of the process. A failed
// start is remembered as nullptr and not tried again; SetUp then fails each test.
inline JavaVM* testVM() {
    static JavaVM* vm = [] {
        JNIEnv* env = nullptr;
        JavaVM* created = createTestJvm(KV2_JAVA_FULL, &env);
        // The order matters: the library's load hook needs the machine, and the natives are
        // registered last. The first failure skips the rest.
        if (!created || JNI_OnLoad(created, nullptr) != JNI_VERSION_1_6 || !registerLibraryNatives(env))
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

// Records every delegate call as a line.
class RecordingDelegate : public NetworkManagerRequestDelegate {
  public:
    std::vector<std::string> calls;
    void onConfigRequestComplete(bool success) override { calls.push_back(line("config", success)); }
    void onQuickServerRequestComplete(bool success, int status) override {
        calls.push_back(line("quick", success, status));
    }
    void onCustomServerRequestComplete(bool success, int status) override {
        calls.push_back(line("servers", success, status));
    }
    void onCustomRoomRequestComplete(bool success, int status) override {
        calls.push_back(line("rooms", success, status));
    }

  private:
    // The two forms build on each other: line("quick", true, 200) gives "quick true 200", and
    // without a status it ends after "true".
    static std::string line(const char* name, bool success) {
        return std::string(name) + (success ? " true" : " false");
    }
    static std::string line(const char* name, bool success, int status) {
        return line(name, success) + " " + std::to_string(status);
    }
};

class WebServiceFixture : public ShellFixture {
  protected:
    // In seconds, like the time to live of a session: adding 3600 moves the clock by an hour.
    static constexpr int64_t kStartTime = 1800000000;

    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(testVM(), nullptr);
        env = eng::JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        // The activity's state is static and the machine outlives a test, so flags and calls of
        // the previous test are cleared first.
        activity("reset");
        setFlag("isConnected", true);
        setText("getApplicationVersionName", "2.5");
        ASSERT_TRUE(counterpart.ok()) << "the web-service counterpart did not start";
        StoredSettings::setString(settings::kWebServiceBaseURL, counterpart.baseUrl());
        StoredSettings::setString(settings::kWebServiceAuthority, counterpart.authorityFile());
        ApplicationInterface::setClaimedClientIdentity("claimed-7");
        AccountInterface::setSessionToken("");
        KV_AD_SHOWN = PQ_AD_SHOWN = WLT_AD_SHOWN = false;
        runEmptyScene();
        makeClient();
        // Drops the calls made during the set-up, so that a test's first take holds only its own.
        takeCalls();
    }

    void TearDown() override {
        // The observers hold references to vectors that belong to the test, so they go before
        // anything below can post a notification.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        step();  // alerts shown since the last frame join the scene and close with it
        // The client goes before the HTTP client it sends through. The drain then runs what is
        // still queued, so that it does not turn up in the next test.
        client.reset();
        eng::HttpClient::destroyInstance();
        eng::drainEngineThreadQueue();
        AccountInterface::setSessionToken("");
        ShellFixture::TearDown();
    }

    // A client as at a start: it loads the stored caches.
    void makeClient() {
        // Without this line the new client would be built, and load the caches, while the old one
        // still lived.
        client.reset();
        client = std::make_unique<WebServiceClient>();
        client->setWebClock([this] { return now; });
        // The client gets a bare pointer. The delegate is declared before the client and so is
        // destroyed after it.
        client->addRequestDelegate(&delegate);
    }

    // Sets only the stored flag: no credentials and no session come with it.
    void signIn() { StoredSettings::setBool(settings::kHasPlayerAuthenticated, true); }

    // Pumps the engine's thread (and the scheduler) until done() or 20 s.
    bool waitFor(const std::function<bool()>& done) {
        // The limit is real time, not scene time. Running out returns false and does not fail the
        // test by itself, so callers have to check the result.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            eng::drainEngineThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Waits until the counterpart has received count requests and their replies were handled.
    bool waitForRequests(size_t count) {
        // The count is the total since the counterpart started, not the number of new requests. A
        // request is listed before its reply has been handled, hence the settling afterwards.
        bool seen = waitFor([&] { return counterpart.requests().size() >= count; });
        settle();
        return seen;
    }
    // Lets replies in flight arrive and be handled.
    void settle(int milliseconds = 150) {
        // The full time is spent even when nothing happens, which makes this usable for showing
        // that no further request is sent.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < until) {
            eng::drainEngineThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Observes a notification; the payloads' texts ("<none>", "true", "false" or the text) are recorded.
    void observe(const std::string& name, std::vector<std::string>& seen) {
        // The prefix "text:" keeps a string "true" apart from a flag that is true. The lambda
        // keeps a reference to the caller's vector, so the vector must live as long as
        // notifications can arrive.
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, name, [&seen](eng::Ref* object) {
                if (!object)
                    seen.push_back("<none>");
                else if (auto* flag = dynamic_cast<eng::Bool*>(object))
                    seen.push_back(flag->getValue() ? "true" : "false");
                else if (auto* text = dynamic_cast<eng::String*>(object))
                    seen.push_back("text:" + text->getString());
                else
                    seen.push_back("<other>");
            });
    }

    // "title|message" of every open alert, oldest first.
    static std::vector<std::string> alerts() {
        // An alert joins the scene only with a frame, so one is run before looking.
        step();
        std::vector<std::string> out;
        for (AMessageBox* box : openAlerts())
            out.push_back(box->getTitleLabel()->getString() + "|" + box->getMessageLabel()->getString());
        return out;
    }

    void activity(const char* method) {
        jclass c = env->FindClass("com/corvanta/kv2/KV2Activity");
        env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, method, "()V"));
        // This thread does not return to Java between calls, so local references would not be
        // freed by themselves; the helpers below delete theirs for the same reason.
        env->DeleteLocalRef(c);
    }
    // The flag is filed under the name of the activity method that answers with it, such as
    // "isConnected".
    void setFlag(const char* method, bool value) {
        jclass c = env->FindClass("com/corvanta/kv2/KV2Activity");
        jstring name = env->NewStringUTF(method);
        env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, "setFlag", "(Ljava/lang/String;Z)V"), name,
                                  value ? JNI_TRUE : JNI_FALSE);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(c);
    }
    void setText(const char* method, const std::string& value) {
        jclass c = env->FindClass("com/corvanta/kv2/KV2Activity");
        jstring name = env->NewStringUTF(method);
        jstring text = env->NewStringUTF(value.c_str());
        env->CallStaticVoidMethod(
            c, env->GetStaticMethodID(c, "setText", "(Ljava/lang/String;Ljava/lang/String;)V"), name, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(c);
    }
    // The activity calls since the last take.
    std::vector<std::string> takeCalls() {
        jclass c = eng::JniHelper::findClass("com/corvanta/kv2/KV2Activity");
        jmethodID m = env->GetStaticMethodID(c, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(c, m));
        std::vector<std::string> out;
        // A null array ends the loop at once and gives an empty list. Each string's reference is
        // deleted inside the loop, so a long record does not fill the local reference table.
        for (jsize i = 0; array && i < env->GetArrayLength(array); ++i) {
            auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            out.push_back(eng::JniHelper::jstring2string(s));
            env->DeleteLocalRef(s);
        }
        if (array) env->DeleteLocalRef(array);
        env->DeleteLocalRef(c);
        return out;
    }
    // The "HTTP_ERROR" reports among calls, as "action code".
    static std::vector<std::string> httpErrors(const std::vector<std::string>& calls) {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            if (call.rfind("reportEvent(HTTP_ERROR,", 0) != 0) continue;
            const auto field = [&call](const std::string& key) {
                const size_t start = call.find(key + "<<::>>");
                if (start == std::string::npos) return std::string();
                // The 6 is the length of "<<::>>". In "code<<::>>-1" the key starts at 0, so the
                // value starts at 4 + 6 = 10 and reads "-1". For a last field without a line
                // break, find gives npos and substr stops at the end of the text.
                const size_t from = start + key.size() + 6;
                return call.substr(from, call.find('\n', from) - from);
            };
            // A missing field leaves its place empty, so the blank between the two is always
            // there.
            out.push_back(field("action") + " " + field("code"));
        }
        return out;
    }
    static std::vector<std::string> starting(const std::vector<std::string>& calls,
                                             const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }
    // Counts only calls equal to the whole text, arguments included.
    static int count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    JNIEnv* env = nullptr;
    WebCounterpart counterpart;
    RecordingDelegate delegate;
    std::unique_ptr<WebServiceClient> client;
    int64_t now = kStartTime;
};

}  // namespace webtest
