/*
    The one rule for the addresses this system's network clients may reach:
    https to any host, or plain http only to the loopback address written
    literally as 127.0.0.1 or [::1]. A token, a download that gets installed
    or a telemetry body must never travel in the clear across a network,
    and a local service must never be reached through a name that the
    resolver (or a hosts file) could point elsewhere.

    The parser is strict so that what it approves is what libcurl reaches:
    only printable ASCII without blanks, backslashes or a fragment; a
    lower-case scheme; no user information (which would hide the real host
    behind an '@'); a host of letters, digits, dots and hyphens or a
    bracketed IPv6 literal; a port of 1 to 65535 written without a leading
    zero. Anything else is refused with a reason, never repaired.

    A client that must take "localhost" from its user (a local engine, a
    development server) writes it as 127.0.0.1 with withLiteralLoopbackHost
    before the rule sees it; the rule itself never admits a name.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace OMBRIX::Platform
{
/** Longest address accepted, in characters. */
constexpr int kMaxRequestUrlLength = 8192;

/** An address that passed the rule, taken apart. */
struct RequestUrl
{
    juce::String scheme; ///< "https" or "http"
    juce::String host;   ///< lower-case; an IPv6 literal keeps its brackets
    int port = 0;        ///< as written, else the scheme's default (443 or 80)
    juce::String target; ///< the path and query as written, "/" when both are empty

    /** True for 127.0.0.1 and [::1]. */
    bool isLoopback() const { return host == "127.0.0.1" || host == "[::1]"; }

    /** Same scheme, host and port. */
    bool hasSameOrigin (const RequestUrl& other) const { return scheme == other.scheme && host == other.host && port == other.port; }
};

/** The address taken apart when it passes the rule; nothing otherwise, and then refusal (when given) receives
    why, as a clause ("plain http is allowed only to 127.0.0.1 or [::1]"). */
std::optional<RequestUrl> parseRequestUrl (const juce::String& address, juce::String* refusal = nullptr);

/** The address with an http host written "localhost" (any case) replaced by 127.0.0.1; any other address
    unchanged. For the clients that must accept that name for a local service. */
juce::String withLiteralLoopbackHost (const juce::String& address);
} // namespace OMBRIX::Platform
