#pragma once
// The stage of each game mode. The mode stages lie above the match layer, so
// the application fills this at launch; a mode it gives no stage for runs the
// plain stage.
#include <functional>

class Stage;

struct ModeStages {
    // The stage for a game type, or null for the plain one.
    std::function<Stage*(int gameType)> create;

    static ModeStages& shared();
};
