// Wavetables made from the oscillators' samples, on the processor: a
// conversion's road from start to the oscillator playing the new table,
// starts, cancels and stale results, the cache scan after a restart, the
// registry's records and slots, the "GeneratedWavetables" state child, and
// a restored sound whose generated table is gone.
#include <gtest/gtest.h>

#include "engine/samples/SampleTestFiles.h"
#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/GeneratedWavetableCache.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/HostStateBlob.h"
#include "processor/wavetables/GeneratedWavetableState.h"
#include "support/WavetableFiles.h"

#include <cmath>

using namespace OMBRIX;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Voice;

using OMBRIX::Testing::ScopedEnvironment;
using OMBRIX::Testing::ScopedTestFolder;

namespace
{
// Goes through fromUTF8 because juce::String's plain char* constructor expects ASCII. The
// character sits between the sample's name and the mode's label in display names and in WAV file
// names, so the expected texts have to be built with it too.
const juce::String kEmDash = juce::String::fromUTF8 ("\xe2\x80\x94");

// Runs the message loop on the test's own thread for the given time. Results posted to the message
// thread arrive only while a test pumps, so a check made without pumping sees the state as the
// last call left it.
void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// Pumps in 5 ms slices and tests the condition before each one, so a condition that already holds
// returns at once. A timeout returns silently, which is why callers check the state themselves
// afterwards.
void pumpUntil (const std::function<bool()>& done, int timeoutMs = 30000)
{
    // The elapsed time is an unsigned 32-bit difference, so it survives the counter's wrap: a
    // start of 0xFFFFFFF0 and a reading of 0x10 give 32 ms.
    for (auto start = juce::Time::getMillisecondCounter(); ! done() && juce::Time::getMillisecondCounter() - start < (juce::uint32) timeoutMs;)
        pump (5);
}

// Gives each test its own temporary folders and the helpers to load a tone, convert it, and save
// or restore the sound. Processors made one after another within a test share the same data
// folder, and that is how the tests play a restart: destroy one processor, make the next, and see
// what its cache scan finds.
class GeneratedWavetablesOfProcessor : public ::testing::Test
{
protected:
    std::unique_ptr<TarnwickAudioProcessor> makeProcessor() { return std::make_unique<TarnwickAudioProcessor>(); }

    // Reads the plain value, not the 0 to 1 form a host sees. The id must name an existing
    // parameter, since the returned pointer is used unchecked.
    static float value (TarnwickAudioProcessor& p, const juce::String& id) { return p.parameters.getRawParameterValue (id)->load(); }

