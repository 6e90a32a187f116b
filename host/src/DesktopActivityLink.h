#pragma once
// While it lives, the library's calls of the activity's Java methods that
// have a desktop counterpart come to the host (kv2::natives::DesktopActivity):
// pages open in the browser, which takes only http and https addresses, and
// an exit request goes to the given function.
#include <functional>

namespace host {

class BrowserLauncher;

class DesktopActivityLink {
  public:
    DesktopActivityLink(BrowserLauncher& browser, std::function<void()> requestExit);
    ~DesktopActivityLink();
    DesktopActivityLink(const DesktopActivityLink&) = delete;
    DesktopActivityLink& operator=(const DesktopActivityLink&) = delete;
};

}  // namespace host
