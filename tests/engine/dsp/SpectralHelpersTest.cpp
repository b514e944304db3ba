// The spectral partial tools: transform direction and scaling, peak picking,
// clustering into partials, the seeded shuffle, the decay tilt and resynthesis.
#include "engine/dsp/SpectralHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace OMBRIX::Wavetable
{
namespace
{
// Feeds small handmade spectra and partial lists to the helpers, one stage at a time, and compares
// the results with numbers that can be worked out by hand. A partial comes from merged magnitude
// peaks, may then be shuffled or given a new decay, and is finally rendered into a time-domain
// frame. Several tests pass in output lists that already hold something, so a helper that appended
// to old contents would fail. The random state is the caller's and is passed by reference, so
// successive shuffles can continue one sequence.
constexpr double twoPi = 6.283185307179586;

TEST (SpectralHelpersTest, ForwardTransformUsesPositiveExponentAndInverseRestores)
{
    ComplexSpectrum impulse (16, { 0.0f, 0.0f });
    impulse[1] = { 1.0f, 0.0f }; // x[n] = delta[n - 1]  ->  X[k] = e^(+2 pi i k / N)
    fftRadix2InPlace (impulse, false);
    for (int k = 0; k < 16; ++k)
    {
        // The sign of the exponent shows in the imaginary part: for k = 4 the angle is a quarter
        // turn, so +1 is expected, where a negative exponent would give -1.
        EXPECT_NEAR (impulse[(size_t) k].real(), std::cos (twoPi * k / 16.0), 1.0e-5) << k;
        EXPECT_NEAR (impulse[(size_t) k].imag(), std::sin (twoPi * k / 16.0), 1.0e-5) << k;
    }

    ComplexSpectrum signal (2048);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = { std::sin (0.01f * (float) i * (float) i), std::cos (0.3f * (float) i) };
    // The round trip is compared with this copy without any scaling by the test, so the division
    // by the length has to happen inside the transforms; without it the values would come back
    // 2048 times too large.
    const auto original = signal;
    fftRadix2InPlace (signal, false);
    fftRadix2InPlace (signal, true);
    for (size_t i = 0; i < signal.size(); i += 13)
    {
        EXPECT_NEAR (signal[i].real(), original[i].real(), 1.0e-4f);
        EXPECT_NEAR (signal[i].imag(), original[i].imag(), 1.0e-4f);
    }
}

TEST (SpectralHelpersTest, EmptyAndNonPowerOfTwoLengthsAreLeftAlone)
{
    ComplexSpectrum empty;
    fftRadix2InPlace (empty, true);
    EXPECT_TRUE (empty.empty());

    // Twelve is not a power of two, so a radix-2 transform cannot split it down to single values.
    // The call must return with the data untouched, not half transformed.
    ComplexSpectrum odd (12, { 1.0f, 2.0f });
    fftRadix2InPlace (odd, false);
    for (const auto& value : odd)
        EXPECT_EQ (value, std::complex<float> (1.0f, 2.0f));
}

TEST (SpectralHelpersTest, PeaksAreStrictLocalMaximaLoudestFirst)
{
    //                          0     1     2     3     4     5     6     7     8     9
    const float magnitudes[] = { 9.0f, 1.0f, 3.0f, 1.0f, 5.0f, 5.0f, 1.0f, 4.0f, 2.0f, 9.0f };
    // The stale 42 must be gone after the call: the result replaces the list.
    std::vector<int> peaks { 42 };
    findSpectralPeaks (magnitudes, 10, 10, peaks);
    ASSERT_EQ (peaks, (std::vector<int> { 7, 2 })); // 0 and 9 are outside 2..n-3, 4 and 5 are not strict

    findSpectralPeaks (magnitudes, 10, 1, peaks);
    EXPECT_EQ (peaks, (std::vector<int> { 7 }));
    // A negative limit counts as no peaks, and the 7 found by the call before must be cleared.
    findSpectralPeaks (magnitudes, 10, -1, peaks);
    EXPECT_TRUE (peaks.empty());
}

TEST (SpectralHelpersTest, PeaksWithinTheRadiusMergeIntoOnePartial)
{
    std::vector<float> magnitudes (64, 0.0f);
    magnitudes[20] = 1.0f;
    magnitudes[22] = 1.0f; // merges with 20: weighted bin 21
    magnitudes[40] = 0.5f;
    magnitudes[45] = 0.25f;
    // Bins 20 and 22 are 2 apart, within the radius of 3, while 40 and 45 are 5 apart and stay
    // separate. The merged bin is (20 * 1 + 22 * 1) / 2 = 21, and its amplitude stays at the
    // peak's 1 instead of summing to 2.
    const std::vector<int> peaks { 20, 22, 40, 45 };

    std::vector<SpectralPartial> partials (3);
    extractPartials (magnitudes.data(), peaks, 3, 8, partials);
    ASSERT_EQ (partials.size(), 3u);
    EXPECT_EQ (partials[0].bin, 21);
    EXPECT_EQ (partials[0].amplitude, 1.0f);
    EXPECT_EQ (partials[0].width, 3.0f);
    EXPECT_EQ (partials[0].decay, 0.999f);
    EXPECT_EQ (partials[1].bin, 40);
    EXPECT_EQ (partials[2].bin, 45);

    // Halves round to even: bins 20 and 21 of equal weight give 20.5 -> 20.
    magnitudes[21] = 1.0f;
    magnitudes[22] = 0.0f;
    extractPartials (magnitudes.data(), { 20, 21 }, 3, 8, partials);
    ASSERT_EQ (partials.size(), 1u);
    EXPECT_EQ (partials[0].bin, 20);

    // A limit of one partial cuts the list short, although the peaks would form three.
    extractPartials (magnitudes.data(), peaks, 3, 1, partials);
    EXPECT_EQ (partials.size(), 1u);
}

// Gives partials 40 bins apart from the highest down, so 10 partials run from bin 400 to bin 40.
// The reversed order makes it visible when a shuffle sorts them.
std::vector<SpectralPartial> makePartials (int count)
{
    std::vector<SpectralPartial> partials;
    for (int i = count; i >= 1; --i)
        partials.push_back ({ i * 40, 1.0f, 1.5f, 0.0f, 0.999f });
    return partials;
}

TEST (SpectralHelpersTest, ShuffleIsSeededAndLeavesEmptyListsAndStatesAlone)
{
    std::vector<SpectralPartial> none;
    uint64_t state = 1234;
    // With nothing to shuffle no random number may be drawn, or the state, and with it later
    // shuffles, would change.
    shufflePartials (none, state, 2048, 0);
    EXPECT_EQ (state, 1234u);

    auto a = makePartials (10);
    auto b = makePartials (10);
    uint64_t stateA = 99, stateB = 99;
    // Equal lists and equal states must give equal partials, and must also leave equal states, so
    // that whatever is drawn next agrees too.
    shufflePartials (a, stateA, 2048, -1);
    shufflePartials (b, stateB, 2048, -1);
    EXPECT_EQ (stateA, stateB);
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (a[i].bin, b[i].bin);
        EXPECT_EQ (a[i].phase, b[i].phase);
        EXPECT_EQ (a[i].amplitude, b[i].amplitude);
    }

    // Mode 4 only sorts and draws phases.
    auto sorted = makePartials (6);
    uint64_t s = 7;
    shufflePartials (sorted, s, 2048, 4);
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        EXPECT_EQ (sorted[i].bin, (int) (i + 1) * 40);
        EXPECT_EQ (sorted[i].amplitude, 1.0f);
        EXPECT_GE (sorted[i].phase, 0.0f);
        EXPECT_LT (sorted[i].phase, 6.2831855f);
    }
}

