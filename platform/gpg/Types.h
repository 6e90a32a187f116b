#pragma once
// The values of the platform's game-services SDK that the real-time room
// code reads: the room's and a participant's status, and the status of a
// request. Only the values the game relies on are listed.
namespace gpg {

enum class RealTimeRoomStatus { INVITING = 1, CONNECTING = 2, AUTO_MATCHING = 3, ACTIVE = 4, DELETED = 5 };

enum class ParticipantStatus {
    INVITED = 1,
    JOINED = 2,
    DECLINED = 3,
    LEFT = 4,
    NOT_INVITED_YET = 5,
    FINISHED = 6,
    UNRESPONSIVE = 7
};

enum class MultiplayerStatus {
    VALID = 1,
    VALID_BUT_STALE = 2,
    ERROR_INTERNAL = -2,
    ERROR_NOT_AUTHORIZED = -3,
    ERROR_TIMEOUT = -5,
    ERROR_NETWORK_OPERATION_FAILED = -6
};

inline bool IsSuccess(MultiplayerStatus status) {
    return static_cast<int>(status) > 0;
}

}  // namespace gpg
