// Virtual-analog oscillator: band-limiting in a spectrum, waveform shapes and
// pulse width, unison seeding and layout stability, drift through the
// oscillator, sync, and safety with huge or non-finite inputs.
#include "engine/oscillators/VirtualAnalogOscillator.h"
#include "platform/SimdKernels.h"

#include "engine/oscillators/SubOscillator.h"
#include "platform/FftFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

using namespace OMBRIX::Oscillators;

namespace
{
constexpr double rate = 44100.0;

struct Rendered
{
    std::vector<float> left, right;
};

// The buffers get their full size first because the oscillator writes each sample pair through
// references into them. The oscillator is not restarted, so a second call goes on from the phase
// where the last one ended.
Rendered render (VirtualAnalogOscillator& osc, float frequency, int samples, float pulseWidth = 0.5f, double sampleRate = rate)
{
    Rendered out;
    out.left.resize ((size_t) samples);
    out.right.resize ((size_t) samples);

    for (int i = 0; i < samples; ++i)
        osc.render (frequency, pulseWidth, 0.0f, sampleRate, out.left[(size_t) i], out.right[(size_t) i]);

    return out;
}

// Energy away from the harmonics of f0 (up to maxHz) relative to the energy
// of the harmonics, in dB: the aliasing that folded back.
constexpr int kSpectrumOrder = 14;
// 16384 samples, which makes a bin about 2.69 Hz wide at 44100 Hz.
constexpr int kSpectrumSize = 1 << kSpectrumOrder;

// Magnitudes of the first 2^14 samples under a four-term Blackman-Harris
// window: side lobes below -92 dB, so leakage of the harmonics does not pass
// for aliasing.
std::vector<float> windowedMagnitudes (const std::vector<float>& signal)
{
    auto fft = OMBRIX::Platform::makeFft (kSpectrumOrder);
    // The transform works in place: the windowed signal goes in through the first half of the
    // buffer and the magnitudes come back in it.
    std::vector<float> data ((size_t) kSpectrumSize * 2, 0.0f);
    for (int i = 0; i < kSpectrumSize; ++i)
    {
        const auto x = 2.0 * 3.14159265358979 * (double) i / (double) kSpectrumSize;
        // The weights add up to 1 at the middle of the window and to 0.00006 at its start, so the
        // cut ends of the signal hardly count.
        const auto window = 0.35875 - 0.48829 * std::cos (x) + 0.14128 * std::cos (2.0 * x) - 0.01168 * std::cos (3.0 * x);
        // The signal must hold at least 16384 samples; its length is not checked here.
        data[(size_t) i] = signal[(size_t) i] * (float) window;
    }
    fft->performFrequencyOnlyForwardTransform (data.data());
    return data;
}

float aliasingDb (const std::vector<float>& signal, float f0, float maxHz = 22050.0f)
{
    constexpr int size = kSpectrumSize;
    const auto data = windowedMagnitudes (signal);
    // Uses the file's default rate, so the signal must have been rendered at 44100 Hz.
    const auto binHz = (float) rate / (float) size;
    double harmonic = 0.0, other = 0.0;

    // Starting at bin 2 leaves out the strongest part of a constant offset, which is neither
    // harmonic nor alias.
    for (int bin = 2; bin < size / 2; ++bin)
    {
        const auto hz = (float) bin * binHz;
        // For f0 = 440 Hz a bin at 1300 Hz is nearest to harmonic 3 at 1320 Hz. It lies 20 Hz
        // away, more than the 16 Hz of six bins, and so counts as aliasing.
        const auto nearest = std::round (hz / f0);
        const auto energy = (double) data[(size_t) bin] * data[(size_t) bin];

        // Six bins either side take in the width the window gives each harmonic. Requiring
        // harmonic 1 or higher keeps bins near 0 Hz from passing as harmonic 0.
        if (nearest >= 1.0f && std::abs (hz - nearest * f0) <= 6.0f * binHz)
            harmonic += energy;
        else if (hz <= maxHz)
            other += energy;
    }

    // A factor of 10 because these are energies. maxHz limits only the aliasing sum, so a narrower
    // band is still set against all the harmonics.
    return (float) (10.0 * std::log10 (other / harmonic));
}

std::vector<float> naiveSaw (float f0, int samples)
{
    std::vector<float> out ((size_t) samples);
    double phase = 0.0;

    for (auto& v : out)
    {
        // Rises from -1 at phase 0 towards 1 and then jumps back. That uncorrected jump is the
        // source of the aliasing used as a yardstick.
        v = (float) (2.0 * phase - 1.0);
        phase += f0 / rate;
        phase -= std::floor (phase);
    }

    return out;
}

// The strongest single partial away from the harmonics of f0 (below maxHz),
// relative to the fundamental, in dB: the loudest alias a listener hears.
float worstAliasDb (const std::vector<float>& signal, float f0, double sampleRate, float maxHz)
{
    constexpr int size = kSpectrumSize;
    const auto data = windowedMagnitudes (signal);
    const auto binHz = (float) sampleRate / (float) size;
    float fundamental = 0.0f, worst = 0.0f;
    for (int bin = 2; bin < size / 2; ++bin)
    {
        const auto hz = (float) bin * binHz;
        const auto nearest = std::round (hz / f0);
        const auto level = data[(size_t) bin];
        if (nearest >= 1.0f && std::abs (hz - nearest * f0) <= 6.0f * binHz)
        {
            // Higher harmonics are left out altogether: they are neither the reference nor an
            // alias.
            if (nearest == 1.0f)
                fundamental = std::max (fundamental, level);
        }
        else if (hz <= maxHz)
            worst = std::max (worst, level);
    }
    // A factor of 20 because these are magnitudes: an alias at a hundredth of the fundamental
    // gives -40 dB.
    return 20.0f * std::log10 (worst / fundamental);
}

// The same shape without band-limiting, starting at phase 0.
std::vector<float> naiveWave (int waveform, float f0, double sampleRate, int samples)
{
    std::vector<float> out ((size_t) samples);
    double phase = 0.0;
    for (auto& v : out)
    {
        // The codes match the oscillator's for 0, 1 and 3; 3 reaches the default branch, as would
        // the sine's code 2, which must not be passed.
        switch (waveform)
        {
            case 0: v = (float) (2.0 * phase - 1.0); break;
            case 1: v = phase < 0.5 ? 1.0f : -1.0f; break;
            // The triangle starts at -1, reaches 1 at phase 0.5 and falls back, the same course
            // the oscillator's own triangle takes.
            default: v = (float) (1.0 - 4.0 * std::abs (phase - 0.5)); break;
        }
        phase += f0 / sampleRate;
        phase -= std::floor (phase);
    }
    return out;
}

// Replaces the whole settings object, so each call also sets spread to 1 and blend to 0.6. Tests
// that change one value have to pass the others again.
void setUnison (VirtualAnalogOscillator& osc, int voices, int mode, float detune, float phaseRandom, float drift)
{
    UnisonSettings s;
    s.voices = voices;
    s.mode = mode;
    s.detune = detune;
    s.spread = 1.0f;
    s.blend = 0.6f;
    s.phaseRandom = phaseRandom;
    s.drift = drift;
    osc.setUnisonSettings (s);
}
} // namespace

