// The processor's Mutate actions: the stored slot and seed and the table
// they rebuild, deterministic seeds (derived, reused, and replaced when the
// hash is 0), superseded results, the Forge Mutate, the auto-mutate switch,
// and the Forge file load; and the mutation on its own, without a processor.
#include "engine/forge/MutationJobs.h"
#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/MutateEngine.h"
#include "engine/wavetable/MutateSeeds.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/ProcessorTimer.h"
#include "processor/forge/ForgeHandover.h"
#include "processor/wavetables/TableMutation.h"
#include "support/ParameterHost.h"
#include "support/ProcessorFixture.h"
#include "support/ScopedTestFolder.h"
#include "support/WavetableFiles.h"

#include <chrono>
#include <cmath>
#include <thread>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Forge;

using namespace OMBRIX::Voice;

namespace
{
// Each test gets its own processor, with oscillator 1 ready for a Mutate. A Mutate stores its
// recipe (slot, seed, flag) in the state at once, but its table is built off the message thread
// and installed only by a timer tick. A test must therefore pump with one of the helpers below
// before it looks at the table.
class ProcessorMutate : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because setParameter needs the processor.
        ProcessorFixture::SetUp();
        setParameter ("OSC1_ENGINE_TYPE", 1.0f);
        setParameter ("OSC1_MUTATE_AMOUNT", 0.6f);
        setParameter ("OSC1_MUTATE_MODE", 2.0f);
    }

    /** Ticks the timer until the condition holds; false after 30 s. */
    bool tickUntil (const std::function<bool()>& condition)
    {
        // steady_clock keeps the limit valid even if the system time is changed during a run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        // The condition is tested before the first tick, so one that already holds returns without
        // running the timer.
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            // The pause gives the worker time to build; the tick after it, on this thread, is what
            // installs a finished result.
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
            processor->getProcessorTimer().tick();
        }

        return true;
    }

    /** Ticks until oscillator 1 plays a table other than before. */
    std::shared_ptr<WavetableSet> tickUntilNewTable (const std::shared_ptr<WavetableSet>& before, int oscillator = 1)
    {
        std::shared_ptr<WavetableSet> now;
        // Tables are compared by pointer, so a rebuilt table with equal frames still counts as
        // new. On a timeout the returned table is before itself, not null, so callers go on to
        // check its name or frames.
        tickUntil ([&]
                   { now = processor->getOscillatorTables().getCurrentOscillatorTable (oscillator); return now != before; });
        return now;
    }

    /** Runs the message loop until oscillator 1's chosen file is decoded on its worker (at most 10 s). */
    void waitForDecode()
    {
        for (int i = 0; i < 2000 && processor->getOscillatorTables().isTableDecodePending (1); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    /** Lets every queued job finish and be installed. */
    void settle()
    {
        // At least 30 x 20 ms = 0.6 s of ticks. A fixed wait suits tests that expect a result to
        // be dropped or to equal the old one, where no condition would show that it has arrived.
        for (int i = 0; i < 30; ++i)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
            processor->getProcessorTimer().tick();
        }
    }

    juce::var property (const char* name) const { return processor->parameters.state.getProperty (name); }

    /** The table oscillator 1 plays in another processor that restores this one's saved state, once the
        Mutate the restore asks for is built. */
    std::shared_ptr<WavetableSet> tablePlayedAfterRestoreElsewhere()
    {
        juce::MemoryBlock saved;
        processor->getStateInformation (saved);
        // A second processor shares nothing with the first but the saved bytes, so a matching
        // table can only come from the stored recipe and settings. It is destroyed on return; the
        // shared_ptr keeps its table alive.
        TarnwickAudioProcessor restored;
        restored.setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_TRUE (restored.getTableMutation().isMutatePending (1)) << "the restore rebuilds off the message thread";
        waitUntilTheMutateIsInstalled (restored);
        return restored.getOscillatorTables().getCurrentOscillatorTable (1);
    }

    /** Runs the message loop (a source file is decoded on a worker and installed there) and ticks p's timer
        until oscillator 1's Mutate being built is installed (at most 30 s). */
    static void waitUntilTheMutateIsInstalled (TarnwickAudioProcessor& p)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        // Reaching the time limit is not reported here; the caller's checks on the table or on
        // isMutatePending show it.
        while (p.getTableMutation().isMutatePending (1) && std::chrono::steady_clock::now() < deadline)
        {
            // Both pumps are needed: the message loop delivers a decoded source file, and the tick
            // installs the Mutate built from it.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
            p.getProcessorTimer().tick();
        }
    }

    // The catalogue reads a library of this test's own, so a user table can be a Mutate source.
    OMBRIX::Testing::ScopedCatalogueFolders folders;

    // Voices count oscillators from 0, so index 0 here is the oscillator that the processor's
    // calls name 1. Null if the voice is not a SynthVoice.
    std::shared_ptr<WavetableSet> voiceTable (int voice)
    {
        auto* synthVoice = dynamic_cast<SynthVoice*> (processor->getSynth().getVoice (voice));
        return synthVoice != nullptr ? synthVoice->getOscillatorWavetable (0) : nullptr;
    }
};

