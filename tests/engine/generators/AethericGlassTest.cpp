// Aetheric Glass: the phasor synthesis against the plain per-sample sine sum,
// phase continuity from frame to frame, the partial count and the level law.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

/** The frame law with one sine call per partial per sample, before the level stage. */
class ReferenceGlass
{
public:
    // Renders one 2048-sample frame as a direct sum of sines and leaves each partial's phase in
    // the phases member, so calls in sequence on one object give a continuous signal. The level
    // gain is applied after the phases are stored and so never reaches the next frame.
    std::vector<float> render (float m, float fundamental, float inharmonicity, float density, float tilt, float damping, float brightness)
    {
        std::vector<float> out (2048, 0.0f);
        // The cast truncates before the limit applies: density 0.5 gives 128 partials, 0.3 gives
        // 77, 1 gives 256, and 0.01 gives 3, which is raised to 4.
        const auto count = juce::jlimit (4, 256, (int) (density * 255.0f + 1.0f));
        // The vector grows but never shrinks. Partials left out at a lower density keep their last
        // phase and resume from it, which the density test relies on.
        if ((int) phases.size() < count)
            phases.resize ((size_t) count, 0.0f);

        // The stretch grows with the partial's number: at inharmonicity 1, c is 2 and the topmost
        // partial runs at three times its harmonic frequency. At 0 the series is purely harmonic.
        const auto c = 2.0f * std::pow (inharmonicity, 1.5f);
        // Morph lowers the tilt, which steepens the roll-off through both h and p. Tilt 1 at morph
        // 0 gives h 0.5 and p 1; tilt -1 at morph 1 gives h 1.75 and p 6.
        const auto t = tilt - 0.5f * m;
        const auto h = 1.0f - 0.5f * t;
        const auto p = 2.0f * (1.0f - t) + 1.0f;
        const auto d = damping + (1.0f - damping) * 0.8f * m;
        const auto g = brightness * (1.0f - 0.3f * m);

        for (int index = 1; index <= count; ++index)
        {
            const auto k = (float) index;
            const auto a = std::pow (1.0f / (k * h + 1.0f), p) * (1.0f - 0.5f * k / (float) count) * 1.0f / (1.0f + 0.05f * k * d);
            const auto increment = (1.0f + c * k / (float) count) * k * fundamental / 44100.0f;
            auto phi = phases[(size_t) index - 1];
            for (auto& sample : out)
            {
                sample += std::sin (6.2831855f * phi) * a * g;
                phi += increment;
                // The phase counts cycles, not radians, so taking off a whole one leaves the sine
                // unchanged.
                if (phi >= 1.0f)
                    phi -= 1.0f;
            }
            phases[(size_t) index - 1] = phi;
        }

        const auto peak = peakOf (out);
        // The peak test avoids a division by zero on a silent frame. A peak of 1.9 is scaled by
        // 0.5 and one of 0.5 is left alone; above 4.75 the gain stops at 0.2, so the result may
        // exceed 0.95.
        if (peak > 0.000001f)
            for (auto& sample : out)
                sample *= juce::jlimit (0.2f, 1.0f, 0.95f / peak);

        return out;
    }

private:
    std::vector<float> phases;
};

void expectMatchesReference (float fundamental, float inharmonicity, float density, float tilt, float damping, float brightness)
{
    AethericGlass generator;
    // The order must follow the parameter ids, since entry 0 is written to id 1 and so on up to id
    // 6.
    const float values[] = { fundamental, inharmonicity, density, tilt, damping, brightness };
    for (int id = 1; id <= 6; ++id)
        generator.setParameter (id, values[id - 1]);

    ReferenceGlass reference;
    // Both renderers live through all four morphs, so a phase error left by one frame also shows
    // in the next.
    for (const auto m : { 0.0f, 0.3f, 0.6f, 1.0f })
    {
        const auto expected = reference.render (m, fundamental, inharmonicity, density, tilt, damping, brightness);
        const auto actual = renderOne (generator, m);
        for (size_t i = 0; i < 2048; ++i)
            ASSERT_NEAR (actual[i], expected[i], 2.0e-4f) << "morph " << m << " sample " << i;
    }
}

