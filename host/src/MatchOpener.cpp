#include "MatchOpener.h"

namespace host {

int MatchOpener::mapTypeFor(int gameType) {
    switch (gameType) {
        case 0:
            return 1;
        case 1:
        case 2:
        case 5:
            return 2;
        default:
            return 3;
    }
}

}  // namespace host
