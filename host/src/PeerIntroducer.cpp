#include "PeerIntroducer.h"

#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "network/NetworkManager.h"

namespace host {

PeerIntroducer::PeerIntroducer() {
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, "PeerConnected", [this](eng::Ref* o) { peerConnected(o); });
}

PeerIntroducer::~PeerIntroducer() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void PeerIntroducer::peerConnected(eng::Ref* object) {
    auto* id = dynamic_cast<eng::String*>(object);
    if (!id || id->getString().empty()) return;
    NetworkManager::sharedNetworkManager()->addSoldier(nullptr, id->getString());
}

}  // namespace host
