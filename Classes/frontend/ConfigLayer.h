#pragma once
// The configuration screen: six switches (sound effects, music, blood,
// high-resolution graphics, the wider view, score sync) that change their
// shared flags at once, and the two video-capture buttons.
#include <array>

#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shell/ScreenKit.h"

class ConfigLayer : public screenkit::NamedLayer {
  public:
    const char* screenName() const override { return "configure"; }
    enum Switch { kMusic, kSound, kBlood, kRetina, kView2X, kScoreSync, kSwitchCount };
    static constexpr float kVideoGuardSeconds = 0.5f;

    static eng::Scene* scene();
    static ConfigLayer* create();
    bool init() override;

    void onSound(eng::Ref*);
    void onMusic(eng::Ref*);
    void onBlood(eng::Ref*);
    void onRetina(eng::Ref*);
    void on2XView(eng::Ref*);
    void onScoreSync(eng::Ref*);
    void onScoreSyncConfirm(int button);
    void onVideo(eng::Ref*);
    void onRecord(eng::Ref*);
    void onBack(eng::Ref*);
    void updateLabels();

    // The flag a switch shows.
    static bool isOn(Switch which);
    eng::LabelAtlas* getCaption(Switch which) const { return captions_[which]; }
    bool isLeaving() const { return leaving_; }
    float getElapsed() const { return elapsed_; }

  private:
    void tick(float dt);
    bool videoGuard();
    void setRecordIcon(const char* frame);

    std::array<eng::LabelAtlas*, kSwitchCount> captions_{};
    eng::Sprite* recordIcon_ = nullptr;
    float elapsed_ = 0;
    bool leaving_ = false;
};
