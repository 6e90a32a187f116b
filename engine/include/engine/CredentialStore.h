#pragma once
// Secrets (pass codes, tokens) kept apart from the plain settings: their own
// file "credentials.json" in the user's data folder, readable by the user only
// (mode 0600), written through atomically like the settings. Values are never
// logged. Safe to use from any thread.
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace eng {

class CredentialStore {
  public:
    static CredentialStore* sharedCredentialStore();
    // Drops the shared instance; the next call reads the file again (tests).
    static void purgeSharedCredentialStore();
    // Folder of the credential file; "" restores the user's data folder.
    static void setStoragePath(const std::string& dir);

    // An absent secret reads as the empty text.
    std::string getStringForKey(std::string_view key) const;
    // True when the secret is on disk; on a failed write the file keeps the
    // previous secrets and the new one lives only in memory.
    bool setStringForKey(std::string_view key, const std::string& value);
    bool removeKey(std::string_view key);
    bool hasKey(std::string_view key) const;

    const std::string& getFilePath() const { return filePath_; }

    explicit CredentialStore(std::string folder);

  private:
    void load();
    bool save();

    mutable std::mutex mutex_;
    std::string folder_;
    std::string filePath_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace eng
