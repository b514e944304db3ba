// The Zovodev Engine: sweep frame selection and level, buffer handling, lazy
// recomputation, the static recombination entry points with their per-thread
// sweep cache, and the donor.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

// Arguments of the reference sweep. They have to equal the defaults of a new generator, because
// its frames are compared with this sweep bit for bit.
constexpr float gene = 0.5f, blend = 0.3f, stiffness = 0.5f, shape = 0.0f, instability = 0.0f;

// Builds through the static entry points the 64-frame sweep that a generator with default settings
// should hold, with donor shape 0 and the default seed.
std::vector<float> defaultSweep()
{
    juce::AudioBuffer<float> donor;
    GenesisSpectralRecombinator::buildProceduralDonor (donor, 0.0f);
    std::vector<float> sweep;
    GenesisSpectralRecombinator::recombineWithDonor (donor, sweep, 64, gene, blend, stiffness, shape, instability,
                                                     GenesisSpectralRecombinator::kDefaultSeed);
    return sweep;
}

// Cuts one frame out of a sweep whose frames lie end to end. Index 32 covers samples 65536 to
// 67583. The index is not checked, so it must be below the sweep's frame count.
std::vector<float> sweepFrame (const std::vector<float>& sweep, int index)
{
    return { sweep.begin() + index * 2048, sweep.begin() + (index + 1) * 2048 };
}

TEST (GenesisSpectralRecombinatorTest, MorphSelectsSweepFramesAndTheSweepPeaksAt0988)
{
    const auto sweep = defaultSweep();
    // This must hold before sweepFrame is used, since that function does iterator arithmetic up to
    // sample 131072 without a bounds check.
    ASSERT_EQ (sweep.size(), 64u * 2048u);
    // The level law applies to the sweep as a whole, so a single frame may peak lower than 0.988.
    EXPECT_NEAR (peakOf (sweep), 0.988f, 1.0e-6f);

    auto generator = makeGenesisSpectralRecombinator();
    EXPECT_EQ (generator->getName(), "Zovodev Engine");
    EXPECT_EQ (renderOne (*generator, 0.0f), sweepFrame (sweep, 0));
    // Morph is scaled by 63 and rounded to the nearest frame: 0.5 gives 31.5 and so frame 32.
    // Exact equality shows that neighbouring frames are not blended. Morphs outside 0 to 1 are
    // held at the first and last frame.
    EXPECT_EQ (renderOne (*generator, 0.5f), sweepFrame (sweep, 32));
    EXPECT_EQ (renderOne (*generator, 1.0f), sweepFrame (sweep, 63));
    EXPECT_EQ (renderOne (*generator, -3.0f), sweepFrame (sweep, 0));
    EXPECT_EQ (renderOne (*generator, 7.0f), sweepFrame (sweep, 63));
}

TEST (GenesisSpectralRecombinatorTest, BuffersAreResizedOnlyWhenTheirLengthDiffers)
{
    auto generator = makeGenesisSpectralRecombinator();

    // A buffer that already has 2048 samples keeps its two channels. It is cleared first so that
    // anything written to channel 1 would show as a non-zero magnitude.
    juce::AudioBuffer<float> stereo (2, 2048);
    stereo.clear();
    generator->renderFrame (0.2f, stereo);
    EXPECT_EQ (stereo.getNumChannels(), 2);
    EXPECT_GT (stereo.getMagnitude (0, 0, 2048), 0.0f);
    EXPECT_EQ (stereo.getMagnitude (1, 0, 2048), 0.0f);

    // At 512 samples the length is wrong, so the buffer comes back with 2048 samples and still one
    // channel.
    juce::AudioBuffer<float> shortBuffer (1, 512);
    generator->renderFrame (0.2f, shortBuffer);
    EXPECT_EQ (shortBuffer.getNumChannels(), 1);
    EXPECT_EQ (shortBuffer.getNumSamples(), 2048);
}

TEST (GenesisSpectralRecombinatorTest, ParameterWritesRecomputeFromTheStoredValues)
{
    auto generator = makeGenesisSpectralRecombinator();
    const auto before = renderOne (*generator, 0.4f);

    generator->setParameter (7, 0.9f); // stores nothing, recomputes the same sweep
    EXPECT_EQ (renderOne (*generator, 0.4f), before);

    generator->setParameter (GenesisSpectralRecombinator::hybridBlendId, 0.8f);
    const auto changed = renderOne (*generator, 0.4f);
    EXPECT_NE (changed, before);

    // Snapshot id 1 writes 0.3, the default blend, back over 0.8. The frame must match the first
    // one exactly, so the sweep may depend only on the stored values and not on earlier ones.
    generator->setParametersFromSnapshots ({ { 1, {}, 0.3f, 2 } });
    EXPECT_EQ (renderOne (*generator, 0.4f), before);

    // A mutation of amount 0 must leave the stored value bit for bit as it was, and the recomputed
    // sweep with it.
    generator->mutate (0.0f);
    EXPECT_EQ (generator->getParameter (GenesisSpectralRecombinator::hybridBlendId), 0.3f);
    EXPECT_EQ (renderOne (*generator, 0.4f), before);
}

