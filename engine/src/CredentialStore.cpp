/*
 * Keeps named credentials in a map in memory, backed by one JSON file. The constructor loads the
 * file; setStringForKey and removeKey change the map and then rewrite the whole file through save.
 * mutex_ guards the map of one store, while a separate mutex in SharedState guards the creation
 * and disposal of the shared store.
 */
#include "engine/CredentialStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "AtomicFile.h"
#include "DataDirectory.h"
#include "engine/Log.h"

namespace eng {
namespace {

constexpr const char* kTag = "CredentialStore";
constexpr const char* kFileName = "credentials.json";
// Owner read and write. Used both when save writes the file and when load narrows its permissions.
constexpr mode_t kPrivateMode = 0600;

// mutex covers the other two fields, so the folder cannot change while the store is being built
// from it.
struct SharedState {
    std::mutex mutex;
    std::unique_ptr<CredentialStore> instance;
    std::string folderOverride;
};

SharedState& shared() {
    static SharedState state;
    return state;
}

}  // namespace

// The store stays owned by the shared state: the pointer is valid until purgeSharedCredentialStore
// or setStoragePath destroys the instance. The lock covers the lookup, not later use of the
// pointer.
CredentialStore* CredentialStore::sharedCredentialStore() {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    if (!s.instance)
        s.instance = std::make_unique<CredentialStore>(s.folderOverride.empty() ? DataDirectory::path()
                                                                                : s.folderOverride);
    return s.instance.get();
}

// The file stays on disk, so the next sharedCredentialStore call loads it again.
void CredentialStore::purgeSharedCredentialStore() {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.instance.reset();
}

// An empty dir goes back to DataDirectory::path(). The current store is dropped so that the next
// access loads from the new folder; no file is moved.
void CredentialStore::setStoragePath(const std::string& dir) {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.folderOverride = dir;
    s.instance.reset();
}

// filePath_ is built from folder_, so folder_ has to be declared first in the class.
CredentialStore::CredentialStore(std::string folder)
    : folder_(std::move(folder)), filePath_(folder_ + "/" + kFileName) {
    load();
}

// A missing key and a stored empty string both give an empty result; hasKey tells them apart.
std::string CredentialStore::getStringForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool CredentialStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

// The map changes before the write, so false means that the new value is held in memory but not on
// disk.
bool CredentialStore::setStringForKey(std::string_view key, const std::string& value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    return save();
}

bool CredentialStore::removeKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    // Removing an absent key counts as success and skips the write.
    if (it == values_.end()) return true;
    values_.erase(it);
    return save();
}

// Takes no lock itself: the callers already hold mutex_ while the map is walked. One entry a with
// value b gives {"format":1,"credentials":{"a":"b"}}.
bool CredentialStore::save() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("format");
    writer.Int(1);
    writer.Key("credentials");
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    writer.EndObject();

    std::string error;
    // The folder comes first, as replace needs somewhere to write. ensureExists does not fill
    // error, hence the fallback text in the log.
    if (!DataDirectory::ensureExists(folder_) ||
        !AtomicFile::replace(filePath_, std::string_view(buffer.GetString(), buffer.GetSize()), kPrivateMode,
                             error)) {
        logMessage(LogLevel::Error, kTag, "credentials not stored, %s keeps the previous ones: %s",
                   filePath_.c_str(), error.empty() ? "no data folder" : error.c_str());
        return false;
    }
    return true;
}

void CredentialStore::load() {
    AtomicFile::removeStaleTemps(filePath_);
    std::string text;
    int error = 0;
    if (!AtomicFile::read(filePath_, text, error)) {
        // No file yet is the normal first start, so the map stays empty without a log line.
        if (error == ENOENT) return;
        logMessage(LogLevel::Error, kTag, "cannot read %s: %s", filePath_.c_str(), std::strerror(error));
    } else {
        // A file that someone widened is closed again before anything else.
        struct stat info {};
        // The mask picks the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0.
        if (::stat(filePath_.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
            logMessage(LogLevel::Warn, kTag, "%s was readable by others; restricting it", filePath_.c_str());
            ::chmod(filePath_.c_str(), kPrivateMode);
        }
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        // The order matters: the type and presence checks must pass before doc["credentials"] may
        // be used.
        if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("credentials") &&
            doc["credentials"].IsObject()) {
            for (const auto& member : doc["credentials"].GetObject()) {
                // Entries that are not strings are skipped, and so are gone after the next save.
                // For duplicate names emplace keeps the first.
                if (!member.value.IsString()) continue;
                values_.emplace(std::string(member.name.GetString(), member.name.GetStringLength()),
                                std::string(member.value.GetString(), member.value.GetStringLength()));
            }
            return;
        }
        logMessage(LogLevel::Error, kTag, "%s is damaged", filePath_.c_str());
    }
    // Reached for an unreadable or a damaged file. Moving it away keeps its contents from being
    // overwritten by the next save.
    const std::string aside = AtomicFile::setAside(filePath_);
    if (aside.empty())
        logMessage(LogLevel::Error, kTag, "cannot move %s aside; starting empty", filePath_.c_str());
    else
        logMessage(LogLevel::Warn, kTag, "moved damaged credentials to %s; starting empty", aside.c_str());
}

}  // namespace eng
