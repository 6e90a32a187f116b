/*
 * Defines the storage behind the extern globals that the launch code, the menus and a match share,
 * each with the value it holds until something assigns it. Pointers start null, and the scales and
 * stick centres start at usable values. Nothing here computes or checks anything, so a reader
 * depends on the writer having run first.
 */
#include "shell/SharedGlobals.h"

int gameType = 0;
int mapType = 0;
int playerTeam = 0;
int multiplayerGameType = 0;
int multiplayerGameTime = 0;
std::string hostMapName = "Outpost";
int hostMapIndex = 0;
int postGameStatus = 0;

bool s_bLocalHost = false;
bool s_bSinglePlayer = false;
bool PQ_AD_SHOWN = false;
bool WLT_AD_SHOWN = false;
bool KV_AD_SHOWN = false;
bool PQ_INSTALLED = false;
bool WLT_INSTALLED = false;
bool KV_INSTALLED = false;
// A const at namespace scope is normally private to its source file; the extern declaration in the
// included header is what lets other files link to this one.
const eng::Point offScreenPos(-10000, -10000);
int lobbyPosition = 0;
int playerSkin = 0;

int chatMask = 0;
int FLASH_NEWS = 0;
bool RETINA_MODE = true;
bool TOS_ACCEPTED = false;
bool VIEW_2X_MODE = false;
bool SCORE_SYNC = false;

eng::Size screenSize{480, 320};
eng::Point centerPoint;
eng::Layer* scaleLayer = nullptr;

float defaultFirePadScl = 1.0f;
float defaultMovePadScl = 1.0f;
float defaultGrenadeScl = 0.8f;
float defaultPunchScl = 0.8f;
float defaultZoomScl = 0.8f;
float defaultReloadScl = 0.8f;
eng::Point defaultLeftPadPos;
eng::Point defaultRightPadPos;
eng::Point defaultGrenadePos;
eng::Point defaultPunchPos;
eng::Point defaultReloadPos;
eng::Point defaultZoomPos;
eng::Point defaultPickPos;

// Both sticks start 75 points from their side edge on the initial 480-point width: 480 - 75 = 405
// for the right one.
eng::Point LEFT_PAD(75, 75);
eng::Point RIGHT_PAD(405, 75);
eng::Point GRENADE_POS;
eng::Point PUNCH_POS;
eng::Point RELOAD_POS;
eng::Point ZOOM_POS;
eng::Point PICK_POS;
float FIRE_PAD_SCL = 1.0f;
float MOVE_PAD_SCL = 1.0f;
float GRENADE_SCL = 0.8f;
float PUNCH_SCL = 0.8f;
float RELOAD_SCL = 0.8f;
float ZOOM_SCL = 0.8f;

std::array<eng::Rect, kAvatarPartCount> qHeads;
std::array<eng::Rect, kAvatarPartCount> qBodies;
std::array<eng::Rect, kAvatarPartCount> qArms;
std::array<eng::Rect, kAvatarPartCount> qLegs;
std::array<eng::Rect, kRankCount> kvRank;
std::array<eng::Rect, kOSTypeCount> kvOS;
std::array<eng::Color3B, kTeamCount> teamColors;
eng::Array* teamNames = nullptr;
eng::Array* mapNames = nullptr;
eng::Dictionary* multiplayerMaps = nullptr;

QLWebView* webView = nullptr;
Sound* sndEng = nullptr;
