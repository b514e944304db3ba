// The atlas's records: enumeration texts, the CSV form of a profile and of
// an unavailable one, the presentation-level table, the telemetry validity
// test and the staleness test of a preview.
#include <gtest/gtest.h>

#include "processor/wavetables/AtlasPresentationFlags.h"
#include "processor/wavetables/AtlasRecords.h"
#include "processor/wavetables/AtlasTelemetryFrame.h"

#include <cmath>
#include <limits>

using namespace OMBRIX::Processor;

namespace
{
// Splits at every comma, because the empty quote set gives quotation marks no protection. An empty
// field still counts as a column, so the size checks below see a missing separator.
juce::StringArray columnsOf (const juce::String& row)
{
    return juce::StringArray::fromTokens (row, ",", {});
}

// Sets just what the tests need for a usable profile. The failure reason keeps its default, which
// the CSV test below expects to print as "none".
AtlasStructureProfile usableProfile (int structureClass, float confidence)
{
    AtlasStructureProfile p;
    p.analysisValid = true;
    p.structureClass = structureClass;
    p.confidence = confidence;
    return p;
}
} // namespace

// One integer is passed to three separate lookups, and each has its own fallback: Structured for
// classes, featureExtractionFailed for failure reasons and Empty for truth kinds.
TEST (AtlasRecords, EnumerationTextsFallBackForUnknownValues)
{
    struct Case
    {
        int value;
        const char* className;
        const char* failureName;
        const char* truthName;
    };

    // The lookups run out at different values. 3 is still a class and a failure reason but already
    // falls back as a truth, 4 to 6 are failure reasons only, and 7 and -1 are unknown to all
    // three.
    for (const auto& c : { Case { 0, "HeroSmooth", "none", "Empty" }, Case { 1, "Structured", "notRealPreview", "RealPreview" },
                           Case { 2, "Dense", "insufficientFrames", "AnalyticFallback" },
                           Case { 3, "Turbulent", "insufficientSamples", "Empty" },
                           Case { 4, "Structured", "silentTable", "Empty" },
                           Case { 5, "Structured", "featureExtractionFailed", "Empty" },
                           Case { 6, "Structured", "analysisStale", "Empty" },
                           Case { 7, "Structured", "featureExtractionFailed", "Empty" },
                           Case { -1, "Structured", "featureExtractionFailed", "Empty" } })
    {
        // The lookups return C strings, so the characters have to be compared; a plain equality
        // check would compare addresses.
        EXPECT_STREQ (atlasClassName (c.value), c.className) << c.value;
        EXPECT_STREQ (atlasFailureReasonName (c.value), c.failureName) << c.value;
        EXPECT_STREQ (atlasTruthName (c.value), c.truthName) << c.value;
    }
}

TEST (AtlasRecords, CsvRowsFollowTheHeader)
{
    EXPECT_EQ (columnsOf (atlasAnalysisCsvHeader()).size(), 21);

    // The one text passed in ends up in both the description and the failure detail, and the
    // header and a full-width row come with it.
    const auto stale = makeUnavailableAtlasAnalysis (6, "stalePreview");
    EXPECT_FALSE (stale.isUsable());
    EXPECT_EQ (stale.failureReason, 6);
    EXPECT_EQ (stale.description, "stalePreview");
    EXPECT_EQ (stale.failureDetail, "stalePreview");
    EXPECT_EQ (stale.csvHeader, atlasAnalysisCsvHeader());
    EXPECT_EQ (columnsOf (stale.csvRow).size(), 21);
    // This row writes its zeros with two decimals, while formatAtlasAnalysisCsvRow below writes
    // four. A reader of the CSV has to accept both forms.
    EXPECT_TRUE (stale.csvRow.startsWith ("0,Unavailable,0.00,0.00,analysisStale,0,0,0.00,")) << stale.csvRow;

    auto hero = usableProfile (0, 0.5f);
    // Distinct values, one of them negative, show that the two revisions land in columns 5 and 6,
    // counted from 0, and that the source revision keeps its sign.
    hero.analysisRevision = 12;
    hero.sourcePreviewRevision = -3;
    hero.volatility = 0.25f;
    const auto row = columnsOf (formatAtlasAnalysisCsvRow (hero));
    // Stops the test on a wrong width, since the positions read next would mean nothing in a
    // shifted row.
    ASSERT_EQ (row.size(), 21);
    EXPECT_EQ (row.joinIntoString (",", 0, 8), "1,HeroSmooth,0.5000,0.0000,none,12,-3,0.0000");
    EXPECT_EQ (row[20], "0.2500");

    // Unusable profiles print as unavailable whatever their class.
    auto failed = usableProfile (2, 0.5f);
    // Three separate ways to be unusable while analysisValid stays true: a failure reason other
    // than 0, a confidence above 1, and a confidence that is not a number.
    failed.failureReason = 3;
    auto overconfident = usableProfile (2, 1.5f);
    auto unknown = usableProfile (2, std::numeric_limits<float>::quiet_NaN());

    // Class 2 would print as Dense, so the text Unavailable proves that usability is decided
    // before the class is named.
    for (const auto* p : { &failed, &overconfident, &unknown })
        EXPECT_EQ (columnsOf (formatAtlasAnalysisCsvRow (*p)).joinIntoString (",", 0, 2), "0,Unavailable");
}

