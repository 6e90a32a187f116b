#pragma once
// The account client against the counterpart: the web-service fixture (a
// fresh shell, the counterpart on a fresh database, the JVM stand-ins), the
// network manager made first so that the test's own web client holds the
// session, the account client started as at a launch and its profile half
// installed over the test's client.
#include <string>
#include <vector>

#include "../network_web/WebServiceFixture.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "account/ProfileSync.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"

namespace accounttest {

class AccountFixture : public webtest::WebServiceFixture {
  protected:
    static constexpr const char* kLogin = "/games/brambleton2/api/login";
    static constexpr const char* kCreate = "/corvanta/api/account/create";
    static constexpr const char* kProfile = "/games/brambleton2/api/profile";

    void SetUp() override {
        WebServiceFixture::SetUp();
        NetworkManager::sharedNetworkManager();
        makeClient();
        LeaderBoardBridge::purgeSharedLeaderBoardBridge();
        ProfileSync::install()->setWebClient(client.get());
        account = AccountInterface::getInstance();
        account->start();
        for (const char* name :
             {notification::CodeAccept, notification::CodeFail, notification::EmailAccept,
              notification::EmailFail, notification::ResendAccept, notification::ResendFail,
              notification::LoginCancel, notification::LoginSuccess, notification::PlayerProfileUpdated,
              notification::PlayerProfileFailed, notification::SignInSettled})
            observeNamed(name);
        takeCalls();
    }

    void TearDown() override {
        // Requests still in flight end before the next test's client exists.
        settle(50);
        ProfileSync::install()->setWebClient(nullptr);
        WebServiceFixture::TearDown();
    }

    // Every account notification heard, as "NAME" or "NAME payload".
    void observeNamed(const char* name) {
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, name, [this, name](eng::Ref* o) {
                std::string line = name;
                if (auto* number = dynamic_cast<eng::Integer*>(o))
                    line += " " + std::to_string(number->getValue());
                heard.push_back(line);
            });
    }
    bool heardName(const std::string& line) const {
        return std::find(heard.begin(), heard.end(), line) != heard.end();
    }
    bool waitToHear(const std::string& line) {
        return waitFor([&] { return heardName(line); });
    }

    static bool holdsCaption(eng::Node* node, const std::string& caption) {
        if (auto* label = dynamic_cast<eng::LabelTTF*>(node); label && label->getString() == caption)
            return true;
        if (!node->getChildren()) return false;
        for (eng::Ref* child : *node->getChildren())
            if (auto* n = dynamic_cast<eng::Node*>(child); n && holdsCaption(n, caption)) return true;
        return false;
    }
    // Presses the caption's button on the newest open alert that has it.
    bool press(const std::string& caption) {
        step();
        std::vector<AMessageBox*> boxes = openAlerts();
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
            if (!(*it)->getButtonMenu() || !(*it)->getButtonMenu()->getChildren()) continue;
            for (eng::Ref* child : *(*it)->getButtonMenu()->getChildren()) {
                auto* item = dynamic_cast<eng::MenuItem*>(child);
                if (item && holdsCaption(item, caption)) {
                    (*it)->onButtonClicked(item);
                    step();
                    return true;
                }
            }
        }
        return false;
    }

    // Signs up for the e-mail and types the mailed code; true once signed in.
    bool signUpAndIn(const std::string& email) {
        AccountInterface::setPlayerEmail(email);
        account->postEmail(false);
        if (!waitToHear("EMAIL_ACCEPT 0")) return false;
        AccountInterface::setPlayerCode(counterpart.mailedCode(email));
        account->login(true);
        return waitFor([&] { return heardName("SIGN_IN_SETTLED"); }) &&
               AccountInterface::isPlayerAuthenticated();
    }

    // The requests to a path, oldest first.
    std::vector<testsupport::WebCounterpart::Request> requestsTo(const std::string& target) {
        std::vector<testsupport::WebCounterpart::Request> out;
        for (auto& request : counterpart.requests())
            if (request.target == target) out.push_back(request);
        return out;
    }

    AccountInterface* account = nullptr;
    std::vector<std::string> heard;
};

}  // namespace accounttest
