#pragma once
// Points the game at the web service named on the command line: the address
// and the authority become the stored settings the web client reads (kept
// for later runs), the desktop gets a claimed identity of its own when it has
// none, and the web session is asked for as the activity's session notice
// would.
#include <string>

namespace host {

struct HostOptions;

class WebServiceTarget {
  public:
    // Before the library's lifecycle starts: stores what the options name.
    static void store(const HostOptions& options);
    // After it started: a session request when a service is configured.
    static void startSession();
    // "desktop-" and 16 random hexadecimal digits.
    static std::string newDesktopIdentity();
};

}  // namespace host
