// The phase filter's stage-count crossfade lasts floor (0.03 × sample rate)
// samples and then leaves the new cascade alone.
#include "engine/filters/PhaseFilterModel.h"

#include "engine/filters/FilterTestHelpers.h"

#include <gtest/gtest.h>

using namespace OMBRIXFilters;
using namespace FilterTestHelpers;

TEST (PhaseFilterModelTest, StageChangeCrossfadesForThirtyMilliseconds)
{
    constexpr double rate = 44100.0;
    const int crossfadeLength = (int) std::floor (rate * 0.03);

    PhaseFilterModel changing;
    changing.prepare ({ rate, 64, 2 });
    changing.setParameters (1000.0f, 0.0f, 0.0f, 1, 0.0f);
    processSignal (changing, makeNoise (256, 0.5f, 1), 2, 64);
    changing.setParameters (1000.0f, 0.0f, 0.0f, 3, 0.0f); // 4 -> 8 stages

    // The reference runs 8 stages from the same clean start without a crossfade.
    PhaseFilterModel reference;
    reference.prepare ({ rate, 64, 2 });
    reference.setParameters (1000.0f, 0.0f, 0.0f, 3, 0.0f);
    reference.reset();

    const auto input = makeNoise (3000, 0.5f, 2);
    const auto faded = processSignal (changing, input, 2, 64);
    const auto direct = processSignal (reference, input, 2, 64);

    int lastDifferent = -1;

    for (int i = 0; i < (int) input.size(); ++i)
        if (std::abs (faded[(size_t) i] - direct[(size_t) i]) > 1.0e-7f)
            lastDifferent = i;

    // The last crossfaded sample (index length - 1) already has weight 1.
    EXPECT_EQ (lastDifferent, crossfadeLength - 2);
    EXPECT_GT (std::abs (faded[0] - direct[0]), 1.0e-3f);
}

TEST (PhaseFilterModelTest, MonoBlockWritesOnlyTheFirstChannel)
{
    PhaseFilterModel model;
    model.prepare ({ 48000.0, 64, 2 });
    model.setParameters (800.0f, 0.8f, 0.5f, 2, 0.0f);

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 0.25f);
    juce::dsp::AudioBlock<float> block (buffer);
    auto mono = block.getSubsetChannelBlock (0, 1);
    model.process (mono);

    EXPECT_EQ (buffer.getSample (1, 0), 0.25f);
    EXPECT_NE (buffer.getSample (0, 0), 1.0f);
}
