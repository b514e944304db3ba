// The intent transactions on a processor: the exact restore and its proof,
// the refusals that change nothing, accept and restore of candidate and
// full-preset previews, the decided refusal of a candidate over a full
// preset, a restore that fails and is tried again, the drop of the preview
// by a host restore, the Transform seed's lane values, and every road back
// to a kept sound writing its stored values back bit for bit.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "processor/intent/ApprovedParameterCatalog.h"
#include "processor/intent/IntentStateTree.h"
#include "processor/state/StateTestHelpers.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Testing;
using ombrix::intent::IntentPreviewReport;

namespace
{

struct IntentTransactions : ::testing::Test
{
    // A copy, so a test can keep it or cut entries out of it without touching the live sound.
    juce::ValueTree current() { return processor.getSoundState().copyCurrentState(); }

    // Takes a new copy on each call, so two calls show whether the live sound changed in between.
    juce::String liveHash() { return ombrix::intent::computeIntentStateHash (current()); }

    // Runs the message loop for 30 ms so that notifications still in the queue are handled while
    // the processor exists.
    void deliverMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

    // Declared before the two references below, which are bound to parts of it.
    TarnwickAudioProcessor processor;
    ombrix::intent::IntentTransactions& intent = processor.getIntentTransactions();
    const UndoHistory& history = processor.getSoundState().getUndoHistory();
};

// "Exact APVTS transaction restore expectedHash=A; actualHash=B; passed=P." taken apart.
struct ExactRestoreLine
{
    // Each hash runs up to the next semicolon and the verdict up to the full stop. parsed vouches
    // for the start and the end of the line alone, so tests check the fields on their own.
    explicit ExactRestoreLine (const juce::String& line)
    {
        parsed = line.startsWith ("Exact APVTS transaction restore expectedHash=") && line.endsWith (".");
        expected = line.fromFirstOccurrenceOf ("expectedHash=", false, false).upToFirstOccurrenceOf (";", false, false);
        actual = line.fromFirstOccurrenceOf ("actualHash=", false, false).upToFirstOccurrenceOf (";", false, false);
        passed = line.fromFirstOccurrenceOf ("passed=", false, false).upToFirstOccurrenceOf (".", false, false);
    }

    bool parsed = false;
    juce::String expected, actual, passed;
};

// 71 is the prefix of 7 plus 64 hex digits. The word "invalid", which stands for an invalid tree,
// does not pass.
bool isStateHash (const juce::String& text)
{
    return text.startsWith ("sha256:") && text.length() == 71 && text.substring (7).containsOnly ("0123456789abcdef");
}
} // namespace

TEST_F (IntentTransactions, AnExactRestoreIsProvedByTheStateHash)
{
    // The last argument is the number that turns up in the lane parameter ids, hence
    // vavavovuz_2_delay_mix below.
    processor.getFxRack().addModuleAt (0, "Delay", 2);
    // The snapshot is taken with the Delay in place, so an exact restore has to keep the module
    // and bring back its mix.
    const auto snapshot = current();
    const auto before = liveHash();
    setPlain (processor, "ATTACK", 2.0f);
    setPlain (processor, "vavavovuz_2_delay_mix", 0.8f);
    // Both counters are read after the edits, so a difference later on comes from the restore
    // alone.
    const auto sessionBefore = processor.getSoundState().getSessionGeneration();
    const auto stepsBefore = history.getUndoStack().size();

    juce::String message;
    ASSERT_TRUE (intent.restoreIntentTransaction (snapshot, &message)) << message;
    const ExactRestoreLine line (message);
    ASSERT_TRUE (line.parsed) << message;
    EXPECT_TRUE (isStateHash (line.expected));
    // The message proves itself by two equal hashes; the live hash two lines on checks the same
    // thing without relying on the message.
    EXPECT_EQ (line.actual, line.expected);
    EXPECT_EQ (line.passed, "true");
    EXPECT_EQ (liveHash(), before);
    // The session generation must move on, which marks that the whole sound was replaced, while
    // the undo stack stays as long as it was.
    EXPECT_GT (processor.getSoundState().getSessionGeneration(), sessionBefore);
    EXPECT_EQ (history.getUndoStack().size(), stepsBefore) << "a restore is no edit";
    deliverMessages();
}

