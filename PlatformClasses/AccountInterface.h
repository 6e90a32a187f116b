#pragma once
// The account client as far as the shell, the match world and the network
// manager use it: the stored account, the header set of every web-service
// request, the in-memory session token, the quiet sign-in and the sign-out.
// The account screens complete it (sign-up, the sign-in dialog and its
// alerts, secure-transport retries, the profile).
#include <string>
#include <vector>

#include "engine/Array.h"

class WebSessionLink;
struct WebServiceReply;

class AccountInterface {
  public:
    static AccountInterface* sharedAccountInterface();

    // The texts of an array of strings joined with ",".
    static std::string getCustomAvatarString(eng::Array* values);
    // The setting "PLAYER_EMAIL".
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
    // The setting "HAS_PLAYER_AUTHENTICATED".
    static bool isPlayerAuthenticated();
    static void setPlayerEmailSubmitted(bool submitted);

    // The web session's token: memory only, never stored or logged.
    static const std::string& getSessionToken();
    static void setSessionToken(const std::string& token);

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

    // Sign-in: counts as accepted at once while signed in with a valid
    // session ("CODE_ACCEPT"); otherwise, when a secret is stored, sends the
    // sign-in request, whose reply carries a web session.
    void login(bool silent);
    bool isLoginInFlight() const { return loginInFlight_; }
    // Sign-out: the stored account and its caches are cleared, the web session dropped.
    void logout();
    // Sign-out that keeps the stored e-mail.
    void clearSession();

    // True while the profile's scores override the leaderboard fetch.
    bool isScoreOverride() const { return scoreOverride_; }
    void setScoreOverride(bool on) { scoreOverride_ = on; }
    // Battle points of the downloaded profile (0 until one is downloaded).
    int getPlayerProfileData() const { return profilePoints_; }
    void setPlayerProfilePoints(int points) { profilePoints_ = points; }

    // Sets the control-layout globals from the stored layout: the per-key
    // values ("FirePadScl", "LeftPadX", ...), each with its launch default,
    // replaced by the profile's text "CachedControls" when that is valid.
    void applyControlVariables() const;

  private:
    AccountInterface() = default;
    void onLoginRequestCompleted(const WebServiceReply& reply);

    bool scoreOverride_ = false;
    int profilePoints_ = 0;
    bool silentLogin_ = false;
    bool loginInFlight_ = false;
};
