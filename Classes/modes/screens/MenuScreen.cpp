/*
 * Fills and fades one reusable panel of labels and buttons for pauses, round ends and game ends.
 * The pause and end methods set the title, choose the buttons with layOut and the score lines with
 * showValues. showScreen merely sets the target; updateStep moves the opacity towards it call by
 * call and parks the panel once it is transparent. The survival and co-op game ends also run
 * settleBest, which compares the score with the stored best. Button presses leave as
 * notifications, so starting and ending games is up to whoever handles them.
 */
#include "modes/screens/MenuScreen.h"

#include <algorithm>
#include <cstdio>

#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "modes/screens/ScoreKeeper.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/StoredSettings.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"

namespace {

const eng::Point kHiddenPoint(-10000, -10000);
constexpr int kButtonSound = 4;
constexpr int kNewBestSound = 1;
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kRed{255, 0, 0};
constexpr eng::Color3B kBackgroundTint{100, 100, 100};

eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

void play(int effect) {
    if (sndEng) sndEng->playSound(effect);
}

void post(const char* name) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name);
}

// snprintf stops at the buffer size, so a result longer than 47 characters is cut rather than
// written past the end.
std::string formatted(const char* pattern, int value) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

MenuScreen* MenuScreen::create() {
    return eng::createObject<MenuScreen>();
}

MenuScreen::~MenuScreen() {
    removeAllChildren();
}

// The label is not yet a child of the panel; init adds the parts together after checking that none
// of them is null.
eng::LabelAtlas* MenuScreen::addLabel(const std::string& text, float scale) {
    eng::LabelAtlas* label = eng::LabelAtlas::create(text, "font02_new.png", 32, 32, ' ');
    if (!label) return nullptr;
    label->setDrawWidth(24);
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    label->setScale(scale);
    return label;
}

// Hands the menu back through the reference and returns the item. The menu is what joins the
// panel, while the item is what layOut later moves, shows and enables.
eng::MenuItem* MenuScreen::addButton(eng::Menu*& menu, void (MenuScreen::*handler)(eng::Ref*)) {
    eng::MenuItemSprite* button =
        eng::MenuItemSprite::create(frameSprite("b03_sml.png"), frameSprite("b03_sml.png"), this, handler);
    menu = eng::Menu::create();
    if (!button || !menu) return nullptr;
    // The button stands at panel coordinates; the menu adds no offset.
    menu->setPosition(eng::Point(0, 0));
    menu->addChild(button);
    return button;
}

bool MenuScreen::init() {
    if (!eng::Node::init()) return false;
    centre_ = eng::Point(screenSize.width / 2, screenSize.height / 2);

    background_ = eng::Sprite::create("title_ret2_new.png");
    // A missing image leaves a blank sprite, because setMenuOpacity uses background_ without a
    // null check.
    if (!background_) background_ = eng::Sprite::create();
    background_->setPosition(centre_);
    background_->setScale(0.7f);
    background_->setColor(kBackgroundTint);

    title_ = addLabel("", 0.7f);
    score_ = addLabel("SCORE: 0", 0.5f);
    kills_ = addLabel("KILLS: 0", 0.5f);
    best_ = addLabel("BEST: 0", 0.5f);
    chat_ = addButton(chatMenu_, &MenuScreen::onKeyboard);
    retry_ = addButton(retryMenu_, &MenuScreen::onRetry);
    quit_ = addButton(quitMenu_, &MenuScreen::onQuit);
    quitCaption_ = addLabel("DONE", 0.5f);
    retryCaption_ = addLabel("RETRY", 0.5f);
    chatCaption_ = addLabel("CHAT", 0.5f);
    // Checking the buttons covers their menus too, since addButton returns null when either could
    // not be made.
    if (!title_ || !score_ || !kills_ || !best_ || !chat_ || !retry_ || !quit_ || !quitCaption_ ||
        !retryCaption_ || !chatCaption_)
        return false;
    score_->setPosition(eng::Point(centre_.x - 25, centre_.y + 30));
    kills_->setPosition(eng::Point(centre_.x - 25, centre_.y + 5));
    best_->setPosition(eng::Point(centre_.x - 25, centre_.y - 20));

    for (eng::Node* part :
         std::initializer_list<eng::Node*>{background_, title_, score_, kills_, best_, chatMenu_, retryMenu_,
                                           quitMenu_, quitCaption_, retryCaption_, chatCaption_})
        addChild(part, 0);

    // Starts in the state that updateStep reaches after a complete fade-out: transparent,
    // invisible and parked.
    showing = false;
    opacity_ = 0;
    setMenuOpacity(0);
    setVisible(false);
    setPosition(kHiddenPoint);
    return true;
}

