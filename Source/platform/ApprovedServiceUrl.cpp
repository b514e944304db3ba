/*
 * Compares the host written in a URL with the configured service host, as text and without parsing
 * the URL. serviceHostOf supplies that host from the API base; when the base cannot be parsed it
 * gives an empty text, and isApprovedServiceUrl then refuses every URL.
 */
#include "platform/ApprovedServiceUrl.h"

#include "platform/RequestUrl.h"

namespace OMBRIX::Platform
{
namespace
{
bool isLoopbackHost (const juce::String& host)
{
    return host == "127.0.0.1" || host == "[::1]";
}

/** After the scheme and any further '/', up to the next '/' or ':'. */
juce::String hostText (const juce::String& afterScheme)
{
    auto rest = afterScheme;
    while (rest.startsWithChar ('/'))
        rest = rest.substring (1);
    const auto end = rest.indexOfAnyOf ("/:");
    return end < 0 ? rest : rest.substring (0, end);
}
} // namespace

bool isApprovedServiceUrl (const juce::String& url, const juce::String& serviceHost)
{
    const auto service = serviceHost.trim().toLowerCase();
    if (service.isEmpty())
        return false;

    juce::String afterScheme;
    if (url.startsWith ("https://"))
        afterScheme = url.substring (8);
    else if (isLoopbackHost (service) && url.startsWith ("http://"))
        afterScheme = url.substring (7);
    else
        return false;

    // An IPv6 literal holds ':' of its own: its brackets bound it.
    if (service == "[::1]")
    {
        const auto rest = afterScheme.trimCharactersAtStart ("/");
        // The character after the bracket must end the host: "[::1]:8080/a" passes, "[::1]x" does
        // not. The length test comes first, for a URL that ends there.
        return rest.startsWith ("[::1]") && (rest.length() == 5 || rest[5] == ':' || rest[5] == '/');
    }

    const auto host = hostText (afterScheme).trim().toLowerCase();
    return host == service || host == "www." + service;
}

juce::String serviceHostOf (const juce::String& apiBase)
{
    const auto parsed = parseRequestUrl (withLiteralLoopbackHost (apiBase.trim()));
    return parsed.has_value() ? parsed->host : juce::String();
}
} // namespace OMBRIX::Platform