TEST (VirtualAnalogOscillatorTest, WorstAliasBelow20kHzIsWellUnderTheNaiveWave)
{
    // E7 (2637 Hz) at 48 kHz: high enough that a naive wave folds loud
    // partials back into the audible band. The triangle's two-point ramp
    // residual removes less (its naive aliases already fall at 12 dB per
    // octave, and the folded 11th harmonic sits close to Nyquist, where the
    // residual is weakest).
    constexpr double sampleRate = 48000.0;
    // Harmonic 11 lies at 29007 Hz and folds to 18993 Hz, just inside the 20 kHz limit; harmonic
    // 10 folds to 21630 Hz and stays outside.
    constexpr float f0 = 2637.0f;
    const struct
    {
        int waveform;
        const char* name;
        float marginDb;
    } cases[] = {
        { 0, "saw", 10.0f }, { 1, "square", 10.0f }, { 3, "triangle", 4.0f }
    };
    for (const auto& c : cases)
    {
        VirtualAnalogOscillator osc;
        osc.setWaveform (c.waveform);
        osc.start (1);
        // 1 << 14 is the length the spectrum needs. One side is enough, since a single voice is
        // centred.
        const auto signal = render (osc, f0, 1 << 14, 0.5f, sampleRate).left;
        const auto naive = naiveWave (c.waveform, f0, sampleRate, 1 << 14);
        // Each signal is measured against its own fundamental, so the pan gain of the oscillator
        // does not enter the comparison.
        EXPECT_LT (worstAliasDb (signal, f0, sampleRate, 20000.0f), worstAliasDb (naive, f0, sampleRate, 20000.0f) - c.marginDb) << c.name;
    }
}

