#include "platform/ExternalLinks.h"

namespace OMBRIX::Platform
{
namespace
{
LinkOpener& currentOpener()
{
    static LinkOpener opener;
    return opener;
}

// Letters, digits and the URL punctuation no shell treats specially.
bool isPlainUrlText (const juce::String& text)
{
    return text.isNotEmpty()
           && text.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/:?=#%+");
}

// The host of an https address, or empty when it is not one (a user part counts as not one).
juce::String httpsHostOf (const juce::String& address)
{
    if (! address.startsWith ("https://"))
        return {};
    const auto authority = address.fromFirstOccurrenceOf ("https://", false, false).upToFirstOccurrenceOf ("/", false, false);
    if (authority.containsChar ('@'))
        return {};
    return authority.upToFirstOccurrenceOf (":", false, false).toLowerCase();
}
} // namespace

void setLinkOpener (LinkOpener opener)
{
    currentOpener() = std::move (opener);
}

juce::String approvedLink (const juce::String& siteAddress, const juce::String& path)
{
    const auto site = siteAddress.trim();
    const auto host = httpsHostOf (site);
    if (host.isEmpty())
        return {};

    auto link = site;
    if (path.isNotEmpty())
        link = site.trimCharactersAtEnd ("/") + (path.startsWithChar ('/') ? path : "/" + path);

    if (! isPlainUrlText (link) || httpsHostOf (link) != host)
        return {};
    return link;
}

bool openApprovedLink (const juce::String& siteAddress, const juce::String& path)
{
    const auto link = approvedLink (siteAddress, path);
    if (link.isEmpty())
        return false;

    const juce::URL url (link);
    if (const auto& opener = currentOpener())
        return opener (url);
    return url.launchInDefaultBrowser();
}
} // namespace OMBRIX::Platform
