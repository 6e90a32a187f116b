/*
 * Carries the player's profile between the device and the web service as JSON. An upload holds the
 * parts marked as changed, and a reply's members are written into the settings, scores and account
 * state. Each request takes a snapshot of the change marks and the account generation and passes
 * both to its completion. There a changed generation drops the reply, and the marks protect parts
 * edited in the meantime. The in-flight flags and marks live in AccountInterface, and a failure
 * ends in an alert whose RETRY starts the same direction again.
 */
#include "account/ProfileSync.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>

#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/GameServiceTypes.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "shell/WebServiceRequest.h"
#include "soldier/AvatarRenderer.h"
#include "weapons/ItemPurchase.h"

namespace {

constexpr const char* kLogTag = "Profile";
// Position of RETRY in the caption list of showFailure(); the two must change together.
constexpr int kRetryButton = 1;
// An upper limit: applyDocument() refuses a longer list and accepts a shorter one.
constexpr size_t kAvatarValueCount = 21;

// The scores of the upload document and of a downloaded one, in document order.
struct ScoreMember {
    // The two directions use different keys for one score: kills go up as "Kills" and come down as
    // "pk".
    const char* out;
    const char* in;
    int type;
};
constexpr ScoreMember kScores[] = {
    {"Kills", "pk", kLeaderboardKills},          {"Deaths", "pd", kLeaderboardDeaths},
    {"Exp", "pe", kLeaderboardExperienceEarned}, {"Points", "bp", kLeaderboardPoints},
    {"Survival", "ss", kLeaderboardSurvival},    {"CoopSurvival", "cs", kLeaderboardSurvivalCoop},
};

// The static holds a reference until the program ends, so this token doesn't expire while requests
// run. That fits the instance from install(), which is never deleted, so the `this` captured by
// the reply handlers stays valid.
std::shared_ptr<const bool> lifetime() {
    static const auto alive = std::make_shared<const bool>(true);
    return alive;
}

void post(const char* name) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name);
}

eng::Array* captions(std::initializer_list<const char*> titles) {
    eng::Array* array = eng::Array::create();
    for (const char* title : titles) array->addObject(eng::String::create(title));
    return array;
}

// The format must hold one %ld, which is why the status is widened to long. "Profile Error: %ld"
// with 500 gives "Profile Error: 500"; text beyond 95 characters is cut off.
std::string statusTitle(const char* format, int status) {
    char text[96];
    std::snprintf(text, sizeof text, format, static_cast<long>(status));
    return text;
}

// Chooses the alert's wording in both directions, and for a download also whether a retry without
// an alert may be tried.
bool isUnreachable(int status) {
    return status == 503 || status == 403 || status == -1;
}

