#pragma once
// The room list a custom game server keeps on disk for the web service's
// room browser: a JSON array with one object per room ("key", "name",
// "private", "players", "maxPlayers", "inGame", "gameTime" (the match
// length), "secondsLeft" (of a match running there), "map", "gameType",
// "host"), never a password. It is written whole to a file
// beside the target and renamed over it, so a reader never sees half a
// list; it is rewritten whenever the rooms change and at least every 5 s.
#include <cstdint>
#include <string>
#include <vector>

#include "CustomRooms.h"

class RoomsFile {
  public:
    static constexpr uint32_t kRefreshMs = 5000;

    explicit RoomsFile(std::string path) : path_(std::move(path)) {}

    static std::string toJson(const std::vector<CustomRooms::Listing>& rooms);
    // False when the file could not be written (the old one stays).
    bool write(const std::vector<CustomRooms::Listing>& rooms) const;
    // Writes when the rooms changed since the last write or kRefreshMs went by.
    void update(const CustomRooms& rooms, uint32_t nowMs);
    const std::string& getPath() const { return path_; }
    uint64_t getWrites() const { return writes_; }

  private:
    std::string path_;
    bool written_ = false;
    uint64_t version_ = 0;
    uint32_t lastMs_ = 0;
    uint64_t writes_ = 0;
};