    // Takes the plain value and converts it to 0 to 1 before setting it, because
    // setValueNotifyingHost expects the normalised form. Listeners are told as they would be for a
    // change made by the user.
    static void set (TarnwickAudioProcessor& p, const juce::String& id, float plain)
    {
        auto* parameter = p.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    /** Loads a 100 Hz tone into the oscillator and waits for it. */
    void loadTone (TarnwickAudioProcessor& p, int oscillator = 1, const juce::String& name = "tone.wav")
    {
        // 22050 samples at 441 per cycle are exactly 50 whole cycles, so the tone ends on a cycle
        // boundary.
        juce::AudioBuffer<float> tone (1, 22050);

        // Taking i modulo 441 before the sine makes the cycles sample for sample identical: sample
        // 441 is computed from 0 again, with no rounding drift along the buffer.
        for (int i = 0; i < tone.getNumSamples(); ++i)
            tone.setSample (0, i, 0.6f * (float) std::sin (juce::MathConstants<double>::twoPi * (i % 441) / 441.0));

        const auto file = OMBRIX::Testing::writeWav (files / name, tone);
        p.getOscillatorSamples().loadOscillatorSample (oscillator, file.getFullPathName());
        // Waits for the status to leave Loading rather than to reach Loaded, so a failed load ends
        // the wait at once and the assertion below reports it instead of a 30 second timeout.
        pumpUntil ([&]
                   { return p.getOscillatorSamples().getOscillatorSampleInfo (oscillator).status != OscSampleStatus::Loading; });
        // A failing ASSERT returns from this helper only; the calling test carries on with no
        // sample loaded.
        ASSERT_EQ (p.getOscillatorSamples().getOscillatorSampleInfo (oscillator).status, OscSampleStatus::Loaded);
    }

    /** Starts a conversion and waits for its status to leave "converting". */
    SampleToWavetableStatus convert (TarnwickAudioProcessor& p, int oscillator = 1, int mode = 0)
    {
        // A job id of 0 means that no job was started. EXPECT is used because gtest's ASSERT
        // macros need a function returning void. After a refused start the state is not
        // "converting", so the wait below ends at once and the caller gets the status with its
        // message.
        EXPECT_NE (p.getGeneratedWavetables().startSampleToWavetableConversion (oscillator, mode), 0u);
        pumpUntil ([&]
                   { return p.getGeneratedWavetables().getOscillatorSampleSlotState (oscillator).state != SampleToWavetableStatus::converting; });
        return p.getGeneratedWavetables().getOscillatorSampleSlotState (oscillator);
    }

    // Looks in a fresh copy of the sound's state, so the child reflects the registry at the time
    // of the call. The result is an invalid tree when the sound has no such child.
    static juce::ValueTree generatedChild (TarnwickAudioProcessor& p) { return p.getSoundState().copyCurrentState().getChildWithName ("GeneratedWavetables"); }

    static juce::MemoryBlock save (TarnwickAudioProcessor& p)
    {
        juce::MemoryBlock blob;
        p.getStateInformation (blob);
        return blob;
    }

    // The short pump gives messages posted during the restore time to be delivered before the
    // caller checks anything.
    static void restore (TarnwickAudioProcessor& p, const juce::MemoryBlock& blob)
    {
        p.setStateInformation (blob.getData(), (int) blob.getSize());
        pump (20);
    }

    /** The blob with its "GeneratedWavetables" child replaced by the given one (none when invalid). */
    static juce::MemoryBlock withGeneratedChild (const juce::MemoryBlock& blob, const juce::ValueTree& child)
    {
        // The XML pointer is dereferenced unchecked, so the blob must be one that save() produced.
        auto state = juce::ValueTree::fromXml (*ombrix::readHostStateXml (blob.getData(), blob.getSize()));
        // Without such a child the lookup gives an invalid tree and nothing is removed, so a blob
        // of a sound with no generated tables can be edited as well.
        state.removeChild (state.getChildWithName ("GeneratedWavetables"), nullptr);

        // A ValueTree can have only one parent, so a copy is appended and the caller's tree stays
        // free to be used again.
        if (child.isValid())
            state.appendChild (child.createCopy(), nullptr);

        juce::MemoryBlock edited;
        ombrix::writeHostStateBlob (state, edited);
        return edited;
    }

    // Needs no processor, so a test can fill the cache before the first one is constructed and
    // scans it.
    static juce::File generatedRoot() { return OMBRIX::Processor::GeneratedWavetables::getCacheFolder (TarnwickAudioProcessor::getDataRootFolder()); }

    // The order of these members matters: config reads the path of home while it is constructed,
    // so home has to be declared before it. Destruction runs the other way round, so config goes
    // before the folder it points to.
    ScopedTestFolder files, home;
    ScopedEnvironment config { "XDG_CONFIG_HOME", home.get().getFullPathName() };
    OMBRIX::Testing::ScopedCatalogueFolders folders;
};
} // namespace

// Follows one conversion through its results in turn: status, cache files, parameters, catalogue
// entry, playing voice and saved state. It then repeats the conversion to show that nothing is
// added twice, and runs the other mode on the second oscillator.
TEST_F (GeneratedWavetablesOfProcessor, AConversionCreatesTheTableAndSwitchesTheOscillatorToIt)
{
    auto p = makeProcessor();
    loadTone (*p);
    // This and the next three settings differ from what the conversion should leave behind, so the
    // later checks can only pass if the conversion changed them.
    set (*p, "OSC1_ENGINE_TYPE", 2.0f);
    set (*p, "OSC1_WT_POSITION", 0.5f);
    set (*p, "osc1_forge_mode", 1.0f);
    // The mutated flag is a plain property of the state tree, not a parameter, so set() can't
    // reach it.
    p->parameters.state.setProperty ("OSC1_IS_MUTATED", true, nullptr);

    const auto status = convert (*p);
    const auto name = "tone " + kEmDash + " SC";
    ASSERT_EQ (status.state, SampleToWavetableStatus::succeeded) << status.message;
    EXPECT_EQ (status.message, "Created generated WT: " + name);
    EXPECT_EQ (p->getOscillatorSamples().getOscillatorSampleInfo (1).statusMessage, status.message);
    EXPECT_EQ (status.displayName, name);
    EXPECT_EQ (status.progress, 1.0f);
    // Asserted, not just expected, because the id is used as a folder name from here on.
    ASSERT_EQ (status.generatedId.length(), 64);

    // The cache holds the table and its metadata.
    const auto folder = generatedRoot().getChildFile (status.generatedId);
    // A 44 byte header and one frame of 2048 samples at 4 bytes each: 44 + 8192 = 8236 bytes.
    EXPECT_EQ (folder.getChildFile (name + ".wav").getSize(), 44 + 2048 * 4);
    EXPECT_TRUE (folder.getChildFile ("metadata.json").existsAsFile());

    // The oscillator plays it: wavetable engine, Forge off, not mutated, position 0, the new slot.
    const auto slot = juce::roundToInt (value (*p, "OSC1_WT_TABLE"));
    EXPECT_GT (slot, 34);
    EXPECT_EQ (value (*p, "OSC1_ENGINE_TYPE"), 1.0f);
    EXPECT_EQ (value (*p, "osc1_forge_mode"), 0.0f);
    EXPECT_EQ (value (*p, "OSC1_WT_POSITION"), 0.0f);
    EXPECT_FALSE ((bool) p->parameters.state["OSC1_IS_MUTATED"]);

    const auto entry = p->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (slot);
    EXPECT_EQ (entry.kind, (int) WavetableSourceKind::Generated);
    EXPECT_EQ (entry.stableId, "generated:sample:" + status.generatedId);
    EXPECT_EQ (entry.displayName, name);
    EXPECT_EQ (entry.categoryPath.joinIntoString ("/"), "Generated/From Samples");
    EXPECT_EQ (entry.filePath, folder.getChildFile (name + ".wav").getFullPathName());
    EXPECT_TRUE (entry.loaded && entry.available && ! entry.missing);
    EXPECT_EQ (p->getWavetableSelection().getOscillatorWavetableStableId (1), entry.stableId);

    // The parameter and the catalogue count slots from 1, while getWavetableForSlot counts from 0,
    // hence the subtraction: a parameter value of 35 is looked up as 34.
    const auto table = p->getOscillatorTables().getWavetableForSlot (slot - 1);
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->frames.size(), 1u);
    // The voice counts oscillators from 0, so its oscillator 0 is the processor's oscillator 1.
    // The comparison is of pointers: the voice must hold the very table the catalogue holds, not
    // an equal one.
    auto* voice = dynamic_cast<SynthVoice*> (p->getSynth().getVoice (0));
    EXPECT_EQ (voice->getOscillatorWavetable (0), table);

