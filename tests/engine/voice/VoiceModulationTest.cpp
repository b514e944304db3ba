// The voice's per-segment modulation: the order in which base value, matrix
// offset and clamp combine per destination, global fine tune applied in
// cents, which routes may take a note's depth lock, where the segment's
// sources are read, that a segment allocates nothing, and that voices
// sharing the cutoff law's results get what each maps alone.
#include <gtest/gtest.h>

#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "engine/voice/VoiceModulation.h"
#include "support/AllocationGuard.h"

using namespace OMBRIX;

using namespace OMBRIX::Modulation;

namespace
{
// Source ids count from one while ModulationSourceValues::values counts from zero, so a test feeds
// source n through position n - 1: lfo1 (1) reads values[0] and velocity (13) reads values[12]. Id
// 0 in a route means that it has no source.
constexpr int lfo1 = 1, velocity = 13, deltaMod = 24, macro1 = 16;
// route3Depth is the depth of the third route slot, index 2 in the arrays below, so a route aimed
// at it modulates another route instead of a sound parameter.
constexpr int osc1Pitch = 2, fineTune = 4, cutoff1 = 8, osc1Level = 21, route3Depth = 193, lfo3Rate = 59;

// Sets the three fields a plain route needs and leaves the rest of the slot at its defaults. Tests
// that need a grain destination or an FX lane set grainDst or lane on the returned slot.
ModulationSlot route (int src, int dst, float depth)
{
    ModulationSlot slot;
    slot.src = src;
    slot.dst = dst;
    slot.depth = depth;
    return slot;
}

// The destination id of a name, from the destination table.
int destinationId (const char* name)
{
    // The first id with a matching name wins. ADD_FAILURE marks the test as failed without leaving
    // it, so an unknown name still has to return some id.
    for (int id = 0; id < kModulationDestinationIdCount; ++id)
        if (modulationDestinationName (id) == name)
            return id;

    ADD_FAILURE() << name;
    return 0;
}

// GoogleTest builds a new fixture for each test, so nothing carries over between tests. Within one
// test, sources, base and modulation keep their state from one run to the next, and a test that
// loops over cases has to reset what an earlier case changed.
class VoiceModulationSegment : public ::testing::Test
{
protected:
    // Evaluates one segment with the given routes in slots 0, 1, 2 and so on and the remaining
    // slots at their defaults. The list must fit in kNumModulationRouteSlots. The targets start
    // new on each call, so a result cannot be left over from an earlier run.
    VoiceModulationTargets run (std::initializer_list<ModulationSlot> slots)
    {
        std::array<ModulationSlot, kNumModulationRouteSlots> block {};
        size_t i = 0;
        for (const auto& slot : slots)
            block[i++] = slot;

        VoiceModulationTargets targets;
        modulation.update (block, { false, false }, true, sources, base, targets);
        return targets;
    }

    void setSource (int position, float value) { sources.values[(size_t) position] = value; }

    VoiceModulation modulation;
    ModulationSourceValues sources;
    VoiceModulationBaseValues base;
};
} // namespace

TEST_F (VoiceModulationSegment, WithoutRoutesEveryTargetIsItsBaseValue)
{
    // The two semitone fields are equal, and the base semitones 7 and -12 then leave no trace in
    // pitchOffset: the expected 1.0 is 2 x 0.5 from the pitch wheel for both oscillators.
    base.semitone = { 7.0f, -12.0f };
    base.unlockedSemitone = base.semitone;
    base.fineCents = { 12.0f, -3.0f };
    base.tablePosition = { 0.3f, 0.6f };
    base.cutoffHz = { 1000.0f, 250.0f };
    base.resonance = { 0.4f, 0.2f };
    base.mix = 0.25f;
    base.sampleGain = { 1.5f, 0.5f };
    base.deltaRatio = 3.0f;
    base.pitchWheel = 0.5f;

    const auto t = run ({});

    for (size_t o = 0; o < 2; ++o)
    {
        EXPECT_NEAR (t.pitchOffset[o], 1.0f, 1.0e-5f) << o; // 2 x pitch wheel only
        EXPECT_FLOAT_EQ (t.fineCents[o], base.fineCents[o]);
        EXPECT_NEAR (t.tablePosition[o], base.tablePosition[o], 1.0e-6f);
        // The tolerance is relative, so both filters are held to the same precision: 0.1 Hz at
        // 1000 Hz and 0.025 Hz at 250 Hz.
        EXPECT_NEAR (t.cutoffHz[o], base.cutoffHz[o], base.cutoffHz[o] * 1.0e-4f);
        EXPECT_NEAR (t.resonance[o], base.resonance[o], 1.0e-6f);
        EXPECT_FLOAT_EQ (t.sampleGain[o], base.sampleGain[o]);
    }

    EXPECT_NEAR (t.mix, 0.25f, 1.0e-6f);
    EXPECT_NEAR (t.deltaRatio, 3.0f, 1.0e-4f);
}

