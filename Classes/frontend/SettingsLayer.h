#pragma once
// The settings hub behind the main menu's SETTINGS: the shop, the profile,
// the configuration and controls screens, the about page, back to the main
// menu, and the store page of the product family's other app. It also shows
// the platform badge and the app version.
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

class SettingsLayer : public screenkit::NamedLayer {
  public:
    const char* screenName() const override { return "settings"; }
    static eng::Scene* scene();
    static SettingsLayer* create();
    bool init() override;

    void onStore(eng::Ref*);
    void onSkin(eng::Ref*);
    void onConfig(eng::Ref*);
    void onControls(eng::Ref*);
    void onInfo(eng::Ref*);
    void onBack(eng::Ref*);
    void onPromotion(eng::Ref*);

    bool isLeaving() const { return leaving_; }

  private:
    // Only the first navigation button leaves.
    void leaveTo(eng::Scene* (*target)(), bool fromRight);
    bool leaving_ = false;
};

// The about and news pages: the page over the window, BACK to the main menu.
// The page goes when the screen is destroyed, after the slide has ended.
class WebPageLayer : public screenkit::NamedLayer {
  public:
    ~WebPageLayer() override;
    void onBack(eng::Ref*);
    bool isLeaving() const { return leaving_; }

  protected:
    bool initWithPage(const char* path);

  private:
    bool leaving_ = false;
};

class AboutLayer : public WebPageLayer {
  public:
    const char* screenName() const override { return "about"; }
    static eng::Scene* scene();
    static AboutLayer* create();
    bool init() override;
};

class NewsLayer : public WebPageLayer {
  public:
    const char* screenName() const override { return "news"; }
    static eng::Scene* scene();
    static NewsLayer* create();
    bool init() override;
};
