/*
 * Builds and fills one player row, and offers the head, background, label and cell-reuse steps as
 * free functions that work on any node or table. init() makes the fixed parts once; setData may
 * then be called repeatedly, replacing the texts and swapping the head sprite. The status text and
 * colour come from statusLine, which takes the current time as an argument and so depends on no
 * clock of its own.
 */
#include "account/FriendRow.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "engine/Array.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/TableView.h"
#include "engine/Texture2D.h"
#include "network/NetworkManager.h"
#include "network/web/FriendListObject.h"
#include "shell/FeedText.h"
#include "shell/Helpers.h"
#include "shell/ScreenKit.h"
#include "soldier/AvatarRenderer.h"

namespace {

constexpr const char* kFont = "Arial-BoldMT";
const eng::Point kHeadAt(58, 20);

// Ages are measured on the web client's clock; the device clock stands in when there is no network
// manager.
int64_t wallClock() {
    if (NetworkManager* network = NetworkManager::sharedNetworkManager()) return network->webNow();
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

// The caller must store the returned pointer over the one passed in, even when it is null, because
// the previous head has been removed by then.
eng::Sprite* replaceRowHead(eng::Node* row, eng::Sprite* previous, const std::string& avatarProperties,
                            int avatarIndex, const eng::Point& at) {
    eng::Array* values = eng::Array::create();
    for (const std::string& piece : splitString(avatarProperties, ","))
        values->addObject(eng::String::create(piece));
    // A negative index is drawn as index 0.
    eng::Texture2D* texture =
        AvatarRenderer::sharedAvatarRenderer()->getHeadTexture(values, std::max(avatarIndex, 0));
    if (previous) previous->removeFromParent();
    // Without a texture an empty sprite takes the head's place.
    eng::Sprite* head = texture ? eng::Sprite::createWithTexture(texture) : eng::Sprite::create();
    if (!head) return nullptr;
    head->setPosition(at);
    head->setScale(0.7f);
    row->addChild(head, 1);
    return head;
}

eng::Sprite* addRowBackground(eng::Node* row) {
    eng::Sprite* background = screenkit::frameSprite("b03_left.png");
    if (!background) return nullptr;
    background->setAnchorPoint(eng::Point(0, 0));
    background->setPosition(eng::Point(0, 0));
    background->setScale(0.8f);
    // Drawing order within a row: background 0, head 1, labels 2.
    row->addChild(background, 0);
    return background;
}

eng::LabelTTF* addRowLabel(eng::Node* row, float size, const eng::Point& at) {
    eng::LabelTTF* label = eng::LabelTTF::create("", kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(at);
    row->addChild(label, 2);
    return label;
}

// When shows comes back false the caller must add the content itself, since the cell has no
// children. When it is true, adding content would put a second row on top of the first.
eng::TableViewCell* rowCell(eng::TableView* table, unsigned int idx, bool& shows) {
    eng::TableViewCell* cell = table->dequeueCell();
    shows = cell && cell->getIdx() == idx;
    if (shows) return cell;
    if (cell) {
        cell->removeAllChildrenWithCleanup(true);
        return cell;
    }
    return eng::TableViewCell::create();
}

FriendRow::StatusLine FriendRow::statusLine(int32_t status, int64_t time, int64_t now) {
    switch (status) {
        case FriendListObject::kRecentlyMet: {
            // A time ahead of the clock reads as just now; very old ones stay in range.
            const int64_t age = std::clamp<int64_t>(now - time, 0, INT_MAX);
            // With now 1000 and time 1300 the age is -300 and becomes 0; an age of 3000000000
            // becomes 2147483647, so the cast to int loses nothing.
            return {feedtext::format("LAST PLAYED %s AGO",
                                     {toUpperString(formatDuration(static_cast<int>(age)))}),
                    {255, 127, 0},
                    true};
        }
        case FriendListObject::kFriend:
            return {feedtext::format("FRIEND SINCE %s", {formatDate(static_cast<time_t>(time))}),
                    {0, 255, 0},
                    true};
        case FriendListObject::kRequestReceived:
            return {"WANTS TO BE FRIENDS", {0, 255, 0}, true};
        case FriendListObject::kRequestSent:
            return {"FRIENDSHIP PENDING", {255, 255, 0}, true};
        // Any other status value ends here, so an unknown number from a record gives an empty
        // line, not an error.
        default:
            return {"", {255, 255, 255}, false};
    }
}

FriendRow* FriendRow::create() {
    return eng::createObject<FriendRow>();
}

bool FriendRow::init() {
    if (!eng::Node::init()) return false;
    setContentSize(eng::Size(kCellWidth, kCellHeight));
    background_ = addRowBackground(this);
    nameLabel_ = addRowLabel(this, 20, eng::Point(85, 15));
    statusLabel_ = addRowLabel(this, 14, eng::Point(85, 1));
    // Fails when any part is missing: setData and getName use the labels without a null check and
    // rely on this.
    return background_ && nameLabel_ && statusLabel_;
}

void FriendRow::setData(const std::string& name, const std::string& avatarProperties, int avatarIndex,
                        const std::string& gid, int32_t status, int64_t time) {
    gid_ = gid;
    status_ = status;
    // The label holds the cut name: of 30 code points, 24 are kept.
    nameLabel_->setString(feedtext::bounded(name, kNameCodePoints));
    head_ = replaceRowHead(this, head_, avatarProperties, avatarIndex, kHeadAt);
    const StatusLine line = statusLine(status, time, wallClock());
    // The text is cleared because a row filled a second time would otherwise still show the
    // previous player's status.
    if (!line.known) {
        statusLabel_->setString("");
        return;
    }
    statusLabel_->setString(line.text);
    statusLabel_->setColor(line.colour);
}

void FriendRow::setData(const FriendListObject& record) {
    setData(record.name, record.avatarProperties, record.appearanceIndex, record.playerId, record.status,
            record.time);
}

// Reads the label back, so a long name comes out as shown, not as it stands in the record.
std::string FriendRow::getName() const {
    return nameLabel_->getString();
}
