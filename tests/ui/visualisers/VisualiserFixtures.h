// The frames and the clock the visualiser tests feed: a 256-sample sine, a
// 2-sample ramp, a 32-frame saw-to-square morph and noise, the animated
// mandala's wave ring laid from a frame, and a clock the test steps by hand.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <random>

namespace OMBRIX::Testing::Visualisers
{
inline juce::AudioBuffer<float> sineFrame (int samples = 256)
{
    juce::AudioBuffer<float> b (1, samples);
    for (int i = 0; i < samples; ++i)
        b.setSample (0, i, std::sin (juce::MathConstants<float>::twoPi * (float) i / (float) samples));
    return b;
}

inline juce::AudioBuffer<float> rampFrame (float first = -1.0f, float last = 1.0f)
{
    juce::AudioBuffer<float> b (1, 2);
    b.setSample (0, 0, first);
    b.setSample (0, 1, last);
    return b;
}

/** Frame f (0..31) of a table that morphs from a saw to a square. */
inline juce::AudioBuffer<float> morphFrame (int f, int samples = 256)
{
    juce::AudioBuffer<float> b (1, samples);
    const auto m = (float) f / 31.0f;
    for (int i = 0; i < samples; ++i)
    {
        const auto t = (float) i / (float) samples;
        b.setSample (0, i, (1.0f - m) * (2.0f * t - 1.0f) + m * (t < 0.5f ? 1.0f : -1.0f));
    }
    return b;
}

inline juce::AudioBuffer<float> noiseFrame (int samples = 256, unsigned seed = 7)
{
    std::mt19937 random (seed);
    juce::AudioBuffer<float> b (1, samples);
    for (int i = 0; i < samples; ++i)
        b.setSample (0, i, (float) (random() >> 8) / 8388608.0f - 1.0f);
    return b;
}

using RingRadii = std::array<float, 256>;

/** A wave ring's radii the way the animated mandala places them: 0.84..1.1 of `scale` pixels at full energy. */
inline RingRadii waveRadii (const juce::AudioBuffer<float>& wave, float energy = 1.0f, float scale = 141.0f)
{
    RingRadii r {};
    for (size_t j = 0; j < r.size(); ++j)
    {
        const auto v = wave.getSample (0, (int) j * wave.getNumSamples() / (int) r.size());
        r[j] = ((0.5f * v + 0.5f) * 0.26f * energy + 0.84f) * scale;
    }
    return r;
}

/** The ring's own closed path about (150, 150): point j at radii[j], `rotation` + j sixths of a turn. */
inline juce::Path ringPath (const RingRadii& radii, float rotation)
{
    juce::Path p;
    const auto sixty = juce::degreesToRadians (60.0f);
    for (size_t j = 0; j < radii.size(); ++j)
    {
        const auto a = (float) j * sixty + rotation;
        const juce::Point<float> q (150.0f + radii[j] * std::cos (a), 150.0f + radii[j] * std::sin (a));
        if (j == 0)
            p.startNewSubPath (q);
        else
            p.lineTo (q);
    }
    p.closeSubPath();
    return p;
}

/** Nothing drawn: every pixel fully transparent. */
inline bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

/** A millisecond clock that moves only when the test says. */
struct ManualClock
{
    double ms = 1000.0;

    std::function<double()> source()
    {
        return [this]
        { return ms; };
    }
    void advance (double milliseconds) { ms += milliseconds; }
};
} // namespace OMBRIX::Testing::Visualisers