TEST_F (ProcessorMutate, AMutateStoresItsSlotAndSeedAndTheyRebuildTheSameTable)
{
    setParameter ("OSC1_WT_TABLE", 3.0f);
    // Taken before the Mutate, so that tickUntilNewTable has the old pointer to compare with.
    const auto source = processor->getOscillatorTables().getCurrentOscillatorTable (1);
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorWavetable (1, false));

    // Read before any tick: the recipe is in the state as soon as the call returns, while the old
    // table still plays.
    EXPECT_TRUE ((bool) property ("OSC1_IS_MUTATED"));
    EXPECT_EQ ((int) property ("OSC1_MUTATE_SRC_TABLE"), 3);
    const auto seed = (juce::int64) property ("OSC1_MUTATE_SEED");
    EXPECT_NE (seed, 0);

    const auto mutated = tickUntilNewTable (source);
    ASSERT_NE (mutated, nullptr);
    EXPECT_EQ (mutated->name, source->name + " (M)");
    EXPECT_FALSE (mutated->frames == source->frames);

    // Pointer equality: the voices share the one installed table instead of holding copies with
    // the same frames.
    for (int v = 0; v < processor->getSynth().getNumVoices(); ++v)
        EXPECT_EQ (voiceTable (v), mutated) << v;

    // A restore has only the stored slot and seed and the current settings: they give the same frames.
    const auto amount = processor->parameters.getRawParameterValue ("OSC1_MUTATE_AMOUNT")->load();
    // getWavetableForSlot counts from 0 and the parameter from 1, so slot 3 is index 2. The seed
    // is stored as a signed 64-bit value and cast back to unsigned, which keeps its bits.
    const auto rebuilt = OMBRIX::Wavetable::mutateWavetableSet (*processor->getOscillatorTables().getWavetableForSlot (2), 2, amount, (std::uint64_t) seed,
                                                                OMBRIX::Wavetable::readMutateSmfSettings (processor->parameters, 1));
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_TRUE (rebuilt->frames == mutated->frames);

    // And a saved sound restored elsewhere plays the same table.
    {
        const auto table = tablePlayedAfterRestoreElsewhere();
        ASSERT_NE (table, nullptr);
        EXPECT_TRUE (table->frames == mutated->frames);
    }

    // A deterministic Mutate while mutated reuses them, so an auto-mutate keeps the random result.
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorWavetable (1, true));
    // Had the seed been derived from the slot again, it would differ from the random one stored by
    // the first Mutate.
    EXPECT_EQ ((juce::int64) property ("OSC1_MUTATE_SEED"), seed);
    // The second result needs time to be installed, so that the comparison sees the table made
    // from the reused seed.
    settle();
    EXPECT_TRUE (processor->getOscillatorTables().getCurrentOscillatorTable (1)->frames == mutated->frames);
}

// Covers a source that is not in memory when the restore asks for it: the file has to be decoded
// first and the Mutate built after that.
TEST_F (ProcessorMutate, AMutatedUserTableIsRebuiltFromItsFileOnRestore)
{
    // A table of the user's library is decoded only when first chosen, so a restore must still
    // reach its frames, not a stand-in, to rebuild the same mutation.
    ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (folders.userWavetables().getChildFile ("Mine.wav"), 4, 5));
    // The file must exist before the processor is set up, or its catalogue would not list it. The
    // folders belong to the test object, not to SetUp, so they and the file survive this restart.
    TearDown();
    SetUp(); // a processor that lists the file
    // Slots count from 1, so the number of entries is also the last slot. The next line checks
    // that the user's file is the one there.
    const auto slot = (int) processor->getOscillatorTables().getCatalogue().getCatalogEntries().size();
    ASSERT_TRUE (processor->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (slot).stableId.startsWith ("user:wavetable:"));

    processor->getWavetableSelection().selectOscillatorWavetable (1, slot);
    // Without this wait, source could be read before the file's own frames are in place, and the
    // frame count below would not match the file.
    waitForDecode();
    const auto source = processor->getOscillatorTables().getCurrentOscillatorTable (1);
    ASSERT_NE (source, nullptr);
    ASSERT_EQ (source->frames.size(), 4u) << "the user file plays";
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorWavetable (1, false));
    EXPECT_EQ ((int) property ("OSC1_MUTATE_SRC_TABLE"), slot);
    const auto mutated = tickUntilNewTable (source);
    ASSERT_NE (mutated, nullptr);
    ASSERT_EQ (mutated->frames.size(), 4u);
    EXPECT_FALSE (mutated->frames == source->frames);

    // The other processor starts without the decoded file, so equal frames show that it read the
    // file before mutating.
    const auto table = tablePlayedAfterRestoreElsewhere();
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->name, mutated->name);
    EXPECT_TRUE (table->frames == mutated->frames);
}

