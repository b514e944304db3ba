// Note DNA through the processor: an edit to a sounding note's locks is heard
// within one 16-sample segment of the next block and only on that note; the
// processor's state carries the locks through a host save and restore and
// through a preset saved and loaded again, and a restored state of another
// schema keeps the previous sound and its locks.
#include <gtest/gtest.h>

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/StateTestHelpers.h"
#include "support/Vst3TestHost.h"

#include <memory>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
constexpr double kRate = 48000.0;
// At 48 kHz a block lasts about 10.7 ms and spans 32 segments of 16 samples.
constexpr int kBlock = 512;

// Builds a processor with no inputs and two outputs, ready to render. Tests compare two of these
// sample by sample, so both must be prepared in the same way.
std::unique_ptr<TarnwickAudioProcessor> makeProcessor()
{
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    processor->setPlayConfigDetails (0, 2, kRate, kBlock);
    processor->prepareToPlay (kRate, kBlock);
    // The same seed in each processor keeps random sources in step; with different seeds two
    // unedited processors could differ, and a difference would no longer point to the lock.
    processor->seedRandomSources (11);
    return processor;
}

// Each call moves the processor on by one block, so two processors under comparison must be
// rendered equally often. The MIDI buffer is taken by value because processBlock wants one it may
// modify.
juce::AudioBuffer<float> renderBlock (TarnwickAudioProcessor& processor, juce::MidiBuffer midi = {})
{
    juce::AudioBuffer<float> buffer (2, kBlock);
    buffer.clear();
    processor.processBlock (buffer, midi);
    return buffer;
}

// The note starts on the first sample of the block. No test here sends a note-off, so a note from
// an earlier block is still held when the next one is rendered.
juce::MidiBuffer noteOn (int note)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
    return midi;
}

/** The first sample at which the two blocks differ, or -1. */
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Samples are the outer loop and channels the inner one, so the result is the earliest
    // difference on either channel, not the first one on the left channel.
    for (int i = 0; i < kBlock; ++i)
        for (int c = 0; c < 2; ++c)
            if (std::abs (a.getSample (c, i) - b.getSample (c, i)) > 1.0e-6f)
                return i;

    return -1;
}

constexpr int kCutoff = OMBRIX::NoteDNA::FILTER1_CUTOFF;
} // namespace

TEST (NoteDnaProcessor, AnEditToASoundingNoteIsHeardWithinOneSegment)
{
    auto edited = makeProcessor();
    auto reference = makeProcessor();

    // Both processors play the same two notes, one block apart. The -1 after each block proves
    // they agree before the edit, so a later difference can only come from the lock.
    for (int note : { 60, 64 })
    {
        auto a = renderBlock (*edited, noteOn (note));
        auto b = renderBlock (*reference, noteOn (note));
        ASSERT_EQ (firstDifference (a, b), -1);
    }

    // Note 64 alone sounds the same with a lock on note 60; the shared output differs only once 60 is locked.
    juce::String error;
    // The edit falls between two blocks while both notes are held. Mode 1 is absolute, so 0.0 puts
    // the cutoff of note 60 at the bottom of its range.
    ASSERT_TRUE (edited->getNoteDnaLockStore().getController().setLock (60, kCutoff, 1, 0.0f, &error)) << error;
    const auto a = renderBlock (*edited);
    const auto b = renderBlock (*reference);
    const auto first = firstDifference (a, b);
    // This has to come before the upper bound: -1, meaning no difference, would also pass a check
    // for less than 16.
    ASSERT_GE (first, 0) << "the lock was not heard";
    EXPECT_LT (first, 16);
}

TEST (NoteDnaProcessor, ALockChangesOnlyItsNotesSound)
{
    auto edited = makeProcessor();
    auto reference = makeProcessor();
    // The lock is in place before any note starts, so this covers a note that begins locked rather
    // than one edited while it sounds.
    ASSERT_TRUE (edited->getNoteDnaLockStore().getController().setLock (60, kCutoff, 1, 0.0f));

    auto a = renderBlock (*edited, noteOn (64));
    auto b = renderBlock (*reference, noteOn (64));
    EXPECT_EQ (firstDifference (a, b), -1) << "note 64 holds no lock";

    // Note 64 is still held in both processors and was just shown to be equal, so what differs in
    // this block comes from note 60.
    a = renderBlock (*edited, noteOn (60));
    b = renderBlock (*reference, noteOn (60));
    EXPECT_GE (firstDifference (a, b), 0) << "note 60's cutoff is locked";
}

