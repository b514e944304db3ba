// The audio callback as the host drives it: the note-on census, the
// held-note masks and keyboard events of a block, host MIDI past the reserve, the arpeggiator switch,
// empty and over-long blocks, and a ten-second render with notes, controller floods and automation of
// every parameter, under an open editor, that allocates nothing after its first block.
#include <gtest/gtest.h>

#include "engine/voice/SynthVoice.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "support/AllocationGuard.h"
#include "support/GuiHarness.h"
#include "support/LockGuard.h"
#include "support/ProcessorFixture.h"
#include "support/RenderHarness.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Voice;

using namespace OMBRIX;

namespace
{
class ProcessorBlock : public ProcessorFixture
{
protected:
    bool isHeld (int note) const
    {
        const auto& mask = note < 64 ? processor->getPerformance().heldNotesLow : processor->getPerformance().heldNotesHigh;
        return ((mask.load() >> (note & 63)) & 1u) != 0;
    }
};
} // namespace

TEST_F (ProcessorBlock, CountsNoteOnsAndTakesKeyboardEventsOfTheBlockOnly)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 0), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 80), 100);
    processor->getPerformance().addKeyboardMidi (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 80), 10);
    processor->getPerformance().addKeyboardMidi (juce::MidiMessage::noteOn (1, 51, (juce::uint8) 80), kBlock);
    render (midi);

    EXPECT_EQ (processor->getPerformance().lastNoteOnNumber.load(), 67);
    EXPECT_EQ (processor->getPerformance().noteOnCounter.load(), 1u) << "velocity 0 does not count";
    EXPECT_TRUE (isHeld (67));
    EXPECT_TRUE (isHeld (50));
    EXPECT_FALSE (isHeld (51)) << "a keyboard event at or after the block's end is dropped";

    render();
    EXPECT_FALSE (isHeld (51)) << "and not carried into the next block";
}

TEST_F (ProcessorBlock, HostMidiBeyondTheReserveIsDroppedAndCountedWithoutAllocating)
{
    // Twelve thousand note-ons take about 106 KiB in a MIDI buffer, past the callback's 64 KiB.
    constexpr int sent = 12000;
    juce::MidiBuffer midi;

    for (int i = 0; i < sent; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1 + i % 16, i % 100, (juce::uint8) 100), i * kBlock / sent);

    render(); // the first block may settle lazily built state
    auto& performance = processor->getPerformance();
    performance.addKeyboardMidi (juce::MidiMessage::noteOn (1, 110, (juce::uint8) 80), kBlock - 1);

    {
        const OMBRIX::Testing::ScopedAllocationCounter counter;
        processor->processBlock (buffer, midi);
        EXPECT_EQ (counter.count(), 0);
        EXPECT_EQ (counter.releases(), 0);
    }

    const auto kept = (int) performance.noteOnCounter.load();
    const auto dropped = (int) performance.droppedMidiEvents.load();
    EXPECT_GT (dropped, 0);
    EXPECT_GT (kept, 5000) << "the block keeps what fits";
    EXPECT_EQ (kept + dropped, sent) << "every event is either delivered or counted";
    EXPECT_EQ (performance.lastNoteOnNumber.load(), (kept - 1) % 100) << "the earliest events are the ones kept";
    EXPECT_TRUE (isHeld (110)) << "the keyboard's events still fit after a full host block";

    juce::MidiBuffer ordinary;
    ordinary.addEvent (juce::MidiMessage::noteOn (1, 120, (juce::uint8) 80), 0);
    render (ordinary);
    EXPECT_EQ ((int) performance.droppedMidiEvents.load(), dropped) << "a block that fits drops nothing";
    EXPECT_EQ (performance.lastNoteOnNumber.load(), 120);
}

TEST_F (ProcessorBlock, SwitchingTheArpeggiatorForgetsTheHeldKeys)
{
    for (const float arpOn : { 1.0f, 0.0f })
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 100), 0);
        render (midi);
        EXPECT_TRUE (isHeld (72));

        setParameter ("ARP_ON", arpOn);
        render();
        EXPECT_FALSE (isHeld (72)) << "ARP_ON to " << arpOn;
    }
}