TEST_F (VoiceModulationSegment, FullOscillatorPitchTravelReachesTheTopOfTheSemitoneRange)
{
    // A source at 1 through a depth of 1 is the full travel, which must come out as 48 semitones
    // on the routed oscillator and leave the other one at 0.
    setSource (0, 1.0f);
    const auto t = run ({ route (lfo1, osc1Pitch, 1.0f) });

    EXPECT_NEAR (t.pitchOffset[0], 48.0f, 1.0e-4f);
    EXPECT_NEAR (t.pitchOffset[1], 0.0f, 1.0e-6f);
}

TEST_F (VoiceModulationSegment, GlobalFineTuneMovesBothOscillatorsInCentsNotTheirSemitones)
{
    setSource (0, 1.0f);
    // Half depth of a full source adds 50 cents to each oscillator's own fine tune: 10 becomes 60
    // and -20 becomes 30.
    base.fineCents = { 10.0f, -20.0f };
    const auto t = run ({ route (lfo1, fineTune, 0.5f) });

    EXPECT_NEAR (t.fineCents[0], 60.0f, 1.0e-4f);
    EXPECT_NEAR (t.fineCents[1], 30.0f, 1.0e-4f);
    // The same movement must not appear in the semitone offset as well, or the fine tune would
    // count twice in the pitch.
    EXPECT_NEAR (t.pitchOffset[0], 0.0f, 1.0e-6f);
    EXPECT_NEAR (t.pitchOffset[1], 0.0f, 1.0e-6f);
}

TEST_F (VoiceModulationSegment, DestinationsApplyTheirLawAndClamp)
{
    // One row per law. Delta Fdbk shows the upper clamp, since 0.6 + 0.7 = 1.3 comes out as 1.0,
    // and then the plain sum, 0.6 - 0.5 = 0.1. Mix moves by half the depth, so 0.5 with a depth of
    // 0.5 gives 0.75.
    struct Case
    {
        const char* destination;
        float sourceValue;
        float depth;
        // A pointer to member lets each row choose the target field that the shared loop compares.
        float VoiceModulationTargets::*scalar;
        float base;
        float expected;
    };

    // Scalar targets; sample gain and cutoff are checked below.
    const Case cases[] = {
        { "Delta Fdbk", 1.0f, 0.7f, &VoiceModulationTargets::deltaFeedback, 0.6f, 1.0f },
        { "Delta Fdbk", 1.0f, -0.5f, &VoiceModulationTargets::deltaFeedback, 0.6f, 0.1f },
        { "FM A->B", 1.0f, 1.0f, &VoiceModulationTargets::fmDepthAB, 1.5f, 4.0f },
        { "Pan", 1.0f, -0.5f, &VoiceModulationTargets::pan, -0.8f, -1.3f }, // unclamped sum
        { "Mix", 1.0f, 0.5f, &VoiceModulationTargets::mix, 0.5f, 0.75f },
    };

    for (const auto& c : cases)
    {
        // The fixture's base survives from the previous row, so it goes back to its defaults
        // first. The row's base value is then written to all four fields, of which the check reads
        // just the one that scalar names.
        base = {};
        base.deltaFeedback = base.fmDepthAB = base.pan = base.mix = c.base;
        setSource (0, c.sourceValue);
        const auto t = run ({ route (lfo1, destinationId (c.destination), c.depth) });
        EXPECT_NEAR (t.*(c.scalar), c.expected, 1.0e-5f) << c.destination << " depth " << c.depth;
    }
}