TEST_F (IntentTransactions, ASnapshotLackingAParameterIsNotReproducedAndTheLineSaysSo)
{
    auto snapshot = current();
    // The entry is cut from the copy; the live parameter is not affected.
    snapshot.removeChild (snapshot.getChildWithProperty ("id", "DECAY"), nullptr);
    ASSERT_FALSE (snapshot.getChildWithProperty ("id", "DECAY").isValid());

    juce::String message;
    // The parameter tree keeps an entry for each of its parameters, so the missing one is there
    // again after loading. The state read back therefore differs from the snapshot, and the call
    // reports failure.
    EXPECT_FALSE (intent.restoreIntentTransaction (snapshot, &message));
    const ExactRestoreLine line (message);
    ASSERT_TRUE (line.parsed) << message;
    EXPECT_TRUE (isStateHash (line.expected));
    EXPECT_TRUE (isStateHash (line.actual));
    EXPECT_NE (line.expected, line.actual) << "the parameter tree put the entry back";
    EXPECT_TRUE (message.endsWith ("; passed=false."));
    deliverMessages();
}

TEST_F (IntentTransactions, RefusalsChangeNothing)
{
    // ATTACK is moved first, so that a refusal which reset the sound would show in the hash.
    setPlain (processor, "ATTACK", 1.5f);
    const auto before = liveHash();
    const auto sessionBefore = processor.getSoundState().getSessionGeneration();
    juce::String message;

    EXPECT_FALSE (intent.restoreIntentTransaction (juce::ValueTree ("OTHER"), &message));
    EXPECT_EQ (message, "Intent transaction snapshot is invalid or has an unexpected root type.");
    EXPECT_FALSE (intent.restoreIntentTransaction ({}, &message));

    // A candidate and a full preset are refused with different texts, so each check names the call
    // it comes from.
    EXPECT_FALSE (intent.previewIntentCandidate ({}, &message));
    EXPECT_EQ (message, "Intent candidate state is invalid.");
    EXPECT_FALSE (intent.previewIntentFullPreset (juce::ValueTree ("OTHER"), &message));
    EXPECT_EQ (message, "Intent full candidate state is invalid or has an unexpected root type.");

    IntentPreviewReport report;
    // Set to true on purpose: a call that returned before touching the report would leave it
    // standing.
    report.previewApplyPassed = true;
    EXPECT_FALSE (intent.restoreIntentPreview (&message, &report));
    EXPECT_EQ (message, "No intent preview snapshot is available to restore.");
    EXPECT_FALSE (report.previewApplyPassed) << "the report is reset first";
    EXPECT_FALSE (intent.acceptIntentPreview (&message));
    EXPECT_EQ (message, "No active intent preview can be accepted.");

    // Three witnesses that nothing happened: the same sound, no new session and no undo step.
    EXPECT_EQ (liveHash(), before);
    EXPECT_EQ (processor.getSoundState().getSessionGeneration(), sessionBefore);
    EXPECT_TRUE (history.getUndoStack().empty());
}

TEST_F (IntentTransactions, OffTheMessageThreadEveryTransactionRefusesNamingItself)
{
    const auto before = liveHash();
    // The other thread fills this list and the test reads it after join(), so no lock is needed.
    juce::StringArray messages;

    std::thread host ([&]
                      {
                          juce::String message;
                          // The candidate is a usable one, so the thread is the reason for the
                          // refusal and not the content.
                          const auto candidate = intentCandidate ({ { "ATTACK", 1.0f } });
                          EXPECT_FALSE (intent.previewIntentCandidate (candidate, &message));
                          messages.add (message);
                          EXPECT_FALSE (intent.previewIntentFullPreset (candidate, &message));
                          messages.add (message);
                          // No preview is in force here, yet the message speaks of the thread; the
                          // thread is checked before the snapshot is looked for.
                          EXPECT_FALSE (intent.restoreIntentPreview (&message));
                          messages.add (message);
                          EXPECT_FALSE (intent.acceptIntentPreview (&message));
                          messages.add (message);
                          EXPECT_FALSE (intent.restoreIntentTransaction (candidate, &message));
                          messages.add (message); });
    host.join();

    // Each message names its own transaction, in the order of the calls above.
    EXPECT_EQ (messages, juce::StringArray ({ "Intent candidate preview must run on the message thread.",
                                              "Intent full-preset preview must run on the message thread.",
                                              "Intent preview restore must run on the message thread.",
                                              "Intent preview accept must run on the message thread.",
                                              "Intent transaction restore must run on the message thread." }));
    EXPECT_EQ (liveHash(), before);
}