TEST (VirtualAnalogOscillatorTest, SawAndSquareAreBandLimited)
{
    // The residuals leave a little aliasing just below Nyquist (which the
    // voice's oversampling filters remove) and almost none in the band
    // where folded partials are heard as inharmonic tones.
    for (const auto waveform : { 0, 1 })
    {
        for (const auto f0 : { 440.0f, 2345.6f })
        {
            VirtualAnalogOscillator osc;
            osc.setWaveform (waveform);
            osc.start (1);
            const auto signal = render (osc, f0, 1 << 14).left;
            // The square is measured against the naive saw as well, so both waveforms have to meet
            // one yardstick.
            const auto naive = naiveSaw (f0, 1 << 14);
            EXPECT_LT (aliasingDb (signal, f0), aliasingDb (naive, f0) - 12.0f) << "waveform " << waveform << " at " << f0;
            // An absolute limit next to the relative ones. Naive partials do reach this band:
            // harmonic 101 of 440 Hz lies at 44440 Hz and folds to 340 Hz.
            EXPECT_LT (aliasingDb (signal, f0, 5000.0f), -55.0f) << "waveform " << waveform << " at " << f0;
            EXPECT_LT (aliasingDb (signal, f0, 5000.0f), aliasingDb (naive, f0, 5000.0f) - 35.0f) << "waveform " << waveform << " at " << f0;
        }
    }
}

TEST (VirtualAnalogOscillatorTest, OneVoiceIsCentredAndMatchesTheScalarWaveforms)
{
    for (const auto waveform : { 0, 1, 2, 3 })
    {
        VirtualAnalogOscillator osc;
        osc.setWaveform (waveform);
        osc.start (3);
        const auto dt = 330.0f / (float) rate;
        // The reference phase is a float stepped and wrapped here, independent of the phase the
        // oscillator keeps.
        float phase = 0.0f;

        for (int i = 0; i < 2000; ++i)
        {
            float l, r;
            osc.render (330.0f, 0.3f, 0.0f, rate, l, r);
            ASSERT_EQ (l, r);
            // Dividing by 0.7071 takes out the centre pan gain, so the bare waveform is compared.
            ASSERT_NEAR (l / 0.70710678f, renderVaWaveform (waveform, phase, dt, 0.3f), 2.0e-5f) << "waveform " << waveform << " sample " << i;
            // Steps after the comparison because the first sample belongs to phase 0.
            phase += dt;
            phase -= std::floor (phase);
        }
    }
}

TEST (VirtualAnalogOscillatorTest, PulseWidthSetsTheDutyCycleAndStartsHigh)
{
    for (const auto width : { 0.1f, 0.25f, 0.5f, 0.75f, 0.95f })
    {
        VirtualAnalogOscillator osc;
        osc.setWaveform (1);
        osc.start (1);
        // One second at 100 Hz is 100 cycles of 441 samples, so width 0.25 should give about 11025
        // high samples; the tolerance is about 220.
        const auto out = render (osc, 100.0f, 44100, width);
        int high = 0;

        for (const auto v : out.left)
            high += v > 0.0f ? 1 : 0;

        EXPECT_NEAR ((float) high / 44100.0f, width, 0.005f) << "width " << width;
        // Sample 10 lies at phase 0.023, inside the high part even at width 0.1. Full level is
        // about 0.7071 because of the pan gain.
        EXPECT_GT (out.left[10], 0.7f) << "high for the first part of the cycle";
    }
}

TEST (VirtualAnalogOscillatorTest, TriangleAndSineShapes)
{
    VirtualAnalogOscillator osc;
    osc.setWaveform (3);
    osc.start (1);
    // 441 samples are exactly one cycle, so sample 220 falls just short of phase 0.5.
    const auto triangle = render (osc, 100.0f, 441).left;
    EXPECT_NEAR (triangle[0] / 0.70710678f, -1.0f, 0.01f) << "the triangle starts at -1";
    EXPECT_NEAR (triangle[220] / 0.70710678f, 1.0f, 0.01f) << "and peaks half way";

    osc.setWaveform (2);
    osc.start (1);
    const auto sine = render (osc, 100.0f, 441).left;
    // Samples 110 and 330 lie at phases 0.249 and 0.748, next to the crest and the trough.
    EXPECT_NEAR (sine[110] / 0.70710678f, 1.0f, 0.001f);
    EXPECT_NEAR (sine[330] / 0.70710678f, -1.0f, 0.001f);

    osc.setWaveform (9);
    const auto silent = render (osc, 100.0f, 64).left;
    EXPECT_EQ (*std::max_element (silent.begin(), silent.end()), 0.0f) << "unknown waveform codes are silent";
}