// A slot is only a position and moves when files are added, so a restore has to find its source by
// the stable id stored beside the slot.
TEST_F (ProcessorMutate, AMutationIsRebuiltFromItsOwnTableAfterTheLibraryGainedAFile)
{
    ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (folders.userWavetables().getChildFile ("Mine.wav"), 4, 5));
    TearDown();
    SetUp();
    const auto slot = (int) processor->getOscillatorTables().getCatalogue().getCatalogEntries().size();
    processor->getWavetableSelection().selectOscillatorWavetable (1, slot);
    waitForDecode();
    const auto source = processor->getOscillatorTables().getCurrentOscillatorTable (1);
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorWavetable (1, false));
    const auto mutated = tickUntilNewTable (source);
    ASSERT_NE (mutated, nullptr);
    ASSERT_EQ (mutated->name, "Mine (M)");
    // Saved while Mine still holds the slot, so the state carries a slot number that the next file
    // makes stale.
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);

    // A file that sorts first now takes the slot Mine had.
    ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (folders.userWavetables().getChildFile ("Aardvark.wav"), 4, 9));
    TearDown();
    SetUp();
    // Confirms the trap is set: a restore that trusted the saved slot would mutate Aardvark.
    ASSERT_EQ (processor->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (slot).displayName, "Aardvark");
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    waitUntilTheMutateIsInstalled (*processor);

    const auto table = processor->getOscillatorTables().getCurrentOscillatorTable (1);
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->name, "Mine (M)");
    EXPECT_TRUE (table->frames == mutated->frames);
    // With Mine in slot n before, Aardvark now has n and Mine n + 1. The restore rewrites the
    // stored slot to match the table it found.
    EXPECT_EQ ((int) property ("OSC1_MUTATE_SRC_TABLE"), slot + 1) << "the slot entry follows the table for older readers";
}

// A Mutate can be accepted and still fail later, when its source turns out to be unreadable. The
// failure must end the pending state, leave a message and remove the recipe.
TEST_F (ProcessorMutate, AMutateWhoseSourceFileCannotBeDecodedSaysSoAndLeavesTheTableUnmutated)
{
    const auto file = folders.userWavetables().getChildFile ("Mine.wav");
    ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (file, 4, 5));
    TearDown();
    SetUp(); // a processor that lists the file
    const auto slot = (int) processor->getOscillatorTables().getCatalogue().getCatalogEntries().size();
    ASSERT_TRUE (processor->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (slot).stableId.startsWith ("user:wavetable:"));

    // Damaged after it was listed and before it was first decoded.
    ASSERT_TRUE (file.replaceWithText ("RIFF this is no longer a wave file"));
    processor->getWavetableSelection().selectOscillatorWavetable (1, slot);
    const auto before = processor->getOscillatorTables().getCurrentOscillatorTable (1);
    // Returns true because the request is valid at this point; that the file cannot be decoded
    // shows only later.
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorWavetable (1, false));
    waitUntilTheMutateIsInstalled (*processor);
    settle();

    EXPECT_FALSE (processor->getTableMutation().isMutatePending (1));
    // Only the start of the message is fixed here, and the whole text is printed if the check
    // fails.
    EXPECT_TRUE (processor->getTableMutation().getMutateMessage (1).startsWith ("Mutate failed: ")) << processor->getTableMutation().getMutateMessage (1);
    EXPECT_FALSE ((bool) property ("OSC1_IS_MUTATED")) << "no restore may try the recipe again";
    // isMutatedTableInUse takes an index from 0, unlike isMutatePending and getMutateMessage,
    // which take the oscillator number from 1.
    EXPECT_FALSE (processor->getTableMutation().isMutatedTableInUse (0));
    const auto now = processor->getOscillatorTables().getCurrentOscillatorTable (1);
    ASSERT_NE (now, nullptr);
    EXPECT_FALSE (juce::String (now->name).endsWith (" (M)")) << "the unmutated table plays";
}

