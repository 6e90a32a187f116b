#include "DesktopActivityLink.h"

#include <string>
#include <utility>

#include "BrowserLauncher.h"
#include "jni/PlainNatives.h"

namespace host {

DesktopActivityLink::DesktopActivityLink(BrowserLauncher& browser, std::function<void()> requestExit) {
    kv2::natives::setDesktopActivity(
        {[&browser](const std::string& url) { browser.open(url); }, std::move(requestExit),
         // A desktop counts as online; a request that cannot get through fails as usual.
         [] { return true; }});
}

DesktopActivityLink::~DesktopActivityLink() {
    // Nothing may call back into a host that is going away.
    kv2::natives::setDesktopActivity({});
}

}  // namespace host
