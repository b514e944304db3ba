// Opening settings addresses in the browser: only plain https on the
// configured site's host reaches the opener, with the path appended.
#include "platform/ExternalLinks.h"

#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Platform;

namespace
{
TEST (ExternalLinks, OnlyPlainHttpsOnTheSitesHostIsApproved)
{
    struct Case
    {
        const char* site;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        { "https://docs.ombrix.test", "/ombrix-synth-panel-manual/", "https://docs.ombrix.test/ombrix-synth-panel-manual/" },
        { " https://docs.ombrix.test/ ", "ombrixforge-manual/", "https://docs.ombrix.test/ombrixforge-manual/" },
        { "https://chat.ombrix.test/invite/abc", "", "https://chat.ombrix.test/invite/abc" },
        { "", "/manual/", "" },
        { "http://docs.ombrix.test", "/manual/", "" },
        { "https://user@docs.ombrix.test", "/manual/", "" },
        { "https://docs.ombrix.test", "/a b", "" },
        { "https://docs.ombrix.test", "/x$(id)", "" },
        { "https://docs.ombrix.test", "/x;reboot", "" },
        { "ftp://docs.ombrix.test", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (approvedLink (c.site, c.path), juce::String (c.expected)) << c.site << " + " << c.path;
}

TEST (ExternalLinks, TheOpenerSeesApprovedAddressesOnly)
{
    std::vector<juce::String> opened;
    setLinkOpener ([&opened] (const juce::URL& url)
                   { opened.push_back (url.toString (false)); return true; });
    EXPECT_TRUE (openApprovedLink ("https://docs.ombrix.test", "/ombrixforge-manual/"));
    EXPECT_FALSE (openApprovedLink ("http://docs.ombrix.test", "/ombrixforge-manual/"));
    setLinkOpener ({});
    EXPECT_EQ (opened, std::vector<juce::String> { "https://docs.ombrix.test/ombrixforge-manual/" });
}

TEST (ExternalLinks, TheDefaultOpenerGetsTheAddressAsOneArgumentWithoutAShell)
{
    // A stand-in xdg-open first on the PATH writes down what it was given.
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto record = folder / "argv.txt";
    const auto opener = folder / "xdg-open";
    ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record.getFullPathName() + "'\n", false, false, "\n"));
    ASSERT_TRUE (opener.setExecutePermission (true));
    const OMBRIX::Testing::ScopedEnvironment path ("PATH", folder.get().getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", {}));

    setLinkOpener ({});
    // '~' and '#' pass the link rule; a shell would expand the first and cut the command at the second.
    ASSERT_TRUE (openApprovedLink ("https://docs.ombrix.test", "/~notes/page#x"));
    for (auto waited = 0; ! record.existsAsFile() && waited < 5000; waited += 10)
        juce::Thread::sleep (10);
    juce::Thread::sleep (50);
    EXPECT_EQ (record.loadFileAsString(), "1|https://docs.ombrix.test/~notes/page#x|");
}
} // namespace
