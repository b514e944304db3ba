// The live performance state on its own: the wheels and the held-note
// masks follow the messages, from either thread's calls, and the keyboard's
// events wait in the queue for the audio callback.
#include <gtest/gtest.h>

#include "processor/performance/PerformanceState.h"

#include <algorithm>
#include <thread>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
// The held notes are split over two 64-bit masks, and note & 63 gives the bit inside the chosen
// one. Note 60 is bit 60 of the low mask; note 100 is bit 36 of the high mask.
bool isHeld (const PerformanceState& state, int note)
{
    const auto& mask = note < 64 ? state.heldNotesLow : state.heldNotesHigh;
    return ((mask.load() >> (note & 63)) & 1u) != 0;
}
} // namespace

TEST (PerformanceState, LiveMidiStateFollowsTheMessages)
{
    PerformanceState p;
    const auto track = [&p] (const juce::MidiMessage& m)
    { p.trackLiveMidi (m); };

    track (juce::MidiMessage::pitchWheel (1, 8192));
    // The bend is divided by its largest value, 16383, so the centre message gives about 0.50003
    // and not exactly one half. Both ends map to exactly 0 and 1.
    EXPECT_FLOAT_EQ (p.pitchWheelPosition.load(), 8192.0f / 16383.0f) << "centre: data1 0x00, data2 0x40";
    track (juce::MidiMessage::pitchWheel (1, 16383));
    EXPECT_FLOAT_EQ (p.pitchWheelPosition.load(), 1.0f);
    track (juce::MidiMessage::pitchWheel (1, 0));
    EXPECT_FLOAT_EQ (p.pitchWheelPosition.load(), 0.0f);

    track (juce::MidiMessage::controllerEvent (1, 1, 64));
    EXPECT_FLOAT_EQ (p.modWheelPosition.load(), 64.0f / 127.0f);
    // One modulation message updates two values, and both must read 64 / 127, about 0.504.
    EXPECT_FLOAT_EQ (p.modWheelSourceValue.load(), 64.0f / 127.0f);

    // The held list is the full set of notes expected after the message, not just the change it
    // makes.
    struct Step
    {
        const char* description;
        juce::MidiMessage message;
        std::vector<int> held;
    };

    // The steps share one state and build on each other, so their order matters: 60 is held from
    // the first step until the fourth releases it. Note 100 arrives on channel 2 and joins the
    // same masks, which keep no channels apart.
    const Step steps[] = {
        { "note-on 60", juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), { 60 } },
        { "note-on 100 uses the high mask", juce::MidiMessage::noteOn (2, 100, (juce::uint8) 1), { 60, 100 } },
        { "note-on 0 and 127 at the ends", juce::MidiMessage::noteOn (1, 127, (juce::uint8) 1), { 60, 100, 127 } },
        { "velocity 0 is a note-off", juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0), { 100, 127 } },
        { "note-off with velocity", juce::MidiMessage::noteOff (1, 127, (juce::uint8) 64), { 100 } },
        { "another controller changes nothing", juce::MidiMessage::controllerEvent (1, 7, 0), { 100 } },
    };

    for (const auto& step : steps)
    {
        track (step.message);

        // Checking all 128 notes also finds a bit set by mistake in the other mask, not just a
        // missing one.
        for (int note = 0; note < 128; ++note)
            EXPECT_EQ (isHeld (p, note), std::find (step.held.begin(), step.held.end(), note) != step.held.end())
                << step.description << ", note " << note;
    }

    // These are the MIDI channel mode messages all sound off, reset all controllers and all notes
    // off. Notes 10 and 90 put one bit in each mask first, and the message comes on channel 3
    // while the notes are on channel 1, so the clearing covers both masks and all channels.
    for (const int controller : { 120, 121, 123 })
    {
        track (juce::MidiMessage::noteOn (1, 10, (juce::uint8) 90));
        track (juce::MidiMessage::noteOn (1, 90, (juce::uint8) 90));
        track (juce::MidiMessage::controllerEvent (3, controller, 0));
        EXPECT_EQ (p.heldNotesLow.load(), 0u) << "controller " << controller;
        EXPECT_EQ (p.heldNotesHigh.load(), 0u) << "controller " << controller;
    }
}

TEST (PerformanceState, StartsCentredAndIdleAndIgnoresEmptyMessages)
{
    PerformanceState p;
    // The idle position is exactly 0.5, set without any message, unlike the slightly larger value
    // that a centre bend produces.
    EXPECT_FLOAT_EQ (p.pitchWheelPosition.load(), 0.5f);
    EXPECT_FLOAT_EQ (p.modWheelPosition.load(), 0.0f);
    EXPECT_EQ (p.lastNoteOnNumber.load(), -1);
    EXPECT_EQ (p.noteOnCounter.load(), 0u);
    EXPECT_DOUBLE_EQ (p.displayTempo.load(), 120.0);

    // A full upward bend: if either call below read these bytes, the position would become 1.0.
    // The first call has a length but no data, the second has data but a length of 0.
    const juce::uint8 bend[] = { 0xe0, 0x7f, 0x7f };
    p.trackLiveMidi (nullptr, 3);
    p.trackLiveMidi (bend, 0);
    EXPECT_FLOAT_EQ (p.pitchWheelPosition.load(), 0.5f) << "no bytes, no message";
}

TEST (PerformanceState, KeyboardEventsQueuedOnOneThreadReachTheCallbackOnAnother)
{
    PerformanceState p;
    juce::MidiBuffer block;
    block.ensureSize (4096);

    std::thread keyboard ([&p]
                          {
                              // A failed ASSERT inside the lambda ends the lambda alone, not the
                              // test, so the count after the join is what shows that all ten
                              // notes, 40 to 49, went in.
                              for (int note = 40; note < 50; ++note)
                                  ASSERT_TRUE (p.addKeyboardMidi (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), 0)); });
    keyboard.join();

    EXPECT_EQ (p.getKeyboardMidiQueue().getNumQueued(), 10);
    // Whoever adds an event here must also call trackLiveMidi for it, or the held-note masks will
    // not show the key.
    EXPECT_FALSE (isHeld (p, 40)) << "queueing alone tracks nothing: the keyboard tracks what it plays itself";

    p.getKeyboardMidiQueue().drainInto (block, 64);
    EXPECT_EQ (block.getNumEvents(), 10);
    EXPECT_EQ (p.getKeyboardMidiQueue().getNumQueued(), 0);
}