TEST_F (ProcessorMutate, DeterministicMutatesDeriveTheirSeedFromTheSlot)
{
    // The expected seed depends only on the oscillator, the source kind and the slot text, for
    // example "table:4", so it can be worked out here without the processor.
    const auto seedOfSlot = [] (int slot)
    { return OMBRIX::Wavetable::makeAutoMutateSeed (1, false, "table:" + juce::String (slot)); };

    setParameter ("OSC1_WT_TABLE", 4.0f);
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorWavetable (1, true));
    EXPECT_EQ ((juce::int64) property ("OSC1_MUTATE_SEED"), seedOfSlot (4));
    // first must be read after the result is installed; otherwise it would hold the plain table of
    // slot 4, and the last comparison would fail.
    settle();
    const auto first = processor->getOscillatorTables().getCurrentOscillatorTable (1);

    // Selecting another slot clears the mutation; the next seed comes from the new slot.
    setParameter ("OSC1_WT_TABLE", 5.0f);
    // Checked without a tick: the slot change itself clears the flag. That matters for the next
    // call, which would otherwise reuse the stored slot and seed instead of deriving new ones.
    EXPECT_FALSE ((bool) property ("OSC1_IS_MUTATED"));
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorWavetable (1, true));
    EXPECT_EQ ((juce::int64) property ("OSC1_MUTATE_SEED"), seedOfSlot (5));
    EXPECT_NE (seedOfSlot (4), seedOfSlot (5));
    settle();

    // Back to slot 4: the same inputs give the same table as the first time.
    setParameter ("OSC1_WT_TABLE", 4.0f);
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorWavetable (1, true));
    settle();
    EXPECT_TRUE (processor->getOscillatorTables().getCurrentOscillatorTable (1)->frames == first->frames);
}

// The result of slot 6 may be finished by the time the timer runs, but it no longer belongs to the
// selection and must not replace the table of slot 7.
TEST_F (ProcessorMutate, AResultOfASlotLeftBehindIsDropped)
{
    setParameter ("OSC1_WT_TABLE", 6.0f);
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorWavetable (1, false));
    setParameter ("OSC1_WT_TABLE", 7.0f); // before any tick could install the result
    settle();

    EXPECT_FALSE ((bool) property ("OSC1_IS_MUTATED"));
    // Slot 7 is index 6. Pointer equality shows that the catalogue's own table plays, not a
    // mutated copy.
    EXPECT_EQ (processor->getOscillatorTables().getCurrentOscillatorTable (1), processor->getOscillatorTables().getWavetableForSlot (6));
}

// Seeds are derived again from text, so a change to the text or to the hash would give existing
// sounds different tables. The expected strings and replacement values are written out to catch
// that.
TEST_F (ProcessorMutate, TheAutoMutateSeedIsTheStringHashWithZeroReplaced)
{
    // JUCE's 64-bit string hash: h = h * 101 + code point, wrapping.
    const auto hash = [] (const juce::String& text)
    {
        // Unsigned, because the sum is meant to wrap and signed overflow is undefined. For "ab":
        // 97 * 101 + 98 = 9895.
        std::uint64_t h = 0;
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            h = h * 101u + (std::uint64_t) p.getAndAdvance();
        return (juce::int64) h;
    };

    EXPECT_EQ (OMBRIX::Wavetable::makeAutoMutateSeed (1, false, "table:5"), hash ("OMBRIX_AUTO_MUTATE_SEED|osc=1|src=wt:table:5"));
    EXPECT_EQ (OMBRIX::Wavetable::makeAutoMutateSeed (2, true, "forge:-12"), hash ("OMBRIX_AUTO_MUTATE_SEED|osc=2|src=forge:forge:-12"));

    // A source whose text hashes to 0: ten code points 1..101 cancel the prefix's hash.
    const auto sourceHashingToZero = [] (const juce::String& prefix)
    {
        std::uint64_t h = 0;
        for (auto p = prefix.getCharPointer(); ! p.isEmpty();)
            h = h * 101u + (std::uint64_t) p.getAndAdvance();

        // Ten is the smallest count that always works: 101^9 is about 1.09e18, below 2^64 (about
        // 1.84e19), while 101^10 is above it, so every 64-bit value can be written with ten
        // digits.
        constexpr int digits = 10;
        std::uint64_t power = 1, ones = 0;
        for (int i = 0; i < digits; ++i)
        {
            // ones adds up the place values: after two rounds it is 1 + 101 = 102 and power is
            // 10201. It is the share contributed by the 1 added to each digit. power wraps in the
            // last round, which is harmless modulo 2^64.
            ones += power;
            power *= 101u;
        }

        auto value = (std::uint64_t) 0 - h * power - ones; // the digits, each one less than its code point
        juce::String source;
        std::uint64_t place = 1;
        // place becomes 101^9, the value of the leading digit, which still fits in 64 bits.
        for (int i = 0; i < digits - 1; ++i)
            place *= 101u;
        for (int i = 0; i < digits; ++i, place /= 101u)
        {
            // Digit 0 becomes code point 1 and digit 100 becomes 101. The added 1 keeps a zero,
            // which would end the string, out of the text.
            source += juce::String::charToString ((juce::juce_wchar) (value / place + 1));
            value %= place;
        }
        return source;
    };

    const auto wt = sourceHashingToZero ("OMBRIX_AUTO_MUTATE_SEED|osc=1|src=wt:");
    // Proves the constructed text before it is used; without a hash of 0 the next check would not
    // reach the replacement.
    ASSERT_EQ (hash ("OMBRIX_AUTO_MUTATE_SEED|osc=1|src=wt:" + wt), 0);
    EXPECT_EQ (OMBRIX::Wavetable::makeAutoMutateSeed (1, false, wt), (juce::int64) 0x356b8f12d4e90c31ll);

    const auto forge = sourceHashingToZero ("OMBRIX_AUTO_MUTATE_SEED|osc=1|src=forge:");
    ASSERT_EQ (hash ("OMBRIX_AUTO_MUTATE_SEED|osc=1|src=forge:" + forge), 0);
    // The Forge source has a replacement of its own, different from the wavetable one above.
    EXPECT_EQ (OMBRIX::Wavetable::makeAutoMutateSeed (1, true, forge), (juce::int64) 0x4f6a9d3b21c5e77dll);
}

