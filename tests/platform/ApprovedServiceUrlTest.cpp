// The host rule for URLs taken from the service's replies: https exactly,
// the service host alone or after one www label, in any letter case, port
// and path aside; nothing else, and http only for a loopback service.
#include "platform/ApprovedServiceUrl.h"

#include <gtest/gtest.h>

using OMBRIX::Platform::isApprovedServiceUrl;
using OMBRIX::Platform::serviceHostOf;

namespace
{
TEST (ApprovedServiceUrl, OnlyTheServiceHostOverHttpsPasses)
{
    struct Case
    {
        const char* url;
        bool approved;
    };
    for (const auto& c : { Case { "https://ombrix.test/p/a.mp3", true },
                           Case { "https://WWW.OMBRIX.TEST/p/a.mp3", true },
                           Case { "https://ombrix.test:8443/a.mp3", true },
                           Case { "https://ombrix.test", true },
                           Case { "https:// ombrix.test /a.mp3", true }, // the host is trimmed; the request rule refuses the blank later
                           Case { "HTTPS://ombrix.test/a.mp3", false },
                           Case { "http://ombrix.test/a.mp3", false },
                           Case { "ombrix.test/a.mp3", false },
                           Case { "https://cdn.ombrix.test/a.mp3", false },
                           Case { "https://www.www.ombrix.test/a.mp3", false },
                           Case { "https://ombrix.test.evil/a.mp3", false },
                           Case { "https://ombrix.testing/a.mp3", false },
                           Case { "https://user@ombrix.test/a.mp3", false },
                           Case { "https://ombrix.test@evil.test/a.mp3", false },
                           Case { "", false } })
        EXPECT_EQ (isApprovedServiceUrl (c.url, "ombrix.test"), c.approved) << c.url;

    // Without a service host nothing is approved, not even a well-formed https address.
    EXPECT_FALSE (isApprovedServiceUrl ("https://ombrix.test/a.mp3", ""));
    // The configured host is trimmed and compared without case too.
    EXPECT_TRUE (isApprovedServiceUrl ("https://ombrix.test/a.mp3", " Ombrix.Test "));
}

TEST (ApprovedServiceUrl, ALoopbackServiceTakesPlainHttpToItselfOnly)
{
    EXPECT_TRUE (isApprovedServiceUrl ("http://127.0.0.1:8080/a.mp3", "127.0.0.1"));
    EXPECT_TRUE (isApprovedServiceUrl ("https://127.0.0.1/a.mp3", "127.0.0.1"));
    EXPECT_FALSE (isApprovedServiceUrl ("http://127.0.0.1.evil/a.mp3", "127.0.0.1"));
    // Loopback names are not interchangeable here: the URL has to name the same host as the
    // service.
    EXPECT_FALSE (isApprovedServiceUrl ("http://localhost/a.mp3", "127.0.0.1"));
    // An IPv6 host has colons of its own, so the port starts after the closing bracket; the next
    // case shows that other text there is refused.
    EXPECT_TRUE (isApprovedServiceUrl ("http://[::1]:9/a.mp3", "[::1]"));
    EXPECT_FALSE (isApprovedServiceUrl ("http://[::1]x/a.mp3", "[::1]"));
    // Plain http depends on the service being loopback, not on the URL pointing there.
    EXPECT_FALSE (isApprovedServiceUrl ("http://127.0.0.1/a.mp3", "ombrix.test"));
}

TEST (ApprovedServiceUrl, TheServiceHostComesFromTheApiBase)
{
    EXPECT_EQ (serviceHostOf ("https://Shop.Ombrix.Test/wp-json/tolvaran/ombrix/v1"), "shop.ombrix.test");
    // The name localhost becomes the numeric address, the form the http cases above use as their
    // service host.
    EXPECT_EQ (serviceHostOf ("http://localhost:8080/api"), "127.0.0.1");
    // Plain http to a host that is not loopback yields an empty host, and with an empty host no
    // URL is approved.
    EXPECT_EQ (serviceHostOf ("http://shop.ombrix.test/api"), "");
    EXPECT_EQ (serviceHostOf (""), "");
}
} // namespace
