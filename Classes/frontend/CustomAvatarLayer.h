#pragma once
// The custom avatar's editor screen: it holds the editing widget loaded with
// the stored value; SAVE makes the custom avatar the appearance, stores the
// new value and marks the profile; BACK leaves everything as it was. Both
// return to the profile screen.
//
// AvatarMenuLayer is a small hub (store, avatar, configuration, controls,
// promotion) that no screen opens.
#include <string>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "frontend/AvatarCreator.h"
#include "shell/ScreenKit.h"

class CustomAvatarLayer : public screenkit::NamedLayer {
  public:
    const char* screenName() const override { return "avatar-editor"; }
    static eng::Scene* scene();
    static CustomAvatarLayer* create();
    ~CustomAvatarLayer() override;
    bool init() override;

    void saveProperties();
    void onSave(eng::Ref*);
    void onCancel(eng::Ref*);

    AvatarCreator* getCreator() const { return creator_.get(); }
    bool isBusy() const { return busy_; }

  private:
    bool busy_ = false;
    eng::RefPtr<AvatarCreator> creator_;
    std::string startText_;
};

class AvatarMenuLayer : public screenkit::NamedLayer {
  public:
    const char* screenName() const override { return "avatar-menu"; }
    static eng::Scene* scene();
    static AvatarMenuLayer* create();
    bool init() override;

    void onStore(eng::Ref*);
    void onSkin(eng::Ref*);
    void onConfig(eng::Ref*);
    void onControls(eng::Ref*);
    void onBack(eng::Ref*);
    void onKV(eng::Ref*);

  private:
    void leaveTo(eng::Scene* (*target)(), bool fromRight);
    bool busy_ = false;
};
