// The Note DNA publication pool under ThreadSanitizer: 100 000 publications
// against an audio thread that pins the current table for every block of 64
// samples; no race on a pinned table and every pin sees one publication.
#include <gtest/gtest.h>

#include "support/NoteDnaPublicationStress.h"

TEST (NoteDnaPublicationStress, PinnedTablesAreNeverFreedOrTornUnderThreadSanitizer)
{
    const auto result = OMBRIX::Testing::runNoteDnaPublicationStress (100000, 64);
    EXPECT_EQ (result.published, 100000);
    EXPECT_GT (result.pins, 0);
    EXPECT_EQ (result.tornReads, 0);
}
