// The MIDI learn map as the host state carries it: which bindings a restored map gives, and what is written
// back (values not yet applied, a learn not yet committed, grain bindings while their oscillator is not in
// grain mode), and a manager made over a tree of its own, whose host thread waits a second for the
// message thread to end the open gestures.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "processor/parameters/ParameterLayoutTables.h"
#include "support/SilentProcessor.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
using Manager = MidiLearnManager;

// Builds one Binding child in the form the map stores it. Nothing is checked here, so a test can
// ask for channel 0 or cc 120 on purpose and see what the restore does with it.
juce::ValueTree binding (const char* parameterId, int channel, int cc, int pendingValue7 = -1)
{
    juce::ValueTree child ("Binding");
    child.setProperty ("parameterId", parameterId, nullptr);
    child.setProperty ("channel", channel, nullptr);
    child.setProperty ("cc", cc, nullptr);

    // Zero is a real controller value, so a negative argument, the default, is what leaves the
    // property out. A binding with pending value 0 therefore differs from one with nothing
    // pending.
    if (pendingValue7 >= 0)
        child.setProperty ("pendingValue7", pendingValue7, nullptr);

    return child;
}

// Takes the value without a default, unlike binding(): a learn waiting to be committed carries the
// controller value that came with it.
juce::ValueTree pendingLearn (const char* parameterId, int channel, int cc, int value7)
{
    juce::ValueTree child ("PendingLearn");
    child.setProperty ("parameterId", parameterId, nullptr);
    child.setProperty ("channel", channel, nullptr);
    child.setProperty ("cc", cc, nullptr);
    child.setProperty ("value7", value7, nullptr);
    return child;
}

// The argument order becomes the child order, which matters when two entries name the same
// parameter. ValueTree copies share one node and a node can have one parent, so each call needs
// freshly built children.
juce::ValueTree mapOf (std::initializer_list<juce::ValueTree> children)
{
    juce::ValueTree map ("MidiLearnMap");
    map.setProperty ("version", 1, nullptr);

    for (const auto& child : children)
        map.appendChild (child, nullptr);

    return map;
}

// Writes into a new, empty state tree, so the map that comes back holds what this one call wrote
// and nothing from an earlier write.
juce::ValueTree writtenMap (const Manager& manager)
{
    juce::ValueTree state ("PARAMS_V2");
    manager.writeToTree (state);
    return state.getChildWithName ("MidiLearnMap");
}

// Gives an invalid tree when no binding matches. An invalid tree answers false to hasProperty, so
// a test that relies on the binding being there has to check isValid first.
juce::ValueTree writtenBinding (const juce::ValueTree& map, const char* parameterId)
{
    for (const auto& child : map)
        if (child.hasType ("Binding") && child.getProperty ("parameterId").toString() == parameterId)
            return child;

    return {};
}

// Takes the plain value, such as 2.0f for the third choice, and converts it, because
// setValueNotifyingHost expects the normalised range 0 to 1. Going through the parameter also
// tells its listeners.
void setChoice (TarnwickAudioProcessor& processor, const char* parameterId, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (parameterId);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// Channels count from 1 and each has a block of 120 controllers, so channel 2, cc 74 gives 120 +
// 74 = 194 and the highest pair, channel 16, cc 119, gives 1919. The arguments are not
// range-checked.
int key (int channel, int cc) { return (channel - 1) * 120 + cc; }
} // namespace

