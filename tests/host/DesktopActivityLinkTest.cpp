// The host's answers to the library's page and exit requests, with a stand-in
// opener program that records the arguments it was started with.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BrowserLauncher.h"
#include "DesktopActivityLink.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/QLWebView.h"
#include "engine/AutoreleasePool.h"

namespace {

namespace fs = std::filesystem;

class DesktopActivityLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv2-opener-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        folder_ = pattern;
        opener_ = folder_ / "opener";
        std::ofstream(opener_)
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
        fs::permissions(opener_, fs::perms::owner_all);
    }
    void TearDown() override {
        eng::AutoreleasePool::sharedPool()->clear();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::vector<std::string> recordedArguments() const {
        std::ifstream in(opener_.string() + ".args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path folder_;
    fs::path opener_;
};

TEST_F(DesktopActivityLinkTest, PagesGoToTheOpenerAsOneArgumentAndExitClosesTheRun) {
    host::BrowserLauncher browser(opener_.string());
    int exits = 0;
    {
        host::DesktopActivityLink link(browser, [&exits] { ++exits; });
        // A shell would split or run parts of this.
        const std::string page = "https://example.org/page?a=1&b=$(touch${IFS}x);c='d'|e>f";
        eng::RefPtr<QLWebView> view(QLWebView::create());
        view->showWebView(page, 0, 0, 480, 320);
        ASSERT_EQ(browser.runningCount(), 1u);
        int status = 0;
        ASSERT_GT(::waitpid(-1, &status, 0), 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(recordedArguments(), std::vector<std::string>{page});
        EXPECT_FALSE(fs::exists("x"));

        // Store links and other schemes start nothing.
        ApplicationInterface::openTallowTroopLink();
        ApplicationInterface::openURL("file:///etc/passwd");
        EXPECT_EQ(browser.runningCount(), 0u);

        ApplicationInterface::exit();
        EXPECT_EQ(exits, 1);
    }
    // Gone with the link: nothing calls back into the host.
    ApplicationInterface::exit();
    EXPECT_EQ(exits, 1);
}

}  // namespace
