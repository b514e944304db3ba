// Every edit a save writes reaches a host that saves from its own thread
// while the message thread is busy: such a save gets the snapshot the
// message thread keeps, so each kind of edit (a parameter, a MIDI learn, an
// FX module, a sample, an envelope shape, a Note DNA lock, a wavetable
// choice, a name, a pitch/time switch, a chain edit) must mark the host
// state for the snapshot to be refreshed, and the snapshot must follow it
// within a few ticks, however soon after the last one it comes. Each is
// made, 50 ms given to the snapshot, the message thread blocked, a save taken
// from another thread and restored into a new instance. The
// removals stand alone: a learn or a load also moves parameters, which mark
// the state by themselves.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "processor/notedna/NoteDnaController.h"
#include "processor/ProcessorTimer.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "processor/notedna/NoteDnaLockStore.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/StateTestHelpers.h"
#include "processor/wavetables/WavetableSelection.h"
#include "support/ScopedTestFolder.h"
#include "support/WavetableFiles.h"

#include <chrono>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

/** Runs the message loop and the processor's timer until the condition holds or the time is up. */
bool runUntil (TarnwickAudioProcessor& processor, const std::function<bool()>& condition, int milliseconds = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        processor.getProcessorTimer().tick();
    }

    return true;
}

/** Runs the message loop and the timer for the given time. */
void letTheSnapshotFollow (TarnwickAudioProcessor& processor, int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    runUntil (processor, [until]
              { return std::chrono::steady_clock::now() > until; });
}

/** A save from a host thread while this thread, the message thread, dispatches nothing. */
juce::MemoryBlock saveWhileTheMessageThreadIsBlocked (TarnwickAudioProcessor& processor)
{
    juce::MemoryBlock saved;
    std::thread host ([&]
                      { processor.getStateInformation (saved); });
    host.join();
    return saved;
}

void learnResonance (TarnwickAudioProcessor& p)
{
    ASSERT_TRUE (p.getMidiLearnManager().armLearn ("FILTER1_RESONANCE"));
    juce::MidiBuffer midi;
    const juce::uint8 bytes[] = { 0xb1, 71, 20 };
    midi.addEvent (bytes, 3, 0);
    p.getMidiLearnManager().handleIncomingMidi (midi);
    p.getMidiLearnManager().tick();
    ASSERT_TRUE (p.getMidiLearnManager().getBindingInfo ("FILTER1_RESONANCE").learned);
}

void loadSample (TarnwickAudioProcessor& p, const juce::File& folder)
{
    const auto file = folder.getChildFile ("Hit.wav");
    ASSERT_TRUE (writeWavetableFile (file, 2, 3));
    ASSERT_NE (p.getOscillatorSamples().loadOscillatorSample (1, file.getFullPathName()), 0u);
    ASSERT_TRUE (runUntil (p, [&p]
                           { return p.getOscillatorSamples().getOscillatorSampleInfo (1).hasRecord; }));
}

bool hasResonanceBinding (TarnwickAudioProcessor& p) { return p.getMidiLearnManager().getBindingInfo ("FILTER1_RESONANCE").learned; }

bool hasSample (TarnwickAudioProcessor& p) { return p.getOscillatorSamples().getOscillatorSampleInfo (1).displayName.contains ("Hit"); }

void addModules (TarnwickAudioProcessor& p, const juce::File&)
{
    ASSERT_TRUE (p.getFxRack().addModule (0, "Delay").isNotEmpty());
    ASSERT_TRUE (p.getFxRack().addModule (1, "Reverb").isNotEmpty());
}

bool chainIs (TarnwickAudioProcessor& p, const juce::StringArray& types)
{
    const auto& engine = *p.getFxRack().getFxEngine();
    if (engine.getNumModules() != types.size())
        return false;
    for (int i = 0; i < types.size(); ++i)
        if (engine.getSlot (i).type != types[i])
            return false;
    return true;
}

juce::var property (TarnwickAudioProcessor& p, const char* name) { return p.parameters.state.getProperty (name); }

using Step = std::function<void (TarnwickAudioProcessor&, const juce::File& folder)>;

/** An edit, what comes before it (kept by the snapshot before the edit is made) and how it shows. */
struct EditKind
{
    const char* name;
    Step prepare;
    Step edit;
    std::function<bool (TarnwickAudioProcessor&)> isThere;
};

const Step nothing = [] (TarnwickAudioProcessor&, const juce::File&) {};

