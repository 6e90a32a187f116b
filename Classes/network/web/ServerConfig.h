#pragma once
// The app configuration of the web service: pulled by the main menu once per
// interval, read defensively, handed whole to the activity, and the
// promotion flags set unless the service asks for cross-promotion.
#include <cstdint>
#include <string>

#include "shell/WebServiceRequest.h"

class WebContext;

class ServerConfig {
  public:
    static constexpr const char* kPath = "/games/brambleton2/api/app/general/config";
    static constexpr int kReadTimeout = 10;
    static constexpr int32_t kDefaultInterval = 60;
    static constexpr const char* kDefaultContactEmail = "support@corvanta.invalid";

    explicit ServerConfig(WebContext& context) : context_(context) {}

    void updateServerConfig();
    bool isRequesting() const { return requesting_; }

    int64_t getConfigLastUpdate() const { return lastUpdate_; }
    int32_t getConfigUpdateInterval() const { return configInterval_; }
    int64_t getLastConfigEpochPull() const { return configEpoch_; }
    void setLastConfigEpochPull(int64_t epoch) { configEpoch_ = epoch; }
    int32_t getProfileUpdateInterval() const { return profileInterval_; }
    int64_t getLastProfileEpochPull() const { return profileEpoch_; }
    void setLastProfileEpochPull(int64_t epoch) { profileEpoch_ = epoch; }
    int32_t getNewsEpoch() const { return newsEpoch_; }
    bool getShowXPromo() const { return showXPromo_; }
    bool getShowAskButton() const { return showAskButton_; }
    const std::string& getContactEmail() const { return contactEmail_; }

    // What dropping the web session resets: the stamp, both pull times and
    // intervals, cross-promotion and the ask button.
    void reset();

  private:
    void onServerConfigRequestCompleted(const WebServiceReply& reply);

    WebContext& context_;
    bool requesting_ = false;
    int64_t lastUpdate_ = 0;
    int64_t configEpoch_ = 0;
    int32_t configInterval_ = kDefaultInterval;
    int64_t profileEpoch_ = 0;
    int32_t profileInterval_ = kDefaultInterval;
    int32_t newsEpoch_ = 0;
    bool showXPromo_ = false;
    bool showAskButton_ = true;
    std::string contactEmail_ = kDefaultContactEmail;
};
