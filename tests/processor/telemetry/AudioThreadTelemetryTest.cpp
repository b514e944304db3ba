// The display evaluation: the filter route hash (its byte order and when it
// is 0), the modulated cutoffs, resonances and table positions the editor is
// shown, the macros' offsets the editor adds to their values, and the
// filter frame handed over under its sequence counter.
#include <gtest/gtest.h>

#include "engine/modulation/ModulationValueMapping.h"
#include "processor/telemetry/AudioThreadTelemetry.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/rendering/ActivityClock.h"
#include "support/AllocationGuard.h"
#include "support/SteppedActivityClock.h"

#include <chrono>
#include <optional>
#include <thread>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace OMBRIX;

using namespace OMBRIX::Telemetry;

namespace
{
// Sources and destinations are numbered separately: lfo1 and pitch are both 1, and only the field
// they are stored in tells them apart.
constexpr int lfo1 = 1, velocity = 13, cutoff1 = 8, reso1 = 9, cutoff2 = 11, wtPos1 = 33, pitch = 1;

ModulationSlot route (int src, int dst, float depth)
{
    ModulationSlot slot;
    slot.src = src;
    slot.dst = dst;
    slot.depth = depth;
    return slot;
}

// Works the expected hash out separately from the code under test. Each id goes in as four bytes,
// lowest first, so 13 is fed as 13, 0, 0, 0; the cast to unsigned keeps the shift well defined for
// a negative id. The start value is not 0, so an empty list would not give 0 here, whereas
// computeFilterRouteHash reports 0 when no filter is routed.
std::uint64_t referenceHash (std::initializer_list<std::int32_t> ids)
{
    std::uint64_t hash = 0x14650fb0739d0383ull;
    for (auto id : ids)
        for (int byte = 0; byte < 4; ++byte)
            hash = (hash ^ (((std::uint32_t) id >> (8 * byte)) & 0xffu)) * 0x100000001b3ull;
    return hash;
}
} // namespace

TEST (FilterRouteHash, CoversFilterRoutesOnlyInSlotOrder)
{
    std::array<ModulationSlot, kNumModulationRouteSlots> slots {};
    EXPECT_EQ (computeFilterRouteHash (slots), 0u);

    // Slot 3 has a source but moves the pitch, and slot 4 aims at a filter but has source 0.
    // Neither is a live filter route, so the hash must stay at 0.
    slots[3] = route (lfo1, pitch, 1.0f);
    slots[4] = route (0, cutoff1, 1.0f);
    EXPECT_EQ (computeFilterRouteHash (slots), 0u);

    // The gaps between the used slots must not matter. Slots 5 and 9 give the ids 1, 8, 13, 11:
    // the source before the destination, and the lower slot first.
    slots[5] = route (lfo1, cutoff1, 0.5f);
    slots[9] = route (velocity, cutoff2, 0.5f);
    const auto hash = computeFilterRouteHash (slots);
    EXPECT_EQ (hash, referenceHash ({ lfo1, cutoff1, velocity, cutoff2 }));

    slots[9].src = 2;
    EXPECT_NE (computeFilterRouteHash (slots), hash);
    slots[9].src = velocity;
    slots[5].depth = -1.0f; // the depth is not part of the hash
    EXPECT_EQ (computeFilterRouteHash (slots), hash);
}

