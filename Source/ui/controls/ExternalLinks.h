/*
    External links: the pages of the manual site that help callouts and
    onboarding cards offer, and the one way the editor opens an address in
    the user's browser. The site address is the UI setting "manualSiteUrl";
    while it is empty (or not an https address with a host) no manual link
    is offered. Only https addresses are ever opened: the settings file is
    text anyone can edit, and a browser launch must not become a way to run
    a local file or another scheme. Tests replace the opener so nothing is
    launched. Message thread only.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace OMBRIX::UI
{
/** The UI setting "manualSiteUrl", trimmed and without trailing slashes, when it is an https
    address with a host; empty otherwise. */
juce::String manualSiteAddress();

/** A path ("/page/") on the manual site joined to its address; an https address as it is; empty
    for null, for a path while the site is not set, and for any other address. */
juce::String manualPageAddress (const char* pathOrAddress);

/** True for an https address with a host. */
bool isOpenableLink (const juce::String& address);

/** Opens an openable address in the user's default browser; anything else does nothing. */
void openExternalLink (const juce::String& address);

/** What opens an address; the default launches the default browser. */
using ExternalLinkOpener = std::function<void (const juce::URL&)>;

/** Installs an opener (null: the default one) and returns the one it replaces. */
ExternalLinkOpener setExternalLinkOpener (ExternalLinkOpener opener);
} // namespace OMBRIX::UI