TEST_F (VoiceModulationSegment, SampleGainStaysWithinZeroToTwo)
{
    const auto gain1 = destinationId ("Sample1 Gain");
    setSource (0, 1.0f);

    // Both cases overshoot on purpose: 1.8 pushed up by a depth of 0.5 stops at 2, and 0.2 pushed
    // down by the same depth stops at 0. A clamp returns its bound exactly, so the comparison
    // needs no wide tolerance.
    base.sampleGain[0] = 1.8f;
    EXPECT_FLOAT_EQ (run ({ route (lfo1, gain1, 0.5f) }).sampleGain[0], 2.0f);

    base.sampleGain[0] = 0.2f;
    EXPECT_FLOAT_EQ (run ({ route (lfo1, gain1, -0.5f) }).sampleGain[0], 0.0f);
}

TEST_F (VoiceModulationSegment, CutoffMovesByTheCutoffLaw)
{
    base.cutoffHz[0] = 1000.0f;
    setSource (0, 0.5f);
    const auto t = run ({ route (lfo1, cutoff1, 1.0f) });

    // The first check ties the voice to modulateCutoffHz with an offset of 0.5 x 1.0 = 0.5. It
    // would still pass if the law itself changed, as both sides would move together, so the second
    // check pins the result in Hz.
    EXPECT_NEAR (t.cutoffHz[0], modulateCutoffHz (1000.0f, 0.5f), 0.01f);
    EXPECT_NEAR (t.cutoffHz[0], 7144.8f, 1.0f);
}

TEST_F (VoiceModulationSegment, VelocityScalesTheOscillatorLevel)
{
    // Position 12 is the velocity source, id 13. Velocity 0.25 at full depth takes oscillator 1
    // from 0.5 to 0.75, while oscillator 2 has no route and stays at its default level of 1.
    setSource (12, 0.25f);
    base.level[0] = 0.5f;
    const auto t = run ({ route (velocity, osc1Level, 1.0f) });

    EXPECT_NEAR (t.level[0], 0.75f, 1.0e-6f);
    EXPECT_FLOAT_EQ (t.level[1], 1.0f);
}

TEST_F (VoiceModulationSegment, ASegmentAllocatesNothing)
{
    std::array<ModulationSlot, kNumModulationRouteSlots> block {};
    // Fills every slot, so the evaluation runs with the largest number of routes. The remainders
    // keep source ids within 1 to 23 and destination ids within 1 to 40; adding 1 after the
    // remainder avoids id 0, which would leave a route without a source or destination.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = route (1 + (int) i % 23, 1 + (int) i % 40, 0.5f);

    VoiceModulationTargets targets;
    // Counting starts after the routes and targets exist, so the count covers the update alone. It
    // is also the first update of this VoiceModulation, so an allocation made once on first use
    // would be counted too.
    OMBRIX::Testing::ScopedAllocationCounter allocations;
    modulation.update (block, { true, false }, true, sources, base, targets);
    EXPECT_EQ (allocations.count(), 0);
}

