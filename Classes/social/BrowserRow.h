#pragma once
// What a row of the server and room lists shares: the row image
// "b03_left.png" (lower-left anchor, scale 0.8, at the row's origin) that is
// tinted green while the row is the selected one.
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {
class LabelTTF;
}

class BrowserRow : public eng::Node {
  public:
    static constexpr float kImageScale = 0.8f;

    bool init() override;
    eng::Sprite* getSprite() const { return sprite_; }
    void setSelected(bool selected);
    // Name label and players label, where rows keep them.
    static eng::LabelTTF* makeLabel(const std::string& text, float size, const eng::Point& at);

  private:
    eng::Sprite* sprite_ = nullptr;
};
