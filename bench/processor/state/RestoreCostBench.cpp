// What a restore costs on the message thread when little changed: the undo
// of one knob with an eight-module chain, and a restore of a sound whose
// two oscillators play mutated tables. Each timed step undoes or restores
// only; the knob's drag and the step before are set up untimed. The
// Mutate sources are a user table of 256 frames. And the first choice of a
// user table of 64 frames that is not decoded yet, which the host makes on
// the message thread, and a restore naming a user table of 256 frames not
// decoded yet. And the construction of an instance with 50
// generated tables in the cache, against one with none.
#include "engine/fx/VavavovuzEngine.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/StateTestHelpers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
const char* const kChainTypes[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser", "Parallax", "Dynamics" };

void runMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (1); }

/** Fills the engine with eight modules and writes them into "VavavovuzChain", as the FX page does. */
void addEightModuleChain (TarnwickAudioProcessor& processor)
{
    for (auto* type : kChainTypes)
        processor.getFxRack().getFxEngine()->addModuleAt (8, type, -1);

    OMBRIX::Testing::writeChainTree (processor);
}

/** Argument 0: the filter's cutoff; 1: an FX lane's knob, whose undo also brings the lane's module back. */
void BM_UndoOfOneKnobWithAnEightModuleChain (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    addEightModuleChain (processor);
    auto& knob = *processor.parameters.getParameter (state.range (0) == 0 ? "FILTER1_CUTOFF" : "vavavovuz_0_delay_mix");
    auto& history = processor.getSoundState().getUndoHistory();
    auto flip = false;

    for (auto _ : state)
    {
        state.PauseTiming();
        runMessages(); // the previous step's restore ends its in-progress mark here
        knob.beginChangeGesture();
        knob.setValueNotifyingHost ((flip = ! flip) ? 0.3f : 0.7f);
        knob.endChangeGesture();
        history.commitPendingSnapshot();
        state.ResumeTiming();

        processor.getSoundState().undo();
    }

    processor.releaseResources();
}
BENCHMARK (BM_UndoOfOneKnobWithAnEightModuleChain)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->Iterations (20)->Repetitions (3);

