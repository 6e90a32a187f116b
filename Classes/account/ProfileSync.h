#pragma once
// The profile half of the account client: keeps the player's profile on the
// web service and on the device in step (name, appearance, owned upgrades,
// control layout, the seven local scores, profile points, player id, unread
// messages). Screens mark what they changed with
// AccountInterface::setProfileDirty; the upload carries the marked parts and
// clears only the marks it carried, so a part marked while it was in flight
// (or while signed out) is sent by the next one; the download clears none.
// A reply that arrives after a sign-out or an account switch is dropped, and
// a reply never rewrites a part marked after its request went out. Main
// thread only; installed once at launch as the account client's profile link.
#include <cstdint>
#include <string>

#include "PlatformClasses/AccountInterface.h"
#include "shell/AccountProfileLink.h"

class WebServiceClient;
struct WebServiceReply;

class ProfileSync : public AccountProfileLink {
  public:
    // The one instance, registered with the account client.
    static ProfileSync* install();
    static ProfileSync* shared() { return install(); }

    // The web client whose clock, profile pull time and unread count the
    // profile uses; the network manager unless a test sets its own.
    void setWebClient(WebServiceClient* client) { webClient_ = client; }

    // Upload when something is marked, the player is signed in and the
    // internet is reachable.
    void postPlayerProfile() override;
    // Download (refused while one is in flight; the pull time is recorded anyway).
    void requestPlayerProfile() override;
    // The upload document, compact JSON.
    std::string getProfileJson() const override;
    // Applies a downloaded or returned document.
    void processPlayerProfileJson(const std::string& text) override;
    void onLoggedOut() override;

  private:
    ProfileSync() = default;
    WebServiceClient& webClient() const;
    AccountInterface& account() const { return *AccountInterface::getInstance(); }
    // Applies the document; parts marked since `taken` keep their device values.
    void applyDocument(const std::string& text, const AccountInterface::ProfileMarks* taken);
    void onPlayerProfilePostCompleted(const WebServiceReply& reply, uint64_t generation,
                                      const AccountInterface::ProfileMarks& carried);
    void onPlayerProfileRequestCompleted(const WebServiceReply& reply, uint64_t generation,
                                         const AccountInterface::ProfileMarks& taken);
    void showFailure(const std::string& title, const std::string& message, bool upload);

    WebServiceClient* webClient_ = nullptr;
};
