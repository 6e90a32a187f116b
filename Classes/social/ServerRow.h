#pragma once
// One custom server in the server browser: its name, "players: %d/%d" and
// the address that JOIN hands on.
#include <string>

#include "social/BrowserRow.h"

class ServerRow : public BrowserRow {
  public:
    static ServerRow* create();
    bool init() override;

    void setData(const std::string& name, const std::string& address, int players, int maximum);

    const std::string& getName() const { return name_; }
    const std::string& getAddress() const { return address_; }
    int getPlayerCount() const { return players_; }
    int getMaxPlayers() const { return maximum_; }
    eng::LabelTTF* getNameLabel() const { return nameLabel_; }
    eng::LabelTTF* getPlayersLabel() const { return playersLabel_; }

  private:
    eng::LabelTTF* nameLabel_ = nullptr;
    eng::LabelTTF* playersLabel_ = nullptr;
    std::string name_;
    std::string address_;
    int players_ = 0;
    int maximum_ = 0;
};
