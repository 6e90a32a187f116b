#pragma once
// Where the menus' buttons lead, one function each, so that the screen
// behind a button is swapped here alone.
namespace eng {
class Scene;
}

namespace menu_targets {

// QUICK PLAY, once the quick-play route is chosen: the terms gate, the
// promotion screen or the lobby.
eng::Scene* quickPlay();
// MULTIPLAYER: the game-type menu.
eng::Scene* gameTypeMenu();
// SOLO PLAY: the solo menu (training and survival).
eng::Scene* soloMenu();
// SETTINGS: the settings hub.
eng::Scene* settingsHub();
// NEWS: the news page.
eng::Scene* newsPage();
// The game-type menu's FRIENDS: the friends hub.
eng::Scene* friendsHub();
// The custom-games way, once the terms and promotions are behind: the custom server list.
eng::Scene* customServers();
// The connection menu's LAN WIFI: the local-network game browser.
eng::Scene* localNetworkBrowser();

}  // namespace menu_targets
