/*
 * Judges https URLs in two ways, without network access or shared state. checkArtifactUrl compares
 * a URL with a base URL: splitSecureUrl cuts both, host and port must match, and
 * decodeUrlPathStrict makes the paths comparable. parseReleaseUrl judges a URL by itself and can
 * return its decoded path segments, which manifest validation compares with the manifest's fields.
 * Both ways refuse a query or fragment, and test for dot segments after decoding, so an escaped
 * ".." is found too.
 */
#include "services/updater/ReleaseUrlRules.h"

#include "services/updater/UpdaterTextRules.h"

namespace tolvaran::updater
{
namespace
{
int hexValue (char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isHostByte (char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '_';
}

std::string lowerAscii (std::string text)
{
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = (char) (c - 'A' + 'a');
    return text;
}
} // namespace

// The authority "Host:8443" gives host "host" and port "8443". Without a port the text "443" is
// filled in, so an omitted port equals an explicit 443. The scheme must be lower case here, and a
// path is required.
SecureUrlParts splitSecureUrl (const juce::String& urlText)
{
    const auto url = urlText.toStdString();
    SecureUrlParts parts;
    if (url.size() < 8 || url.compare (0, 8, "https://") != 0 || url.find_first_of ("?#") != std::string::npos)
        return parts;
    const auto pathStart = url.find ('/', 8);
    if (pathStart == std::string::npos)
        return parts;
    const auto authority = url.substr (8, pathStart - 8);
    if (authority.empty() || authority.find ('@') != std::string::npos || authority[0] == '[')
        return parts;
    const auto colon = authority.find (':');
    const auto host = authority.substr (0, colon);
    const auto port = colon == std::string::npos ? std::string ("443") : authority.substr (colon + 1);
    if (host.empty() || port.empty())
        return parts;
    parts.host = juce::String::fromUTF8 (lowerAscii (host).c_str());
    parts.port = juce::String::fromUTF8 (port.c_str());
    parts.path = juce::String::fromUTF8 (url.substr (pathStart).c_str());
    parts.valid = true;
    return parts;
}

// Decodes once and refuses escapes that could change the path's structure: "%41" gives 4 * 16 + 1
// = 65, the letter A, while "%2F" and "%25" fail.
std::optional<std::string> decodeUrlPathStrict (const juce::String& pathText)
{
    const auto path = pathText.toStdString();
    std::string decoded;
    for (size_t i = 0; i < path.size(); ++i)
    {
        // Unsigned, so that bytes from 0x80 up miss both ranges below; the gap between those
        // ranges is 0x5C, the backslash.
        const auto c = (unsigned char) path[i];
        if (c == '%')
        {
            if (i + 2 >= path.size())
                return std::nullopt;
            const auto high = hexValue (path[i + 1]);
            const auto low = hexValue (path[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            const auto byte = (unsigned char) (high * 16 + low);
            if (byte == 0 || byte == '%' || byte == '/' || byte == '\\' || byte >= 0x80)
                return std::nullopt;
            decoded.push_back ((char) byte);
            i += 2;
        }
        else if ((c >= 0x20 && c <= 0x5B) || (c >= 0x5D && c <= 0x7E))
            decoded.push_back ((char) c);
        else
            return std::nullopt;
    }
    return decoded;
}

ArtifactUrlCheck checkArtifactUrl (const juce::String& url, const juce::String& baseUrl,
                                   const std::optional<juce::String>& expectedFileName)
{
    const auto target = splitSecureUrl (url);
    const auto base = splitSecureUrl (baseUrl);
    if (! target.valid || ! base.valid || target.host != base.host || target.port != base.port)
        return {};
    // The base path has to end in "/", otherwise "/rel" would also match "/release/x" as a prefix.
    const auto path = decodeUrlPathStrict (target.path);
    const auto basePath = decodeUrlPathStrict (base.path);
    if (! path || ! basePath || basePath->empty() || basePath->back() != '/' || path->compare (0, basePath->size(), *basePath) != 0)
        return {};
    // A prefix match alone would accept "/rel/../x" for the base "/rel/".
    for (const auto& segment : splitString (*path, '/'))
        if (segment == "." || segment == "..")
            return {};
    const auto fileName = path->substr (path->rfind ('/') + 1);
    if (fileName.empty())
        return {};
    const auto name = juce::String::fromUTF8 (fileName.c_str());
    if (expectedFileName && name.toStdString() != expectedFileName->toStdString())
        return {};
    return { true, name };
}

// Wants eight groups of up to four hex digits, or fewer with one "::": "fe80::1" has 2 groups and
// passes, "1:2:3" has 3 and fails.
bool isIpv6Literal (const std::string& text)
{
    if (text.empty() || text.find (':') == std::string::npos || text.find ('.') != std::string::npos)
        return false;
    const auto doubleColon = text.find ("::");
    // Searching from one character further on refuses ":::" as well as two separate "::".
    if (doubleColon != std::string::npos && text.find ("::", doubleColon + 1) != std::string::npos)
        return false;
    int groups = 0;
    for (const auto& group : splitString (text, ':'))
    {
        if (group.size() > 4)
            return false;
        for (const auto c : group)
            if (hexValue (c) < 0)
                return false;
        if (! group.empty())
            ++groups;
    }
    return doubleColon == std::string::npos ? groups == 8 : groups < 8;
}

// Looser than decodeUrlPathStrict: any byte may come out, even "/" or NUL, so the caller has to
// test the result.
std::optional<std::string> percentDecodeSegment (const std::string& segment)
{
    std::string decoded;
    for (size_t i = 0; i < segment.size(); ++i)
    {
        if (segment[i] != '%')
        {
            decoded.push_back (segment[i]);
            continue;
        }
        if (i + 2 >= segment.size())
            return std::nullopt;
        const auto high = hexValue (segment[i + 1]);
        const auto low = hexValue (segment[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded.push_back ((char) (high * 16 + low));
        i += 2;
    }
    return decoded;
}

// Without pathRequired, success is an empty list, so callers have to test the optional and not the
// size. The scheme may be in any case, unlike in splitSecureUrl.
std::optional<std::vector<std::string>> parseReleaseUrl (const juce::String& urlText, bool pathRequired)
{
    const auto url = urlText.toStdString();
    if (url.size() < 8 || lowerAscii (url.substr (0, 8)) != "https://" || url.find_first_of ("?#") != std::string::npos)
        return std::nullopt;
    // The cast matters where char is signed: a UTF-8 byte would be negative and count as a control
    // character.
    for (const auto c : url)
        if ((unsigned char) c <= 0x20 || (unsigned char) c == 0x7F)
            return std::nullopt;

    const auto pathStart = url.find ('/', 8);
    const auto authority = url.substr (8, pathStart == std::string::npos ? std::string::npos : pathStart - 8);
    if (authority.empty() || authority.find_first_of ("@\\") != std::string::npos)
        return std::nullopt;

    std::string port;
    bool hasPort = false;
    if (authority[0] == '[')
    {
        // In "[]" the bracket closes at 1, so close < 2 refuses an empty address; in "[::1]" it
        // closes at 4 and the 3 characters between are tested.
        const auto close = authority.find (']');
        if (close == std::string::npos || close < 2 || ! isIpv6Literal (authority.substr (1, close - 1)))
            return std::nullopt;
        const auto rest = authority.substr (close + 1);
        if (! rest.empty())
        {
            if (rest[0] != ':')
                return std::nullopt;
            hasPort = true;
            port = rest.substr (1);
        }
    }
    else
    {
        // A second colon is refused, so an IPv6 address needs its brackets.
        const auto colon = authority.find (':');
        if (colon != std::string::npos && authority.find (':', colon + 1) != std::string::npos)
            return std::nullopt;
        const auto host = authority.substr (0, colon);
        if (host.empty() || host.front() == '.' || host.back() == '.' || host.find ("..") != std::string::npos)
            return std::nullopt;
        for (const auto c : host)
            if (! isHostByte (c))
                return std::nullopt;
        if (colon != std::string::npos)
            hasPort = true, port = authority.substr (colon + 1);
    }
    if (hasPort)
    {
        std::uint64_t value = 0;
        if (port.empty())
            return std::nullopt;
        for (const auto c : port)
            if (c < '0' || c > '9')
                return std::nullopt;
        // Leading zeros pass here; the value alone is bounded.
        const auto trimmed = port.find_first_not_of ('0') == std::string::npos ? std::string ("0") : port.substr (port.find_first_not_of ('0'));
        // "000443" is cut to "443" and "0000" to "0"; the length test stops long digit runs before
        // they are parsed.
        if (trimmed.size() > 5 || ! parseUnsignedDecimal (trimmed, 65535, value))
            return std::nullopt;
    }

    std::vector<std::string> segments;
    if (! pathRequired)
        return segments;
    if (pathStart == std::string::npos || url.back() == '/')
        return std::nullopt;
    // Split before decoding, so an escaped "/" stays inside its segment and fails the test below.
    // A decoded "%" fails too, as it could begin a second escape.
    for (const auto& segment : splitString (url.substr (pathStart + 1), '/'))
    {
        if (segment.empty())
            return std::nullopt;
        const auto decoded = percentDecodeSegment (segment);
        if (! decoded || decoded->empty() || *decoded == "." || *decoded == ".." || decoded->find_first_of ("/\\%") != std::string::npos
            || decoded->find ('\0') != std::string::npos)
            return std::nullopt;
        segments.push_back (*decoded);
    }
    return segments;
}
} // namespace tolvaran::updater