    // The state names the table and the assignment.
    const auto child = generatedChild (*p);
    ASSERT_TRUE (child.isValid());
    EXPECT_EQ ((int) child["schemaVersion"], 1);
    // One record and one assignment. The record comes first, and the checks below rely on that
    // order. The second oscillator has no generated table and adds no node.
    ASSERT_EQ (child.getNumChildren(), 2);
    EXPECT_TRUE (child.getChild (0).hasType ("GeneratedWavetable"));
    EXPECT_EQ (child.getChild (0)["generatedId"].toString(), status.generatedId);
    // The path is relative to the data root, not to the cache folder, so it starts with the cache
    // folder's own two levels.
    EXPECT_EQ (child.getChild (0)["cacheRelativePath"].toString(), "Generated/Wavetables/" + status.generatedId + "/" + name + ".wav");
    EXPECT_TRUE (child.getChild (1).hasType ("OscGeneratedWT"));
    EXPECT_EQ ((int) child.getChild (1)["osc"], 1);
    EXPECT_EQ (child.getChild (1)["generatedId"].toString(), status.generatedId);
    EXPECT_TRUE ((bool) child.getChild (1)["assigned"]);

    // The same region again: the same table, already known.
    const auto entries = p->getOscillatorTables().getCatalogue().getCatalogEntries().size();
    const auto again = convert (*p);
    EXPECT_EQ (again.message, "Selected existing generated WT: " + name);
    EXPECT_EQ (again.generatedId, status.generatedId);
    EXPECT_EQ (juce::roundToInt (value (*p, "OSC1_WT_TABLE")), slot);
    EXPECT_EQ (p->getOscillatorTables().getCatalogue().getCatalogEntries().size(), entries);
    EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getRecords().size(), 1u);

    // Texture 64 on oscillator 2 makes a second table of 64 frames.
    loadTone (*p, 2);
    const auto texture = convert (*p, 2, 1);
    ASSERT_EQ (texture.state, SampleToWavetableStatus::succeeded) << texture.message;
    EXPECT_EQ (texture.message, "Created generated WT: tone " + kEmDash + " Texture64");
    // The slot is read from the second oscillator's own parameter, which shows that the conversion
    // switched the oscillator it was started for.
    EXPECT_EQ (p->getOscillatorTables().getWavetableForSlot (juce::roundToInt (value (*p, "OSC2_WT_TABLE")) - 1)->frames.size(), 64u);
}

