// A host opening a project restores every instance: the cost of one restore
// of a typical state (every parameter away from its default, MIDI-learn
// bindings, envelope shapes), on the message thread and from a host thread
// through the exchange; and the cost of one host save.
#include "processor/TarnwickAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
// A typical sound: every parameter moved, two bindings, shapes in all four envelopes.
juce::MemoryBlock typicalState()
{
    TarnwickAudioProcessor source;
    const auto& parameters = source.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost (std::fmod (0.137f + 0.61803f * (float) i, 1.0f));

    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());

    for (const auto* key : { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" })
        xml->setAttribute (key, R"({"points":[{"t":0,"l":0,"c":0},{"t":0.1,"l":1,"c":0.3},{"t":0.6,"l":0.4,"c":0},{"t":1.2,"l":0,"c":0}],"segments":[1,7,8]})");

    auto* map = xml->getChildByName ("MidiLearnMap");
    for (const auto* id : { "FILTER1_CUTOFF", "MACRO1" })
    {
        auto* binding = map->createNewChildElement ("Binding");
        binding->setAttribute ("parameterId", id);
        binding->setAttribute ("channel", 1);
        binding->setAttribute ("cc", 74);
    }

    juce::AudioProcessor::copyXmlToBinary (*xml, blob);
    return blob;
}

// Two states told apart by one parameter, so every restore changes the sound.
struct States
{
    juce::MemoryBlock a, b;
};

const States& states()
{
    static const States made = []
    {
        States s;
        s.a = typicalState();
        auto xml = juce::AudioProcessor::getXmlFromBinary (s.a.getData(), (int) s.a.getSize());
        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
            if (param->getStringAttribute ("id") == "FILTER1_CUTOFF")
                param->setAttribute ("value", 321.0);
        juce::AudioProcessor::copyXmlToBinary (*xml, s.b);
        return s;
    }();
    return made;
}

void BM_RestoreTypicalStateOnTheMessageThread (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto& blobs = states();
    TarnwickAudioProcessor processor;
    bool flip = false;

    for (auto _ : state)
    {
        const auto& blob = (flip = ! flip) ? blobs.a : blobs.b;
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
    }

    state.counters["blob_kB"] = (double) blobs.a.getSize() / 1024.0;
}
BENCHMARK (BM_RestoreTypicalStateOnTheMessageThread)->Unit (benchmark::kMillisecond);

void BM_RestoreTypicalStateFromAHostThread (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto& blobs = states();
    TarnwickAudioProcessor processor;
    bool flip = false;

    for (auto _ : state)
    {
        const auto& blob = (flip = ! flip) ? blobs.a : blobs.b;
        std::atomic<bool> done { false };
        std::thread host ([&]
                          {
                              processor.setStateInformation (blob.getData(), (int) blob.getSize());
                              done = true; });

        while (! done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        host.join();
    }
}
BENCHMARK (BM_RestoreTypicalStateFromAHostThread)->Unit (benchmark::kMillisecond);

void BM_SaveTypicalState (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    TarnwickAudioProcessor processor;
    processor.setStateInformation (states().a.getData(), (int) states().a.getSize());
    juce::MemoryBlock blob;

    for (auto _ : state)
        processor.getStateInformation (blob);
}
BENCHMARK (BM_SaveTypicalState)->Unit (benchmark::kMillisecond);
} // namespace
