/*
 * Builds one inbox cell in init and refills it through setData, which turns a record into a name,
 * a line with its colour, and a head. setData uses the label pointers without a test, so init must
 * have returned true before it is called.
 */
#include "social/MessageRow.h"

#include "account/FriendRow.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "shell/FeedText.h"

MessageRow* MessageRow::create() {
    return eng::createObject<MessageRow>();
}

bool MessageRow::init() {
    if (!eng::Node::init()) return false;
    setContentSize(eng::Size(FriendRow::kCellWidth, FriendRow::kCellHeight));
    background_ = addRowBackground(this);
    nameLabel_ = addRowLabel(this, 20, eng::Point(85, 15));
    textLabel_ = addRowLabel(this, 14, eng::Point(85, 1));
    return background_ && nameLabel_ && textLabel_;
}

std::string MessageRow::lineOf(const MessageListObject& record) {
    // Both names are cut before they fill the pattern, and the finished line is cut again, since
    // the fixed words and two names together can still pass kTextCodePoints.
    if (record.type == MessageListObject::kLobbyInvitation)
        return feedtext::bounded(
            feedtext::format("Join my lobby: \"%s\" on %s",
                             {feedtext::bounded(record.roomName, FriendRow::kNameCodePoints),
                              feedtext::bounded(record.serverName, FriendRow::kNameCodePoints)}),
            kTextCodePoints);
    return feedtext::bounded(record.text, kTextCodePoints);
}

eng::Color3B MessageRow::colourOf(const MessageListObject& record) {
    if (record.type == MessageListObject::kLobbyInvitation) return {255, 255, 0};
    return {200, 200, 200};
}

void MessageRow::setData(const MessageListObject& record) {
    record_ = record;
    nameLabel_->setString(feedtext::bounded(record.senderName, FriendRow::kNameCodePoints));
    textLabel_->setString(lineOf(record));
    textLabel_->setColor(colourOf(record));
    // The head returned becomes the one held, so the next refill hands in the current head to be
    // replaced.
    head_ = replaceRowHead(this, head_, record.senderAvatarProperties, record.senderAppearanceIndex,
                           eng::Point(58, 20));
}

std::string MessageRow::getName() const {
    return nameLabel_->getString();
}