TEST (VoiceModulationDepthLocks, WhichRoutesMayTakeTheNotesDepthLock)
{
    // Each row places one slot among otherwise fixed routes and states whether that slot may take
    // the note's depth lock. index counts from zero, so the row named route 3 uses 2 and the row
    // named route 6 uses 5.
    struct Case
    {
        const char* what;
        ModulationSlot slot;
        int index;
        bool zerozizoda1;
        bool expected;
    };

    // Its dst stays 0 and the target is given by grainDst alone, so whether the route qualifies
    // depends on the zerozizoda1 flag of the row.
    auto grainRoute = route (lfo1, 0, 0.5f);
    grainRoute.grainDst = 3;
    auto fxLaneRoute = route (lfo1, 134, 0.5f);
    fxLaneRoute.lane = 2;

    const Case cases[] = {
        { "voice source on a per-voice destination", route (lfo1, cutoff1, 0.5f), 5, false, true },
        { "Delta Mod never takes the lock", route (deltaMod, cutoff1, 0.5f), 5, false, false },
        { "no source", route (0, cutoff1, 0.5f), 5, false, false },
        { "a global destination", route (lfo1, lfo3Rate, 0.5f), 5, false, false },
        { "grain destination with ZEROZIZODA on", grainRoute, 5, true, true },
        { "grain destination with ZEROZIZODA off", grainRoute, 5, false, false },
        { "route 3 on its own depth", route (lfo1, route3Depth, 0.5f), 2, false, false },
        { "route 6 on route 3's depth", route (macro1, route3Depth, 0.5f), 5, false, true },
        { "FX-lane route", fxLaneRoute, 5, false, false },
    };

    for (const auto& c : cases)
    {
        std::array<ModulationSlot, kNumModulationRouteSlots> routes {};
        // Order matters: the row's slot is written second so that a row with index 2 replaces this
        // route. Written the other way round, the row for route 3 on its own depth would test the
        // cutoff route instead, which does qualify. For the row on route 3's depth this route is
        // the one whose depth is moved.
        routes[2] = route (lfo1, cutoff1, 0.3f); // route 3: evaluable on the voice
        routes[(size_t) c.index] = c.slot;
        EXPECT_EQ (routeDepthLockQualifies (routes, c.index, c.zerozizoda1, false), c.expected) << c.what;
    }
}

// Qualifying looks through to the route whose depth is moved. Route 6 aims at route 3's depth as
// in the table above, but route 3 now drives the LFO3 rate, a global destination, so there is no
// depth on the voice for a lock to act on.
TEST (VoiceModulationDepthLocks, ARouteOnTheDepthOfANonVoiceRouteDoesNotQualify)
{
    std::array<ModulationSlot, kNumModulationRouteSlots> routes {};
    routes[2] = route (lfo1, lfo3Rate, 0.3f);
    routes[5] = route (lfo1, route3Depth, 0.5f);

    EXPECT_FALSE (routeDepthLockQualifies (routes, 5, false, false));
}

TEST (VoiceModulationSources, SourcesAreReadAtTheSegmentsLastSample)
{
    // The sample is offset + length - 1, held inside the buffer: 16 + 16 - 1 = 31, while 60 + 16 -
    // 1 = 75 is cut to 63. An empty segment at 0 gives -1 and a negative offset gives -5, and both
    // become 0.
    EXPECT_EQ (segmentSourceSample (64, 16, 16), 31);
    EXPECT_EQ (segmentSourceSample (64, 60, 16), 63);
    EXPECT_EQ (segmentSourceSample (64, 0, 0), 0);
    EXPECT_EQ (segmentSourceSample (64, -5, 1), 0);

    // Each channel adds 0.01 and each sample 0.001, so a read from the neighbouring channel or
    // sample misses the expected value by a visible amount.
    juce::AudioBuffer<float> signals (16, 32);
    for (int channel = 0; channel < 16; ++channel)
        for (int sample = 0; sample < 32; ++sample)
            signals.setSample (channel, sample, (float) channel * 0.01f + (float) sample * 0.001f);

    VoiceModulationSourceState state;
    state.modulationSignals = &signals;
    // The segment's last sample is 16 + 8 - 1 = 23, which is where the 0.023 in the expectations
    // comes from.
    state.segmentOffset = 16;
    state.segmentLength = 8;
    state.envelopeValues = { 0.9f, 0.8f, 0.7f, 0.6f };
    state.velocity = 0.5f;
    state.noteNumber = 90;
    state.modWheel = 0.25f;
    state.macroValues[0] = 0.8f;
    // A macro is its value plus its offset, clamped: 0.8 + 0.5 = 1.3 reads as 1, and 0.3 - 0.1
    // reads as 0.2.
    state.macroOffsets[0] = 0.5f;
    state.macroValues[1] = 0.3f;
    state.macroOffsets[1] = -0.1f;

    ModulationSourceValues sources;
    fillVoiceModulationSources (state, sources);

    EXPECT_FLOAT_EQ (modulationSourceValue (lfo1, sources), 0.023f);       // channel 0, sample 23
    // Source ids do not run in step with signal channels: ids 5 to 8 are the envelopes, so LFO5 to
    // LFO8 have ids 9 to 12 but use channels 4 to 7.
    EXPECT_FLOAT_EQ (modulationSourceValue (12, sources), 0.07f + 0.023f); // LFO8, channel 7
    EXPECT_FLOAT_EQ (modulationSourceValue (6, sources), 0.8f);            // Filter envelope
    EXPECT_FLOAT_EQ (modulationSourceValue (velocity, sources), 0.5f);
    EXPECT_FLOAT_EQ (modulationSourceValue (14, sources), 0.5f);     // note (90 - 60) / 60
    EXPECT_FLOAT_EQ (modulationSourceValue (25, sources), 0.25f);    // mod wheel
    EXPECT_FLOAT_EQ (modulationSourceValue (macro1, sources), 1.0f); // clamped
    EXPECT_FLOAT_EQ (modulationSourceValue (macro1 + 1, sources), 0.2f);
    EXPECT_FLOAT_EQ (modulationSourceValue (deltaMod, sources), 0.0f);

    // Without settings the macros come from the signal buffer, starting at channel 8, and the
    // macro values and offsets set above are ignored.
    state.haveSettings = false;
    fillVoiceModulationSources (state, sources);
    EXPECT_FLOAT_EQ (modulationSourceValue (macro1, sources), 0.08f + 0.023f); // channel 8

    // With no signal buffer either, LFOs and macros must be written as 0. The same sources object
    // is filled again, so a fill that skipped them would leave 0.023 and 0.103 from the previous
    // call.
    state.modulationSignals = nullptr;
    fillVoiceModulationSources (state, sources);
    EXPECT_FLOAT_EQ (modulationSourceValue (lfo1, sources), 0.0f);
    EXPECT_FLOAT_EQ (modulationSourceValue (macro1, sources), 0.0f);
}

