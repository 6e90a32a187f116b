#include "modes/screens/ScoreKeeper.h"

#include "shell/StoredSettings.h"

ScoreKeeper* ScoreKeeper::sharedScoreKeeper() {
    static ScoreKeeper* instance = new ScoreKeeper();
    return instance;
}

void ScoreKeeper::applyPenalty() {
    if (awardPending) return;
    StoredSettings::setInt(settings::kQuitCount, 1);
}

void ScoreKeeper::clearScores() {
    suicides_ = 0;
}
