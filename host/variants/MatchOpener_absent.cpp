// Built while the match world is not part of the library yet.
#include "MatchOpener.h"

namespace host {

bool MatchOpener::available() {
    return false;
}

bool MatchOpener::open(const std::string&, int, std::string& error) {
    error = "the match world (StageLayer in Classes/world) is not built into this program yet";
    return false;
}

}  // namespace host
