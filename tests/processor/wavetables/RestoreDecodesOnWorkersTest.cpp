// A restore that names a user table the instance has not decoded yet, as
// its selection or as a Mutate's source, returns without decoding it: the
// file is decoded on a worker while the voices keep their table, a save
// meanwhile still names the table, and the table (or its Mutate) plays once
// the worker is done. A later restore supersedes the wait, and a file that
// gives no table counts as missing. A user's own choice of such a table, or
// Mutate of it, waits for the worker the same way.
#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/WavetableFiles.h"

#include <chrono>
#include <memory>
#include <thread>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Voice;

namespace
{
using OMBRIX::Testing::writeWavetableFile;

// Every test starts with a user wavetable on disk and a source processor that lists it but has not
// decoded it. Tests of a restore save a sound from source and load it into a second processor;
// tests of a user's choice mostly act on source itself.
class RestoreDecodesOnWorkers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file has to exist before the processor is built, so that the slot lookup below finds
        // it. It holds 4 frames, the count by which later checks recognise this table.
        ASSERT_TRUE (writeWavetableFile (mineFile, 4, 5));
        source = std::make_unique<TarnwickAudioProcessor>();
        mineSlot = source->getOscillatorTables().getCatalogue().findSlotForStableId (mineId());
        // A slot above 34 shows that the id was found as a user table, and keeps it apart from the
        // factory slots 3, 5 and 7 that the tests select.
        ASSERT_GT (mineSlot, 34);
    }

    // The id contains the full path, so it stays the same when the file's content is replaced in
    // place, and a second processor finds the file by it.
    juce::String mineId() const { return "user:wavetable:" + mineFile.getFullPathName(); }

    /** The sound of source with oscillator 1 on the user table. */
    juce::MemoryBlock soundOnMine()
    {
        // The sound is saved right after the choice, without waiting for the worker. It therefore
        // names the table by its id, while the content hash, which arrives with the decoded table,
        // is still empty.
        source->getWavetableSelection().selectOscillatorWavetable (1, mineSlot);
        return save (*source);
    }

    /** The sound of source with oscillator 1 on factory slot 3, mutated from the user table. */
    juce::MemoryBlock soundMutatingMine()
    {
        // The selection stays on a factory table, so in the restored processor the Mutate source
        // is what has to wait for a decode.
        source->getWavetableSelection().selectOscillatorWavetable (1, 3);
        source->parameters.getParameter ("OSC1_MUTATE_AMOUNT")->setValueNotifyingHost (0.6f);
        auto& state = source->parameters.state;
        // The recipe is written straight into the state instead of being made by a Mutate call,
        // which fixes the seed at 4321 and makes the result repeatable.
        state.setProperty ("OSC1_IS_MUTATED", true, nullptr);
        state.setProperty ("OSC1_MUTATE_SRC_TABLE", mineSlot, nullptr);
        state.setProperty ("OSC1_MUTATE_SRC_STABLE_ID", mineId(), nullptr);
        state.setProperty ("OSC1_MUTATE_SEED", (juce::int64) 4321, nullptr);
        // This reads the properties set above, so it has to come after the last of them.
        source->getTableMutation().syncMutateStateFromState();
        // EXPECT is used because ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE (waitUntilSettled (*source));
        return save (*source);
    }

    static juce::MemoryBlock save (TarnwickAudioProcessor& p)
    {
        juce::MemoryBlock blob;
        p.getStateInformation (blob);
        return blob;
    }

    static juce::String property (const juce::MemoryBlock& blob, const char* name)
    {
        // An unreadable blob and an absent attribute both give an empty string, so a test that
        // expects a value also checks that the blob could be read.
        const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
        return xml != nullptr ? xml->getStringAttribute (name) : juce::String();
    }

    static void restore (TarnwickAudioProcessor& p, const juce::MemoryBlock& blob) { p.setStateInformation (blob.getData(), (int) blob.getSize()); }

    static bool isPending (TarnwickAudioProcessor& p)
    {
        // Oscillator 1 can wait in two ways, for its selected table or for its Mutate, and it
        // counts as settled when neither is left.
        return p.getOscillatorTables().isTableDecodePending (1) || p.getTableMutation().isMutatePending (1);
    }

    /** Runs the message loop and the timer until no decode or Mutate of oscillator 1 waits; false after 30 s. */
    static bool waitUntilSettled (TarnwickAudioProcessor& p)
    {
        // The steady clock does not jump with changes to the system time, so the 30 s limit holds
        // whatever happens to the wall clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        while (isPending (p))
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            // The test runs 2 ms of message loop and then one timer tick by hand, so that results
            // handed over by either route are taken up before the next look.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
            p.getProcessorTimer().tick();
        }

        return true;
    }

    /** True when every voice's wavetable oscillator 1 holds table. */
    static bool everyVoicePlays (TarnwickAudioProcessor& p, const std::shared_ptr<WavetableSet>& table)
    {
        // Tables are compared by pointer, so an equal copy would not count. A voice of another
        // type makes the answer false, and with no voices at all it is true. Index 0 is oscillator
        // 1 here.
        for (int v = 0; v < p.getSynth().getNumVoices(); ++v)
            if (auto* voice = dynamic_cast<SynthVoice*> (p.getSynth().getVoice (v)); voice == nullptr || voice->getOscillatorWavetable (0) != table)
                return false;

        return true;
    }

    // Voice 0 stands for the rest: tests take its table before a change and then hand it to
    // everyVoicePlays to check the other voices against it.
    static std::shared_ptr<WavetableSet> voiceTable (TarnwickAudioProcessor& p)
    {
        auto* voice = dynamic_cast<SynthVoice*> (p.getSynth().getVoice (0));
        return voice != nullptr ? voice->getOscillatorWavetable (0) : nullptr;
    }

    // mineSlot was looked up in source but is used for other processors too. That relies on their
    // catalogues giving the file the same number, also after Other.wav is added next to it.
    bool isMineDecoded (TarnwickAudioProcessor& p) const { return p.getOscillatorTables().getCatalogue().getCatalogEntryForSlot (mineSlot).loaded; }

    // The order of these members matters. mineFile is initialised from folders, and since members
    // are destroyed in reverse, source is gone before the folders are.
    OMBRIX::Testing::ScopedCatalogueFolders folders;
    juce::File mineFile = folders.userWavetables().getChildFile ("Mine.wav");
    std::unique_ptr<TarnwickAudioProcessor> source;
    int mineSlot = 0;
};
} // namespace