// Steps the opacity by kFadeRate * dt and clamps it to 0 to 255. A step of 0.016 seconds changes
// it by 16, so a full fade takes about a quarter of a second. A fade reversed halfway continues
// from the current opacity.
void MenuScreen::updateStep(float dt) {
    opacity_ =
        showing ? std::min(opacity_ + kFadeRate * dt, 255.0f) : std::max(opacity_ - kFadeRate * dt, 0.0f);
    setMenuOpacity(static_cast<int>(opacity_));
    // Parking waits for zero opacity; doing it as soon as showing turns false would cut off the
    // fade-out.
    if (!showing && opacity_ <= 0) {
        setVisible(false);
        setPosition(kHiddenPoint);
    } else {
        setVisible(true);
        setPosition(eng::Point(0, 0));
    }
}

// Part opacity is a uint8_t, hence the mask: 255 stays 255, but 256 would wrap to 0. updateStep
// stays within the range.
void MenuScreen::setMenuOpacity(int value) {
    const auto masked = static_cast<uint8_t>(value & 255);
    for (eng::Node* part : std::initializer_list<eng::Node*>{chat_, quit_, retry_, chatCaption_, quitCaption_,
                                                             retryCaption_, score_, kills_, best_, title_})
        part->setOpacity(masked);
    // The background follows the fade up to its limit and then holds: 100 gives 100, while 255
    // gives 150, so the match remains visible behind the panel.
    background_->setOpacity(
        static_cast<uint8_t>(value < kBackgroundOpacityLimit ? value & 255 : kBackgroundOpacityLimit));
}

void MenuScreen::setTitle(const std::string& text) {
    title_->setString(text);
    title_->setPosition(eng::Point(centre_.x, centre_.y + 60));
}

// Button and caption are separate nodes, so they must move together or the text would drift off
// its button. The offset counts from the screen centre.
void MenuScreen::place(eng::MenuItem* button, eng::LabelAtlas* caption, const eng::Point& offset) {
    const eng::Point at(centre_.x + offset.x, centre_.y + offset.y);
    button->setPosition(at);
    caption->setPosition(at);
}

// Sets the state of all three buttons on each call, because the panel is reused and a button from
// the previous situation would otherwise remain. Hidden buttons are disabled as well.
void MenuScreen::layOut(Buttons buttons, const std::string& quitCaption) {
    const bool quit = buttons != Buttons::None;
    const bool retry = buttons == Buttons::QuitAndRetry;
    const bool chat = buttons == Buttons::QuitAndChat;
    const struct {
        eng::MenuItem* button;
        eng::LabelAtlas* caption;
        bool shown;
    } rows[] = {{quit_, quitCaption_, quit}, {retry_, retryCaption_, retry}, {chat_, chatCaption_, chat}};
    for (const auto& row : rows) {
        row.button->setVisible(row.shown);
        row.button->setEnabled(row.shown);
        row.caption->setVisible(row.shown);
    }
    // Without a quit button the caption keeps its old text, which is hidden by the loop above.
    if (quit) quitCaption_->setString(quitCaption);
    switch (buttons) {
        case Buttons::Quit:
            place(quit_, quitCaption_, eng::Point(0, -60));
            break;
        case Buttons::QuitAndRetry:
            place(quit_, quitCaption_, eng::Point(-60, -60));
            place(retry_, retryCaption_, eng::Point(60, -60));
            break;
        case Buttons::QuitAndChat:
            place(quit_, quitCaption_, eng::Point(-75, -60));
            place(chat_, chatCaption_, eng::Point(75, -60));
            break;
        case Buttons::None:
            break;
    }
}

// Writes the current score and the local player's kills. A null bestKey leaves the best line for
// settleBest to fill. When shown is true, the visibility of best_ is not changed here, so the
// round panels turn it on themselves.
void MenuScreen::showValues(bool shown, const char* bestKey) {
    score_->setVisible(shown);
    kills_->setVisible(shown);
    if (!shown) {
        best_->setVisible(false);
        return;
    }
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    const std::string localId = hostSoldier ? hostSoldier->getPeerID() : std::string();
    score_->setString(formatted("SCORE: %d", keeper->getScore()));
    kills_->setString(formatted("KILLS: %d", keeper->getKills(localId)));
    if (bestKey) {
        best_->setColor(kWhite);
        best_->setString(formatted("BEST: %d", StoredSettings::getInt(bestKey)));
    }
}