TEST_F (IntentTransactions, AcceptKeepsTheInsertedModulesAndRestoreRemovesThem)
{
    const auto before = liveHash();
    juce::String message;
    IntentPreviewReport report;

    // The rack is empty and neither effect has a module yet, so each of the two mix values has to
    // bring one in.
    ASSERT_TRUE (intent.previewIntentCandidate (intentCandidate ({ { "REVERB_MIX", 0.3f }, { "PHASER_MIX", 0.2f } }), &message, &report))
        << message;
    ASSERT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 2);
    // The report's hash describes the sound as it is after the modules went in, not the candidate
    // on its own.
    EXPECT_EQ (report.postPreviewSnapshotHash, liveHash());
    // The ids of the inserted modules are remembered for as long as the preview can still be taken
    // back.
    EXPECT_EQ (intent.getPreviewState().materialisedModuleIds.size(), 2);

    ASSERT_TRUE (intent.restoreIntentPreview (&message, &report)) << message;
    // Restoring a candidate preview goes by the exact restore and gives its line; a full-preset
    // preview answers with a sentence of its own.
    EXPECT_TRUE (ExactRestoreLine (message).parsed);
    EXPECT_TRUE (report.previewApplyPassed && report.candidatePreviewStateCleared);
    EXPECT_GT (report.previewApplyTouchedParamCount, 0);
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 0);
    EXPECT_EQ (liveHash(), before);
    // A restore that succeeded gives up its base, so a second one is refused.
    EXPECT_FALSE (intent.restoreIntentPreview (&message)) << "nothing left to restore";
    deliverMessages();

    // The second half starts from the empty rack again, this time with one module that is to be
    // kept.
    ASSERT_TRUE (intent.previewIntentCandidate (intentCandidate ({ { "REVERB_MIX", 0.3f } })));
    ASSERT_TRUE (intent.acceptIntentPreview (&message));
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 1);
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getSlot (0).type, "Reverb");
    // Accepting clears the list, and with it the link between the module and the preview; a later
    // restore has nothing to remove.
    EXPECT_TRUE (intent.getPreviewState().materialisedModuleIds.isEmpty());
    EXPECT_FALSE (intent.restoreIntentPreview (&message));
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 1) << "an accepted module is part of the sound";
}

TEST_F (IntentTransactions, ARestoreThatFailsLeavesThePreviewInForceAndCanBeTriedAgain)
{
    const auto before = liveHash();
    ASSERT_TRUE (intent.previewIntentCandidate (intentCandidate ({ { "ATTACK", 1.0f } })));

    // The kept base is damaged (an entry goes missing), so the restore cannot reproduce it.
    auto base = intent.getPreviewState().baseState;
    const auto decay = base.getChildWithProperty ("id", "DECAY");
    // The position is noted because the order of the children is part of the hash; the entry put
    // back elsewhere would not give an exact restore.
    const auto index = base.indexOf (decay);
    base.removeChild (decay, nullptr);

    juce::String message;
    IntentPreviewReport report;
    // Fails for the same reason as a snapshot lacking a parameter: the entry is there again after
    // loading.
    EXPECT_FALSE (intent.restoreIntentPreview (&message, &report));
    EXPECT_TRUE (message.endsWith ("; passed=false."));
    // The report repeats the whole line as its first failure, so a caller that reads the report
    // alone still learns both hashes.
    EXPECT_EQ (report.previewApplyFirstFailure, message);
    EXPECT_FALSE (report.candidatePreviewStateCleared);
    EXPECT_TRUE (intent.isIntentPreviewActive()) << "the base is kept until a restore proves exact";

    // The same node goes back to its old place, which repairs the base, and the second try can
    // prove itself.
    base.addChild (decay, index, nullptr);
    ASSERT_TRUE (intent.restoreIntentPreview (&message, &report)) << message;
    EXPECT_EQ (liveHash(), before);
    EXPECT_FALSE (intent.isIntentPreviewActive());
    deliverMessages();
}

