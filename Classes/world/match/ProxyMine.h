#pragma once
// A proximity mine on the map: it arms after 1.5 s, blinks while armed and
// goes off half a second after the local soldier comes within 110 points.
// Every device tests only its own local soldier; the device that sets a mine
// off reports the blast and the removal. It expires by itself after 120 s.
// Owned and stepped by the effects manager.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

class ProxyMine : public eng::Node {
  public:
    static ProxyMine* create();
    ~ProxyMine() override;
    bool init() override;

    void reset(cpVect position, const std::string& owner, int type, int mineId);
    void updateStep(float dt);
    // Ends the mine once: a real blast when `detonate`, else a harmless one.
    void removeMine(bool detonate);
    // Ends the mine without a word (a peer reported its end).
    void markDead() { alive_ = false; }

    // The name of the mine on every device: "owner:id".
    std::string getMineName() const;
    bool isAlive() const { return alive_; }
    bool isTriggered() const { return triggered_; }
    bool isArmed() const { return alive_ && age_ > 1.5f && !triggered_; }
    float getAge() const { return age_; }
    int getMineId() const { return mineId_; }
    int getFrameIndex() const { return frameIndex_; }
    const std::string& getOwner() const { return owner_; }
    cpVect getCentre() const { return cpv(getPositionX(), getPositionY()); }

  private:
    void showFrame(int index);

    eng::RefPtr<eng::Sprite> sprite_;
    std::string owner_;
    int mineId_ = 0;
    float age_ = 0;
    float blinkTimer_ = 0;
    int type_ = 0;
    eng::Rect frameRects_[3];
    int frameIndex_ = 0;
    bool alive_ = false;
    bool triggered_ = false;
};