TEST (MidiLearnMap, ARestoredMapKeepsOnlyValidBindingsOfLearnableParameters)
{
    TarnwickAudioProcessor processor;
    auto& manager = processor.getMidiLearnManager();

    // The refused entries sit just outside each limit: channels 0 and 17 around 1 to 16,
    // controllers 120 and -1 around 0 to 119. Channel 16 with cc 119 is the upper corner that must
    // still be taken. FILTER1_CUTOFF comes twice, first as key 194 and then as key 250.
    manager.restoreFromTree (mapOf ({ binding ("FILTER1_CUTOFF", 2, 74), binding ("FILTER1_CUTOFF", 3, 10),
                                      binding ("FILTER2_CUTOFF", 0, 1), binding ("FILTER1_RESONANCE", 17, 1),
                                      binding ("FILTER1_DRIVE", 1, 120), binding ("OSC1_FINE", 1, -1),
                                      binding ("MASTER_LEVEL", 1, 7), binding ("NO_SUCH_PARAMETER", 1, 8),
                                      binding ("OSC1_SEMITONE", 16, 119) }));

    EXPECT_EQ (manager.getBindingKey (manager.findBindingIndex ("FILTER1_CUTOFF")), key (3, 10)) << "a later child wins";
    EXPECT_EQ (manager.getBindingKey (manager.findBindingIndex ("OSC1_SEMITONE")), key (16, 119));
    EXPECT_EQ (manager.findBindingIndex ("MASTER_LEVEL"), -1) << "not learnable, so it has no binding to find";

    // These parameters can be learned, so a refused entry leaves them with the unbound key. That
    // is a different answer from the index -1 of MASTER_LEVEL above.
    for (const auto* ignored : { "FILTER2_CUTOFF", "FILTER1_RESONANCE", "FILTER1_DRIVE", "OSC1_FINE" })
        EXPECT_EQ (manager.getBindingKey (manager.findBindingIndex (ignored)), Manager::kUnboundKey) << ignored;

    const auto written = writtenMap (manager);
    EXPECT_EQ ((int) written.getProperty ("version"), 1);
    // Nine entries went in and two come out: one for FILTER1_CUTOFF, although it was named twice,
    // and one for OSC1_SEMITONE. Unbound parameters are not written.
    EXPECT_EQ (written.getNumChildren(), 2);

    // A map without an entry unbinds what the earlier one bound.
    manager.restoreFromTree (mapOf ({ binding ("OSC1_SEMITONE", 1, 1) }));
    EXPECT_EQ (manager.getBindingKey (manager.findBindingIndex ("FILTER1_CUTOFF")), Manager::kUnboundKey);
}

// Runs three stages on one processor: a restore outside grain mode, a restore in grain mode, and a
// drop of the values in flight. Each stage writes the map again, because an earlier written tree
// does not follow the manager.
TEST (MidiLearnMap, ValuesNotYetAppliedAndAnUncommittedLearnAreWrittenBack)
{
    TarnwickAudioProcessor processor;
    auto& manager = processor.getMidiLearnManager();

    // Each entry covers a case of its own: 300 lies above the 7-bit range, the grain size carries
    // a value it cannot take yet, FILTER2_CUTOFF has nothing pending, and two learns compete for
    // one place.
    const auto map = mapOf ({ binding ("FILTER1_CUTOFF", 2, 74, 300), binding ("OSC1_GRAIN_SIZE_MS", 1, 20, 10),
                              binding ("FILTER2_CUTOFF", 1, 21), pendingLearn ("OSC1_GRAIN_SPRAY", 4, 9, 50),
                              pendingLearn ("OSC1_SEMITONE", 5, 7, 99) });

    // Oscillator 1 is not in grain mode: its grain binding stays bound but takes no value and no learn.
    manager.restoreFromTree (map);
    auto written = writtenMap (manager);

    const auto cutoff = writtenBinding (written, "FILTER1_CUTOFF");
    EXPECT_EQ ((int) cutoff.getProperty ("channel"), 2);
    EXPECT_EQ ((int) cutoff.getProperty ("cc"), 74);
    EXPECT_EQ ((int) cutoff.getProperty ("pendingValue7"), 127) << "clamped to a 7-bit value";
    EXPECT_FALSE (writtenBinding (written, "FILTER2_CUTOFF").hasProperty ("pendingValue7"));

    const auto grain = writtenBinding (written, "OSC1_GRAIN_SIZE_MS");
    ASSERT_TRUE (grain.isValid()) << "a bound grain binding is written while it cannot learn";
    EXPECT_FALSE (grain.hasProperty ("pendingValue7"));

    // Looks the learn up by position rather than by name, which also checks its place after the
    // bindings. On an empty map the index would be -1 and getChild would give an invalid tree, so
    // the next check would fail without a crash.
    auto learn = written.getChild (written.getNumChildren() - 1);
    ASSERT_TRUE (learn.hasType ("PendingLearn")) << "the last pending learn wins and is written last";
    EXPECT_EQ (learn.getProperty ("parameterId").toString(), "OSC1_SEMITONE");
    EXPECT_EQ ((int) learn.getProperty ("channel"), 5);
    EXPECT_EQ ((int) learn.getProperty ("cc"), 7);
    EXPECT_EQ ((int) learn.getProperty ("value7"), 99);

    // In grain mode the grain binding keeps its value, and a learn for a grain parameter stands.
    setChoice (processor, "OSC1_ENGINE_TYPE", 2.0f);
    // Both parameters are set before the map is restored, so the restore and the write that
    // follows both find the oscillator in grain mode.
    setChoice (processor, "OSC1_ZEROZIZODA_ENABLE", 1.0f);
    manager.restoreFromTree (mapOf ({ binding ("OSC1_GRAIN_SIZE_MS", 1, 20, 10), pendingLearn ("OSC1_GRAIN_SPRAY", 4, 9, 50) }));
    written = writtenMap (manager);
    EXPECT_EQ ((int) writtenBinding (written, "OSC1_GRAIN_SIZE_MS").getProperty ("pendingValue7"), 10);
    learn = written.getChildWithName ("PendingLearn");
    EXPECT_EQ (learn.getProperty ("parameterId").toString(), "OSC1_GRAIN_SPRAY");

    // Dropping the values in flight keeps the bindings and forgets the values and the learn.
    const auto index = manager.findBindingIndex ("OSC1_GRAIN_SIZE_MS");
    // Taken before the drop, to compare with afterwards. The key cannot show that anything
    // happened, since it stays at key (1, 20) = 20; the generation is what changes.
    const auto generation = manager.getBindingGeneration (index);
    manager.dropInFlightValues();
    written = writtenMap (manager);
    EXPECT_EQ (manager.getBindingKey (index), key (1, 20));
    EXPECT_NE (manager.getBindingGeneration (index), generation);
    EXPECT_FALSE (writtenBinding (written, "OSC1_GRAIN_SIZE_MS").hasProperty ("pendingValue7"));
    EXPECT_FALSE (written.getChildWithName ("PendingLearn").isValid());
}

