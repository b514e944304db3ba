/*
 * Takes an address apart in order: checks on the whole text, then scheme, authority and target,
 * host, port, and last the loopback rule, which compares the finished lower-case host. The first
 * check that fails stores its clause, when a string was given, and returns nothing, so a caller
 * gets a complete RequestUrl or none. withLiteralLoopbackHost is a separate step on the text, for
 * callers that run it before parsing.
 */
#include "platform/RequestUrl.h"

namespace OMBRIX::Platform
{
namespace
{
constexpr int kMaxHostLength = 253;
const char* const kHostCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
const char* const kIpv6Characters = "0123456789abcdefABCDEF:.";

bool isPlainAscii (const juce::String& text)
{
    // The range leaves out the space (0x20) and DEL (0x7f) as well as the control characters.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (const auto c = *p; c < 0x21 || c > 0x7e || c == '\\')
            return false;
    return true;
}

/** The port after the host (":443"), or the scheme's default when there is none; 0 when it is malformed. */
int portFrom (const juce::String& text, const juce::String& scheme)
{
    if (text.isEmpty())
        return scheme == "https" ? 443 : 80;
    const auto digits = text.substring (1);
    if (! text.startsWithChar (':') || digits.isEmpty() || digits.length() > 5 || ! digits.containsOnly ("0123456789")
        || digits.startsWithChar ('0'))
        return 0;
    // At most five digits reach this point, so the value cannot overflow: "99999" is read whole
    // and then refused. ":0" has already failed as a leading zero, which leaves 0 free to mean
    // malformed.
    const auto port = digits.getIntValue();
    return port <= 65535 ? port : 0;
}
} // namespace

std::optional<RequestUrl> parseRequestUrl (const juce::String& address, juce::String* refusal)
{
    const auto refuse = [refusal] (const char* why) -> std::optional<RequestUrl>
    {
        if (refusal != nullptr)
            *refusal = why;
        return std::nullopt;
    };

    if (address.isEmpty())
        return refuse ("the address is empty");
    if (address.length() > kMaxRequestUrlLength)
        return refuse ("the address is longer than 8192 characters");
    if (! isPlainAscii (address))
        return refuse ("the address holds a blank, a control character, a backslash or a character outside ASCII");
    if (address.containsChar ('#'))
        return refuse ("the address holds a fragment");

    RequestUrl url;
    if (address.startsWith ("https://"))
        url.scheme = "https";
    else if (address.startsWith ("http://"))
        url.scheme = "http";
    else
        return refuse ("the scheme is not https or http, written in lower case");

    const auto rest = address.substring (url.scheme.length() + 3);
    // The authority ends at the first slash or question mark; a '#' cannot occur here, as it was
    // refused above.
    const auto authorityEnd = rest.indexOfAnyOf ("/?");
    const auto authority = authorityEnd < 0 ? rest : rest.substring (0, authorityEnd);
    url.target = authorityEnd < 0 ? juce::String ("/") : rest.substring (authorityEnd);
    if (url.target.startsWithChar ('?'))
        url.target = "/" + url.target;

    // Only the authority is searched, so an '@' in the path or query is accepted.
    if (authority.containsChar ('@'))
        return refuse ("the address names user information before its host");

    juce::String portText;
    if (authority.startsWithChar ('['))
    {
        // A missing bracket gives -1 and "[]" gives 1, so both fall below 2.
        const auto close = authority.indexOfChar (']');
        if (close < 2 || ! authority.substring (1, close).containsOnly (kIpv6Characters))
            return refuse ("the IPv6 literal is malformed");
        url.host = authority.substring (0, close + 1);
        // Whatever follows the bracket must pass as a port: "[::1]x" is refused there.
        portText = authority.substring (close + 1);
    }
    else
    {
        const auto colon = authority.indexOfChar (':');
        url.host = colon < 0 ? authority : authority.substring (0, colon);
        // The colon stays in the port text, so "host:" is malformed rather than taken as having no
        // port.
        portText = colon < 0 ? juce::String() : authority.substring (colon);
        if (url.host.isEmpty())
            return refuse ("the address has no host");
        if (url.host.length() > kMaxHostLength || ! url.host.containsOnly (kHostCharacters) || url.host.startsWithChar ('.')
            || url.host.startsWithChar ('-'))
            return refuse ("the host is not made of letters, digits, dots and hyphens");
    }
    url.host = url.host.toLowerCase();

    url.port = portFrom (portText, url.scheme);
    if (url.port <= 0)
        return refuse ("the port is not a number from 1 to 65535");

    if (url.scheme == "http" && ! url.isLoopback())
        return refuse ("plain http is allowed only to 127.0.0.1 or [::1]");

    return url;
}

juce::String withLiteralLoopbackHost (const juce::String& address)
{
    const juce::String scheme ("http://");
    if (! address.startsWithIgnoreCase (scheme))
        return address;
    const auto rest = address.substring (scheme.length());
    const auto hostEnd = rest.indexOfAnyOf (":/?#");
    const auto host = hostEnd < 0 ? rest : rest.substring (0, hostEnd);
    if (! host.equalsIgnoreCase ("localhost"))
        return address;
    return address.substring (0, scheme.length()) + "127.0.0.1" + rest.substring (host.length());
}
} // namespace OMBRIX::Platform
