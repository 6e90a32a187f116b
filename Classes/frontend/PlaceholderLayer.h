#pragma once
// A screen that is not built yet: its title and one line saying what it will
// be, and a BACK button (or the back key, Escape on the desktop) that slides
// back to the main menu. It does nothing else and claims nothing.
#include <string>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

namespace eng {
class LabelTTF;
}

class PlaceholderLayer : public screenkit::NamedLayer {
  public:
    // name: the screen's name in the log and for scripts ("quick-play");
    // title: the atlas heading; line: what the screen will be.
    static eng::Scene* scene(const std::string& name, const std::string& title, const std::string& line);
    static PlaceholderLayer* create(const std::string& name, const std::string& title,
                                    const std::string& line);

    const char* screenName() const override { return name_.c_str(); }
    void keyBackClicked() override;
    void onBack(eng::Ref*);

    bool isLeaving() const { return leaving_; }
    eng::LabelTTF* getLine() const { return line_; }

  protected:
    bool initPlaceholder(const std::string& name, const std::string& title, const std::string& line);

  private:
    std::string name_;
    eng::LabelTTF* line_ = nullptr;
    bool leaving_ = false;
};