/** A user library, for the benchmark's lifetime, holding tables of the given number of frames. */
struct UserLibrary
{
    UserLibrary (int numTables, int numFrames)
    {
        for (int t = 0; t < numTables; ++t)
            writeTable (folder.getChildFile ("OMBRIX/User Library/Wavetables/Table " + juce::String (t) + ".wav"), numFrames, t);

        setenv ("XDG_DOCUMENTS_DIR", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~UserLibrary()
    {
        unsetenv ("XDG_DOCUMENTS_DIR");
        folder.deleteRecursively();
    }

    static void writeTable (const juce::File& file, int numFrames, int variant)
    {
        constexpr int frameSize = 2048;
        file.getParentDirectory().createDirectory();
        juce::AudioBuffer<float> audio (1, frameSize * numFrames);

        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto phase = juce::MathConstants<double>::twoPi * (i % frameSize) / frameSize;
            const auto frame = (double) (i / frameSize) / numFrames;
            audio.setSample (0, i, (float) (0.5 * std::sin (phase) + 0.3 * frame * std::sin ((3.0 + variant % 5) * phase)));
        }

        juce::WavAudioFormat wav;
        auto* stream = file.createOutputStream().release();
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream, 48000.0, 1, 32, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    juce::File folder = juce::File::createTempFile ("ombrix-bench-library");
};

void BM_RestoreWithTwoMutated256FrameTables (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const UserLibrary library (1, 256);
    TarnwickAudioProcessor source;

    // The user table is listed after every built-in one.
    auto& catalogue = source.getOscillatorTables().getCatalogue();
    const auto slot = (int) catalogue.getCatalogEntries().size();
    source.getWavetableSelection().selectOscillatorWavetable (1, slot);

    // The choice has the table decoded on a worker.
    for (int i = 0; i < 2000 && source.getOscillatorTables().isTableDecodePending (1); ++i)
        runMessages();

    const auto table = source.getOscillatorTables().getWavetableForSlot (slot - 1);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        const auto prefix = "OSC" + juce::String (oscillator);
        source.parameters.state.setProperty (prefix + "_IS_MUTATED", true, nullptr);
        source.parameters.state.setProperty (prefix + "_MUTATE_SRC_TABLE", slot, nullptr);
        source.parameters.state.setProperty (prefix + "_MUTATE_SEED", (juce::int64) (1234 + oscillator), nullptr);
        source.parameters.getParameter (prefix + "_MUTATE_AMOUNT")->setValueNotifyingHost (0.6f);
    }

    // Two sounds told apart by their Mutate seeds, so every restore asks for both tables anew.
    juce::MemoryBlock a, b;
    source.getStateInformation (a);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        source.parameters.state.setProperty ("OSC" + juce::String (oscillator) + "_MUTATE_SEED", (juce::int64) (99 + oscillator), nullptr);

    source.getStateInformation (b);

    TarnwickAudioProcessor processor;
    auto flip = false;

    for (auto _ : state)
    {
        const auto& blob = (flip = ! flip) ? a : b;
        processor.setStateInformation (blob.getData(), (int) blob.getSize());

        // The first restore has the source decoded on a worker; the Mutates follow once it is installed.
        state.PauseTiming();
        for (int i = 0; i < 2000 && processor.getOscillatorTables().isTableDecodePending (1); ++i)
            runMessages();
        state.ResumeTiming();
    }

    state.counters["frames_per_table"] = table != nullptr ? (double) table->frames.size() : 0.0;
}
BENCHMARK (BM_RestoreWithTwoMutated256FrameTables)->Unit (benchmark::kMillisecond)->Iterations (10)->Repetitions (3);

constexpr int kRestoresPerRun = 10;
constexpr int kRestoreRepetitions = 3;

void BM_RestoreNamingAnUndecoded256FrameUserTable (benchmark::State& state)
{
    constexpr int kSounds = kRestoresPerRun * kRestoreRepetitions;
    const juce::ScopedJuceInitialiser_GUI juce;
    const UserLibrary library (kSounds, 256);
    TarnwickAudioProcessor source;

    // The user tables are listed after every built-in one; each restore names one the instance never decoded.
    auto& catalogue = source.getOscillatorTables().getCatalogue();
    const auto firstSlot = (int) catalogue.getCatalogEntries().size() - kSounds + 1;
    std::vector<juce::MemoryBlock> sounds ((size_t) kSounds);

    for (int t = 0; t < kSounds; ++t)
    {
        source.getWavetableSelection().selectOscillatorWavetable (1, firstSlot + t);
        source.getStateInformation (sounds[(size_t) t]);
    }

    TarnwickAudioProcessor processor;
    auto& tables = processor.getOscillatorTables();
    size_t next = 0;

    for (auto _ : state)
    {
        const auto& blob = sounds[next++ % sounds.size()];
        processor.setStateInformation (blob.getData(), (int) blob.getSize());

        state.PauseTiming();
        for (int i = 0; i < 2000 && tables.isTableDecodePending (1); ++i)
            runMessages();
        state.ResumeTiming();
    }

    const auto played = tables.getCurrentOscillatorTable (1);
    state.counters["frames_per_table"] = played != nullptr ? (double) played->frames.size() : 0.0;
}
BENCHMARK (BM_RestoreNamingAnUndecoded256FrameUserTable)->Unit (benchmark::kMillisecond)->Iterations (kRestoresPerRun)->Repetitions (kRestoreRepetitions);

constexpr int kChoicesPerRun = 20;

void BM_FirstChoiceOfAnUndecodedFileTable (benchmark::State& state)
{
    constexpr int kChoices = kChoicesPerRun;
    const juce::ScopedJuceInitialiser_GUI juce;
    const UserLibrary library (kChoices, 64);
    TarnwickAudioProcessor processor;
    auto& tables = processor.getOscillatorTables();
    auto* parameter = processor.parameters.getParameter ("OSC1_WT_TABLE");

    // The user tables are listed after every built-in one; each choice takes one never decoded.
    auto slot = (int) tables.getCatalogue().getCatalogEntries().size() - kChoices;

    for (auto _ : state)
    {
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) ++slot));

        state.PauseTiming();
        for (int i = 0; i < 2000 && tables.isTableDecodePending (1); ++i)
            runMessages();
        state.ResumeTiming();
    }

    state.counters["frames_per_table"] = tables.getCurrentOscillatorTable (1) != nullptr ? (double) tables.getCurrentOscillatorTable (1)->frames.size() : 0.0;
}
BENCHMARK (BM_FirstChoiceOfAnUndecodedFileTable)->Unit (benchmark::kMillisecond)->Iterations (kChoicesPerRun)->Repetitions (3);

