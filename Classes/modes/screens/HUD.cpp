#include "modes/screens/HUD.h"

#include "soldier/Joypad.h"

HUD* HUD::create() {
    return eng::createObject<HUD>();
}

HUD::~HUD() {
    if (joypad_) joypad_->release();
}

bool HUD::init() {
    if (!eng::Layer::init()) return false;
    joypad_ = Joypad::create();
    if (!joypad_) return false;
    joypad_->retain();
    addChild(joypad_);
    return true;
}

void HUD::updateStep(float dt) {
    if (joypad_) joypad_->updateStep(dt);
}

void HUD::setMeters(float health, float power) {
    health_ = health;
    power_ = power;
}

void HUD::addHostPlayer() {}

void HUD::addPlayer(const std::string&) {}

void HUD::removePlayer(const std::string&) {}

void HUD::addMessage(const std::string& text, const eng::Color3B& colour, short seconds) {
    messages_.push_back({text, colour, seconds});
    // Nothing shows or drains the lines yet: only the newest are kept.
    while (messages_.size() > kMessageLimit) messages_.pop_front();
}

void HUD::hideControls() {
    if (!joypad_) return;
    joypad_->disableMovement(true);
    joypad_->disableFiring(true);
}