TEST (AtlasRecords, PresentationLevelsTurnTheSwitchesOn)
{
    // Writes the ten switches as one string in the order of the list below, cameraV2 leftmost.
    // Reordering that list changes the meaning of every expected string.
    auto bits = [] (int level)
    {
        const auto f = atlasPresentationFlags (level);
        juce::String s;

        for (const auto on : { f.cameraV2, f.cameraFit, f.cameraPoseTuning, f.cameraScaleTuning, f.stableFallbackRevision,
                               f.costInstrumentation, f.materialV2, f.sculptedFallback, f.frontLite, f.runtimeOwnership })
            s << (on ? "1" : "0");

        return s;
    };

    EXPECT_EQ (bits (1), "0000000000");
    // Read from the left, level 2 has the four camera switches on, stableFallbackRevision still
    // off and costInstrumentation on.
    EXPECT_EQ (bits (2), "1111010000");
    // Level 3 adds stableFallbackRevision, and level 4 adds nothing to it. From level 1 to 8 no
    // switch goes off again.
    EXPECT_EQ (bits (3), "1111110000");
    EXPECT_EQ (bits (4), "1111110000");
    EXPECT_EQ (bits (5), "1111111000");
    EXPECT_EQ (bits (6), "1111111100");
    // Level 7 turns on the last switch, runtimeOwnership, before frontLite, which joins at level
    // 8. That is why this string has a gap.
    EXPECT_EQ (bits (7), "1111111101");
    EXPECT_EQ (bits (8), "1111111111");
    EXPECT_EQ (bits (0), bits (4)) << "an unknown level presents like level 4";
    EXPECT_EQ (bits (9), bits (4));
    // The flags and the stage name fall back separately, so an unknown level gets the switches of
    // one level and the name of another.
    EXPECT_STREQ (atlasPresentationStageName (0), "Full Presentation V2") << "but is named like level 8";
    EXPECT_STREQ (atlasPresentationStageName (4), "Full First Milestone");
}

TEST (AtlasRecords, TelemetryIsValidOnlyWithinUnitRanges)
{
    // The default frame has to be valid, because each case below changes one field of it and
    // blames that field for the result.
    EXPECT_TRUE (AtlasTelemetryFrame().isValid());

    auto noVoices = AtlasTelemetryFrame();
    noVoices.unisonVoices = 0;
    auto overCutoff = AtlasTelemetryFrame();
    overCutoff.cutoff = 1.0001f;
    auto nanLevel = AtlasTelemetryFrame();
    // NaN compares false with both ends of a range, so a test that only looks for values below 0
    // or above 1 would let it pass.
    nanLevel.level = std::numeric_limits<float>::quiet_NaN();
    auto wideLfo = AtlasTelemetryFrame();
    wideLfo.lfoPhase = { 3.0f, -2.0f, 0.0f, 0.0f };

    EXPECT_FALSE (noVoices.isValid());
    EXPECT_FALSE (overCutoff.isValid());
    EXPECT_FALSE (nanLevel.isValid());
    EXPECT_TRUE (wideLfo.isValid()) << "the LFO phases are not checked";
}

TEST (AtlasRecords, APreviewGoesStaleByContextRevisionOrAge)
{
    // The calls below pass, in order, the oscillator, engine type, table revision, content
    // revision, current time and maximum age. The first four are compared with these fields.
    WavetablePreview p;
    p.oscillator = 1;
    p.sourceSlot = 0;
    p.identityRevision = 5;
    p.contentRevision = 5;
    p.captureTime = 1000.0;

    // 1160 - 1000 is 160, equal to the limit, so the age comparison must be strict. One thousandth
    // more makes the preview stale.
    EXPECT_FALSE (isPreviewStale (p, 1, 0, 5, 5, 1160.0, 160.0)) << "exactly the maximum age is fresh";
    EXPECT_TRUE (isPreviewStale (p, 1, 0, 5, 5, 1160.001, 160.0));
    EXPECT_TRUE (isPreviewStale (p, 2, 0, 5, 5, 1000.0, 160.0)) << "another oscillator";
    EXPECT_TRUE (isPreviewStale (p, 1, 1, 5, 5, 1000.0, 160.0)) << "another engine type";
    // -1 as engine type and 0 as table revision mean unknown and switch off their own comparison
    // only.
    EXPECT_FALSE (isPreviewStale (p, 1, -1, 5, 5, 1000.0, 160.0)) << "an unknown engine type is not compared";
    EXPECT_TRUE (isPreviewStale (p, 1, 0, 6, 5, 1000.0, 160.0)) << "another table";
    EXPECT_FALSE (isPreviewStale (p, 1, 0, 0, 5, 1000.0, 160.0)) << "an unknown table is not compared";
    EXPECT_TRUE (isPreviewStale (p, 1, 0, 5, 6, 1000.0, 160.0)) << "newer content";
    // Content is compared by order: 6 against the preview's 5 is stale, 4 is not.
    EXPECT_FALSE (isPreviewStale (p, 1, 0, 5, 4, 1000.0, 160.0)) << "older content is not newer";
    EXPECT_FALSE (isPreviewStale (p, 1, 0, 5, 5, 900.0, 160.0)) << "an age below 0 counts as 0";

    // The age becomes NaN too, and "greater than the maximum" is false for NaN. A preview without
    // a usable time must still come out stale.
    p.captureTime = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE (isPreviewStale (p, 1, 0, 5, 5, 1000.0, 160.0));
}
