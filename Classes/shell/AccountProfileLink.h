#pragma once
// What the account client needs of its profile half, which lives in a
// higher layer (it reaches the purchases, the avatar, the leader boards and
// the network manager): that half registers itself here. Without it the
// profile operations do nothing.
#include <string>

class AccountProfileLink {
  public:
    virtual void postPlayerProfile() = 0;
    virtual void requestPlayerProfile() = 0;
    virtual std::string getProfileJson() const = 0;
    virtual void processPlayerProfileJson(const std::string& text) = 0;
    // After a sign-out emptied the stored caches: the owned upgrades are
    // rebuilt from them and the local scores zeroed.
    virtual void onLoggedOut() = 0;

  protected:
    ~AccountProfileLink() = default;
};
