#pragma once
// A full-screen node that can receive input. The input dispatcher delivers
// touches, the accelerometer and the back key to enabled layers.
#include "engine/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace eng