TEST (SpectralHelpersTest, ShuffleModesEditOnlyTheirPartials)
{
    auto evens = makePartials (12);
    uint64_t s = 5;
    // Positions are those in the list after the call. The first partial and the odd positions must
    // keep their amplitude; positions 2, 4 and so on may change and are not checked.
    shufflePartials (evens, s, 2048, 2);
    for (size_t i = 0; i < evens.size(); ++i)
        if (i == 0 || (i % 2) == 1)
        {
            EXPECT_EQ (evens[i].amplitude, 1.0f) << i;
        }

    auto low = makePartials (12);
    shufflePartials (low, s, 2048, 3); // bins 40..480: below a quarter of 1024 only up to 240
    for (const auto& p : low)
        if (p.bin >= 256)
        {
            EXPECT_EQ (p.amplitude, 1.0f) << p.bin;
        }

    auto stretched = makePartials (4);
    // Mode 0 may push a bin further up but not below the stretch bin * (1 + bin / 1024): bin 160
    // becomes at least 160 * 1.15625 = 185. Amplitudes may not grow and widths may not shrink.
    shufflePartials (stretched, s, 2048, 0);
    for (size_t i = 0; i < stretched.size(); ++i)
    {
        const auto bin = (float) ((int) i + 1) * 40.0f;
        EXPECT_GE (stretched[i].bin, (int) std::floor (bin * (1.0f + bin / 1024.0f)));
        EXPECT_LE (stretched[i].amplitude, 1.0f);
        EXPECT_GE (stretched[i].width, 1.5f);
    }
}

