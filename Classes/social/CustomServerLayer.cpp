/*
 * Lists the game servers and passes the chosen one on to the room list. The first step after the
 * screen enters requests the list, the reply fills the table, and RETRY in an alert makes the next
 * step ask again. JOIN, BACK and EXIT each raise leaving_ before the scene changes, so a second
 * press or a late reply does nothing.
 */
#include "social/CustomServerLayer.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"
#include "social/CustomGameLayer.h"
#include "social/ServerRow.h"
#include "world/match/MatchExits.h"

namespace {

eng::Scene* mainMenu() {
    // The function that builds the menu is looked up at each call and may be unset, in which case
    // the result is null.
    const auto& menu = MatchExits::shared().mainMenu;
    return menu ? menu() : nullptr;
}

}  // namespace

eng::Scene* CustomServerLayer::scene() {
    return screenkit::sceneOf(create());
}

CustomServerLayer* CustomServerLayer::create() {
    return eng::createObject<CustomServerLayer>();
}

bool CustomServerLayer::init() {
    if (!initBrowser({"Select Server", 260, eng::Size(200, kRowHeight), 80})) return false;
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    screenkit::addButton(this, "b03_sml.png", eng::Point(window.width - 56, 32), "BACK",
                         [this](eng::Ref*) { onBack(); });
    ApplicationInterface::removeAdBanner();
    // Last: its alert lies over the finished screen; the answer is not used.
    if (ApplicationInterface::checkQuitEarlyAd(this)) quitAdHold_ = this;
    return true;
}

void CustomServerLayer::onEnter() {
    BrowserLayer::onEnter();
    schedule([this](float dt) { updateStep(dt); }, "custom-servers-step");
}

void CustomServerLayer::onExit() {
    unschedule("custom-servers-step");
    BrowserLayer::onExit();
}

void CustomServerLayer::updateStep(float) {
    if (listRequested_) return;
    network()->updateCustomServerList();
    listRequested_ = true;
    setStatus("LOADING SERVER LIST...");
}

void CustomServerLayer::onCustomServerRequestComplete(bool success, int status) {
    if (!isRunning() || leaving_) return;
    setStatus("");
    const std::vector<CustomServerListObject> list = network()->getCustomServerList();
    // A failed request that still finds servers in the manager shows them; the failure alert is
    // for an empty list. Success without servers raises its own alert and then goes on, so that
    // earlier rows are removed as well.
    if (success || !list.empty()) {
        if (success && list.empty())
            showAlert("No Servers Found!",
                      "Please try again in a few minutes.  If this problem persists please contact us using "
                      "the HELP button.",
                      captionList({"EXIT", "RETRY"}), [this](int button) { onListAlert(button); });
        // A list that came again replaces the rows rather than doubling them.
        removeRows();
        for (const CustomServerListObject& server : list)
            addServerRow(server.name, server.address, server.playerCount, server.maxPlayers);
        // addServerRow reloads after each row it adds, but with an empty list it never runs, and
        // this is then the reload that follows removeRows.
        reloadTable();
        return;
    }
    setStatus("LOADING SERVERS FAILED!");
    showListLoadFailed(status, "Failed to load the custom server list!",
                       [this](int button) { onListAlert(button); });
}

void CustomServerLayer::onListAlert(int button) {
    // RETRY only lowers the flag that updateStep tests; EXIT counts only when no other exit has
    // begun.
    if (button == kRetry) {
        listRequested_ = false;
    } else if (button == kExit && !leaving_) {
        leaving_ = true;
        screenkit::leaveTo(mainMenu(), screenkit::Move::Deeper);
    }
}

void CustomServerLayer::addServerRow(const std::string& name, const std::string& address, int players,
                                     int maximum) {
    ServerRow* row = ServerRow::create();
    if (!row) return;
    row->setData(name, address, players, maximum);
    appendRow(row);
    reloadTable();
}

ServerRow* CustomServerLayer::getServerRow(size_t index) const {
    return static_cast<ServerRow*>(rowAt(index));
}

void CustomServerLayer::onJoin() {
    if (leaving_) return;
    ServerRow* row = getServerRow(static_cast<size_t>(selected_));
    // Null when selected_ points past the rows, as in an empty list.
    if (!row) return;
    screenkit::playSound(screenkit::kButtonSound);
    if (refusedOffline()) return;
    // Raised only after the offline check, so a refused press leaves the screen working and JOIN
    // can be pressed again.
    leaving_ = true;
    // Has to come before CustomGameLayer::scene(), whose init reads this server's name for its
    // subtitle.
    network()->getRakNetInstance()->setCustomServer({row->getAddress(), row->getNameLabel()->getString()});
    screenkit::leaveTo(CustomGameLayer::scene(), screenkit::Move::Deeper);
}

void CustomServerLayer::onBack() {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(mainMenu(), screenkit::Move::Back);
}

void CustomServerLayer::onQuitAdCheckFinished() {
    // Moving the hold into a local empties the member yet keeps this layer alive to the end of the
    // method, past a scene change that may drop the other references to it. Without a menu the
    // scene stays as it is.
    const eng::RefPtr<CustomServerLayer> last = std::move(quitAdHold_);
    if (eng::Scene* menu = mainMenu()) eng::Director::sharedDirector()->replaceScene(menu);
}
