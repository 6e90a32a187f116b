/*
 * Gives native code access to Java: a JNIEnv for the current thread, class and method look-up,
 * string conversion and exception clearing. setJavaVM must come first, since getEnv returns null
 * without a VM and nearly everything else starts from getEnv. The class loader, activity and asset
 * manager are held as global references in one mutex-guarded struct, because local references end
 * with the native call or thread that made them. Failures come back as null, false or an empty
 * string with the Java exception cleared.
 */
#include "engine/JniHelper.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace eng {
namespace {

constexpr const char* kTag = "JniHelper";

std::atomic<JavaVM*> javaVM{nullptr};

struct GlobalRefs {
    std::mutex mutex;
    jobject classLoader = nullptr;
    jmethodID findClassMethod = nullptr;
    jobject activity = nullptr;
    jobject assetManager = nullptr;
};

GlobalRefs& globals() {
    static GlobalRefs refs;
    return refs;
}

// Detaches a thread that getEnv attached, when the thread ends.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher detacher;

// Clears an expected exception (a missing class or method) without noise.
void discardException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// Callers hold the globals mutex. A null value just empties the slot.
void replaceGlobal(JNIEnv* env, jobject& slot, jobject value) {
    if (slot) env->DeleteGlobalRef(slot);
    slot = value ? env->NewGlobalRef(value) : nullptr;
}

// The first byte carries the length mark and top bits, each later byte six more bits. U+20AC takes
// the three-byte branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input
// (overlong, surrogates, truncated, out of range) gives U+FFFD.
char32_t decodeUtf8(std::string_view text, size_t& i) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t c = 0;
    // Smallest code point that needs this many bytes. The pair C0 AF decodes to 0x2F, below 0x80,
    // and is rejected as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        // Here length counts the continuation bytes after the lead, not the whole sequence.
        length = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < length; ++k) {
        // The offending byte is not consumed, so it is decoded next in its own right: E2 41 gives
        // U+FFFD and then 'A'. The lead was already consumed, so a caller's loop always moves
        // forward.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM.load();
}

// The result is valid only on the calling thread and must not be stored for another one. A thread
// unknown to the VM is attached on first use and stays attached until it ends, so later calls take
// the JNI_OK path.
JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        logMessage(LogLevel::Error, kTag, "cannot get the JNI environment (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logMessage(LogLevel::Error, kTag, "cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Set only after a successful attach; this arms the detach at thread exit.
    detacher.vm = vm;
    return env;
}

// Takes the loader that loaded the object's class, so findClass can later reach the application's
// classes from any thread.
bool JniHelper::setClassLoaderFrom(jobject object) {
    JNIEnv* env = getEnv();
    if (!env || !object) return false;
    jclass objectClass = env->GetObjectClass(object);
    const jmethodID getClassLoader =
        env->GetMethodID(objectClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    env->DeleteLocalRef(objectClass);
    if (!getClassLoader) {
        // A failed GetMethodID leaves an exception pending, and most JNI calls are not allowed
        // until it is cleared.
        clearException(env);
        return false;
    }
    jobject loader = env->CallObjectMethod(object, getClassLoader);
    if (clearException(env) || !loader) {
        if (loader) env->DeleteLocalRef(loader);
        return false;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    const jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    // clearException goes first so that it runs even when loadClass is null. The method ID is not
    // a reference, so it outlives the loaderClass reference deleted above.
    const bool ok = !clearException(env) && loadClass && setClassLoader(loader, loadClass);
    env->DeleteLocalRef(loader);
    return ok;
}

bool JniHelper::setClassLoader(jobject loader, jmethodID findClassMethod) {
    JNIEnv* env = getEnv();
    if (!env || !loader || !findClassMethod) return false;
    auto& g = globals();
    std::lock_guard lock(g.mutex);
    replaceGlobal(env, g.classLoader, loader);
    g.findClassMethod = findClassMethod;
    // False if NewGlobalRef could not create the reference.
    return g.classLoader != nullptr;
}

// Accepts names with slashes, such as "java/lang/String". The stored loader is tried first because
// FindClass on a natively attached thread sees only system classes. The result is a local
// reference that the caller must delete.
jclass JniHelper::findClass(const char* className) {
    JNIEnv* env = getEnv();
    if (!env || !className || !*className) return nullptr;
    jobject loader = nullptr;
    jmethodID method = nullptr;
    {
        auto& g = globals();
        std::lock_guard lock(g.mutex);
        // A local reference of our own keeps the loader usable after the lock is released, even if
        // setClassLoader replaces the global one meanwhile. The Java call then runs without the
        // mutex held.
        if (g.classLoader) loader = env->NewLocalRef(g.classLoader);
        method = g.findClassMethod;
    }
    if (loader) {
        // ClassLoader.loadClass expects dots where JNI uses slashes: "java/lang/String" becomes
        // "java.lang.String".
        std::string binaryName = className;
        for (char& c : binaryName)
            if (c == '/') c = '.';
        jstring name = newStringUTF(env, binaryName);
        auto found = static_cast<jclass>(env->CallObjectMethod(loader, method, name));
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(loader);
        if (env->ExceptionCheck()) {
            // A miss here is not final, so it is dropped without logging and the system loader
            // gets its turn.
            discardException(env);
            if (found) env->DeleteLocalRef(found);
            found = nullptr;
        }
        if (found) return found;
    }
    // The system loader still finds the platform's own classes.
    jclass found = env->FindClass(className);
    if (!found) {
        discardException(env);
        logMessage(LogLevel::Debug, kTag, "class not found: %s", className);
    }
    return found;
}

// Static and instance look-ups differ only in the call that finds the method.
static bool lookUpMethod(JniMethodInfo& info, const char* className, const char* methodName,
                         const char* signature, bool isStatic) {
    // Reset first, so a caller never sees values from an earlier look-up after a failure.
    info = {};
    if (!methodName || !signature) return false;
    jclass cls = JniHelper::findClass(className);
    if (!cls) return false;
    JNIEnv* env = JniHelper::getEnv();
    const jmethodID method = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                                      : env->GetMethodID(cls, methodName, signature);
    if (!method) {
        discardException(env);
        env->DeleteLocalRef(cls);
        logMessage(LogLevel::Debug, kTag, "%smethod not found: %s.%s%s", isStatic ? "static " : "", className,
                   methodName, signature);
        return false;
    }
    // The class reference passes to the caller through info, who must delete it; on the failure
    // path it is deleted here.
    info = {env, cls, method};
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    return lookUpMethod(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
    return lookUpMethod(info, className, methodName, signature, false);
}

std::string JniHelper::jstring2string(jstring text) {
    JNIEnv* env = getEnv();
    if (!env || !text) return "";
    // The UTF-16 units, not GetStringUTFChars: its "modified UTF-8" splits
    // characters outside the BMP into two 3-byte halves.
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env)) return "";
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair and skips its second unit: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // lone surrogate
        }
        appendUtf8(out, c);
    }
    return out;
}

