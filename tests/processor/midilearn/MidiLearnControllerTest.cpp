// MIDI learn as the user plays it: arming, the controller that completes the
// learn, the values the 8 ms applier sets (one per tick, snapped for stepped
// parameters, dropped when they belong to an older binding), the change
// gesture around them, and the bindings through a host save and restore.
#include "processor/TarnwickAudioProcessor.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using Manager = MidiLearnManager;

// Builds the three raw bytes by hand: the status byte is 0xb0 plus the zero-based channel, so
// channel 3 gives 0xb2. The value is neither checked nor masked, which lets a test send a data
// byte above 127. The event sits at sample position 0.
juce::MidiBuffer controller (int channel, int number, int value)
{
    juce::MidiBuffer midi;
    const juce::uint8 bytes[] = { (juce::uint8) (0xb0 + channel - 1), (juce::uint8) number, (juce::uint8) value };
    midi.addEvent (bytes, 3, 0);
    return midi;
}

// The expected binding key: channels count from 1 and each takes 120 consecutive keys. Channel 3
// with controller 74 gives 2 * 120 + 74 = 314, and channel 16 with controller 119 gives the
// highest key, 1919.
int key (int channel, int cc) { return (channel - 1) * 120 + cc; }

// Counts the host change gestures of one parameter.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    // The conditional yields one of the two counters itself, not a copy, so the increment lands in
    // the chosen field.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begun : ended); }

    int begun = 0;
    int ended = 0;
};

class MidiLearn : public ProcessorFixture
{
protected:
    Manager& manager() { return processor->getMidiLearnManager(); }

    // Dereferences the lookup without a check, so the id must name an existing parameter.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor->parameters.getParameter (id); }

    // getValue is normalised to 0..1; this converts it to the parameter's own range, such as
    // semitones.
    float plain (const char* id) { return parameter (id).convertFrom0to1 (parameter (id).getValue()); }

    // Hands the message straight to the manager without rendering a block. No parameter moves
    // until the manager is ticked, so a test can put other calls between the message and its
    // effect.
    void send (int channel, int number, int value)
    {
        auto midi = controller (channel, number, value);
        manager().handleIncomingMidi (midi);
    }

    // Arms a learn for the parameter and completes it with the given controller.
    void learn (const char* id, int channel, int number, int value = 0)
    {
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on,
        // so the id is printed to identify the failure.
        ASSERT_TRUE (manager().armLearn (id)) << id;
        send (channel, number, value);
        // The tick commits the learn and also applies the completing value. With the default value
        // 0 the parameter therefore ends at the bottom of its range, which several tests use as
        // their starting point.
        manager().tick();
    }
};
} // namespace

