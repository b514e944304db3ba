/*
    The rules every client of the online library follows: one API base
    address from the UI settings, stored trimmed and without trailing '/',
    below which every request goes; the header block each client sends;
    and the status codes read as success.

    The address carries a share token and downloads that get installed, so
    only https is accepted, apart from the loopback host (a local server
    during development and in tests), which may use plain http. An address
    that breaks the rule counts as no address: the online features stay
    hidden.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::online
{
/** The UI settings key of the online library's API base address. */
inline constexpr const char* kOnlineLibraryAddressSetting = "onlineLibraryApiBase";

/** Trims white space and every trailing '/'. */
juce::String normaliseApiBaseUrl (const juce::String& text);

/** True for an https address with a host, or an http one on 127.0.0.1, ::1 or localhost. */
bool isAcceptableApiBase (const juce::String& normalisedUrl);

/** True when a URL taken from a server reply (artwork) has the origin of the service's base address: the same
    scheme, host and port (a missing port counts as the scheme's default), with no user information. The scheme
    is https, or http only when the service itself is plain http on the loopback host. */
bool isSameServiceOrigin (const juce::String& url, const juce::String& serviceBase);

/** The normalised address from the UI settings when it is acceptable, else empty (an unacceptable one is
    logged). Message thread only. */
juce::String getOnlineLibraryApiBase();

/** Stores the address in the UI settings. Message thread only. */
void setOnlineLibraryApiBase (const juce::String& address);

/** "Accept: <accept>\r\nUser-Agent: Ombrix/<version> (<role>)\r\n". */
juce::String onlineRequestHeaders (const juce::String& accept, const juce::String& role);

/** 200 to 299. */
inline bool isSuccessStatus (int status) noexcept { return status >= 200 && status <= 299; }
} // namespace ombrix::online
