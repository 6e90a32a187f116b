#include "frontend/MapSelectLayer.h"

#include <cctype>

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frontend/LocalGameLayer.h"
#include "frontend/MenuTargets.h"
#include "lobby/FindGameLayer.h"
#include "lobby/LobbyLayer.h"
#include "network/NetworkManager.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace {

constexpr const char* kDefaultName = "NOOBIE";

std::string upperCased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

eng::Scene* MapSelectLayer::scene() {
    return screenkit::sceneOf(create());
}

MapSelectLayer* MapSelectLayer::create() {
    return eng::createObject<MapSelectLayer>();
}

bool MapSelectLayer::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    s_bLocalHost = false;
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    const float w = window.width, h = window.height, cx = w / 2, cy = h / 2;

    if (eng::LabelAtlas* title = screenkit::atlasLabel("SELECT MAP", 1)) {
        const float n = static_cast<float>(title->getString().size());
        title->setPosition(cx - n * screenkit::kAtlasAdvance / 2, h - 80);
        addChild(title, 2);
    }
    // The plate is a picture, not a button; its caption is the map's name.
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame("b03_mid.png")) {
        if (eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("b03_mid.png")) {
            plate->setPosition(cx, cy);
            addChild(plate, 1);
        }
    }
    plate_.at = eng::Point(cx, cy);
    plate_.caption = screenkit::atlasLabel("", screenkit::kCaptionScale);
    if (plate_.caption) addChild(plate_.caption, 2);
    screenkit::addButton(this, "b03_left.png", {cx - 108, cy}, "", [this](eng::Ref* r) { onPrevMap(r); });
    screenkit::addButton(this, "b03_right.png", {cx + 108, cy}, "", [this](eng::Ref* r) { onNextMap(r); });
    screenkit::addButton(this, "b03_sml.png", {w - 56, 32}, "PLAY", [this](eng::Ref* r) { onPlay(r); });
    screenkit::addButton(this, "b03_sml.png", {56, 32}, "BACK", [this](eng::Ref* r) { onBack(r); });
    screenkit::addOverlay(this);
    UpdateCurrentMapLabel();
    return true;
}

void MapSelectLayer::keyBackClicked() {
    onBack(nullptr);
}

int MapSelectLayer::mapCount() const {
    return multiplayerMaps ? static_cast<int>(multiplayerMaps->count()) : 0;
}

void MapSelectLayer::UpdateCurrentMapLabel() {
    const int count = mapCount();
    if (count == 0) return;
    hostMapName = multiplayerMaps->textKeyAt(static_cast<size_t>(mapIndex_));
    if (!plate_.caption) return;
    plate_.caption->setString(upperCased(hostMapName));
    screenkit::centreCaption(plate_.caption, plate_.at);
}

void MapSelectLayer::onNextMap(eng::Ref*) {
    const int count = mapCount();
    if (count == 0) return;
    mapIndex_ = mapIndex_ + 1 >= count ? 0 : mapIndex_ + 1;
    screenkit::playSound(screenkit::kRefusalSound);
    UpdateCurrentMapLabel();
}

void MapSelectLayer::onPrevMap(eng::Ref*) {
    const int count = mapCount();
    if (count == 0) return;
    mapIndex_ = mapIndex_ - 1 < 0 ? count - 1 : mapIndex_ - 1;
    screenkit::playSound(screenkit::kButtonSound);
    UpdateCurrentMapLabel();
}

void MapSelectLayer::onPlay(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    if (!s_bSinglePlayer) {
        NetworkManager* network = NetworkManager::sharedNetworkManager();
        network->setMaxPlayers(maxPlayers_);
        std::string name = StoredSettings::getString(settings::kPlayerName);
        if (name.empty()) name = kDefaultName;
        // No lobby for a game that is not hosted: the player stays, told so.
        if (!network->hostSession(maxPlayers_, name + "'s Game")) {
            leaving_ = false;
            FindGameLayer::alertHostFailed();
            return;
        }
        s_bLocalHost = true;
    }
    screenkit::leaveTo(LobbyLayer::scene(), screenkit::Move::Fade);
}

void MapSelectLayer::onBack(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(s_bSinglePlayer ? LocalGameLayer::scene() : menu_targets::localNetworkBrowser(),
                       screenkit::Move::Back);
}