// The Forge Mutate keeps its own seed property and takes it from the text of the stored Forge
// JSON, not from a slot.
TEST_F (ProcessorMutate, TheForgeMutateReplacesTheLiveForgeTableReproducibly)
{
    setParameter ("osc1_forge_mode", 1.0f);
    ForgeSnapshot snapshot;
    snapshot.corners[0].recipe = "Metallic Bell";
    processor->getForgeHandover().storeForgeSnapshot (snapshot, 1);
    // The live table is built in the background from the stored snapshot. It has to be installed
    // first, so that forge is the table which the Mutate replaces.
    ASSERT_TRUE (tickUntil ([&]
                            { return processor->getOscillatorTables().getOscillatorForgeTable (1)->name == "Live Forge 1"; }));
    const auto forge = processor->getOscillatorTables().getOscillatorForgeTable (1);

    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorForgeTable (1, true));
    const auto json = property ("OSC1_FORGE_JSON").toString();
    // The material itself is the source: other JSON text gives another hash, and so another source
    // text for the seed.
    const auto derived = OMBRIX::Wavetable::makeAutoMutateSeed (1, true, "forge:" + juce::String (json.hashCode64()));
    EXPECT_EQ ((juce::int64) property ("OSC1_FORGE_MUTATE_SEED"), derived);

    const auto first = tickUntilNewTable (forge);
    ASSERT_NE (first, nullptr);
    // The name stays that of the live table; no " (M)" is added as for a mutated slot.
    EXPECT_EQ (first->name, "Live Forge 1");
    EXPECT_EQ (first->frames.size(), 256u);

    // The stored seed is reused: the same material gives the same table.
    ASSERT_TRUE (processor->getTableMutation().mutateOscillatorForgeTable (1, true));
    // The wait goes by pointer and the check by frames: a new table object arrives, with the same
    // content.
    const auto second = tickUntilNewTable (first);
    ASSERT_NE (second, nullptr);
    EXPECT_TRUE (second->frames == first->frames);
}

TEST_F (ProcessorMutate, OnlyOscillatorsOneAndTwoAreMutated)
{
    // The values on either side of the valid 1 and 2, and a negative one. Setting the switch for
    // them must be ignored, not stored under another oscillator.
    for (const auto oscillator : { 0, 3, -1 })
    {
        EXPECT_FALSE (processor->getTableMutation().mutateOscillatorWavetable (oscillator, false));
        EXPECT_FALSE (processor->getTableMutation().mutateOscillatorWavetable (oscillator, true));
        EXPECT_FALSE (processor->getTableMutation().mutateOscillatorForgeTable (oscillator, false));
        processor->getTableMutation().setAutoMutateEnabled (oscillator, true);
        EXPECT_FALSE (processor->getTableMutation().isAutoMutateEnabled (oscillator));
    }

    EXPECT_FALSE (processor->getTableMutation().isAutoMutateEnabled (2));
    // Oscillator 1 is checked after oscillator 2 is switched on, to show that each has a switch of
    // its own.
    processor->getTableMutation().setAutoMutateEnabled (2, true);
    EXPECT_TRUE (processor->getTableMutation().isAutoMutateEnabled (2));
    EXPECT_FALSE (processor->getTableMutation().isAutoMutateEnabled (1));

    // The deterministic Mutate refuses a stored source slot below 1.
    processor->parameters.state.setProperty ("OSC2_IS_MUTATED", true, nullptr);
    // The set flag makes the deterministic Mutate reuse the stored recipe. Slots count from 1, so
    // 0 names no table; the seed of 77 is valid, which leaves the slot as the reason for the
    // refusal.
    processor->parameters.state.setProperty ("OSC2_MUTATE_SRC_TABLE", 0, nullptr);
    processor->parameters.state.setProperty ("OSC2_MUTATE_SEED", (juce::int64) 77, nullptr);
    EXPECT_FALSE (processor->getTableMutation().mutateOscillatorWavetable (2, true));
}

