// Construction cost of the parameter layout and the parameter tree. A host
// constructs the plug-in when it scans it and every time a project opens,
// so building 2219 parameters and their value tree must stay fast.
#include "processor/parameters/ListenedParameterIds.h"
#include "processor/parameters/ParameterLayoutBuilder.h"
#include "processor/TarnwickAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
/** The smallest processor that owns a value-tree state over the full layout. */
class LayoutHost : public juce::AudioProcessor
{
public:
    LayoutHost() : parameters (*this, nullptr, "PARAMS_V2", TarnwickAudioProcessor::createParameterLayout()) {}

    const juce::String getName() const override { return "LayoutHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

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
