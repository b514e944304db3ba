// Grain telemetry interest: one switch per (processor, oscillator) when the
// first consumer arrives and when the last leaves, a purge for a processor
// that goes; and the merge of the voices' frames.
#include "processor/TarnwickAudioProcessor.h"
#include "processor/telemetry/GrainTelemetryInterest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::GrainTelemetryInterest;
using OMBRIX::GrainTelemetryMerge;
using OMBRIX::Oscillators::GrainTelemetry;

// One call of the switch callback. The comparison lets a test check the whole list of calls, and
// so notice an extra one as well.
struct Switched
{
    const void* owner;
    int oscillator;
    bool on;
    bool operator== (const Switched& o) const { return owner == o.owner && oscillator == o.oscillator && on == o.on; }
};

TEST (GrainTelemetryInterest, TheTelemetryStaysOnUntilTheLastConsumerLeavesAndARegisterTwiceCountsOnce)
{
    std::vector<Switched> switches;
    GrainTelemetryInterest interest ([&] (const void* owner, int osc, bool on)
                                     { switches.push_back ({ owner, osc, on }); });
    // Only the addresses of these variables matter, as identities of processors and consumers;
    // their values are never read.
    int processorA = 0, processorB = 0, panel = 0, bay = 0;

    interest.setInterest (&processorA, 1, &panel, true);
    interest.setInterest (&processorA, 1, &panel, true);
    interest.setInterest (&processorA, 0, &bay, true); // below 1 counts as 1
    // Three registrations leave one key and one switch: the repeated panel adds nothing, and the
    // bay joins a key that is already on because oscillator 0 becomes 1.
    EXPECT_EQ (interest.getNumKeys(), 1u);
    EXPECT_EQ (switches, (std::vector<Switched> { { &processorA, 1, true } }));

    interest.setInterest (&processorA, 1, &panel, false);
    EXPECT_EQ (switches.size(), 1u) << "the bay still watches";
    interest.setInterest (&processorA, 1, &bay, false);
    EXPECT_EQ (switches.back(), (Switched { &processorA, 1, false }));
    EXPECT_EQ (interest.getNumKeys(), 0u);

    // A null consumer is ignored, and withdrawing an unknown one neither creates a key nor calls
    // the switch, so the count stays at the two calls made so far.
    interest.setInterest (&processorA, 1, nullptr, true);
    interest.setInterest (&processorA, 2, &panel, false); // withdrawing what was never there
    EXPECT_EQ (switches.size(), 2u);
    EXPECT_EQ (interest.getNumKeys(), 0u);

    // A processor that goes takes its keys along, and only its own.
    interest.setInterest (&processorA, 7, &panel, true); // above 2 counts as 2
    // Together with the line above and the one below this makes three keys: two for processor A
    // and one for B. The purge must leave only B's.
    interest.setInterest (&processorA, 1, &panel, true);
    interest.setInterest (&processorB, 1, &panel, true);
    EXPECT_EQ (switches[2], (Switched { &processorA, 2, true }));
    interest.purge (&processorA);
    EXPECT_EQ (interest.getNumKeys(), 1u);
    // Emptied after the purge, so the check below sees only what the next registration causes.
    switches.clear();
    // If A's old key had survived, the bay would be its second consumer and no switch would be
    // reported.
    interest.setInterest (&processorA, 1, &bay, true);
    EXPECT_EQ (switches, (std::vector<Switched> { { &processorA, 1, true } })) << "a new processor at the old address starts clean";
}

// Builds a voice frame whose start values tell where each entry came from: 200 + 3 is entry 3 of
// the second voice. A negative entry count is stored as it is, while the active count and the fill
// are held at 0 or above.
GrainTelemetry frame (int entries, std::uint64_t ticks, float firstStart, float scan)
{
    GrainTelemetry f;
    f.grainCount = entries;
    f.sampleCounter = ticks;
    f.scanPosition = scan;
    f.spawnedCount = 10;
    f.droppedCount = 1;
    f.activeCount = juce::jmax (entries, 0);
    f.fill = (float) juce::jmax (entries, 0) / 48.0f;
    for (int i = 0; i < (int) f.grains.size(); ++i)
        f.grains[(size_t) i].start = firstStart + (float) i;
    return f;
}

TEST (GrainTelemetryInterest, FramesMergeInVoiceOrderUpToThirtyTwoEntriesAndTiesGoToTheLaterVoice)
{
    GrainTelemetry out;
    out.scanPosition = 0.25f;
    // Finishing without an added frame returns false and must not write to the output.
    EXPECT_FALSE (GrainTelemetryMerge().finish (out));
    EXPECT_EQ (out.scanPosition, 0.25f) << "no frame leaves the frame alone";

    GrainTelemetryMerge merge;
    merge.add (frame (20, 500, 100.0f, 0.1f));
    auto second = frame (20, 500, 200.0f, 0.2f);
    second.frozen = true;
    merge.add (second);
    merge.add (frame (5, 400, 300.0f, 0.3f));
    // A frame with a negative count adds no entries, but its spawned and dropped counts still go
    // into the sums.
    merge.add (frame (-3, 100, 400.0f, 0.4f));
    ASSERT_TRUE (merge.finish (out));

    // The first voice gives all 20 entries and the second its first 12, which makes 32, so the
    // last start is 200 + 11 = 211. The third voice finds no room left.
    EXPECT_EQ (out.grainCount, 32);
    EXPECT_EQ (out.grains[0].start, 100.0f);
    EXPECT_EQ (out.grains[19].start, 119.0f);
    EXPECT_EQ (out.grains[20].start, 200.0f);
    EXPECT_EQ (out.grains[31].start, 211.0f);
    EXPECT_EQ (out.spawnedCount, 40u);
    EXPECT_EQ (out.droppedCount, 4u);
    // The active counts are added without the limit on entries: 20 + 20 + 5 + 0 = 45. The fill is
    // the largest of the voices' values, not their sum.
    EXPECT_EQ (out.activeCount, 45);
    EXPECT_FLOAT_EQ (out.fill, 20.0f / 48.0f);
    EXPECT_EQ (out.sampleCounter, 500u);
    // The first two voices tie at 500 ticks, so the second supplies the scan position. The voices
    // at 400 and 100 ticks come later in order but are older and do not count.
    EXPECT_EQ (out.scanPosition, 0.2f) << "the later of the two freshest voices";
    EXPECT_TRUE (out.frozen);
}

TEST (GrainTelemetryInterest, AProcessorsVoicesReportNoFrameBeforeTheyPlay)
{
    TarnwickAudioProcessor processor;
    GrainTelemetry out;
    EXPECT_FALSE (OMBRIX::collectGrainTelemetry (processor, 1, out));
    int panel = 0;
    // Switches a real processor's telemetry on and off again. The interest is withdrawn while both
    // the processor and panel, whose addresses identify it, still exist.
    OMBRIX::setGrainTelemetryInterest (processor, 1, &panel, true);
    OMBRIX::setGrainTelemetryInterest (processor, 1, &panel, false);
}
} // namespace
