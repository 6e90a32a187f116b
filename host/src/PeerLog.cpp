#include "PeerLog.h"

#include <cstdio>

#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "shell/NotificationNames.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierRemoteController.h"
#include "soldier/SoldierView.h"
#include "world/CollisionObject.h"
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"

namespace host {

PeerLog::PeerLog() {
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, notification::PeerPlayerDead,
                                                                     [this](eng::Ref* o) { peerDied(o); });
}

PeerLog::~PeerLog() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void PeerLog::peerDied(eng::Ref* object) {
    auto* soldier = dynamic_cast<SoldierRemoteController*>(object);
    if (!soldier) return;
    const std::string id = soldier->getPeerID();
    deaths_[id] += 1;
    std::printf("kv2host: peer %s died\n", id.c_str());
    std::fflush(stdout);
}

void PeerLog::frameDone(unsigned long frame) {
    // Each change of the lives is written at once: two deaths within one
    // period would otherwise read as one.
    if (soldierManager && !soldierManager->unlimitedLives && soldierManager->lives != loggedLives_) {
        loggedLives_ = soldierManager->lives;
        std::printf("kv2host: lives %d\n", loggedLives_);
        std::fflush(stdout);
    }
    if (frame % kEveryFrames != 0) return;
    if (peerSoldiers) {
        for (size_t i = 0; i < peerSoldiers->count(); ++i) {
            auto* soldier = dynamic_cast<SoldierRemoteController*>(peerSoldiers->objectAtIndex(i));
            if (!soldier) continue;
            const std::string id = soldier->getPeerID();
            const cpVect at = soldier->getRemotePosition();
            // The health the peer last sent, as its bar shows it.
            const SoldierView* view = soldier->getSoldierView();
            const int hp = view && view->getHealthBar()
                               ? static_cast<int>(view->getHealthBar()->getScaleX() * 3 + 0.5f)
                               : soldier->getHP();
            // One word: blanks in a name read as "_".
            std::string name = view ? view->getPlayerName() : std::string();
            for (char& c : name)
                if (c == ' ' || c == '\t' || c == '\n') c = '_';
            std::printf("kv2host: peer %s x %d y %d hp %d dead %d shots %u deaths %d name %s\n", id.c_str(),
                        static_cast<int>(at.x), static_cast<int>(at.y), hp, soldier->isDead() ? 1 : 0,
                        soldier->getReplayedShots(), deaths_[id], name.empty() ? "-" : name.c_str());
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
    if (soldierManager && !soldierManager->unlimitedLives)
        std::printf("kv2host: lives %d\n", soldierManager->lives);
    std::fflush(stdout);
}

}  // namespace host
