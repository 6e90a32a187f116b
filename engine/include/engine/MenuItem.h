#pragma once
// A touchable entry of a Menu. Activation calls the callback with the item
// itself; the selected look lasts from touch down until the touch leaves or ends.
#include <functional>

#include "engine/Node.h"

namespace eng {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(Callback callback = nullptr);
    template <class T>
    static MenuItem* create(T* target, void (T::*method)(Ref*)) {
        return create(bind(target, method));
    }
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(Callback callback);

    template <class T>
    static Callback bind(T* target, void (T::*method)(Ref*)) {
        if (!target || !method) return nullptr;
        return [target, method](Ref* sender) { (target->*method)(sender); };
    }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    template <class T>
    void setTarget(T* target, void (T::*method)(Ref*)) {
        callback_ = bind(target, method);
    }

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // The touchable area in the parent's coordinates.
    Rect rect() const;

  protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