TEST (NoteDnaProcessor, AnAbsoluteLockSoundsAsTheParameterSetToTheSameValue)
{
    // Note 60's cutoff locked a quarter up its range: the note sounds as it does with the cutoff
    // parameter there (the same skewed law), and unlike the note with its open cutoff.
    auto locked = makeProcessor();
    auto closed = makeProcessor();
    // Three processors play one note: one with the lock, one with the parameter moved for the
    // whole sound, and one left alone as the measure of how much the cutoff matters.
    auto open = makeProcessor();
    ASSERT_TRUE (locked->getNoteDnaLockStore().getController().setLock (60, kCutoff, 1, 0.25f));
    // setValueNotifyingHost takes a normalised value from 0 to 1, the same scale as an absolute
    // lock, so 0.25 means the same position in both.
    closed->parameters.getParameter ("FILTER1_CUTOFF")->setValueNotifyingHost (0.25f);

    double openEnergy = 0.0, changedEnergy = 0.0;
    float largestGap = 0.0f;
    // The note starts in block 1, after a whole block has run with the changed parameter, and is
    // then followed for seven blocks in all.
    for (int block = 0; block < 8; ++block)
    {
        const auto a = renderBlock (*locked, block == 1 ? noteOn (60) : juce::MidiBuffer {});
        const auto b = renderBlock (*closed, block == 1 ? noteOn (60) : juce::MidiBuffer {});
        const auto c = renderBlock (*open, block == 1 ? noteOn (60) : juce::MidiBuffer {});
        for (int i = 0; i < kBlock; ++i)
        {
            // The largest gap compares lock with parameter, while the two sums compare lock with
            // the open sound. All three read the left channel only.
            largestGap = std::max (largestGap, std::abs (a.getSample (0, i) - b.getSample (0, i)));
            openEnergy += (double) c.getSample (0, i) * c.getSample (0, i);
            // The energy of the difference signal, not the difference of two energies, so a change
            // of phase or shape counts even where the loudness stays the same.
            changedEnergy += juce::square ((double) a.getSample (0, i) - c.getSample (0, i));
        }
    }
    // Without this check silence would pass the gap test below, since two silent outputs have no
    // gap.
    ASSERT_GT (openEnergy, 1.0e-3) << "the note sounds";
    EXPECT_LT (largestGap, 1.0e-5f) << "the lock and the parameter give the same cutoff";
    // The bound scales with the note: an open energy of 2.0 asks for a difference energy above
    // 0.2.
    EXPECT_GT (changedEnergy, openEnergy * 0.1) << "the lock changes the note by far more than a trace";
}

TEST (NoteDnaProcessor, AnActionAndAGestureAreOneUndoStepEach)
{
    auto processor = makeProcessor();
    auto& controller = processor->getNoteDnaLockStore().getController();
    // A reference to the live history, so each later check reads its present state; steps is a
    // copied count and stays as the baseline.
    const auto& history = processor->getSoundState().getUndoHistory();
    const auto steps = history.getUndoStack().size();

    // With no gesture open, setLock makes a transaction of its own and leaves one step.
    ASSERT_TRUE (controller.setLock (60, kCutoff, 1, 0.2f));
    EXPECT_EQ (history.getUndoStack().size(), steps + 1);

    // Between beginEdit and endEdit the five writes, 0.0 to 0.4, join one open transaction. It
    // becomes a step only at endEdit, which makes two steps in all: one for the single edit and
    // one for the gesture.
    controller.beginEdit ("Note DNA Write");
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE (controller.setLock (60, kCutoff, 1, 0.1f * (float) i));
    EXPECT_TRUE (history.isTransactionOpen());
    controller.endEdit();
    EXPECT_FALSE (history.isTransactionOpen());
    EXPECT_EQ (history.getUndoStack().size(), steps + 2);

    // A refused edit leaves no step behind.
    EXPECT_FALSE (controller.setLock (60, kCutoff, 1, 5.0f));
    // The refused value 5.0 lies outside the 0 to 1 of an absolute lock. The transaction must be
    // closed again as well, or the next edit would fall into it.
    EXPECT_FALSE (history.isTransactionOpen());
    EXPECT_EQ (history.getUndoStack().size(), steps + 2);
}

