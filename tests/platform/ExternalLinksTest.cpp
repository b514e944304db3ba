// Opening settings addresses in the browser: only plain https on the
// configured site's host reaches the opener, with the path appended.
#include "platform/ExternalLinks.h"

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
} // namespace