// The target works like two bits: 1 is the first oscillator, 2 the second and 3 both. 0 and 4 set
// neither bit and must write nothing.
TEST_F (ProcessorMutate, ForgeJsonGoesToTheTargetedOscillators)
{
    const struct
    {
        int target;
        bool first, second;
    } cases[] = { { 1, true, false }, { 2, false, true }, { 3, true, true }, { 0, false, false }, { 4, false, false } };

    for (const auto& c : cases)
    {
        // Cleared in each round, or the JSON written for target 3 would still be there when
        // targets 0 and 4 are checked.
        processor->parameters.state.removeProperty ("OSC1_FORGE_JSON", nullptr);
        processor->parameters.state.removeProperty ("OSC2_FORGE_JSON", nullptr);
        processor->getForgeHandover().setOscillatorForgeJson (c.target, "{}");
        EXPECT_EQ (processor->parameters.state.hasProperty ("OSC1_FORGE_JSON"), c.first) << c.target;
        EXPECT_EQ (processor->parameters.state.hasProperty ("OSC2_FORGE_JSON"), c.second) << c.target;
    }
}

TEST_F (ProcessorMutate, AForgeFileSwitchesTheOscillatorToItsForgeMaterial)
{
    const OMBRIX::Testing::ScopedTestFolder folder;
    // Starts from the other engine type, so that the change to 1 after a good load can be seen,
    // and its absence after a bad one.
    setParameter ("OSC2_ENGINE_TYPE", 0.0f);

    ForgeSnapshot snapshot;
    snapshot.presetName = "From File";
    // Corner 2 instead of the first, so that a load which mixed up the corner order would be
    // noticed.
    snapshot.corners[2].recipe = "Metallic Bell";
    const auto good = folder.get().getChildFile ("good.ombrixforge");
    ASSERT_TRUE (good.replaceWithText (writeForgeSnapshotText (snapshot)));
    const auto bad = folder.get().getChildFile ("bad.ombrixforge");
    ASSERT_TRUE (bad.replaceWithText ("{ \"OmbrixForgePreset\": "));

    // Invalid JSON, a missing file, a folder and no path change nothing.
    for (const auto& file : { bad, folder.get().getChildFile ("missing.ombrixforge"), folder.get(), juce::File() })
    {
        // setOscillatorEngine reads the file and changes the engine type, the Forge mode and the
        // stored JSON together; a failed load must leave all three as they were.
        EXPECT_FALSE (processor->getForgeHandover().setOscillatorEngine (file, 2));
        EXPECT_EQ (processor->parameters.getRawParameterValue ("OSC2_ENGINE_TYPE")->load(), 0.0f) << file.getFullPathName();
        EXPECT_EQ (processor->parameters.getRawParameterValue ("osc2_forge_mode")->load(), 0.0f);
        EXPECT_FALSE (processor->parameters.state.hasProperty ("OSC2_FORGE_JSON"));
    }

    EXPECT_TRUE (processor->getForgeHandover().setOscillatorEngine (good, 2)) << "only a load that took reports success";
    EXPECT_EQ (processor->parameters.getRawParameterValue ("OSC2_ENGINE_TYPE")->load(), 1.0f);
    EXPECT_EQ (processor->parameters.getRawParameterValue ("osc2_forge_mode")->load(), 1.0f);
    EXPECT_EQ (processor->getForgeHandover().getStoredForgeSnapshot (2).presetName, "From File");
    EXPECT_EQ (processor->getForgeHandover().getStoredForgeSnapshot (2).corners[2].recipe, "Metallic Bell");
    // Reads the state property directly, since that is what a saved sound carries, besides the
    // snapshot the handover returns.
    EXPECT_TRUE (parseForgeSnapshot (juce::JSON::parse (property ("OSC2_FORGE_JSON").toString())).presetName == "From File");

    // The load also has to start a build: the live table follows from the file without any further
    // call.
    EXPECT_TRUE (tickUntil ([&]
                            { return processor->getOscillatorTables().getOscillatorForgeTable (2)->name == "Live Forge 2"; }));
}

