/*
 * Keeps typed settings in memory and mirrors them to a JSON file. The constructor loads the file
 * once; getters then read the map, and a change to it rewrites the whole file through save. A
 * failed write leaves dirty_ set, so flush or the next store tries again. One mutex guards the
 * shared instance and its folder override, another the values of an instance.
 */
#include "engine/UserDefault.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "AtomicFile.h"
#include "DataDirectory.h"
#include "engine/Log.h"

namespace eng {
namespace {

constexpr const char* kTag = "UserDefault";
constexpr const char* kFileName = "settings.json";
constexpr int kFormat = 1;

// The instance and the override share one mutex, so setStoragePath can change the folder and drop
// the old instance as a single step.
struct SharedState {
    std::mutex mutex;
    std::unique_ptr<UserDefault> instance;
    std::string folderOverride;
};

// A function-local static is built on first use, which is thread-safe and does not depend on the
// initialisation order of other globals.
SharedState& shared() {
    static SharedState state;
    return state;
}

// Converts a stored number to Target by way of double, which holds every int and float exactly. A
// stored bool or string is not a number and returns false, and out stays untouched on failure.
template <class Target>
bool numberAs(const std::variant<bool, int, float, double, std::string>& value, Target& out) {
    double number = 0;
    if (const int* i = std::get_if<int>(&value)) {
        number = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        number = *f;
    } else if (const double* d = std::get_if<double>(&value)) {
        number = *d;
    } else {
        return false;
    }
    if constexpr (std::is_integral_v<Target>) {
        // Casting NaN or an out-of-range double to an integer is undefined, so this must come
        // before the cast. Within range the fraction is cut off: 2.9 becomes 2 and -2.9 becomes
        // -2.
        if (!std::isfinite(number) || number < std::numeric_limits<Target>::min() ||
            number > std::numeric_limits<Target>::max())
            return false;
    }
    out = static_cast<Target>(number);
    return true;
}

}  // namespace

// Creates the instance, and so reads the file, under the lock, which keeps two threads from both
// building one. The pointer stays owned here and dangles after purgeSharedUserDefault or
// setStoragePath.
UserDefault* UserDefault::sharedUserDefault() {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    if (!s.instance)
        s.instance = std::make_unique<UserDefault>(s.folderOverride.empty() ? DataDirectory::path()
                                                                            : s.folderOverride);
    return s.instance.get();
}

void UserDefault::purgeSharedUserDefault() {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.instance.reset();
}

// The next sharedUserDefault call loads from the new folder; an empty dir brings back the default
// data directory.
void UserDefault::setStoragePath(const std::string& dir) {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.folderOverride = dir;
    s.instance.reset();
}

// filePath_ is built from the member folder_, because the parameter has already been moved from.
// This relies on folder_ being declared before filePath_.
UserDefault::UserDefault(std::string folder)
    : folder_(std::move(folder)), filePath_(folder_ + "/" + kFileName) {
    load();
}

// Takes no lock, so callers must hold mutex_ and use the returned pointer only while they do.
const UserDefault::Value* UserDefault::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Only a stored bool counts: an integer 1 under the key still yields the default.
bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    const bool* b = value ? std::get_if<bool>(value) : nullptr;
    return b ? *b : defaultValue;
}

// Any stored numeric type will do, so a float 2.5 reads as 2; a value that does not fit an int
// yields the default.
int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    int result = defaultValue;
    return value && numberAs(*value, result) ? result : defaultValue;
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    float result = defaultValue;
    return value && numberAs(*value, result) ? result : defaultValue;
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    double result = defaultValue;
    return value && numberAs(*value, result) ? result : defaultValue;
}

// Returns a copy, which stays valid after the lock is released and the setting changes.
std::string UserDefault::getStringForKey(std::string_view key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : defaultValue;
}

// In each setter the argument's type selects the variant alternative, and with it the type name
// that save writes.
void UserDefault::setBoolForKey(std::string_view key, bool value) {
    store(key, value);
}
void UserDefault::setIntegerForKey(std::string_view key, int value) {
    store(key, value);
}
void UserDefault::setFloatForKey(std::string_view key, float value) {
    store(key, value);
}
void UserDefault::setDoubleForKey(std::string_view key, double value) {
    store(key, value);
}
void UserDefault::setStringForKey(std::string_view key, const std::string& value) {
    store(key, value);
}

bool UserDefault::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return find(key) != nullptr;
}

// An absent key returns early and causes no write.
void UserDefault::removeKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    save();
}

// True means nothing is waiting to be written, either from the start or because this retry
// succeeded.
bool UserDefault::flush() {
    std::lock_guard lock(mutex_);
    return !dirty_ || save();
}

void UserDefault::store(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value && !dirty_) {
        return;  // unchanged: spare the disk a rewrite
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
    save();
}

