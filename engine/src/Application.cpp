/*
 * Tracks the most recently constructed application and launches it through
 * applicationDidFinishLaunching().
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace eng {

namespace {
Application* sharedInstance = nullptr;
}

Application* Application::sharedApplication() {
    return sharedInstance;
}

Application::Application() {
    if (sharedInstance) logMessage(LogLevel::Warn, "engine", "a second application replaces the first");
    sharedInstance = this;
}

Application::~Application() {
    // An application that was already replaced must leave its successor's pointer alone.
    if (sharedInstance == this) sharedInstance = nullptr;
}

int Application::run() {
    // A second call reports failure without launching again.
    if (launched_) return 1;
    launched_ = true;
    return applicationDidFinishLaunching() ? 0 : 1;
}

}  // namespace eng
