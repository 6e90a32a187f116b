#pragma once
// The player's profile: the name, the appearance among the preset skins and
// the custom avatar (with a preview), the rank with its progress, a few
// combat figures and the game service's achievements. Every way out stores
// the name and the appearance and marks what changed for the next upload.
#include <string>
#include <vector>

#include "engine/EditBox.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shell/ScreenKit.h"
#include "soldier/SoldierView.h"

class AvatarLayer : public screenkit::NamedLayer, public eng::EditBoxDelegate {
  public:
    const char* screenName() const override { return "profile"; }
    static constexpr int kMaxNameLength = 16;
    static constexpr const char* kDefaultName = "NOOBIE";

    static eng::Scene* scene();
    static AvatarLayer* create();
    ~AvatarLayer() override;
    bool init() override;

    void onDone(eng::Ref*);
    void onCustom(eng::Ref*);
    void onAward(eng::Ref*);
    void onNextVisual(eng::Ref*);
    void onPrevVisual(eng::Ref*);
    void onPlayerName(eng::Ref*);
    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::EditBox* box) override;
    void updatePlayerNameLabel();
    void saveProperties();

    // The appearances the arrows step through, given the three install flags.
    static std::vector<int> skinList();
    // A stored name the screen can hold: empty or longer than 16 characters reads "NOOBIE".
    static std::string usableName(const std::string& stored);
    struct Progress {
        int rank = 0;
        int done = 0;        // experience above the rank's threshold
        int needed = 0;      // the next rank's threshold above the rank's; 0 at the top rank
        float fraction = 0;  // of the bar, 0..1
    };
    static Progress progressFor(int experience);

    const std::vector<int>& getSkinList() const { return skins_; }
    int getPosition() const { return position_; }
    const std::string& getName() const { return name_; }
    eng::EditBox* getNameBox() const { return nameBox_.get(); }
    eng::LabelTTF* getNameLabel() const { return nameLabel_; }
    eng::LabelAtlas* getProgressLabel() const { return progressLabel_; }
    eng::Sprite* getProgressBar() const { return bar_; }
    SoldierView* getPreview() const { return preview_.get(); }
    bool isBusy() const { return busy_; }

  private:
    void step(int delta);
    void redrawPreview();
    bool leave();

    bool busy_ = false;
    std::vector<int> skins_;
    int startPosition_ = 0;
    int position_ = 0;
    std::string startName_;
    std::string name_;
    eng::RefPtr<eng::EditBox> nameBox_;
    eng::LabelTTF* nameLabel_ = nullptr;
    eng::LabelAtlas* progressLabel_ = nullptr;
    eng::Sprite* bar_ = nullptr;
    eng::RefPtr<SoldierView> preview_;
};
