#pragma once
// The account client (sign-up, sign-in, profile) as far as the shell and the
// match world read it; the account screens complete it.
#include <string>

#include "engine/Array.h"

class AccountInterface {
  public:
    static AccountInterface* sharedAccountInterface();

    // The texts of an array of strings joined with ",".
    static std::string getCustomAvatarString(eng::Array* values);
    // The setting "PLAYER_EMAIL".
    std::string getPlayerEmail() const;
    // The setting "HAS_PLAYER_AUTHENTICATED".
    bool isPlayerAuthenticated() const;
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
    bool scoreOverride_ = false;
    int profilePoints_ = 0;
};
