#pragma once
// The message feed: the last three game-event lines, newest lowest, older
// ones 12 points higher each. When any line has faded out, the oldest line
// leaves in that frame (one a frame), even if it was not the faded one.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class TextEventRow;

class TextEventLayer : public eng::Node {
  public:
    static constexpr size_t kMaxRows = 3;

    static TextEventLayer* create();

    // The text is shown as valid UTF-8, bounded in length.
    void addTextEvent(const std::string& text, const eng::Color3B& colour, int seconds);
    void updateStep(float dt);

    // Newest first.
    const std::vector<eng::RefPtr<TextEventRow>>& getRows() const { return rows_; }
    size_t getRowCount() const { return rows_.size(); }

  private:
    void removeOldest();

    std::vector<eng::RefPtr<TextEventRow>> rows_;
};
