#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "EmbeddedJvm.h"
#include "engine/JniHelper.h"

namespace {

using eng::JniHelper;
using eng::JniMethodInfo;

constexpr const char* kProbe = "kv2test/JniProbe";

// One VM per process, kept until exit (a JVM cannot be created twice).
JavaVM* testVM() {
    static JavaVM* vm = createTestJvm(KV2_TEST_JAVA_CLASSES, nullptr);
    return vm;
}

class JniHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(testVM(), nullptr);
        JniHelper::setJavaVM(testVM());
        env = JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
    }

    std::string callEcho(const std::string& text) {
        JniMethodInfo info;
        if (!JniHelper::getStaticMethodInfo(info, kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;"))
            return "?";
        jstring argument = JniHelper::newStringUTF(info.env, text);
        auto result =
            static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, argument));
        std::string out = JniHelper::jstring2string(result);
        info.env->DeleteLocalRef(argument);
        info.env->DeleteLocalRef(result);
        info.env->DeleteLocalRef(info.classID);
        return out;
    }

    JNIEnv* env = nullptr;
};

TEST_F(JniHelperTest, WithoutAVmEverythingIsFalseOrEmpty) {
    JniHelper::setJavaVM(nullptr);
    JniMethodInfo info;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(
        JniHelper::getStaticMethodInfo(info, kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;"));
    EXPECT_FALSE(JniHelper::getMethodInfo(info, kProbe, "greet", "(Ljava/lang/String;)Ljava/lang/String;"));
    EXPECT_EQ(JniHelper::findClass(kProbe), nullptr);
    EXPECT_EQ(JniHelper::newStringUTF(nullptr, "x"), nullptr);
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
    EXPECT_FALSE(JniHelper::clearException(nullptr));
    EXPECT_FALSE(JniHelper::setClassLoaderFrom(nullptr));
}

TEST_F(JniHelperTest, TextCrossesIntactBothWays) {
    struct Case {
        std::string text;
        std::string expectedBack;
        const char* measured;  // UTF-16 units : code points, as Java sees them
    };
    const Case cases[] = {
        {"plain", "plain", "5:5"},
        {"Grüße", "Grüße", "5:5"},
        {"日本語", "日本語", "3:3"},
        {"a😀b", "a😀b", "4:3"},
        {std::string("nul\0in", 6), std::string("nul\0in", 6), "6:6"},
        {"bad\xff\xfe", "bad\xEF\xBF\xBD\xEF\xBF\xBD", "5:5"},  // invalid bytes become U+FFFD
        {"cut\xF0\x9F", "cut\xEF\xBF\xBD", "4:4"},
        {"", "", "0:0"},
    };
    JniMethodInfo measure;
    ASSERT_TRUE(
        JniHelper::getStaticMethodInfo(measure, kProbe, "measure", "(Ljava/lang/String;)Ljava/lang/String;"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        EXPECT_EQ(callEcho(c.text), "[" + c.expectedBack + "]");
        jstring argument = JniHelper::newStringUTF(env, c.text);
        auto result =
            static_cast<jstring>(env->CallStaticObjectMethod(measure.classID, measure.methodID, argument));
        EXPECT_EQ(JniHelper::jstring2string(result), c.measured);
        env->DeleteLocalRef(argument);
        env->DeleteLocalRef(result);
    }
    env->DeleteLocalRef(measure.classID);

    // Built on the Java side from code points, so the decoding is checked on its own.
    JniMethodInfo build;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(build, kProbe, "fromCodePoints", "(II)Ljava/lang/String;"));
    auto built =
        static_cast<jstring>(env->CallStaticObjectMethod(build.classID, build.methodID, 0x1F600, 0xE9));
    EXPECT_EQ(JniHelper::jstring2string(built), "😀é");
    env->DeleteLocalRef(built);
    env->DeleteLocalRef(build.classID);
}

TEST_F(JniHelperTest, MissingClassesAndMethodsGiveFalseWithNoPendingException) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        bool isStatic;
    };
    const Case cases[] = {
        {kProbe, "getApplicationVersionName", "()Ljava/lang/String;", true},
        {kProbe, "echo", "(I)Ljava/lang/String;", true},                    // wrong signature
        {kProbe, "greet", "(Ljava/lang/String;)Ljava/lang/String;", true},  // instance, not static
        {kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", false},  // static, not instance
        {"com/corvanta/kv2/NoSuchActivity", "reportEvent", "(Ljava/lang/String;Ljava/lang/String;)V", true},
        {"", "x", "()V", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        JniMethodInfo info;
        const bool found = c.isStatic
                               ? JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature)
                               : JniHelper::getMethodInfo(info, c.className, c.method, c.signature);
        EXPECT_FALSE(found);
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_FALSE(env->ExceptionCheck());
    }
}

TEST_F(JniHelperTest, InstanceMethodsAndExceptions) {
    JniMethodInfo constructor;
    ASSERT_TRUE(JniHelper::getMethodInfo(constructor, kProbe, "<init>", "(Ljava/lang/String;)V"));
    jstring name = JniHelper::newStringUTF(env, "Zoë");
    jobject probe = env->NewObject(constructor.classID, constructor.methodID, name);
    JniMethodInfo greet;
    ASSERT_TRUE(JniHelper::getMethodInfo(greet, kProbe, "greet", "(Ljava/lang/String;)Ljava/lang/String;"));
    auto greeting = static_cast<jstring>(env->CallObjectMethod(probe, greet.methodID, name));
    EXPECT_EQ(JniHelper::jstring2string(greeting), "Zoë greets Zoë");

    JniMethodInfo fail;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(fail, kProbe, "fail", "()V"));
    env->CallStaticVoidMethod(fail.classID, fail.methodID);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(JniHelper::clearException(env));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("probe failure"), std::string::npos) << log;
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(JniHelper::clearException(env));

    for (jobject local : {static_cast<jobject>(name), probe, static_cast<jobject>(greeting),
                          static_cast<jobject>(constructor.classID), static_cast<jobject>(greet.classID),
                          static_cast<jobject>(fail.classID)})
        env->DeleteLocalRef(local);
}

TEST_F(JniHelperTest, OtherThreadsAttachAndFindClassesThroughTheCachedLoader) {
    jclass probeClass = JniHelper::findClass(kProbe);
    ASSERT_NE(probeClass, nullptr);
    ASSERT_TRUE(JniHelper::setClassLoaderFrom(probeClass));
    env->DeleteLocalRef(probeClass);

    std::string fromThread;
    bool attached = false;
    std::thread worker([&] {
        JNIEnv* threadEnv = JniHelper::getEnv();
        JNIEnv* again = nullptr;
        attached = threadEnv &&
                   testVM()->GetEnv(reinterpret_cast<void**>(&again), JNI_VERSION_1_6) == JNI_OK &&
                   again == threadEnv;
        fromThread = callEcho("thread ✓");
    });
    worker.join();
    EXPECT_TRUE(attached);
    EXPECT_EQ(fromThread, "[thread ✓]");
    // A platform class still resolves with the cached loader in place.
    jclass stringClass = JniHelper::findClass("java/lang/String");
    EXPECT_NE(stringClass, nullptr);
    if (stringClass) env->DeleteLocalRef(stringClass);
}

}  // namespace
