#pragma once
// What the account client needs of the network manager's web session, which
// lives in a higher layer: the network manager registers itself here.
#include <rapidjson/document.h>

class WebSessionLink {
  public:
    // The current time is before the session's expiry.
    virtual bool checkCurrentSessionIsValid() const = 0;
    // Takes the session fields of a sign-in or session reply.
    virtual void processSessionResponseFromJsonDoc(const rapidjson::Value& document) = 0;
    // Drops the web session and what belongs to it.
    virtual void invalidateCorvantaSession() = 0;

  protected:
    ~WebSessionLink() = default;
};
