// Construction cost of the parameter layout and the parameter tree. A host
// constructs the plug-in when it scans it and every time a project opens,
// so building 2219 parameters and their value tree must stay fast.
#include "processor/parameters/ListenedParameterIds.h"
#include "processor/parameters/ParameterLayoutBuilder.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/SilentProcessor.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

namespace
{
/** The smallest processor that owns a value-tree state over the full layout. */
class LayoutHost : public OMBRIX::Testing::SilentProcessor
{
public:
    LayoutHost()
        : SilentProcessor ("LayoutHost", true),
          parameters (*this, nullptr, "PARAMS_V2", TarnwickAudioProcessor::createParameterLayout())
    {
    }

    juce::AudioProcessorValueTreeState parameters;
};

void ensureJuceIsInitialised()
{
    static juce::ScopedJuceInitialiser_GUI juceInitialiser;
}
} // namespace

static void BM_BuildParameterList (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (buildParameterList());
}
BENCHMARK (BM_BuildParameterList)->Unit (benchmark::kMillisecond);

static void BM_CreateParameterLayout (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (TarnwickAudioProcessor::createParameterLayout());
}
BENCHMARK (BM_CreateParameterLayout)->Unit (benchmark::kMillisecond);

static void BM_BuildParameterTree (benchmark::State& state)
{
    ensureJuceIsInitialised();

    for (auto _ : state)
    {
        LayoutHost host;
        benchmark::DoNotOptimize (host.parameters.state);
    }
}
BENCHMARK (BM_BuildParameterTree)->Unit (benchmark::kMillisecond);

static void BM_BuildListenedParameterIds (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (buildListenedParameterIds());
}
BENCHMARK (BM_BuildListenedParameterIds)->Unit (benchmark::kMillisecond);
