/*
 * Turns the state of a running match into text lines on standard output, partly as events arrive
 * and partly by polling after a frame. Two notifications, a remote soldier's death and a feed
 * message, print at once through observers that last as long as the log does. frameDone compares
 * lives, scoreboard and match clock with the values last printed and writes what changed, then on
 * a fixed period writes positions and health. The deaths tallied by the observer come out in those
 * periodic lines.
 */
#include "PeerLog.h"

#include <chrono>
#include <cstdio>

#include "RunningMatch.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shell/NotificationNames.h"
#include "engine/String.h"
#include "modes/screens/HUD.h"
#include "modes/screens/ScoreKeeper.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/ScoreScreen.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierRemoteController.h"
#include "soldier/SoldierView.h"
#include "world/CollisionObject.h"
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"
#include "world/match/StageLayer.h"

namespace host {

namespace {

// One word: blanks in a name read as "_", an empty name as "-".
std::string oneWord(std::string name) {
    // Fields of a line are parted by blanks, so a blank inside a name would shift the fields after
    // it: "Red Fox" goes out as "Red_Fox".
    for (char& c : name)
        if (c == ' ' || c == '\t' || c == '\n') c = '_';
    return name.empty() ? "-" : name;
}

// Null when no match runs or its HUD has no score screen; boardLine then returns an empty string.
ScoreList* runningScoreList() {
    HUD* hud = runningHud();
    ScoreScreen* screen = hud ? hud->getScoreScreen() : nullptr;
    return screen ? screen->getScoreList() : nullptr;
}

// The scoreboard as the player would read it, row by row in its order.
std::string boardLine() {
    ScoreList* list = runningScoreList();
    if (!list) return {};
    std::string line;
    // Ends at the first index for which the list gives no row. Two rows could read " | p1 Ann 3 1
    // active | p2 Bob 1 3 idle", with the kills before the deaths.
    for (size_t i = 0; ScoreRow* row = list->getScoreRowAt(i); ++i) {
        const std::string& id = row->getPeerId();
        ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
        line += " | " + oneWord(id) + " " + oneWord(row->getPlayerName()) + " " +
                std::to_string(keeper->getKills(id)) + " " + std::to_string(keeper->getDeaths(id)) +
                (row->isActive() ? " active" : " idle");
    }
    return line;
}

}  // namespace

PeerLog::PeerLog() {
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // The callback captures this, so the removal in the destructor must stay: a death posted later
    // would otherwise call into a destroyed log.
    centre->addObserver(this, notification::PeerPlayerDead, [this](eng::Ref* o) { peerDied(o); });
    centre->addObserver(this, notification::DisplayInstantMessage, [](eng::Ref* o) {
        if (auto* text = dynamic_cast<eng::String*>(o)) {
            std::printf("kv2host: notice %s\n", text->getCString());
            // Output to a pipe waits in a buffer; the flush lets a reader see the line when the
            // event happens.
            std::fflush(stdout);
        }
    });
}

PeerLog::~PeerLog() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void PeerLog::peerDied(eng::Ref* object) {
    // A null object or one of another type gives null here and is not counted.
    auto* soldier = dynamic_cast<SoldierRemoteController*>(object);
    if (!soldier) return;
    const std::string id = soldier->getPeerID();
    // A new id starts at zero, so its first death makes 1. This tally comes from the notification
    // and is separate from the ScoreKeeper's deaths on the board line.
    deaths_[id] += 1;
    std::printf("kv2host: peer %s died\n", id.c_str());
    std::fflush(stdout);
}

void PeerLog::frameDone(unsigned long frame) {
    // Each change of the lives is written at once: two deaths within one
    // period would otherwise read as one.
    if (soldierManager && !soldierManager->unlimitedLives && soldierManager->lives != loggedLives_) {
        // With the initial -1, a first count of 3 is printed; 3 then stays quiet here until it
        // becomes, say, 2.
        loggedLives_ = soldierManager->lives;
        std::printf("kv2host: lives %d\n", loggedLives_);
        std::fflush(stdout);
    }
    // The board at once on every change: a row, a name, a count or an idle mark.
    if (const std::string board = boardLine(); board != loggedBoard_) {
        // When a filled board goes away with its match, the empty string differs from it and
        // prints one bare board line. Before the first board both are empty and nothing is
        // printed.
        loggedBoard_ = board;
        std::printf("kv2host: board%s\n", board.c_str());
        std::fflush(stdout);
    }
    // The match clock on every change, with the wall-clock moment it changed.
    if (HUD* hud = runningHud(); hud && hud->timedMatch && hud->secondsRemaining != loggedClock_) {
        loggedClock_ = hud->secondsRemaining;
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::printf("kv2host: clock %d at %lld\n", loggedClock_, static_cast<long long>(now.count()));
        std::fflush(stdout);
    }
    // Frames 0, 30, 60 and so on pass. The change checks stand above this return because they have
    // to run on every call.
    if (frame % kEveryFrames != 0) return;
    if (peerSoldiers) {
        for (size_t i = 0; i < peerSoldiers->count(); ++i) {
            auto* soldier = dynamic_cast<SoldierRemoteController*>(peerSoldiers->objectAtIndex(i));
            if (!soldier) continue;
            const std::string id = soldier->getPeerID();
            const cpVect at = soldier->getRemotePosition();
            // The health the peer last sent, as its bar shows it.
            const SoldierView* view = soldier->getSoldierView();
            // The bar's horizontal scale is read as a share of 3 points and rounded: 0.67 * 3 +
            // 0.5 = 2.51, cut to 2. Without a bar the soldier's own count is used.
            const int hp = view && view->getHealthBar()
                               ? static_cast<int>(view->getHealthBar()->getScaleX() * 3 + 0.5f)
                               : soldier->getHP();
            const std::string name = oneWord(view ? view->getPlayerName() : std::string());
            // The casts drop the fraction, so x 12.9 prints as 12. Reading deaths_ for a peer that
            // has not died adds an entry of 0.
            std::printf("kv2host: peer %s x %d y %d hp %d dead %d shots %u deaths %d name %s\n", id.c_str(),
                        static_cast<int>(at.x), static_cast<int>(at.y), hp, soldier->isDead() ? 1 : 0,
                        soldier->getReplayedShots(), deaths_[id], name.c_str());
        }
    }
    if (hostSoldier) {
        const cpVect at = hostSoldier->getBodyPosition();
        std::printf("kv2host: local %s x %d y %d hp %d dead %d\n", hostSoldier->getPeerID().c_str(),
                    static_cast<int>(at.x), static_cast<int>(at.y), hostSoldier->getHP(),
                    hostSoldier->isDead() ? 1 : 0);
    }
    if (activeEnemies) {
        for (size_t i = 0; i < activeEnemies->count(); ++i) {
            auto* drone = dynamic_cast<CollisionObject*>(activeEnemies->objectAtIndex(i));
            if (!drone) continue;
            const cpVect at = drone->getBodyPosition();
            std::printf("kv2host: drone %s x %d y %d\n", activeEnemies->textKeyAt(i).c_str(),
                        static_cast<int>(at.x), static_cast<int>(at.y));
        }
    }
    // Repeats the count each period even when unchanged, and leaves loggedLives_ alone.
    if (soldierManager && !soldierManager->unlimitedLives)
        std::printf("kv2host: lives %d\n", soldierManager->lives);
    std::fflush(stdout);
}

}  // namespace host
