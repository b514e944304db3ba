// The Note DNA target catalogue: 296 rows whose id is their index, lookups by
// id (out-of-range ids read row 0) and by exact parameter id, the rules that
// hold for the continuous and the discrete halves, and the skews computed
// from a centre value.
#include <gtest/gtest.h>

#include "engine/notedna/NoteDnaTargetCatalog.h"

#include <set>
#include <string>

using namespace OMBRIX::NoteDNA;

TEST (NoteDnaTargetCatalog, RowsAreTheirIdsAndLookUpByIdAndParameterId)
{
    // Holding std::string makes the set compare text, not pointers, so two rows with the same
    // parameter id are caught by a failed insert.
    std::set<std::string> ids;

    for (int i = 0; i < OMBRIX::NoteDNA::kNumTargets; ++i)
    {
        const auto& row = getNoteDnaTarget (i);
        EXPECT_EQ (row.id, i);
        EXPECT_TRUE (ids.insert (row.parameterId).second) << row.parameterId;
        EXPECT_NE (std::string (row.displayName), "") << i;
        // Stops here if the lookup fails, because the next line dereferences its result. Finding
        // the same row again ties both lookups together.
        ASSERT_NE (findNoteDnaTargetByParameterId (row.parameterId), nullptr);
        EXPECT_EQ (findNoteDnaTargetByParameterId (row.parameterId)->id, i);
    }

    EXPECT_EQ (ids.size(), 296u);
    // 296 is one past the last row and 65535 is the largest unsigned 16-bit value. Both fall back
    // to row 0, so a caller gets a usable row but cannot tell a bad id from OSC1_FINE.
    EXPECT_STREQ (getNoteDnaTarget (296).parameterId, "OSC1_FINE");
    EXPECT_STREQ (getNoteDnaTarget (65535).parameterId, "OSC1_FINE");

    // These anchors fix the order of the rows, which code that adds a slot number to a target id
    // depends on. The 32 depths run from 124 to 155, and sources start at 200, so destinations
    // start at 200 + 32 = 232 and grain destinations at 264, ending at 295. A row inserted in the
    // middle shifts the later anchors.
    const struct
    {
        const char* parameterId;
        int row;
        const char* displayName;
    } rows[] = {
        { "OSC1_FINE", 0, "Osc 1 Fine" },
        { "OSC1_LEVEL", 3, "Osc 1 Level" },
        { "OSC1_UNISON_BLEND", 6, "Osc 1 Unison Blend" },
        { "OSC2_FINE", 9, "Osc 2 Fine" },
        { "OSC2_LEVEL", 12, "Osc 2 Level" },
        { "OSC2_UNISON_BLEND", 15, "Osc 2 Unison Blend" },
        { "MIX", 18, "Oscillator Mix" },
        { "FILTER1_CUTOFF", 22, "Filter 1 Cutoff" },
        { "OSC1_GRAIN_ANCHOR", 38, "Osc 1 Grain Anchor" },
        { "OSC2_GRAIN_ANCHOR", 56, "Osc 2 Grain Anchor" },
        { "OSC2_UNISON_DRIFT", 73, "Osc 2 Unison Drift" },
        { "ATTACK", 79, "Amp Attack" },
        { "FILTER_SUSTAIN", 91, "Filter Sustain" },
        { "MOD2_SUSTAIN", 110, "Mod 2 Sustain" },
        { "SUSTAIN", 114, "Amp Sustain" },
        { "OSC2_GRAIN_SEED", 122, "Osc 2 Grain Seed" },
        { "MOD1_DEPTH", 124, "Mod 1 Depth" },
        { "MOD32_DEPTH", 155, "Mod 32 Depth" },
        { "MACRO8", 163, "Macro 8" },
        { "OSC1_WAVE", 164, "Osc 1 Wave" },
        { "OSC2_GRAIN_FREEZE", 182, "Osc 2 Grain Freeze" },
        { "MOD2_MODE_SWITCH", 190, "Mod 2 Envelope Mode" },
        { "SYNC_MODE", 199, "Sync Mode" },
        { "MOD1_SRC", 200, "Mod 1 Source" },
        { "MOD1_DST", 232, "Mod 1 Destination" },
        { "MOD32_GRAIN_DST", 295, "Mod 32 Grain Destination" },
    };

    for (const auto& r : rows)
    {
        const auto* row = findNoteDnaTargetByParameterId (r.parameterId);
        ASSERT_NE (row, nullptr) << r.parameterId;
        EXPECT_EQ (row->id, r.row) << r.parameterId;
        EXPECT_STREQ (row->displayName, r.displayName);
    }

    // Parameter ids match exactly: neither case nor a trailing space is forgiven, and an empty id
    // finds no row instead of falling back to row 0.
    EXPECT_EQ (findNoteDnaTargetByParameterId ("mix"), nullptr);
    EXPECT_EQ (findNoteDnaTargetByParameterId ("MIX "), nullptr);
    EXPECT_EQ (findNoteDnaTargetByParameterId (""), nullptr);
}

