#pragma once
// The process-wide score keeper, as far as the shell uses it (the early-quit
// penalty); the modes complete it.
class ScoreKeeper {
  public:
    static ScoreKeeper* sharedScoreKeeper();

    // Stores 1 under "QuitCount" unless the current match's award is settled.
    void applyPenalty();
    void clearScores() {}

    // True once the current match's award is settled.
    bool awardPending = false;

  private:
    ScoreKeeper() = default;
};
