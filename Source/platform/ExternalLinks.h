/*
    Opening web pages in the user's browser. Addresses come from settings
    (the manual site, the community invite), and JUCE hands a URL to the
    desktop's opener through a shell command on Linux (xdg-open), so an
    address is opened only when it is plain https on the configured site's
    own host and holds no character a shell would read, and the default
    opener starts xdg-open itself, so no shell reads it at all. The opener itself
    can be replaced (tests count the pages opened instead of starting a
    browser).
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace OMBRIX::Platform
{
/** Opens an approved address; returns whether it was handed on. */
using LinkOpener = std::function<bool (const juce::URL&)>;

/** Replaces the opener for the whole process; an empty one restores the default (xdg-open started with
    the address as its argument, no shell). Message thread. */
void setLinkOpener (LinkOpener opener);

/** The address of the configured site with the path appended, or an empty string when
    the site is empty, not https, has no host or user part, or the result leaves that host
    or holds a character outside the plain URL set. */
juce::String approvedLink (const juce::String& siteAddress, const juce::String& path = {});

/** Opens approvedLink (siteAddress, path) through the opener; false when it is not approved
    or the opener refused it. */
bool openApprovedLink (const juce::String& siteAddress, const juce::String& path = {});
} // namespace OMBRIX::Platform