TEST (NoteDnaProcessor, LocksSurviveAHostSaveAndRestore)
{
    auto source = makeProcessor();
    auto& controller = source->getNoteDnaLockStore().getController();
    // One relative continuous lock and one discrete lock on another note, so both kinds of node go
    // through the blob.
    ASSERT_TRUE (controller.setLock (60, kCutoff, 0, -0.4f));
    ASSERT_TRUE (controller.setDiscreteLock (72, 183, 2));

    const auto blob = OMBRIX::Testing::saveState (*source);
    auto restored = makeProcessor();
    restored->setStateInformation (blob.getData(), (int) blob.getSize());
    // Lets the message thread run what the restore has queued before the locks are read.
    OMBRIX::Testing::pumpMessages (50);

    auto& after = restored->getNoteDnaLockStore().getController();
    const auto locks = after.getNoteLocks (60);
    ASSERT_EQ (locks.size(), 1u);
    EXPECT_EQ (locks[0].targetText, "FILTER1_CUTOFF");
    EXPECT_FLOAT_EQ (locks[0].value, -0.4f);
    // The discrete lock is checked by its effective choice, which is what the note plays.
    EXPECT_EQ (after.getEffectiveDiscreteIndex (72, 183), 2);

    // The tree and the published table are checked separately: locks could be back in the tree and
    // still not have reached the table the audio thread reads.
    const auto* table = restored->getNoteDnaLockStore().getPublicationPool().getCurrent();
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->table.notes[60].count, 1);
    EXPECT_EQ (table->table.notes[72].count, 1);
    // The count would match for any single lock; equal content hashes show that the compiled
    // content is the same as in the source.
    EXPECT_EQ (table->table.notes[60].contentHash, source->getNoteDnaLockStore().getPublicationPool().getCurrent()->table.notes[60].contentHash);

    // A state whose Note DNA is of another schema is refused and the previous locks stay.
    const auto foreign = OMBRIX::Testing::editedBlob (blob, [] (juce::XmlElement& xml)
                                                      { xml.getChildByName ("NoteDNA")->setAttribute ("version", 2); });
    // Only the version attribute differs from the blob accepted above, so a refusal can come from
    // nothing else.
    restored->setStateInformation (foreign.getData(), (int) foreign.getSize());
    OMBRIX::Testing::pumpMessages (50);
    // The same controller reference is read after a second restore, so the controller must outlive
    // a change of state.
    EXPECT_EQ (after.getNoteLocks (60).size(), 1u);
    EXPECT_EQ (restored->getNoteDnaLockStore().getPublicationPool().getCurrent()->table.notes[60].count, 1);
}

TEST (NoteDnaProcessor, LocksSurviveAPresetSaveAndLoad)
{
    // Starts from an empty user presets folder, so a preset left by an earlier run cannot share
    // the name saved below.
    const auto user = ombrix::getUserPresetsFolder();
    user.deleteRecursively();

    auto processor = makeProcessor();
    auto reference = makeProcessor();
    auto& controller = processor->getNoteDnaLockStore().getController();
    auto& manager = processor->getPresetManager();
    ASSERT_TRUE (controller.setLock (60, kCutoff, 1, 0.0f));
    // Copied out now, because the edits below replace the current publication.
    const auto savedHash = processor->getNoteDnaLockStore().getPublicationPool().getCurrent()->table.notes[60].contentHash;

    PresetManager::SaveResult saved;
    manager.saveNewUserPreset ("Locked Sixty", [&saved] (const PresetManager::SaveResult& result)
                               { saved = result; });
    // The result is read straight after the call, so the test relies on the callback having run
    // before saveNewUserPreset returns.
    ASSERT_EQ (saved.status, PresetManager::Saved) << saved.message;

    // Other locks replace the saved ones; the load must bring back exactly the preset's.
    ASSERT_TRUE (controller.clearAllLocks());
    // A lock on a note the preset leaves free: if the load merged instead of replacing, it would
    // still be there afterwards.
    ASSERT_TRUE (controller.setDiscreteLock (72, 183, 2));
    // Proves that the saved lock has left the published table; otherwise its presence after the
    // load would show nothing.
    ASSERT_EQ (processor->getNoteDnaLockStore().getPublicationPool().getCurrent()->table.notes[60].count, 0);

    auto info = ombrix::readPresetMetadata (saved.file);
    // The metadata comes from the file just written, and the name from the save result, so the
    // load uses the name the manager reported.
    info.name = saved.presetName;
    juce::String error;
    ASSERT_TRUE (manager.loadPreset (info, manager.getCurrentSlot(), &error)) << error;

    const auto locks = controller.getNoteLocks (60);
    ASSERT_EQ (locks.size(), 1u);
    EXPECT_EQ (locks[0].targetText, "FILTER1_CUTOFF");
    // The lock set after the save is gone, so the load replaces the whole set of locks.
    EXPECT_TRUE (controller.getNoteLocks (72).empty());

    const auto* table = processor->getNoteDnaLockStore().getPublicationPool().getCurrent();
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->table.notes[60].count, 1);
    EXPECT_EQ (table->table.notes[60].contentHash, savedHash);
    EXPECT_EQ (table->table.notes[72].count, 0);

    // The reference has neither locks nor a loaded preset. The preset was saved from the same
    // starting sound, so the lock on note 60 should be the only difference between the two.
    auto a = renderBlock (*processor, noteOn (64));
    auto b = renderBlock (*reference, noteOn (64));
    EXPECT_EQ (firstDifference (a, b), -1) << "note 64 holds no lock after the load";

    a = renderBlock (*processor, noteOn (60));
    b = renderBlock (*reference, noteOn (60));
    EXPECT_GE (firstDifference (a, b), 0) << "the loaded lock on note 60 is not heard";

    // A failed ASSERT returns before this line; the deletion at the start of the test clears what
    // such a run leaves.
    user.deleteRecursively();
}

