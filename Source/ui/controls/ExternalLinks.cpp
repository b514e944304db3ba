/*
 * Checks link addresses, builds manual page addresses from the site kept in the settings, and
 * opens links through a replaceable opener. An empty string stands for no usable address, and
 * openExternalLink ignores it.
 */
#include "ui/controls/ExternalLinks.h"

#include "processor/UiSettings.h"

namespace OMBRIX::UI
{
namespace
{
ExternalLinkOpener& currentOpener()
{
    // Empty until one is set, and an empty opener means the default browser.
    static ExternalLinkOpener opener;
    return opener;
}
} // namespace

bool isOpenableLink (const juce::String& address)
{
    const auto trimmed = address.trim();
    if (! trimmed.startsWithIgnoreCase ("https://") || trimmed.containsAnyOf (" \t\r\n"))
        return false;
    return juce::URL (trimmed).getDomain().isNotEmpty();
}

juce::String manualSiteAddress()
{
    auto site = getUiSettingsFile().getValue ("manualSiteUrl").trim();
    // Trailing slashes go because manualPageAddress appends a path that begins with one.
    while (site.endsWithChar ('/'))
        site = site.dropLastCharacters (1);
    return isOpenableLink (site) ? site : juce::String();
}

juce::String manualPageAddress (const char* pathOrAddress)
{
    if (pathOrAddress == nullptr)
        return {};
    const auto link = juce::String::fromUTF8 (pathOrAddress).trim();
    if (link.startsWithChar ('/'))
    {
        const auto site = manualSiteAddress();
        return site.isEmpty() ? juce::String() : site + link;
    }
    return isOpenableLink (link) ? link : juce::String();
}

void openExternalLink (const juce::String& address)
{
    if (! isOpenableLink (address))
        return;
    const juce::URL url (address.trim());
    if (auto& opener = currentOpener())
        opener (url);
    else
        url.launchInDefaultBrowser();
}

ExternalLinkOpener setExternalLinkOpener (ExternalLinkOpener opener)
{
    // The previous opener is handed back so that the caller can restore it later.
    auto previous = std::move (currentOpener());
    currentOpener() = std::move (opener);
    return previous;
}
} // namespace OMBRIX::UI
