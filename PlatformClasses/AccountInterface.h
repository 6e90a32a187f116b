#pragma once
// The account client of the game's web service: the stored account (e-mail
// and flags in the stored settings, the secret in the credential store), the
// header set of every web-service request, the in-memory session token,
// sign-up, sign-in with a pass code, a password or a sign-in link, quiet
// sign-in with the stored credentials, sign-out, and the state of the
// player's profile (dirty marks, ids, points, the control layout text).
//
// Outcomes are notifications (shell/NotificationNames.h: "CODE_ACCEPT",
// "CODE_FAIL", "EMAIL_ACCEPT" with a boxed integer, "EMAIL_FAIL",
// "RESEND_ACCEPT", "RESEND_FAIL", "LOGIN_CANCEL", "LOGIN_SUCCESS",
// "PLAYER_PROFILE_UPDATED", "PLAYER_PROFILE_FAILED", "SIGN_IN_SETTLED"),
// modal alerts and event reports. Everything runs on the engine's thread.
//
// The profile requests live a layer higher (account/ProfileSync.h) and are
// reached through AccountProfileLink; the web session is the network
// manager's, reached through WebSessionLink. A reply that arrives after a
// sign-out (or after a sign-in link switched the account) is dropped.
// Secrets never reach a log line, an event report or an alert.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Ref.h"

class AccountProfileLink;
class WebSessionLink;
struct WebServiceReply;

// The parts of the profile that a screen marks as changed.
enum class ProfileDirtyFlag : int {
    Changed = 0,  // only the overall mark
    Appearance = 1,
    Name = 2,
    StoreItems = 3,
    Scores = 4,
    ControlLayout = 5,
};

class AccountInterface {
  public:
    static constexpr const char* kAccountCreatePath = "/corvanta/api/account/create";
    static constexpr const char* kLoginPath = "/games/brambleton2/api/login";
    static constexpr const char* kProfilePath = "/games/brambleton2/api/profile";
    static constexpr int kSignUpReadTimeout = 20;
    static constexpr int kLoginReadTimeout = 20;
    static constexpr int kProfileGetReadTimeout = 15;
    static constexpr int kProfilePostReadTimeout = 20;
    // Automatic retries after a secure-transport failure, for the sign-in and
    // the profile download together.
    static constexpr int kMaxTransportRetries = 5;

    // Made and started on first use; lives until the process ends.
    static AccountInterface* getInstance();
    static AccountInterface* sharedAccountInterface() { return getInstance(); }
    // What every start does (also on creation): the in-memory state back to
    // its start values, "HAS_PLAYER_AUTHENTICATED" false, "PLAYER_COUNT" "?",
    // plain secrets moved into the credential store, "LOGIN" observed, a
    // pending sign-in link handled.
    void start();

    // Stored account.
    static std::string getPlayerEmail();
    // Lower-cased, without leading or trailing spaces.
    static void setPlayerEmail(const std::string& email);
    // The account secret (pass code or password), from the credential store.
    static std::string getPlayerCode();
    // Trimmed of spaces; an empty secret erases the entry and turns automatic sign-in off.
    static void setPlayerCode(const std::string& code);
    // The stored e-mail, else the claimed client identity.
    static std::string getPlayerIdentity();
    // E-mail and secret both stored.
    static bool hasCredentials();
    static bool autoLoginEnabled();
    static bool isPlayerEmailSubmitted();
    // Storing false also stores "PLAYER_ACCOUNT_EXISTS" false.
    static void setPlayerEmailSubmitted(bool submitted);
    // The setting "HAS_PLAYER_AUTHENTICATED".
    static bool isPlayerAuthenticated();
    // A profile download, a profile upload or a sign-in is in flight.
    static bool isRequestingWebService();

    // The web session's token: memory only, never stored or logged.
    static const std::string& getSessionToken();
    static void setSessionToken(const std::string& token);

