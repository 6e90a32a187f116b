/*
 * Makes its target visible on each update, whatever the progress.
 */
#include "engine/Show.h"

#include "engine/Node.h"

namespace eng {

Show* Show::create() {
    return createObject<Show>();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

}  // namespace eng
