/*
 * Shows one server as two labels over the cell that BrowserRow sets up, and keeps the raw values
 * beside them for the getters. init must succeed before setData, which writes to both labels.
 */
#include "social/ServerRow.h"

#include "engine/LabelTTF.h"

ServerRow* ServerRow::create() {
    return eng::createObject<ServerRow>();
}

bool ServerRow::init() {
    if (!BrowserRow::init()) return false;
    nameLabel_ = makeLabel("", 20, eng::Point(40, 15));
    playersLabel_ = makeLabel("players: 0/0", 14, eng::Point(40, 1));
    if (!nameLabel_ || !playersLabel_) return false;
    addChild(nameLabel_, 1);
    addChild(playersLabel_, 1);
    return true;
}

void ServerRow::setData(const std::string& name, const std::string& address, int players, int maximum) {
    name_ = name;
    address_ = address;
    players_ = players;
    maximum_ = maximum;
    // The name comes from the web service: shown as it stands, never as a format.
    nameLabel_->setString(name);
    // Players 3 and maximum 16 give "players: 3/16".
    playersLabel_->setString("players: " + std::to_string(players) + "/" + std::to_string(maximum));
}