// Starts with a map on each side of an unrelated child. Both must go and one new map must follow,
// so NoteDNA moves from index 1 to index 0. A map with its version is written even though this
// test restored no binding.
TEST (MidiLearnMap, WritingReplacesEveryEarlierMapWithOneAppendedLast)
{
    TarnwickAudioProcessor processor;
    auto& manager = processor.getMidiLearnManager();

    juce::ValueTree state ("PARAMS_V2");
    state.appendChild (juce::ValueTree ("MidiLearnMap"), nullptr);
    state.appendChild (juce::ValueTree ("NoteDNA"), nullptr);
    state.appendChild (juce::ValueTree ("MidiLearnMap"), nullptr);
    manager.writeToTree (state);

    ASSERT_EQ (state.getNumChildren(), 2);
    EXPECT_TRUE (state.getChild (0).hasType ("NoteDNA"));
    EXPECT_TRUE (state.getChild (1).hasType ("MidiLearnMap"));
    EXPECT_EQ ((int) state.getChild (1).getProperty ("version"), 1);
}

namespace
{
// A manager over a tree of three parameters: one the layout makes learnable, one it does not, one it lacks.
struct StandaloneManager
{
    StandaloneManager()
        : tree (processor, nullptr, "PARAMS_V2", layout()),
          tables (ParameterLayoutTables::acquire()),
          manager (tree, *tables)
    {
    }

    // Static, because it runs in the constructor's initialiser list, before the tree exists. The
    // range 0 to 1 makes the plain and the normalised value the same, so a controller value v
    // should arrive as v / 127.
    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout parameters;
        for (const auto* id : { "FILTER1_CUTOFF", "MASTER_LEVEL", "NOT_IN_THE_LAYOUT" })
            parameters.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id,
                                                                         juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
        return parameters;
    }

    // Hands the manager a single controller event at sample 0, on the calling thread. The tests
    // then call tick() or let the timer run before they read the parameter.
    void send (int channel, int cc, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, cc, value), 0);
        manager.handleIncomingMidi (midi);
    }

    // The order of these four members matters. They are built from top to bottom, so the processor
    // exists before the tree and the tree and tables before the manager that is given them. They
    // are destroyed in reverse, so the manager goes first.
    OMBRIX::Testing::SilentProcessor processor { "MidiLearnManagerTest", true };
    juce::AudioProcessorValueTreeState tree;
    std::shared_ptr<const ParameterLayoutTables> tables;
    Manager manager;
};
} // namespace

