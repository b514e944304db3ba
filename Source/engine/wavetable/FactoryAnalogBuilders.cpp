// Factory tables of slots 2 to 17: analog-style, FM, formant and additive
// shapes, each a per-sample formula over the frame's morph position.
#include "engine/wavetable/FactoryWavetableBuilders.h"

#include "engine/generators/Combiner_FM.h"
#include "engine/generators/Combiner_Mixer.h"
#include "engine/generators/Source_Oscillator.h"
#include "engine/wavetable/FactoryWavetableMath.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace OMBRIX::Wavetable::FactoryBuilders
{
using namespace FactoryMath;

namespace
{
// Builds each table by passing a formula to buildFactoryFrames, which calls it for 64 frames in
// rising order with m going from 0 to 1. The formula writes one frame of raw samples; the loop
// then rotates, centres and normalises them. A gain that is constant over the frame therefore
// shapes the sound only when a nonlinear stage such as tanh follows it. Only digitalAggression and
// glitchAndStutter keep objects outside the formula, and glitchAndStutter depends on the frames
// being rendered in order.
constexpr int frameSize = kWavetableFrameSize;

// Runs from 0 to 2047/2048 and never reaches 1, so the sample after the last one is the first of
// the next cycle.
float cycle (int i) noexcept { return (float) i / (float) frameSize; }
} // namespace

void evolvingAnalog (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // Stays 0 up to m = 0.5, so the first half of the table only brings in the saw and the
        // second half turns that saw into a pulse. At m = 0.75, s is 0.5 and the pulse width 0.3;
        // at m = 1 the sine is gone and the width is 0.1.
        const auto s = std::clamp (2.0f * m - 1.0f, 0.0f, 1.0f);
        const auto w = 0.5f - 0.4f * s;
        const auto d = 1.0f + m;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            const auto saw = blSaw (t);
            const auto shape = saw + (blPulse (t, w) - saw) * s;
            const auto sine = sinCycles (t);
            out[i] = std::tanh ((sine + (shape - sine) * m) * d);
        } });
}

void digitalAggression (std::vector<float>& flat)
{
    using namespace OMBRIX::Generators;
    auto modulator = std::make_unique<Combiner_Mixer> (std::make_unique<Source_Oscillator> (Source_Oscillator::sine, 1.0f, 0.5f, 0.5f),
                                                       std::make_unique<Source_Oscillator> (Source_Oscillator::sine, 3.5f, 0.5f, 0.5f),
                                                       0.0f, 1.0f);
    // The FM node takes ownership of the modulator, so that pointer is empty from here on. The
    // graph is built once and reused for all frames.
    Combiner_FM graph (std::make_unique<Source_Oscillator> (Source_Oscillator::sine, 1.0f, 0.5f, 0.5f), std::move (modulator), 0.0f, 6.0f);
    juce::AudioBuffer<float> buffer (1, frameSize);

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        // The buffer is shared by all frames, so it is emptied to keep the previous frame out of
        // this one.
        buffer.clear();
        graph.renderFrame (m, buffer);
        const auto* x = buffer.getReadPointer (0);

        for (int i = 0; i < frameSize; ++i)
            out[i] = std::tanh ((1.0f + 4.0f * m) * x[i]); });
}

void acousticHybrids (std::vector<float>& flat)
{
    // Static, so the captureless formula below can read it.
    static constexpr float bellPartials[] = { 1.0f, 2.706f, 5.0f, 8.93f, 14.11f };
    static constexpr float bodyPartials[] = { 2.17f, 3.62f, 4.41f, 6.83f };

    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // Three overlapping weights: the saw leads at m = 0, the sine at 0.5 and the bell at 1.
        // Dividing by their sum keeps the total at one; at m = 0.25, a and b are both 0.42 and c
        // is 0, so saw and sine get half each.
        const auto a = std::pow (std::max (1.0f - 2.0f * m, 0.0f), 1.25f);
        const auto b = std::pow (1.0f - std::min (std::abs (2.0f * m - 1.0f), 1.0f), 1.25f);
        const auto c = std::pow (std::max (2.0f * m - 1.0f, 0.0f), 1.25f);
        const auto sum = a + b + c + 1e-12f;
        // A narrow bump that adds the body partials around the middle of the table: 0.12 at m =
        // 0.5, practically nothing at either end.
        const auto g = 0.12f * std::exp (-40.0f * (m - 0.5f) * (m - 0.5f));

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            auto saw = 0.0f, bell = 0.0f, body = 0.0f;

            // Whole-number harmonics close exactly at the frame end. Ratios such as 2.706 below do
            // not, and leave a step there that the seam blend in the finishing softens.
            for (int h = 1; h <= 32; ++h)
                saw += sinCycles ((float) h * t) / (float) h;

            for (auto p : bellPartials)
                bell += sinCycles (p * t);

            for (auto p : bodyPartials)
                body += sinCycles (p * t);

            out[i] = (a / sum) * saw + 0.9f * (b / sum) * sinCycles (t) + (c / sum) * bell + g * body;
        } });
}