// Covers the ways a conversion ends without its result landing: refused at the start, replaced by
// a newer start, or cancelled. Each oscillator has its own status, and a job's result counts only
// while that job is still the oscillator's current one.
TEST_F (GeneratedWavetablesOfProcessor, StartsCancelsAndStaleResults)
{
    auto p = makeProcessor();
    // With no sample loaded the start returns 0 and also marks the oscillator as failed, so the
    // reason can be shown.
    EXPECT_EQ (p->getGeneratedWavetables().startSampleToWavetableConversion (1, 0), 0u);
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (1).state, SampleToWavetableStatus::failed);
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (1).message, "Load a sample first.");
    // Oscillator 3 is out of range: the start returns 0 too, but there is no slot to mark, so the
    // status reads as idle rather than failed.
    EXPECT_EQ (p->getGeneratedWavetables().startSampleToWavetableConversion (3, 0), 0u);
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (3).state, SampleToWavetableStatus::idle);

    loadTone (*p);

    // Two starts: only the second one's result lands.
    set (*p, "OSC1_SAMPLE_START", 0.7f);
    set (*p, "OSC1_SAMPLE_END", 0.2f);
    // The first job uses the other mode, so its result would be a different table and would show
    // up as a second record if it were accepted. Job ids grow with each start, which lets the
    // checks tell the two jobs apart.
    const auto first = p->getGeneratedWavetables().startSampleToWavetableConversion (1, 1);
    const auto second = p->getGeneratedWavetables().startSampleToWavetableConversion (1, 0);
    EXPECT_GT (second, first);
    // Read before the message loop runs again, so the text and the progress of 0.05 are those set
    // by the second start itself.
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (1).message, "Converting sample to Single Cycle...");
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (1).progress, 0.05f);
    pumpUntil ([&]
               { return p->getGeneratedWavetables().getOscillatorSampleSlotState (1).state != SampleToWavetableStatus::converting; });
    // The wait above ends with the second job's result. The extra time lets a late result of the
    // first job arrive; without it the record count below could be right merely because that
    // result was still on its way.
    pump (200);

    const auto done = p->getGeneratedWavetables().getOscillatorSampleSlotState (1);
    EXPECT_EQ (done.state, SampleToWavetableStatus::succeeded);
    EXPECT_EQ (done.jobId, second);
    ASSERT_EQ (p->getGeneratedWavetables().getRegistry().getRecords().size(), 1u) << "the Texture 64 job was dropped";
    // A reference into the registry's records. It is read before another conversion could add a
    // record and move them.
    const auto& metadata = p->getGeneratedWavetables().getRegistry().getRecords()[0].metadata;
    EXPECT_EQ (metadata.modeName, "Single Cycle");
    EXPECT_EQ (metadata.regionStart01, 0.0f) << "crossed markers convert the whole sample";
    EXPECT_EQ (metadata.regionEnd01, 1.0f);

    // A cancel shows at once and the job's later result changes nothing.
    const auto tableBefore = value (*p, "OSC1_WT_TABLE");
    // These markers are in order and the mode is Texture 64, so the result would be a table the
    // registry does not hold yet. Had the cancelled job landed, the record count would have risen
    // to 2.
    set (*p, "OSC1_SAMPLE_START", 0.1f);
    set (*p, "OSC1_SAMPLE_END", 0.6f);
    p->getGeneratedWavetables().startSampleToWavetableConversion (1, 1);
    p->getGeneratedWavetables().cancelSampleToWavetableConversion (1);
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (1).state, SampleToWavetableStatus::cancelled);
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (1).message, "Conversion cancelled.");
    EXPECT_EQ (p->getOscillatorSamples().getOscillatorSampleInfo (1).statusMessage, "Conversion cancelled.");
    // Gives the cancelled job time to finish and deliver its result, so the checks below prove
    // that the result is ignored, not just that it is late.
    pump (500);
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (1).state, SampleToWavetableStatus::cancelled);
    EXPECT_EQ (value (*p, "OSC1_WT_TABLE"), tableBefore);
    EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getRecords().size(), 1u);

    // A cancel with nothing running only sets the status.
    p->getGeneratedWavetables().cancelSampleToWavetableConversion (2);
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (2).state, SampleToWavetableStatus::cancelled);
}

// The assignment follows the selection: it exists while the oscillator is on the generated table's
// slot and goes when the oscillator takes another table or changes to the Sample engine. The
// table's own record stays throughout.
TEST_F (GeneratedWavetablesOfProcessor, SelectingAndLeavingTheTableMovesTheAssignment)
{
    auto p = makeProcessor();
    loadTone (*p);
    const auto made = convert (*p);
    const auto slot = juce::roundToInt (value (*p, "OSC1_WT_TABLE"));
    // Gives the assigned id as the next save would name it. A lookup that finds no OscGeneratedWT
    // node yields an invalid tree, whose property reads as an empty string, so "no assignment" and
    // "no child" both come out empty.
    const auto assigned = [&p]
    {
        const auto child = generatedChild (*p);
        return child.isValid() ? child.getChildWithName ("OscGeneratedWT")["generatedId"].toString() : juce::String();
    };
    ASSERT_EQ (assigned(), made.generatedId);

    p->getWavetableSelection().selectOscillatorWavetable (1, 1);
    EXPECT_EQ (assigned(), "");
    p->getWavetableSelection().selectOscillatorWavetable (1, slot);
    EXPECT_EQ (assigned(), made.generatedId);
    EXPECT_TRUE (p->getOscillatorSamples().switchOscillatorToSampleEngine (1));
    EXPECT_EQ (assigned(), "");

    // Selects the table again so that there is an assignment to clear. The switch to the Sample
    // engine had already removed it, and the check below would otherwise prove nothing.
    p->getWavetableSelection().selectOscillatorWavetable (1, slot);
    p->getGeneratedWavetables().clearGeneratedWavetableAssignment (1);
    EXPECT_EQ (assigned(), "");
    EXPECT_EQ (generatedChild (*p).getNumChildren(), 1) << "the table stays named";
}