TEST (DisplayModulation, ShowsTheControlsWhereTheMatrixMovesThem)
{
    DisplayModulationInput input;
    input.cutoffHz = { 1000.0f, 500.0f };
    input.resonance = { 0.25f, 0.5f };
    input.tablePosition = { 0.5f, 0.9f };
    // At depth 1 the LFO value of 0.5 is an offset of 0.5 on each of the three routed controls.
    input.lfoValues[0] = 0.5f;
    input.slots[0] = route (lfo1, cutoff1, 1.0f);
    input.slots[1] = route (lfo1, reso1, 1.0f);
    input.slots[2] = route (lfo1, wtPos1, 1.0f);

    DisplayModulationValues values;
    evaluateDisplayModulation (input, values);

    EXPECT_NEAR (values.cutoffHz[0], modulateCutoffHz (1000.0f, 0.5f), 0.01f);
    // Filter 2 has no route, so its cutoff comes back at the value that was set. The second table
    // position below is the same check for the oscillators.
    EXPECT_NEAR (values.cutoffHz[1], 500.0f, 0.05f);
    // The offset of 0.5 moves the resonance by 0.375 only, from 0.25 to 0.625, while the table
    // position below takes it in full before the clamp.
    EXPECT_NEAR (values.resonance[0], 0.625f, 1.0e-5f);
    EXPECT_NEAR (values.tablePosition[0], 1.0f, 1.0e-6f); // 0.5 + 0.5, clamped
    EXPECT_NEAR (values.tablePosition[1], 0.9f, 1.0e-6f);
    EXPECT_NE (values.filterRouteHash, 0u);
}

TEST (DisplayModulation, VelocityAndNoteCountOnlyWhileTheVoiceSounds)
{
    DisplayModulationInput input;
    input.cutoffHz = { 1000.0f, 1000.0f };
    // Full velocity is given although voiceActive is still false, so the first evaluation can only
    // stay at 1000 Hz if it ignores the velocity.
    input.velocity = 1.0f;
    input.slots[0] = route (velocity, cutoff1, 1.0f);

    DisplayModulationValues values;
    evaluateDisplayModulation (input, values);
    EXPECT_NEAR (values.cutoffHz[0], 1000.0f, 0.05f);

    // Nothing but the flag changes. Velocity 1 at depth 1 now drives the cutoff from 1000 Hz to
    // 20000 Hz, and the same values object is overwritten by the second evaluation.
    input.voiceActive = true;
    evaluateDisplayModulation (input, values);
    EXPECT_NEAR (values.cutoffHz[0], 20000.0f, 0.5f);
}

TEST (DisplayModulation, TheProcessorPublishesTheBlocksRoutesWithoutAllocating)
{
    TarnwickAudioProcessor processor;
    // Nothing has been published yet, so the getter returns the value the telemetry is constructed
    // with, which is not a parameter read.
    EXPECT_FLOAT_EQ (processor.getDisplayPublisher().getTelemetry().getDisplayCutoffHz (0), 20000.0f);

    // Takes values in the parameter's own unit. setValueNotifyingHost expects 0 to 1, so a cutoff
    // of 1000 has to go through convertTo0to1 first.
    const auto setPlain = [&processor] (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };

    setPlain ("FILTER1_CUTOFF", 1000.0f);
    setPlain ("FILTER2_CUTOFF", 300.0f);
    setPlain ("MACRO1", 0.5f);
    const auto slot = processor.getModulationRoutes().setModulationRoute (16, cutoff2, -1, {}, {}); // Macro 1
    // The slot index goes into a parameter name next, so a refused route has to stop the test
    // here.
    ASSERT_GE (slot, 0);
    // Slot indices start at 0 and the parameter names at 1, so slot 0 has its depth in MOD1_DEPTH.
    // The temporary string lives until the call returns, which keeps the raw pointer valid.
    setPlain (("MOD" + juce::String (slot + 1) + "_DEPTH").toRawUTF8(), 1.0f);
    // No processBlock runs in this test, so the settings handed to publishBlock are brought up to
    // date by hand.
    processor.refreshEngineSettings();

    {
        // No voice has started: the display evaluation runs as for a silent voice (velocity 0, note 60).
        const DisplayPublisher::BlockSources sources { processor.getSynth(), processor.getEngineSettings(),
                                                       processor.getGlobalLfos(),
                                                       processor.getPerformance().modWheelSourceValue,
                                                       *processor.getFxRack().getFxEngine() };
        // Counting starts after the sources are gathered, so only publishBlock itself is measured.
        // No reader is announced here and the block is published all the same: the caller decides
        // whether the displays are wanted.
        OMBRIX::Testing::ScopedAllocationCounter allocations;
        processor.getDisplayPublisher().publishBlock (sources);
        EXPECT_EQ (allocations.count(), 0);
    }

    // Filter 1 has no route and stays at its knob value. Macro 1 at 0.5 with depth 1 gives filter
    // 2 an offset of 0.5 from 300 Hz.
    EXPECT_NEAR (processor.getDisplayPublisher().getTelemetry().getDisplayCutoffHz (0), 1000.0f, 0.05f);
    EXPECT_NEAR (processor.getDisplayPublisher().getTelemetry().getDisplayCutoffHz (1), modulateCutoffHz (300.0f, 0.5f), 0.5f);

    FilterDisplayFrame::Values frame;
    // The frame and the single getters must come from the same evaluation, and the hash must
    // describe the slots of the settings that were published. It is not 0, because one slot drives
    // a filter.
    ASSERT_TRUE (processor.getDisplayPublisher().getTelemetry().readFilterDisplayFrame (frame));
    EXPECT_FLOAT_EQ (frame.cutoffHz[1], processor.getDisplayPublisher().getTelemetry().getDisplayCutoffHz (1));
    EXPECT_EQ (frame.filterRouteHash, computeFilterRouteHash (processor.getEngineSettings().modSlots));
    EXPECT_NE (frame.filterRouteHash, 0u);
}