TEST (SpectralHelpersTest, TiltMakesHigherPartialsDecayFaster)
{
    // The decays start at 0, so the values below show that the tilt sets them and does not scale
    // them. Bin 1024 is half the frame size, the top of the range, and gets 0.9 to the power 1.8,
    // about 0.827, against 0.9 at bin 0.
    std::vector<SpectralPartial> partials { { 0, 1.0f, 1.0f, 0.0f, 0.0f }, { 1024, 1.0f, 1.0f, 0.0f, 0.0f } };
    tiltPartials (partials, 0.0f, 2048);
    EXPECT_NEAR (partials[0].decay, 0.9f, 1.0e-6f);
    EXPECT_NEAR (partials[1].decay, std::pow (0.9f, 1.8f), 1.0e-6f);

    tiltPartials (partials, 1.0f, 2048);
    EXPECT_NEAR (partials[0].decay, 0.999f, 1.0e-6f);
}

TEST (SpectralHelpersTest, ResynthesisPlacesAPartialAtItsBin)
{
    SpectralResynthesisSettings settings;
    settings.frameCount = 8;
    settings.frameSize = 2048;
    settings.dcBlockCoefficient = 0.995f;

    const std::vector<SpectralPartial> partials { { 16, 1.0f, 1.0f, 0.5f, 0.9f } };
    // Starts empty and is handed from call to call, so the resynthesis has to size it and must not
    // depend on what the last frame left in it.
    ComplexSpectrum spectrum;
    std::vector<float> frame0 (2048), frame5 (2048);
    resynthesizePartials (partials, 0, settings, spectrum, frame0.data());
    resynthesizePartials (partials, 5, settings, spectrum, frame5.data());

    // Correlates the frame with a cosine and a sine at the bin and takes the length of the pair,
    // so the result does not depend on the phase the partial has in that frame.
    auto componentAt = [] (const std::vector<float>& frame, int bin)
    {
        double c = 0.0, s = 0.0;
        for (size_t n = 0; n < frame.size(); ++n)
        {
            c += frame[n] * std::cos (twoPi * bin * (double) n / 2048.0);
            s += frame[n] * std::sin (twoPi * bin * (double) n / 2048.0);
        }
        return std::hypot (c, s);
    };

    EXPECT_GT (componentAt (frame0, 16), 20.0 * componentAt (frame0, 40));
    EXPECT_EQ (frame0[0], 0.0f); // faded edge

    // Frame 5: decay^5 and no start ramp, against frame 0's ramp of 0.7.
    EXPECT_NEAR (componentAt (frame5, 16) / componentAt (frame0, 16), std::pow (0.9, 5.0) / 0.7, 0.05);

    // Silent partials leave only the tiny DC offset, which the DC blocker removes.
    const std::vector<SpectralPartial> silent { { 16, 0.0f, 1.0f, 0.0f, 0.9f } };
    // The buffer still holds the loud frame from above, so near-zero samples also show that the
    // output is overwritten and not added to.
    resynthesizePartials (silent, 0, settings, spectrum, frame0.data());
    for (const auto sample : frame0)
        ASSERT_LT (std::abs (sample), 1.0e-6f);
}
} // namespace
} // namespace OMBRIX::Wavetable
