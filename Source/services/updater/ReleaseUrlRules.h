/*
    The updater's URL rules. Every channel, redirect and package URL is tied
    to the releases base URL of the configuration: same host and port, a
    path under the base path with no encoded slash and no dot segment, and
    the expected file name as its last segment (checkArtifactUrl). URLs
    written in a release manifest are read by a stricter reader first
    (parseReleaseUrl). Only https is ever accepted; no query, no fragment,
    no user information.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvaran::updater
{
struct SecureUrlParts
{
    juce::String host; ///< lower-cased
    juce::String port; ///< as written; "443" when none is named
    juce::String path; ///< from the first '/' after the authority
    bool valid = false;
};

struct ArtifactUrlCheck
{
    bool ok = false;
    juce::String fileName; ///< the decoded last path segment; empty when not ok
};

/** Splits an https URL (lower-case scheme) for comparison. */
SecureUrlParts splitSecureUrl (const juce::String& url);

/** The path with its escapes decoded, refusing encoded NUL, '%', '/', '\', bytes from 0x80 and raw bytes
    outside printable ASCII. */
std::optional<std::string> decodeUrlPathStrict (const juce::String& path);

/** Whether url lies under base (see above) and, when given, ends in expectedFileName. */
ArtifactUrlCheck checkArtifactUrl (const juce::String& url, const juce::String& baseUrl,
                                   const std::optional<juce::String>& expectedFileName = std::nullopt);

/** The decoded path segments of a manifest URL (none when no path is required), or nothing. */
std::optional<std::vector<std::string>> parseReleaseUrl (const juce::String& url, bool pathRequired);

/** An IPv6 literal without its brackets and without an embedded IPv4 form. */
bool isIpv6Literal (const std::string& text);

/** A path segment with every "%hh" decoded, or nothing for a broken escape. */
std::optional<std::string> percentDecodeSegment (const std::string& segment);
} // namespace tolvaran::updater