TEST_F (ProcessorBlock, AnEmptyBlockDoesNothingAndALongBlockRendersInChunks)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    render (midi, 0);
    EXPECT_EQ (processor->getPerformance().noteOnCounter.load(), 0u);
    EXPECT_EQ (processor->getEngineSettings().samplePosition, 0.0);

    juce::MidiBuffer late;
    late.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100), 1900);
    render (late, 2000);

    EXPECT_EQ (processor->getPerformance().lastNoteOnNumber.load(), 61) << "an event in the last chunk";
    EXPECT_EQ (processor->getModulationBuffer().getNumSamples(), kBlock) << "the prepared buffers keep their size";
    EXPECT_DOUBLE_EQ (processor->getEngineSettings().samplePosition, 3.0 * kBlock) << "the last chunk starts at 1536";

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 2000; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
}

TEST_F (ProcessorBlock, TheTransportRunsFreeWithoutAPlayHeadAndFeedsTheLfos)
{
    setParameter ("LFO1_SYNC", 1.0f);
    setParameter ("LFO1_RATE_SYNC", 6.0f);
    render();
    render();

    const auto& settings = processor->getEngineSettings();
    EXPECT_TRUE (settings.transportPlaying);
    EXPECT_TRUE (settings.transportFreeRunning);
    EXPECT_DOUBLE_EQ (settings.tempoBpm, 120.0);
    EXPECT_DOUBLE_EQ (settings.samplePosition, (double) kBlock);
    EXPECT_NEAR (processor->getGlobalLfos().lfos[0].getRate(), 2.0f, 1.0e-6f) << "1/4 at 120 bpm";
}

TEST_F (ProcessorBlock, VoicesRenderFromTheProcessorsSettingsAndBuffer)
{
    auto& synth = processor->getSynth();
    ASSERT_EQ (synth.getNumVoices(), 16);
    auto* detached = dynamic_cast<SynthVoice*> (synth.getVoice (5));
    ASSERT_NE (detached, nullptr);

    render();
    detached->engineSettings = nullptr;
    detached->settingsChanged = false;
    detached->appliedFilterRevision = 7;

    render();

    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i));
        ASSERT_NE (voice, nullptr);
        EXPECT_EQ (voice->engineSettings, &processor->getEngineSettings()) << "voice " << i;
        EXPECT_EQ (voice->modulationBuffer, &processor->getModulationBuffer());
    }

    EXPECT_TRUE (detached->settingsChanged) << "a voice that lost the record refreshes everything at its next block";
    EXPECT_EQ (detached->appliedFilterRevision, 0u);
}

TEST_F (ProcessorBlock, TheTailFollowsTheSnapshotOfTheEffectMixes)
{
    EXPECT_DOUBLE_EQ (processor->getTailLengthSeconds(), 0.0);

    setParameter ("DELAY_MIX", 0.5f);
    processor->refreshEngineSettings();
    EXPECT_DOUBLE_EQ (processor->getTailLengthSeconds(), 20.0);

    setParameter ("vavavovuz_6_reverb_mix", 0.5f);
    setParameter ("vavavovuz_6_reverb_freeze", 1.0f);
    render();
    EXPECT_DOUBLE_EQ (processor->getTailLengthSeconds(), 30.0);
}

namespace
{
/** A parameter the snapshot copies into the engine settings, and where it lands. */
struct FollowedParameter
{
    const char* id;
    char reader; // 'f' float, 'i' int (truncated), 'b' bool
    std::function<float (const EngineSettings&)> field;
};

const FollowedParameter followedParameters[] = {
    { "FILTER1_CUTOFF", 'f', [] (const EngineSettings& s)
      { return s.filter1Cutoff; } },
    { "FILTER2_TYPE", 'i', [] (const EngineSettings& s)
      { return (float) s.filter2Type; } },
    { "OSC1_UNISON_VOICES", 'i', [] (const EngineSettings& s)
      { return (float) s.osc1UnisonVoices; } },
    { "LFO3_SYNC", 'b', [] (const EngineSettings& s)
      { return s.lfo[2].sync ? 1.0f : 0.0f; } },
    { "MACRO4", 'f', [] (const EngineSettings& s)
      { return s.macros[3].value; } },
    { "ARP_STEP_5", 'b', [] (const EngineSettings& s)
      { return s.arpStepOn[4] ? 1.0f : 0.0f; } },
    { "vavavovuz_3_delay_time", 'f', [] (const EngineSettings& s)
      { return s.laneDelayTime[3]; } },
};

/** What the snapshot should make of a parameter's plain value. */
float expectedField (const FollowedParameter& followed, float plain)
{
    switch (followed.reader)
    {
        case 'i': return (float) (int) std::trunc (plain);
        case 'b': return plain > 0.5f ? 1.0f : 0.0f;
        default: return plain;
    }
}
} // namespace

