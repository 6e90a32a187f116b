#pragma once
// What the main menu asks of the web-service client: a new web session each
// time the menu is entered without a valid one, and the configuration again
// once its interval has passed since the last pull (the menu checks every
// kStepInterval seconds). Without a configured base address neither asks.
class WebServiceClient;

class MenuWebPulls {
  public:
    static constexpr float kStepInterval = 0.1f;

    // On entering the menu: a session request when a claimed identity exists,
    // the session ran out (or there is none) and the internet is reachable.
    static void onMenuEntered(WebServiceClient& client);
    // The menu's periodic step: the configuration when more than its interval
    // passed since the last pull.
    static void onMenuStep(WebServiceClient& client);
};