TEST (AethericGlassTest, PhasorSynthesisMatchesThePerSampleSineSum)
{
    expectMatchesReference (220.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f);
    expectMatchesReference (2000.0f, 1.0f, 1.0f, -1.0f, 0.0f, 1.0f); // increments beyond one cycle per sample
    expectMatchesReference (20.0f, 0.3f, 0.01f, 1.0f, 1.0f, 0.8f);
}

TEST (AethericGlassTest, PartialsDroppedByALowerDensityResumeFromTheirPhases)
{
    AethericGlass generator;
    ReferenceGlass reference;

    // These densities give 256, 4, 77 and 256 partials. Partials 5 to 77 pause for one frame and
    // those above 77 for two.
    for (const auto density : { 1.0f, 0.01f, 0.3f, 1.0f })
    {
        generator.setParameter (AethericGlass::densityId, density);
        const auto expected = reference.render (0.2f, 220.0f, 0.4f, density, 0.5f, 0.5f, 0.5f);
        // Fundamental, damping and brightness are not written here, so the match depends on the
        // generator's defaults being the 220, 0.5 and 0.5 given to the reference.
        generator.setParameter (AethericGlass::inharmonicityId, 0.4f);
        generator.setParameter (AethericGlass::spectralTiltId, 0.5f);
        const auto actual = renderOne (generator, 0.2f);
        for (size_t i = 0; i < 2048; i += 7)
            ASSERT_NEAR (actual[i], expected[i], 2.0e-4f) << "density " << density << " sample " << i;
    }
}

TEST (AethericGlassTest, SuccessiveFramesContinueOneSignal)
{
    AethericGlass split;
    const auto first = renderOne (split, 0.0f);
    const auto second = renderOne (split, 0.0f);

    AethericGlass whole;
    juce::AudioBuffer<float> longBuffer (1, 4096);
    whole.renderFrame (0.0f, longBuffer);

    // At the defaults no frame reaches 0.95, so no level stage interferes: the two short
    // frames are the two halves of one long one.
    ASSERT_LT (peakOf (first), 0.95f);
    const auto* joined = longBuffer.getReadPointer (0);
    for (size_t i = 0; i < 2048; ++i)
    {
        ASSERT_NEAR (first[i], joined[i], 1.0e-5f) << i;
        ASSERT_NEAR (second[i], joined[2048 + i], 1.0e-5f) << i;
    }
}

TEST (AethericGlassTest, LevelIsOnlyEverAttenuated)
{
    AethericGlass silent;
    silent.setParameter (AethericGlass::brightnessId, 0.0f);
    EXPECT_EQ (peakOf (renderOne (silent, 0.5f)), 0.0f);

    AethericGlass quiet;
    quiet.setParameter (AethericGlass::brightnessId, 0.05f);
    // A stage that also raised quiet frames would bring this peak up to 0.95, hence the upper
    // bound.
    const auto quietPeak = peakOf (renderOne (quiet, 0.0f));
    EXPECT_GT (quietPeak, 0.0f);
    EXPECT_LT (quietPeak, 0.5f);

    // A flat tilt makes the raw sum louder than 0.95 (but less than five times): scaled to 0.95.
    AethericGlass loud;
    loud.setParameter (AethericGlass::brightnessId, 1.0f);
    loud.setParameter (AethericGlass::spectralTiltId, 1.0f);
    EXPECT_NEAR (peakOf (renderOne (loud, 0.0f)), 0.95f, 1.0e-5f);
}

TEST (AethericGlassTest, ExtraChannelsAreSilencedAndEmptyBuffersRenderNothing)
{
    AethericGlass generator;
    juce::AudioBuffer<float> stereo (2, 2048);
    // Both channels start non-zero, so the second can only read as silence if the render clears
    // it.
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (stereo.getWritePointer (ch), 0.7f, 2048);

    generator.renderFrame (0.0f, stereo);
    EXPECT_GT (stereo.getMagnitude (0, 0, 2048), 0.01f);
    EXPECT_EQ (stereo.getMagnitude (1, 0, 2048), 0.0f);

    juce::AudioBuffer<float> empty (1, 0);
    generator.renderFrame (0.0f, empty);

    // The empty render did not move the phases: a fresh instance after one frame matches.
    AethericGlass fresh;
    renderOne (fresh, 0.0f);
    EXPECT_EQ (renderOne (generator, 0.2f), renderOne (fresh, 0.2f));
}
} // namespace
} // namespace OMBRIX::Generators
