/*
 * Shows the player's rank, scores, name and appearance, and lets the last two be changed. The
 * arrows go through step, which moves position_ through skins_ and writes the global playerSkin at
 * once for the preview to read; a typed name reaches name_ when the edit box returns. Neither is
 * stored until leave runs, on the way back or to the custom avatar screen. There both are compared
 * with the state init recorded on entry, to decide which profile parts to mark.
 */
#include "frontend/AvatarLayer.h"

#include <algorithm>
#include <cstdio>

#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Scale9Sprite.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "frontend/CustomAvatarLayer.h"
#include "frontend/ProfileMarks.h"
#include "frontend/SettingsLayer.h"
#include "shell/AMessageBox.h"
#include "shell/Helpers.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "soldier/AvatarRenderer.h"
#include "world/WorldGlobals.h"

namespace {

constexpr float kBarWidth = 70;
constexpr eng::Color3B kBarColour{50, 80, 230};

// A pattern with a single %d ignores b. It must not ask for more than two ints, and a result past
// 63 characters is cut.
std::string formatted(const char* pattern, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Skips bytes of the form 10xxxxxx, which in UTF-8 only continue a character: the bytes C3 A9 are
// one letter and count as 1.
size_t characterCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char ch : utf8)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

void alert(const char* title, const char* message) {
    eng::Array* buttons = eng::Array::create();
    buttons->addObject(eng::String::create("OK"));
    AMessageBox::showAlert(nullptr, title, message, buttons, nullptr, nullptr);
}

eng::LabelAtlas* addLabel(eng::Node* parent, const std::string& text, float scale, const eng::Point& at) {
    eng::LabelAtlas* label = screenkit::atlasLabel(text, scale);
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}

}  // namespace

eng::Scene* AvatarLayer::scene() {
    return screenkit::sceneOf(create());
}

AvatarLayer* AvatarLayer::create() {
    return eng::createObject<AvatarLayer>();
}

// The next scene is built while this layer still exists and may have claimed worldLayer, so the
// pointer is cleared only if it is still ours. nameBox_ is null when init stopped before making
// it.
AvatarLayer::~AvatarLayer() {
    // The preview's smoke went into this layer; no later soldier view may use it.
    if (worldLayer == this) worldLayer = nullptr;
    if (nameBox_) nameBox_->setDelegate(nullptr);
}

// The order is the browsing order, and position_ is an index into it, not an appearance number.
// With only PQ_INSTALLED set the list has 14 entries and ends 12, 17, 15, 16, so index 11 is
// appearance 17.
std::vector<int> AvatarLayer::skinList() {
    std::vector<int> skins = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 17};
    if (KV_INSTALLED) skins.insert(skins.end(), {7, 11});
    if (WLT_INSTALLED) skins.insert(skins.end(), {13, 14});
    if (PQ_INSTALLED) skins.insert(skins.end(), {15, 16});
    return skins;
}

// The limit is in characters, not bytes. A name that is too long is replaced whole, not shortened.
std::string AvatarLayer::usableName(const std::string& stored) {
    const size_t n = characterCount(stored);
    return n == 0 || n > kMaxNameLength ? kDefaultName : stored;
}

// Splits experience into a rank and the way to the next one. If a rank starts at 100 and the next
// at 300, then 150 gives done 50, needed 200 and fraction 0.25. The rank is clamped because init
// uses it as an index into kvRank.
AvatarLayer::Progress AvatarLayer::progressFor(int experience) {
    Progress p;
    p.rank = std::clamp(getRankForExperience(experience), 0, kRankCount - 1);
    const int floor = getRankExperience(p.rank);
    p.done = std::max(0, experience - floor);
    // The top rank has no next threshold: its bar stays full and nothing is still needed.
    if (p.rank >= kRankCount - 1) {
        p.needed = 0;
        p.fraction = 1;
        return p;
    }
    // At least 1, so two equal thresholds cannot cause a division by zero.
    p.needed = std::max(1, getRankExperience(p.rank + 1) - floor);
    p.fraction = std::clamp(static_cast<float>(p.done) / static_cast<float>(p.needed), 0.0f, 1.0f);
    return p;
}