TEST (VirtualAnalogOscillatorTest, SameSeedStartsTheSameWay)
{
    for (int mode = 0; mode < kNumUnisonModes; ++mode)
    {
        VirtualAnalogOscillator a, b, c;

        // The three differ in their seed alone, so a difference in sound can come from nothing
        // else.
        for (auto* osc : { &a, &b, &c })
            setUnison (*osc, 7, mode, 0.4f, 0.8f, 0.5f);

        a.start (1234);
        b.start (1234);
        c.start (4321);
        const auto ra = render (a, 220.0f, 4096);
        const auto rb = render (b, 220.0f, 4096);
        const auto rc = render (c, 220.0f, 4096);
        // Exact equality over 4096 samples also covers the drift, which runs at half depth here.
        EXPECT_EQ (ra.left, rb.left) << "mode " << mode;
        EXPECT_EQ (ra.right, rb.right) << "mode " << mode;
        EXPECT_NE (ra.left, rc.left) << "mode " << mode;
    }
}

TEST (VirtualAnalogOscillatorTest, PhaseRandomisationOffIsPhaseZero)
{
    VirtualAnalogOscillator osc;
    setUnison (osc, 8, 0, 0.5f, 0.0f, 0.0f);
    osc.start (77);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (osc.getPhase (i), 0.0f);

    setUnison (osc, 8, 0, 0.5f, 1.0f, 0.0f);
    osc.start (77);
    const auto& layout = osc.getLayout();

    // An offset can exceed one cycle, and the oscillator keeps only its fraction: 1.571 becomes a
    // start phase of 0.571. Negative offsets would wrap upwards through floor as well.
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ (osc.getPhase (i), layout.voices[(size_t) i].phaseOffset - std::floor (layout.voices[(size_t) i].phaseOffset));
}

TEST (VirtualAnalogOscillatorTest, ChaosLayoutHoldsForTheWholeNote)
{
    VirtualAnalogOscillator osc, untouched;
    setUnison (osc, 9, 4, 0.7f, 0.5f, 0.0f);
    setUnison (untouched, 9, 4, 0.7f, 0.5f, 0.0f);
    osc.start (42);
    untouched.start (42);
    // Has to be a copy: the getter is also bound by reference below and shows the layout as it is
    // at that time.
    const auto before = osc.getLayout();

    // The render core hands the settings over every segment; moving a value
    // and back must not re-roll the chorus.
    for (int segment = 0; segment < 64; ++segment)
    {
        // The detune alternates between 0.71 and 0.7 while seed and note stay the same.
        setUnison (osc, 9, 4, segment % 2 == 0 ? 0.71f : 0.7f, 0.5f, 0.0f);
        float l, r, ul, ur;

        for (int i = 0; i < 16; ++i)
        {
            osc.render (200.0f, 0.5f, 0.0f, rate, l, r);
            untouched.render (200.0f, 0.5f, 0.0f, rate, ul, ur);
        }
    }

    // Brings the settings back to those of the first layout, so any remaining difference would
    // have to come from new draws.
    setUnison (osc, 9, 4, 0.7f, 0.5f, 0.0f);
    const auto& after = osc.getLayout();

    for (int i = 0; i < 9; ++i)
    {
        // Compared exactly, because the same draws and the same settings must give the same bits.
        EXPECT_EQ (after.voices[(size_t) i].detunePosition, before.voices[(size_t) i].detunePosition);
        EXPECT_EQ (after.voices[(size_t) i].panLeft, before.voices[(size_t) i].panLeft);
        EXPECT_EQ (after.voices[(size_t) i].amplitude, before.voices[(size_t) i].amplitude);
    }

    // A new note draws a new chorus.
    osc.start (43);
    auto changed = false;

    for (int i = 0; i < 9; ++i)
        changed = changed || osc.getLayout().voices[(size_t) i].detunePosition != before.voices[(size_t) i].detunePosition;

    EXPECT_TRUE (changed);
}

