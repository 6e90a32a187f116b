#pragma once
// One line of the message feed: opaque for its duration, then fading out at
// 100 opacity units a second.
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class LabelTTF;
}

class TextEventRow : public eng::Node {
  public:
    static TextEventRow* create();
    bool init() override;

    void setLine(const std::string& text, const eng::Color3B& colour, float seconds);
    void updateStep(float dt);

    eng::LabelTTF* getLabel() const { return label_; }
    float getAge() const { return age_; }
    float getDuration() const { return duration_; }
    // The label's opacity (0 without a label).
    int getLineOpacity() const;

  private:
    float age_ = 0;
    float duration_ = 0;
    eng::LabelTTF* label_ = nullptr;
};