TEST_F (RestoreDecodesOnWorkers, ASelectedUserTableIsDecodedOnAWorkerWhileTheVoicesKeepTheirTable)
{
    const auto sound = soundOnMine();
    TarnwickAudioProcessor restored;
    // A new processor already has a table in its voices; this pointer is what they must still hold
    // while the decode waits.
    const auto before = voiceTable (restored);

    restore (restored, sound);

    // Back from the restore, nothing was decoded on this thread.
    EXPECT_FALSE (isMineDecoded (restored));
    // The message loop has not run since the restore, so these checks see the state exactly as
    // setStateInformation left it.
    EXPECT_TRUE (restored.getOscillatorTables().isTableDecodePending (1));
    EXPECT_TRUE (everyVoicePlays (restored, before));
    EXPECT_TRUE (restored.getWavetableSelection().getMissingTableName (1).isEmpty()) << "pending is not missing";

    // A save meanwhile names the table as the sound did.
    const auto meanwhile = save (restored);
    for (const auto* name : { "OSC1_WT_STABLE_ID", "OSC1_WT_CONTENT_HASH" })
        EXPECT_EQ (property (meanwhile, name), property (sound, name)) << name;

    ASSERT_TRUE (waitUntilSettled (restored));
    // The slot is read after the wait, when it holds the decoded set. Its 4 frames show that the
    // content came from the file written in SetUp.
    const auto mine = restored.getOscillatorTables().getWavetableForSlot (mineSlot - 1);
    ASSERT_TRUE (isMineDecoded (restored));
    EXPECT_EQ (mine->frames.size(), 4u);
    EXPECT_TRUE (everyVoicePlays (restored, mine));
    EXPECT_EQ (restored.getOscillatorTables().getCurrentOscillatorTable (1), mine);
}

