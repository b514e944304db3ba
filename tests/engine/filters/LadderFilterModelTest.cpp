// The ladder models filtered together: what does not come out finite is
// cleared, whether the ladders wrote it or passed it by.
#include "engine/filters/LadderFilterModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST (LadderFilterModel, ModelsFilteredTogetherClearWhatIsNotFinite)
{
    // A model prepared for one channel given a block of two leaves the second
    // channel to the clearing pass: its NaN is cleared like one the ladder
    // wrote, with or without segments, and the channel the ladder wrote
    // stays as filtered.
    for (const auto segmented : { false, true })
    {
        constexpr int length = 48;
        OMBRIXFilters::LadderFilterModel narrow, wide;
        narrow.prepare ({ 48000.0, (juce::uint32) length, 1 });
        wide.prepare ({ 48000.0, (juce::uint32) length, 2 });
        narrow.setParameters (2000.0f, 0.5f, 0.0f, 0, 440.0f);
        wide.setParameters (2000.0f, 0.5f, 0.0f, 0, 440.0f);

        juce::AudioBuffer<float> narrowBuffer (2, length), wideBuffer (2, length);

        for (int i = 0; i < length; ++i)
        {
            const auto x = std::sin (0.3f * (float) i);
            narrowBuffer.setSample (0, i, x);
            narrowBuffer.setSample (1, i, i % 7 == 3 ? std::numeric_limits<float>::quiet_NaN() : x);
            wideBuffer.setSample (0, i, x);
            wideBuffer.setSample (1, i, -x);
        }

        juce::dsp::AudioBlock<float> narrowBlock (narrowBuffer), wideBlock (wideBuffer);
        OMBRIXFilters::LadderFilterModel* models[] = { &narrow, &wide };
        juce::dsp::AudioBlock<float>* blocks[] = { &narrowBlock, &wideBlock };
        OMBRIXFilters::LadderSegments segments;
        segments.count = 2;
        segments.start[1] = 20;

        for (int f = 0; f < 2; ++f)
        {
            segments.cutoffHz[f][0] = segments.cutoffHz[f][1] = 2000.0f;
            segments.resonance[f][0] = 0.5f;
            segments.resonance[f][1] = 0.6f;
        }

        if (segmented)
            OMBRIXFilters::LadderFilterModel::processTogether (models, blocks, 2, segments);
        else
            OMBRIXFilters::LadderFilterModel::processTogether (models, blocks, 2);

        auto filtered = false;

        for (int i = 0; i < length; ++i)
        {
            EXPECT_TRUE (std::isfinite (narrowBuffer.getSample (1, i))) << "sample " << i << (segmented ? ", segmented" : "");
            EXPECT_EQ (narrowBuffer.getSample (1, i), i % 7 == 3 ? 0.0f : std::sin (0.3f * (float) i)) << "sample " << i;
            EXPECT_EQ (narrowBuffer.getSample (0, i), wideBuffer.getSample (0, i)) << "sample " << i;
            filtered = filtered || narrowBuffer.getSample (0, i) != std::sin (0.3f * (float) i);
        }

        EXPECT_TRUE (filtered);
    }
}
} // namespace
