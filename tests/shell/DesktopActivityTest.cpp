// Without a Java VM the platform bridges hand pages and the exit request to
// the desktop activity that the host installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/QLWebView.h"
#include "engine/AutoreleasePool.h"
#include "engine/JniHelper.h"
#include "jni/PlainNatives.h"

namespace {

class DesktopActivityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(eng::JniHelper::getJavaVM(), nullptr);
        kv2::natives::setDesktopActivity(
            {[this](const std::string& url) { opened.push_back(url); }, [this] { ++exits; }, nullptr});
    }
    void TearDown() override {
        kv2::natives::setDesktopActivity({});
        eng::AutoreleasePool::sharedPool()->clear();
    }
    std::vector<std::string> opened;
    int exits = 0;
};

TEST_F(DesktopActivityTest, PagesAndTheExitRequestReachTheHost) {
    eng::RefPtr<QLWebView> view(QLWebView::create());
    const std::string page = "https://example.org/info?id=3&lang=en#top";
    // Showing loads the page once, not once more for its own URL update.
    view->showWebView(page, 10, 20, 300, 200);
    view->updateURL("https://example.org/next");
    view->removeWebView();
    ApplicationInterface::openTallowTroopLink();
    EXPECT_EQ(opened, (std::vector<std::string>{page, "https://example.org/next",
                                                "market://details?id=com.corvanta.kv2"}));
    EXPECT_EQ(exits, 0);
    ApplicationInterface::exit();
    EXPECT_EQ(exits, 1);

    // With nothing installed the calls are skipped.
    kv2::natives::setDesktopActivity({});
    view->showWebView(page, 0, 0, 480, 320);
    ApplicationInterface::openURL(page);
    ApplicationInterface::exit();
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(exits, 1);
}

}  // namespace