bool AvatarLayer::init() {
    if (!eng::Layer::init()) return false;
    using namespace screenkit;
    const float W = screenSize.width, H = screenSize.height;
    const float cx = W / 2, cy = H / 2;
    busy_ = false;

    skins_ = skinList();
    // An appearance outside 0..17 (a damaged store or profile) becomes the custom avatar.
    if (playerSkin < 0 || playerSkin >= skinCountMax) playerSkin = 0;
    const auto found = std::find(skins_.begin(), skins_.end(), playerSkin);
    position_ = found == skins_.end() ? 0 : static_cast<int>(found - skins_.begin());
    startPosition_ = position_;

    addButton(this, "b03_sml.png", eng::Point(56, 32), eng::MenuItem::bind(this, &AvatarLayer::onDone));
    addCaption(this, "BACK", eng::Point(56, 32));
    addButton(this, "b03_sml.png", eng::Point(W - 56, 32), eng::MenuItem::bind(this, &AvatarLayer::onAward));
    addCaption(this, "AWARDS", eng::Point(W - 56, 32), 0.5f);
    addButton(this, "b03_mid.png", eng::Point(cx, 32), eng::MenuItem::bind(this, &AvatarLayer::onCustom));
    addCaption(this, "CUSTOMIZE", eng::Point(cx, 32));
    addButton(this, "b03_right.png", eng::Point(cx + 88, cy - 64),
              eng::MenuItem::bind(this, &AvatarLayer::onNextVisual));
    addButton(this, "b03_left.png", eng::Point(cx - 88, cy - 64),
              eng::MenuItem::bind(this, &AvatarLayer::onPrevVisual));
    addButton(this, "b03_big.png", eng::Point(cx, cy + 63),
              eng::MenuItem::bind(this, &AvatarLayer::onPlayerName));

    const int experience = LeaderBoardBridge::sharedLeaderBoardBridge()->calcPlayerExp();
    const Progress progress = progressFor(experience);
    const std::string title = getRankTitle(progress.rank);
    // Half the title's estimated width, 7.2 for each byte. A 10-letter title gives 72, so the
    // label starts at cx - 67 and the insignia is centred at cx - 88.
    const float w = static_cast<float>(title.size()) * 24 * 0.6f * 0.5f;
    addLabel(this, title, 0.5f, eng::Point(cx + 5 - w, cy + 95));
    if (eng::Texture2D* sheet = eng::TextureCache::sharedTextureCache()->addImage("menuTexture.png"))
        if (eng::Sprite* insignia = eng::Sprite::createWithTexture(sheet, kvRank[progress.rank])) {
            insignia->setPosition(eng::Point(cx - w - 16, cy + 102));
            addChild(insignia, 1);
        }

    addLabel(this, formatted("EXP: %d", experience), 0.4f, eng::Point(cx + 96, cy + 18));
    addLabel(this, "RANK PROGRESS:", 0.32f, eng::Point(cx + 96, cy));
    eng::Sprite* frame = frameSprite("progressBar.png");
    frame->setAnchorPoint(eng::Point(0, 0.5f));
    frame->setPosition(eng::Point(cx + 96, cy - 8));
    addChild(frame, 1);
    bar_ = frameSprite("bar.png");
    // Anchored at its left edge, so the horizontal scale makes the bar grow to the right only. A
    // fraction of 0.25 gives a scale of 17.5.
    bar_->setAnchorPoint(eng::Point(0, 0.5f));
    bar_->setPosition(eng::Point(cx + 99, cy - 8));
    bar_->setColor(kBarColour);
    bar_->setScaleY(2.2f);
    bar_->setScaleX(kBarWidth * progress.fraction);
    addChild(bar_, 1);
    progressLabel_ =
        addLabel(this, progress.needed > 0 ? formatted("%d/%d", progress.done, progress.needed) : "MAX", 0.4f,
                 eng::Point(cx + 96, cy - 32));

    LeaderBoardBridge* scores = LeaderBoardBridge::sharedLeaderBoardBridge();
    addLabel(this, formatted("SKILL:  %d", scores->calcPlayerSkill()), 0.4f, eng::Point(cx - 200, cy + 14));
    addLabel(this, formatted("KILLS:  %d", scores->getScoreData(kLeaderboardKills)), 0.4f,
             eng::Point(cx - 200, cy - 6));
    addLabel(this, formatted("DEATHS: %d", scores->getScoreData(kLeaderboardDeaths)), 0.4f,
             eng::Point(cx - 200, cy - 26));

    // startName_ keeps the text exactly as stored, while name_ may be the default. An empty stored
    // name therefore counts as changed on leaving, even if the player typed nothing.
    startName_ = StoredSettings::getString(settings::kPlayerName);
    name_ = usableName(startName_);
    // The box is not added to the layer. It only takes the typing once onPlayerName opens it, and
    // nameLabel_ shows the text.
    nameBox_ = eng::EditBox::create(eng::Size(5, 5), eng::Scale9Sprite::create("streak_new.png"));
    if (!nameBox_) return false;
    nameBox_->setMaxLength(kMaxNameLength);
    nameBox_->setText(name_);
    nameBox_->setInputFlag(eng::EditBoxInputFlag::InitialCapsSentence);
    nameBox_->setReturnType(eng::KeyboardReturnType::Done);
    nameBox_->setDelegate(this);
    nameLabel_ = eng::LabelTTF::create(name_, "ARIAL", 18);
    if (nameLabel_) {
        nameLabel_->setPosition(eng::Point(cx, cy + 63));
        addChild(nameLabel_, 2);
    }

    addFaintBackground(this, 2);

    // Set before the soldier is created, because the preview's smoke goes into worldLayer.
    worldLayer = this;
    playerScale = 1;
    preview_ = SoldierView::create();
    if (!preview_) return false;
    preview_->setPosition(eng::Point(cx, cy - 40));
    addChild(preview_.get(), 3);
    // A preview stands still in a menu: shown at once, without the match's on-screen test.
    preview_->setAlwaysShown(true);
    preview_->updateStep(0);
    if (eng::Sprite* head = preview_->getHeadSprite()) head->setRotation(0);
    if (eng::Node* arm = preview_->getHolder(SoldierView::kFrontArmHolder)) arm->setRotation(100);
    if (eng::Node* arm = preview_->getHolder(SoldierView::kBackArmHolder)) arm->setRotation(50);
    preview_->hidePlayerLabel(true);
    redrawPreview();
    return true;
}