TEST_F (IntentTransactions, AFullPresetPreviewAfterACandidateOneRestoresTheSoundBeforeBoth)
{
    const auto before = liveHash();
    juce::MemoryBlock blobBefore;
    processor.getSoundState().captureStateBinary (blobBefore);

    // A whole candidate sound: another chain and other values.
    ASSERT_TRUE (intent.previewIntentCandidate (intentCandidate ({ { "ATTACK", 1.0f }, { "DELAY_MIX", 0.3f } })));
    juce::ValueTree fullCandidate;
    {
        // A second processor builds the candidate, so the one under test is not touched. The
        // copied tree outlives it.
        TarnwickAudioProcessor other;
        other.getFxRack().addModuleAt (0, "Reverb", 3);
        other.getFxRack().addModuleAt (1, "Chorus", 4);
        fullCandidate = other.getSoundState().copyCurrentState();
        // A DECAY of 3 serves as a marker that the full candidate is the sound in force.
        fullCandidate.getChildWithProperty ("id", "DECAY").setProperty ("value", 3.0, nullptr);
    }

    juce::String message;
    ASSERT_TRUE (intent.previewIntentFullPreset (fullCandidate, &message)) << message;
    EXPECT_EQ (message, "Loaded full candidate preset via the controlled canonical SOUND state path. All FX, wavetables "
                        "and Forge content are live and audible.");
    EXPECT_TRUE (intent.isFullPresetPreviewActive());
    EXPECT_FLOAT_EQ (plainValue (processor, "DECAY"), 3.0f);
    // These are the candidate's Reverb and Chorus; the Delay that the first preview brought in is
    // gone.
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 2);

    // The decided open point: a candidate preview over a full preset could never be restored.
    const auto fullHash = liveHash();
    const auto sessionBefore = processor.getSoundState().getSessionGeneration();
    // The refusal must be without effect: same sound, same session, and the full preset still in
    // force and able to be restored.
    EXPECT_FALSE (intent.previewIntentCandidate (intentCandidate ({ { "ATTACK", 0.5f } }), &message));
    EXPECT_TRUE (message.startsWith ("Intent candidate preview was refused: a full-preset preview is in force"));
    EXPECT_EQ (liveHash(), fullHash);
    EXPECT_EQ (processor.getSoundState().getSessionGeneration(), sessionBefore);
    EXPECT_TRUE (intent.isFullPresetPreviewActive());

    IntentPreviewReport report;
    ASSERT_TRUE (intent.restoreIntentPreview (&message, &report)) << message;
    EXPECT_EQ (message, "Restored the full pre-preview plugin SOUND state.");
    EXPECT_TRUE (report.previewApplyPassed && report.candidatePreviewStateCleared);
    EXPECT_EQ (liveHash(), before) << "the sound before the candidate preview, not the candidate's";
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 0);
    EXPECT_FALSE (intent.isIntentPreviewActive());
    // Two previews and a restore leave no undo step behind; a preview becomes one when it is
    // accepted.
    EXPECT_TRUE (history.getUndoStack().empty());
    deliverMessages();
}

TEST_F (IntentTransactions, AcceptingAFullPresetPreviewIsOneStepBackToTheSoundBefore)
{
    // hashRestoredSound() is used because RELEASE starts at a value it cannot be set to again
    // exactly; it accepts the nearest value the parameter can hold.
    const auto before = intent.hashRestoredSound (current());
    auto fullCandidate = current();
    // RELEASE is the one entry changed, so the checks below follow a single value from 0.05 to 2.5
    // and back.
    fullCandidate.getChildWithProperty ("id", "RELEASE").setProperty ("value", 2.5, nullptr);

    juce::String message;
    ASSERT_TRUE (intent.previewIntentFullPreset (fullCandidate, &message)) << message;
    ASSERT_TRUE (intent.acceptIntentPreview (&message));
    EXPECT_EQ (message, "Intent preview accepted (full preset). Current loaded state is kept.");
    EXPECT_FLOAT_EQ (plainValue (processor, "RELEASE"), 2.5f);
    deliverMessages();
    // The whole preset counts as one step, so a single undo() has to lead back to the sound
    // before.
    ASSERT_EQ (history.getUndoStack().size(), 1u);

    processor.getSoundState().undo();
    EXPECT_EQ (intent.hashRestoredSound (current()), before);
    // The bound leaves room for the rounding of RELEASE, which may come back as 0.049999975.
    EXPECT_NEAR (plainValue (processor, "RELEASE"), 0.05f, 1.0e-7f);
    deliverMessages();
}

TEST_F (IntentTransactions, AHostRestoreDropsThePreviewInForce)
{
    // Saved before the preview, as a host would hold it from an earlier save.
    const auto hostBlob = saveState (processor);
    ASSERT_TRUE (intent.previewIntentCandidate (intentCandidate ({ { "ATTACK", 1.0f }, { "DIST_MIX", 0.4f } })));
    ASSERT_TRUE (intent.isIntentPreviewActive());

    restore (processor, hostBlob);
    // The base belongs to the sound that the host has just replaced. Were it kept, a later restore
    // would overwrite the host's state with it.
    EXPECT_FALSE (intent.isIntentPreviewActive());
    EXPECT_FALSE (intent.getPreviewState().baseState.isValid());
    EXPECT_TRUE (intent.getPreviewState().materialisedModuleIds.isEmpty());

    juce::String message;
    EXPECT_FALSE (intent.restoreIntentPreview (&message));
    EXPECT_EQ (message, "No intent preview snapshot is available to restore.");
    deliverMessages();
}