const EditKind kEditKinds[] = {
    { "parameter", nothing, [] (TarnwickAudioProcessor& p, const juce::File&)
      { setPlain (p, "FILTER1_CUTOFF", 1234.0f); },
      [] (TarnwickAudioProcessor& p)
      { return std::abs (plainValue (p, "FILTER1_CUTOFF") - 1234.0f) < 0.5f; } },
    { "MIDI learn", nothing, [] (TarnwickAudioProcessor& p, const juce::File&)
      { learnResonance (p); },
      hasResonanceBinding },
    // A removal moves no parameter, so nothing else marks the state for it.
    { "MIDI unlearn", [] (TarnwickAudioProcessor& p, const juce::File&)
      { learnResonance (p); },
      [] (TarnwickAudioProcessor& p, const juce::File&)
      { ASSERT_TRUE (p.getMidiLearnManager().removeBinding ("FILTER1_RESONANCE")); },
      [] (TarnwickAudioProcessor& p)
      { return ! hasResonanceBinding (p); } },
    { "FX module", nothing, [] (TarnwickAudioProcessor& p, const juce::File&)
      { ASSERT_TRUE (p.getFxRack().addModule (0, "Reverb").isNotEmpty()); },
      [] (TarnwickAudioProcessor& p)
      {
          const auto& engine = *p.getFxRack().getFxEngine();
          return engine.getNumModules() == 1 && engine.getSlot (0).type == "Reverb";
      } },
    { "sample", nothing, loadSample, hasSample },
    { "sample cleared", loadSample, [] (TarnwickAudioProcessor& p, const juce::File&)
      { p.getOscillatorSamples().clearOscillatorSample (1); },
      [] (TarnwickAudioProcessor& p)
      { return ! p.getOscillatorSamples().getOscillatorSampleInfo (1).hasRecord; } },
    { "envelope shape", nothing,
      [] (TarnwickAudioProcessor& p, const juce::File&)
      {
          p.parameters.state.setProperty ("AMP_MSEG_JSON",
                                          "{\"points\":[{\"t\":0,\"l\":0,\"c\":0},{\"t\":0.3,\"l\":1,\"c\":0.25},{\"t\":0.9,\"l\":0.2,\"c\":0}]}", nullptr);
      },
      [] (TarnwickAudioProcessor& p)
      { return p.parameters.state.getProperty ("AMP_MSEG_JSON").toString().contains ("0.3"); } },
    { "Note DNA lock", nothing,
      [] (TarnwickAudioProcessor& p, const juce::File&)
      { ASSERT_TRUE (p.getNoteDnaLockStore().getController().setLock (60, OMBRIX::NoteDNA::FILTER1_CUTOFF, 1, 0.25f)); },
      [] (TarnwickAudioProcessor& p)
      { return p.getNoteDnaLockStore().getController().getNoteLocks (60).size() == 1; } },
    { "wavetable choice", nothing, [] (TarnwickAudioProcessor& p, const juce::File&)
      { p.getWavetableSelection().selectOscillatorWavetable (1, 3); },
      [] (TarnwickAudioProcessor& p)
      { return juce::roundToInt (plainValue (p, "OSC1_WT_TABLE")) == 3; } },
    { "second parameter", [] (TarnwickAudioProcessor& p, const juce::File&)
      { setPlain (p, "FILTER1_CUTOFF", 1234.0f); },
      [] (TarnwickAudioProcessor& p, const juce::File&)
      { setPlain (p, "FILTER1_RESONANCE", 0.61f); },
      [] (TarnwickAudioProcessor& p)
      { return std::abs (plainValue (p, "FILTER1_RESONANCE") - 0.61f) < 0.01f && std::abs (plainValue (p, "FILTER1_CUTOFF") - 1234.0f) < 0.5f; } },
    { "macro name", nothing, [] (TarnwickAudioProcessor& p, const juce::File&)
      { p.parameters.state.setProperty ("MACRO1_LABEL", "WOBBLE", nullptr); },
      [] (TarnwickAudioProcessor& p)
      { return property (p, "MACRO1_LABEL").toString() == "WOBBLE"; } },
    { "keyboard expression target", nothing, [] (TarnwickAudioProcessor& p, const juce::File&)
      { p.parameters.state.setProperty ("ombrixKeyboardExpressionTargetMacro", 4, nullptr); },
      [] (TarnwickAudioProcessor& p)
      { return (int) property (p, "ombrixKeyboardExpressionTargetMacro") == 4; } },
    { "sample Keep Length", loadSample, [] (TarnwickAudioProcessor& p, const juce::File&)
      { p.getOscillatorSamples().setSampleKeepLength (1, true); },
      [] (TarnwickAudioProcessor& p)
      {
          const auto tempo = p.getOscillatorSamples().getSampleTempoSettings (1);
          return tempo.has_value() && tempo->keepLength == 1;
      } },
    { "FX module removed", addModules, [] (TarnwickAudioProcessor& p, const juce::File&)
      { p.getFxRack().removeModule (p.getFxRack().getFxEngine()->getSlot (0).id); },
      [] (TarnwickAudioProcessor& p)
      { return chainIs (p, { "Reverb" }); } },
    { "FX modules reordered", addModules, [] (TarnwickAudioProcessor& p, const juce::File&)
      { p.getFxRack().moveModule (0, 1); },
      [] (TarnwickAudioProcessor& p)
      { return chainIs (p, { "Reverb", "Delay" }); } },
    { "FX module bypassed", addModules, [] (TarnwickAudioProcessor& p, const juce::File&)
      { p.getFxRack().setModuleBypassed (p.getFxRack().getFxEngine()->getSlot (1).id, true); },
      [] (TarnwickAudioProcessor& p)
      { return chainIs (p, { "Delay", "Reverb" }) && p.getFxRack().getFxEngine()->getSlot (1).bypassed; } },
};
} // namespace

TEST (HostStateEdits, EveryKindOfEditReachesASaveMadeWhileTheMessageThreadIsBusy)
{
    ScopedTestFolder folder;

    for (const auto& kind : kEditKinds)
    {
        SCOPED_TRACE (kind.name);
        TarnwickAudioProcessor processor;
        kind.prepare (processor, folder.get());
        letTheSnapshotFollow (processor, 300);
        ASSERT_FALSE (kind.isThere (processor)) << "the instance already has it";

        // Well within a second of what came before, and saved 50 ms on.
        kind.edit (processor, folder.get());
        letTheSnapshotFollow (processor, 50);
        const auto saved = saveWhileTheMessageThreadIsBlocked (processor);
        runUntil (
            processor, []
            { return false; },
            100); // the posted save runs now, and is not needed

        TarnwickAudioProcessor restored;
        restore (restored, saved);
        EXPECT_TRUE (runUntil (
            restored, [&]
            { return kind.isThere (restored); },
            5000))
            << "the edit was not in the save";
    }
}
