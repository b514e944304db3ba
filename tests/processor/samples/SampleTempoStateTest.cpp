// Sample tempo settings as "OscSample" properties: what is written, what is
// removed, and how out-of-range stored values read back.
#include <gtest/gtest.h>

#include "processor/samples/SampleTempoState.h"

#include <limits>

using namespace OMBRIX::Sampling;

TEST (SampleTempoSettings, WritesOnlyWhatIsSetAndRemovesTheRest)
{
    juce::ValueTree tree ("OscSample");
    SampleTempoSettings s;
    s.keepLength = 1;
    s.fitToProject = 1;
    s.sourceBpm = 120.0;
    s.sourceBeats = 8;
    s.tempoProvenance = 1;
    s.rootCents = -12.5;
    writeSampleTempoSettings (s, tree);
    EXPECT_EQ (tree["ptPlayback"].toString(), "keepLength");
    EXPECT_EQ (tree["ptTempo"].toString(), "fit");
    EXPECT_EQ ((double) tree["ptSourceBpm"], 120.0);
    EXPECT_EQ ((int) tree["ptSourceBeats"], 8);
    EXPECT_EQ (tree["ptTempoProvenance"].toString(), "grid");
    EXPECT_EQ ((double) tree["ptRootCents"], -12.5);
    // Reading back what was written must give equal settings, so the writer and the reader have to
    // agree on every key and text.
    EXPECT_EQ (readSampleTempoSettings (tree), s);

    // The same tree is used again on purpose: it still holds all six properties, so the writer
    // must remove those that are now at their defaults, not merely skip them.
    SampleTempoSettings estimated;
    estimated.sourceBpm = 128.0;
    estimated.tempoProvenance = 2;
    writeSampleTempoSettings (estimated, tree);
    EXPECT_FALSE (tree.hasProperty ("ptPlayback"));
    EXPECT_FALSE (tree.hasProperty ("ptTempo"));
    EXPECT_FALSE (tree.hasProperty ("ptSourceBeats"));
    EXPECT_FALSE (tree.hasProperty ("ptRootCents"));
    EXPECT_EQ (tree["ptTempoProvenance"].toString(), "estimated");

    // Default settings leave no trace, so an untouched sample's record carries no tempo
    // properties.
    writeSampleTempoSettings ({}, tree);
    EXPECT_EQ (tree.getNumProperties(), 0);
}

TEST (SampleTempoSettings, ReadsStoredValuesDefensively)
{
    // A null text means that the property is not set at all. The two numbers are stored in every
    // case, even when they are 0.
    struct Case
    {
        const char* playback;
        const char* tempo;
        double bpm;
        double cents;
        SampleTempoSettings expected;
    };

    // The expected results start from the defaults, so a field not named here must read back as
    // its default.
    SampleTempoSettings fit;
    fit.keepLength = fit.fitToProject = 1;
    fit.sourceBpm = 99.5;
    SampleTempoSettings keep;
    keep.keepLength = 1;
    SampleTempoSettings cents;
    cents.rootCents = 100.0;

    // A value out of range is dropped, not clamped: 100.0 cents is kept, but 100.5 reads as 0.
    // Each number is judged on its own, so a tempo of -5 does not cost the record its valid 100
    // cents. Infinity and NaN are dropped as well.
    const Case cases[] = {
        { nullptr, "fit", 1200.0, 0.0, {} },     // tempo out of range: no tempo, no Fit to Project
        { nullptr, "fit", 99.5, 0.0, fit },      // Fit to Project implies Keep Length
        { "KeepLength", nullptr, 0.0, 0.0, {} }, // the key is case-sensitive
        { "keepLength", nullptr, 0.0, 0.0, keep },
        { nullptr, nullptr, -5.0, 100.0, cents },
        { nullptr, nullptr, 0.0, 100.5, {} },
        { nullptr, nullptr, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), {} },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree tree ("OscSample");

        if (c.playback != nullptr)
            tree.setProperty ("ptPlayback", c.playback, nullptr);

        if (c.tempo != nullptr)
            tree.setProperty ("ptTempo", c.tempo, nullptr);

        tree.setProperty ("ptSourceBpm", c.bpm, nullptr);
        tree.setProperty ("ptRootCents", c.cents, nullptr);
        EXPECT_EQ (readSampleTempoSettings (tree), c.expected) << c.bpm << " " << c.cents;
    }

    // An invalid tree, as a lookup without a match returns, reads as the defaults.
    EXPECT_EQ (readSampleTempoSettings (juce::ValueTree()), SampleTempoSettings());
}
