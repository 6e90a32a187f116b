#pragma once
// Receives the device keys (back, menu) from the input dispatcher.
namespace eng {

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace eng
