#pragma once
// A small scene that exercises the engine on its own: sprites from the
// generated sheets, TTF and atlas labels, a tile map in a scroll view,
// smoke particles, a menu button, a table view and an edit box.
#include <memory>

#include "engine/EditBox.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
}  // namespace eng

namespace host {

class DemoTableSource;

class DemoScene : public eng::Layer {
  public:
    static constexpr float kDesignWidth = 480;
    static constexpr float kDesignHeight = 320;

    // The view the game's launch would set up for this frame: design
    // resolution, resource folder and content scale, sheets loaded.
    static void prepareView(int frameWidth, int frameHeight);
    static eng::Scene* scene();

    DemoScene();
    ~DemoScene() override;
    bool init() override;

  private:
    void addBackground();
    void addTitle();
    void addMapView();
    void addSprites();
    void addSmoke();
    void addMenu();
    void addTable();
    void addEditBox();
    void onPressed(eng::Ref* sender);
    void setStatus(const std::string& text);

    std::unique_ptr<DemoTableSource> tableSource_;
    eng::LabelTTF* status_ = nullptr;
    eng::LabelAtlas* counter_ = nullptr;
    int presses_ = 0;
};

}  // namespace host
