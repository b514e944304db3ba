#include "services/online/OnlineServiceAccess.h"

#include "processor/UiSettings.h"
#include "services/updater/ProductVersion.h"

namespace ombrix::online
{
juce::String normaliseApiBaseUrl (const juce::String& text)
{
    auto url = text.trim();
    while (url.endsWithChar ('/'))
        url = url.dropLastCharacters (1);
    return url;
}

bool isAcceptableApiBase (const juce::String& url)
{
    const auto lower = url.toLowerCase();
    const auto isHttps = lower.startsWith ("https://");
    if (! isHttps && ! lower.startsWith ("http://"))
        return false;
    const auto afterScheme = lower.fromFirstOccurrenceOf ("://", false, false);
    const auto authority = afterScheme.upToFirstOccurrenceOf ("/", false, false);
    if (authority.isEmpty() || authority.containsChar ('@'))
        return false;
    if (isHttps)
        return true;
    const auto host = authority.startsWithChar ('[') ? authority.upToFirstOccurrenceOf ("]", true, false)
                                                     : authority.upToFirstOccurrenceOf (":", false, false);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

namespace
{
struct Origin
{
    juce::String scheme, host;
    int port = 0;
    bool valid = false;
};

/** Scheme and port compared exactly as written (lower-case), host lower-cased. */
Origin originOf (const juce::String& url)
{
    Origin origin;
    const auto schemeEnd = url.indexOf ("://");
    if (schemeEnd <= 0)
        return origin;
    origin.scheme = url.substring (0, schemeEnd);
    if (origin.scheme != "https" && origin.scheme != "http")
        return origin;
    const auto rest = url.substring (schemeEnd + 3);
    const auto end = rest.indexOfAnyOf ("/?#");
    const auto authority = end < 0 ? rest : rest.substring (0, end);
    if (authority.isEmpty() || authority.containsChar ('@'))
        return origin;
    juce::String portText;
    if (authority.startsWithChar ('['))
    {
        origin.host = authority.upToFirstOccurrenceOf ("]", true, false);
        portText = authority.fromFirstOccurrenceOf ("]", false, false);
    }
    else
    {
        origin.host = authority.upToFirstOccurrenceOf (":", false, false);
        portText = authority.containsChar (':') ? authority.fromFirstOccurrenceOf (":", true, false) : juce::String();
    }
    origin.host = origin.host.toLowerCase();
    if (portText.isEmpty())
        origin.port = origin.scheme == "https" ? 443 : 80;
    else if (portText.length() > 1 && portText.length() <= 6 && portText.startsWithChar (':')
             && portText.substring (1).containsOnly ("0123456789"))
        origin.port = portText.substring (1).getIntValue();
    else
        return origin;
    origin.valid = origin.host.isNotEmpty() && origin.port > 0 && origin.port <= 65535;
    return origin;
}

bool isLoopbackHost (const juce::String& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}
} // namespace

bool isSameServiceOrigin (const juce::String& url, const juce::String& serviceBase)
{
    const auto service = originOf (normaliseApiBaseUrl (serviceBase));
    const auto target = originOf (url);
    if (! service.valid || ! target.valid)
        return false;
    if (service.scheme == "http" && ! isLoopbackHost (service.host))
        return false;
    return target.scheme == service.scheme && target.host == service.host && target.port == service.port;
}

juce::String getOnlineLibraryApiBase()
{
    const auto url = normaliseApiBaseUrl (getUiSettingsFile().getValue (kOnlineLibraryAddressSetting));
    if (url.isEmpty())
        return {};
    if (! isAcceptableApiBase (url))
    {
        juce::Logger::writeToLog ("Online library address ignored: only https (or http on the loopback host) is accepted.");
        return {};
    }
    return url;
}

void setOnlineLibraryApiBase (const juce::String& address)
{
    getUiSettingsFile().setValue (kOnlineLibraryAddressSetting, address);
}

juce::String onlineRequestHeaders (const juce::String& accept, const juce::String& role)
{
    return "Accept: " + accept + "\r\nUser-Agent: Ombrix/" + tolvaran::updater::getProductVersionString() + " (" + role + ")\r\n";
}
} // namespace ombrix::online