TEST (FilterDisplayFrameHandOver, AReaderNeverAcceptsAMixedFrame)
{
    FilterDisplayFrame frame;
    std::atomic<bool> stop { false };

    std::thread writer ([&]
                        {
        // Writes the same number into every field, so a frame put together from two writes shows
        // fields that differ. Counting from 1 leaves hash 0 to mean the frame as constructed.
        for (int n = 1; ! stop.load(); ++n)
        {
            FilterDisplayFrame::Values values;
            values.cutoffHz = { (float) n, (float) n };
            values.resonance = { (float) n, (float) n };
            values.drive = { (float) n, (float) n };
            values.balance = (float) n;
            values.filterRouteHash = (std::uint64_t) n;
            frame.publish (values);
        } });

    int accepted = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (200);
    // Ends after 20000 accepted frames or 200 ms, whichever comes first, so a slow machine checks
    // fewer frames instead of running on.
    while (accepted < 20000 && std::chrono::steady_clock::now() < deadline)
    {
        FilterDisplayFrame::Values values;
        // A refused read is normal while the writer is busy, so the reader simply tries again.
        // Only accepted frames are counted and checked.
        if (! frame.read (values) || values.filterRouteHash == 0) // not yet written
            continue;

        ++accepted;
        const auto n = values.balance;
        // Both sides are compared as floats. Above 16777216 a float no longer holds every whole
        // number, but each field then rounds in the same way and the comparison still holds.
        ASSERT_TRUE (values.cutoffHz[0] == n && values.cutoffHz[1] == n && values.resonance[0] == n
                     && values.drive[1] == n && (float) values.filterRouteHash == n);
    }

    // The writer leaves its loop only when it sees this flag, so the flag has to be set before the
    // join.
    stop.store (true);
    writer.join();
    // Without this check, a reader that was refused every time would pass without having compared
    // anything.
    EXPECT_GT (accepted, 0);
}