TEST_F (RestoreDecodesOnWorkers, AMutateOfAnUndecodedUserTableIsBuiltOnceTheWorkerDecodedIt)
{
    const auto sound = soundMutatingMine();
    // getMutatedTableInUse and isMutatedTableInUse count oscillators from 0, whereas
    // isMutatePending counts from 1; both mean oscillator 1 here.
    const auto expected = source->getTableMutation().getMutatedTableInUse (0);
    ASSERT_NE (expected, nullptr);
    // The selected table is factory slot 3, so the frame count is what tells that the Mutate was
    // built from the user table and not from the selection.
    ASSERT_EQ (expected->frames.size(), 4u) << "built from the user table";

    TarnwickAudioProcessor restored;
    const auto before = voiceTable (restored);
    restore (restored, sound);

    EXPECT_FALSE (isMineDecoded (restored));
    EXPECT_TRUE (restored.getTableMutation().isMutatePending (1));
    EXPECT_FALSE (restored.getTableMutation().isMutatedTableInUse (0));
    // The voices need some table while the Mutate waits, but not necessarily the one from before,
    // because the restore also selects factory slot 3.
    EXPECT_NE (voiceTable (restored), nullptr);

    const auto meanwhile = save (restored);
    for (const auto* name : { "OSC1_IS_MUTATED", "OSC1_MUTATE_SRC_STABLE_ID", "OSC1_MUTATE_SEED" })
        EXPECT_EQ (property (meanwhile, name), property (sound, name)) << name;

    ASSERT_TRUE (waitUntilSettled (restored));
    const auto mutated = restored.getTableMutation().getMutatedTableInUse (0);
    ASSERT_NE (mutated, nullptr);
    EXPECT_TRUE (isMineDecoded (restored));
    ASSERT_EQ (mutated->frames.size(), expected->frames.size());
    // The two processors own separate sets, so the frames are compared by value. The same source,
    // the amount 0.6 and the seed 4321 must give the same samples again.
    EXPECT_EQ (mutated->frames, expected->frames) << "the same Mutate as the saved sound's";
    EXPECT_TRUE (everyVoicePlays (restored, mutated));
    EXPECT_NE (mutated, before);
}

TEST_F (RestoreDecodesOnWorkers, ALaterRestoreSupersedesTheWaitAndNothingStaleIsInstalled)
{
    // The three sounds come from one processor in turn, each built on the state the one before
    // left behind, so their order matters.
    const auto onMine = soundOnMine();
    const auto mutatingMine = soundMutatingMine();
    // The Mutate is ended both in use and in the state. If the flag stayed in the state, the third
    // sound would be saved as mutated and would not be a plain factory sound.
    source->getTableMutation().deactivateMutatedTables();
    source->parameters.state.removeProperty ("OSC1_IS_MUTATED", nullptr);
    source->getWavetableSelection().selectOscillatorWavetable (1, 7);
    const auto onFactory = save (*source);

    // The first restore leaves a table decode waiting in one round and a Mutate in the other; the
    // second restore has to cancel either kind.
    for (const auto* first : { &onMine, &mutatingMine })
    {
        TarnwickAudioProcessor restored;
        restore (restored, *first);
        ASSERT_TRUE (isPending (restored));
        restore (restored, onFactory);

        // The worker's table arrives after the second restore: it is kept in the catalogue, not played.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        // The loop watches the catalogue and not waitUntilSettled, because the second restore
        // already ends the wait while the worker may still be decoding. Settled would then be true
        // before the stale table has arrived.
        while (! isMineDecoded (restored) && std::chrono::steady_clock::now() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);

        ASSERT_TRUE (isMineDecoded (restored));

        // Twenty ticks about 5 ms apart give a stale table or Mutate some 100 ms to show up,
        // before the checks that neither was installed.
        for (int i = 0; i < 20; ++i)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
            restored.getProcessorTimer().tick();
        }

        // Index 6 is slot 7, the factory table of the second restore, and its saved id ends in
        // slot_07 to match.
        const auto factory = restored.getOscillatorTables().getWavetableForSlot (6);
        EXPECT_FALSE (isPending (restored));
        EXPECT_FALSE (restored.getTableMutation().isMutatedTableInUse (0));
        EXPECT_TRUE (everyVoicePlays (restored, factory));
        EXPECT_EQ (property (save (restored), "OSC1_WT_STABLE_ID"), "ombrix.factory.procedural.slot_07");
    }
}

