/*
 * Looks at the director's running scene after each frame and prints a line when a match appears,
 * when a lobby has company and when a lobby shows results. For each of these it keeps the object
 * last printed for, so the same match or lobby is not reported again on the frames that follow.
 * Lobby and match are looked up afresh in each call, so nobody has to announce a scene change. The
 * destructor adds the player's totals.
 */
#include "ResultsLog.h"

#include <cstdio>
#include <string>

#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Scene.h"
#include "lobby/LobbyLayer.h"
#include "lobby/PlayerLobby.h"
#include "modes/screens/PostGameScreen.h"
#include "shell/GameModes.h"
#include "shell/SharedGlobals.h"
#include "world/match/StageLayer.h"

namespace host {

namespace {

// Searches the scene's direct children and returns the first lobby; without a scene or children
// the loop does not run and the result is null.
LobbyLayer* runningLobby() {
    eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
    eng::Array* children = scene ? scene->getChildren() : nullptr;
    for (size_t i = 0; children && i < children->count(); ++i)
        if (auto* lobby = dynamic_cast<LobbyLayer*>(children->objectAtIndex(i))) return lobby;
    return nullptr;
}

StageLayer* runningMatch() {
    eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
    eng::Array* children = scene ? scene->getChildren() : nullptr;
    for (size_t i = 0; children && i < children->count(); ++i)
        if (auto* match = dynamic_cast<StageLayer*>(children->objectAtIndex(i))) return match;
    return nullptr;
}

const char* statusName(int status) {
    switch (status) {
        case kPostGameQuit:
            return "quit";
        case kPostGameEnded:
            return "ended";
        case kPostGameCompleted:
            return "completed";
        default:
            return "none";
    }
}

// The leading number of a line such as "+3 KILL BONUS" or "EXP EARNED: 13"; 0 when hidden.
int shownNumber(const eng::LabelAtlas* line) {
    if (!line || !line->isVisible()) return 0;
    const std::string& text = line->getString();
    // In "EXP EARNED: 13" the first digit is at index 12 and atoi reads 13 from there; in "+3 KILL
    // BONUS" it reads 3 and stops at the blank. Text without a digit gives 0.
    const size_t at = text.find_first_of("0123456789");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at);
}

}  // namespace

// The totals are asked for at destruction, so the leaderboard bridge has to outlive this object;
// when it is null, no totals line is written.
ResultsLog::~ResultsLog() {
    LeaderBoardBridge* board = LeaderBoardBridge::sharedLeaderBoardBridge();
    if (!board) return;
    std::printf("kv2host: totals exp %d bp %d\n", board->calcPlayerExp(), board->calcPlayerPoints());
    std::fflush(stdout);
}

void ResultsLog::frameDone() {
    if (StageLayer* match = runningMatch(); match && static_cast<eng::Ref*>(match) != match_.get()) {
        match_ = match;
        std::printf("kv2host: match map %s\n", hostMapName.empty() ? "-" : hostMapName.c_str());
        std::fflush(stdout);
    }
    LobbyLayer* lobby = runningLobby();
    PlayerLobby* players = lobby ? lobby->getLobby() : nullptr;
    // A lobby with one placed row is checked again on the next frame. At two rows the line is
    // written, and a third player joining the same lobby writes no other.
    if (players && static_cast<eng::Ref*>(lobby) != met_.get() && players->getPlacedRows().size() >= 2) {
        met_ = lobby;
        std::printf("kv2host: lobby players %zu map %s\n", players->getPlacedRows().size(),
                    hostMapName.empty() ? "-" : hostMapName.c_str());
        std::fflush(stdout);
    }
    // This return and the next end the call, so the match and lobby checks have to come before
    // them.
    if (!lobby || static_cast<eng::Ref*>(lobby) == logged_.get()) return;
    PostGameScreen* screen = lobby->getPostGameScreen();
    // A lobby whose results were settled before it came keeps them off-screen.
    if (!screen || screen->getPosition().x < -1000) return;
    // Marked only once the screen is in view: a lobby whose screen is missing or left of x = -1000
    // stays unmarked and is looked at again next frame.
    logged_ = lobby;
    std::string winner = screen->getWinnerLine() ? screen->getWinnerLine()->getString() : std::string();
    // A line break in the winner text would split the record in two. Blanks may stay, since the
    // text is the last field.
    for (char& c : winner)
        if (c == '\n') c = ' ';
    LeaderBoardBridge* board = LeaderBoardBridge::sharedLeaderBoardBridge();
    std::printf("kv2host: results status %s kills %d exp %d bp %d total-exp %d winner %s\n",
                statusName(postGameStatus), shownNumber(screen->getKillLine()),
                shownNumber(screen->getExperienceLine()), shownNumber(screen->getBattlePointLine()),
                board ? board->calcPlayerExp() : 0, winner.empty() ? "-" : winner.c_str());
    std::fflush(stdout);
}

}  // namespace host
