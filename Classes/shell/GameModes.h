#pragma once
// The numbered values of the game-mode globals. The globals stay plain
// integers (they are stored, sent and compared as numbers); these name the
// numbers.

// What `gameType` holds.
enum GameType : int {
    kGameTypeTraining = 0,
    kGameTypeSurvival = 1,
    kGameTypeOnlineCoop = 2,
    kGameTypeLocalMatch = 3,
    kGameTypeOnlineMatch = 4,
    kGameTypeLocalCoop = 5,
};

// What `mapType` holds: which map set a match loads.
enum MapType : int {
    kMapTypeTraining = 1,
    kMapTypeSurvival = 2,
    kMapTypeMultiplayer = 3,
};

// What `postGameStatus` holds: how the last online match was left (0 before any).
enum PostGameStatus : int {
    kPostGameNone = 0,
    kPostGameQuit = 1,
    kPostGameEnded = 2,
    kPostGameCompleted = 3,
};

// What `multiplayerGameType` holds.
enum MultiplayerGameType : int {
    kMultiplayerDeathmatch = 0,
    kMultiplayerCaptureTheFlag = 1,
};

// The special values of `playerTeam` (1 to 6 are the colour teams).
enum PlayerTeam : int {
    kTeamSpectator = -1,
    kTeamNone = 0,
};