TEST (MidiLearnManagerOnItsOwn, BindsOnlyLearnableLayoutParametersAndLearnsFromTheAudioScan)
{
    StandaloneManager s;
    auto& manager = s.manager;

    EXPECT_GE (manager.findBindingIndex ("FILTER1_CUTOFF"), 0);
    EXPECT_EQ (manager.findBindingIndex ("MASTER_LEVEL"), -1) << "the layout does not make it learnable";
    EXPECT_EQ (manager.findBindingIndex ("NOT_IN_THE_LAYOUT"), -1) << "the layout does not know it";
    EXPECT_FALSE (manager.armLearn ("MASTER_LEVEL"));

    // A learn takes three steps in this order: arming marks the parameter as pending, the audio
    // scan then sees a controller, and tick() commits the binding. The pending flag is checked in
    // between, before any MIDI arrives.
    ASSERT_TRUE (manager.armLearn ("FILTER1_CUTOFF"));
    EXPECT_TRUE (manager.getBindingInfo ("FILTER1_CUTOFF").pending);
    s.send (2, 74, 100);
    manager.tick();

    const auto info = manager.getBindingInfo ("FILTER1_CUTOFF");
    EXPECT_TRUE (info.learned);
    EXPECT_EQ (info.channel, 2);
    EXPECT_EQ (info.controller, 74);
    // The value that taught the binding also moves the parameter, from its default 0.5 to 100 /
    // 127, about 0.787.
    EXPECT_NEAR (s.tree.getParameter ("FILTER1_CUTOFF")->getValue(), 100.0f / 127.0f, 1.0e-5f);

    // No learn is armed any more, so this value reaches the parameter through the binding itself
    // and moves it to 20 / 127, about 0.157.
    s.send (2, 74, 20);
    manager.tick();
    EXPECT_NEAR (s.tree.getParameter ("FILTER1_CUTOFF")->getValue(), 20.0f / 127.0f, 1.0e-5f);
}

TEST (MidiLearnManagerOnItsOwn, TheApplierTimerRunsOnlyWhileALearnOrABindingNeedsIt)
{
    // Runs the message loop for ten timer intervals, so that the timer can fire by itself. This
    // test calls no tick(), which means any change it sees comes from the timer.
    const auto pump = []
    { juce::MessageManager::getInstance()->runDispatchLoopUntil (10 * Manager::kTimerIntervalMs); };
    StandaloneManager s;
    auto& manager = s.manager;
    EXPECT_FALSE (manager.isTicking()) << "an instance whose MIDI learn is never used takes no timer round";

    ASSERT_TRUE (manager.armLearn ("FILTER1_CUTOFF"));
    EXPECT_TRUE (manager.isTicking());
    // The timer need not stop inside cancelLearn(), so the check comes after the message loop has
    // run.
    manager.cancelLearn();
    pump();
    EXPECT_FALSE (manager.isTicking()) << "nothing left to commit or apply";

    // A restored binding must follow its controller from the first value on.
    manager.restoreFromTree (mapOf ({ binding ("FILTER1_CUTOFF", 3, 21) }));
    EXPECT_TRUE (manager.isTicking());
    s.send (3, 21, 90);
    pump();
    // Applying the value does not stop the timer. Unlike the cancelled learn, the binding stays
    // and may get another value at any time.
    EXPECT_TRUE (manager.isTicking());
    EXPECT_NEAR (s.tree.getParameter ("FILTER1_CUTOFF")->getValue(), 90.0f / 127.0f, 1.0e-5f);
}

TEST (MidiLearnManagerOnItsOwn, AStateOperationHoldsOffReadersAndTheAudioScanUntilItEnds)
{
    StandaloneManager s;
    auto& manager = s.manager;
    const auto cutoff = manager.findBindingIndex ("FILTER1_CUTOFF");

    manager.enterStateOperation (true);
    EXPECT_TRUE (manager.isAudioScanSuspended());
    // A refused entry is not followed by leaveReader(). The call pairs with a successful
    // tryEnterReader(), which is why the later entry is asserted before it is left.
    EXPECT_FALSE (manager.tryEnterReader());
    EXPECT_FALSE (manager.armLearn ("FILTER1_CUTOFF"));
    manager.leaveStateOperation (true);

    EXPECT_FALSE (manager.isAudioScanSuspended());
    ASSERT_TRUE (manager.tryEnterReader());
    manager.leaveReader();

    // A complete learn after the operation shows that arming and the audio scan both work again.
    // Channel 1 with cc 7 gives key 7.
    ASSERT_TRUE (manager.armLearn ("FILTER1_CUTOFF"));
    s.send (1, 7, 64);
    manager.tick();
    ASSERT_EQ (manager.getBindingKey (cutoff), key (1, 7));
    EXPECT_FALSE (manager.removeBinding ("NOT_IN_THE_LAYOUT"));

    manager.shutdown();
    EXPECT_TRUE (manager.isShutDown());
    EXPECT_FALSE (manager.tryEnterReader()) << "no reader enters once it is shut down";
}