TEST_F (MidiLearn, ALearnedControllerBindsWithinOneTickAndMovesTheParameter)
{
    ASSERT_TRUE (manager().armLearn ("FILTER1_CUTOFF"));
    EXPECT_TRUE (processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF").pending);

    auto midi = controller (3, 74, 100);
    render (midi);
    // The audio callback has only captured the controller here; binding and value both wait for
    // the tick below.
    EXPECT_NE (parameter ("FILTER1_CUTOFF").getValue(), 100.0f / 127.0f) << "the completing message moves nothing itself";

    manager().tick();
    const auto binding = processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF");
    EXPECT_TRUE (binding.valid);
    EXPECT_TRUE (binding.learned);
    EXPECT_FALSE (binding.pending);
    EXPECT_EQ (binding.channel, 3);
    EXPECT_EQ (binding.controller, 74);
    EXPECT_EQ (manager().getBindingKey (manager().findBindingIndex ("FILTER1_CUTOFF")), key (3, 74));
    EXPECT_NEAR (parameter ("FILTER1_CUTOFF").getValue(), 100.0f / 127.0f, 1.0e-5f) << "the commit applies its value";

    // From now on the controller drives it, through the audio callback, which neither allocates nor locks for it.
    midi = controller (3, 74, 20);
    {
        // The message was built before this scope because filling a MidiBuffer can allocate; only
        // the manager's scan is counted.
        const OMBRIX::Testing::ScopedAllocationCounter allocations;
        OMBRIX::Testing::ScopedLockCounter locks;
        manager().handleIncomingMidi (midi);
        EXPECT_EQ (allocations.count(), 0);
        EXPECT_EQ (locks.count(), 0);
    }
    render (midi);
    manager().tick();
    EXPECT_NEAR (parameter ("FILTER1_CUTOFF").getValue(), 20.0f / 127.0f, 1.0e-5f);

    // The same controller on another channel is another key.
    send (4, 74, 90);
    // Channel 4 gives key 434 instead of 314, so the 90 finds no binding and the parameter stays
    // at 20/127.
    manager().tick();
    EXPECT_NEAR (parameter ("FILTER1_CUTOFF").getValue(), 20.0f / 127.0f, 1.0e-5f);

    // A host save carries the binding to a new instance.
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    TarnwickAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    const auto restoredBinding = restored.getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF");
    EXPECT_TRUE (restoredBinding.learned);
    EXPECT_EQ (restoredBinding.channel, 3);
    EXPECT_EQ (restoredBinding.controller, 74);
}

TEST_F (MidiLearn, OnlyControllersBelow120LearnOrDrive)
{
    // Cutoff is bound to controller 74 and parked at 0, so that a note or program change also
    // numbered 74 would show up if it were mistaken for the controller.
    learn ("FILTER1_CUTOFF", 1, 74, 0);
    ASSERT_TRUE (manager().armLearn ("FILTER1_RESONANCE"));
    const auto resonance = parameter ("FILTER1_RESONANCE").getValue();

    juce::MidiBuffer ignored;
    // Numbers 120 to 127 are channel mode messages in MIDI. They would also break the key scheme:
    // number 120 on channel 1 would give key 120, the same as controller 0 on channel 2.
    for (int number = 120; number < 128; ++number)
    {
        const juce::uint8 mode[] = { 0xb0, (juce::uint8) number, 64 };
        ignored.addEvent (mode, 3, 0);
    }
    ignored.addEvent (juce::MidiMessage::noteOn (1, 74, (juce::uint8) 100), 0);
    ignored.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 0);
    ignored.addEvent (juce::MidiMessage::channelPressureChange (1, 90), 0);
    ignored.addEvent (juce::MidiMessage::programChange (1, 74), 0);
    manager().handleIncomingMidi (ignored);
    manager().tick();

    // The learn must still be armed after all the ignored messages, since the next step completes
    // it without arming again.
    EXPECT_TRUE (processor->getMidiLearnManager().getBindingInfo ("FILTER1_RESONANCE").pending);
    EXPECT_FALSE (processor->getMidiLearnManager().getBindingInfo ("FILTER1_RESONANCE").learned);
    EXPECT_EQ (parameter ("FILTER1_RESONANCE").getValue(), resonance);
    EXPECT_EQ (parameter ("FILTER1_CUTOFF").getValue(), 0.0f);

    // The next real controller, on any channel, completes the learn; a data byte above 127 counts as 127.
    send (16, 119, 200);
    manager().tick();
    EXPECT_EQ (processor->getMidiLearnManager().getBindingInfo ("FILTER1_RESONANCE").channel, 16);
    EXPECT_EQ (processor->getMidiLearnManager().getBindingInfo ("FILTER1_RESONANCE").controller, 119);
    EXPECT_NEAR (parameter ("FILTER1_RESONANCE").getValue(), 1.0f, 1.0e-5f);
}

TEST_F (MidiLearn, SteppedParametersReceiveOnlyLegalValues)
{
    struct Case
    {
        const char* id;
        int value7;
        float expected;
    };

    // OSC1_SEMITONE spans -48..48 in steps of 1: 64/127 would be 0.38 unsnapped.
    const Case cases[] = { { "OSC1_SEMITONE", 64, 0.0f }, { "OSC1_SEMITONE", 0, -48.0f }, { "OSC1_SEMITONE", 127, 48.0f }, { "OSC1_SEMITONE", 65, 1.0f }, { "OSC1_UNISON_VOICES", 127, parameter ("OSC1_UNISON_VOICES").getNormalisableRange().end } };
    learn ("OSC1_SEMITONE", 1, 20);
    learn ("OSC1_UNISON_VOICES", 1, 21);

    for (const auto& c : cases)
    {
        // The ids are char pointers, so one is wrapped in a juce::String to compare text rather
        // than addresses.
        send (1, juce::String (c.id) == "OSC1_SEMITONE" ? 20 : 21, c.value7);
        manager().tick();
        EXPECT_FLOAT_EQ (plain (c.id), c.expected) << c.id << " at " << c.value7;
        const auto value = plain (c.id);
        // The comparison above tolerates a tiny rounding difference; this one demands an exact
        // whole number.
        EXPECT_EQ (value, std::round (value)) << c.id << " at " << c.value7;
    }
}

