/*
 * Turns the stored address into the base URL of the online clients and decides whether another URL
 * belongs to the same service. The address is normalised when it is read, not when it is stored,
 * so the settings keep the text as given and each read applies the rule afresh.
 */
#include "services/online/OnlineServiceAccess.h"

#include "platform/RequestUrl.h"
#include "processor/UiSettings.h"
#include "platform/ProductVersion.h"

using namespace OMBRIX::Processor;

namespace ombrix::online
{
juce::String normaliseApiBaseUrl (const juce::String& text)
{
    auto url = text.trim();
    while (url.endsWithChar ('/'))
        url = url.dropLastCharacters (1);
    // Only the scheme is lowered: "HTTPS" becomes "https", while host and path keep their
    // spelling. A prefix with anything but letters in it leaves the text as it is.
    if (const auto schemeEnd = url.indexOf ("://"); schemeEnd > 0 && url.substring (0, schemeEnd).containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        url = url.substring (0, schemeEnd).toLowerCase() + url.substring (schemeEnd);
    return OMBRIX::Platform::withLiteralLoopbackHost (url);
}

bool isAcceptableApiBase (const juce::String& url)
{
    return OMBRIX::Platform::parseRequestUrl (normaliseApiBaseUrl (url)).has_value();
}

bool isSameServiceOrigin (const juce::String& url, const juce::String& serviceBase)
{
    const auto service = OMBRIX::Platform::parseRequestUrl (normaliseApiBaseUrl (serviceBase));
    const auto target = OMBRIX::Platform::parseRequestUrl (url);
    // An address that fails to parse on either side gives false, so nothing matches an invalid
    // base.
    return service.has_value() && target.has_value() && service->hasSameOrigin (*target);
}

juce::String getOnlineLibraryApiBase()
{
    const auto url = normaliseApiBaseUrl (getUiSettingsFile().getValue (kOnlineLibraryAddressSetting));
    // Returns before the log line, so an unset address is not reported as a rejected one.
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

juce::StringArray onlineRequestHeaders (const juce::String& accept, const juce::String& role)
{
    return { "Accept: " + accept, "User-Agent: Ombrix/" + OMBRIX::Platform::getProductVersionString() + " (" + role + ")" };
}
} // namespace ombrix::online
