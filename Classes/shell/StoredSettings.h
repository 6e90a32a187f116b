#pragma once
// The table of stored-setting keys and their defaults. Readers go through
// here so that an absent key reads as the table's default; the pass codes are
// kept in the credential store under the same key names and never in the
// plain settings. Keys not in the table read as false, 0 or "".
#include <string>
#include <string_view>

namespace settings {
// Display, sound and general flags.
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kBlood = "Blood";
inline constexpr const char* kRetinaMode = "RetinaMode";
inline constexpr const char* kViewMode = "ViewMode";
inline constexpr const char* kScoreSync = "ScoreSync";
inline constexpr const char* kTOSAccepted = "TOSAccepted";
inline constexpr const char* kChatMask = "ChatMask";
inline constexpr const char* kFlashNews = "FlashNews";
inline constexpr const char* kQuitCount = "QuitCount";
inline constexpr const char* kAdCount2 = "AdCount2";
inline constexpr const char* kAdCount3 = "AdCount3";
inline constexpr const char* kAdCount4 = "AdCount4";
// Control layout.
inline constexpr const char* kInputSwap = "InputSwap";
inline constexpr const char* kInputMoveType = "InputMoveType";
inline constexpr const char* kInputAimType = "InputAimType";
inline constexpr const char* kInputMoveInvert = "InputMoveInvert";
inline constexpr const char* kInputAimInvert = "InputAimInvert";
inline constexpr const char* kFirePadScl = "FirePadScl";
inline constexpr const char* kMovePadScl = "MovePadScl";
inline constexpr const char* kGrenadeScl = "GrenadeScl";
inline constexpr const char* kPunchScl = "PunchScl";
inline constexpr const char* kZoomScl = "ZoomScl";
inline constexpr const char* kReloadScl = "ReloadScl";
inline constexpr const char* kLeftPadX = "LeftPadX";
inline constexpr const char* kLeftPadY = "LeftPadY";
inline constexpr const char* kRightPadX = "RightPadX";
inline constexpr const char* kRightPadY = "RightPadY";
inline constexpr const char* kGrenadePosX = "GrenadePosX";
inline constexpr const char* kGrenadePosY = "GrenadePosY";
inline constexpr const char* kPunchPosX = "PunchPosX";
inline constexpr const char* kPunchPosY = "PunchPosY";
inline constexpr const char* kReloadPosX = "ReloadPosX";
inline constexpr const char* kReloadPosY = "ReloadPosY";
inline constexpr const char* kZoomPosX = "ZoomPosX";
inline constexpr const char* kZoomPosY = "ZoomPosY";
inline constexpr const char* kPickPosX = "PickPosX";
inline constexpr const char* kPickPosY = "PickPosY";
inline constexpr const char* kCachedControls = "CachedControls";
inline constexpr const char* kSyncCachedControls = "SyncCachedControls";
// Player and profile.
inline constexpr const char* kPlayerName = "PlayerName";
inline constexpr const char* kPlayerSkin = "PlayerSkin";
inline constexpr const char* kPlayerGID = "PlayerGID";
inline constexpr const char* kAvatarPropFormat = "avatarProp%d";
inline constexpr const char* kCachedPurchasedItems = "CachedPurchasedItems";
inline constexpr const char* kPlayerEmail = "PLAYER_EMAIL";
inline constexpr const char* kPlayerCode = "PLAYER_CODE";
inline constexpr const char* kPlayerCount = "PLAYER_COUNT";
inline constexpr const char* kAutoLogin = "AUTO_LOGIN";
inline constexpr const char* kHasPlayerAuthenticated = "HAS_PLAYER_AUTHENTICATED";
inline constexpr const char* kPlayerEmailSubmitted = "PLAYER_EMAIL_SUBMITTED";
inline constexpr const char* kPlayerAccountExists = "PLAYER_ACCOUNT_EXISTS";
inline constexpr const char* kUrlEmail = "URL_EMAIL";
inline constexpr const char* kUrlCode = "URL_CODE";
inline constexpr const char* kClaimedClientIdentity = "ClaimedClientIdentityClear";
inline constexpr const char* kDeviceIdentity = "DeviceIdentityClear";
// Scores, progress and caches.
inline constexpr const char* kBest = "BEST";
inline constexpr const char* kBestCoop = "BESTCOOP";
inline constexpr const char* kScorePostNeeded = "SCORE_POST_NEEDED";
inline constexpr const char* kLeaderboardKeyFormat = "LBKey.%s";
inline constexpr const char* kCheckSync = "CHECK_SYNC";
inline constexpr const char* kShowCheckSync = "SHOW_CHECK_SYNC";
inline constexpr const char* kFriendCache = "FriendCache";
inline constexpr const char* kRecentPlayers = "RecentPlayers";
// Key text of the enciphered storage (the stored server list).
inline constexpr const char* kStorageCipherKey = "StorageCipherKey";
inline constexpr const char* kDefaultStorageCipherKey = "abc::vector";
// Base address of the web service, without a trailing slash; empty until the
// product is configured (tests point it at a local server).
inline constexpr const char* kWebServiceBaseURL = "WebServiceBaseURL";
// A PEM file of the authorities the web service's certificate is checked
// against in place of the system's; empty for the system's (tests and a local
// stand-in of the service use their own).
inline constexpr const char* kWebServiceAuthority = "WebServiceAuthority";
}  // namespace settings

class StoredSettings {
  public:
    static bool getBool(std::string_view key);
    static int getInt(std::string_view key);
    static float getFloat(std::string_view key);
    // Credential keys are read from the credential store.
    static std::string getString(std::string_view key);

    static void setBool(std::string_view key, bool value);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    // Credential keys are written to the credential store only.
    static void setString(std::string_view key, const std::string& value);

    // "PLAYER_CODE" and "URL_CODE".
    static bool isCredentialKey(std::string_view key);

    static bool defaultBool(std::string_view key);
    static int defaultInt(std::string_view key);
    static float defaultFloat(std::string_view key);
    static std::string defaultString(std::string_view key);
};
