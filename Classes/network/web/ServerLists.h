#pragma once
// The quick-play server list, the custom server list and the rooms of the
// chosen custom server, fetched from the web service. Each reply that carries
// its list replaces it whole; a failure keeps it. A transport failure naming
// SSL is re-sent at once, at most five times in a row for the three lists
// together. The request delegates hear every outcome.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "network/web/CustomRoomListObject.h"
#include "network/web/CustomServerListObject.h"
#include "network/web/ServerListObject.h"
#include "shell/WebServiceRequest.h"

class WebContext;

class ServerLists {
  public:
    static constexpr const char* kQuickPlayPath = "/games/brambleton2/api/quickplay/servers/config";
    static constexpr const char* kCustomServerPath = "/games/brambleton2/api/custom/servers/config";
    static constexpr const char* kCustomRoomPath = "/games/brambleton2/api/custom/rooms/config";
    static constexpr int kReadTimeout = 10;
    static constexpr int kMaxSslRetries = 5;

    explicit ServerLists(WebContext& context) : context_(context) {}

    void updateQPServerList();
    void updateCustomServerList();
    void updateCustomRoomList();
    bool isRequestingQPServerList() const { return qpRequesting_; }
    bool isRequestingCustomServerList() const { return customServerRequesting_; }
    bool isRequestingCustomRoomList() const { return customRoomRequesting_; }

    const std::vector<ServerListObject>& getQuickServerList() const { return quickServers_; }
    const std::vector<CustomServerListObject>& getCustomServerList() const { return customServers_; }
    const std::vector<CustomRoomListObject>& getCustomRoomList() const { return customRooms_; }
    int32_t getQuickplayPopulation() const { return quickplayPopulation_; }
    // Seconds since the last room list with at least one room arrived.
    int64_t getCustomRoomAge() const;
    // Cluster data of the quick-play servers, for the game-server authentication.
    const std::string& getClusterData() const { return clusterData_; }
    int64_t getQPServerLastUpdate() const { return qpLastUpdate_; }
    int64_t getCustomServerLastUpdate() const { return customServerLastUpdate_; }
    int64_t getCustomRoomLastUpdate() const { return customRoomLastUpdate_; }
    int getSslRetryCount() const { return sslRetries_; }

    // The address of the custom server chosen for custom play (the transport's).
    void setCustomServerSource(std::function<std::string()> source) { customServer_ = std::move(source); }

    // Dropping the web session resets the three stamps and the room list time.
    void reset();

  private:
    std::string listBody(int64_t lastUpdate, const std::string* server) const;
    // True when the failure is re-sent instead of being handled.
    bool retriesAfterSsl(const WebServiceReply& reply);
    void onQPServerListRequestCompleted(const WebServiceReply& reply);
    void onCustomServerListRequestCompleted(const WebServiceReply& reply);
    void onCustomRoomListRequestCompleted(const WebServiceReply& reply);

    WebContext& context_;
    bool qpRequesting_ = false;
    bool customServerRequesting_ = false;
    bool customRoomRequesting_ = false;
    std::vector<ServerListObject> quickServers_;
    std::vector<CustomServerListObject> customServers_;
    std::vector<CustomRoomListObject> customRooms_;
    int64_t qpLastUpdate_ = 0;
    int64_t customServerLastUpdate_ = 0;
    int64_t customRoomLastUpdate_ = 0;
    int64_t customRoomTimeStamp_ = 0;
    int32_t quickplayPopulation_ = 0;
    std::string clusterData_;
    int sslRetries_ = 0;
    std::function<std::string()> customServer_;
};
