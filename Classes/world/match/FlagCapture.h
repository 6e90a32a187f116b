#pragma once
// The capture-the-flag work of the world weapon manager: which team may take
// which flag, how many of each flag soldiers carry, the capture of a carried
// flag at its team's base by the local soldier, the removal of duplicate
// flags, and (on the leader) the placing of each flag at its post 5 s after
// it has gone. Team 3 scores with the blue flag, team 1 with the orange one.
//
// A map without both posts and both bases gets no flags, so nobody can
// score at a base the map does not have.
#include <chipmunk/chipmunk.h>

#include <functional>
#include <optional>

#include "engine/Dictionary.h"
#include "engine/Ref.h"
#include "weapons/ItemType.h"

class Item;
class MapManager;
class Weapon;

class FlagCapture {
  public:
    static constexpr int kTeamA = 1;
    static constexpr int kTeamB = 3;
    static constexpr double kCaptureDistance = 40;
    static constexpr double kCaptureSpeedLimit = 200;
    static constexpr float kRespawnTime = 5;

    // Registers a new item in the world (the weapon manager's addItem).
    using AddItem = std::function<void(Item*)>;

    FlagCapture() = default;
    // Reads the posts and bases of the map.
    void readMap(const MapManager& map);

    // The flag this team scores with.
    static bool isTeamFlagType(const Weapon* weapon, int team);
    // May a soldier of this team take this loose item? Flags only go to the team that scores with them.
    static bool mayTake(const Weapon* weapon, int team);
    // Flags of the kind carried by soldiers (primary and secondary weapons).
    static int doesPlayerFlagExist(ItemType kind);

    // The first step of the weapon manager's frame, in flag matches.
    void captureStep();
    // Inside the leader's spawning step, in flag matches.
    void respawnStep(float dt, const AddItem& addItem);
    // A registered flag visited by the upkeep holds its kind's timer.
    void holdTimer(ItemType kind);
    Weapon* createFlag(eng::Dictionary* post, ItemType kind, const AddItem& addItem);

    bool hasPosts() const { return blueFlagPost_ && orangeFlagPost_; }
    bool hasBases() const { return team1Base_.has_value() && team3Base_.has_value(); }
    float getBlueFlagTimer() const { return blueFlagTimer_; }
    float getOrangeFlagTimer() const { return orangeFlagTimer_; }

  private:
    eng::RefPtr<eng::Dictionary> blueFlagPost_;
    eng::RefPtr<eng::Dictionary> orangeFlagPost_;
    std::optional<cpVect> team1Base_;
    std::optional<cpVect> team3Base_;
    float blueFlagTimer_ = 0;
    float orangeFlagTimer_ = 0;
};
