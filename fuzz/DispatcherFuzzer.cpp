// Fuzz target of the dispatcher's handling of decoded messages: the input,
// cut into messages ([u8 length][sender][bytes]...), is applied as the
// network manager hands them over, from the server ("S") or from three
// peers whose soldiers are in play, in the lobby and, from the first
// message whose sender byte says so, during a match. The manager lives for
// the process, so what one input leaves the next may meet.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "network/NetworkManager.h"
#include "network/NetworkMessageDispatcher.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierRemoteController.h"
#include "world/WorldGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kSenders[] = {"S", "2", "3", "4"};
    // One manager for the process, as in the game: the shell keeps pointers to it.
    static NetworkManager* shared = new NetworkManager();
    {
        NetworkManager& manager = *shared;
        manager.setInGame(false);
        const eng::RefPtr<eng::Dictionary> soldiers(eng::Dictionary::create());
        peerSoldiers = soldiers.get();
        for (const char* id : {"2", "3"}) {
            SoldierRemoteController* soldier = SoldierRemoteController::create();
            soldier->setPeerID(id);
            soldiers->setObject(soldier, id);
        }
        chatMask = size > 0 ? data[0] % 3 : 0;
        CTF_MODE = false;
        size_t at = 0;
        while (at + 2 <= size) {
            const size_t length = std::min<size_t>(data[at], size - at - 2);
            const uint8_t sender = data[at + 1];
            if (sender & 0x80) manager.setInGame(true);
            manager.getDispatcher()->applyMessage(data + at + 2, length, kSenders[sender % 4]);
            at += 2 + length;
        }
        peerSoldiers = nullptr;
    }
    eng::AutoreleasePool::sharedPool()->clear();
    return 0;
}
