#pragma once
// Boxed numbers and booleans for notification payloads and dictionaries.
#include "engine/Ref.h"

namespace eng {

template <class T>
class Boxed : public Ref {
  public:
    static Boxed* create(T value) { return createObject<Boxed>(value); }
    bool init(T value) {
        value_ = value;
        return true;
    }
    T getValue() const { return value_; }
    void setValue(T value) { value_ = value; }

  private:
    T value_{};
};

using Integer = Boxed<int>;
using Float = Boxed<float>;
using Double = Boxed<double>;
using Bool = Boxed<bool>;

}  // namespace eng