namespace
{
// Counts ended gestures and ignores starts and value changes. The count is atomic because a
// listener is called on whichever thread makes the change, while the test reads it on its own.
struct GestureEnds : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { ends += starting ? 0 : 1; }

    std::atomic<int> ends { 0 };
};

// Keeps what is logged while it is the current logger.
struct CapturedLog : juce::Logger
{
    // The member initialiser of previous runs before this body, so it still sees the logger that
    // was current before. Setting previous here after the switch would make the destructor restore
    // this object.
    CapturedLog() { juce::Logger::setCurrentLogger (this); }
    ~CapturedLog() override { juce::Logger::setCurrentLogger (previous); }

    void logMessage (const juce::String& message) override
    {
        // The host thread may log while the test thread owns the object, so writing and searching
        // the text take the same lock.
        const std::lock_guard<std::mutex> held (lock);
        text << message << "\n";
    }

    bool says (const char* words)
    {
        const std::lock_guard<std::mutex> held (lock);
        return text.contains (words);
    }

    juce::Logger* previous = juce::Logger::getCurrentLogger();
    std::mutex lock;
    juce::String text;
};
} // namespace

TEST (MidiLearnManagerOnItsOwn, AHostThreadWaitsOneSecondForTheMessageThreadToEndTheGestures)
{
    StandaloneManager s;
    auto& manager = s.manager;
    auto* cutoff = s.tree.getParameter ("FILTER1_CUTOFF");
    GestureEnds gestures;
    cutoff->addListener (&gestures);
    CapturedLog log;

    // The wait records the time-out asked and answers "timed out" at once, or waits for the real answer.
    std::vector<int> asked;
    bool answer = false;
    // Runs on the host thread. While answer is false the && returns without touching the event, so
    // the time-out costs no real time. When it is true the wait is real and lasts up to 5000 ms,
    // longer than the second asked for, to leave room for a slow machine.
    manager.setGestureWait ([&] (juce::WaitableEvent& finished, int timeoutMs)
                            {
                                asked.push_back (timeoutMs);
                                return answer && finished.wait (5000); });

    manager.restoreFromTree (mapOf ({ binding ("FILTER1_CUTOFF", 3, 21) }));
    // Calls endPendingGestures() from a thread that is not the message thread. The message loop is
    // run here only when an answer is wanted, for at most 500 rounds of 5 ms; otherwise the posted
    // call stays queued, and the gesture must still be open when this returns.
    const auto endFromHostThread = [&]
    {
        std::atomic<bool> done { false };
        std::thread host ([&]
                          {
                              manager.endPendingGestures();
                              done = true; });

        for (int i = 0; answer && i < 500 && ! done; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        // The thread uses done and other locals by reference, so it has to finish before they go.
        // After the join the test can read asked without a lock.
        host.join();
    };

    // Not answered in time: the host thread goes on and says so, and the posted call ends the gesture later.
    s.send (3, 21, 90);
    manager.tick();
    endFromHostThread();
    EXPECT_EQ (asked, std::vector<int> { 1000 });
    EXPECT_EQ (gestures.ends.load(), 0);
    EXPECT_TRUE (log.says ("did not end the open gestures in time"));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (gestures.ends.load(), 1) << "the late call ends the gesture";

    // Answered within the second: the gesture is over before the host thread goes on.
    answer = true;
    // The message from the first stage has to go, or the last check for "in time" would find it
    // again.
    log.text.clear();
    s.send (3, 21, 40);
    manager.tick();
    endFromHostThread();
    // The list keeps growing over both stages, so two equal entries mean one wait for each call.
    // The count of ended gestures also runs on, from 1 to 2.
    EXPECT_EQ (asked, (std::vector<int> { 1000, 1000 }));
    EXPECT_EQ (gestures.ends.load(), 2);
    EXPECT_FALSE (log.says ("in time"));

    // The listener is a local declared after the manager's tree and is destroyed before it, so it
    // must be taken off the parameter first.
    cutoff->removeListener (&gestures);
}
