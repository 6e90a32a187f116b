/*
 * Holds one program-wide set of host callbacks, empty until setDesktopActivity replaces it whole;
 * desktopActivity returns a reference to it.
 */
#include "PlatformClasses/DesktopActivity.h"

namespace kv2::natives {

namespace {

DesktopActivity& installedActivity() {
    static DesktopActivity activity;
    return activity;
}

}  // namespace

void setDesktopActivity(DesktopActivity activity) {
    installedActivity() = std::move(activity);
}

const DesktopActivity& desktopActivity() {
    return installedActivity();
}

}  // namespace kv2::natives