TEST (EnvelopeTelemetry, FollowsTheSoundingVoiceAndTheEditorsKeepTheLastLevel)
{
    TarnwickAudioProcessor processor;
    // Announces a reader for the whole test; without one, processBlock leaves the envelope display
    // unfed and the display level would stay at 0.
    const DisplayReader reader (processor.getDisplayPublisher());
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.getDisplayPublisher().getTelemetry().getVoiceEnvelopeLevel (0), 0.0f) << "no voice ever started";
    EXPECT_EQ (processor.getDisplayPublisher().getTelemetry().getEnvelopeDisplayLevel (0), 0.0f);

    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    for (int block = 0; block < 20; ++block)
    {
        processor.processBlock (buffer, midi);
        // The note-on must reach the synth once only; left in the buffer, it would start the note
        // again in each block.
        midi.clear();
    }
    const auto held = processor.getDisplayPublisher().getTelemetry().getVoiceEnvelopeLevel (0);
    EXPECT_GT (held, 0.1f);
    // While the voice sounds, both getters give the same level. They part only once it has ended.
    EXPECT_FLOAT_EQ (processor.getDisplayPublisher().getTelemetry().getEnvelopeDisplayLevel (0), held);
    // The note started at the first of these 20 blocks of 512 samples at 48 kHz.
    EXPECT_NEAR (processor.getDisplayPublisher().getTelemetry().getEnvelopeDisplaySeconds (0), 20.0 * 512.0 / 48000.0, 1.0e-9);

    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    // Runs until the voice level reaches 0, with a limit of 600 blocks, or 6.4 s of audio, so a
    // voice that never ends fails the check below instead of hanging the test.
    for (int block = 0; block < 600 && processor.getDisplayPublisher().getTelemetry().getVoiceEnvelopeLevel (0) > 0.0f; ++block)
    {
        processor.processBlock (buffer, midi);
        midi.clear();
    }
    EXPECT_EQ (processor.getDisplayPublisher().getTelemetry().getVoiceEnvelopeLevel (0), 0.0f) << "the voice ended";
    EXPECT_GT (processor.getDisplayPublisher().getTelemetry().getEnvelopeDisplayLevel (0), 0.0f) << "the editors keep the last sounding level";
    // The position stood at about 0.213 s before the note-off, so a value above 0.1 shows that the
    // end of the voice did not set it back to 0.
    EXPECT_GT (processor.getDisplayPublisher().getTelemetry().getEnvelopeDisplaySeconds (0), 0.1) << "and its position";
}

