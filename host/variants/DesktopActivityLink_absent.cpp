// Built while the library cannot take the desktop answers yet.
#include "DesktopActivityLink.h"

namespace host {

bool DesktopActivityLink::install(Answers) {
    return false;
}

void DesktopActivityLink::uninstall() {}

}  // namespace host