// A later segment of a call refills only its LFO, envelope and macro signals;
// every source must come out as a full fill of that segment gives it.
TEST (VoiceModulationSources, ALaterSegmentsRefillEqualsAFullFill)
{
    juce::AudioBuffer<float> signals (16, 64);
    for (int channel = 0; channel < 16; ++channel)
        for (int sample = 0; sample < 64; ++sample)
            signals.setSample (channel, sample, (float) channel * 0.01f + (float) sample * 0.001f);

    // The macros take a different path in each case, from the macro values or from the signal
    // buffer, and the refill has to follow both.
    for (const bool haveSettings : { true, false })
    {
        VoiceModulationSourceState state;
        state.modulationSignals = &signals;
        state.segmentOffset = 0;
        state.segmentLength = 16;
        state.envelopeValues = { 0.9f, 0.8f, 0.7f, 0.6f };
        state.velocity = 0.5f;
        state.noteNumber = 72;
        state.arpPosition = 3;
        state.modWheel = 0.25f;
        state.haveSettings = haveSettings;
        state.macroValues = { 0.8f, 0.3f, 0.1f, 0.0f, 0.5f, 0.6f, 0.7f, 0.9f };
        state.macroOffsets[0] = 0.5f;

        ModulationSourceValues refilled;
        // The refill builds on this full fill, because velocity, note, arp position and mod wheel
        // are not written again for a later segment of the same call.
        fillVoiceModulationSources (state, refilled);

        state.segmentOffset = 32;
        state.segmentLength = 9;
        // New envelope values make a refill that kept the first segment's envelopes differ from
        // the full fill.
        state.envelopeValues = { 0.4f, 0.3f, 0.2f, 0.1f };
        refillVoiceModulationSegmentSources (state, refilled);

        ModulationSourceValues filled;
        fillVoiceModulationSources (state, filled);

        // Compared exactly, since both ways compute each value from the same inputs.
        for (size_t i = 0; i < filled.values.size(); ++i)
            EXPECT_EQ (refilled.values[i], filled.values[i]) << "source value " << i << (haveSettings ? "" : " without settings");

        // The loop above would also pass if both ways read the same wrong sample, so one value is
        // pinned: 32 + 9 - 1 = 40.
        EXPECT_FLOAT_EQ (refilled.values[0], 0.040f); // LFO1 at the new segment's last sample, 40
    }
}

