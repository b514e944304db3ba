// The request helper's table of hostile servers (silent, dripping, redirecting,
// 64 MiB, a million "[", HTML, cut mid-body, nobody listening) under
// AddressSanitizer: each ends in bounded time with its failure, and nothing
// leaks or is read after it was freed, the cancelled streams included.
#include <gtest/gtest.h>

#include "support/HostileHttpServers.h"

TEST (HttpExchangeHostileServers, EachEndsInBoundedTimeWithItsFailure)
{
    OMBRIX::Testing::expectHostileServersFailClearly();
}
