#pragma once
// The quick-play lobby's overlay of the server's map offer: three candidate
// maps with their votes, the server's current map tinted, the player's own
// vote drawn solid. Tapping a candidate posts "SendMapVote" with its map
// number (the network manager sends it to the server); DONE posts
// "MapVoteDone". The overlay holds what the lobby feeds it and draws it on
// updateMapVote().
#include "engine/Node.h"

namespace eng {
class LabelAtlas;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace eng

class MapVoteLayer : public eng::Node {
  public:
    static MapVoteLayer* create();
    bool init() override;

    // Map numbers outside the map table are kept out: they read as map 0.
    void updateMaps(int current, int map1, int map2, int map3);
    void updateVotes(int votes1, int votes2, int votes3);
    int getSelectedMapIndex() const { return currentMap; }
    int getMapVote(int map) const;
    int getOwnVote() const { return ownVote; }
    void updateMapVote();
    void sendMapVote();
    void onMap1(eng::Ref*) { choose(0); }
    void onMap2(eng::Ref*) { choose(1); }
    void onMap3(eng::Ref*) { choose(2); }
    void onDone(eng::Ref*);

    eng::MenuItemSprite* getCandidateButton(int i) const { return buttons[i]; }
    eng::LabelAtlas* getNameLabel(int i) const { return names[i]; }
    eng::LabelAtlas* getVotesLabel(int i) const { return voteLabels[i]; }
    eng::Sprite* getMinimap(int i) const { return minimaps[i]; }

  private:
    void choose(int candidate);

    int ownVote = -1;
    int currentMap = 0;
    int maps[3] = {0, 1, 2};
    int votes[3] = {0, 0, 0};
    eng::MenuItemSprite* buttons[3] = {};
    eng::Sprite* minimaps[3] = {};
    eng::LabelAtlas* names[3] = {};
    eng::LabelAtlas* voteLabels[3] = {};
    eng::Menu* doneButton = nullptr;
    eng::LabelAtlas* doneLabel = nullptr;
};