    // Addresses: the web service's base address and the account paths.
    static std::string getBaseURL();
    static std::string getAccountCreateURL();
    static std::string getLoginURL();
    static std::string getProfileURL();
    static std::string getProfileURL(long long id);
    static std::string profilePath(long long id);

    // Header lines, appended in this order by setDefaultCorvantaHttpHeader:
    // the JSON content lines, the Basic authorization line when identity and
    // secret are both known, the "Session-Token" line when a token is held.
    static void setContentJsonHttpHeader(std::vector<std::string>& headers);
    static void setBasicAuthHttpHeader(const std::string& identity, const std::string& secret,
                                       std::vector<std::string>& headers);
    static void setSessionHttpHeader(std::vector<std::string>& headers);
    static void setDefaultBasicAuthHttpHeader(std::vector<std::string>& headers);
    static void setDefaultCorvantaHttpHeader(std::vector<std::string>& headers);

    // The network manager's web session; it registers itself.
    static void setWebSessionLink(WebSessionLink* link);
    static WebSessionLink* getWebSessionLink();
    // The profile half; it registers itself when installed.
    static void setProfileLink(AccountProfileLink* link);
    static AccountProfileLink* getProfileLink();

    // Sign-in. While signed in with a valid session it counts as accepted at
    // once ("CODE_ACCEPT"); without a secret it does nothing; otherwise it
    // sends the sign-in request (silent: no "Code Accepted!" alert). Its reply
    // must carry a complete web session ("st", "ttl" above 0, "pct", "sct").
    void login(bool silent);
    // Sign-in with a link's [e-mail, code].
    void login(eng::Array* link);
    // Sign-up for the stored e-mail; recover asks for a new code or a password reset.
    void postEmail(bool recover);
    // Sign-out: the stored account, its caches and dirty marks cleared, the web session dropped.
    void logout();
    // Sign-out that keeps the stored e-mail (after a 401).
    void clearSession();

    // Sign-in by link: the pending link of "URL_EMAIL" and "URL_CODE", and
    // the "LOGIN" notification. A link for another account than the stored
    // one, or arriving when no e-mail is stored, asks before it signs in.
    void checkLoginViaURL();
    void onLoginURL(eng::Ref* link);
    void loginOverrideHandler(int button, eng::Ref* link, eng::Ref* unused);
    // True while a link's question is open.
    bool isAwaitingLinkConfirmation() const { return linkQuestionOpen_; }

    bool isLoginInFlight() const { return loginInFlight_; }
    bool isSignUpInFlight() const { return signUpInFlight_; }
    // From a sign-in request until it has settled ("SIGN_IN_SETTLED"): the
    // failure alert answered without RETRY, or the sign-in accepted and its
    // profile download done, whatever it brought. The title screen waits on it.
    bool isSignInPending() const { return signInPending_; }

    // Alert callbacks (the pressed button's index first) and outcome posts.
    void errMessageBoxHandler(int button, eng::Ref*, eng::Ref*);
    void emailFailureHandler(int button, eng::Ref*, eng::Ref*);
    void resendFailureHandler(int button, eng::Ref*, eng::Ref*);
    void codeSuccessHandler(int button, eng::Ref*, eng::Ref*);
    void emailSuccessHandler(int accountExists);
    void resendSuccessHandler();
    void codeFailureHandler();

    // Server texts of a reply body: "ct"/"cm" (shown as an alert when asked),
    // "message" (shown under "ERROR"), and the text a failure alert quotes.
    static std::string processClientMessage(const std::string& body, bool show);
    static std::string processErrorMessage(const std::string& body, bool show);
    static std::string getErrorMessage(const std::string& body);

    // The secure-transport retry count shared by the sign-in and the profile
    // download. True (and the count raised) when the reply is a secure-
    // transport failure that may still be retried.
    bool takeTransportRetry(const WebServiceReply& reply);
    int getTransportRetryCount() const { return transportRetries_; }

    // Changes at every sign-out and account switch; a reply that finds
    // another value than at its send is dropped.
    uint64_t getAccountGeneration() const { return generation_; }

