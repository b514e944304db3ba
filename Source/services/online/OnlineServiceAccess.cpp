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
