#pragma once
// Told when the early-quit advertisement check has finished (its alert closed).
class QuitAdCheckInterface {
  public:
    virtual ~QuitAdCheckInterface() = default;
    virtual void onQuitAdCheckFinished() = 0;
};
