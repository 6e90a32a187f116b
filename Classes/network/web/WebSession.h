#pragma once
// The web session: asked for at the service (or through the account
// client's quiet sign-in when account credentials are stored), kept until it
// is dropped, retried after each failed reply while a client identity
// exists and the internet is reachable: 5 s after the first failure, twice
// as long after each further one in a row, at most 5 minutes; a complete
// session starts the count again. The tokens are credentials: held in
// memory only, never logged, stored or shown. A failed session keeps the
// private client token at its placeholder; the failure is only logged.
#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>

#include "shell/WebServiceRequest.h"

class WebContext;

class WebSession {
  public:
    static constexpr const char* kPrivateClientTokenPlaceholder = "StandardPhone";
    static constexpr const char* kPath = "/games/brambleton2/api/session/create";
    static constexpr const char* kTag = "POST Request -> Create Session";
    static constexpr float kRetryDelay = 5.0f;
    static constexpr float kLongestRetryDelay = 300.0f;

    // retry runs the network manager's requestWebSession; invalidate drops
    // the session together with everything that belongs to it.
    WebSession(WebContext& context, std::function<void()> retry, std::function<void()> invalidate);

    void requestWebSession();
    void rescheduleWebSessionRequest();
    // The wait before the next retry, after the failures so far in a row.
    float getRetryDelay() const;
    // Shows a reply's "cm" as "Server Alert"; true when "sk" is also true:
    // then the reply is not processed further.
    bool processClientMessageFromJsonDoc(const rapidjson::Value& document) const;
    void processSessionResponseFromJsonDoc(const rapidjson::Value& document);

    // The current time is before the session's expiry.
    bool checkCurrentSessionIsValid() const;
    bool hasCompletedSessionRequest() const { return acquired_ && !privateClientToken_.empty(); }
    bool isRequestingSession() const { return requesting_; }
    bool isSessionAcquired() const { return acquired_; }
    const std::string& getPrivateClientToken() const { return privateClientToken_; }
    bool hasSharedClientToken() const { return !sharedClientToken_.empty(); }
    int32_t getSessionTtl() const { return ttl_; }
    int64_t getSessionEpoch() const { return epoch_; }
    // What the last failed session reply lacked or its status, for diagnostics.
    const std::string& getLastFailure() const { return lastFailure_; }

    // The session part of dropping the web session: the tokens, the time to
    // live and the expiry, so that a new session is asked for at once.
    void reset();

  private:
    void onRequestCorvantaWebSessionCompleted(const WebServiceReply& reply);
    // Token, time to live and both client tokens are all there.
    bool isComplete() const;
    std::string incompleteDescription() const;

    WebContext& context_;
    std::function<void()> retry_;
    std::function<void()> invalidate_;
    bool requesting_ = false;
    bool acquired_ = false;
    int32_t ttl_ = -1;
    int64_t epoch_ = 0;
    std::string privateClientToken_ = kPrivateClientTokenPlaceholder;
    // The placeholder is no token: completeness asks for one received.
    bool privateClientTokenReceived_ = false;
    std::string sharedClientToken_;
    std::string lastFailure_;
    int failuresInARow_ = 0;
};
