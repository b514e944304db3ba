// Versions from the channel and the state file: the precedence chain of
// Semantic Versioning, build metadata that never counts, and the forms a
// sloppy feed writes that must be refused rather than guessed at.
#include <gtest/gtest.h>

#include "services/updater/SemanticVersion.h"

using namespace tolvaran::updater;

TEST (SemanticVersion, PrecedenceFollowsTheChain)
{
    const char* chain[] = { "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11",
                            "1.0.0-rc.1", "1.0.0", "1.2.3", "1.2.4", "1.3.0", "2.0.0" };
    for (size_t i = 0; i + 1 < std::size (chain); ++i)
    {
        const auto lower = parseSemanticVersion (chain[i]);
        const auto higher = parseSemanticVersion (chain[i + 1]);
        ASSERT_TRUE (lower.valid && higher.valid) << chain[i];
        EXPECT_EQ (compareSemanticVersions (lower, higher), -1) << chain[i] << " < " << chain[i + 1];
        EXPECT_EQ (compareSemanticVersions (higher, lower), 1) << chain[i + 1] << " > " << chain[i];
        EXPECT_EQ (compareSemanticVersions (lower, lower), 0);
    }
}

TEST (SemanticVersion, BuildMetadataIsCheckedButNeverCounts)
{
    const auto built = parseSemanticVersion ("1.0.0+build.5");
    ASSERT_TRUE (built.valid);
    EXPECT_TRUE (built.preRelease.empty());
    EXPECT_EQ (compareSemanticVersions (built, parseSemanticVersion ("1.0.0")), 0);
    EXPECT_EQ (compareSemanticVersions (parseSemanticVersion ("2.6.0+build.7"), parseSemanticVersion ("2.6.0")), 0);
}

TEST (SemanticVersion, RefusesWhatIsNotASemanticVersion)
{
    for (const auto* text : { "", "1.0.0+a+b", "1.0.0-", "1.0.0+", "1.0.0-01", "01.0.0", "v1.0.0", "1.0", "1.0.0.0", " 1.0.0",
                              "1.0.0-a..b", "1.0.0+a_b", "18446744073709551616.0.0", "1.0.0-00" })
        EXPECT_FALSE (parseSemanticVersion (text).valid) << '"' << text << '"';
}

TEST (SemanticVersion, NumericIdentifiersCompareAsNumbersOnlyWithinSixtyFourBits)
{
    EXPECT_TRUE (parseSemanticVersion ("1.0.0-0abc").valid); // not numeric, so its zero may lead
    const auto huge = parseSemanticVersion ("1.0.0-123456789012345678901");
    ASSERT_TRUE (huge.valid);
    // Over 64 bits the identifier is text, and text follows every number.
    EXPECT_EQ (compareSemanticVersions (huge, parseSemanticVersion ("1.0.0-9")), 1);
    EXPECT_EQ (compareSemanticVersions (huge, parseSemanticVersion ("1.0.0-2")), 1);
    EXPECT_EQ (compareSemanticVersions (parseSemanticVersion ("1.0.0-2"), parseSemanticVersion ("1.0.0-10")), -1);
}
