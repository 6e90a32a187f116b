// Fuzz target of the settings and credential readers: the input is the
// stored file as found at start-up. Either reads it or starts empty; neither
// crashes, and what they read can be asked for.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/CredentialStore.h"
#include "engine/UserDefault.h"

namespace {

// The folder goes with the process.
struct Folder {
    std::string path;
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& folder() {
    static const Folder made{[] {
        char pattern[] = "/tmp/kv2-fuzz-settings-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) std::abort();
        eng::UserDefault::setStoragePath(dir);
        eng::CredentialStore::setStoragePath(dir);
        return std::string(dir);
    }()};
    return made.path;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A damaged file is moved aside, not deleted: clear what the last input left.
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        std::filesystem::remove(entry.path());
    eng::UserDefault::purgeSharedUserDefault();
    eng::CredentialStore::purgeSharedCredentialStore();
    writeFile(eng::UserDefault::sharedUserDefault()->getFilePath(), data, size);
    writeFile(eng::CredentialStore::sharedCredentialStore()->getFilePath(), data, size);
    eng::UserDefault::purgeSharedUserDefault();
    eng::CredentialStore::purgeSharedCredentialStore();
    auto* settings = eng::UserDefault::sharedUserDefault();
    for (const char* key : {"a", "WebServiceBaseURL", "CustomAvatarSettings", ""}) {
        settings->getBoolForKey(key);
        settings->getIntegerForKey(key);
        settings->getFloatForKey(key);
        settings->getDoubleForKey(key);
        settings->getStringForKey(key);
        eng::CredentialStore::sharedCredentialStore()->getStringForKey(key);
    }
    return 0;
}
