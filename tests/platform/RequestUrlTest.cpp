// The rule for the addresses a network client may reach: https to any
// host, plain http only to 127.0.0.1 or [::1] written literally, and
// nothing that would make libcurl reach another host than the one the
// rule approved.
#include <gtest/gtest.h>

#include "platform/RequestUrl.h"

using OMBRIX::Platform::parseRequestUrl;

TEST (RequestUrl, AcceptsHttpsAnywhereAndPlainHttpOnlyToTheLiteralLoopback)
{
    const struct
    {
        const char* address;
        const char* host;
        int port;
        const char* target;
    } accepted[] = {
        { "https://store.example.com/wp-json/v1/presets?page=2&q=pad%20warm", "store.example.com", 443, "/wp-json/v1/presets?page=2&q=pad%20warm" },
        { "https://Store.Example.COM:8443", "store.example.com", 8443, "/" },
        { "https://h.example?x=1", "h.example", 443, "/?x=1" },
        { "https://[2001:db8::1]:9443/a", "[2001:db8::1]", 9443, "/a" },
        { "http://127.0.0.1:7341/v1/health", "127.0.0.1", 7341, "/v1/health" },
        { "http://127.0.0.1/", "127.0.0.1", 80, "/" },
        { "http://[::1]:65535/x", "[::1]", 65535, "/x" },
    };
    for (const auto& c : accepted)
    {
        juce::String why;
        const auto url = parseRequestUrl (c.address, &why);
        ASSERT_TRUE (url.has_value()) << c.address << ": " << why;
        EXPECT_EQ (url->host, c.host) << c.address;
        EXPECT_EQ (url->port, c.port) << c.address;
        EXPECT_EQ (url->target, c.target) << c.address;
    }

    const struct
    {
        const char* address;
        const char* why;
    } refused[] = {
        { "", "empty" },
        { "http://localhost:7341/v1", "plain http" }, // a name the resolver could point anywhere
        { "http://LOCALHOST/", "plain http" },
        { "http://store.example.com/", "plain http" },
        { "http://127.0.0.1.evil.example/", "plain http" },
        { "http://127.1/", "plain http" },
        { "http://2130706433/", "plain http" },
        { "http://0x7f.0.0.1/", "plain http" },
        { "http://127.0.0.2/", "plain http" },
        { "http://[::ffff:127.0.0.1]/", "plain http" },
        { "http://[0:0:0:0:0:0:0:1]/", "plain http" },
        { "HTTPS://store.example.com/", "scheme" },
        { "ftp://store.example.com/", "scheme" },
        { "file:///etc/passwd", "scheme" },
        { "//store.example.com/a", "scheme" },
        { "store.example.com/a", "scheme" },
        { "https://", "no host" },
        { "https:///a", "no host" },
        { "https://user:secret@store.example.com/", "user information" },
        { "https://store.example.com@evil.example/", "user information" },
        { "https://store.example.com\\@evil.example/", "backslash" },
        { "https://store.example.com/a b", "blank" },
        { "https://store.example.com/a\r\nHost: evil", "control" },
        { "https://st\xc3\xb6re.example.com/", "ASCII" },
        { "https://store.example.com/#top", "fragment" },
        { "https://store_example.com/", "letters, digits" },
        { "https://store%2eexample.com/", "letters, digits" },
        { "https://-store.example.com/", "letters, digits" },
        { "https://[::1/", "IPv6" },
        { "https://[fe80::1%25eth0]/", "IPv6" },
        { "https://store.example.com:/a", "port" },
        { "https://store.example.com:0/", "port" },
        { "https://store.example.com:0443/", "port" },
        { "https://store.example.com:65536/", "port" },
        { "https://store.example.com:+443/", "port" },
        { "https://store.example.com:443:80/", "port" },
        { "http://[::1]x/", "port" },
    };
    for (const auto& c : refused)
    {
        juce::String why;
        EXPECT_FALSE (parseRequestUrl (juce::String::fromUTF8 (c.address), &why).has_value()) << c.address;
        EXPECT_TRUE (why.contains (c.why)) << c.address << ": " << why;
    }

    // The address's bound, 8192 characters, and the host's, 253: each taken at its limit, refused one past.
    const juce::String base ("https://store.example.com/");
    const auto path = [&base] (int length)
    { return base + juce::String::repeatedString ("a", length - base.length()); };
    EXPECT_TRUE (parseRequestUrl (path (8192)).has_value());
    EXPECT_FALSE (parseRequestUrl (path (8193)).has_value());
    // Labels of 63 letters and one of the length that brings the host to its size, with its dots.
    const auto host = [] (int length)
    {
        juce::String h;
        while (h.length() + 64 < length)
            h += juce::String::repeatedString ("a", 63) + ".";
        return h + juce::String::repeatedString ("b", length - h.length());
    };
    ASSERT_EQ (host (253).length(), 253);
    EXPECT_TRUE (parseRequestUrl ("https://" + host (253) + "/").has_value());
    juce::String why;
    EXPECT_FALSE (parseRequestUrl ("https://" + host (254) + "/", &why).has_value());
    EXPECT_TRUE (why.contains ("letters, digits")) << why;
}

TEST (RequestUrl, OnlyAnHttpHostNamedLocalhostIsWrittenAsTheLoopbackAddress)
{
    const std::pair<const char*, const char*> cases[] = {
        { "http://localhost:7341/v1", "http://127.0.0.1:7341/v1" },
        { "http://LocalHost/v1?x=localhost", "http://127.0.0.1/v1?x=localhost" },
        { "http://localhost", "http://127.0.0.1" },
        { "https://localhost:7341/", "https://localhost:7341/" }, // a name is fine over https
        { "http://localhost.evil.example/", "http://localhost.evil.example/" },
        { "http://user@localhost/", "http://user@localhost/" },
        { "http://[::1]:9/", "http://[::1]:9/" },
    };
    for (const auto& [address, written] : cases)
        EXPECT_EQ (OMBRIX::Platform::withLiteralLoopbackHost (address), written) << address;

    EXPECT_TRUE (parseRequestUrl (OMBRIX::Platform::withLiteralLoopbackHost ("http://localhost:7341/v1")).has_value());
}
