// Loading a 60 s stereo 24-bit WAV at 44.1 kHz as the sample asset manager
// does (decode, canonical copy, hash, cache file, onsets), with the peak
// resident memory the load adds beside its time. Peak memory comes from the
// kernel's high-water mark, reset before each load.
#include "engine/samples/SampleAssetManager.h"
#include "engine/samples/SampleTestFiles.h"
#include "platform/MessageThreadDelivery.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace
{
long readStatusKb (const char* key)
{
    std::ifstream status ("/proc/self/status");
    std::string line;

    while (std::getline (status, line))
        if (line.rfind (key, 0) == 0)
            return std::stol (line.substr (std::string (key).size()));

    return -1;
}

bool resetPeakMemory()
{
    std::ofstream clear ("/proc/self/clear_refs");
    clear << "5";
    return clear.good();
}

void loadSixtySecondStereoFile (benchmark::State& state)
{
    const auto folder = juce::File::createTempFile ("ombrix-sample-bench");
    folder.createDirectory();
    constexpr int frames = 60 * 44100;
    const auto file = OMBRIX::Testing::writeWav (folder.getChildFile ("sixty.wav"), OMBRIX::Testing::makeTone (2, frames), 44100.0, 24);

    OMBRIX::Sampling::SampleAssetManager manager (folder.getChildFile ("root"), OMBRIX::Platform::messageThreadDelivery(), [] (const auto&) {});
    OMBRIX::Sampling::SampleAssetRequest request;
    request.oscIndex = 1;
    request.path = file.getFullPathName();

    double peakMiB = 0.0;

    for (auto _ : state)
    {
        const auto canMeasure = resetPeakMemory();
        const auto before = readStatusKb ("VmRSS:");
        auto result = manager.loadSample (request);
        const auto peak = readStatusKb ("VmHWM:");

        if (result.status != OMBRIX::Sampling::Ok)
            state.SkipWithError (result.message.toRawUTF8());

        if (canMeasure && before >= 0 && peak >= 0)
            peakMiB = std::max (peakMiB, (double) (peak - before) / 1024.0);

        benchmark::DoNotOptimize (result.asset);
    }

    state.counters["decoded_MiB"] = 2.0 * frames * 4.0 / (1024.0 * 1024.0);
    state.counters["peak_added_MiB"] = peakMiB;
    folder.deleteRecursively();
}
} // namespace

BENCHMARK (loadSixtySecondStereoFile)->Unit (benchmark::kMillisecond)->Iterations (5);
