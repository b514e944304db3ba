#include "platform/ExternalLinks.h"

#include <memory>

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

// JUCE's launchInDefaultBrowser hands the address to /bin/sh, where '?', '~' and '#' still mean something:
// the opener is started directly with the address as its one argument, as the folder reveal does.
bool openInBrowserWithoutShell (const juce::URL& url)
{
    // The last opener is kept so that the next one reaps it (isRunning waits for a finished child).
    static std::unique_ptr<juce::ChildProcess> last;
    if (last != nullptr)
        last->isRunning();
    auto child = std::make_unique<juce::ChildProcess>();
    if (! child->start (juce::StringArray { "xdg-open", url.toString (true) }, 0))
        return false;
    last = std::move (child);
    return true;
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
    return openInBrowserWithoutShell (url);
}
} // namespace OMBRIX::Platform