TEST (GenesisSpectralRecombinatorTest, InstabilityJittersFramesDeterministically)
{
    auto calm = makeGenesisSpectralRecombinator();
    auto shaky = makeGenesisSpectralRecombinator();
    shaky->setParameter (GenesisSpectralRecombinator::instabilityId, 1.0f);

    const auto calmFrame = renderOne (*calm, 0.6f);
    const auto shakyFrame = renderOne (*shaky, 0.6f);
    EXPECT_NE (calmFrame, shakyFrame);
    EXPECT_TRUE (TestSupport::allFinite (shakyFrame));

    // A third instance with the same setting must give the same jitter, so the randomness may come
    // only from the fixed seed and not from the instance or from the number of earlier renders.
    auto shakyAgain = makeGenesisSpectralRecombinator();
    shakyAgain->setParameter (GenesisSpectralRecombinator::instabilityId, 1.0f);
    EXPECT_EQ (renderOne (*shakyAgain, 0.6f), shakyFrame);
}

TEST (GenesisSpectralRecombinatorTest, MorphFrameMatchesTheRecombinedSweepAndReusesItsCache)
{
    juce::AudioBuffer<float> source (1, 2048);
    GenesisSpectralRecombinator::buildProceduralDonor (source, 0.4f);

    std::vector<float> sweep;
    // This is the uncached reference. Its seven trailing arguments must be the same as those of
    // the first renderMorphFrame call below for the frames to match.
    GenesisSpectralRecombinator::renderRecombinedFrames (source.getReadPointer (0), 64, sweep, 0.7f, 0.2f, 0.9f, 0.4f, 0.3f, 99u);

    juce::AudioBuffer<float> out (1, 2048);
    GenesisSpectralRecombinator::renderMorphFrame (source, out, 0.25f, 0.7f, 0.2f, 0.9f, 0.4f, 0.3f, 99u);
    // The pointer is reused after later calls on the same buffer. That holds because the buffer
    // already has the full frame length and is written in place.
    const auto* first = out.getReadPointer (0);
    // Position 0.25 scales to 15.75 and rounds to frame 16, the same rule as for the generator's
    // morph.
    EXPECT_EQ (std::vector<float> (first, first + 2048), sweepFrame (sweep, 16));

    // An amount that quantises to the same 16-bit value reuses the cached sweep.
    GenesisSpectralRecombinator::renderMorphFrame (source, out, 1.0f, 0.7f + 1.0e-7f, 0.2f, 0.9f, 0.4f, 0.3f, 99u);
    // The added 1.0e-7 changes the float but is far smaller than a 16-bit step of about 1.5e-5, so
    // the result must be frame 63 of the sweep for 0.7.
    EXPECT_EQ (std::vector<float> (first, first + 2048), sweepFrame (sweep, 63));

    // A different seed rebuilds it.
    GenesisSpectralRecombinator::renderMorphFrame (source, out, 1.0f, 0.7f, 0.2f, 0.9f, 0.4f, 0.3f, 100u);
    // Only the seed differs from the earlier calls. If it were not part of the cache key, the old
    // sweep's frame 63 would come back here.
    EXPECT_NE (std::vector<float> (first, first + 2048), sweepFrame (sweep, 63));
}

TEST (GenesisSpectralRecombinatorTest, MorphFramesOnTwoThreadsMatchSerialRendering)
{
    // The two donors have different shapes, so if the threads shared one cached sweep, one of them
    // could receive frames made from the other's source.
    juce::AudioBuffer<float> sourceA (1, 2048), sourceB (1, 2048);
    GenesisSpectralRecombinator::buildProceduralDonor (sourceA, 0.0f);
    GenesisSpectralRecombinator::buildProceduralDonor (sourceB, 1.0f);

    auto render = [] (const juce::AudioBuffer<float>& source)
    {
        std::vector<float> frames;
        juce::AudioBuffer<float> out (1, 2048);
        for (const auto position : { 0.0f, 0.5f, 1.0f })
        {
            // Only the position changes inside the loop, so the later positions can be served from
            // the sweep that the first call cached.
            GenesisSpectralRecombinator::renderMorphFrame (source, out, position, 0.5f, 0.6f, 0.3f, 0.2f, 0.5f, 7u);
            frames.insert (frames.end(), out.getReadPointer (0), out.getReadPointer (0) + 2048);
        }
        return frames;
    };

    // Both reference runs happen on the main thread, one after the other. The second therefore
    // also needs the cache to notice that the source has changed.
    const auto serialA = render (sourceA);
    const auto serialB = render (sourceB);
    std::vector<float> parallelA, parallelB;
    // Each thread writes only its own result vector and reads its own source. The results are
    // compared after both joins, so no lock is needed.
    std::thread threadA ([&]
                         { parallelA = render (sourceA); });
    std::thread threadB ([&]
                         { parallelB = render (sourceB); });
    threadA.join();
    threadB.join();

    EXPECT_EQ (parallelA, serialA);
    EXPECT_EQ (parallelB, serialB);
}

