#pragma once
// Program-wide globals and tables: the game-mode globals, the settings the
// launch copies out of the store, the control-layout defaults and the shared
// tables (avatar part rectangles, rank insignia, platform badges, teams and
// the multiplayer maps). Filled by the application delegate at launch and
// never freed. The match world's globals live in WorldGlobals.h.
#include <array>
#include <string>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "shell/GameModes.h"
#include "shell/Helpers.h"

class QLWebView;
class Sound;

// The mode globals hold the numbers that shell/GameModes.h names.
// A GameType.
extern int gameType;
// A MapType.
extern int mapType;
// kTeamSpectator, kTeamNone or 1 to 6 colour teams.
extern int playerTeam;
// A MultiplayerGameType.
extern int multiplayerGameType;
// Match length in seconds.
extern int multiplayerGameTime;
// Name and number of the multiplayer map of the next match ("Outpost" at start).
extern std::string hostMapName;
extern int hostMapIndex;
// How the last online match was left: a PostGameStatus.
extern int postGameStatus;

// True on the device that hosts the current local-network game.
extern bool s_bLocalHost;
// True only on the way into training from the solo menu.
extern bool s_bSinglePlayer;
// Promotions of the three other apps counted as done; they only ever turn true.
extern bool PQ_AD_SHOWN;
extern bool WLT_AD_SHOWN;
extern bool KV_AD_SHOWN;
// The three other apps counted as installed (they unlock preset skins); only ever turn true.
extern bool PQ_INSTALLED;
extern bool WLT_INSTALLED;
extern bool KV_INSTALLED;
// Where hidden overlays and panels are parked: (-10000, -10000).
extern const eng::Point offScreenPos;
// The local player's index in the sorted lobby list; the first spawn choice.
extern int lobbyPosition;
// Appearance index: 0 the custom avatar, 1 to 17 the preset skins.
extern int playerSkin;
constexpr int skinCountMax = 18;

// Settings copied at launch (SHOWBLOOD lives with the world globals).
extern int chatMask;
extern int FLASH_NEWS;
extern bool RETINA_MODE;
extern bool TOS_ACCEPTED;
extern bool VIEW_2X_MODE;
extern bool SCORE_SYNC;

// The director's window size (design points) after the design resolution is set.
extern eng::Size screenSize;
// Screen point the camera keeps the local soldier at, in world coordinates
// (set by the match; the on-screen test and positional sounds read it).
extern eng::Point centerPoint;
// The match's parent of worldLayer; its scale is the view zoom (null outside a match).
extern eng::Layer* scaleLayer;

// Control-layout defaults, computed at launch from screenSize.
extern float defaultFirePadScl;
extern float defaultMovePadScl;
extern float defaultGrenadeScl;
extern float defaultPunchScl;
extern float defaultZoomScl;
extern float defaultReloadScl;
extern eng::Point defaultLeftPadPos;
extern eng::Point defaultRightPadPos;
extern eng::Point defaultGrenadePos;
extern eng::Point defaultPunchPos;
extern eng::Point defaultReloadPos;
extern eng::Point defaultZoomPos;
extern eng::Point defaultPickPos;

// The current control layout in design points from the bottom-left corner:
// stick centres, button centres and scales. Launch sets them to the defaults
// above; the title screen then applies the stored layout
// (AccountInterface::applyControlVariables). The joypad and the HUD read them
// when a match is built.
extern eng::Point LEFT_PAD;
extern eng::Point RIGHT_PAD;
extern eng::Point GRENADE_POS;
extern eng::Point PUNCH_POS;
extern eng::Point RELOAD_POS;
extern eng::Point ZOOM_POS;
extern eng::Point PICK_POS;
// Scale of the aiming and of the movement stick (1 until set).
extern float FIRE_PAD_SCL;
extern float MOVE_PAD_SCL;
// Scales of the four buttons (0.8 until set).
extern float GRENADE_SCL;
extern float PUNCH_SCL;
extern float RELOAD_SCL;
extern float ZOOM_SCL;

constexpr int kAvatarPartCount = 18;
constexpr int kOSTypeCount = 4;
constexpr int kTeamCount = 7;
constexpr int teamColorCount = kTeamCount;
constexpr int kMultiplayerMapCount = 16;

// Texture rectangles of the avatar part frames.
extern std::array<eng::Rect, kAvatarPartCount> qHeads;
extern std::array<eng::Rect, kAvatarPartCount> qBodies;
extern std::array<eng::Rect, kAvatarPartCount> qArms;
extern std::array<eng::Rect, kAvatarPartCount> qLegs;
// Rank insignia "rank1.png".."rank21.png", index = rank.
extern std::array<eng::Rect, kRankCount> kvRank;
// Platform badges by OS type: iOS, Android, Amazon, Windows.
extern std::array<eng::Rect, kOSTypeCount> kvOS;
// Index = team id; 0 is no team.
extern std::array<eng::Color3B, kTeamCount> teamColors;
// Engine strings, index = team id (retained).
extern eng::Array* teamNames;
// Engine strings, index = map number (retained).
extern eng::Array* mapNames;
// Map name -> [tile map (String), background (String), gravity (Float), jet-pack maximum (Integer)].
extern eng::Dictionary* multiplayerMaps;

// Created at launch.
extern QLWebView* webView;
// Null until the title screen makes it.
extern Sound* sndEng;
