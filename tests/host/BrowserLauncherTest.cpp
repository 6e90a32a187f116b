/*
 * Checks that web addresses pass only with an http or https scheme in either letter case, a host,
 * and no spaces or control characters, and that opening a refused one leaves no program running.
 */
#include <gtest/gtest.h>

#include "BrowserLauncher.h"

using host::BrowserLauncher;

TEST(BrowserLauncher, OpensOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.org/news?id=3", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"market://details?id=com.corvanta.kv2", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http//example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"https://example.org/\x7f", false},
        {" https://example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BrowserLauncher::isWebAddress(c.url), c.web) << c.url;
    // Well formed but 10020 characters long (20 + 10000), so only its length can get it refused.
    EXPECT_FALSE(BrowserLauncher::isWebAddress("https://example.org/" + std::string(10000, 'a')));
}

TEST(BrowserLauncher, RefusedAddressStartsNothing) {
    BrowserLauncher launcher;
    EXPECT_FALSE(launcher.open("file:///etc/passwd"));
    EXPECT_FALSE(launcher.open("https://bad address"));
    // Read after both calls, so a program left running by either one would show here.
    EXPECT_EQ(launcher.runningCount(), 0u);
}
