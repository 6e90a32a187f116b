#pragma once
// A parent for many sprites of one texture. The renderer already sends runs
// of quads of one texture in one call, so the batch node only keeps the
// texture and draws its children in order.
#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace eng {

class SpriteBatchNode : public Node {
  public:
    static constexpr unsigned int kDefaultCapacity = 29;
    // nullptr when the image cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, unsigned int capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = kDefaultCapacity);

    bool initWithTexture(Texture2D* texture, unsigned int capacity);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    unsigned int getCapacity() const { return capacity_; }

  private:
    RefPtr<Texture2D> texture_;
    unsigned int capacity_ = kDefaultCapacity;
};

}  // namespace eng
