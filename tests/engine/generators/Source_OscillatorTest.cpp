// The basic source oscillator: its four waveforms with their band-limited
// steps, the pulse-width morph, parameter clamping and mutation bounds.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::renderOne;

// Renders single frames of 2048 samples from freshly built oscillators and checks them against
// values worked out from the phase i * ratio / 2048. The constructor takes the waveform, the ratio
// and the pulse widths at morph 0 and morph 1, and the frame tests vary these along with the
// morph. The mean helper turns a pulse frame into a measure of its width. Later tests leave the
// frames and cover parameter writes, listings, snapshots and mutation.
float meanOf (const std::vector<float>& frame)
{
    return std::accumulate (frame.begin(), frame.end(), 0.0f) / (float) frame.size();
}

TEST (Source_OscillatorTest, SawRisesFromMinusOneToOneWithBandLimitedStep)
{
    Source_Oscillator saw (Source_Oscillator::saw, 1.0f, 0.5f, 0.5f);
    const auto frame = renderOne (saw, 0.0f);

    EXPECT_EQ (frame[0], 0.0f); // the correction cancels the jump at the wrap
    // Sample 1 has phase 1/2048 and already sits on the plain ramp 2t - 1, so the correction does
    // not reach a whole sample past the wrap.
    EXPECT_NEAR (frame[1], -1.0f + 2.0f / 2048.0f, 1.0e-5f);
    EXPECT_NEAR (frame[1024], 0.0f, 1.0e-6f);
    EXPECT_NEAR (frame[2046], 1.0f - 4.0f / 2048.0f, 1.0e-5f);

    // Compares samples 1 to 2046 only, because samples 2047 and 0 are the neighbours of the wrap,
    // where the ramp falls back.
    for (int i = 2; i < 2047; ++i)
        ASSERT_GT (frame[(size_t) i], frame[(size_t) i - 1]) << i;

    EXPECT_LE (TestSupport::peakOf (frame), 1.0f);

    Source_Oscillator twoCycles (Source_Oscillator::saw, 2.0f, 0.5f, 0.5f);
    const auto doubled = renderOne (twoCycles, 0.0f);
    EXPECT_EQ (doubled[1024], 0.0f); // second wrap at mid-frame
    // At ratio 2, sample 512 has phase 2 * 512 / 2048 = 0.5, the same as sample 1024 of the single
    // cycle.
    EXPECT_NEAR (doubled[512], frame[1024], 1.0e-5f);
}

TEST (Source_OscillatorTest, PulseWidthMovesWithMorphFromSymmetricToNarrow)
{
    Source_Oscillator square (Source_Oscillator::square, 1.0f, 0.5f, 0.05f);

    const auto symmetric = renderOne (square, 0.0f);
    EXPECT_NEAR (meanOf (symmetric), 0.0f, 1.0e-3f);
    EXPECT_EQ (symmetric[1023], 1.0f);
    EXPECT_EQ (symmetric[1024], 0.0f); // t equals the width: -1, then the step's correction halves it
    EXPECT_EQ (symmetric[1025], -1.0f);

    const auto narrow = renderOne (square, 1.0f);
    // A pulse that is 1 for a share w of the cycle and -1 for the rest has mean 2w - 1, here -0.9.
    // The edge falls at 0.05 * 2048 = 102.4, between two samples, hence the wider tolerance.
    EXPECT_NEAR (meanOf (narrow), 2.0f * 0.05f - 1.0f, 2.0e-3f);
    EXPECT_EQ (narrow[50], 1.0f);
    EXPECT_EQ (narrow[200], -1.0f);

    // The width moves linearly with the morph: halfway between 0.5 and 0.05 is 0.275, which gives
    // a mean of -0.45.
    const auto halfway = renderOne (square, 0.5f);
    EXPECT_NEAR (meanOf (halfway), 2.0f * 0.275f - 1.0f, 2.0e-3f);
}

TEST (Source_OscillatorTest, SineAndTriangleFollowTheirPhase)
{
    Source_Oscillator sine (Source_Oscillator::sine, 1.0f, 0.5f, 0.5f);
    const auto sineFrame = renderOne (sine, 0.3f);
    // The stride of 97 shares no factor with 2048, so the checks land on varied phases instead of
    // repeating quarter points. The morph of 0.3 must have no effect on a sine.
    for (int i = 0; i < 2048; i += 97)
        EXPECT_NEAR (sineFrame[(size_t) i], std::sin (2.0 * juce::MathConstants<double>::pi * i / 2048.0), 1.0e-5) << i;

    Source_Oscillator triangle (Source_Oscillator::triangle, 1.0f, 0.5f, 0.5f);
    const auto triangleFrame = renderOne (triangle, 0.0f);
    // The triangle starts at its peak, not at zero: it falls to -1 at half a cycle and climbs
    // back.
    EXPECT_EQ (triangleFrame[0], 1.0f);
    EXPECT_EQ (triangleFrame[512], 0.0f);
    EXPECT_EQ (triangleFrame[1024], -1.0f);
    EXPECT_EQ (triangleFrame[1536], 0.0f);
}

