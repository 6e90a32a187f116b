/*
 * Gathers the notification names as string constants, grouped by the part of the game they
 * concern; there is nothing here to run. Being inline constexpr arrays, they have one definition
 * shared by every translation unit. The compiler checks the identifier, so a misspelled constant
 * fails to build, while a misspelled literal would just be a different name. Many texts equal
 * their identifier but some do not, so code that writes a name out by hand must copy the text, not
 * the identifier.
 */
#pragma once
// The names of the notifications the game posts and observes, one constant
// each, spelled as the name itself so that poster and observer meet on one
// definition. What each carries is in shell/NotificationPayloads.h where it
// is an array.
namespace notification {

// Leaving and pausing a match, and the activity's lifecycle.
inline constexpr char QuitGame[] = "QuitGame";
inline constexpr char EndedGame[] = "EndedGame";
inline constexpr char CompleteGame[] = "CompleteGame";
inline constexpr char RetryGame[] = "RetryGame";
// Carries a TextPair: the title at position 0 and the text at position 1. An empty title is still
// written, so the text does not move up.
inline constexpr char DisconnectedByServer[] = "DisconnectedByServer";
inline constexpr char PauseGame[] = "PauseGame";
inline constexpr char ResumeGame[] = "ResumeGame";
// ConnectionLost, Disconnection and DisconnectedByServer are three separate names; of these,
// NotificationPayloads.h lists a payload struct for DisconnectedByServer alone.
inline constexpr char ConnectionLost[] = "ConnectionLost";
inline constexpr char Disconnection[] = "Disconnection";
// This text is also the beginning of OnTerminateRequested, so names have to be compared whole; a
// prefix test would take one for the other.
inline constexpr char OnTerminate[] = "OnTerminate";
inline constexpr char OnTerminateRequested[] = "OnTerminateRequested";
inline constexpr char OnWait[] = "OnWait";
// The text differs from the identifier in wording and in case: anything that spells the name
// itself needs event_come_to_foreground.
inline constexpr char ComeToForeground[] = "event_come_to_foreground";

// Soldiers.
inline constexpr char PlayerDead[] = "PlayerDead";
inline constexpr char PeerPlayerDead[] = "PeerPlayerDead";
inline constexpr char PlayerSpawn[] = "PlayerSpawn";
inline constexpr char ServerSpawnData[] = "ServerSpawnData";
// The payload is the damage report of weapons/DamageReport.h, so a change to its layout belongs
// there and not in NotificationPayloads.h.
inline constexpr char PlayerDamaged[] = "PlayerDamaged";
inline constexpr char PlayerPunch[] = "PlayerPunch";
inline constexpr char ThrowDual[] = "ThrowDual";
inline constexpr char PlayerPowerUpOn[] = "PlayerPowerUpOn";
inline constexpr char PlayerPowerUpOff[] = "PlayerPowerUpOff";
// Carries a ScoredKill: killer id, victim id, points, ammo type and the valid flag as an integer 0
// or 1. Killer and victim are both texts, so swapping them would still read back without an error.
inline constexpr char PlayerScored[] = "PlayerScored";
inline constexpr char PlayerEnteredGame[] = "PlayerEnteredGame";
inline constexpr char PlayerSetup[] = "PlayerSetup";
inline constexpr char RadarAlert[] = "RadarAlert";

// Weapons and items.
inline constexpr char WeaponCreate[] = "WeaponCreate";
// One letter apart from WeaponCreate, and both compile, so the compiler cannot tell when one is
// used for the other. WeaponRemove and WeaponRemoved are the same kind of pair.
inline constexpr char WeaponCreated[] = "WeaponCreated";
inline constexpr char WeaponRemove[] = "WeaponRemove";
inline constexpr char WeaponRemoved[] = "WeaponRemoved";
inline constexpr char WeaponChange[] = "WeaponChange";
inline constexpr char WeaponUpdate[] = "WeaponUpdate";
inline constexpr char ReliableWeaponUpdate[] = "ReliableWeaponUpdate";
inline constexpr char WeaponPickUp[] = "WeaponPickUp";
inline constexpr char WeaponCollisionBegan[] = "WeaponCollisionBegan";
inline constexpr char WeaponCollisionEnded[] = "WeaponCollisionEnded";
inline constexpr char WeaponLockQuery[] = "WeaponLockQuery";
inline constexpr char WeaponLockAllow[] = "WeaponLockAllow";
inline constexpr char WeaponLockDeny[] = "WeaponLockDeny";
// Allowed and Denied are names of their own beside Allow and Deny; an observer has to register for
// the exact form that is posted.
inline constexpr char WeaponLockAllowed[] = "WeaponLockAllowed";
inline constexpr char WeaponLockDenied[] = "WeaponLockDenied";
inline constexpr char PeerWeaponCreated[] = "PeerWeaponCreated";
inline constexpr char PeerWeaponRemoved[] = "PeerWeaponRemoved";
inline constexpr char PeerWeaponUpdated[] = "PeerWeaponUpdated";
inline constexpr char GrenadeChange[] = "GrenadeChange";
inline constexpr char LocalFlagCaptured[] = "LocalFlagCaptured";
inline constexpr char PeerFlagCaptured[] = "PeerFlagCaptured";

// The fire path and launched items.
inline constexpr char WeaponFired[] = "WeaponFired";
// FlameThrown, RocketLaunched, ShellLaunched and SawLaunched carry the same FirePayload as
// WeaponFired. Nothing in that array says which of the five it was posted under, so the name alone
// tells them apart.
inline constexpr char FlameThrown[] = "FlameThrown";
inline constexpr char RocketLaunched[] = "RocketLaunched";
inline constexpr char ShellLaunched[] = "ShellLaunched";
inline constexpr char SawLaunched[] = "SawLaunched";
// Carries a GrenadeLaunch, whose layout is not that of FirePayload. A fire array read as a
// GrenadeLaunch gives nothing, because position 0 holds the weapon where a Float is expected.
inline constexpr char GrenadeLaunched[] = "GrenadeLaunched";
inline constexpr char ProduceShell[] = "ProduceShell";

// Explosions and effects.
inline constexpr char Explosive[] = "Explosive";
inline constexpr char ExplosiveCreate[] = "ExplosiveCreate";
inline constexpr char ExplosiveRemove[] = "ExplosiveRemove";
inline constexpr char PeerExplosiveRemove[] = "PeerExplosiveRemove";
inline constexpr char LocalGasRemove[] = "LocalGasRemove";
inline constexpr char PeerGasRemove[] = "PeerGasRemove";
// Blood and GroundHit both carry a PointAndAngle: x, y, then the angle in degrees.
inline constexpr char Blood[] = "Blood";
// Carries a SparkHit, which puts the velocity before the point, unlike the PointAndAngle of Blood
// and GroundHit.
inline constexpr char Spark[] = "Spark";
inline constexpr char GroundHit[] = "GroundHit";
inline constexpr char ShakeScreen[] = "ShakeScreen";
inline constexpr char ExplosionND[] = "ExplosionND";
inline constexpr char GetHazardArray[] = "GetHazardArray";
inline constexpr char FlameCheck[] = "FlameCheck";
inline constexpr char MetalSpark[] = "MetalSpark";

// Drones.
inline constexpr char SpawnEnemy[] = "SpawnEnemy";
inline constexpr char SendEnemyPosition[] = "SendEnemyPosition";
inline constexpr char SendEnemyDestroy[] = "SendEnemyDestroy";
inline constexpr char EnemySpawned[] = "EnemySpawned";
inline constexpr char EnemyPositionUpdated[] = "EnemyPositionUpdated";
inline constexpr char EnemyDestroyed[] = "EnemyDestroyed";
inline constexpr char EnemyAdded[] = "EnemyAdded";

// Chat, peers and the match's set-up.
inline constexpr char SendInstantMessage[] = "SendInstantMessage";
// Carries a TextPair with the sender first and the message second.
inline constexpr char ReceivedInstantMessage[] = "ReceivedInstantMessage";
inline constexpr char DisplayInstantMessage[] = "DisplayInstantMessage";
inline constexpr char InstantMessageKeyboard[] = "InstantMessageKeyboard";
inline constexpr char PeerConnected[] = "PeerConnected";
inline constexpr char BeforePeerDisconnected[] = "BeforePeerDisconnected";
inline constexpr char AfterPeerDisconnected[] = "AfterPeerDisconnected";
inline constexpr char PeerRequestedSetupData[] = "PeerRequestedSetupData";
inline constexpr char SendMapRequestedData[] = "SendMapRequestedData";
inline constexpr char SendMapVote[] = "SendMapVote";

// Servers, lobbies and local sessions.
inline constexpr char ServerPlayerCount[] = "ServerPlayerCount";
inline constexpr char ServerStatusUpdate[] = "ServerStatusUpdate";
inline constexpr char AllServerConnectionsFailed[] = "AllServerConnectionsFailed";
inline constexpr char HostedGameClosed[] = "HostedGameClosed";
inline constexpr char StartCountDown[] = "StartCountDown";
inline constexpr char CancelCountDown[] = "CancelCountDown";
inline constexpr char StartHostedGame[] = "StartHostedGame";
inline constexpr char ReceivedLobbyStatus[] = "ReceivedLobbyStatus";
inline constexpr char SetServerMap[] = "SetServerMap";
// Carries a TextPair whose first part is a number sent as text, so it arrives as an eng::String
// and an eng::Integer in its place would spoil the read.
inline constexpr char PlayerIdentified[] = "PlayerIdentified";
inline constexpr char SetCustomGameData[] = "SetCustomGameData";
// Carries a TextPair: host peer id, then room key. Both are texts, so a swapped pair would pass
// the kind check unnoticed.
inline constexpr char SetCustomGameHost[] = "SetCustomGameHost";
inline constexpr char RequestCustomStatus[] = "RequestCustomStatus";
inline constexpr char PeerFriendRequest[] = "PeerFriendRequest";
inline constexpr char PeerFriendRequestResponse[] = "PeerFriendRequestResponse";
// The three local session names are upper case with underscores, unlike their identifiers and the
// rest of this group.
inline constexpr char RemoveAllLocalSessions[] = "REMOVE_ALL_LOCAL_SESSIONS";
inline constexpr char AddLocalSession[] = "ADD_LOCAL_SESSION";
inline constexpr char RemoveLocalSession[] = "REMOVE_LOCAL_SESSION";

// Match screens.
inline constexpr char ActivateScoreRow[] = "ActivateScoreRow";
inline constexpr char DeactivateScoreRow[] = "DeactivateScoreRow";
inline constexpr char ScoreChanged[] = "ScoreChanged";
inline constexpr char PostGameClose[] = "PostGameClose";
inline constexpr char LobbyOptionDone[] = "LobbyOptionDone";
inline constexpr char ShowGameStats[] = "ShowGameStats";
inline constexpr char MapVoteDone[] = "MapVoteDone";
// The room settings overlay's DONE.
inline constexpr char CustomizeDone[] = "CustomizeDone";
// The HUD's zoom and switch-view buttons, heard by the spectator stage.
inline constexpr char ZoomPressed[] = "ZoomPressed";
inline constexpr char SwitchView[] = "SwitchView";

// The game-controller hooks that press the HUD's buttons.
inline constexpr char PressL1Button[] = "PressL1Button";
// The numbered buttons stand here in the order 2, 4, 1, 3, so pick a constant by its name and not
// by its place.
inline constexpr char Press2Button[] = "Press2Button";
inline constexpr char PressUButton[] = "PressUButton";
inline constexpr char Press4Button[] = "Press4Button";
inline constexpr char Press1Button[] = "Press1Button";
inline constexpr char PressStartButton[] = "PressStartButton";
inline constexpr char Press3Button[] = "Press3Button";
inline constexpr char PressRButton[] = "PressRButton";
inline constexpr char PressLButton[] = "PressLButton";

// Accounts and the web service. The account client posts the outcomes of
// sign-up, sign-in and profile requests; "LOGIN" is the activity's sign-in
// link ([e-mail, code]).
inline constexpr char Login[] = "LOGIN";
// The code, e-mail and resend outcomes each come as an ACCEPT and a FAIL name. An observer waiting
// for an answer needs both, or one of the two outcomes goes unheard.
inline constexpr char CodeAccept[] = "CODE_ACCEPT";
inline constexpr char CodeFail[] = "CODE_FAIL";
inline constexpr char EmailAccept[] = "EMAIL_ACCEPT";
inline constexpr char EmailFail[] = "EMAIL_FAIL";
inline constexpr char ResendAccept[] = "RESEND_ACCEPT";
inline constexpr char ResendFail[] = "RESEND_FAIL";
inline constexpr char LoginCancel[] = "LOGIN_CANCEL";
inline constexpr char LoginSuccess[] = "LOGIN_SUCCESS";
inline constexpr char PlayerProfileUpdated[] = "PLAYER_PROFILE_UPDATED";
inline constexpr char PlayerProfileFailed[] = "PLAYER_PROFILE_FAILED";
// A sign-in has ended one way or another: refused, cancelled, or accepted and
// its profile download done (also when that download brought nothing, 204).
inline constexpr char SignInSettled[] = "SIGN_IN_SETTLED";
inline constexpr char MessageListCompleted[] = "MESSAGE_LIST_COMPLETED";
inline constexpr char FriendListChanged[] = "FRIEND_LIST_CHANGED";
inline constexpr char FriendListCompleted[] = "FRIEND_LIST_COMPLETED";

}  // namespace notification
