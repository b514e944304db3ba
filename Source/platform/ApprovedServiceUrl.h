/*
    The host rule for addresses that arrive inside the service's replies
    (preview audio): a server may name any URL there, and the client must
    fetch only from the service it was set up with. The URL must begin with
    "https://" exactly as written, and its host, lower-cased, must be the
    service host or that host after one "www." label; no other sub-domain,
    no longer host that merely begins with it, and no user information
    (the '@' and what precedes it stay part of the host). The port and the
    path play no part.

    A service on the loopback address (a local server during development
    and in tests) is reached over plain http, as its API base is: for a
    service host of 127.0.0.1 or [::1], "http://" to that same host passes
    too. The platform's request rule still checks every address when it is
    opened.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
/** True when the URL is on the service host as described above; an empty service host approves nothing. The
    host text is trimmed before it is compared. */
bool isApprovedServiceUrl (const juce::String& url, const juce::String& serviceHost);

/** The host of an API base address that passes the request rule, lower-cased ("127.0.0.1" for a loopback
    base); empty otherwise. */
juce::String serviceHostOf (const juce::String& apiBase);
} // namespace OMBRIX::Platform
