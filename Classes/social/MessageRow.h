#pragma once
// One inbox entry in a 300 by 45 cell: the sender's name and head, and the
// message text in grey or, for an invitation, "Join my lobby" with the room
// and server names in yellow. Every text comes from another player: shown
// cut to whole code points and used only as an argument of a pattern.
#include <string>

#include "engine/Node.h"
#include "network/web/MessageListObject.h"

namespace eng {
class LabelTTF;
class Sprite;
}  // namespace eng

class MessageRow : public eng::Node {
  public:
    // The longest line shown, in code points.
    static constexpr size_t kTextCodePoints = 60;

    static MessageRow* create();
    bool init() override;
    void setData(const MessageListObject& record);
    // The line a record shows, and its colour.
    static std::string lineOf(const MessageListObject& record);
    static eng::Color3B colourOf(const MessageListObject& record);

    eng::Sprite* getSprite() const { return background_; }
    std::string getName() const;
    eng::LabelTTF* getTextLabel() const { return textLabel_; }
    eng::Sprite* getHead() const { return head_; }
    const MessageListObject& getRecord() const { return record_; }

  private:
    eng::Sprite* background_ = nullptr;
    eng::LabelTTF* nameLabel_ = nullptr;
    eng::LabelTTF* textLabel_ = nullptr;
    eng::Sprite* head_ = nullptr;
    // Type, sender, server, room key and password as the row keeps them.
    MessageListObject record_;
};
