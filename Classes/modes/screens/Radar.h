#pragma once
// The HUD's ring of threat arrows: one arrow per player or drone id, riding
// a circle around the screen centre and pointing at its target while that
// is off screen. It lights up when the target fires or chats within range
// ("RadarAlert"), moves fast within range, or carries a flag; otherwise it
// fades. Green marks a team mate, red anybody else, a flag carrier the
// colour of the flag's team.
#include <chipmunk/chipmunk.h>

#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "modes/screens/ArrowAlert.h"

class CollisionObject;

class Radar : public eng::Node {
  public:
    // World distance within which alerts and fast movers show.
    static constexpr float kRange = 1300;
    static constexpr float kAlertMargin = 100;
    static constexpr float kLitMargin = 50;
    static constexpr float kFastSpeed = 180;
    static constexpr uint8_t kLitOpacity = 200;

    static Radar* create();
    ~Radar() override;
    bool init() override;

    void addAlert(const std::string& peerId);
    void removeAlert(const std::string& peerId);
    void onRadarAlert(eng::Ref* peerId);
    void updateStep(float dt);

    // The soldier of a player, else the drone of that id, else none.
    static CollisionObject* findCollisionObjectById(const std::string& peerId);
    // The team of the flag a player carries: 3 orange, 1 blue, 0 none.
    static int playerHasFlag(const std::string& peerId);

    ArrowAlert* getAlert(const std::string& peerId) const;
    size_t getAlertCount() const { return alerts_.size(); }
    const eng::Point& getCentre() const { return centre_; }
    float getRange() const { return range_; }

  private:
    void stepArrow(const std::string& peerId, ArrowAlert& arrow);

    std::map<std::string, eng::RefPtr<ArrowAlert>> alerts_;
    eng::Point centre_;
    float range_ = kRange;
};