TEST (DisplayReaders, TheDisplaysAreFedOnlyWhileAnAwakeEditorOrAReaderIsThere)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    // Events queued in midi before a call go out with its first block only, since the buffer is
    // cleared after each one.
    const auto play = [&] (int blocks)
    {
        for (int block = 0; block < blocks; ++block)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
        }
    };
    // Adds up the sequence counters of the first LFO's ring. The sum shows whether something was
    // written, whichever entry it went to, so two equal sums mean that no block wrote in between.
    const auto ringWrites = [&]
    {
        std::uint32_t writes = 0;
        for (const auto& entry : processor.getGlobalLfos().telemetry[0].entries)
            writes += entry.sequence.load();
        return writes;
    };
    const auto previewPeak = [&]
    {
        // The preview frame is rendered under the oscillator-table lock, so it is read under the
        // same lock.
        const juce::ScopedLock sl (processor.getOscillatorTables().getLock());
        const auto& frame = processor.getDisplayPublisher().getTelemetry().getOscillatorPreviewFrame (0);
        return frame.getMagnitude (0, 0, frame.getNumSamples());
    };
    // Runs the message loop in steps of 10 ms, because the processor's timer needs it to notice an
    // editor. It stops as soon as the state matches and gives up after 100 steps, about a second.
    const auto waitForWanted = [&] (bool wanted)
    {
        for (int i = 0; i < 100 && processor.getDisplayPublisher().isWanted() != wanted; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return processor.getDisplayPublisher().isWanted() == wanted;
    };

    EXPECT_FALSE (processor.getDisplayPublisher().isWanted());
    // The note really sounds in these blocks, so the zeros below come from the missing reader and
    // not from silence.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    play (20);
    EXPECT_EQ (processor.getDisplayPublisher().getTelemetry().getEnvelopeDisplayLevel (0), 0.0f) << "no one reads the envelope display";
    EXPECT_EQ (ringWrites(), 0u) << "nor the LFO rings";
    EXPECT_EQ (previewPeak(), 0.0f) << "nor the oscillator previews";

    {
        // The note is still held, so two blocks are enough to fill all three displays. The reader
        // withdraws at the end of this scope.
        const DisplayReader reader (processor.getDisplayPublisher());
        EXPECT_TRUE (processor.getDisplayPublisher().isWanted());
        play (2);
        EXPECT_GT (processor.getDisplayPublisher().getTelemetry().getEnvelopeDisplayLevel (0), 0.1f);
        EXPECT_GT (ringWrites(), 0u);
        EXPECT_GT (previewPeak(), 0.1f);
    }

    EXPECT_FALSE (processor.getDisplayPublisher().isWanted());

    // An open editor reads them too; the processor's timer notices it come and go.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (waitForWanted (true));

    // An editor whose views have settled shows still frames: the blocks publish nothing for it until
    // it wakes. The note ends first, or its sound would keep the views awake.
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    // 300 blocks of 512 samples are 3.2 s, time for the release to run out. The assertion below
    // stops the test if the sound has not ended.
    play (300);
    ASSERT_FALSE (processor.getDisplayPublisher().isSoundActive());
    auto& clock = dynamic_cast<TarnwickAudioProcessorEditor&> (*editor).getActivityClock();
    // Held in an optional so that it can be ended by hand further down, before the editor whose
    // clock it steps is destroyed.
    std::optional<OMBRIX::Testing::HandSteppedTime> time (std::in_place, clock);
    // Wakes the clock first, so that settle takes it from a known waking state to rest.
    clock.noteActivity();
    time->settle();
    ASSERT_TRUE (clock.isAtRest());
    EXPECT_FALSE (processor.getDisplayPublisher().isWanted()) << "at once, not at the timer's next tick";
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);
    // Taken before the block is played, as the reference for both checks: no write at rest, and
    // new writes after waking.
    const auto writesAtRest = ringWrites();
    play (1);
    EXPECT_EQ (ringWrites(), writesAtRest) << "a block with nobody watching writes no ring";

    clock.noteActivity();
    EXPECT_TRUE (processor.getDisplayPublisher().isWanted()) << "waking, it is shown the next block";
    // The note-on was consumed by the block played at rest, so its voice is already sounding when
    // the displays are fed again.
    play (2);
    EXPECT_GT (ringWrites(), writesAtRest);
    EXPECT_GT (processor.getDisplayPublisher().getTelemetry().getEnvelopeDisplayLevel (0), 0.1f);
    // Has to come before editor.reset(), since the stepped time was built on the clock reached
    // through that editor.
    time.reset();

    editor.reset();
    EXPECT_TRUE (waitForWanted (false));
}

TEST (DisplayModulation, TheBlocksMacroOffsetsArePublishedForTheEditor)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    auto* macro2 = processor.parameters.getParameter ("MACRO2");
    macro2->setValueNotifyingHost (macro2->convertTo0to1 (0.5f));
    const auto slot = processor.getModulationRoutes().setModulationRoute (17, 112, -1, {}, {}); // Macro 2 -> "Macro1 Value"
    ASSERT_GE (slot, 0);
    auto* depth = processor.parameters.getParameter ("MOD" + juce::String (slot + 1) + "_DEPTH");
    depth->setValueNotifyingHost (depth->convertTo0to1 (1.0f));

    const DisplayReader reader (processor.getDisplayPublisher());
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // refreshEngineSettings is not called here: the blocks themselves have to carry the new macro
    // value and depth into the engine settings.
    processor.processBlock (buffer, midi);
    processor.processBlock (buffer, midi);

    const auto& telemetry = processor.getDisplayPublisher().getTelemetry();
    // Macro 2 at 0.5 with depth 1 lifts Macro 1, which is index 0. The macro that acts as the
    // source, index 1, gets no offset of its own.
    EXPECT_GT (telemetry.getMacroModulation (0), 0.0f);
    EXPECT_FLOAT_EQ (telemetry.getMacroModulation (0), processor.getEngineSettings().macros[0].modulation);
    EXPECT_EQ (telemetry.getMacroModulation (1), 0.0f);
    processor.releaseResources();
}