    // Dirty marks: index 0 the overall mark, 1 to 5 the parts. Each mark
    // holds the running number of the call that set it (0: not marked), so
    // that a request clears only the marks it carried.
    using ProfileMarks = std::array<uint64_t, 6>;
    // Sets the part's mark (1 to 5) and the overall mark; any other value
    // sets only the overall mark.
    void setProfileDirty(ProfileDirtyFlag flag);
    void setProfileDirty(int flag);
    bool isProfileDirty() const { return marks_[0] != 0; }
    bool isProfilePartDirty(ProfileDirtyFlag flag) const;
    const ProfileMarks& getProfileMarks() const { return marks_; }
    // Clears each mark that still holds the number it had in carried.
    void clearProfileMarks(const ProfileMarks& carried);
    void clearAllProfileMarks() { marks_ = {}; }
    // The part was marked after the given marks were taken.
    bool isPartMarkedSince(ProfileDirtyFlag flag, const ProfileMarks& taken) const;

    // Profile state kept by the profile half.
    long long getProfileId() const { return profileId_; }
    void setProfileId(long long id) { profileId_ = id; }
    int getAvatarId() const { return avatarId_; }
    void setAvatarId(int id) { avatarId_ = id; }
    int getAvatarVersion() const { return avatarVersion_; }
    void setAvatarVersion(int version) { avatarVersion_ = version; }
    // Battle points of the downloaded profile (0 until one is downloaded).
    int getPlayerProfileData() const { return profilePoints_; }
    void setPlayerProfilePoints(int points) { profilePoints_ = points; }
    // True while the profile's scores override the leaderboard fetch.
    bool isScoreOverride() const { return scoreOverride_; }
    void setScoreOverride(bool on) { scoreOverride_ = on; }
    bool isProfileDownloadInFlight() const { return downloadInFlight_; }
    void setProfileDownloadInFlight(bool on) { downloadInFlight_ = on; }
    bool isProfileUploadInFlight() const { return uploadInFlight_; }
    void setProfileUploadInFlight(bool on) { uploadInFlight_ = on; }
    // Profile id, avatar id and avatar version back to 0.
    void clearProfileData();

    // The profile requests (through the profile half; nothing without it).
    void postPlayerProfile();
    void requestPlayerProfile();
    std::string getProfileJson() const;
    void processPlayerProfileJson(const std::string& text);
    // The profile half's download has settled (ends a pending sign-in).
    void onProfileDownloadSettled();

    // The texts of an array of strings joined with ",".
    static std::string getCustomAvatarString(eng::Array* values);
    // "CachedControls" written from the control globals: "1", then the six
    // scales and the fourteen coordinates, each with two decimals.
    static void saveControlVariables();
    // Sets the control-layout globals from the stored layout: the per-key
    // values ("FirePadScl", "LeftPadX", ...), each with its launch default,
    // replaced by "CachedControls" when that text is valid. Scales are kept
    // between 0.4 and 1.5 and positions on the screen.
    static void applyControlVariables();

  private:
    AccountInterface() = default;
    void sendLogin();
    void onLoginRequestCompleted(const WebServiceReply& reply, uint64_t generation);
    void onPostEmailRequestCompleted(const WebServiceReply& reply, uint64_t generation);
    void showLoginFailure(const std::string& title, const std::string& message, bool onlyOk);
    void settleSignIn();
    void moveSecretsIntoCredentialStore();

    bool silentLogin_ = false;
    bool recover_ = false;
    bool loginInFlight_ = false;
    bool signUpInFlight_ = false;
    bool downloadInFlight_ = false;
    bool uploadInFlight_ = false;
    bool signInPending_ = false;
    bool linkQuestionOpen_ = false;
    int transportRetries_ = 0;
    uint64_t generation_ = 1;
    long long profileId_ = 0;
    int avatarId_ = 0;
    int avatarVersion_ = 0;
    int profilePoints_ = 0;
    bool scoreOverride_ = false;
    ProfileMarks marks_{};
    uint64_t markSerial_ = 0;
};