void BM_UiChoiceOfAnUndecodedFileTable (benchmark::State& state)
{
    constexpr int kChoices = kChoicesPerRun;
    const juce::ScopedJuceInitialiser_GUI juce;
    const UserLibrary library (kChoices, 64);
    TarnwickAudioProcessor processor;
    auto& tables = processor.getOscillatorTables();
    auto& selection = processor.getWavetableSelection();
    auto slot = (int) tables.getCatalogue().getCatalogEntries().size() - kChoices;

    auto& history = processor.getSoundState().getUndoHistory();
    double commitMs = 0.0;

    for (auto _ : state)
    {
        selection.selectOscillatorWavetable (1, ++slot);

        // The choice's undo step is committed once its delay has passed, as a separate message; it is
        // timed on its own, so that each choice is timed without the step of the one before.
        state.PauseTiming();
        for (int i = 0; i < 2000 && tables.isTableDecodePending (1); ++i)
            runMessages();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        history.commitPendingSnapshot();
        commitMs += juce::Time::getMillisecondCounterHiRes() - start;
        state.ResumeTiming();
    }

    state.counters["frames_per_table"] = tables.getCurrentOscillatorTable (1) != nullptr ? (double) tables.getCurrentOscillatorTable (1)->frames.size() : 0.0;
    state.counters["undo_commit_ms"] = commitMs / (double) state.iterations();
    state.counters["undo_steps"] = (double) history.getUndoStack().size();
}
BENCHMARK (BM_UiChoiceOfAnUndecodedFileTable)->Unit (benchmark::kMillisecond)->Iterations (kChoicesPerRun)->Repetitions (3);

/** Fills the generated-wavetable cache of the data root with tables of 64 frames, as the converter writes them;
    removes them again at the end. */
struct GeneratedTableCache
{
    explicit GeneratedTableCache (int numTables)
    {
        for (int t = 0; t < numTables; ++t)
        {
            const auto id = juce::String::toHexString ((juce::int64) (0x5eed0000 + t)).paddedLeft ('0', 64);
            const auto folder = root.getChildFile (id);
            UserLibrary::writeTable (folder.getChildFile ("Texture.wav"), 64, t);
            folder.getChildFile ("metadata.json")
                .replaceWithText (R"({"generatedId": ")" + id + R"(", "displayName": "Texture )" + juce::String (t)
                                  + R"(", "frameCount": 64, "frameSize": 2048, "cacheRelativePath": "Generated/Wavetables/)" + id + R"(/Texture.wav"})");
            folders.add (folder);
        }
    }

    ~GeneratedTableCache()
    {
        for (const auto& folder : folders)
            folder.deleteRecursively();
    }

    juce::File root = TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Generated/Wavetables");
    juce::Array<juce::File> folders;
};

void instanceLoad (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const GeneratedTableCache cache ((int) state.range (0));

    for (auto _ : state)
        TarnwickAudioProcessor processor;

    state.counters["generated_tables"] = (double) state.range (0);
}
BENCHMARK (instanceLoad)->Name ("BM_InstanceLoadWithGeneratedTables")->Arg (0)->Arg (50)->Unit (benchmark::kMillisecond)->Iterations (5)->Repetitions (3);
} // namespace