// A later segment refills only the LFOs its routes read, each route's own and that of a route on
// its depth: the targets must come out as from a full fill of that segment, whichever LFO it is.
TEST (VoiceModulationSources, ALaterSegmentReadsEveryLfoItsRoutesRead)
{
    // The first segment reads sample 15 and the later one sample 47, so LFO1 goes from 0.05 - 0.15
    // = -0.10 to 0.05 - 0.47 = -0.42. An LFO left out of the refill keeps its old value and shows
    // up in the cutoff. None of the channels is 0 at sample 47, so each LFO does move its route.
    juce::AudioBuffer<float> signals (16, 64);
    for (int channel = 0; channel < 16; ++channel)
        for (int sample = 0; sample < 64; ++sample)
            signals.setSample (channel, sample, (float) (channel + 1) * 0.05f - (float) sample * 0.01f);

    constexpr int lfoIds[] = { 1, 2, 3, 4, 9, 10, 11, 12 };
    constexpr int envelope2 = 6;
    const VoiceModulationBaseValues base;

    // Plays two segments of one call on a new VoiceModulation and returns the targets of the
    // second. The two variants differ in nothing but how the later segment's sources are filled.
    const auto targetsAtTheLaterSegment = [&] (const std::array<ModulationSlot, kNumModulationRouteSlots>& routes, bool refill)
    {
        VoiceModulation modulation;
        VoiceModulationTargets targets;
        VoiceModulationSourceState state;
        state.modulationSignals = &signals;
        state.segmentLength = 16;
        ModulationSourceValues sources;
        fillVoiceModulationSources (state, sources);
        modulation.update (routes, { false, false }, true, sources, base, targets);

        state.segmentOffset = 32;
        // lfosRead describes the routes of the last update, so it can be taken over only after
        // that call.
        state.lfosRead = modulation.lfosRead();

        if (refill)
            refillVoiceModulationSegmentSources (state, sources);
        else
            fillVoiceModulationSources (state, sources);

        // Evaluates again with the routes that update took in, which is why no routes are passed
        // and why update has to come first.
        modulation.updateSources (sources, base, targets);
        return targets;
    };

    for (const auto moved : lfoIds)
    {
        // The depth of the cutoff route is moved by nothing, by an envelope, by LFO1 or by LFO8.
        // When moved is also 1 or 12, one LFO serves as both the source and the depth source.
        for (const auto depthSource : { 0, envelope2, 1, 12 })
        {
            // The third route moves Cutoff 1, the first (when it has a source) that route's depth.
            std::array<ModulationSlot, kNumModulationRouteSlots> routes {};
            routes[0] = route (depthSource, route3Depth, 0.5f);
            routes[2] = route (moved, cutoff1, 0.4f);

            const auto refilled = targetsAtTheLaterSegment (routes, true);
            const auto filled = targetsAtTheLaterSegment (routes, false);
            EXPECT_EQ (refilled.cutoffHz[0], filled.cutoffHz[0]) << "LFO source " << moved << ", depth from " << depthSource;
            // Guards the comparison above: if the route had no effect, both cutoffs would equal
            // the base and match for the wrong reason.
            EXPECT_NE (refilled.cutoffHz[0], base.cutoffHz[0]) << "the route moves the cutoff";
        }
    }
}

