// Built when the library provides kv2::natives::setDesktopActivity.
#include "DesktopActivityLink.h"
#include "PlainNatives.h"

namespace host {

bool DesktopActivityLink::install(Answers answers) {
    kv2::natives::setDesktopActivity({std::move(answers.openUrl), std::move(answers.requestExit)});
    return true;
}

void DesktopActivityLink::uninstall() {
    kv2::natives::setDesktopActivity({});
}

}  // namespace host
