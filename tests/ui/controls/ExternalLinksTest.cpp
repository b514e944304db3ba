// External links: which addresses may be opened at all, how the manual
// site's setting turns a page path into an address, and that every open goes
// through the installed opener (nothing is launched in the tests).
#include "ui/controls/ExternalLinks.h"

#include "processor/UiSettings.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// The site address lives in the shared UI settings file. It is removed before and after each test,
// so a value set by one test cannot decide the result of another.
struct LinkSettings : ::testing::Test
{
    void SetUp() override { getUiSettingsFile().removeValue ("manualSiteUrl"); }
    void TearDown() override { getUiSettingsFile().removeValue ("manualSiteUrl"); }
};

TEST_F (LinkSettings, OnlyHttpsAddressesWithAHostAreOpenable)
{
    // Surrounding spaces and an upper-case scheme are accepted, while a space inside the address,
    // a missing host or a bare path is not.
    const std::pair<const char*, bool> cases[] {
        { "https://manual.example.org/page/", true },
        { "  HTTPS://manual.example.org  ", true },
        { "http://manual.example.org/", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "https://", false },
        { "https://manual.example.org/a page", false },
        { "/ombrix-manuals/", false },
        { "", false },
    };
    for (const auto& [address, openable] : cases)
        EXPECT_EQ (isOpenableLink (address), openable) << address;
}

TEST_F (LinkSettings, APagePathJoinsTheSiteSettingAndNothingWithoutOne)
{
    EXPECT_EQ (manualSiteAddress(), "");
    EXPECT_EQ (manualPageAddress ("/ombrix-manuals/"), "");
    EXPECT_EQ (manualPageAddress (nullptr), "");
    // A full https address is passed through even with no site set; another scheme gives an empty
    // string.
    EXPECT_EQ (manualPageAddress ("https://other.example.org/x"), "https://other.example.org/x");
    EXPECT_EQ (manualPageAddress ("ftp://other.example.org/x"), "");

    // Spaces and both trailing slashes are dropped, so a page path that begins with a slash is
    // joined with exactly one.
    getUiSettingsFile().setValue ("manualSiteUrl", " https://manual.example.org// ");
    EXPECT_EQ (manualSiteAddress(), "https://manual.example.org");
    EXPECT_EQ (manualPageAddress ("/ombrix-manuals/"), "https://manual.example.org/ombrix-manuals/");

    // A setting that may not be opened counts as no setting at all.
    getUiSettingsFile().setValue ("manualSiteUrl", "file:///home/user/manual");
    EXPECT_EQ (manualSiteAddress(), "");
    EXPECT_EQ (manualPageAddress ("/ombrix-manuals/"), "");
}

TEST_F (LinkSettings, OpeningGoesThroughTheInstalledOpenerAndRefusesOtherSchemes)
{
    juce::StringArray opened;
    // The lambda holds a reference to the local list, so the previous opener has to be put back
    // before this test returns.
    auto previous = setExternalLinkOpener ([&opened] (const juce::URL& url)
                                           { opened.add (url.toString (true)); });
    openExternalLink ("https://manual.example.org/page/");
    openExternalLink ("file:///etc/passwd");
    openExternalLink ("");
    setExternalLinkOpener (std::move (previous));
    EXPECT_EQ (opened, juce::StringArray ("https://manual.example.org/page/"));
}
} // namespace