// Each inner block is one run of the program: its processor is destroyed at the closing brace, and
// the next one starts from the cache folder alone. The saved blobs and the id live outside the
// blocks and carry the sound from run to run.
TEST_F (GeneratedWavetablesOfProcessor, ARestartFindsTheTableAndAMissingOneFallsBackToBasicShapes)
{
    juce::MemoryBlock saved, savedInactive;
    juce::String id;
    {
        auto p = makeProcessor();
        loadTone (*p);
        const auto made = convert (*p);
        ASSERT_EQ (made.state, SampleToWavetableStatus::succeeded);
        id = made.generatedId;
        // Saved while the oscillator is still on the Wavetable engine. The second blob below
        // differs in the engine, and that alone decides whether a table that is gone leads to the
        // fallback or is just kept by name.
        saved = save (*p);

        // The same sound with the oscillator on the Sample engine.
        set (*p, "OSC1_ENGINE_TYPE", 2.0f);
        savedInactive = save (*p);
    }

    const auto stableId = "generated:sample:" + id;
    {
        // The scan at construction registers the cached table; the restored sound selects it.
        auto p = makeProcessor();
        // The slot is looked up by stable id in this run instead of being carried over from the
        // last one, since the id is what ties a saved sound to its table.
        const auto slot = p->getOscillatorTables().getCatalogue().findSlotForStableId (stableId);
        ASSERT_GE (slot, 1);
        ASSERT_EQ (p->getGeneratedWavetables().getRegistry().getRecords().size(), 1u);
        EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getRecords()[0].metadata.frameCount, 1);

        // Moves the oscillator to another table first, so that the restore has to bring the slot
        // back.
        set (*p, "OSC1_WT_TABLE", 3.0f);
        restore (*p, saved);
        EXPECT_EQ (juce::roundToInt (value (*p, "OSC1_WT_TABLE")), slot);
        // The saved sound brings back the assignment but not the "succeeded" status of the
        // conversion that made the table.
        EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (1).state, SampleToWavetableStatus::idle);
        EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getAssignment (1), id);
    }

    // Deleted while no processor exists, so the next scan finds nothing for this id.
    ASSERT_TRUE (generatedRoot().getChildFile (id).deleteRecursively());
    {
        auto p = makeProcessor();
        // Slot 0 means "not found", as real slots start at 1.
        EXPECT_EQ (p->getOscillatorTables().getCatalogue().findSlotForStableId (stableId), 0);
        restore (*p, saved);

        const auto status = p->getGeneratedWavetables().getOscillatorSampleSlotState (1);
        EXPECT_EQ (status.state, SampleToWavetableStatus::generatedTableMissing);
        EXPECT_EQ (status.message, "Missing generated WT; using Basic Shapes.");
        EXPECT_EQ (status.generatedId, id);
        // The active oscillator falls back to slot 1, while the status and the state child keep
        // the lost table's id.
        EXPECT_EQ (juce::roundToInt (value (*p, "OSC1_WT_TABLE")), 1);

        // The next save still names the table and the assignment.
        const auto child = generatedChild (*p);
        ASSERT_EQ (child.getNumChildren(), 2);
        EXPECT_EQ (child.getChild (0)["generatedId"].toString(), id);
        EXPECT_TRUE ((bool) child.getChild (0)["missing"]);
        EXPECT_EQ (child.getChild (1)["generatedId"].toString(), id);
    }
    {
        auto p = makeProcessor();
        restore (*p, savedInactive);
        EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (1).message, "Missing generated WT preserved for inactive Wavetable bay.");
        EXPECT_GT (juce::roundToInt (value (*p, "OSC1_WT_TABLE")), 34) << "an inactive bay keeps its selection";
        EXPECT_EQ (generatedChild (*p).getChildWithName ("OscGeneratedWT")["generatedId"].toString(), id);
    }
}