// The argument must be a JSON object, which callers check first. The result points into the
// document and lasts no longer than it.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// A number member that fits an int; anything else is skipped.
bool readInt(const rapidjson::Value& object, const char* key, int& out) {
    const rapidjson::Value* value = member(object, key);
    if (!value || !value->IsNumber()) return false;
    if (value->IsInt()) {
        out = value->GetInt();
        return true;
    }
    const double number = value->GetDouble();
    // Has to precede the cast, since converting a double outside int's range is undefined.
    if (!std::isfinite(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        eng::logMessage(eng::LogLevel::Warn, kLogTag, "profile member %s out of range, skipped", key);
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool readText(const rapidjson::Value& object, const char* key, std::string& out) {
    const rapidjson::Value* value = member(object, key);
    if (!value || !value->IsString()) return false;
    // Copies by length, so a zero character inside the text doesn't end it early.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

}  // namespace

ProfileSync* ProfileSync::install() {
    // A static initialiser runs once, so repeated calls return the same object and register it as
    // the profile link a single time.
    static ProfileSync* instance = [] {
        auto* created = new ProfileSync();
        AccountInterface::setProfileLink(created);
        return created;
    }();
    return instance;
}

// A client set in webClient_ takes precedence over the shared network manager.
WebServiceClient& ProfileSync::webClient() const {
    if (webClient_) return *webClient_;
    return *NetworkManager::sharedNetworkManager();
}

// Writes only the marked parts, while "AppVersion" and the "Avatars" array are present each time.
// With no part marked the array is empty.
std::string ProfileSync::getProfileJson() const {
    const AccountInterface& state = account();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    auto text = [&w](const char* key, const std::string& value) {
        w.Key(key);
        w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    };
    w.StartObject();
    text("AppVersion", ApplicationInterface::getAppVersion());
    if (state.isProfilePartDirty(ProfileDirtyFlag::StoreItems))
        text("StoreItems", StoredSettings::getString(settings::kCachedPurchasedItems));
    if (state.isProfilePartDirty(ProfileDirtyFlag::ControlLayout))
        text("ControlLayout", StoredSettings::getString(settings::kCachedControls));
    if (state.isProfilePartDirty(ProfileDirtyFlag::Scores)) {
        const LeaderBoardBridge* scores = LeaderBoardBridge::sharedLeaderBoardBridge();
        for (const ScoreMember& score : kScores) {
            w.Key(score.out);
            w.Int(scores->getScoreData(score.type));
        }
    }
    w.Key("Avatars");
    w.StartArray();
    const bool name = state.isProfilePartDirty(ProfileDirtyFlag::Name);
    const bool appearance = state.isProfilePartDirty(ProfileDirtyFlag::Appearance);
    // Either mark opens the avatar object, which then carries id, version and appearance index
    // too. A changed name alone thus sends those three and "Name", but no "Appearance".
    if (name || appearance) {
        w.StartObject();
        w.Key("Id");
        w.Int(state.getAvatarId());
        w.Key("Version");
        w.Int(state.getAvatarVersion());
        w.Key("AppearanceIndex");
        w.Int(StoredSettings::getInt(settings::kPlayerSkin));
        if (name)
            text("Name",
                 ApplicationInterface::base64StringEncode(StoredSettings::getString(settings::kPlayerName)));
        if (appearance)
            text("Appearance",
                 AccountInterface::getCustomAvatarString(AvatarRenderer::getCustomAvatarProperties()));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Returns without a message when nothing is marked, nobody is signed in or the network is down;
// the marks stay, so a later call can still send the parts.
void ProfileSync::postPlayerProfile() {
    AccountInterface& state = account();
    if (!state.isProfileDirty() || !AccountInterface::isPlayerAuthenticated() ||
        !NetworkManagerBridge::isInternetReachable())
        return;
    state.setProfileUploadInFlight(true);
    // Taken together with the body built below, so the marks cleared on success are those the
    // upload carried and not ones set while it was under way.
    const AccountInterface::ProfileMarks carried = state.getProfileMarks();
    const uint64_t generation = state.getAccountGeneration();
    WebServiceRequest::send(WebServiceRequest::Method::Post, AccountInterface::kProfilePath, getProfileJson(),
                            AccountInterface::kProfilePostReadTimeout, "", lifetime(),
                            [this, generation, carried](const WebServiceReply& reply) {
                                onPlayerProfilePostCompleted(reply, generation, carried);
                            });
}

void ProfileSync::onPlayerProfilePostCompleted(const WebServiceReply& reply, uint64_t generation,
                                               const AccountInterface::ProfileMarks& carried) {
    AccountInterface& state = account();
    // Cleared ahead of the generation test, otherwise a dropped reply would leave the upload
    // marked as running.
    state.setProfileUploadInFlight(false);
    if (generation != state.getAccountGeneration()) {
        eng::logMessage(eng::LogLevel::Info, kLogTag, "profile upload reply after a sign-out dropped (%d)",
                        reply.status);
        return;
    }
    if (reply.isSuccess()) {
        // Passes the snapshot so that an edit made during the upload can keep its mark and go up
        // next time.
        state.clearProfileMarks(carried);
        // A 204 reply has no body, so there is nothing to apply or announce.
        if (reply.status != 204) {
            applyDocument(reply.body, &carried);
            post(notification::PlayerProfileUpdated);
        }
        return;
    }
    AccountInterface::processClientMessage(reply.body, true);
    if (isUnreachable(reply.status))
        showFailure(
            statusTitle("Services Unreachable (%ld)", reply.status),
            "Profile update failed, please try again later.  If the problem persists please contact us "
            "using the HELP button.",
            true);
    else
        showFailure(
            statusTitle("Profile Error: %ld", reply.status),
            "There was an error trying to update your profile. Please contact us using the HELP button. " +
                AccountInterface::getErrorMessage(reply.body),
            true);
    ApplicationInterface::reportHttpError("ProfilePost", reply.status, reply.error);
}

void ProfileSync::requestPlayerProfile() {
    AccountInterface& state = account();
    WebServiceClient& client = webClient();
    // The pull time is stamped even if the call then stops because a download is already running.
    client.setLastProfileEpochPull(static_cast<long>(client.webNow()));
    if (state.isProfileDownloadInFlight()) return;
    state.setProfileDownloadInFlight(true);
    // Taken before the request goes out; applyDocument() compares against it to find parts edited
    // while waiting.
    const AccountInterface::ProfileMarks taken = state.getProfileMarks();
    const uint64_t generation = state.getAccountGeneration();
    WebServiceRequest::send(WebServiceRequest::Method::Get,
                            AccountInterface::profilePath(state.getProfileId()), "",
                            AccountInterface::kProfileGetReadTimeout, "", lifetime(),
                            [this, generation, taken](const WebServiceReply& reply) {
                                onPlayerProfileRequestCompleted(reply, generation, taken);
                            });
}

void ProfileSync::onPlayerProfileRequestCompleted(const WebServiceReply& reply, uint64_t generation,
                                                  const AccountInterface::ProfileMarks& taken) {
    AccountInterface& state = account();
    // Must be cleared before any retry, because requestPlayerProfile() returns at once while the
    // flag is set.
    state.setProfileDownloadInFlight(false);
    if (generation != state.getAccountGeneration()) {
        eng::logMessage(eng::LogLevel::Info, kLogTag, "profile download reply after a sign-out dropped (%d)",
                        reply.status);
        // Even a dropped reply settles the download. Success settles it below and a failure when
        // the alert is cancelled, while a retry leaves it open for the next attempt.
        state.onProfileDownloadSettled();
        return;
    }
    if (reply.isSuccess()) {
        LeaderBoardBridge::sharedLeaderBoardBridge()->getServerScores();
        AchievementBridge::sharedAchievementBridge()->getServerProgress();
        if (reply.status == 202) {
            // The service has no profile yet: everything goes up.
            for (int part = 1; part <= 5; ++part) state.setProfileDirty(part);
            postPlayerProfile();
        } else if (reply.status != 204) {
            applyDocument(reply.body, &taken);
            post(notification::PlayerProfileUpdated);
        }
        state.onProfileDownloadSettled();
        return;
    }
    AccountInterface::processClientMessage(reply.body, true);
    // The status test comes first, so a retry is taken only for an unreachable service. If it is
    // granted, the request starts again without an alert and the download stays unsettled.
    if (isUnreachable(reply.status) && state.takeTransportRetry(reply)) {
        requestPlayerProfile();
        return;
    }
    if (isUnreachable(reply.status))
        showFailure(
            statusTitle("Services Unreachable (%ld)", reply.status),
            "Profile Load Failed. (" + reply.error + ") If the problem persists contact us using HELP.",
            false);
    else
        showFailure(
            statusTitle("Profile Error: %ld", reply.status),
            "There was an error trying to load your profile. Please contact us using the HELP button. " +
                AccountInterface::getErrorMessage(reply.body),
            false);
    ApplicationInterface::reportHttpError("ProfileGet", reply.status, reply.error);
}

// The upload flag decides which request RETRY repeats; a repeated upload builds its body afresh
// from the current state. Any other button counts as giving up, posts the failure and, for a
// download, settles it.
void ProfileSync::showFailure(const std::string& title, const std::string& message, bool upload) {
    AMessageBox::showAlert(
        [this, upload](int button, eng::Ref*, eng::Ref*) {
            if (button == kRetryButton) {
                if (upload)
                    postPlayerProfile();
                else
                    requestPlayerProfile();
                return;
            }
            post(notification::PlayerProfileFailed);
            if (!upload) account().onProfileDownloadSettled();
        },
        title, message, captions({"CANCEL", "RETRY"}), nullptr, nullptr);
}

// Without a snapshot keeps() is false for each part, so the text overrides local changes.
void ProfileSync::processPlayerProfileJson(const std::string& text) {
    applyDocument(text, nullptr);
}

// Members are optional: one that is missing or of the wrong type leaves the local value alone and
// doesn't stop the others.
void ProfileSync::applyDocument(const std::string& text, const AccountInterface::ProfileMarks* taken) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // Text that fails to parse leaves a null document and ends here too. Empty text does so
    // without a warning.
    if (!document.IsObject()) {
        if (!text.empty())
            eng::logMessage(eng::LogLevel::Warn, kLogTag, "profile document is no JSON object");
        return;
    }
    AccountInterface& state = account();
    // A part changed on the device after the request went out is newer than the reply.
    auto keeps = [&state, taken](ProfileDirtyFlag part) {
        return taken && state.isPartMarkedSince(part, *taken);
    };

    if (const rapidjson::Value* lu = member(document, "lu"); lu && lu->IsInt64())
        state.setProfileId(lu->GetInt64());
    int number = 0;
    std::string value;
    if (readInt(document, "bpg", number)) state.setPlayerProfilePoints(number);
    if (readText(document, "si", value) && !keeps(ProfileDirtyFlag::StoreItems)) {
        // The setting must be written before the reload, which reads the purchases from that
        // cache.
        StoredSettings::setString(settings::kCachedPurchasedItems, value);
        ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
    }
    // The layout also needs the player's sync setting; with it off, the device keeps its own
    // controls.
    if (readText(document, "cl", value) && StoredSettings::getBool(settings::kSyncCachedControls) &&
        !keeps(ProfileDirtyFlag::ControlLayout)) {
        StoredSettings::setString(settings::kCachedControls, value);
        AccountInterface::applyControlVariables();
    }
    LeaderBoardBridge* scores = LeaderBoardBridge::sharedLeaderBoardBridge();
    for (const ScoreMember& score : kScores)
        if (readInt(document, score.in, number)) scores->updateLocalScore(score.type, number);
    if (readInt(document, "so", number)) state.setScoreOverride(number > 0);
    // A negative count is raised to 0.
    if (readInt(document, "umc", number)) webClient().setUnreadMessageCount(std::max(number, 0));
    if (readText(document, "gid", value)) StoredSettings::setString(settings::kPlayerGID, value);

    const rapidjson::Value* avatars = member(document, "av");
    // Only the first avatar is read. Returning here keeps what was applied above.
    if (!avatars || !avatars->IsArray() || avatars->Empty() || !(*avatars)[0].IsObject()) return;
    const rapidjson::Value& avatar = (*avatars)[0];
    if (readText(avatar, "n", value) && !keeps(ProfileDirtyFlag::Name)) {
        const std::string name = ApplicationInterface::base64StringDecode(value);
        // A name that decodes to nothing is replaced, so the stored name is never empty.
        StoredSettings::setString(settings::kPlayerName, name.empty() ? "NOOBIE" : name);
    }
    if (readInt(avatar, "id", number)) state.setAvatarId(number);
    if (readInt(avatar, "v", number)) state.setAvatarVersion(number);
    if (readInt(avatar, "ai", number) && !keeps(ProfileDirtyFlag::Appearance)) {
        // The two ends differ: an index at or above skinCountMax is skipped and the current skin
        // stays, while a negative one such as -3 is stored as 0.
        if (number >= skinCountMax) {
            eng::logMessage(eng::LogLevel::Warn, kLogTag, "profile appearance index %d out of range, skipped",
                            number);
        } else {
            // The global and the stored setting change together, so the running game and the next
            // upload agree.
            playerSkin = std::max(number, 0);
            StoredSettings::setInt(settings::kPlayerSkin, playerSkin);
        }
    }
    if (readText(avatar, "ac", value) && !keeps(ProfileDirtyFlag::Appearance)) {
        // Empty text is turned into an empty list directly, so the result doesn't depend on how
        // splitString() treats it; "1,2" gives two pieces.
        const std::vector<std::string> pieces =
            value.empty() ? std::vector<std::string>() : splitString(value, ",");
        if (pieces.size() > kAvatarValueCount) {
            eng::logMessage(eng::LogLevel::Warn, kLogTag, "profile appearance of %zu values, skipped",
                            pieces.size());
        } else {
            eng::Array* properties = eng::Array::create();
            for (const std::string& piece : pieces) properties->addObject(eng::String::create(piece));
            AvatarRenderer::saveCustomAvatarProperties(properties);
        }
    }
}

// Purchases are read again from the cached setting, so that setting must already hold what should
// apply after the sign-out.
void ProfileSync::onLoggedOut() {
    ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
    LeaderBoardBridge::sharedLeaderBoardBridge()->clearLocalScores();
}