TEST (VirtualAnalogOscillatorTest, DetunedVoicesRunAtTheirLawsFrequencies)
{
    VirtualAnalogOscillator osc;
    // Phase randomisation and drift are off, so the voices start at 0 and keep constant
    // frequencies.
    setUnison (osc, 3, 0, 1.0f, 0.0f, 0.0f);
    osc.start (5);
    const auto& layout = osc.getLayout();
    constexpr float f0 = 300.0f;
    const auto samples = 44100;
    std::vector<double> cycles (3, 0.0);
    std::vector<float> last (3, 0.0f);

    for (int n = 0; n < samples; ++n)
    {
        float l, r;
        osc.render (f0, 0.5f, 0.0f, rate, l, r);

        for (int i = 0; i < 3; ++i)
        {
            const auto p = osc.getPhase (i);
            // A phase lower than the one before means a wrap. This holds because a step at about
            // 300 Hz is far below one cycle.
            cycles[(size_t) i] += p < last[(size_t) i] ? 1.0 : 0.0;
            last[(size_t) i] = p;
        }
    }

    for (int i = 0; i < 3; ++i)
    {
        const auto expected = f0 * unisonDetuneRatio (f0, layout.voices[(size_t) i].detunePosition, 1.0f, 0, 1.0f);
        // Over one second the count of cycles is the frequency in Hz; the last phase adds the
        // unfinished cycle.
        const auto measured = cycles[(size_t) i] + last[(size_t) i];
        EXPECT_NEAR (measured, expected, 0.01 * expected) << "voice " << i;
    }

    // Voices are ordered from the lowest to the highest detune.
    EXPECT_LT (cycles[0], cycles[1]);
    EXPECT_LT (cycles[1], cycles[2]);
}

TEST (VirtualAnalogOscillatorTest, DriftMovesPitchTheSameAtEveryInternalRate)
{
    // Two seconds of unison voice 0's phase at 1x and 4x: with the same seed
    // the drifted pitch, and so the cycle count, is the same.
    auto cyclesAt = [] (double sampleRate)
    {
        VirtualAnalogOscillator osc;
        // One voice without detune or random phase, so drift is the only thing that can move the
        // pitch.
        setUnison (osc, 1, 0, 0.0f, 0.0f, 1.0f);
        osc.start (9);
        double cycles = 0.0;
        float last = 0.0f;

        // The loop covers two seconds at either rate, 88200 or 705600 samples.
        for (int64_t n = 0; n < (int64_t) (2.0 * sampleRate); ++n)
        {
            float l, r;
            osc.render (1000.0f, 0.5f, 0.0f, sampleRate, l, r);
            cycles += osc.getPhase (0) < last ? 1.0 : 0.0;
            last = osc.getPhase (0);
        }

        // Without the fraction the result could be off by almost a whole cycle, far more than the
        // 0.05 allowed below.
        return cycles + last;
    };

    const auto base = cyclesAt (44100.0);
    EXPECT_NEAR (base, cyclesAt (176400.0), 0.05);
    // 1000 Hz for two seconds would be 2000 cycles without drift.
    EXPECT_GT (std::abs (base - 2000.0), 0.5) << "drift really moves the pitch";
}

TEST (VirtualAnalogOscillatorTest, PhaseNeverLoopsOnHugeOrNonFiniteInputs)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();
    VirtualAnalogOscillator osc;
    setUnison (osc, 16, 4, 1.0f, 1.0f, 1.0f);
    osc.start (1);
    // The time limit at the end catches a phase wrapped by repeated subtraction: taking 1 from
    // 3.0e38 changes nothing in a float, so such a loop would never end.
    const auto started = std::chrono::steady_clock::now();

    for (const auto frequency : { 3.0e38f, -3.0e38f, inf, -inf, nan, 1.0e9f, 0.0f })
    {
        for (const auto phaseInput : { 0.0f, 1.0e30f, nan, -inf })
        {
            for (int waveform = 0; waveform < 4; ++waveform)
            {
                osc.setWaveform (waveform);

                for (int i = 0; i < 64; ++i)
                {
                    float l, r;
                    // The pulse width is NaN in each of these renders, on top of the frequency and
                    // phase input under test. State carries over from one case to the next, so a
                    // bad phase would show in later ones too.
                    osc.render (frequency, nan, phaseInput, rate, l, r);
                    ASSERT_TRUE (std::isfinite (l) && std::isfinite (r)) << frequency << " Hz";

                    // Comparisons with NaN are false, so this also fails if a phase is no longer a
                    // number.
                    for (int v = 0; v < 16; ++v)
                        ASSERT_TRUE (osc.getPhase (v) >= 0.0f && osc.getPhase (v) < 1.0f);
                }
            }
        }
    }

    float l, r;
    // A sample rate of NaN or 0 leaves no usable step, and the output must be silent and not
    // undefined.
    osc.render (440.0f, 0.5f, 0.0f, std::numeric_limits<double>::quiet_NaN(), l, r);
    EXPECT_EQ (l, 0.0f);
    osc.render (440.0f, 0.5f, 0.0f, 0.0, l, r);
    EXPECT_EQ (l, 0.0f);
    EXPECT_LT (std::chrono::steady_clock::now() - started, std::chrono::seconds (2));
}