// Four folders with metadata are laid out before the processor is made, because the scan runs at
// construction. Two of them give records: "a" is usable, and "d" is kept as missing with no table
// and no slot. The unreadable JSON of "b" and the array of "c" leave no record at all.
TEST_F (GeneratedWavetablesOfProcessor, TheScanReadsWhatTheCacheHolds)
{
    // Builds ids as long as the 64 characters of a real one, each from a single repeated letter,
    // so that the folders are easy to tell apart.
    const auto hex = [] (char c)
    { return juce::String::repeatedString (juce::String::charToString (c), 64); };
    const auto root = generatedRoot();
    const auto write = [&root] (const juce::String& path, const juce::String& text)
    {
        const auto file = root.getChildFile (path);
        file.getParentDirectory().createDirectory();
        // An ASSERT inside a lambda leaves only the lambda, so a failed write is reported but the
        // test goes on.
        ASSERT_TRUE (file.replaceWithText (text));
    };

    // No id and no frame count: the folder's name and the WAV's 64 frames.
    ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (root.getChildFile (hex ('a') + "/Pad.wav"), 64, 2));
    // With a frame count of 0 the metadata can't describe the table, so the WAV is decoded during
    // the scan. The record below therefore has its table at once, unlike one whose metadata gives
    // the count.
    write (hex ('a') + "/metadata.json", R"({"cacheRelativePath": "Generated/Wavetables/)" + hex ('a') + R"(/Pad.wav", "frameCount": 0})");
    write (hex ('b') + "/metadata.json", "{ not json");
    write (hex ('c') + "/metadata.json", "[1, 2]");
    // A cache path outside the writer's form is never read, even when the file exists.
    ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (root.getChildFile ("Elsewhere.wav"), 2, 2));
    write (hex ('d') + "/metadata.json", R"({"generatedId": ")" + hex ('d') + R"(", "displayName": "Escape", "cacheRelativePath": "Generated/Wavetables/Elsewhere.wav"})");

    auto p = makeProcessor();
    const auto& records = p->getGeneratedWavetables().getRegistry().getRecords();
    ASSERT_EQ (records.size(), 2u);
    EXPECT_EQ (records[0].metadata.generatedId, hex ('a'));
    // The metadata has no display name either, so the id stands in for it, both here and in the
    // catalogue entry.
    EXPECT_EQ (records[0].metadata.displayName, hex ('a'));
    EXPECT_EQ (records[0].metadata.frameCount, 64);
    EXPECT_EQ (records[0].metadata.frameSize, 2048);
    ASSERT_NE (records[0].table, nullptr);
    EXPECT_EQ (records[0].table->frames.size(), 64u);
    EXPECT_GE (records[0].slot, 1);
    EXPECT_EQ (p->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (records[0].slot).displayName, hex ('a'));

    EXPECT_EQ (records[1].metadata.generatedId, hex ('d'));
    EXPECT_TRUE (records[1].metadata.missing);
    EXPECT_EQ (records[1].table, nullptr);
    EXPECT_EQ (p->getOscillatorTables().getCatalogue().findSlotForStableId ("generated:sample:" + hex ('d')), 0);
}

// The opposite of a zero frame count: the metadata says 8 and the file holds 8, so the scan can
// register the table without reading its samples. The decode is put off until an oscillator
// selects the slot.
TEST_F (GeneratedWavetablesOfProcessor, ATableWhoseMetadataGivesItsFramesIsDecodedOnlyWhenFirstChosen)
{
    const auto id = juce::String::repeatedString ("e", 64);
    const auto folder = generatedRoot().getChildFile (id);
    ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (folder.getChildFile ("Texture.wav"), 8, 3));
    ASSERT_TRUE (folder.getChildFile ("metadata.json")
                     .replaceWithText (R"({"generatedId": ")" + id + R"(", "displayName": "Texture", "frameCount": 8, "cacheRelativePath": "Generated/Wavetables/)" + id
                                       + R"(/Texture.wav"})"));

    // Registered from its metadata alone: a slot, a record and an entry, and nothing decoded.
    auto p = makeProcessor();
    // The catalogue and the records are held by reference, so the later checks see what the rescan
    // and the decode change.
    auto& catalogue = p->getOscillatorTables().getCatalogue();
    const auto& records = p->getGeneratedWavetables().getRegistry().getRecords();
    ASSERT_EQ (records.size(), 1u);
    // A null table alone does not mean that the file is gone. Together with a false missing flag
    // it means "not decoded yet"; code that uses a record must look at both.
    EXPECT_EQ (records[0].table, nullptr);
    EXPECT_FALSE (records[0].metadata.missing);
    const auto slot = records[0].slot;
    ASSERT_GE (slot, 1);
    EXPECT_EQ (catalogue.findSlotForStableId ("generated:sample:" + id), slot);
    EXPECT_FALSE (catalogue.getCatalogEntryForSlot (slot).loaded);
    EXPECT_EQ (p->getGeneratedWavetables().getRegistry().findIdForSlot (slot), id);

    // A rescan reads nothing again; choosing the slot has a worker decode it.
    p->getWavetableSelection().rescanUserLibrary();
    EXPECT_FALSE (catalogue.getCatalogEntryForSlot (slot).loaded);
    EXPECT_EQ (records.size(), 1u);
    p->getWavetableSelection().selectOscillatorWavetable (1, slot);
    // Checked before the message loop runs again: selecting the slot only starts the decode, and
    // its result is taken over later.
    EXPECT_TRUE (p->getOscillatorTables().isTableDecodePending (1));

    // Up to 2000 turns of 5 ms, so about 10 seconds before the wait gives up and the checks below
    // fail.
    for (int i = 0; i < 2000 && p->getOscillatorTables().isTableDecodePending (1); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    EXPECT_TRUE (catalogue.getCatalogEntryForSlot (slot).loaded);
    const auto table = p->getOscillatorTables().getCurrentOscillatorTable (1);
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->frames.size(), 8u);
    EXPECT_EQ (table->name, "Texture");
    EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getAssignment (1), id);
}