TEST (GenesisSpectralRecombinatorTest, EmptyOrSilentSourcesGiveTheDefaultPartialSweep)
{
    // One source has no channels or samples, the other has the right length but holds only zeros.
    // Both must end in the same fallback sweep.
    juce::AudioBuffer<float> empty;
    juce::AudioBuffer<float> silent (1, 2048);
    silent.clear();

    juce::AudioBuffer<float> fromEmpty (1, 2048), fromSilent (1, 2048);
    GenesisSpectralRecombinator::renderMorphFrame (empty, fromEmpty, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 1u);
    GenesisSpectralRecombinator::renderMorphFrame (silent, fromSilent, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 1u);

    const auto* a = fromEmpty.getReadPointer (0);
    const auto* b = fromSilent.getReadPointer (0);
    EXPECT_EQ (std::vector<float> (a, a + 2048), std::vector<float> (b, b + 2048));

    // One partial at bin 3: the frame is dominated by three cycles.
    double c3 = 0.0, s3 = 0.0, c7 = 0.0, s7 = 0.0;
    for (int i = 0; i < 2048; ++i)
    {
        const auto w = 2.0 * juce::MathConstants<double>::pi * i / 2048.0;
        c3 += a[i] * std::cos (3.0 * w);
        s3 += a[i] * std::sin (3.0 * w);
        // c7 and s7 correlate with 12 cycles per frame, a reference point far away from the
        // partial.
        c7 += a[i] * std::cos (12.0 * w);
        s7 += a[i] * std::sin (12.0 * w);
    }
    // std::hypot joins the cosine and sine parts, so the comparison does not depend on the
    // partial's phase.
    EXPECT_GT (std::hypot (c3, s3), 10.0 * std::hypot (c7, s7)); // bin 12 lies outside the partial's lobe
}

TEST (GenesisSpectralRecombinatorTest, FrameCountBelowOneGivesOneFrame)
{
    juce::AudioBuffer<float> donor;
    GenesisSpectralRecombinator::buildProceduralDonor (donor, 0.0f);
    std::vector<float> out;
    // A request for 0 frames is raised to 1 and gets the full level law, so the output is never
    // empty here.
    GenesisSpectralRecombinator::recombineWithDonor (donor, out, 0, 0.5f, 0.3f, 0.5f, 0.0f, 0.0f, 1u);
    EXPECT_EQ (out.size(), 2048u);
    EXPECT_NEAR (peakOf (out), 0.988f, 1.0e-6f);
}

TEST (GenesisSpectralRecombinatorTest, DonorShapeOneKeepsOnlyOddHarmonics)
{
    juce::AudioBuffer<float> donor;
    GenesisSpectralRecombinator::buildProceduralDonor (donor, 1.0f);
    // The loop below reads up to index 1020 + 1024 = 2044 through a raw pointer, so the length has
    // to be confirmed first.
    ASSERT_EQ (donor.getNumSamples(), 2048);
    EXPECT_NEAR (donor.getMagnitude (0, 0, 2048), 0.988f, 1.0e-5f);

    // Odd harmonics only: the second half-cycle mirrors the first with opposite sign.
    const auto* d = donor.getReadPointer (0);
    // Half a cycle later an odd harmonic has turned by an odd multiple of pi and changes sign,
    // while an even one would keep its sign and break the match. The step of 17 checks 61
    // positions.
    for (int i = 0; i < 1024; i += 17)
        EXPECT_NEAR (d[i], -d[i + 1024], 1.0e-4f) << i;
}

TEST (GenesisSpectralRecombinatorTest, SourceFingerprintReadsSixtyFourSpacedSamples)
{
    std::vector<float> samples (4096, 0.25f);
    const auto base = GenesisSpectralRecombinator::hashSourceFrame (samples.data(), 4096);

    // For 4096 samples the fingerprint reads indices 0, 64, 128 and so on. Index 65 is not among
    // them, so this change must go unseen.
    samples[65] = 0.5f; // between fingerprint positions (step 64)
    EXPECT_EQ (GenesisSpectralRecombinator::hashSourceFrame (samples.data(), 4096), base);

    // Index 64 is the second position read. Sample 65 is still changed but did not affect the
    // hash, so the difference comes from this write alone.
    samples[64] = 0.5f;
    EXPECT_NE (GenesisSpectralRecombinator::hashSourceFrame (samples.data(), 4096), base);
}
} // namespace
} // namespace OMBRIX::Generators
