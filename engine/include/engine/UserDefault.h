#pragma once
// Stored settings: a flat map of text keys to typed values that survives
// restarts. Every change is written through at once to "settings.json" in the
// user's data folder, atomically, so a crash or a full disk keeps the last good
// file. Safe to use from any thread. Secrets belong in CredentialStore.
//
// File format (JSON): {"format": 1, "values": {"<key>": {"<type>": <value>}}}
// with <type> one of "bool", "int", "float", "double", "string".
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class UserDefault {
  public:
    static UserDefault* sharedUserDefault();
    // Drops the shared instance; the next sharedUserDefault() reads the file
    // again (a restart, for tests).
    static void purgeSharedUserDefault();
    // Folder of the settings file; "" restores the user's data folder. Purges
    // the shared instance.
    static void setStoragePath(const std::string& dir);

    // Absent keys, and keys holding a value that does not convert, give the default.
    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f) const;
    double getDoubleForKey(std::string_view key, double defaultValue = 0.0) const;
    std::string getStringForKey(std::string_view key, const std::string& defaultValue = "") const;

    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setStringForKey(std::string_view key, const std::string& value);

    bool hasKey(std::string_view key) const;
    void removeKey(std::string_view key);

    // Writes the file again if an earlier write failed; true when the file
    // holds every value.
    bool flush();

    const std::string& getFilePath() const { return filePath_; }

    explicit UserDefault(std::string folder);

  private:
    using Value = std::variant<bool, int, float, double, std::string>;

    void store(std::string_view key, Value value);
    void load();
    bool save();
    const Value* find(std::string_view key) const;

    mutable std::mutex mutex_;
    std::string folder_;
    std::string filePath_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace eng
