/*
 * Holds the offered maps, their votes and the player's own choice, and redraws the three
 * candidates from them on request. updateMaps and updateVotes only store, so feed the values first
 * and call updateMapVote after. A tap records and posts a map number, not a slot, and its
 * highlight also waits for the next updateMapVote. The same slot, 0 to 2, indexes the maps, votes
 * and widgets.
 */
#include "lobby/MapVoteLayer.h"

#include <cstdio>

#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "lobby/LobbyWidgets.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

using namespace lobbyui;

namespace {

// The upper bound is exclusive: kMultiplayerMapCount itself reads as 0, just as -1 does.
int inTable(int map) {
    return map >= 0 && map < kMultiplayerMapCount ? map : 0;
}

// Both labels start 35 left of the button's centre whatever their length; drops of 2 and 12 stack
// the name 10 above the votes.
void placeLeftAligned(eng::LabelAtlas* label, const eng::Point& centre, float drop) {
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(eng::Point(centre.x - 35, centre.y - drop));
}

}  // namespace

MapVoteLayer* MapVoteLayer::create() {
    return eng::createObject<MapVoteLayer>();
}

bool MapVoteLayer::init() {
    if (!eng::Node::init()) return false;
    const float x = screenSize.width - 90, y = screenSize.height / 2;
    // The rows are 45 apart, and DONE at y - 110 continues the same step.
    const float rows[3] = {y + 25, y - 20, y - 65};
    void (MapVoteLayer::*handlers[3])(eng::Ref*) = {&MapVoteLayer::onMap1, &MapVoteLayer::onMap2,
                                                    &MapVoteLayer::onMap3};
    for (int i = 0; i < 3; ++i) {
        const eng::Point at(x, rows[i]);
        // Copied into the lambda by value, because this local is gone by the time a button is
        // pressed.
        auto handler = handlers[i];
        eng::Menu* menu = screenkit::buttonMenu(
            "b03_mid.png", at, [this, handler](eng::Ref* s) { (this->*handler)(s); }, &buttons[i]);
        minimaps[i] = screenkit::frameSprite("minimap0.PNG");
        names[i] = atlasLabel("", 0.4f);
        voteLabels[i] = atlasLabel("", 0.4f);
        if (!menu || !names[i] || !voteLabels[i]) return false;
        addChild(menu, 0);
        minimaps[i]->setScale(0.7f);
        minimaps[i]->setPosition(eng::Point(at.x - 62, at.y));
        addChild(minimaps[i], 1);
        placeLeftAligned(names[i], at, 2);
        placeLeftAligned(voteLabels[i], at, 12);
        addChild(names[i], 2);
        addChild(voteLabels[i], 2);
    }
    const eng::Point done(x, y - 110);
    doneButton = screenkit::buttonMenu("b03_mid.png", done, [this](eng::Ref* s) { onDone(s); });
    doneLabel = atlasLabel("DONE", 0.55f);
    if (!doneButton || !doneLabel) return false;
    caption(doneLabel, done);
    addChild(doneButton, 0);
    addChild(doneLabel, 2);
    // Draws the defaults, maps 0 to 2 without votes. ownVote is -1, which matches no map, so all
    // three start faint.
    updateMapVote();
    return true;
}

void MapVoteLayer::updateMaps(int current, int map1, int map2, int map3) {
    currentMap = inTable(current);
    maps[0] = inTable(map1);
    maps[1] = inTable(map2);
    maps[2] = inTable(map3);
}

void MapVoteLayer::updateVotes(int votes1, int votes2, int votes3) {
    votes[0] = votes1;
    votes[1] = votes2;
    votes[2] = votes3;
}

// Takes a map number, not a slot, and gives 0 for a map not on offer. If a map is offered twice
// the first slot answers: maps 1, 2, 1 with votes 3, 5, 4 give 3 for map 1.
int MapVoteLayer::getMapVote(int map) const {
    for (int i = 0; i < 3; ++i)
        if (maps[i] == map) return votes[i];
    return 0;
}

void MapVoteLayer::updateMapVote() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    for (int i = 0; i < 3; ++i) {
        names[i]->setString(toUpperString(mapName(maps[i])));
        char text[24];
        // The longest int takes 11 characters, so with "VOTES:" and the terminator 18 of the 24
        // bytes are used.
        std::snprintf(text, sizeof text, "VOTES:%d", votes[i]);
        voteLabels[i]->setString(text);
        char frame[24];
        std::snprintf(frame, sizeof frame, "minimap%d.PNG", maps[i]);
        // A map without a minimap frame keeps the picture already shown.
        if (frames->hasSpriteFrame(frame)) minimaps[i]->setDisplayFrame(frames->spriteFrameByName(frame));
        buttons[i]->setColor(maps[i] == currentMap ? eng::Color3B{150, 255, 150}
                                                   : eng::Color3B{255, 255, 255});
        const uint8_t opacity = maps[i] == ownVote ? 255 : 100;
        names[i]->setOpacity(opacity);
        voteLabels[i]->setOpacity(opacity);
        buttons[i]->setOpacity(opacity);
        minimaps[i]->setOpacity(opacity);
    }
}

void MapVoteLayer::choose(int candidate) {
    // Tapping the map already voted for posts nothing. Otherwise ownVote has to be set before
    // sendMapVote, which reads it from there.
    if (ownVote == maps[candidate]) return;
    ownVote = maps[candidate];
    sendMapVote();
}

void MapVoteLayer::sendMapVote() {
    screenkit::playSound(screenkit::kRefusalSound);
    post(notification::SendMapVote, eng::Integer::create(ownVote));
}

// Only announces the press; the layer does not hide or remove itself, which is left to whoever
// receives the notification.
void MapVoteLayer::onDone(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    post(notification::MapVoteDone);
}
