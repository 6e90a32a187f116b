#pragma once
// Chooses the map of a local-network game and hosts it (unless the game is
// single-player), then opens the lobby. Arrows step through the multiplayer
// map table, wrapping at both ends. No screen leads here.
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

class MapSelectLayer : public screenkit::NamedLayer {
  public:
    // The player limit a hosted game gets; nothing here changes it.
    static constexpr int kHostedPlayers = 12;

    // A new scene holding a fresh MapSelectLayer.
    static eng::Scene* scene();
    static MapSelectLayer* create();
    bool init() override;

    const char* screenName() const override { return "map-select"; }
    void keyBackClicked() override;

    void onPlay(eng::Ref*);
    void onNextMap(eng::Ref*);
    void onPrevMap(eng::Ref*);
    void onBack(eng::Ref*);
    // Shows the map at the index (upper-cased) and makes it the host's map.
    void UpdateCurrentMapLabel();

    bool isLeaving() const { return leaving_; }
    int getMapIndex() const { return mapIndex_; }
    eng::LabelAtlas* getMapLabel() const { return plate_.caption; }

  private:
    int mapCount() const;

    screenkit::FrontButton plate_;
    int mapIndex_ = 0;
    int maxPlayers_ = kHostedPlayers;
    bool leaving_ = false;
};