// Callers hold mutex_. Each setting becomes an object whose single member names its type, such as
// "volume": {"int": 5}, so that load can tell an int from a float or a double.
bool UserDefault::save() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      rapidjson::kWriteNanAndInfFlag>
        writer(buffer);
    writer.StartObject();
    writer.Key("format");
    writer.Int(kFormat);
    writer.Key("values");
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        // Passing the length keeps keys that contain a zero byte whole; string values are written
        // the same way.
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.StartObject();
        if (const bool* b = std::get_if<bool>(&value)) {
            writer.Key("bool");
            writer.Bool(*b);
        } else if (const int* i = std::get_if<int>(&value)) {
            writer.Key("int");
            writer.Int(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            writer.Key("float");
            // Widening a float to double is exact, and load narrows it back to the same float.
            writer.Double(*f);
        } else if (const double* d = std::get_if<double>(&value)) {
            writer.Key("double");
            writer.Double(*d);
        } else {
            const auto& s = std::get<std::string>(value);
            writer.Key("string");
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        }
        writer.EndObject();
    }
    writer.EndObject();
    writer.EndObject();

    std::string error;
    // When the folder check fails, replace is not called and error stays empty, which is how the
    // message below tells the two failures apart.
    if (!DataDirectory::ensureExists(folder_) ||
        !AtomicFile::replace(filePath_, std::string_view(buffer.GetString(), buffer.GetSize()), 0600,
                             error)) {
        logMessage(LogLevel::Error, kTag, "settings not stored, %s keeps the previous values: %s",
                   filePath_.c_str(), error.empty() ? "no data folder" : error.c_str());
        return false;
    }
    // Reached only after a successful replace; a failure above keeps dirty_ as it was.
    dirty_ = false;
    return true;
}

// A missing file leaves the map empty, and a usable one fills it entry by entry, skipping
// malformed entries. A file that cannot be read or parsed is moved aside, and the defaults apply.
void UserDefault::load() {
    AtomicFile::removeStaleTemps(filePath_);
    std::string text;
    int error = 0;
    if (!AtomicFile::read(filePath_, text, error)) {
        if (error == ENOENT) return;  // fresh installation
        logMessage(LogLevel::Error, kTag, "cannot read %s: %s", filePath_.c_str(), std::strerror(error));
    } else {
        rapidjson::Document doc;
        // NaN and infinity must be accepted here because save may write them, and full precision
        // lets doubles come back unchanged.
        doc.Parse<rapidjson::kParseNanAndInfFlag | rapidjson::kParseFullPrecisionFlag>(text.data(),
                                                                                       text.size());
        if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("values") && doc["values"].IsObject()) {
            for (const auto& member : doc["values"].GetObject()) {
                const std::string key(member.name.GetString(), member.name.GetStringLength());
                const rapidjson::Value& entry = member.value;
                // Exactly one member is required, since its name is the type and a second one
                // would make that ambiguous.
                if (!entry.IsObject() || entry.MemberCount() != 1) {
                    logMessage(LogLevel::Warn, kTag, "ignoring malformed setting \"%s\"", key.c_str());
                    continue;
                }
                const auto& typed = *entry.MemberBegin();
                const std::string_view type(typed.name.GetString(), typed.name.GetStringLength());
                const rapidjson::Value& v = typed.value;
                if (type == "bool" && v.IsBool()) {
                    values_[key] = v.GetBool();
                } else if (type == "int" && v.IsInt()) {
                    // IsInt rejects fractions and numbers beyond 32 bits, whereas the float and
                    // double branches take any JSON number, including whole ones.
                    values_[key] = v.GetInt();
                } else if (type == "float" && v.IsNumber()) {
                    values_[key] = static_cast<float>(v.GetDouble());
                } else if (type == "double" && v.IsNumber()) {
                    values_[key] = v.GetDouble();
                } else if (type == "string" && v.IsString()) {
                    values_[key] = std::string(v.GetString(), v.GetStringLength());
                } else {
                    logMessage(LogLevel::Warn, kTag, "ignoring malformed setting \"%s\"", key.c_str());
                }
            }
            // Leaves before the set-aside step below, which is only for files that could not be
            // used.
            return;
        }
        logMessage(
            LogLevel::Error, kTag, "%s is damaged (%s)", filePath_.c_str(),
            doc.HasParseError() ? rapidjson::GetParseError_En(doc.GetParseError()) : "not a settings file");
    }
    // Keep the damaged file for inspection rather than overwriting it.
    const std::string aside = AtomicFile::setAside(filePath_);
    if (aside.empty())
        logMessage(LogLevel::Error, kTag, "cannot move %s aside; starting with defaults", filePath_.c_str());
    else
        logMessage(LogLevel::Warn, kTag, "moved damaged settings to %s; starting with defaults",
                   aside.c_str());
}

}  // namespace eng
