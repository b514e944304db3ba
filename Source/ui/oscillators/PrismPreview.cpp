/*
 * Turns one display frame into the picture of a warp or Mutate setting. The frame is first copied
 * to the output, then the chosen aspect overwrites that copy, and a last pass removes non-finite
 * samples and scales the peak. Because the copy comes first, whatever a mode leaves alone shows
 * the source frame. Some modes bend or shape the frame directly, two go through a 2048-sample
 * table, and three take their samples from a generator, for which the source decides just the
 * length and whether anything is drawn.
 */
#include "ui/oscillators/PrismPreview.h"

#include "engine/generators/GeneratorMakers.h"
#include "engine/generators/GenesisSpectralRecombinator.h"
#include "engine/generators/IGenerator.h"
#include "engine/wavetable/MutateEngine.h"

#include <cmath>
#include <vector>

namespace OMBRIX::UI
{
namespace
{
constexpr int kTableLength = 2048;
constexpr float kSilence = 1.0e-6f;

// A negative value marks a knob that does not exist, so 0 is a real setting and is kept. The
// fallbacks differ between modes.
float knobOr (float value, float fallback) noexcept
{
    return value >= 0.0f ? value : fallback;
}

/** Linear read at a position 0..n-1 (the neighbour clamped to the last sample). */
float readAt (const float* src, int n, float position) noexcept
{
    const auto i = juce::jlimit (0, n - 1, (int) position);
    const auto f = position - (float) i;
    // At the last sample, i and next are equal and the difference is 0, so a position that
    // rounding pushes slightly past n - 1 still reads the last sample.
    const auto next = juce::jmin (i + 1, n - 1);
    return src[i] + (src[next] - src[i]) * f;
}

float wrap01 (float p) noexcept
{
    // fmod keeps the sign of its input: 1.25 gives 0.25 at once, while -0.25 stays -0.25 and needs
    // the added 1 to become 0.75.
    p = std::fmod (p, 1.0f);
    return p < 0.0f ? p + 1.0f : p;
}

/** Runs a 2048-sample table tool on the short frame: up to 2048, transform, back. */
template <typename Transform>
void throughTable (const float* src, int n, float* out, Transform&& transform)
{
    std::vector<float> table ((size_t) kTableLength);
    resampleLinear (src, n, table.data(), kTableLength);
    transform (table);
    resampleLinear (table.data(), kTableLength, out, n);
}

// Replaces out with one generator frame. Without a generator it returns early, and out keeps the
// source copy made by renderPrismPreview.
void renderGenerator (std::unique_ptr<Generators::IGenerator> generator, float* out, int n)
{
    if (generator == nullptr)
        return;
    juce::AudioBuffer<float> frame (1, n);
    frame.clear();
    generator->renderFrame (0.5f, frame);
    std::copy (frame.getReadPointer (0), frame.getReadPointer (0) + n, out);
}

// Expects out to hold a copy of src already: the drive mode reads it, and an unknown mode leaves
// it as the result.
void renderMutate (const float* src, float* out, int n, const PrismPreviewSettings& s, juce::Random& rng)
{
    const auto a = s.amount;
    switch (s.mode)
    {
        case 0: // phase wobble
        {
            // Between 1 and 5 sine cycles across the frame. The read position swings by up to 0.8
            // of the frame at amount 1, so it can leave 0..1 and has to be wrapped.
            const auto r = 1.0f + 4.0f * rng.nextFloat();
            for (int j = 0; j < n; ++j)
            {
                const auto t = (float) j / (float) n;
                const auto p = wrap01 (std::sin (juce::MathConstants<float>::twoPi * r * t) * (8.0f * a) * 0.1f + t);
                out[j] = readAt (src, n, (float) (n - 1) * p);
            }
            break;
        }
        case 1: // drive
            // The gain runs from 1 at amount 0 to 15 at amount 1, where a sample of 0.5 becomes
            // tanh (7.5), almost 1.
            for (int j = 0; j < n; ++j)
                out[j] = std::tanh ((1.0f + 14.0f * a) * out[j]);
            break;
        case 2:
            throughTable (src, n, out, [&] (std::vector<float>& table)
                          {
                              // Drawn from the generator that renderPrismPreview seeds afresh on
                              // each call, so the same settings fold the same way on every
                              // repaint.
                              auto seed = (std::uint64_t) rng.nextInt64();
                              Wavetable::mutateWavefold (table, a, seed); });
            break;
        case 3: // smear
        {
            const auto taps = (int) std::nearbyint (2.0f + 22.0f * knobOr (s.density, 1.0f));
            // Amount 0 gives 0.85 and amount 1 gives 0.9995, so the running sums decay more slowly
            // as the amount rises.
            const auto feedback = 0.85f + (0.9995f - 0.85f) * a;
            const auto mix = knobOr (s.gain, 1.0f);
            std::vector<float> accumulators ((size_t) juce::jmax (taps, 1), 0.0f);
            for (int j = 0; j < n; ++j)
            {
                float sum = 0.0f;
                for (auto& acc : accumulators)
                {
                    // The sum is taken before src[j] is added, so the wet part at j holds earlier
                    // samples alone and is 0 at j = 0.
                    sum += acc;
                    acc = acc * feedback + src[j];
                }
                out[j] = (1.0f - mix) * src[j] + mix * sum / (float) accumulators.size();
            }
            break;
        }
        case 4:
            throughTable (src, n, out, [&] (std::vector<float>& table)
                          {
                              juce::AudioBuffer<float> source (1, kTableLength), morphed (1, kTableLength);
                              std::copy (table.begin(), table.end(), source.getWritePointer (0));
                              morphed.clear();
                              // Takes the low 32 bits of the seed, so two seeds that differ only
                              // above them give the same picture in this mode.
                              Generators::GenesisSpectralRecombinator::renderMorphFrame (
                                  source, morphed, 0.5f, knobOr (s.density, 0.5f), knobOr (s.decay, 0.3f), knobOr (s.gain, 0.5f), 0.0f, a,
                                  (uint32_t) (s.seed & 0xffffffffu));
                              std::copy (morphed.getReadPointer (0), morphed.getReadPointer (0) + kTableLength, table.begin()); });
            break;
        case 5:
        {
            // The knobs are mapped to the generator's own ranges by parameter index. An absent
            // decay, for example, gives 0.05 + 0.4 · 0.2 = 0.13.
            auto chaos = Generators::makeChaosCore();
            chaos->setParameter (4, knobOr (s.density, 0.5f));
            chaos->setParameter (1, 0.05f + 0.4f * knobOr (s.decay, 0.2f));
            chaos->setParameter (2, knobOr (s.gain, 0.5f) + 0.2f);
            chaos->setParameter (6, a);
            renderGenerator (std::move (chaos), out, n);
            break;
        }
        case 6:
        {
            auto lattice = Generators::makeSpectralLatticeResonator();
            lattice->setParameter (2, 2.0f + 14.0f * knobOr (s.density, 0.5f));
            // Maps decay 0..1 to -2..2, so an absent knob, read as 0.5, lands on 0.
            lattice->setParameter (4, 4.0f * knobOr (s.decay, 0.5f) - 2.0f);
            lattice->setParameter (3, 1.0f + 2.0f * knobOr (s.gain, 0.5f));
            lattice->setParameter (7, 0.5f * a);
            renderGenerator (std::move (lattice), out, n);
            break;
        }
        case 7:
        {
            auto manifold = Generators::makeHarmonicManifoldEngine();
            const auto density = knobOr (s.density, 0.5f), decay = knobOr (s.decay, 0.5f), gain = knobOr (s.gain, 0.5f);
            manifold->setParameter (1, 16.0f + 56.0f * density);
            manifold->setParameter (7, 0.75f * density);
            manifold->setParameter (8, 0.15f + 0.85f * a);
            manifold->setParameter (4, 0.28f * decay);
            manifold->setParameter (5, 0.4f * decay - 0.1f);
            manifold->setParameter (6, 0.7f + 1.1f * decay);
            manifold->setParameter (10, gain);
            // Falls as gain rises: 2.2 at gain 0, 0.75 at gain 1.
            manifold->setParameter (9, 2.2f - 1.45f * gain);
            renderGenerator (std::move (manifold), out, n);
            break;
        }
        default:
            break;
    }
}
} // namespace

void resampleLinear (const float* in, int n, float* out, int m)
{
    if (n <= 0 || m <= 0)
        return;
    // Keeps m - 1 from being a zero divisor below. A single input or output sample has no span to
    // interpolate over, so the first input sample fills the output.
    if (n == 1 || m == 1)
    {
        std::fill (out, out + m, in[0]);
        return;
    }
    // From 512 samples to 2048 the step is 511 / 2047, so j = 2047 lands on input sample 511.
    const auto scale = (float) (n - 1) / (float) (m - 1);
    for (int j = 0; j < m; ++j)
        out[j] = readAt (in, n, (float) j * scale);
}

void renderPrismPreview (const juce::AudioBuffer<float>& src, const PrismPreviewSettings& settings, juce::AudioBuffer<float>& out)
{
    const auto n = src.getNumChannels() > 0 ? src.getNumSamples() : 0;
    // Resizing only on a change of shape keeps the buffer's storage across repaints of equal
    // length. It has to come before the write pointer is taken.
    if (out.getNumChannels() != 1 || out.getNumSamples() != n)
        out.setSize (1, n);
    if (n == 0)
        return;

    const auto* in = src.getReadPointer (0);
    auto* o = out.getWritePointer (0);
    std::copy (in, in + n, o);
    if (src.getMagnitude (0, 0, n) <= kSilence)
        return; // a silent oscillator shows silence, whatever the generators would make up
    juce::Random rng;
    rng.setSeed ((juce::int64) settings.seed);

    if (settings.aspect == 1)
        renderMutate (in, o, n, settings, rng);
    else if (settings.aspect == 0 && n > 1)
    {
        for (int j = 0; j < n; ++j)
        {
            const auto t = (float) j / (float) (n - 1);
            // The added bump is 0 at both ends and equals the amount in the middle: with amount
            // 0.25, t = 0.5 reads from 0.75.
            const auto p = wrap01 (t + 4.0f * settings.amount * t * (1.0f - t));
            o[j] = readAt (in, n, (float) (n - 1) * p);
        }
    }

    float peak = 0.0f;
    for (int j = 0; j < n; ++j)
    {
        // Has to happen before the peak is measured: an infinite peak would make the gain 0 and
        // wipe out the whole picture.
        if (! std::isfinite (o[j]))
            o[j] = 0.0f;
        peak = juce::jmax (peak, std::abs (o[j]));
    }
    // A result this quiet is left as it is, since dividing by a peak near 0 would blow up rounding
    // noise. A peak of 0.49 gives a gain of 2.
    if (peak > kSilence)
        out.applyGain (0.98f / peak);
}
} // namespace OMBRIX::UI