void junoChorusPad (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        const auto o = 0.0015f + 0.012f * m * m;
        const auto r = 0.006f + 0.004f * m;
        // Equals 1 up to m = 0.5, where y simply follows v, then falls to 0.45 at m = 1, which
        // makes the update of y a one-pole low-pass.
        const auto smoothing = 1.0f - 0.55f * std::pow (2.0f * std::max (m - 0.5f, 0.0f), 1.25f);
        auto y = 0.0f;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            // The constant is 2π times 0.12, so the modulation covers about an eighth of its own
            // cycle in one frame and only rises, from 0 to about 0.68.
            const auto l = std::sin (0.7539822f * t);
            const auto phase1 = std::fmod (t + o + 0.5f * r * l, 1.0f);
            // The fmod result keeps the sign of its argument, so this phase is slightly negative
            // at the frame start. There the saw line continues below -1; a wrap with frac would
            // give a different waveform.
            const auto phase2 = std::fmod (t - o - 0.4f * r * l, 1.0f);
            const auto v = (blSaw (phase2) + blSaw (phase1)) / 2.0f;
            y += (v - y) * smoothing;
            out[i] = std::tanh (0.95f * y);
        } });
}

void moogBassMorph (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            // The width narrows from 0.5 to 0.12 while the sine's share grows, so at m = 1 only a
            // tenth of the pulse is left in the mix that drives the tanh.
            const auto p = blPulse (t, 0.5f - 0.38f * m);
            out[i] = std::tanh ((p + (sinCycles (t) - p) * 0.9f * m) * (1.0f + 1.2f * m));
        } });
}

void acidScreamer (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        const auto depth = 0.5f * (1.1500001f * m * m + 0.05f);
        // Cubic, so the distortion arrives late: 1.875 at m = 0.5 but 8 at m = 1.
        const auto drive = 1.0f + 7.0f * m * m * m;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            // The added sine runs 1 to 7 cycles per frame and ends mid-cycle wherever 6m is not a
            // whole number.
            out[i] = std::tanh ((blSaw (t) + depth * sinCycles ((1.0f + 6.0f * m) * t)) * drive);
        } });
}

void polyphonicBrass (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            // Needs no wrap: the wobble is zero at t = 0 and too shallow to make the phase step
            // backwards or reach 1. The copy below leads by 0.001 to 0.005 of a cycle, about 2 to
            // 10 samples, and can pass 1, hence its fmod.
            const auto phase1 = t + 0.003f * m * sinCycles (6.0f * t);
            const auto phase2 = std::fmod (phase1 + 0.001f + 0.004f * m, 1.0f);
            out[i] = std::tanh (0.45f * (blSaw (phase2) + blSaw (phase1)));
        } });
}

void softSyncLead (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // The phase runs 1 to 3 times as fast as the frame and restarts at each whole number. At m
        // = 0.25 the frame holds one and a half saws, at m = 0.5 exactly two.
        for (int i = 0; i < frameSize; ++i)
            out[i] = blSaw (frac (cycle (i) * (1.0f + 2.0f * m))); });
}

void neuroBassFormant (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // Hertz become cycles per frame: 800 Hz is about 37 and 1300 Hz about 60. The resulting
        // sine only modulates the level of the core, between 0.2 and 1.
        const auto f = (800.0f + 500.0f * m) / hzPerFrameCycle;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            const auto core = std::tanh (2.0f * (0.5f * blSaw (1.003f * t) + sinCycles (t)));
            out[i] = (0.6f + 0.4f * sinCycles (frac (f * t))) * core;
        } });
}

void glassyWavescanner (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        const auto q = std::sin (pi * m / 2.0f);
        // Weights and ratios depend on m but not on the sample, so they are worked out once per
        // frame. Partial j, counted from 1, sits at index j - 1.
        float weights[20], ratios[20];

        for (int j = 1; j <= 20; ++j)
        {
            weights[j - 1] = (0.6f + 0.4f * std::sin ((float) j + pi * m)) * std::exp (-0.08f * (float) j);
            ratios[j - 1] = 1.0f + 0.12f * (float) j * (0.8f + 0.4f * q);
        }

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            auto s = 0.0f;

            for (int j = 0; j < 20; ++j)
                s += weights[j] * sinCycles (t * ratios[j]);

            out[i] = 0.6f * (0.8f + 0.2f * m) * s;
        } });
}