TEST_F (IntentTransactions, ARouteIndexOutsideItsRangeRefusesTheCandidate)
{
    const auto before = liveHash();
    juce::String message;
    IntentPreviewReport report;

    // ATTACK is valid and MOD31_DST is not, so a good entry accompanies the one that is refused.
    EXPECT_FALSE (intent.previewIntentCandidate (intentCandidate ({ { "ATTACK", 1.0f }, { "MOD31_DST", 40.0f } }), &message, &report));
    EXPECT_EQ (report.previewApplyFailedParamIds, juce::StringArray ("MOD31_DST"));
    // An index picks a destination, so 40 cut down to 12 would send the modulation to a place
    // nobody asked for. The live writes that clamp a choice of 9 to 4 follow another rule.
    EXPECT_EQ (report.previewApplyFirstFailure,
               "MOD31_DST refused: 40.000000 is outside its approved range 0.000000 to 12.000000; a route index is never clamped.");
    EXPECT_TRUE (message.contains ("first failed parameter: MOD31_DST refused"));
    // A refused candidate does not stay half applied: what was written before the refusal is taken
    // back, and the hash below equals the one from the start.
    EXPECT_TRUE (report.restoreAppliedOnFailure);
    EXPECT_EQ (liveHash(), before);
    EXPECT_NE (plainValue (processor, "MOD31_DST"), 12.0f) << "never clamped onto another destination";
    deliverMessages();
}

TEST_F (IntentTransactions, TheTransformSeedCarriesTheLaneValuesOfTheFirstDelayWhenNoneIsActive)
{
    auto& engine = *processor.getFxRack().getFxEngine();
    // The first module in the rack has the higher lane number, 6, and the second has 1. Picking
    // the lowest lane number instead of the first position would give 0.2 and fail.
    processor.getFxRack().addModuleAt (0, "Delay", 6);
    processor.getFxRack().addModuleAt (1, "Delay", 1);
    // An empty id means that no Delay is chosen, and the first one in rack order has to stand in.
    engine.setActiveModule ("Delay", {});
    // Three different values, 0.61, 0.2 and 0.4, tell the two lanes and the global parameter
    // apart.
    setPlain (processor, "vavavovuz_6_delay_feedback", 0.61f);
    setPlain (processor, "vavavovuz_1_delay_feedback", 0.2f);
    setPlain (processor, "DELAY_FEEDBACK", 0.4f);

    // The seed shows the lane's value under the global id, so DELAY_FEEDBACK reads 0.61 in it
    // while the live parameter still holds 0.4.
    const auto seed = intent.addVavavovuzLaneValues();
    EXPECT_FLOAT_EQ (*ombrix::intent::readParameterFromState (seed, "DELAY_FEEDBACK"), 0.61f);
    EXPECT_FLOAT_EQ (plainValue (processor, "DELAY_FEEDBACK"), 0.4f) << "the live sound is left alone";

    // With the second Delay made active, its 0.2 is taken and the position no longer matters.
    engine.setActiveModule ("Delay", engine.getSlot (1).id);
    EXPECT_FLOAT_EQ (*ombrix::intent::readParameterFromState (intent.addVavavovuzLaneValues(), "DELAY_FEEDBACK"), 0.2f);
}

TEST_F (IntentTransactions, ARestoreIsProvedEvenWhereAParameterCannotHoldItsFreshDefaultAgain)
{
    // A fresh release time is its default converted once (0.049999997); setting the parameter to it gives
    // 0.049999975, as near as it can hold it. No restore can give more.
    auto& release = *processor.parameters.getParameter ("RELEASE");
    const auto fresh = plainValue (processor, "RELEASE");
    // The case depends on this: if the value came back unchanged from a trip through 0..1, the
    // test would show nothing.
    ASSERT_NE (release.convertFrom0to1 (release.convertTo0to1 (fresh)), fresh);

    const auto before = current();
    juce::String message;
    // The candidate moves RELEASE away, so the restore really has to set it again.
    ASSERT_TRUE (intent.previewIntentCandidate (intentCandidate ({ { "RELEASE", 2.5f }, { "vavavovuz_0_dist_mix", 0.2f } }), &message)) << message;
    ASSERT_TRUE (intent.restoreIntentPreview (&message)) << message;
    EXPECT_EQ (ExactRestoreLine (message).passed, "true");

    // The two values named above lie about 0.00000002 apart, well within the bound.
    EXPECT_NEAR (plainValue (processor, "RELEASE"), fresh, 1.0e-7f);
    // The comparison counts the nearest value that the parameter can hold as kept.
    EXPECT_EQ (intent.hashRestoredSound (current()), intent.hashRestoredSound (before));

    // Any other difference still shows.
    setPlain (processor, "RELEASE", 0.06f);
    EXPECT_NE (intent.hashRestoredSound (current()), intent.hashRestoredSound (before));
    deliverMessages();
}