// Calls the registration directly, with tables made by hand and no cache files. What counts is
// which pointer, slot and record survive when the same id comes in again, with a table or without
// one.
TEST_F (GeneratedWavetablesOfProcessor, AnIdKeepsItsFirstSlotAndOneRecord)
{
    auto p = makeProcessor();
    OMBRIX::Wavetable::GeneratedWavetableMetadata m;
    m.generatedId = "first";
    m.displayName = "First";
    auto tableA = std::make_shared<WavetableSet>();
    tableA->makeBasicShapes();
    auto tableB = std::make_shared<WavetableSet>();
    tableB->makeBasicShapes();

    // Default metadata is refused with slot 0 although a table is given, and it leaves no record:
    // the count further down is 1, for "first" alone.
    EXPECT_EQ (p->getGeneratedWavetables().registerGeneratedWavetable ({}, tableA), 0);
    const auto slot = p->getGeneratedWavetables().registerGeneratedWavetable (m, tableA);
    ASSERT_GE (slot, 35);
    // A known id gets its old slot back, and the new table is dropped: the slot still holds tableA
    // afterwards. A null table for a known id does no harm either and does not turn the record
    // into a missing one.
    EXPECT_EQ (p->getGeneratedWavetables().registerGeneratedWavetable (m, tableB), slot);
    EXPECT_EQ (p->getGeneratedWavetables().registerGeneratedWavetable (m, nullptr), slot);
    EXPECT_EQ (p->getOscillatorTables().getWavetableForSlot (slot - 1), tableA);
    EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getRecords().size(), 1u);

    m.generatedId = "second";
    // An unknown id without a table gets no slot, but a record marked missing is kept so that the
    // sound can go on naming it. The repeat finds that record instead of adding a third.
    EXPECT_EQ (p->getGeneratedWavetables().registerGeneratedWavetable (m, nullptr), 0);
    EXPECT_EQ (p->getGeneratedWavetables().registerGeneratedWavetable (m, nullptr), 0);
    ASSERT_EQ (p->getGeneratedWavetables().getRegistry().getRecords().size(), 2u);
    EXPECT_TRUE (p->getGeneratedWavetables().getRegistry().getRecords()[1].metadata.missing);

    // The missing one found later with a table takes a slot and overwrites its record.
    const auto later = p->getGeneratedWavetables().registerGeneratedWavetable (m, tableB);
    EXPECT_GT (later, slot);
    EXPECT_FALSE (p->getGeneratedWavetables().getRegistry().getRecords()[1].metadata.missing);
    EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getRecords().size(), 2u);
}

