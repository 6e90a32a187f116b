#pragma once
// One player of a friend list, a request or a recently met player: the row
// background, the name, a status line in its colour and the avatar's head,
// in a 300 by 45 cell. Names come from other players: they are shown cut to
// whole code points and only ever fill a pattern, never become one.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class LabelTTF;
class Sprite;
class TableView;
class TableViewCell;
}  // namespace eng

struct FriendListObject;

class FriendRow : public eng::Node {
  public:
    static constexpr float kCellWidth = 300;
    static constexpr float kCellHeight = 45;
    // The longest name shown, in code points.
    static constexpr size_t kNameCodePoints = 24;

    // The status line of a record at `now` (seconds since 1970); `known` is
    // false for a status without a line (the label keeps its colour).
    struct StatusLine {
        std::string text;
        eng::Color3B colour;
        bool known = false;
    };
    static StatusLine statusLine(int32_t status, int64_t time, int64_t now);

    static FriendRow* create();
    bool init() override;

    // Fills the row; the wall clock of the web client reads the time.
    void setData(const std::string& name, const std::string& avatarProperties, int avatarIndex,
                 const std::string& gid, int32_t status, int64_t time);
    void setData(const FriendListObject& record);

    eng::Sprite* getSprite() const { return background_; }
    std::string getName() const;
    eng::LabelTTF* getNameLabel() const { return nameLabel_; }
    eng::LabelTTF* getStatusLabel() const { return statusLabel_; }
    eng::Sprite* getHead() const { return head_; }
    const std::string& getGid() const { return gid_; }
    int32_t getStatus() const { return status_; }

  private:
    eng::Sprite* background_ = nullptr;
    eng::LabelTTF* nameLabel_ = nullptr;
    eng::LabelTTF* statusLabel_ = nullptr;
    eng::Sprite* head_ = nullptr;
    std::string gid_;
    int32_t status_ = 0;
};

// The avatar's head for a row: the comma list and skin index drawn by the
// avatar renderer, centred at `at` at scale 0.7, replacing `previous`.
eng::Sprite* replaceRowHead(eng::Node* row, eng::Sprite* previous, const std::string& avatarProperties,
                            int avatarIndex, const eng::Point& at);
// A row's background "b03_left.png", lower left corner at the origin, scale 0.8.
eng::Sprite* addRowBackground(eng::Node* row);
// A row's label in "Arial-BoldMT", lower left corner at `at`.
eng::LabelTTF* addRowLabel(eng::Node* row, float size, const eng::Point& at);
// A cell for row idx of a table of rows: the table's kept cell when it already
// shows idx (`shows` set), else an emptied kept cell or a new one.
eng::TableViewCell* rowCell(eng::TableView* table, unsigned int idx, bool& shows);
