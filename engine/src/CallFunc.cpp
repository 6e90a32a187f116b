#include "engine/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createObject<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    if (!fn_) return;
    // The call may stop this action and drop the last reference to it.
    RefPtr<CallFunc> keep(this);
    auto fn = fn_;
    fn();
}

}  // namespace eng
