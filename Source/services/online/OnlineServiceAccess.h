/*
    The rules every client of the online library follows: one API base
    address from the UI settings, stored trimmed and without trailing '/',
    below which every request goes; the header lines each client sends;
    and the status codes read as success.

    The address carries a share token and downloads that get installed, so
    only https is accepted, apart from the loopback host (a local server
    during development and in tests), which may use plain http: the
    platform's request rule, with "localhost" written as 127.0.0.1 here,
    where the address is normalised. An address that breaks the rule counts
    as no address: the online features stay hidden.
*/
#pragma once

#include "processor/UiSettings.h"

#include <juce_core/juce_core.h>

namespace ombrix::online
{
/** The UI settings key of the online library's API base address. */
inline constexpr const char* kOnlineLibraryAddressSetting = OMBRIX::Processor::kServiceAddressSetting;

/** Trims white space and every trailing '/', writes the scheme in lower case and an http host "localhost" as
    127.0.0.1: the literal loopback address, the only plain-http host the platform's request rule admits. */
juce::String normaliseApiBaseUrl (const juce::String& text);

/** True when the normalised address passes the platform's request rule (OMBRIX::Platform::parseRequestUrl):
    https with a host, or http on 127.0.0.1, [::1] or localhost. */
bool isAcceptableApiBase (const juce::String& url);

/** True when a URL taken from a server reply (artwork) passes the request rule as written and has the origin of
    the service's base address: the same scheme, host and port (a missing port counts as the scheme's
    default). */
bool isSameServiceOrigin (const juce::String& url, const juce::String& serviceBase);

/** The normalised address from the UI settings when it is acceptable, else empty (an unacceptable one is
    logged). Message thread only. */
juce::String getOnlineLibraryApiBase();

/** Stores the address in the UI settings. Message thread only. */
void setOnlineLibraryApiBase (const juce::String& address);

/** The header lines "Accept: <accept>" and "User-Agent: Ombrix/<version> (<role>)", in that order. */
juce::StringArray onlineRequestHeaders (const juce::String& accept, const juce::String& role);

/** 200 to 299. */
inline bool isSuccessStatus (int status) noexcept { return status >= 200 && status <= 299; }
} // namespace ombrix::online
