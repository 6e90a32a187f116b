/*
 * Declares the shared constant layouts and names the index of each field within them. A caller
 * decodes a message and then picks values by these names, such as number(kLocX) on a location. The
 * enumerators count from 0 in the order of the arrays in MessageLayouts.cpp, and the compiler does
 * not check that the two agree, so a field inserted in one place must be inserted in the other.
 * The enumerations are unscoped, so their names share one namespace and need distinct prefixes.
 */
#pragma once
// Every layout a game message has, as it is read and as it is written, with
// the positions of their fields.
#include "network/protocol/MessageLayout.h"

namespace protocol::layouts {

// The extern declaration matters for the definitions too: a namespace-scope const object has
// internal linkage unless it was declared extern before, so the defining file has to include this
// header.
extern const MessageLayout kindOnly;
extern const MessageLayout peerId;
extern const MessageLayout peerJoined;
extern const MessageLayout playerCountReply;
extern const MessageLayout textToEnd;
extern const MessageLayout location;
extern const MessageLayout locationWithMotion;
extern const MessageLayout weaponUpdate;
extern const MessageLayout motion;
extern const MessageLayout damage;
extern const MessageLayout explosionCreate;
extern const MessageLayout weaponChange;
extern const MessageLayout weaponCreate;
extern const MessageLayout weaponLockReply;
extern const MessageLayout playerDied;
extern const MessageLayout playerSetup;
extern const MessageLayout powerUp;
extern const MessageLayout chat;
extern const MessageLayout lobbyStatus;
extern const MessageLayout enemySpawn;
extern const MessageLayout enemyPosition;
extern const MessageLayout explosionRemove;
extern const MessageLayout serverMap;
extern const MessageLayout oneByte;
extern const MessageLayout playerIdentified;
extern const MessageLayout roomCreate;
extern const MessageLayout roomJoin;
extern const MessageLayout customRoomSetup;
extern const MessageLayout customRoomSetupServerForm;
extern const MessageLayout roomKick;
extern const MessageLayout customHost;
extern const MessageLayout serverDisconnect;
extern const MessageLayout authentication;
extern const MessageLayout damage2;
extern const MessageLayout spawnRequest;
extern const MessageLayout spawnReply;
extern const MessageLayout gasRemove;

// Field positions, one enumeration per layout that has more than one field.
enum PeerJoinedField { kJoinedId, kJoinedDirect, kJoinedUnused, kJoinedGuid, kJoinedAddress };
// Valid only for the layout without motion. Position 6 is the trigger here but the state in
// LocationMotionField, whose trigger is at 14, so the kind must decide which names are used.
enum LocationField {
    kLocX,
    kLocY,
    kLocAim,
    kLocAngle,
    kLocPrimaryShots,
    kLocDualShots,
    // Without the motion block the trigger follows the shot counts.
    kLocTrigger,
};
enum LocationMotionField {
    // Starts from kLocX because the first six positions, x to dual shots, are the same in both
    // location layouts; code that reads only those can serve both.
    kMotX = kLocX,
    kMotY,
    kMotAim,
    kMotAngle,
    kMotPrimaryShots,
    kMotDualShots,
    kMotState,
    kMotSpeed,
    kMotVelocityHeading,
    kMotStickLength,
    kMotStickHeading,
    kMotThrust,
    kMotHealth,
    kMotPower,
    kMotTrigger,
    // Optional, so has(kMotPing) tells a missing ping from one of 0.
    kMotPing,
};
enum MotionField {
    kMotionSpeed,
    kMotionVelocityHeading,
    kMotionStickLength,
    kMotionStickHeading,
    kMotionThrust
};
enum WeaponUpdateField { kUpdX, kUpdY, kUpdAngle, kUpdId };
enum DamageField {
    kDmgDx,
    kDmgDy,
    kDmgHeading,
    kDmgDamage,
    kDmgAmmo,
    kDmgDistance,
    kDmgHeadShot,
    kDmgVictim
};
enum ExplosionField { kExpX, kExpY, kExpVx, kExpVy, kExpType, kExpScale, kExpSeed, kExpOwner };
enum WeaponChangeField { kChgPrimary, kChgSecondary, kChgSide, kChgDual };
enum WeaponCreateField { kCrtType, kCrtAmmo, kCrtClip, kCrtRight, kCrtGrab, kCrtX, kCrtY, kCrtId };
enum LockReplyField { kLockAllowed, kLockItem, kLockRequester };
enum PlayerDiedField { kDiedAmmo, kDiedCry, kDiedValid, kDiedKiller };
enum PlayerSetupField {
    kSetSkin,
    kSetTeam,
    kSetRank,
    kSetSkill,
    kSetName,
    kSetMap,
    kSetParts,
    // From here on the fields are optional, and each can be present only if the one before it is.
    kSetOsType,
    kSetConstant,
    kSetPlayerId,
};
enum PowerUpField { kPowType, kPowOn };
enum ChatField { kChatFromServer, kChatText };
enum LobbyStatusField { kLobTeam, kLobLetter, kLobMap, kLobPing };
enum EnemySpawnField { kSpnWeapon, kSpnId };
enum EnemyPositionField {
    kEnmX,
    kEnmY,
    kEnmRotation,
    kEnmAim,
    kEnmShots,
    kEnmSpeed,
    kEnmVelocityHeading,
    kEnmMoveLength,
    kEnmMoveHeading,
    kEnmThrust,
    kEnmId,
};
enum ExplosionRemoveField { kRemType, kRemMine, kRemOwner };
enum PlayerIdentifiedField { kIdfNumber, kIdfText };
enum RoomCreateField { kRoomEmail, kRoomName, kRoomPassword };
enum RoomJoinField { kJoinKey, kJoinPassword };
// Shares its prefix with the server form below, and the values overlap: position 4 is a number in
// this layout and the password text in the other.
enum CustomRoomSetupField { kCrsA, kCrsB, kCrsC, kCrsD, kCrsE, kCrsF };
enum CustomRoomServerField { kCrsMap, kCrsPlayers, kCrsPrivate, kCrsTime, kCrsPassword };
enum RoomKickField { kKickReason, kKickPeer };
enum CustomHostField { kHostId, kHostUnused, kHostKey };
// The length bytes count as fields of their own, so the title is at position 2 and the text at 3.
enum ServerDisconnectField { kDisTitleLength, kDisTextLength, kDisTitle, kDisText };
enum AuthenticationField { kAuthEmail, kAuthToken, kAuthCluster };
// Same positions as DamageField, though the widths of the distance and the victim's length differ
// on the wire.
enum Damage2Field {
    kDm2Dx,
    kDm2Dy,
    kDm2Heading,
    kDm2Damage,
    kDm2Ammo,
    kDm2Distance,
    kDm2HeadShot,
    kDm2Victim
};
enum SpawnRequestField { kSpawnX, kSpawnY };
enum SpawnReplyField { kSpawnGranted, kSpawnReplyX, kSpawnReplyY };
enum GasRemoveField { kGasX, kGasY };

}  // namespace protocol::layouts