TEST (NoteDnaProcessor, ARestoreFromAHostThreadPublishesItsLocks)
{
    auto source = makeProcessor();
    ASSERT_TRUE (source->getNoteDnaLockStore().getController().setLock (60, 3, 1, 0.0f)); // OSC1_LEVEL
    const auto blob = OMBRIX::Testing::saveState (*source);

    // A host thread queues the blob; the processor applies it on its message thread.
    auto restored = makeProcessor();
    std::thread host ([&]
                      { restored->setStateInformation (blob.getData(), (int) blob.getSize()); });
    // Joining first means the call has returned before any message is pumped, and the blob,
    // captured by reference, outlives its use on that thread.
    host.join();

    // Polls instead of waiting a fixed time: it stops as soon as a lock shows up and gives up
    // after 40 rounds of 25 ms, about one second.
    for (int i = 0; i < 40 && restored->getNoteDnaLockStore().getController().getNoteLocks (60).empty(); ++i)
    {
        // Blocks go on being rendered while the restore is pending, as they would in a running
        // host.
        renderBlock (*restored);
        OMBRIX::Testing::pumpMessages (25);
    }

    // Also catches the loop running out, since the list is then still empty.
    EXPECT_EQ (restored->getNoteDnaLockStore().getController().getNoteLocks (60).size(), 1u);
    EXPECT_EQ (restored->getNoteDnaLockStore().getPublicationPool().getCurrent()->table.notes[60].count, 1);
}

TEST (NoteDnaProcessor, TheVst3KeepsTheLocksOfARestoredStateInItsOwnSave)
{
    auto source = makeProcessor();
    ASSERT_TRUE (source->getNoteDnaLockStore().getController().setLock (60, 3, 1, 0.0f));  // OSC1_LEVEL
    // A second lock on the same note lets the child count at the end show that both were kept.
    ASSERT_TRUE (source->getNoteDnaLockStore().getController().setLock (60, 12, 1, 0.0f)); // OSC2_LEVEL
    const auto locked = OMBRIX::Testing::saveState (*source);

    juce::String error;
    auto plugin = OMBRIX::Testing::loadOmbrixVst3 (kRate, kBlock, error);
    ASSERT_NE (plugin, nullptr) << error;
    plugin->setPlayConfigDetails (0, 2, kRate, kBlock);
    plugin->prepareToPlay (kRate, kBlock);

    // The VST3 host keeps the plug-in's own blob as the base64 text of its "IComponent" element.
    const auto hostState = OMBRIX::Testing::editedBlob (OMBRIX::Testing::saveState (*plugin), [&locked] (juce::XmlElement& xml)
                                                        {
                                                            auto* element = xml.getChildByName ("IComponent");
                                                            // The old text has to go first, or the element would
                                                            // hold two encoded blobs in a row.
                                                            element->deleteAllTextElements();
                                                            element->addTextElement (locked.toBase64Encoding()); });
    plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());

    // Gives both sides a chance to take up the state: three audio blocks, with 30 ms of messages
    // after each.
    for (int i = 0; i < 3; ++i)
    {
        juce::AudioBuffer<float> buffer (2, kBlock);
        juce::MidiBuffer none;
        plugin->processBlock (buffer, none);
        OMBRIX::Testing::pumpMessages (30);
    }

    // The way back has two layers: the host's XML holds the component as text, and that text
    // decodes to the blob whose XML holds the NoteDNA node.
    const auto saved = OMBRIX::Testing::xmlOf (OMBRIX::Testing::saveState (*plugin));
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (saved->getChildByName ("IComponent"), nullptr);
    juce::MemoryBlock component;
    // This must be JUCE's own decoder, because toBase64Encoding writes the byte count ahead of the
    // data and uses its own alphabet.
    component.fromBase64Encoding (saved->getChildByName ("IComponent")->getAllSubText());
    const auto componentXml = OMBRIX::Testing::xmlOf (component);
    ASSERT_NE (componentXml, nullptr);
    const auto* noteDna = componentXml->getChildByName ("NoteDNA");
    ASSERT_NE (noteDna, nullptr);
    ASSERT_NE (noteDna->getChildByName ("Note"), nullptr);
    EXPECT_EQ (noteDna->getChildByName ("Note")->getIntAttribute ("midi"), 60);
    // One child for each of the two locks set on the source.
    EXPECT_EQ (noteDna->getChildByName ("Note")->getNumChildElements(), 2);
    plugin->releaseResources();
}