TEST_F (IntentTransactions, OnThePlayingInstrumentACandidateIsKeptAsOneStepOrTheSoundBeforeComesBackExactly)
{
    constexpr int kBlock = 256;
    // Playing is prepared before the audio thread starts, and released after it has ended.
    processor.prepareToPlay (48000.0, kBlock);
    const auto before = intent.hashRestoredSound (current());

    // The host's audio thread plays a chord throughout, under the callback lock as a wrapper holds it.
    std::atomic<bool> stop { false };
    // The audio thread counts while the test reads, hence the atomics. The checks run after the
    // join because an expectation inside the loop would disturb what is being measured.
    std::atomic<int> blocks { 0 }, allocations { 0 }, locks { 0 }, nonFinite { 0 }, audible { 0 };
    std::thread audio ([&]
                       {
                           // Buffer and event storage are set up before the loop, so the blocks
                           // themselves need no new memory for them.
                           juce::AudioBuffer<float> buffer (2, kBlock);
                           juce::MidiBuffer midi;
                           midi.ensureSize (4096);

                           for (int block = 0; ! stop; ++block)
                           {
                               midi.clear();

                               // The chord is struck again every 64 blocks, about a third of a
                               // second of sound at 256 samples and 48 kHz, so it does not die
                               // away during the test.
                               if (block % 64 == 0)
                                   for (const auto note : { 48, 55, 60, 64 })
                                       midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

                               {
                                   // Taken before the counters start, so the lock that belongs to
                                   // the host is not counted against the processor.
                                   const juce::ScopedLock callback (processor.getCallbackLock());
                                   const OMBRIX::Testing::ScopedAllocationCounter counter;
                                   OMBRIX::Testing::ScopedLockCounter lockCounter;
                                   // A try on the lock of the oscillator tables is allowed, since
                                   // it does not wait; other locking inside processBlock() adds to
                                   // the count.
                                   lockCounter.permitTryLock (processor.getOscillatorTables().getLock());
                                   processor.processBlock (buffer, midi);
                                   // Releases are counted along with allocations, because freeing
                                   // memory on the audio thread can stall it just as well.
                                   allocations += counter.count() + counter.releases();
                                   locks += lockCounter.count();
                               }

                               const auto peak = buffer.getMagnitude (0, kBlock);
                               nonFinite += std::isfinite (peak) ? 0 : 1;
                               audible += peak > 1.0e-4f ? 1 : 0;
                               ++blocks;
                               // The pause comes after the callback lock has been let go, which
                               // gives the message thread a chance to take it.
                               std::this_thread::sleep_for (std::chrono::milliseconds (1));
                           } });

    // Waits until the audio thread has played that many more blocks, and runs the message loop
    // meanwhile. A plain sleep would hold up the work that the transactions leave to the message
    // thread, which is the thread waiting here.
    const auto playFor = [&] (int moreBlocks)
    {
        const auto until = blocks.load() + moreBlocks;

        while (blocks.load() < until)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    };

    // A mix of cases: continuous values, a voice count, and two effect mixes that each need a
    // module inserted while the chord sounds.
    const auto candidate = intentCandidate ({ { "FILTER1_CUTOFF", 900.0f }, { "RELEASE", 1.2f }, { "REVERB_MIX", 0.4f }, { "DELAY_MIX", 0.3f }, { "OSC1_UNISON_VOICES", 3.0f } });
    juce::String message;
    // The chord is already sounding when the first change arrives.
    playFor (20);

    // Previewed, then restored: the sound before, proved by its hash.
    ASSERT_TRUE (intent.previewIntentCandidate (candidate, &message)) << message;
    playFor (40);
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 2);
    ASSERT_TRUE (intent.restoreIntentPreview (&message)) << message;
    EXPECT_EQ (ExactRestoreLine (message).passed, "true");
    playFor (20);
    // Checked again after more blocks, so a change that the audio thread or a late message made
    // would show.
    EXPECT_EQ (intent.hashRestoredSound (current()), before);
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 0);

    // Previewed again and kept: one undo step, which takes it back.
    ASSERT_TRUE (intent.previewIntentCandidate (candidate, &message)) << message;
    // The hash of the previewed sound; accepting must not alter it.
    const auto kept = intent.hashRestoredSound (current());
    playFor (20);
    ASSERT_TRUE (intent.acceptIntentPreview (&message));
    playFor (20);
    // The restored preview left no step, so the accepted one is the only one on the stack.
    EXPECT_EQ (history.getUndoStack().size(), 1u);
    EXPECT_EQ (intent.hashRestoredSound (current()), kept);
    processor.getSoundState().undo();
    playFor (20);
    EXPECT_EQ (intent.hashRestoredSound (current()), before);

    // The thread must end before its counters are read for good and before releaseResources(),
    // which must not overlap with a running block.
    stop = true;
    audio.join();
    EXPECT_EQ (allocations.load(), 0) << "the audio thread neither allocates nor frees while the sound changes";
    EXPECT_EQ (locks.load(), 0);
    EXPECT_EQ (nonFinite.load(), 0);
    // Comparing with the number of blocks keeps the check independent of how long the test ran.
    // Silence in half of them or more fails.
    EXPECT_GT (audible.load(), blocks.load() / 2) << "the chord sounds throughout";
    processor.releaseResources();
    deliverMessages();
}