TEST (VirtualAnalogOscillatorTest, NonFiniteSettingsCountAsZero)
{
    VirtualAnalogOscillator osc;
    // Infinity is treated like NaN here: it becomes 0 and is not clamped to the top of the range.
    osc.setUnisonDetuneSpread (std::nanf (""), INFINITY);
    osc.setUnisonShape (std::nanf (""), std::nanf (""), std::nanf (""), 3);
    osc.setVoiceCount (99);
    const auto& s = osc.getUnisonSettings();
    EXPECT_EQ (s.detune, 0.0f);
    EXPECT_EQ (s.spread, 0.0f);
    EXPECT_EQ (s.drift, 0.0f);
    EXPECT_EQ (s.voices, 16);
}

TEST (VirtualAnalogOscillatorTest, WrapFlagAndSync)
{
    VirtualAnalogOscillator osc;
    setUnison (osc, 4, 0, 0.3f, 0.0f, 0.0f);
    osc.start (2);
    int wraps = 0;

    for (int i = 0; i < 44100; ++i)
    {
        float l, r;
        osc.render (441.0f, 0.5f, 0.0f, rate, l, r);
        wraps += osc.hasWrapped() ? 1 : 0;
    }

    // The flag follows voice 0, whose detune makes the count differ from 441.
    EXPECT_NEAR (wraps, 441 * osc.getLayout().voices[0].ratio, 3.0);

    osc.scalePhases (0.5f);
    // Read before the reset, which sets the phases to 0. Any phase below 1 must be below 0.5 after
    // scaling, for example 0.8 becomes 0.4.
    const auto halved = osc.getPhase (1);
    osc.resetPhases();

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (osc.getPhase (i), 0.0f);

    EXPECT_GE (halved, 0.0f);
    EXPECT_LT (halved, 0.5f);
}

TEST (VirtualAnalogOscillatorTest, CachedStepsFollowPitchChangesAndTheDrift)
{
    // The oscillator recomputes its phase steps only at pitch changes and
    // drift control points and ramps them in between; every voice's step must
    // still match the unison state's frequencies sample by sample, through
    // control points, a pitch jump and a settings change.
    VirtualAnalogOscillator osc;
    // Serves as the model: it gets the same settings and the same seed as the oscillator, so both
    // have the same layout and drift.
    UnisonVoices reference;
    UnisonSettings settings;
    settings.voices = 7;
    settings.detune = 0.6f;
    settings.spread = 0.5f;
    settings.drift = 1.0f;
    osc.setUnisonSettings (settings);
    reference.setSettings (settings);
    osc.start (77);
    std::array<float, kMaxUnisonVoices> startPhases {};
    reference.start (77, startPhases.data());

    alignas (16) std::array<float, kMaxUnisonVoices> frequencies {};
    std::array<float, kMaxUnisonVoices> before {};

    for (int n = 0; n < 3000; ++n)
    {
        // 220 Hz for 1000 samples, then 1220, 1221 and 1222 Hz for one sample each, then 523.25
        // Hz. Steps cached for an earlier pitch would show at once.
        const auto frequency = n < 1000 ? 220.0f : (n < 1003 ? 220.0f + (float) n : 523.25f);

        if (n == 2000)
        {
            settings.detune = 0.2f;
            osc.setUnisonSettings (settings);
            reference.setSettings (settings);
        }

        // The phases are read before the render because the step is the difference the render
        // makes.
        for (int i = 0; i < settings.voices; ++i)
            before[(size_t) i] = osc.getPhase (i);

        float l, r;
        osc.render (frequency, 0.5f, 0.0f, rate, l, r);
        // Follows the order the comparison needs: take over new settings, move the drift by one
        // sample, then compute frequencies. Computing before the drift moves would leave the
        // reference one sample behind.
        reference.refreshIfNeeded();
        reference.advanceDrift (rate);
        reference.computeFrequencies (frequency, frequencies.data());

        for (int i = 0; i < settings.voices; ++i)
        {
            auto step = osc.getPhase (i) - before[(size_t) i];
            // Undoes the wrap: from 0.998 to 0.003 the difference is -0.995, and adding 1 gives
            // the true step of 0.005.
            step += step < 0.0f ? 1.0f : 0.0f;
            const auto expected = frequencies[(size_t) i] / (float) rate;
            // The tolerance is about five float spacings for phases in 0.5..1, since the step is
            // recovered from two rounded phases.
            ASSERT_NEAR (step, expected, 3.0e-7f) << "sample " << n << ", voice " << i;
        }
    }
}

