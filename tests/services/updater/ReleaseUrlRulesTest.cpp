// Every channel, redirect and package URL is tied to the releases base:
// same host and port as written, under the base path, no encoded slash and
// no dot segment. Manifest URLs pass a stricter reader first, whose
// case-insensitive scheme must not let an upper-case URL through the tie.
#include <gtest/gtest.h>

#include "services/updater/ReleaseUrlRules.h"

using namespace tolvaran::updater;

TEST (ReleaseUrlRules, ArtifactUrlsMustLieUnderTheBase)
{
    // The final slash matters: the table shows that the same base without it is refused, even for
    // a URL that lies below it.
    const juce::String base { "https://r.example/releases/v1/" };
    // A null baseUrl means the usual base above; only the cases about the base itself supply their
    // own.
    struct Case
    {
        const char* url;
        const char* baseUrl;
        bool ok;
    };
    // The port is compared as text, apart from 443 being equal to no port, so 0443 fails although
    // its number is the same. Dot segments are refused and not resolved, even where the result
    // would stay under the base. A query, user information, a backslash or an encoded slash also
    // rules a URL out.
    const Case cases[] = {
        { "https://R.Example/releases/v1/a/p.tar.gz", nullptr, true },       // host case does not matter
        { "https://r.example:443/releases/v1/a/p.tar.gz", nullptr, true },   // explicit 443 equals none
        { "https://r.example:0443/releases/v1/a/p.tar.gz", nullptr, false }, // the port as written
        { "https://other.example/releases/v1/a/p.tar.gz", nullptr, false },
        { "https://r.example/releases/v2/a/p.tar.gz", nullptr, false },
        { "https://r.example/releases/v1/a/p.tar.gz", "https://r.example/releases/v1", false }, // base without '/'
        { "https://r.example/releases/v1/a%2Fb/p.tar.gz", nullptr, false },
        { "https://r.example/releases/v1/a/p.tar.gz", "https://r.example/releases%2Fv1/", false },
        { "https://r.example/releases/v1/a/../b/p.tar.gz", nullptr, false }, // stays inside, still refused
        { "https://r.example/releases/v1/./p.tar.gz", nullptr, false },
        { "https://r.example/releases/v1/a/", nullptr, false }, // no file name
        { "http://r.example/releases/v1/a/p.tar.gz", nullptr, false },
        { "HTTPS://r.example/releases/v1/a/p.tar.gz", nullptr, false },
        { "https://r.example/releases/v1/a/p.tar.gz?x=1", nullptr, false },
        { "https://u@r.example/releases/v1/a/p.tar.gz", nullptr, false },
        { "https://r.example/releases/v1/a/p%C3%A9.tar.gz", nullptr, false }, // encoded byte over 0x7F
        { "https://r.example/releases/v1/a/p\\q.tar.gz", nullptr, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (checkArtifactUrl (c.url, c.baseUrl != nullptr ? juce::String (c.baseUrl) : base).ok, c.ok) << c.url;

    // The file name is compared after decoding: the segment p%20q.tar.gz matches "p q.tar.gz", and
    // the decoded form is what comes back in fileName.
    const auto named = checkArtifactUrl ("https://r.example/releases/v1/a/p%20q.tar.gz", base, juce::String ("p q.tar.gz"));
    EXPECT_TRUE (named.ok);
    EXPECT_EQ (named.fileName, "p q.tar.gz");
    // This URL passes without an expected name, so only the differing name makes it fail.
    EXPECT_FALSE (checkArtifactUrl ("https://r.example/releases/v1/a/p.tar.gz", base, juce::String ("q.tar.gz")).ok);
}

TEST (ReleaseUrlRules, AnUpperCaseSchemePassesTheManifestReaderButNotTheTie)
{
    const juce::String url { "HTTPS://r.example/releases/v1/ombrix/2.7.0/p.tar.gz" };
    // The manifest reader returns the path split at its slashes, without scheme or host, which
    // gives five segments here.
    const auto segments = parseReleaseUrl (url, true);
    ASSERT_TRUE (segments.has_value());
    EXPECT_EQ (*segments, (std::vector<std::string> { "releases", "v1", "ombrix", "2.7.0", "p.tar.gz" }));
    // splitSecureUrl takes the scheme only in lower case, and checkArtifactUrl refuses the same
    // URL. Passing the first reader is therefore not enough for a download.
    EXPECT_FALSE (splitSecureUrl (url).valid);
    EXPECT_FALSE (checkArtifactUrl (url, "https://r.example/releases/v1/").ok);
}

TEST (ReleaseUrlRules, TheManifestReaderIsStrict)
{
    struct Case
    {
        const char* url;
        bool pathRequired;
        bool ok;
    };
    // Ports are read as numbers here, so 00443 passes and 65536 is one too many, unlike the
    // comparison in the tie. Empty path segments are refused, which covers both a double and a
    // final slash. Segments are judged after decoding, so %2e%2e counts as "..". Brackets must
    // hold an IPv6 address, not an IPv4 one.
    const Case cases[] = {
        { "https://r.example", false, true },
        { "https://r.example", true, false },
        { "https://r.example/a/", true, false },
        { "https://r.example/a//b", true, false },
        { "https://r.example/a/%2e%2e/b", true, false },
        { "https://r.example/a/%zz", true, false },
        { "https://r.example:65535/a", true, true },
        { "https://r.example:65536/a", true, false },
        { "https://r.example:/a", true, false },
        { "https://r.example:00443/a", true, true },
        { "https://[::1]:8443/a", true, true },
        { "https://[1.2.3.4]/a", true, false },
        { "https://[]/a", true, false },
        { "https://r..example/a", true, false },
        { "https://.r.example/a", true, false },
        { "https://r.example/a b", true, false },
        { "https://r.example/a#f", false, false },
        { "https://a@r.example/a", false, false },
        { "https://r.example/a%00b", true, false },
        { "https://r.example/a%25b", true, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (parseReleaseUrl (c.url, c.pathRequired).has_value(), c.ok) << c.url;

    // Without "::" exactly eight groups are needed, so seven fail. One "::" stands for the missing
    // groups, as in fe80::1, but two would leave their lengths open. A group has at most four hex
    // digits, which rules out 12345.
    EXPECT_TRUE (isIpv6Literal ("1:2:3:4:5:6:7:8"));
    EXPECT_FALSE (isIpv6Literal ("1:2:3:4:5:6:7"));
    EXPECT_TRUE (isIpv6Literal ("fe80::1"));
    EXPECT_FALSE (isIpv6Literal ("1::2::3"));
    EXPECT_FALSE (isIpv6Literal ("12345::1"));
    // %41 becomes A and %e9 becomes the single byte 0xE9, which is not valid UTF-8 by itself. The
    // decoder returns raw bytes and leaves judging them to its callers.
    EXPECT_EQ (percentDecodeSegment ("a%41%e9"), std::optional<std::string> ("aA\xe9"));
    // An escape cut off after one digit makes the whole segment fail; it is not kept as literal
    // text.
    EXPECT_FALSE (percentDecodeSegment ("a%4").has_value());
}