TEST_F (ProcessorBlock, TenSecondsOfHostAutomationNotesAndControllersTakeNoLockAndAllocateNothing)
{
    // The host's audio thread delivers the automation through each parameter's host path
    // (setValueNotifyingHost, as a VST3 host's parameter changes arrive) and then renders,
    // while this thread runs the message loop, where the processor's timer takes the
    // reactions that automation left for it (tables, MSEG shapes) as it would in a host.
    auto& parameters = processor->getParameters();
    std::vector<juce::RangedAudioParameter*> followed;

    for (const auto& f : followedParameters)
    {
        followed.push_back (processor->parameters.getParameter (f.id));
        ASSERT_NE (followed.back(), nullptr) << f.id;
    }

    // A full FX chain, so the modules render under the guards too.
    for (const auto* type : { "Distortion", "EQ", "Delay", "Chorus", "Phaser", "Delay", "EQ", "Chorus" })
        processor->getFxRack().addModule (8, type);

    // A reader of the displays throughout, so the callback publishes every display and tries the
    // previews' lock in each block, as it does while someone watches; halfway through, the editor
    // opens on the screen while the host plays on.
    const DisplayReader reader (processor->getDisplayPublisher());
    OMBRIX::Testing::GuiHarness gui;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::atomic<bool> editorWanted { false }, editorOpen { false };

    render(); // the first block may settle lazily built state

    const int blocks = (int) (10.0 * kRate / kBlock);
    int allocations = 0, releases = 0, locks = 0, permittedTries = 0, automationAllocations = 0, automationLocks = 0;
    int parameterChanges = 0, countedChanges = 0, unfollowed = 0, nonFiniteBlocks = 0;
    juce::String firstUnfollowed;
    std::atomic<bool> rendered { false };

    std::thread audio ([&]
                       {
        juce::Random random (42);
        juce::MidiBuffer midi;
        midi.ensureSize (65536);

        for (int block = 0; block < blocks; ++block)
        {
            if (block == blocks / 2)
            {
                editorWanted = true;

                while (! editorOpen)
                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }

            {
                const OMBRIX::Testing::ScopedAllocationCounter counter;
                const OMBRIX::Testing::ScopedLockCounter lockCounter;
                const auto changesBefore = parameterChanges;

                for (int i = block % 8; i < parameters.size(); i += 8, ++parameterChanges)
                    parameters[i]->setValueNotifyingHost (random.nextFloat());

                for (auto* parameter : followed)
                {
                    parameter->setValueNotifyingHost (random.nextFloat());
                    ++parameterChanges;
                }

                // With an editor open, JUCE's own parameter attachments post a message for each
                // change, and the platform's message queue grows to hold them and locks to take
                // them in, as often as the message thread empties it: that is the host path's,
                // not the processor's, so only the blocks before the editor count here.
                if (! editorOpen)
                {
                    automationAllocations += counter.count() + counter.releases();
                    automationLocks += lockCounter.count();
                    countedChanges += parameterChanges - changesBefore;
                }
            }

            midi.clear();

            for (int i = 0; i < 200; ++i)
                midi.addEvent (juce::MidiMessage::controllerEvent (1 + i % 16, i % 128, random.nextInt (128)), i % kBlock);

            midi.addEvent (juce::MidiMessage::pitchWheel (1, random.nextInt (16384)), 3);
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + block % 48, (juce::uint8) 100), 5);
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (block + 40) % 48), 400);
            midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90), 7); // a repeated note restarts in place

            if (block % 16 == 0)
                processor->getPerformance().addKeyboardMidi (juce::MidiMessage::noteOn (1, 80, (juce::uint8) 70), 0);

            buffer.setSize (2, block % 50 == 0 ? 3 * kBlock + 17 : kBlock, false, false, true);

            {
                const OMBRIX::Testing::ScopedAllocationCounter counter;
                OMBRIX::Testing::ScopedLockCounter lockCounter;
                lockCounter.permitTryLock (processor->getOscillatorTables().getLock());
                processor->processBlock (buffer, midi);
                allocations += counter.count();
                releases += counter.releases();
                locks += lockCounter.count();
                permittedTries += lockCounter.permittedTryLocks();
            }

            const auto* left = buffer.getReadPointer (0);
            const auto* right = buffer.getReadPointer (1);

            if (! std::all_of (left, left + buffer.getNumSamples(), [] (float x) { return std::isfinite (x); })
                || ! std::all_of (right, right + buffer.getNumSamples(), [] (float x) { return std::isfinite (x); }))
                ++nonFiniteBlocks;

            const auto& settings = processor->getEngineSettings();

            for (size_t k = 0; k < followed.size(); ++k)
            {
                const auto plain = followed[k]->convertFrom0to1 (followed[k]->getValue());

                if (followedParameters[k].field (settings) != expectedField (followedParameters[k], plain))
                    if (unfollowed++ == 0)
                        firstUnfollowed = juce::String (followedParameters[k].id) + " in block " + juce::String (block);
            }
        }

        rendered = true; });

    while (! rendered)
    {
        if (editorWanted && editor == nullptr)
        {
            editor.reset (processor->createEditorIfNeeded());
            gui.show (*editor);
            editorOpen = true;
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    audio.join();

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (releases, 0);
    EXPECT_EQ (locks, 0) << "blocking locks, and tries of locks the design does not name";
    // The keyboard's queue takes no lock; the previews are drawn under a try of the oscillator
    // table's lock, the one permitted, which the open displays make the callback take.
    EXPECT_GE (permittedTries, blocks) << "the previews' try-lock ran under the counter";
    EXPECT_EQ (nonFiniteBlocks, 0);
    EXPECT_EQ (unfollowed, 0) << "the engine settings follow the automation; first miss: " << firstUnfollowed;
    EXPECT_GT (parameterChanges, 10 * parameters.size()) << "every parameter moved, again and again";
    EXPECT_EQ (automationAllocations, 0) << "the processor's listeners on the audio thread";
    EXPECT_TRUE (processor->getDisplayPublisher().isWanted());
    ASSERT_NE (editor, nullptr) << "the second half rendered under an open editor";
    editor.reset();

    // JUCE's host path itself locks its listener lists (the parameter's, and the tree
    // adapter's when the value moved): at most two per change, none of the processor's.
    EXPECT_GT (countedChanges, 4 * parameters.size()) << "the blocks before the editor moved every parameter";
    EXPECT_LE (automationLocks, 2 * countedChanges);
}

namespace
{
enum class IdleRender
{
    quiet,         ///< idle blocks as a host plays them: no event, no display
    busyVoices,    ///< a controller no one reacts to in every block, so the voices render every block
    shownDisplays, ///< a display reads the telemetry, so the LFOs render every block
};

// A patch whose LFOs (a random glide, a sine, an envelope-mode saw) move the
// cutoff and the pitch through routes, automation and an MSEG edit while
// nothing plays, then two notes, each after a stretch of silence.
juce::AudioBuffer<float> renderIdleStretches (IdleRender kind)
{
    using namespace OMBRIX::Testing;
    constexpr int block = 256;

    RenderSetup setup;
    setup.blockSize = block;
    RenderHarness harness (setup);
    auto& processor = harness.getProcessor();
    std::unique_ptr<DisplayReader> reader;

    if (kind == IdleRender::shownDisplays)
        reader = std::make_unique<DisplayReader> (processor.getDisplayPublisher());

    for (const auto& [id, value] : { std::pair<const char*, float> { "LFO1_SHAPE", 5.0f }, { "LFO1_RATE", 3.0f }, { "LFO2_SHAPE", 0.0f }, { "LFO2_RATE", 0.7f }, { "LFO3_SHAPE", 1.0f }, { "LFO3_RATE", 2.0f }, { "LFO3_ENVELOPE", 1.0f }, { "MOD1_SRC", 1.0f }, { "MOD1_DST", 8.0f }, { "MOD1_DEPTH", 0.6f }, { "MOD2_SRC", 2.0f }, { "MOD2_DST", 2.0f }, { "MOD2_DEPTH", 0.3f }, { "MOD3_SRC", 3.0f }, { "MOD3_DST", 8.0f }, { "MOD3_DEPTH", -0.4f }, { "FILTER1_RESONANCE", 0.5f } })
        EXPECT_TRUE (harness.setParameter (id, value)) << id;

    const auto play = [&] (RenderScore score, int blocks)
    {
        if (kind == IdleRender::busyVoices)
            for (int b = 0; b < blocks; ++b)
                score.controller (b * block, 20, 0);

        return harness.render (score, blocks * block);
    };

    std::vector<juce::AudioBuffer<float>> parts;
    RenderScore silence;
    silence.parameter (40 * block, "LFO1_RATE", 5.0f).parameter (60 * block, "FILTER1_CUTOFF", 1200.0f);
    parts.push_back (play (silence, 70));

    processor.parameters.state.setProperty ("AMP_MSEG_JSON",
                                            R"({"points":[{"t":0,"l":0},{"t":0.01,"l":1},{"t":0.04,"l":0.15,"c":0.6},{"t":0.3,"l":0.15}],"segments":[0,2,0]})",
                                            nullptr);

    RenderScore notes;
    notes.noteOn (10 * block, 48, 0.8f).noteOff (40 * block, 48);
    notes.noteOn (150 * block + 77, 55, 0.6f).noteOff (170 * block, 55);
    parts.push_back (play (notes, 220));

    juce::AudioBuffer<float> all (2, 290 * block);

    for (int channel = 0; channel < 2; ++channel)
    {
        all.copyFrom (channel, 0, parts[0], channel, 0, parts[0].getNumSamples());
        all.copyFrom (channel, parts[0].getNumSamples(), parts[1], channel, 0, parts[1].getNumSamples());
    }

    return all;
}
} // namespace

TEST (ProcessorIdleBlocks, QuietBlocksLeaveTheSoundExactlyAsBusyBlocksWould)
{
    const auto quiet = renderIdleStretches (IdleRender::quiet);
    ASSERT_GT (quiet.getMagnitude (0, quiet.getNumSamples()), 0.01f) << "the notes sound";

    for (const auto kind : { IdleRender::busyVoices, IdleRender::shownDisplays })
    {
        const auto busy = renderIdleStretches (kind);
        int differing = 0, first = -1;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < quiet.getNumSamples(); ++i)
                if (quiet.getSample (channel, i) != busy.getSample (channel, i))
                    first = first < 0 ? i : first, ++differing;

        EXPECT_EQ (differing, 0) << (kind == IdleRender::busyVoices ? "voices rendered" : "display shown")
                                 << ": first difference at sample " << first;
    }
}