TEST (Source_OscillatorTest, UnknownWaveformIsSilentAndNamedOscillator)
{
    // 4 is one past the last known waveform. It must give zeros and a generic name instead of
    // failing.
    Source_Oscillator unknown (4, 1.0f, 0.5f, 0.5f);
    const auto frame = renderOne (unknown, 0.5f);
    EXPECT_EQ (TestSupport::peakOf (frame), 0.0f);
    EXPECT_EQ (unknown.getName(), "Oscillator");

    // The waveforms are given as plain numbers, so reordering the constants would show up here.
    const std::pair<int, const char*> names[] = { { 0, "Saw" }, { 1, "Square" }, { 2, "Sine" }, { 3, "Triangle" } };
    for (const auto& [waveform, name] : names)
        EXPECT_EQ (Source_Oscillator (waveform, 1.0f, 0.5f, 0.5f).getName(), name);
}

TEST (Source_OscillatorTest, WritesAreClampedAndPulseWidthStopsMoving)
{
    Source_Oscillator square (Source_Oscillator::square, 1.0f, 0.5f, 0.05f);

    square.setParameter (juce::String ("ratio"), 20.0f);
    EXPECT_EQ (square.getParameter (juce::String ("ratio")), 8.0f);
    square.setParameter (Source_Oscillator::kRatioId, 0.0f);
    EXPECT_EQ (square.getParameter (Source_Oscillator::kRatioId), 0.1f);

    // One write replaces the widths of both morph ends, which is why the morph has no effect
    // afterwards.
    square.setParameter (juce::String ("pulsewidth"), 1.0f);
    EXPECT_EQ (square.getParameter (juce::String ("pulsewidth")), 0.95f);
    // The ratio still holds 0.1 from the clamp check, so it goes back to one cycle before the
    // frames are compared.
    square.setParameter (Source_Oscillator::kRatioId, 1.0f);
    EXPECT_EQ (renderOne (square, 0.0f), renderOne (square, 1.0f)); // both ends now 0.95

    // An unknown key is ignored without an error, so the ratio keeps the 1.0 set above.
    square.setParameter (juce::String ("Ratio"), 3.0f); // keys are case-sensitive
    EXPECT_EQ (square.getParameter (Source_Oscillator::kRatioId), 1.0f);
    EXPECT_EQ (square.findParameterId ("pulsewidth"), 101);
    EXPECT_EQ (square.findParameterId (""), -1);
    // Reading an id that the oscillator does not have gives 0, so a caller cannot tell it from a
    // stored zero.
    EXPECT_EQ (square.getParameter (7), 0.0f);
}

TEST (Source_OscillatorTest, SawListsOnlyRatioButHandsOutBothSnapshots)
{
    Source_Oscillator saw (Source_Oscillator::saw, 2.0f, 0.4f, 0.6f);

    const auto params = saw.getParameters();
    ASSERT_EQ (params.size(), 1u);
    EXPECT_EQ (params[0].key, "ratio");
    EXPECT_EQ (params[0].defaultValue, 2.0f);

    const auto squareParams = Source_Oscillator (Source_Oscillator::square, 1.0f, 0.3f, 0.3f).getParameters();
    ASSERT_EQ (squareParams.size(), 2u);
    EXPECT_EQ (squareParams[1].label, "Shape/PWM");
    EXPECT_EQ (squareParams[1].defaultValue, 0.3f);

    const auto snapshots = saw.getParameterSnapshots();
    // The snapshots include the pulse width even for a saw, though getParameters() leaves it out.
    // Code that pairs the two lists by index must allow for the different lengths.
    ASSERT_EQ (snapshots.size(), 2u);
    EXPECT_EQ (snapshots[0].namePath, "ratio");
    EXPECT_EQ (snapshots[0].value, 2.0f);
    EXPECT_EQ (snapshots[1].namePath, "pulsewidth");
    // The snapshot carries the width for morph 0 (0.4), not the 0.6 for morph 1.
    EXPECT_EQ (snapshots[1].value, 0.4f);
    EXPECT_EQ (snapshots[1].kind, 2);
}

TEST (Source_OscillatorTest, MutationStaysNearTheConstructionValues)
{
    Source_Oscillator square (Source_Oscillator::square, 1.0f, 0.5f, 0.5f);

    // The limits are centred on the constructed values, ratio 1 ± 0.22 and width 0.5 ± 0.44.
    // Offsets that piled up over 200 calls could leave them, so each mutation has to start from
    // the constructed values.
    for (int i = 0; i < 200; ++i)
    {
        square.mutate (1.0f);
        const auto ratio = square.getParameter (Source_Oscillator::kRatioId);
        const auto width = square.getParameter (Source_Oscillator::kPulseWidthId);
        ASSERT_GE (ratio, 1.0f - 0.22f - 1.0e-6f);
        ASSERT_LE (ratio, 1.0f + 0.22f + 1.0e-6f);
        ASSERT_GE (width, 0.06f - 1.0e-6f);
        ASSERT_LE (width, 0.94f + 1.0e-6f);
    }

    // Amount 0 leaves no random offset, so the call restores the constructed values exactly,
    // whatever the earlier mutations left.
    square.mutate (0.0f);
    EXPECT_EQ (square.getParameter (Source_Oscillator::kRatioId), 1.0f);
    EXPECT_EQ (square.getParameter (Source_Oscillator::kPulseWidthId), 0.5f);
}
} // namespace
} // namespace OMBRIX::Generators
