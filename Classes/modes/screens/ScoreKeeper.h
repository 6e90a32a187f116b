#pragma once
// The process-wide score keeper, as far as the shell and the match world use
// it (the early-quit penalty, the per-match reset, suicides); the modes
// complete it.
class ScoreKeeper {
  public:
    static ScoreKeeper* sharedScoreKeeper();

    // Stores 1 under "QuitCount" unless the current match's award is settled.
    void applyPenalty();
    // Every stage set-up starts from nothing.
    void clearScores();
    // The local player killed himself.
    void addSuicide() { ++suicides_; }
    int getSuicideCount() const { return suicides_; }

    // True once the current match's award is settled.
    bool awardPending = false;

  private:
    ScoreKeeper() = default;

    int suicides_ = 0;
};