namespace
{
// Notes play while no route reads the LFOs (a random glide, a sine, an
// envelope-mode saw), then routes from them to the cutoff and the pitch
// arrive under a held note and a new one starts: from then on the LFOs must
// be exactly where rendering them every block would have put them.
juce::AudioBuffer<float> renderRoutesArrivingUnderNotes (bool displayShown)
{
    using namespace OMBRIX::Testing;
    constexpr int block = 256;

    RenderSetup setup;
    setup.blockSize = block;
    RenderHarness harness (setup);
    std::unique_ptr<DisplayReader> reader;

    if (displayShown)
        reader = std::make_unique<DisplayReader> (harness.getProcessor().getDisplayPublisher());

    for (const auto& [id, value] : { std::pair<const char*, float> { "LFO1_SHAPE", 5.0f }, { "LFO1_RATE", 3.0f }, { "LFO2_SHAPE", 0.0f }, { "LFO2_RATE", 0.7f }, { "LFO3_SHAPE", 1.0f }, { "LFO3_RATE", 2.0f }, { "LFO3_ENVELOPE", 1.0f }, { "FILTER1_RESONANCE", 0.5f } })
        EXPECT_TRUE (harness.setParameter (id, value)) << id;

    RenderScore score;
    score.noteOn (2 * block, 48, 0.8f);
    const auto routesArrive = 60 * block + 33;

    for (const auto& [id, value] : { std::pair<const char*, float> { "MOD1_SRC", 1.0f }, { "MOD1_DST", 8.0f }, { "MOD1_DEPTH", 0.6f }, { "MOD2_SRC", 2.0f }, { "MOD2_DST", 2.0f }, { "MOD2_DEPTH", 0.3f }, { "MOD3_SRC", 3.0f }, { "MOD3_DST", 8.0f }, { "MOD3_DEPTH", -0.4f } })
        score.parameter (routesArrive, id, value);

    score.noteOn (90 * block + 17, 55, 0.6f).noteOff (110 * block, 48).noteOff (130 * block, 55);
    return harness.render (score, 150 * block);
}
} // namespace

TEST (ProcessorIdleBlocks, LfosNoRouteReadsStepOnUnderPlayingNotesAndAreExactWhenARouteArrives)
{
    const auto stepped = renderRoutesArrivingUnderNotes (false);
    const auto rendered = renderRoutesArrivingUnderNotes (true);
    ASSERT_GT (stepped.getMagnitude (0, stepped.getNumSamples()), 0.01f) << "the notes sound";
    int differing = 0, first = -1;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < stepped.getNumSamples(); ++i)
            if (stepped.getSample (channel, i) != rendered.getSample (channel, i))
                first = first < 0 ? i : first, ++differing;

    EXPECT_EQ (differing, 0) << "first difference at sample " << first;
}
