// The attack splice on its own: the sample's own attack lands where the
// render's first sound belongs, a body that runs against the reading's phase
// is moved into step rather than cancelled in the crossover, and renders
// shorter than the attack keep what fits.
#include <gtest/gtest.h>

#include "engine/samples/AttackSplice.h"

#include <cmath>

using namespace OMBRIX::Sampling;

namespace
{
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

const WindowedSincResampler& resampler()
{
    static const WindowedSincResampler instance (10.0, 0.96);
    return instance;
}

std::vector<float> sine (double hz, int frames, double phase, int silentFrames = 0)
{
    std::vector<float> v ((size_t) frames, 0.0f);

    for (int i = silentFrames; i < frames; ++i)
        v[(size_t) i] = (float) (0.5 * std::sin (2.0 * kPi * hz * (i - silentFrames) / kRate + phase));

    return v;
}

double levelDb (const std::vector<float>& v, int from, int to)
{
    double sum = 1.0e-30;

    for (int i = from; i < to; ++i)
        sum += (double) v[(size_t) i] * v[(size_t) i];

    return 10.0 * std::log10 (sum / (to - from));
}
} // namespace

TEST (AttackSplice, TheAttackIsTheSampleAtItsNewPitchWhereItsFirstSoundBelongs)
{
    // A tone after 100 ms of silence, an octave up at twice the length: its first sound belongs at 200 ms.
    const std::vector<std::vector<float>> source { sine (300.0, kRate, 0.0, 4410) };
    std::vector<std::vector<float>> rendered { std::vector<float> ((size_t) (2 * kRate), 0.0f) };
    spliceResampledAttack (rendered, source, 4410, 2.0, 2.0, kRate, resampler());

    const auto& out = rendered[0];
    EXPECT_LT (levelDb (out, 0, 8800), -100.0) << "silence before it";

    // The reading: the tone at 600 Hz from its first frame, as the source read twice as fast.
    for (int i = 8830; i < 8820 + 800; ++i)
        EXPECT_NEAR (out[(size_t) i], 0.5 * std::sin (2.0 * kPi * 600.0 * (i - 8820) / kRate), 0.01) << i;
}

TEST (AttackSplice, ABodyAgainstTheReadingsPhaseIsMovedIntoStepNotCancelled)
{
    // A held tone whose stretched body comes out in opposite phase: a plain crossover would cancel it halfway.
    const std::vector<std::vector<float>> source { sine (440.0, kRate, 0.0), sine (440.0, kRate, 0.0) };
    std::vector<std::vector<float>> rendered { sine (440.0, kRate, kPi), sine (440.0, kRate, kPi) };
    spliceResampledAttack (rendered, source, 0, 1.0, 1.0, kRate, resampler());

    const auto held = levelDb (source[0], 0, kRate);
    const auto ms = kRate / 1000;

    for (int start = 15 * ms; start < 40 * ms; start += ms / 2)
        for (const auto& channel : rendered)
            EXPECT_NEAR (levelDb (channel, start, start + ms), held, 1.0) << start / (double) ms << " ms";

    // The two channels moved together.
    for (size_t i = 0; i < rendered[0].size(); ++i)
        ASSERT_EQ (rendered[0][i], rendered[1][i]) << i;
}

TEST (AttackSplice, ARenderShorterThanTheAttackKeepsWhatFits)
{
    const std::vector<std::vector<float>> source { sine (440.0, 400, 0.0) };
    std::vector<std::vector<float>> rendered { std::vector<float> (300, 0.0f) };
    spliceResampledAttack (rendered, source, 0, 1.0, 0.75, kRate, resampler());

    EXPECT_EQ (rendered[0].size(), 300u);
    EXPECT_GT (levelDb (rendered[0], 0, 300), -10.0);

    std::vector<std::vector<float>> empty { std::vector<float>() };
    spliceResampledAttack (empty, source, 0, 1.0, 1.0, kRate, resampler());
    EXPECT_TRUE (empty[0].empty());
}