void wavefolderMayhem (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // Truncated, so the count moves in whole steps: 1 at m = 0, 4 at m = 0.5, 13 at m = 1.
        const auto folds = (int) (12.0f * m * m + 1.0f);

        for (int i = 0; i < frameSize; ++i)
        {
            auto x = sinCycles (cycle (i));

            // For x in -1..1 each pass equals 2|x| - 1, which stays in that range and doubles the
            // folds. Starting from 0.25 the passes give -0.5, 0, -1 and then 1, which no longer
            // changes.
            for (int n = 0; n < folds; ++n)
                x = std::abs (2.0f * frac (0.5f * x + 0.5f) - 1.0f) * 2.0f - 1.0f;

            out[i] = (0.6f + 0.4f * std::sin (pi * m)) * x;
        } });
}

void glitchAndStutter (std::vector<float>& flat)
{
    // Lives outside the formula, so the sequence runs on from frame to frame. One draw more or
    // less in any frame changes the random choices that follow.
    Xorshift random { 12648430u };

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        const auto repeatLength = std::max ((int) nearest (1.0f + 15.0f * m), 1);
        // Falls from 7 to 1 and never reaches 0, which the division in the output line relies on.
        const auto levels = nearest (8.0f - 6.0f * m) - 1.0f;
        const auto holdLength = (int) (8.0f + 56.0f * m);
        auto held = 0.0f;
        auto holding = false;
        auto holdCounter = 0;
        auto repeatCounter = 0;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto s = blSaw (cycle (i));

            if (holding)
            {
                // The hold ends after this sample, which still outputs the held value. With
                // holdLength 8 the counter starts at 7, so the triggering sample and seven more
                // make eight. No random number is drawn meanwhile.
                if (holdCounter < 2)
                    holding = false;

                --holdCounter;
            }
            else if (random.nextUniform() < 0.05f + 0.29999998f * m)
            {
                // Makes the first ordinary sample after the hold pick up a fresh value.
                repeatCounter = 0;
                holding = true;
                holdCounter = holdLength - 1;
                held = s;
            }
            else
            {
                // Takes a new value once every repeatLength samples; a length of 1 lets each
                // sample through.
                if (repeatCounter == 0)
                    held = s;

                repeatCounter = (repeatCounter + 1) % repeatLength;
            }

            // Maps -1..1 onto 0..levels, rounds and maps back. With levels = 1 only -1 and 1
            // remain: 0.2 becomes 0.6, rounds to 1 and comes out as 1.
            out[i] = nearest ((held + 1.0f) * 0.5f * levels) / levels * 2.0f - 1.0f;
        } });
}

void fmGrowlMachine (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        const auto index = 0.1f + 11.9f * m * m;
        auto y = 0.0f;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            // The previous output feeds the modulator's phase, so the samples must be computed in
            // order. Since y restarts at 0, no frame depends on the one before.
            y = sinCycles (sinCycles (t * (1.0f + 5.0f * m) + 0.8f * m * y) * index + t);
            out[i] = y;
        } });
}

void metallicBell (std::vector<float>& flat)
{
    static constexpr float partials[] = { 1.0f, 2.7f, 4.9f, 7.9f, 12.1f, 18.0f };

    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            auto sum = 0.0f;

            // Higher partials fade exponentially: 2.7 gets a weight of about 0.36, 18 almost none.
            for (auto p : partials)
                sum += std::exp (-0.6f * (p - 1.0f)) * sinCycles (p * t);

            const auto s = (0.6f + 0.39999998f * m) * sum;
            // Crossfades from the plain sum at m = 0 to its saturated form at m = 1.
            out[i] = 0.7f * s + (std::tanh (3.0f * s) - 0.7f * s) * m;
        } });
}

void humanChoir (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        const auto f = (800.0f - 450.0f * m) / hzPerFrameCycle;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            // Three sines of equal frequency add up to a single, slightly shifted sine; the
            // overtones come from the level modulation in the next line.
            const auto v = 0.6f * (sinCycles (t) + sinCycles (t + 0.002f) + sinCycles (t - 0.003f));
            out[i] = (1.0f + 0.1f * sinCycles (frac (f * t))) * v * (0.6f + 0.4f * m);
        } });
}

void crystalSpires (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        float weights[6][6];

        // The decay depends on j + k, so low harmonics of the least stretched group dominate.
        for (int j = 0; j < 6; ++j)
            for (int k = 1; k <= 6; ++k)
                weights[j][k - 1] = std::exp (-0.6f * (float) (j + k)) * (0.5f + 0.5f * sinCycles ((float) j + pi * m));

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            auto s = 0.0f;

            // Each group j holds harmonics 1 to 6 stretched by j percent; the last partial of the
            // last group runs 6.3 cycles instead of 6.
            for (int j = 0; j < 6; ++j)
                for (int k = 1; k <= 6; ++k)
                    s += weights[j][k - 1] * sinCycles ((float) k * (1.0f + 0.01f * (float) j) * t);

            out[i] = (0.5f + 0.5f * m) * s;
        } });
}
} // namespace OMBRIX::Wavetable::FactoryBuilders