TEST (NoteDnaTargetCatalog, ContinuousAndDiscreteHalvesFollowTheirRules)
{
    for (int i = 0; i < OMBRIX::NoteDNA::kNumTargets; ++i)
    {
        const auto& row = getNoteDnaTarget (i);
        EXPECT_EQ (row.allowsAbsolute, 1) << i;
        EXPECT_TRUE (row.allowsMode (1)) << i;

        // Row 163, MACRO8, is the last continuous one and row 164, OSC1_WAVE, the first discrete
        // one.
        if (i < 164)
        {
            EXPECT_EQ (row.isDiscrete, 0) << i;
            // This relies on the order of the enum: a new kind for continuous rows has to be
            // numbered no higher than Integer.
            EXPECT_LE (row.valueKind, (int) NoteDnaValueKind::Integer) << i;
            EXPECT_TRUE (row.allowsMode (0)) << i;
            EXPECT_EQ (row.discreteMax, 0) << i;
            EXPECT_LT (row.range.start, row.range.end) << i;
        }
        else
        {
            EXPECT_EQ (row.isDiscrete, 1) << i;
            EXPECT_EQ (row.valueKind, (int) NoteDnaValueKind::Choice) << i;
            // Choices take absolute locks only; a relative push along a list of choices is
            // refused.
            EXPECT_FALSE (row.allowsMode (0)) << i;
            EXPECT_EQ (row.discreteMin, 0) << i;
            EXPECT_GT (row.discreteMax, 0) << i;
            // discreteMax is the last valid index, not a count, so a row with four choices holds
            // 3.
            EXPECT_TRUE (row.isDiscreteIndexInRange (row.discreteMax)) << i;
            EXPECT_FALSE (row.isDiscreteIndexInRange (row.discreteMax + 1)) << i;
            // The range of a discrete row ends at 1 because it covers the normalised value, while
            // discreteMax carries the real index limit.
            EXPECT_EQ (row.range.end, 1.0f) << i;
        }

        // Oscillator 2 mirrors oscillator 1 apart from its section and context.
        const auto mirror = [] (int r)
        { return (r >= 0 && r <= 8) || (r >= 38 && r <= 55) || (r >= 115 && r <= 118); };
        if (mirror (i))
        {
            // The three blocks have their own distances to the oscillator 2 rows: level 3 maps to
            // 3 + 9 = 12, grain anchor 38 to 38 + 18 = 56, and row 118 to 118 + 4 = 122, the grain
            // seed. Moving a block means changing both this line and the test that selects the
            // rows.
            const auto twin = i <= 8 ? i + 9 : (i <= 55 ? i + 18 : i + 4);
            const auto& other = getNoteDnaTarget (twin);
            EXPECT_EQ (other.valueKind, row.valueKind) << i;
            EXPECT_EQ (other.lockClass, row.lockClass) << i;
            EXPECT_EQ (other.range.start, row.range.start) << i;
            EXPECT_EQ (other.range.end, row.range.end) << i;
            // The skews are compared exactly, so twins have to get theirs from the same numbers
            // and the same calculation.
            EXPECT_EQ (other.range.skew, row.range.skew) << i;
            EXPECT_EQ (other.section, (int) NoteDnaSection::Osc2) << i;
            EXPECT_EQ (row.section, (int) NoteDnaSection::Osc1) << i;
            // Wrapping the names in juce::String compares their text; the bare pointers would
            // differ.
            EXPECT_EQ (juce::String (other.displayName), juce::String (row.displayName).replace ("Osc 1", "Osc 2"));
        }
    }

    EXPECT_STREQ (getNoteDnaSectionLabel (NoteDnaSection::Delta), "DELTA / ROUTING");
    // Row 65 is the twin of row 47 (47 + 18). Availability is not among the fields compared in the
    // loop, since its values name an oscillator, so it is sampled here.
    EXPECT_EQ (getNoteDnaTarget (47).lockClass, (int) NoteDnaLockClass::NextNote);
    EXPECT_EQ (getNoteDnaTarget (65).availability, (int) NoteDnaAvailability::Osc2SamplePlayback);
    EXPECT_EQ (getNoteDnaTarget (173).availability, (int) NoteDnaAvailability::Osc1SampleEngine);
    EXPECT_EQ (getNoteDnaTarget (197).availability, (int) NoteDnaAvailability::Mod2MsegSynced);
    // Row 263 is the destination of slot 32 (232 + 31). Its indices run up to 246, although the
    // route lock test accepts route destinations only up to 222, so an index valid here can still
    // be ignored as a route lock.
    EXPECT_EQ (getNoteDnaTarget (263).discreteMax, 246);
}

TEST (NoteDnaTargetCatalog, SkewsFromACentrePutTheCentreHalfWay)
{
    // A skew s puts the centre at the fraction 0.5^(1 / s) of the range. For 0.24983 that is about
    // 0.062, so ATTACK reaches 0.25 half way along the control although it lies near the bottom of
    // the range.
    const struct
    {
        const char* parameterId;
        float skew;
        float centre;
    } cases[] = {
        { "ATTACK", 0.24983f, 0.25f },
        { "MOD2_RELEASE", 0.24983f, 0.25f },
        { "OSC1_GRAIN_DENSITY", 0.29857f, 12.0f },
        { "OSC2_GRAIN_SIZE_MS", 0.39341f, 90.0f },
    };

    for (const auto& c : cases)
    {
        const auto& row = *findNoteDnaTargetByParameterId (c.parameterId);
        EXPECT_NEAR (row.range.skew, c.skew, 0.00001f) << c.parameterId;
        // The tolerance grows with the centre, 0.009 for a centre of 90 and 0.000025 for 0.25, so
        // large and small ranges are held to the same relative precision.
        EXPECT_NEAR (row.range.convertFrom0to1 (0.5f), c.centre, c.centre * 0.0001f) << c.parameterId;
    }

    const auto& cutoff = getNoteDnaTarget (OMBRIX::NoteDNA::FILTER1_CUTOFF);
    EXPECT_EQ (cutoff.valueKind, (int) NoteDnaValueKind::Frequency);
    // The cutoff row must keep the exponent behind normalisedToCutoffHz, which gives about 4301.9
    // Hz at 0.5. With another skew, the range and the cutoff law would place the same frequency at
    // different positions.
    EXPECT_EQ (cutoff.range.skew, 0.45f);
    EXPECT_EQ (cutoff.range.interval, 0.01f);
}