TEST_F (RestoreDecodesOnWorkers, AFileThatGivesNoTableCountsAsMissingAndKeepsItsId)
{
    const auto sound = soundOnMine();
    // The source processor goes before the file is overwritten, so that the restored one is alone
    // in reading the new content.
    source.reset();
    // The path stays the same, so the restored id still leads to a slot and the failure comes from
    // the decode, not from the lookup.
    ASSERT_TRUE (mineFile.replaceWithText ("not a wave file"));

    TarnwickAudioProcessor restored;
    restore (restored, sound);
    EXPECT_TRUE (restored.getOscillatorTables().isTableDecodePending (1));
    // A failed decode has to end the wait as well; if it stayed pending, this would run into the
    // 30 s limit.
    ASSERT_TRUE (waitUntilSettled (restored));

    EXPECT_EQ (restored.getWavetableSelection().getMissingTableName (1), "Mine.wav");
    EXPECT_EQ (restored.getOscillatorTables().getCurrentOscillatorTable (1)->name, "Basic Shapes");
    const auto again = save (restored);
    for (const auto* name : { "OSC1_WT_STABLE_ID", "OSC1_WT_CONTENT_HASH" })
        EXPECT_EQ (property (again, name), property (sound, name)) << name;
}

TEST_F (RestoreDecodesOnWorkers, AChoiceOfAnUndecodedUserTableReturnsAtOnceAndPlaysItOnceTheWorkerDecodedIt)
{
    // The voices' table is taken before the choice, since the choice must leave it in place until
    // the worker is done.
    const auto before = voiceTable (*source);
    source->getWavetableSelection().selectOscillatorWavetable (1, mineSlot);

    EXPECT_FALSE (isMineDecoded (*source)) << "decoded on the calling thread";
    EXPECT_TRUE (source->getOscillatorTables().isTableDecodePending (1));
    EXPECT_TRUE (everyVoicePlays (*source, before));

    // A save meanwhile names the chosen table by its id; the file's content hash, which only the worker reads,
    // arrives with the table, so the choice never reads the whole file on this thread.
    const auto meanwhile = save (*source);
    EXPECT_EQ (property (meanwhile, "OSC1_WT_STABLE_ID"), mineId());
    EXPECT_TRUE (property (meanwhile, "OSC1_WT_CONTENT_HASH").isEmpty());

    ASSERT_TRUE (waitUntilSettled (*source));
    const auto mine = source->getOscillatorTables().getWavetableForSlot (mineSlot - 1);
    ASSERT_TRUE (isMineDecoded (*source));
    EXPECT_EQ (mine->frames.size(), 4u);
    EXPECT_TRUE (everyVoicePlays (*source, mine));
    EXPECT_EQ (source->getOscillatorTables().getSelectedSlot (0), mineSlot);
    // The saved hash is lower-case hex without spaces, so the expected digest is brought into the
    // same form before comparing.
    EXPECT_EQ (property (save (*source), "OSC1_WT_CONTENT_HASH"), juce::SHA256 (mineFile).toHexString().removeCharacters (" ").toLowerCase());

    // The saved id alone finds the table again, as a sound saved before the hashes does.
    TarnwickAudioProcessor restored;
    // This blob was saved while the decode waited, so it has the id but an empty hash, and the
    // lookup has the id alone to go by.
    restored.setStateInformation (meanwhile.getData(), (int) meanwhile.getSize());
    ASSERT_TRUE (waitUntilSettled (restored));
    EXPECT_EQ (restored.getOscillatorTables().getSelectedSlot (0), mineSlot);
}

TEST_F (RestoreDecodesOnWorkers, ASecondChoiceWhileADecodeWaitsSupersedesIt)
{
    const auto otherFile = folders.userWavetables().getChildFile ("Other.wav");
    // The file is written before each processor below is built, so their catalogues list it. Its 6
    // frames tell it apart from the 4 of the first table.
    ASSERT_TRUE (writeWavetableFile (otherFile, 6, 9));

    // A factory table needs no decode, so the first round replaces a wait with a table at hand.
    // The second round has two decodes under way, and the result must not depend on which one
    // finishes first.
    for (const auto secondIsFactory : { true, false })
    {
        TarnwickAudioProcessor p;
        auto& tables = p.getOscillatorTables();
        const auto otherSlot = tables.getCatalogue().findSlotForStableId ("user:wavetable:" + otherFile.getFullPathName());
        ASSERT_GT (otherSlot, 34);
        const auto second = secondIsFactory ? 7 : otherSlot;

        p.getWavetableSelection().selectOscillatorWavetable (1, mineSlot);
        ASSERT_TRUE (tables.isTableDecodePending (1));
        // The second choice follows at once, with no message loop in between, so the first decode
        // cannot have been taken up yet.
        p.getWavetableSelection().selectOscillatorWavetable (1, second);

        // The first choice's table arrives after the second choice: it is kept in the catalogue, not played.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        while (! isMineDecoded (p) && std::chrono::steady_clock::now() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);

        ASSERT_TRUE (isMineDecoded (p));
        // The first table has arrived by now, but in the second round the chosen one may still be
        // decoding, so this wait is needed as well.
        ASSERT_TRUE (waitUntilSettled (p));
        const auto played = tables.getWavetableForSlot (second - 1);
        EXPECT_EQ (tables.getSelectedSlot (0), second);
        // For a factory table the frame count is not checked; the condition is then true by its
        // first half.
        EXPECT_TRUE (secondIsFactory || played->frames.size() == 6u) << "the other user table";
        EXPECT_TRUE (everyVoicePlays (p, played)) << "second choice " << second;
        EXPECT_EQ (property (save (p), "OSC1_WT_STABLE_ID"), tables.getCatalogue().getCatalogEntryForSlot (second).stableId);
    }
}