TEST_F (MidiLearn, OneControllerMovesEveryParameterBoundToItAndBindingsStaySeparate)
{
    learn ("FILTER1_CUTOFF", 1, 74);
    learn ("FILTER2_CUTOFF", 1, 74);
    EXPECT_TRUE (processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF").learned) << "learning a bound controller keeps the first binding";

    send (1, 74, 90);
    manager().tick();
    EXPECT_NEAR (parameter ("FILTER1_CUTOFF").getValue(), 90.0f / 127.0f, 1.0e-5f);
    EXPECT_NEAR (parameter ("FILTER2_CUTOFF").getValue(), 90.0f / 127.0f, 1.0e-5f);

    // Removal goes by parameter, not by controller: the other parameter on the same key keeps its
    // binding, and the removed one keeps its last value.
    EXPECT_TRUE (manager().removeBinding ("FILTER1_CUTOFF"));
    EXPECT_FALSE (processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF").learned);
    send (1, 74, 10);
    manager().tick();
    EXPECT_NEAR (parameter ("FILTER1_CUTOFF").getValue(), 90.0f / 127.0f, 1.0e-5f);
    EXPECT_NEAR (parameter ("FILTER2_CUTOFF").getValue(), 10.0f / 127.0f, 1.0e-5f);

    // Only the newest value since the last tick is applied.
    for (int value = 30; value <= 60; value += 10)
        send (1, 74, value);
    manager().tick();
    EXPECT_NEAR (parameter ("FILTER2_CUTOFF").getValue(), 60.0f / 127.0f, 1.0e-5f);

    EXPECT_FALSE (manager().armLearn ("MASTER_LEVEL")) << "not learnable";
    EXPECT_FALSE (manager().removeBinding ("NO_SUCH_PARAMETER"));
    EXPECT_FALSE (processor->getMidiLearnManager().getBindingInfo ("MASTER_LEVEL").valid);
    // A parameter without a binding reports controller -1, because 0 is a usable controller
    // number.
    EXPECT_EQ (processor->getMidiLearnManager().getBindingInfo ("MASTER_LEVEL").controller, -1);
}

TEST_F (MidiLearn, ValuesOfAnOlderBindingOrAnUnlearnableMomentAreNeverApplied)
{
    learn ("FILTER1_CUTOFF", 1, 74, 0);

    // Received under the old binding, then the binding changes before the tick.
    send (1, 74, 127);
    // Discards the waiting 127 but leaves the binding itself in place, as the key check below
    // confirms.
    manager().dropInFlightValues();
    manager().tick();
    EXPECT_EQ (parameter ("FILTER1_CUTOFF").getValue(), 0.0f);
    EXPECT_EQ (manager().getBindingKey (manager().findBindingIndex ("FILTER1_CUTOFF")), key (1, 74));

    send (1, 74, 127);
    ASSERT_TRUE (manager().removeBinding ("FILTER1_CUTOFF"));
    manager().tick();
    EXPECT_EQ (parameter ("FILTER1_CUTOFF").getValue(), 0.0f);

    // A cancelled learn drops a capture the audio thread has already made.
    ASSERT_TRUE (manager().armLearn ("FILTER1_CUTOFF"));
    send (1, 75, 127);
    // The cancel has to come between the message and the tick, because the tick is what turns a
    // capture into a binding.
    processor->getMidiLearnManager().cancelLearn();
    manager().tick();
    EXPECT_FALSE (processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF").learned);
    EXPECT_EQ (parameter ("FILTER1_CUTOFF").getValue(), 0.0f);

    // A grain parameter follows only while its oscillator plays grains; what came meanwhile is dropped.
    setParameter ("OSC1_ENGINE_TYPE", 2.0f);
    setParameter ("OSC1_ZEROZIZODA_ENABLE", 1.0f);
    learn ("OSC1_GRAIN_SIZE_MS", 2, 5, 0);
    const auto grainSize = parameter ("OSC1_GRAIN_SIZE_MS").getValue();
    setParameter ("OSC1_ZEROZIZODA_ENABLE", 0.0f);
    send (2, 5, 127);
    // This tick uses up the 127 while the parameter cannot follow. Without it, the tick after
    // re-enabling would not show whether the value had been dropped or merely kept waiting.
    manager().tick();
    EXPECT_EQ (parameter ("OSC1_GRAIN_SIZE_MS").getValue(), grainSize);
    setParameter ("OSC1_ZEROZIZODA_ENABLE", 1.0f);
    manager().tick();
    EXPECT_EQ (parameter ("OSC1_GRAIN_SIZE_MS").getValue(), grainSize) << "not applied later";
    EXPECT_TRUE (processor->getMidiLearnManager().getBindingInfo ("OSC1_GRAIN_SIZE_MS").learned);
}

TEST_F (MidiLearn, TheApplierWaitsWhileAWholeStateOperationRuns)
{
    learn ("FILTER1_CUTOFF", 1, 74, 0);
    send (1, 74, 50);

    // The flag says whether the operation changes state. Each enter is paired with a leave that
    // passes the same flag.
    manager().enterStateOperation (false);
    manager().tick();
    EXPECT_EQ (parameter ("FILTER1_CUTOFF").getValue(), 0.0f) << "a save in progress holds the value back";
    EXPECT_FALSE (manager().armLearn ("FILTER2_CUTOFF"));
    manager().leaveStateOperation (false);

    manager().tick();
    EXPECT_NEAR (parameter ("FILTER1_CUTOFF").getValue(), 50.0f / 127.0f, 1.0e-5f) << "retried on the next tick";

    // A state-changing operation also stops the audio thread's scan.
    manager().enterStateOperation (true);
    // Unlike the value sent before the save above, this one is never picked up, so there is
    // nothing to retry after leaving and the parameter stays at 50/127.
    send (1, 74, 10);
    manager().leaveStateOperation (true);
    manager().tick();
    EXPECT_NEAR (parameter ("FILTER1_CUTOFF").getValue(), 50.0f / 127.0f, 1.0e-5f);
}

TEST_F (MidiLearn, AControllerThatKeepsSendingKeepsOneGestureOpenUntil250MsOfSilence)
{
    learn ("FILTER1_CUTOFF", 1, 74);
    GestureCounter gestures;
    // The listener joins after the learn has opened its gesture, so only the end of that gesture
    // is counted.
    parameter ("FILTER1_CUTOFF").addListener (&gestures);
    // tickAt takes the time in milliseconds from the test, which makes the silence exact without
    // sleeping.
    manager().tickAt (1000);
    ASSERT_EQ (gestures.ended, 1) << "the learned value's gesture closed after the silence";
    gestures = {};

    // A repeated identical value still counts as a new value.
    for (std::uint32_t t = 2000; t <= 2400; t += 100)
    {
        send (1, 74, 64);
        manager().tickAt (t);
    }

    // Silence runs from the last value at 2400: at 2649 the gesture is still open, at 2650 it
    // closes. The five values 100 ms apart share one begin.
    manager().tickAt (2400 + 249);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 0);

    manager().tickAt (2400 + 250);
    EXPECT_EQ (gestures.ended, 1);

    // Removing the binding ends an open gesture at once.
    send (1, 74, 1);
    manager().tickAt (3000);
    // No tick follows, so the removal itself must send the second end.
    EXPECT_TRUE (manager().removeBinding ("FILTER1_CUTOFF"));
    EXPECT_EQ (gestures.begun, 2);
    EXPECT_EQ (gestures.ended, 2);
    // The listener lives on this test's stack while the processor belongs to the fixture, so it
    // must be detached before it goes out of scope.
    parameter ("FILTER1_CUTOFF").removeListener (&gestures);
}

TEST_F (MidiLearn, ARestoredPendingValueAndPendingLearnApplyOnTheFirstTick)
{
    juce::ValueTree map ("MidiLearnMap");
    map.setProperty ("version", 1, nullptr);
    juce::ValueTree bindingChild ("Binding");
    bindingChild.setProperty ("parameterId", "FILTER1_CUTOFF", nullptr);
    bindingChild.setProperty ("channel", 1, nullptr);
    bindingChild.setProperty ("cc", 74, nullptr);
    // A value that was received but not yet applied when the state was saved.
    bindingChild.setProperty ("pendingValue7", 90, nullptr);
    // A learn whose controller was already captured but not committed; it carries its own value.
    juce::ValueTree learnChild ("PendingLearn");
    learnChild.setProperty ("parameterId", "FILTER2_CUTOFF", nullptr);
    learnChild.setProperty ("channel", 2, nullptr);
    learnChild.setProperty ("cc", 7, nullptr);
    learnChild.setProperty ("value7", 30, nullptr);
    map.appendChild (bindingChild, nullptr);
    map.appendChild (learnChild, nullptr);

    manager().restoreFromTree (map);
    // One tick does both jobs: it applies the waiting 90 and commits the captured learn with its
    // 30, with no new MIDI message.
    manager().tick();

    EXPECT_NEAR (parameter ("FILTER1_CUTOFF").getValue(), 90.0f / 127.0f, 1.0e-5f);
    EXPECT_EQ (processor->getMidiLearnManager().getBindingInfo ("FILTER2_CUTOFF").channel, 2);
    EXPECT_EQ (processor->getMidiLearnManager().getBindingInfo ("FILTER2_CUTOFF").controller, 7);
    EXPECT_NEAR (parameter ("FILTER2_CUTOFF").getValue(), 30.0f / 127.0f, 1.0e-5f);
}