//==============================================================================
// The mutation alone, on a state without the synthesiser's parameters.
class TableMutationAlone : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse. forge uses host.state, and
    // mutation uses host.state, forge and tableLock, so each must stay below what it depends on.
    OMBRIX::Testing::ParameterHost host;
    juce::CriticalSection tableLock;
    // Null until a test sets it, which stands for a slot without a table.
    std::shared_ptr<WavetableSet> slotTable;
    // Counts the calls that would hand tables to the voices.
    int applies = 0;
    ForgeHandover forge { host.state, silentForgeHooks() };
    TableMutation mutation { host.state, forge, tableLock, mutationHooks() };

    // Hooks that do nothing and report no live Forge table, so the handover serves here mainly for
    // its job queues.
    static ForgeHandover::Hooks silentForgeHooks()
    {
        ForgeHandover::Hooks hooks;
        hooks.snapshotStored = [] (size_t) {};
        hooks.installTable = [] (std::shared_ptr<WavetableSet>, int) {};
        hooks.soundChanged = [] {};
        hooks.currentForgeTable = [] (int)
        { return std::shared_ptr<WavetableSet>(); };
        return hooks;
    }

    // Oscillator index 0 has slot 1 selected, whose table is slotTable; every stable id names slot 1.
    TableMutation::Hooks mutationHooks()
    {
        TableMutation::Hooks hooks;
        hooks.selectedSlot = [] (size_t)
        { return 1; };
        // Reads slotTable at the time of the call, so a test can swap the source between two
        // Mutates.
        hooks.tableForSlot = [this] (int)
        { return slotTable; };
        hooks.playedForgeTable = [] (size_t)
        { return std::shared_ptr<WavetableSet>(); };
        hooks.installForgeTable = [] (std::shared_ptr<WavetableSet>, int) {};
        hooks.applyTablesToVoices = [this]
        { ++applies; };
        hooks.changed = [] {};
        hooks.stableIdOfSlot = [] (int slot)
        { return "table:" + juce::String (slot); };
        hooks.slotOfSavedId = [] (const juce::String&)
        { return 1; };
        // Reports that no file decode was started, so a Mutate here works with slotTable as it is.
        hooks.decodeStarted = [] (int)
        { return false; };
        return hooks;
    }

    /** Runs the queued Mutate as the Forge generator thread does and lets the timer install its result. */
    void buildAndInstall()
    {
        // Plays the worker and the timer one after the other on this thread, so these tests need
        // no sleeping. It expects a Mutate to be queued already.
        auto job = forge.getQueues().takeNextMutateJob();
        ASSERT_TRUE (job.has_value());
        OMBRIX::Forge::runMutateJob (*job, []
                                     { return false; });
        // The job carries its own result, so the same object moves back through the queue for the
        // timer step to install.
        forge.getQueues().addMutateResult (std::move (*job));
        mutation.runMutationTimerStep();
    }

    /** A table of frames: usable by a Mutate when wellFormed, else one whose build fails. */
    static std::shared_ptr<WavetableSet> tableOf (bool wellFormed)
    {
        auto table = std::make_shared<WavetableSet>();

        // Without frames the set is still a valid pointer, so the Mutate is accepted and queued,
        // and fails only when it is built.
        if (wellFormed)
        {
            std::vector<float> frames (2 * 2048);

            // A slow sine with a period of about 628 samples (2 pi / 0.01), so the 4096 samples
            // are neither silent nor constant.
            for (size_t i = 0; i < frames.size(); ++i)
                frames[i] = std::sin ((float) i * 0.01f);

            table->assignFrames (frames, "Source");
        }

        return table;
    }
};

TEST_F (TableMutationAlone, AMutateWithoutASourceOrOscillatorChangesNothing)
{
    EXPECT_FALSE (mutation.mutateOscillatorWavetable (3, false));
    EXPECT_FALSE (mutation.mutateOscillatorWavetable (1, false)) << "the slot has no table";
    EXPECT_FALSE (mutation.mutateOscillatorForgeTable (0, true));
    // A refused Mutate must leave no part of a recipe behind, or a later restore would act on it.
    EXPECT_FALSE (host.state.state.hasProperty ("OSC1_IS_MUTATED"));
    EXPECT_FALSE (host.state.state.hasProperty ("OSC1_MUTATE_SEED"));
}

