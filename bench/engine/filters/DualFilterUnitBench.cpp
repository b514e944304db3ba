// Cost of one voice's filter section per filter type: a 512-sample block in
// 16-sample segments with both slots of the type, as a voice renders it.
#include "engine/filters/DualFilterUnit.h"

#include <benchmark/benchmark.h>

#include <array>

static void BM_DualFilterUnitBlock (benchmark::State& state)
{
    const auto type = (int) state.range (0);
    OMBRIXFilters::DualFilterUnit unit;
    unit.prepare ({ 48000.0, 512, 2 });
    unit.setFilterType (0, type);
    unit.setFilterType (1, type);

    juce::AudioBuffer<float> segment (2, 16);
    juce::AudioBuffer<float> noise (2, 512);
    juce::Random random (1);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            noise.setSample (channel, i, random.nextFloat() - 0.5f);

    for (auto _ : state)
    {
        for (int start = 0; start < 512; start += 16)
        {
            for (int channel = 0; channel < 2; ++channel)
                segment.copyFrom (channel, 0, noise, channel, start, 16);

            unit.updateParameters (1200.0f, 0.6f, 0.3f, 1, 3000.0f, 0.4f, 0.2f, 2,
                                   0.5f, false, 64.0f, 1.2f, 0.4f, 3000.0f, 1000.0f, 0.0f, 0.0f, false);
            unit.process (segment, 330.0f);
        }

        benchmark::DoNotOptimize (segment.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * 512);
}

BENCHMARK (BM_DualFilterUnitBlock)->DenseRange (0, 12);

// The filter sections of six voices together, both slots LP24 in series at
// balance 0.5 without a drive character, as the default patch's chord filters
// a 512-sample stretch whose segments repeat one another.
static void BM_SixSerialLadderSections (benchmark::State& state)
{
    constexpr int voices = 6;
    std::array<OMBRIXFilters::DualFilterUnit, voices> units;
    std::array<juce::AudioBuffer<float>, voices> buffers;
    OMBRIXFilters::DualFilterUnit* unitPointers[voices];
    juce::AudioBuffer<float>* bufferPointers[voices];
    float keys[voices];
    juce::Random random (1);

    for (int v = 0; v < voices; ++v)
    {
        units[(size_t) v].prepare ({ 48000.0, 512, 2 });
        units[(size_t) v].updateParameters (20000.0f, 0.0f, 0.0f, 0, 20000.0f, 0.0f, 0.0f, 0, 0.5f, false,
                                            (float) (48 + 4 * v), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false);
        buffers[(size_t) v].setSize (2, 512);
        unitPointers[v] = &units[(size_t) v];
        bufferPointers[v] = &buffers[(size_t) v];
        keys[v] = 220.0f;
    }

    juce::AudioBuffer<float> noise (1, 512);

    for (int i = 0; i < 512; ++i)
        noise.setSample (0, i, random.nextFloat() - 0.5f);

    for (auto _ : state)
    {
        for (auto& buffer : buffers)
        {
            buffer.copyFrom (0, 0, noise, 0, 0, 512);
            buffer.copyFrom (1, 0, noise, 0, 0, 512);
        }

        OMBRIXFilters::DualFilterUnit::processTogether (unitPointers, bufferPointers, keys, voices);
        benchmark::DoNotOptimize (buffers[0].getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * 512 * voices);
}

BENCHMARK (BM_SixSerialLadderSections);
