// The voice's oversampler against JUCE's dsp::Oversampling at the same
// settings: whatever the internal-rate buffer holds, the down pass gives the
// same samples bit for bit, block after block, and the latency is the same.
#include "engine/voice/PolyphaseOversampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
struct OversamplerCase
{
    const char* name;
    // Each stage doubles the rate, so 1 gives a factor of 2 and 2 gives a factor of 4.
    int stages;
    int channels;
    int blockSize;
    float level; // of the internal-rate signal; 1e-7 exercises the snapping of tiny memories
};

class PolyphaseOversamplerMatchesJuce : public ::testing::TestWithParam<OversamplerCase>
{
};

TEST_P (PolyphaseOversamplerMatchesJuce, DownPassBitForBit)
{
    const auto& c = GetParam();
    // The last two arguments ask JUCE for its maximum-quality filters and leave the latency
    // unrounded, so it may be fractional.
    juce::dsp::Oversampling<float> reference ((size_t) c.channels, (size_t) c.stages,
                                              juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    OMBRIX::Voice::PolyphaseOversampler oversampler ((size_t) c.channels, c.stages);
    reference.initProcessing ((size_t) c.blockSize);
    oversampler.initProcessing ((size_t) c.blockSize);

    ASSERT_EQ (oversampler.getOversamplingFactor(), reference.getOversamplingFactor());
    ASSERT_EQ (oversampler.getLatencyInSamples(), reference.getLatencyInSamples());

    // The fixed seed gives the same noise on every run, so a mismatch can be reproduced.
    juce::Random random (11);
    juce::AudioBuffer<float> host (c.channels, c.blockSize), expected (c.channels, c.blockSize), actual (c.channels, c.blockSize);
    const auto factor = (int) reference.getOversamplingFactor();
    double phase = 0.0;

    // Filter memories carry over between blocks, so one wrong state can show in later output. With
    // a block size of 64, block 30 has 57 samples, and blocks 38 and 39 are held at 1.
    for (int block = 0; block < 40; ++block)
    {
        // The last blocks are shorter than the prepared size.
        const auto length = block < 30 ? c.blockSize : juce::jmax (1, c.blockSize - 7 * (block - 29));
        const auto channels = c.channels;

        juce::dsp::AudioBlock<float> hostBlock (host.getArrayOfWritePointers(), (size_t) channels, 0, (size_t) length);
        // The up pass is run for the block it returns, which JUCE's down pass later reads. The
        // loop below overwrites every sample of it.
        auto upReference = reference.processSamplesUp (hostBlock);
        auto upOurs = oversampler.getUpsampledBlock ((size_t) channels, (size_t) length);
        // The loop indexes both blocks by our length, so a difference must stop the test here.
        ASSERT_EQ (upOurs.getNumSamples(), upReference.getNumSamples());

        for (size_t ch = 0; ch < (size_t) channels; ++ch)
        {
            for (size_t i = 0; i < upOurs.getNumSamples(); ++i)
            {
                // A tone near the top of the band plus noise.
                const auto value = c.level * (float) (0.6 * std::sin (phase + (double) ch) + 0.3 * (random.nextDouble() - 0.5));
                // Dividing by the factor keeps the tone at 2.9 radians per host sample, about 0.92
                // of the host's Nyquist frequency: the step is 1.45 at 2x and 0.725 at 4x. The
                // phase runs on through channels and blocks.
                phase += 2.9 / factor;
                upReference.setSample ((int) ch, (int) i, value);
                upOurs.setSample ((int) ch, (int) i, value);
            }
        }

        juce::dsp::AudioBlock<float> expectedBlock (expected.getArrayOfWritePointers(), (size_t) channels, 0, (size_t) length);
        juce::dsp::AudioBlock<float> actualBlock (actual.getArrayOfWritePointers(), (size_t) channels, 0, (size_t) length);
        reference.processSamplesDown (expectedBlock);
        oversampler.processSamplesDown (actualBlock);

        // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as
        // different.
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (std::memcmp (expected.getReadPointer (ch) + i, actual.getReadPointer (ch) + i, sizeof (float)), 0)
                    << "block " << block << " channel " << ch << " sample " << i << ": JUCE " << expected.getSample (ch, i)
                    << ", ours " << actual.getSample (ch, i);

        // Resetting both midway, with signal still in the filters, makes blocks 21 onwards depend
        // on both clearing to the same state.
        if (block == 20)
        {
            reference.reset();
            oversampler.reset();
        }
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P (Settings, PolyphaseOversamplerMatchesJuce,
                          ::testing::Values (OversamplerCase { "twice_stereo", 1, 2, 64, 1.0f },
                                             OversamplerCase { "four_times_stereo", 2, 2, 64, 1.0f },
                                             OversamplerCase { "twice_mono", 1, 1, 33, 1.0f },
                                             OversamplerCase { "four_times_three_channels", 2, 3, 16, 1.0f },
                                             OversamplerCase { "four_times_tiny_signal", 2, 2, 64, 1.0e-7f }),
                          [] (const auto& info)
                          { return std::string (info.param.name); });
} // namespace