TEST_F (TableMutationAlone, TheTablesStartUnusedAndAQueuedMutateStoresItsRecipe)
{
    for (size_t o = 0; o < 2; ++o)
    {
        EXPECT_FALSE (mutation.isMutatedTableInUse (o));
        EXPECT_EQ (mutation.findMutatedTable (o), nullptr);
        EXPECT_EQ (mutation.getDnaFluxTableInUse (o), nullptr);
    }

    // An empty set is enough, because only the request is tested: nothing here runs the queued
    // job.
    slotTable = std::make_shared<WavetableSet>();
    ASSERT_TRUE (mutation.mutateOscillatorWavetable (2, true));
    EXPECT_TRUE ((bool) host.state.state.getProperty ("OSC2_IS_MUTATED"));
    EXPECT_EQ ((int) host.state.state.getProperty ("OSC2_MUTATE_SRC_TABLE"), 1);
    EXPECT_NE ((juce::int64) host.state.state.getProperty ("OSC2_MUTATE_SEED"), 0);
    // Index 1 is oscillator 2.
    EXPECT_FALSE (mutation.isMutatedTableActive (1)) << "the table is played only once the timer installs it";
}

// A request time of 0 and a null table stand for no regeneration asked for. Oscillator 5 does not
// exist and gives 0 as well.
TEST_F (TableMutationAlone, DnaFluxStaysOffWithoutItsSwitch)
{
    EXPECT_EQ (mutation.scheduleDnaFluxRegeneration (1, true), -1);
    mutation.updateDnaFlux (1, 1000);
    EXPECT_EQ (mutation.getLastDnaFluxRequestTime (1), 0u);
    EXPECT_EQ (mutation.getOscillatorDnaFluxTable (1), nullptr);
    EXPECT_EQ (mutation.getLastDnaFluxRequestTime (5), 0u);
    EXPECT_EQ (applies, 0);
}
} // namespace

// Three Mutates in a row: one fails with nothing to fall back on, one succeeds, and one fails with
// a good table playing. The order matters, as each step starts from what the last one left.
TEST_F (TableMutationAlone, AFailedMutateKeepsTheLastGoodTableOrClearsItsRecipeAndSaysWhich)
{
    // Reads the state anew on each call, since buildAndInstall changes it between checks.
    const auto stored = [this] (const char* name)
    { return host.state.state.getProperty (name); };

    // Nothing mutated plays: the recipe of the failed build goes, so no restore plays it.
    slotTable = tableOf (false);
    ASSERT_TRUE (mutation.mutateOscillatorWavetable (1, false));
    // The recipe is stored on request, before the outcome is known, so a failure has to take it
    // out again.
    EXPECT_TRUE ((bool) stored ("OSC1_IS_MUTATED"));
    buildAndInstall();
    EXPECT_FALSE (host.state.state.hasProperty ("OSC1_IS_MUTATED"));
    EXPECT_FALSE (host.state.state.hasProperty ("OSC1_MUTATE_SEED"));
    EXPECT_FALSE (mutation.isMutatedTableInUse (0));
    EXPECT_EQ (mutation.getMutateMessage (1), "Mutate failed; the selected table plays.");

    // A good one plays, and names its source by stable id as well as by slot.
    slotTable = tableOf (true);
    ASSERT_TRUE (mutation.mutateOscillatorWavetable (1, false));
    buildAndInstall();
    ASSERT_TRUE (mutation.isMutatedTableInUse (0));
    // Kept now, because the next Mutate overwrites the property.
    const auto goodSeed = (juce::int64) stored ("OSC1_MUTATE_SEED");
    EXPECT_EQ (stored ("OSC1_MUTATE_SRC_STABLE_ID").toString(), "table:1");
    // Success also clears the message left by the failure before it.
    EXPECT_TRUE (mutation.getMutateMessage (1).isEmpty());

    // A failed one after it keeps the good table and puts its recipe back.
    slotTable = tableOf (false);
    ASSERT_TRUE (mutation.mutateOscillatorWavetable (1, false));
    // A Mutate that is not deterministic draws a new seed even while mutated. This check shows
    // that the good seed had really been overwritten, so its return below is a restore.
    EXPECT_NE ((juce::int64) stored ("OSC1_MUTATE_SEED"), goodSeed);
    buildAndInstall();
    EXPECT_TRUE (mutation.isMutatedTableInUse (0));
    EXPECT_TRUE ((bool) stored ("OSC1_IS_MUTATED"));
    EXPECT_EQ ((juce::int64) stored ("OSC1_MUTATE_SEED"), goodSeed);
    EXPECT_EQ (mutation.getMutateMessage (1), "Mutate failed; the last good Mutate table plays.");
}