// Feeds the restore hand-made state children with wrong, repeated and unknown nodes. A cached file
// is accepted only if it matches its record, and an assignment only if its oscillator exists and
// it is marked as assigned.
TEST_F (GeneratedWavetablesOfProcessor, TheRestoreReadsTheStateChildStrictly)
{
    const auto id = juce::String::repeatedString ("e", 64);
    const auto relative = "Generated/Wavetables/" + id + "/Two.wav";
    // Only the WAV is written, with no metadata.json beside it, so what is known about the table
    // has to come from the restored state.
    ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (TarnwickAudioProcessor::getDataRootFolder().getChildFile (relative), 2, 3));

    auto p = makeProcessor();
    // Saved before any generated table is registered, so the edited blobs contain just the child
    // that the test puts in.
    const auto blank = save (*p);

    // Builds the same child each time except for the record's frame count, the one value that
    // decides whether the 2 frame file is accepted.
    const auto makeChild = [&] (int frameCount)
    {
        OMBRIX::Wavetable::GeneratedWavetableMetadata m;
        m.generatedId = id;
        m.displayName = "Two";
        m.cacheRelativePath = relative;
        m.frameCount = frameCount;
        juce::ValueTree child ("GeneratedWavetables");
        child.appendChild (OMBRIX::Wavetable::generatedWavetableTree (m, "GeneratedWavetable"), nullptr);

        // Of the five nodes one takes effect. Oscillators 0 and 3 are out of range, the node for
        // oscillator 1 is marked as not assigned, and of the two for oscillator 2 the later one
        // wins, giving "late".
        for (const auto& [osc, assigned, generated] : { std::tuple { 0, true, "zero" }, std::tuple { 3, true, "three" },
                                                        std::tuple { 1, false, "off" }, std::tuple { 2, true, "early" },
                                                        std::tuple { 2, true, "late" } })
        {
            juce::ValueTree node ("OscGeneratedWT");
            node.setProperty ("osc", osc, nullptr).setProperty ("generatedId", generated, nullptr).setProperty ("assigned", assigned, nullptr);
            child.appendChild (node, nullptr);
        }

        child.appendChild (juce::ValueTree ("Unknown"), nullptr);
        return child;
    };

    // The cache file holds 2 frames where the record says 3: not the table the sound named.
    restore (*p, withGeneratedChild (blank, makeChild (3)));
    ASSERT_EQ (p->getGeneratedWavetables().getRegistry().getRecords().size(), 1u);
    EXPECT_TRUE (p->getGeneratedWavetables().getRegistry().getRecords()[0].metadata.missing);
    EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getAssignment (1), "");
    EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getAssignment (2), "late");
    // No record exists for "late", yet the assignment is kept and the status names it. As no table
    // can be found for it, the second oscillator goes to slot 1.
    EXPECT_EQ (p->getGeneratedWavetables().getOscillatorSampleSlotState (2).generatedId, "late");
    EXPECT_EQ (juce::roundToInt (value (*p, "OSC2_WT_TABLE")), 1);

    // Missing ids are tried again: with the right frame count the table loads.
    restore (*p, withGeneratedChild (blank, makeChild (2)));
    // Still one record: the table now found replaces the missing entry of the same id instead of
    // being added beside it.
    ASSERT_EQ (p->getGeneratedWavetables().getRegistry().getRecords().size(), 1u);
    EXPECT_FALSE (p->getGeneratedWavetables().getRegistry().getRecords()[0].metadata.missing);
    EXPECT_GE (p->getOscillatorTables().getCatalogue().findSlotForStableId ("generated:sample:" + id), 35);

    // A state without the child clears the assignments and changes no selection.
    set (*p, "OSC2_WT_TABLE", 5.0f);
    restore (*p, withGeneratedChild (save (*p), {}));
    EXPECT_EQ (p->getGeneratedWavetables().getRegistry().getAssignment (2), "");
    EXPECT_EQ (juce::roundToInt (value (*p, "OSC2_WT_TABLE")), 5);
    EXPECT_EQ (generatedChild (*p).getNumChildren(), 1) << "the registered table stays named, without assignments";
}

// An empty child is planted in the live state by hand. With nothing registered, taking a copy of
// the state must leave it out.
TEST_F (GeneratedWavetablesOfProcessor, NoGeneratedTableMeansNoStateChild)
{
    auto p = makeProcessor();
    p->parameters.state.appendChild (juce::ValueTree ("GeneratedWavetables"), nullptr);
    EXPECT_FALSE (generatedChild (*p).isValid());
    // Checked after the copy was taken, because taking it also removes the planted child from the
    // live state.
    EXPECT_FALSE (p->parameters.state.getChildWithName ("GeneratedWavetables").isValid());
}

// The conversion itself can run, but its table finds no free slot. The refusal has to come before
// the oscillator is touched, so that the engine, position and table stay as they were and no state
// child appears.
TEST_F (GeneratedWavetablesOfProcessor, AFullCatalogueRefusesTheTableAndLeavesTheOscillator)
{
    auto p = makeProcessor();
    loadTone (*p);
    auto filler = std::make_shared<WavetableSet>();
    filler->makeBasicShapes();

    // Starts at the first free slot, one past the entries already there: with 34 entries that is
    // 35. The assertion inside checks that slots are handed out in order without gaps, so the
    // catalogue is full when the loop ends.
    for (int slot = (int) p->getOscillatorTables().getCatalogue().getCatalogEntries().size() + 1; slot <= OMBRIX::kMaxWavetableSlots; ++slot)
    {
        WavetableCatalogEntry entry;
        entry.stableId = "fill:" + juce::String (slot);
        entry.displayName = entry.stableId;
        ASSERT_EQ (p->getOscillatorTables().getCatalogue().registerCatalogWavetableWithTable (entry, filler), slot);
    }

    // Both values differ from the 1 and 0 that a successful conversion sets, so an oscillator
    // switched by mistake would show.
    set (*p, "OSC1_ENGINE_TYPE", 2.0f);
    set (*p, "OSC1_WT_POSITION", 0.25f);
    const auto status = convert (*p);
    EXPECT_EQ (status.state, SampleToWavetableStatus::failed);
    EXPECT_EQ (status.message, "Could not register generated WT. Wavetable index range may be full.");
    EXPECT_EQ (value (*p, "OSC1_ENGINE_TYPE"), 2.0f);
    EXPECT_EQ (value (*p, "OSC1_WT_POSITION"), 0.25f);
    EXPECT_EQ (juce::roundToInt (value (*p, "OSC1_WT_TABLE")), 1);
    EXPECT_FALSE (generatedChild (*p).isValid());
}
