// The limits each hop of a preview download hands the exchange, which runs
// the clock: a minute for the request, fifteen seconds of silence, in
// milliseconds, whatever the hop's address.
#include "processor/PreviewFetch.h"

#include <gtest/gtest.h>

using ombrix::online::previewRequest;

TEST (PreviewFetch, EveryHopHasAMinuteAndFifteenSecondsOfSilenceInMilliseconds)
{
    for (const auto* url : { "https://library.example/previews/drift.mp3", "https://cdn.library.example/p/7.mp3?sig=1" })
    {
        SCOPED_TRACE (url);
        const auto request = previewRequest (url);
        EXPECT_EQ (request.deadlineMs, 60'000);
        EXPECT_EQ (request.stallTimeoutMs, 15'000);
    }
}
