#include "frontend/MenuColumn.h"

#include <utility>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/String.h"
#include "shell/AMessageBox.h"
#include "shell/ScreenKit.h"

namespace frontend {

eng::Point columnSlot(int i) {
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    return {window.width / 2, window.height / 2 + static_cast<float>(2 - i) * 48 - 20};
}

void addPromotion(eng::Node* parent, std::function<void(eng::Ref*)> onPress) {
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    screenkit::addButton(parent, "KVad.png", {window.width - 60, 80}, "", std::move(onPress));
}

void openPromotion() {
    screenkit::playSound(screenkit::kButtonSound);
    ApplicationInterface::openBrambletonAppLink();
}

void refuse(const std::string& title, const std::string& message, const char* button) {
    eng::Array* buttons = eng::Array::create();
    buttons->addObject(eng::String::create(button));
    AMessageBox::showAlert(nullptr, title, message, buttons, nullptr, nullptr);
}

bool refusedOffline() {
    if (NetworkManagerBridge::isInternetReachable()) return false;
    screenkit::playSound(screenkit::kRefusalSound);
    refuse("No Internet Connection", "Please make sure your internet connection is working.", "THANK YOU");
    return true;
}

}  // namespace frontend