// Builds UTF-16 itself because JNI's NewStringUTF expects modified UTF-8, which encodes characters
// above U+FFFF differently. Malformed bytes become U+FFFD. A null env means the current thread's;
// the result is a local reference, or null on failure.
jstring JniHelper::newStringUTF(JNIEnv* env, std::string_view text) {
    if (!env) env = getEnv();
    if (!env) return nullptr;
    std::vector<jchar> units;
    // Enough for any input: no sequence yields more units than it has bytes, four bytes giving at
    // most two.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = decodeUtf8(text, i);
        if (c >= 0x10000) {
            // The reverse of the joining in jstring2string: 0x1F600 less 0x10000 is 0xF600, whose
            // top bits give D83D and low ten bits DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(c));
        }
    }
    jstring result = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (clearException(env)) return nullptr;
    return result;
}

// Returns true if an exception was pending, so callers use it as their failure test right after a
// JNI call.
bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    // The throwable must be fetched before clearing, which forgets it, and toString can be called
    // only after clearing.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string description = "(no description)";
    if (thrown) {
        jclass cls = env->GetObjectClass(thrown);
        const jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (!env->ExceptionCheck() && text) description = jstring2string(text);
            if (text) env->DeleteLocalRef(text);
        }
        // Covers a toString that is missing or throws itself; the placeholder description is then
        // logged.
        discardException(env);
        env->DeleteLocalRef(cls);
        env->DeleteLocalRef(thrown);
    }
    logMessage(LogLevel::Warn, kTag, "Java exception cleared: %s", description.c_str());
    return true;
}

// Passing null releases the stored activity.
void JniHelper::setActivity(jobject activity) {
    JNIEnv* env = getEnv();
    if (!env) return;
    auto& g = globals();
    std::lock_guard lock(g.mutex);
    replaceGlobal(env, g.activity, activity);
}

jobject JniHelper::getActivity() {
    auto& g = globals();
    std::lock_guard lock(g.mutex);
    // This is the stored global reference itself, not a new one: callers must not delete it, and
    // it ends when setActivity replaces it.
    return g.activity;
}

void JniHelper::setAssetManager(jobject assetManager) {
    JNIEnv* env = getEnv();
    if (!env) return;
    auto& g = globals();
    std::lock_guard lock(g.mutex);
    replaceGlobal(env, g.assetManager, assetManager);
}

jobject JniHelper::getAssetManager() {
    auto& g = globals();
    std::lock_guard lock(g.mutex);
    return g.assetManager;
}

}  // namespace eng