TEST (IntentRestores, EveryRoadBackWritesEveryStoredValueBackBitForBit)
{
    // A candidate that writes every approved parameter: the release time among them, whose fresh value
    // (0.049999997) is one no 0..1 value reads back as.
    const auto everyApprovedValue = []
    {
        juce::ValueTree candidate ("PARAMS_V2");
        // The middle of each range, made legal by the spec: a range of 0 to 12 gives 6. This keeps
        // indices valid and moves most continuous values away from where they started.
        for (const auto& spec : ombrix::intent::buildApprovedParameterCatalog())
            candidate.setProperty (spec.id, spec.clampValue (0.5f * (spec.minimum + spec.maximum)), nullptr);
        return candidate;
    }();
    // Writes the same values into a full copy of the live state, for the roads that need a
    // complete sound and not a list of changes.
    const auto wholeCandidateSound = [&everyApprovedValue] (TarnwickAudioProcessor& processor)
    {
        auto sound = processor.getSoundState().copyCurrentState();
        for (int i = 0; i < everyApprovedValue.getNumProperties(); ++i)
        {
            const auto id = everyApprovedValue.getPropertyName (i);
            sound.getChildWithProperty ("id", id.toString()).setProperty ("value", everyApprovedValue[id], nullptr);
        }
        return sound;
    };
    // The message loop between the steps, as between a player's presses: a restore's own notifications, and a
    // gesture's step, are taken care of there.
    const auto commitDeferredSteps = []
    { juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * UndoHistory::kDeferredCommitDelayMs); };

    struct Road
    {
        // Printed with a failure, since all roads share the comparison at the end.
        const char* name;
        /** Changes the sound and takes it back; returns the state the road must end in exactly, when that is not
            the state it started from. */
        std::function<juce::ValueTree (TarnwickAudioProcessor&)> travel;
    };
    // A road that returns an invalid tree must lead back to the start. The redo is the exception:
    // it ends at the accepted sound and returns that.
    const Road roads[] = {
        { "Restore Previous", [&] (TarnwickAudioProcessor& p)
          {
              auto& intent = p.getIntentTransactions();
              juce::String message;
              EXPECT_TRUE (intent.previewIntentCandidate (everyApprovedValue, &message)) << message;
              EXPECT_TRUE (intent.restoreIntentPreview (&message)) << message;
              return juce::ValueTree();
          } },
        { "undo of an accept", [&] (TarnwickAudioProcessor& p)
          {
              auto& intent = p.getIntentTransactions();
              juce::String message;
              EXPECT_TRUE (intent.previewIntentCandidate (everyApprovedValue, &message)) << message;
              EXPECT_TRUE (intent.acceptIntentPreview (&message)) << message;
              // The loop runs before undo(), so that a step still waiting to be committed is on
              // the stack by then.
              commitDeferredSteps();
              p.getSoundState().undo();
              return juce::ValueTree();
          } },
        { "redo of an accept", [&] (TarnwickAudioProcessor& p)
          {
              auto& intent = p.getIntentTransactions();
              EXPECT_TRUE (intent.previewIntentCandidate (everyApprovedValue));
              EXPECT_TRUE (intent.acceptIntentPreview());
              // Taken straight after the accept, this is the state that undo followed by redo has
              // to reach again.
              const auto accepted = p.getSoundState().copyCurrentState();
              commitDeferredSteps();
              p.getSoundState().undo();
              commitDeferredSteps();
              p.getSoundState().redo();
              return accepted;
          } },
        { "restore of a full-preset preview", [&] (TarnwickAudioProcessor& p)
          {
              auto& intent = p.getIntentTransactions();
              juce::String message;
              // The candidate is made from this processor's own state, so it differs from the
              // start in the approved values alone.
              EXPECT_TRUE (intent.previewIntentFullPreset (wholeCandidateSound (p), &message)) << message;
              EXPECT_TRUE (intent.restoreIntentPreview (&message)) << message;
              return juce::ValueTree();
          } },
        { "undo of a full-preset accept", [&] (TarnwickAudioProcessor& p)
          {
              auto& intent = p.getIntentTransactions();
              EXPECT_TRUE (intent.previewIntentFullPreset (wholeCandidateSound (p)));
              EXPECT_TRUE (intent.acceptIntentPreview());
              commitDeferredSteps();
              p.getSoundState().undo();
              return juce::ValueTree();
          } },
        { "rollback of a refused preview", [&] (TarnwickAudioProcessor& p)
          {
              // A copy, because the candidate is shared by the other roads and must stay
              // acceptable for them.
              auto refused = everyApprovedValue.createCopy();
              refused.setProperty ("MOD31_DST", 40.0f, nullptr); // refused after the earlier entries were written
              IntentPreviewReport report;
              EXPECT_FALSE (p.getIntentTransactions().previewIntentCandidate (refused, nullptr, &report));
              // The flag shows that the sound was put back and not merely left alone; the
              // comparison at the end then checks the values.
              EXPECT_TRUE (report.restoreAppliedOnFailure);
              return juce::ValueTree();
          } },
        { "exact restore of a snapshot", [&] (TarnwickAudioProcessor& p)
          {
              auto& intent = p.getIntentTransactions();
              const auto snapshot = p.getSoundState().copyCurrentState();
              EXPECT_TRUE (intent.previewIntentCandidate (everyApprovedValue));
              // Accepting ends the preview, so the snapshot alone has to bring the sound back and
              // not the preview's own base.
              EXPECT_TRUE (intent.acceptIntentPreview());
              juce::String message;
              EXPECT_TRUE (intent.restoreIntentTransaction (snapshot, &message)) << message;
              return juce::ValueTree();
          } },
        { "undo of a knob", [&] (TarnwickAudioProcessor& p)
          {
              auto& release = *p.parameters.getParameter ("RELEASE");
              // The gesture marks the start and the end of the knob's movement, and the history
              // makes one step of it.
              release.beginChangeGesture();
              release.setValueNotifyingHost (0.7f);
              release.endChangeGesture();
              commitDeferredSteps();
              // Without a step on the stack, undo() would do nothing, and the failure would show
              // far from its cause.
              EXPECT_EQ (p.getSoundState().getUndoHistory().getUndoStack().size(), 1u);
              p.getSoundState().undo();
              return juce::ValueTree();
          } },
        { "a host restore of its own save", [&] (TarnwickAudioProcessor& p)
          {
              // Saved before the change, so restoring it has to undo an accepted candidate through
              // the binary state.
              const auto blob = saveState (p);
              EXPECT_TRUE (p.getIntentTransactions().previewIntentCandidate (everyApprovedValue));
              EXPECT_TRUE (p.getIntentTransactions().acceptIntentPreview());
              restore (p, blob);
              return juce::ValueTree();
          } },
    };

    for (const auto& road : roads)
    {
        // A processor for each road, so no undo step or preview is carried over from the one
        // before.
        TarnwickAudioProcessor processor;
        const auto before = processor.getSoundState().copyCurrentState();
        const auto expected = road.travel (processor);
        const auto after = processor.getSoundState().copyCurrentState();
        int compared = 0;
        // The function lists the values that were not kept; joined to one text, an empty string
        // means success and anything else names the culprits in the failure.
        EXPECT_EQ (storedValuesNotKept (expected.isValid() ? expected : before, after, &compared).joinIntoString ("\n"), "")
            << road.name;
        // An empty list would also result from comparing nothing, so the number of compared values
        // has to match the number of parameters.
        EXPECT_EQ (compared, processor.getParameters().size()) << road.name << ": every parameter is compared";
        // Messages still waiting are handled before the processor goes out of scope.
        commitDeferredSteps();
    }
}