void AvatarLayer::redrawPreview() {
    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    eng::RefPtr<eng::Array> value = AvatarRenderer::getCustomAvatarProperties();
    preview_->setPlayerSkin(
        renderer->getBodyType(value.get(), playerSkin), renderer->getHeadTexture(value.get(), playerSkin),
        renderer->getBodyTexture(value.get(), playerSkin), renderer->getArmTexture(value.get(), playerSkin),
        renderer->getLegTexture(value.get(), playerSkin));
}

void AvatarLayer::step(int delta) {
    const int count = static_cast<int>(skins_.size());
    // Adding count before the second remainder keeps the index from going negative: with 12
    // entries, -1 from position 0 gives -1, then 11, the last entry. The list has at least 12
    // entries, so count is not zero.
    position_ = ((position_ + delta) % count + count) % count;
    playerSkin = skins_[position_];
    redrawPreview();
    screenkit::playSound(screenkit::kRefusalSound);
}

void AvatarLayer::onNextVisual(eng::Ref*) {
    step(1);
}

void AvatarLayer::onPrevVisual(eng::Ref*) {
    step(-1);
}

void AvatarLayer::onPlayerName(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    nameBox_->beginEditing();
}

// Only the label follows each change; name_ waits for editBoxReturn.
void AvatarLayer::editBoxTextChanged(eng::EditBox*, const std::string&) {
    updatePlayerNameLabel();
}

void AvatarLayer::editBoxReturn(eng::EditBox*) {
    name_ = nameBox_->getText().empty() ? kDefaultName : nameBox_->getText();
}

void AvatarLayer::updatePlayerNameLabel() {
    if (nameLabel_) nameLabel_->setString(nameBox_->getText());
}

// Both settings are written each time, but a part is marked only if it differs from the entry
// state. One step forward and one back returns to startPosition_, so Appearance is not marked.
void AvatarLayer::saveProperties() {
    StoredSettings::setString(settings::kPlayerName, name_.empty() ? kDefaultName : name_);
    StoredSettings::setInt(settings::kPlayerSkin, playerSkin);
    if (position_ != startPosition_) ProfileMarks::mark(ProfilePart::Appearance);
    if (name_ != startName_) ProfileMarks::mark(ProfilePart::Name);
}

bool AvatarLayer::leave() {
    if (busy_) return false;
    busy_ = true;
    // saveProperties reads name_, which after init only editBoxReturn updates, so editing has to
    // end before saving. busy_ is already set, so a second tap neither saves nor changes scene
    // again.
    if (nameBox_->isEditing()) nameBox_->endEditing();
    saveProperties();
    screenkit::playSound(screenkit::kButtonSound);
    return true;
}

void AvatarLayer::onDone(eng::Ref*) {
    // The new scene is built only after leave has saved, so it can read the new settings.
    if (leave()) screenkit::leaveTo(SettingsLayer::scene(), screenkit::Move::Back);
}

void AvatarLayer::onCustom(eng::Ref*) {
    if (leave()) screenkit::leaveTo(CustomAvatarLayer::scene(), screenkit::Move::Back);
}

// The player stays on this screen, so nothing is saved and busy_ is left alone. The connection is
// checked before the sign-in, so being offline and signed out shows only the first message.
void AvatarLayer::onAward(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    if (!NetworkManagerBridge::isInternetReachable())
        alert("No Internet Connection", "Enable your internet connection to access player stats!");
    else if (!GPGSStateManager::IsAuthorized())
        alert("Login Required", "Login to Google Play Services to view achievements!");
    else
        AchievementBridge::sharedAchievementBridge()->showAchievements();
}
