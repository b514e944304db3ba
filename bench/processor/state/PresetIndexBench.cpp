// The preset library at scale: a library of 5000 presets (each a full-size
// state of 2219 parameters with a side-car) scanned on the index's thread,
// the browser's filter over the 5000 records (it must answer within a 16 ms
// frame), the similarity query, and how long a stop of a running scan takes.
#include "processor/state/PresetFile.h"
#include "processor/state/PresetIndex.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetQueries.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
// The modulo patterns in Library give 834 of the 5000 names the prefix "Pad" (i = 0, 6 ... 4998),
// so a change here also changes the match counts of the filter benchmark.
constexpr int kLibrarySize = 5000;
constexpr int kParametersPerPreset = 2219;

// The Library constructor calls this first, so the static initialiser is complete before the
// library is and, as statics are destroyed in reverse order, outlives the folder's removal.
void ensureJuceIsInitialised()
{
    static juce::ScopedJuceInitialiser_GUI juceInitialiser;
}

juce::ValueTree fullSizeState (juce::Random& random)
{
    juce::ValueTree state (ombrix::kPresetStateType);
    for (int i = 0; i < kParametersPerPreset; ++i)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", "PARAM_" + juce::String (i), nullptr);
        param.setProperty ("value", random.nextDouble(), nullptr);
        state.appendChild (param, nullptr);
    }
    return state;
}

// One folder of kLibrarySize presets with side-cars, made once per run and
// removed when the benchmarks end.
struct Library
{
    Library()
    {
        ensureJuceIsInitialised();
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("ombrix-preset-bench-" + juce::String::toHexString (juce::Random().nextInt64()));
        folder.createDirectory();

        // The fixed seed gives each run the same parameter values and analysis figures; only the
        // folder name is random, which keeps two runs at once apart.
        juce::Random random (42);
        // The loop below skips the copy for i = 0, so this name has to equal the one built there
        // from kPresetFileExtension. The state is serialised once and copied as a file, so the
        // presets differ only in their side-cars.
        const auto first = folder.getChildFile ("Preset 0.obxpreset");
        ombrix::writePresetStateFile (first, fullSizeState (random), nullptr);

        const char* types[] = { "Pad", "Bass", "Lead", "Pluck", "Keys", "FX" };
        const char* genres[] = { "Ambient", "Techno", "Cinematic", "House", "Drone" };

        for (int i = 0; i < kLibrarySize; ++i)
        {
            const auto file = folder.getChildFile ("Preset " + juce::String (i) + ombrix::kPresetFileExtension);
            if (i > 0)
                first.copyFileTo (file);

            ombrix::PresetInfo info;
            info.file = file;
            // For i = 7 this gives "Bass 7", genre Cinematic, rating 2, usage 7 and 3 LFOs. Genre
            // and rating both follow i % 5, so they vary together.
            info.name = juce::String (types[i % 6]) + " " + juce::String (i);
            info.author = "Bench";
            info.descriptors.type = { types[i % 6] };
            info.descriptors.genre = { genres[i % 5] };
            info.rating = (double) (i % 5);
            info.usageCount = i % 17;
            info.analysis.brightness = random.nextFloat();
            info.analysis.movement = random.nextFloat();
            info.analysis.lfoCount = i % 4;
            ombrix::writePresetMetadata (info);
        }
    }

    ~Library() { folder.deleteRecursively(); }

    juce::File folder;
};

Library& library()
{
    static Library instance;
    return instance;
}

// Needs the message thread, and a scan already requested, or it returns at once. It dispatches
// messages instead of sleeping, so whatever is posted to this thread meanwhile is handled. There
// is no timeout.
void waitForScan (const ombrix::PresetIndex& index)
{
    while (index.isScanning())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}

const std::vector<ombrix::PresetInfo>& scannedRecords()
{
    static const auto records = []
    {
        // The lambda returns by value, so the records are a copy that outlives this local index.
        ombrix::PresetIndex index;
        index.setUserFolder (library().folder);
        index.rescanAll();
        waitForScan (index);
        return index.getRecords();
    }();
    return records;
}
} // namespace

static void BM_PresetIndexScan5000 (benchmark::State& state)
{
    // Fetched before the loop so that writing the 5000 presets is not timed.
    const auto& folder = library().folder;

    for (auto _ : state)
    {
        ombrix::PresetIndex index;
        index.setUserFolder (folder);
        index.rescanAll();
        waitForScan (index);

        if (index.getRecords().size() != (size_t) kLibrarySize)
            state.SkipWithError ("The scan did not index every preset.");
    }

    state.counters["presets"] = kLibrarySize;
    // The constant counts per iteration: iterations of 2 s each would report 2500 presets per
    // second.
    state.counters["presets_per_s"] = benchmark::Counter (kLibrarySize, benchmark::Counter::kIsIterationInvariantRate);
}
// Real time, because the scan's work runs on another thread, which this thread's CPU time leaves
// out.
BENCHMARK (BM_PresetIndexScan5000)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);

static void BM_FilterPresets5000 (benchmark::State& state)
{
    const auto& records = scannedRecords();
    ombrix::PresetFilter filter;
    filter.allSources = true;
    filter.searchText = state.range (0) == 0 ? juce::String() : juce::String ("pad");
    filter.sortMode = (int) state.range (1);

    size_t found = 0;
    for (auto _ : state)
        found = ombrix::filterPresets (records, filter).size();

    state.counters["records"] = (double) records.size();
    state.counters["matches"] = (double) found;
}
// Two searches (none, "pad") times three sort orders make six runs.
BENCHMARK (BM_FilterPresets5000)
    ->ArgsProduct ({ { 0, 1 }, { ombrix::sortNameAscending, ombrix::sortNewest, ombrix::sortRating } })
    ->ArgNames ({ "search", "sort" })
    ->Unit (benchmark::kMillisecond);

static void BM_FindSimilarPresets5000 (benchmark::State& state)
{
    const auto& records = scannedRecords();

    for (auto _ : state)
        benchmark::DoNotOptimize (ombrix::findSimilarPresets (records, records[123]));
}
BENCHMARK (BM_FindSimilarPresets5000)->Unit (benchmark::kMillisecond);

static void BM_StopRunningScan (benchmark::State& state)
{
    const auto& folder = library().folder;

    for (auto _ : state)
    {
        state.PauseTiming();
        auto index = std::make_unique<ombrix::PresetIndex>();
        index->setUserFolder (folder);
        index->rescanAll();
        // Lets the scan get under way, untimed. The library must be large enough that it is still
        // running afterwards, or the reset below would time an idle index.
        juce::Thread::sleep (30);
        state.ResumeTiming();

        index.reset(); // stops the scan between two files

        state.PauseTiming();
        // Messages still queued are dispatched untimed, so they do not pile up over the
        // iterations.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        state.ResumeTiming();
    }
}
BENCHMARK (BM_StopRunningScan)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (10);