TEST_F (RestoreDecodesOnWorkers, AChoiceOfAFileThatGivesNoTableGoesBackToTheTableBefore)
{
    source->getWavetableSelection().selectOscillatorWavetable (1, 5);
    // Index 4 is slot 5, the table that has to come back after the failed choice.
    const auto factory = source->getOscillatorTables().getWavetableForSlot (4);
    const auto factoryId = property (save (*source), "OSC1_WT_STABLE_ID");
    // The file is spoiled after source listed it and before anything decoded it, so the slot can
    // still be chosen and fails in the worker.
    ASSERT_TRUE (mineFile.replaceWithText ("not a wave file"));

    source->getWavetableSelection().selectOscillatorWavetable (1, mineSlot);
    EXPECT_TRUE (source->getOscillatorTables().isTableDecodePending (1));
    ASSERT_TRUE (waitUntilSettled (*source));

    // A failed choice ends differently from a failed restore: the selection returns to slot 5 with
    // its own id and nothing is reported missing, whereas the restore keeps the user table's id
    // and reports its name.
    EXPECT_EQ (source->getOscillatorTables().getSelectedSlot (0), 5);
    EXPECT_TRUE (everyVoicePlays (*source, factory));
    EXPECT_EQ (property (save (*source), "OSC1_WT_STABLE_ID"), factoryId);
    EXPECT_TRUE (source->getWavetableSelection().getMissingTableName (1).isEmpty());
}

TEST_F (RestoreDecodesOnWorkers, AUserMutateOfAnUndecodedTableIsBuiltOnceTheWorkerDecodedIt)
{
    source->parameters.getParameter ("OSC1_MUTATE_AMOUNT")->setValueNotifyingHost (0.6f);
    // The selection is still waiting when Mutate is called, so the table and its Mutate both
    // depend on the same undecoded file.
    source->getWavetableSelection().selectOscillatorWavetable (1, mineSlot);
    ASSERT_FALSE (isMineDecoded (*source));

    // True here means that the Mutate was accepted. The mutated table does not exist yet, as the
    // checks below show.
    ASSERT_TRUE (source->getTableMutation().mutateOscillatorWavetable (1, false));
    EXPECT_FALSE (isMineDecoded (*source)) << "decoded on the calling thread";
    EXPECT_TRUE (source->getTableMutation().isMutatePending (1));
    EXPECT_FALSE (source->getTableMutation().isMutatedTableInUse (0));

    // The recipe is stored at once, as when the source was at hand.
    const auto meanwhile = save (*source);
    EXPECT_EQ (property (meanwhile, "OSC1_MUTATE_SRC_STABLE_ID"), mineId());
    EXPECT_TRUE (property (meanwhile, "OSC1_MUTATE_SEED").isNotEmpty());

    ASSERT_TRUE (waitUntilSettled (*source));
    const auto mutated = source->getTableMutation().getMutatedTableInUse (0);
    ASSERT_NE (mutated, nullptr);
    EXPECT_EQ (mutated->frames.size(), 4u) << "built from the user table";
    EXPECT_TRUE (everyVoicePlays (*source, mutated));
    // The seed is the one saved while the Mutate was waiting, so the late build used the stored
    // recipe and did not draw a new one.
    EXPECT_EQ (property (save (*source), "OSC1_MUTATE_SEED"), property (meanwhile, "OSC1_MUTATE_SEED"));
}
