#pragma once
// The body and circle shape of one ragdoll part. It owns neither: the ragdoll
// frees both when it leaves the space.
#include <chipmunk/chipmunk.h>

#include "engine/Ref.h"

class BodyShape : public eng::Ref {
  public:
    static BodyShape* create(cpBody* body, cpShape* shape);
    bool init(cpBody* body, cpShape* shape);

    cpBody* getBody() const { return body_; }
    cpShape* getShape() const { return shape_; }

  private:
    cpBody* body_ = nullptr;
    cpShape* shape_ = nullptr;
};
