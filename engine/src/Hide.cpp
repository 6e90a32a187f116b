#include "engine/Hide.h"

#include "engine/Node.h"

namespace eng {

Hide* Hide::create() {
    return createObject<Hide>();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace eng
