// The Note DNA publication pool under ThreadSanitizer: 100 000 publications
// against an audio thread that pins the current table for every block of 64
// samples; no race on a pinned table and every pin sees one publication. The
// publications run as four cases of 25 000, each on a pool of its own, side
// by side.
#include <gtest/gtest.h>

#include "support/CycleShares.h"
#include "support/NoteDnaPublicationStress.h"

namespace
{
using OMBRIX::Testing::CycleShare;
using OMBRIX::Testing::cycleShareName;
using OMBRIX::Testing::cycleShares;

class NoteDnaPublicationStress : public ::testing::TestWithParam<CycleShare>
{
};

TEST_P (NoteDnaPublicationStress, PinnedTablesAreNeverFreedOrTornUnderThreadSanitizer)
{
    const auto publications = GetParam().to - GetParam().from;
    const auto result = OMBRIX::Testing::runNoteDnaPublicationStress (publications, 64);
    EXPECT_EQ (result.published, publications);
    EXPECT_GT (result.pins, 0);
    EXPECT_EQ (result.tornReads, 0);
}

INSTANTIATE_TEST_SUITE_P (AHundredThousand, NoteDnaPublicationStress, ::testing::ValuesIn (cycleShares (100000, 4)), cycleShareName);
} // namespace