// A new best must beat the stored one: with 500 stored, a score of 500 shows "BEST: 500" in white,
// while 501 is stored and shown in red. The old value is read first, before it is overwritten.
void MenuScreen::settleBest(const char* bestKey, int board) {
    const int score = ScoreKeeper::sharedScoreKeeper()->getScore();
    const int best = StoredSettings::getInt(bestKey);
    best_->setVisible(true);
    if (best < score) {
        // Raised for every new best, even when the board already holds a higher score and nothing
        // is sent below.
        StoredSettings::setBool(settings::kScorePostNeeded, true);
        StoredSettings::setInt(bestKey, score);
        best_->setColor(kRed);
        best_->setString(formatted("NEW BEST: %d", score));
        play(kNewBestSound);
        LeaderBoardBridge* boards = LeaderBoardBridge::sharedLeaderBoardBridge();
        // The board may hold more than the local setting does, so it is written only when its
        // value is lower than this score.
        if (boards->getScoreData(board) < score) {
            boards->setLocalScore(board, score);
            boards->sendServerScores();
        }
    } else {
        best_->setColor(kWhite);
        best_->setString(formatted("BEST: %d", best));
    }
}

// The pause is posted last, so its handlers find the panel filled and already marked as showing.
void MenuScreen::pauseTraining() {
    setTitle("PAUSED");
    layOut(Buttons::Quit, "QUIT");
    showValues(false, nullptr);
    play(kButtonSound);
    showScreen(true);
    post(notification::PauseGame);
}

// Title and buttons are left as they are, since the panel can still be seen while it fades out.
void MenuScreen::resumeTraining() {
    play(kButtonSound);
    showScreen(false);
    post(notification::ResumeGame);
}

void MenuScreen::endTraining() {
    setTitle("TRAINING COMPLETE");
    layOut(Buttons::Quit, "DONE");
    showValues(false, nullptr);
    showScreen(true);
}

void MenuScreen::pauseSurvival() {
    setTitle("PAUSED");
    layOut(Buttons::Quit, "QUIT");
    showValues(true, settings::kBest);
    play(kButtonSound);
    showScreen(true);
    post(notification::PauseGame);
}

void MenuScreen::resumeSurvival() {
    play(kButtonSound);
    showScreen(false);
    post(notification::ResumeGame);
}

// Fills the panel but leaves showing untouched, so this call alone does not make it appear.
void MenuScreen::endRound() {
    setTitle("SURVIVAL");
    layOut(Buttons::None, "");
    showValues(true, settings::kBest);
    best_->setVisible(true);
}

void MenuScreen::endSurvival() {
    setTitle("GAME OVER");
    layOut(Buttons::QuitAndRetry, "DONE");
    // The null key leaves the best line to settleBest, which decides between white and red and
    // needs the old stored value for that.
    showValues(true, nullptr);
    settleBest(settings::kBest, kSurvivalBoard);
    showScreen(true);
}

void MenuScreen::pauseCoop() {
    setTitle("COOP SURVIVAL");
    layOut(Buttons::QuitAndChat, "QUIT");
    showValues(true, settings::kBestCoop);
    play(kButtonSound);
    // A co-op game never pauses: no notification.
    showScreen(true);
}

// Posts no resume notification, to match pauseCoop, which posts no pause.
void MenuScreen::resumeCoop() {
    play(kButtonSound);
    showScreen(false);
}

// Like endRound, this leaves showing to the caller.
void MenuScreen::endCoopRound() {
    setTitle("COOP SURVIVAL");
    layOut(Buttons::None, "");
    showValues(true, settings::kBestCoop);
    best_->setVisible(true);
}

// Offers no retry, unlike the end of survival. The separate key and board keep co-op bests apart
// from solo ones.
void MenuScreen::endCoopSurvival() {
    setTitle("GAME OVER");
    layOut(Buttons::Quit, "DONE");
    showValues(true, nullptr);
    settleBest(settings::kBestCoop, kCoopBoard);
    showScreen(true);
}

// Leaves the panel up; onRetry, by contrast, starts the fade-out before it posts.
void MenuScreen::onQuit(eng::Ref*) {
    play(kButtonSound);
    post(notification::CompleteGame);
}

void MenuScreen::onRetry(eng::Ref*) {
    showScreen(false);
    post(notification::RetryGame);
}

void MenuScreen::onKeyboard(eng::Ref*) {
    post(notification::InstantMessageKeyboard);
}
