#include "shell/SharedGlobals.h"

int gameType = 0;
int mapType = 0;
int playerTeam = 0;
int multiplayerGameType = 0;
int multiplayerGameTime = 0;
std::string hostMapName;
int hostMapIndex = 0;
int postGameStatus = 0;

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