TEST (VirtualAnalogOscillatorTest, BlockRenderGivesTheSamplesOfPerSampleRenders)
{
    // Every waveform and register count, in both kernel sets, with drift
    // control points falling inside blocks of uneven length, a phase input,
    // a pitch change, a settings change and a voice count change between
    // blocks: the block render must match sample for sample, bit for bit.
    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        // The choice lasts for this pass of the loop, so both oscillators render with the same
        // kernels and are compared within one set.
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);

        // 9 is a silent code, for which the phases and wrap flags still have to agree.
        for (const auto waveform : { 0, 1, 2, 3, 9 })
        {
            // With four lanes to a register, 1, 5, 7, 12 and 16 voices take 1, 2, 2, 3 and 4
            // registers.
            for (const auto voices : { 1, 5, 7, 12, 16 })
            {
                VirtualAnalogOscillator perSample, block;

                for (auto* osc : { &perSample, &block })
                {
                    setUnison (*osc, voices, 2, 0.7f, 0.4f, 0.8f);
                    osc->setWaveform (waveform);
                    osc->start (321);
                }

                int rendered = 0;

                for (const auto length : { 1, 7, 16, 33, 64, 64, 5, 40, 64 })
                {
                    // The pitch changes between blocks only: those starting at samples 0, 1, 8, 24
                    // and 57 play 330 Hz, and from sample 121 on it is 1234.5 Hz.
                    const auto frequency = rendered < 100 ? 330.0f : 1234.5f;

                    // A new detune between calls: both must take the new layout at once.
                    if (rendered > 180)
                        for (auto* osc : { &perSample, &block })
                            setUnison (*osc, voices, 2, 0.2f, 0.4f, 0.8f);

                    // One voice more: the lane that joins starts where the per-sample render left it.
                    if (rendered > 260)
                        for (auto* osc : { &perSample, &block })
                            setUnison (*osc, std::min (voices + 1, 16), 2, 0.2f, 0.4f, 0.8f);

                    // Held for a whole block, because renderBlock takes one phase input per call.
                    const auto phaseInput = rendered > 150 ? 0.3f : 0.0f;
                    std::vector<float> left ((size_t) length), right ((size_t) length);
                    block.renderBlock (frequency, 0.3f, phaseInput, 96000.0, left.data(), right.data(), length);

                    for (int i = 0; i < length; ++i)
                    {
                        float l, r;
                        perSample.render (frequency, 0.3f, phaseInput, 96000.0, l, r);
                        // Equality is exact, so the block path has to do its float operations in a
                        // way that rounds like the per-sample path.
                        ASSERT_EQ (l, left[(size_t) i]) << "waveform " << waveform << ", voices " << voices << ", sample "
                                                        << rendered + i << ", kernels " << (int) kernels;
                        ASSERT_EQ (r, right[(size_t) i]);
                    }

                    rendered += length;
                    // After a block the flag must be that of its last sample, not of any wrap
                    // within the block.
                    ASSERT_EQ (block.hasWrapped(), perSample.hasWrapped());
                }

                // Covers all 16 lanes, so those without a sounding voice must hold the same phase
                // in both paths too.
                for (int i = 0; i < 16; ++i)
                    EXPECT_EQ (block.getPhase (i), perSample.getPhase (i)) << "voice " << i;
            }
        }
    }
}