TEST_F (VoiceModulationSegment, OnlyFilterRoutesThatReadTheLfosCanBeSharedBetweenVoices)
{
    constexpr int lfo8 = 12, envelope1 = 5, envelope4 = 8, resonance1 = 9;
    const struct
    {
        const char* name;
        // An initializer_list does not own its routes. They live as long as cases because the rows
        // are aggregates initialised with braces; a constructor taking the list would let them end
        // with the initialiser.
        std::initializer_list<ModulationSlot> routes;
        bool shared;
    } cases[] = {
        { "LFO1 on Cutoff 1", { route (lfo1, cutoff1, 0.5f) }, true },
        { "LFO8 on Cutoff 1", { route (lfo8, cutoff1, 0.5f) }, true },
        { "Envelope 1 on Cutoff 1", { route (envelope1, cutoff1, 0.5f) }, false },
        { "Envelope 4 on Cutoff 1", { route (envelope4, cutoff1, 0.5f) }, false },
        { "velocity on Cutoff 1", { route (velocity, cutoff1, 0.5f) }, false },
        { "an LFO and velocity", { route (lfo1, cutoff1, 0.5f), route (velocity, resonance1, 0.5f) }, false },
        { "LFO1 on an oscillator", { route (lfo1, osc1Level, 0.5f) }, false },
    };

    // The same VoiceModulation serves each row, so the refused rows also show that the adds
    // offered for an earlier set of routes are withdrawn. One filter route from another source is
    // enough to refuse, as is having no filter route at all.
    for (const auto& c : cases)
    {
        run (c.routes);
        EXPECT_EQ (modulation.lfoFilterAdds() != nullptr, c.shared) << c.name;
    }

    // An evaluation starts from the offsets with the adds' own cleared.
    setSource (0, 0.5f);
    run ({ route (lfo1, cutoff1, 0.5f) });
    EXPECT_NE (modulation.filterOffsets()[0], 0.0f);
    // Offset 0 belongs to Cutoff 1, whose single route here is an LFO add, so without the adds
    // nothing remains.
    EXPECT_EQ (modulation.filterOffsetsBeforeAdds()[0], 0.0f);
}

TEST (VoiceModulationSharedCutoffs, VoicesThatShareTheCutoffLawGetWhatEachMapsAlone)
{
    // Two voices read LFO1 on both cutoffs through one set of shared mappings, turn by turn as a
    // render call's voices do, at more LFO values than a slot keeps and then at the first ones
    // again; each must get, bit for bit, the cutoffs a voice that maps alone gets.
    constexpr int cutoff2 = 11;
    const struct
    {
        const char* name;
        std::array<float, 2> baseCutoffHz;
    } cases[] = {
        { "the same base cutoff", { 1000.0f, 1000.0f } },
        { "different base cutoffs", { 1000.0f, 3000.0f } },
    };
    // Six different values, followed by the first two again.
    const float lfoValues[] = { 0.1f, -0.3f, 0.5f, 0.7f, -0.9f, 0.2f, 0.1f, -0.3f };

    std::array<ModulationSlot, kNumModulationRouteSlots> routes {};
    // The two depths differ, so one LFO value gives each filter its own offset and a mapping
    // handed to the wrong filter would show.
    routes[0] = route (lfo1, cutoff1, 0.5f);
    routes[1] = route (lfo1, cutoff2, 0.25f);

    for (const auto& c : cases)
    {
        // Declared before the voices that receive its address, so it is destroyed after them. Each
        // case starts with an empty set.
        VoiceModulation::SharedCutoffMappings shared;
        std::array<VoiceModulation, 2> sharing, alone;
        std::array<VoiceModulationBaseValues, 2> bases;

        for (size_t v = 0; v < 2; ++v)
        {
            sharing[v].shareCutoffMappings (&shared);
            bases[v].cutoffHz = { c.baseCutoffHz[v], c.baseCutoffHz[v] };
        }

        for (const auto lfo : lfoValues)
        {
            ModulationSourceValues sources;
            sources.values[0] = lfo;

            // Both voices see the same LFO value in direct succession. With different base
            // cutoffs, a mapping found by the offset alone would hand the 3000 Hz voice the result
            // of the 1000 Hz voice.
            for (size_t v = 0; v < 2; ++v)
            {
                VoiceModulationTargets fromShared, fromAlone;
                sharing[v].update (routes, { false, false }, true, sources, bases[v], fromShared);
                alone[v].update (routes, { false, false }, true, sources, bases[v], fromAlone);
                EXPECT_EQ (fromShared.cutoffHz, fromAlone.cutoffHz) << c.name << ", voice " << v << ", LFO at " << lfo;
            }
        }
    }
}
