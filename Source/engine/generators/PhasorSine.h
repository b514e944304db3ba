/*
    Sine partials without a sine call per sample: a unit phasor rotated by a
    fixed angle each sample, re-anchored on the exact angle every few hundred
    samples so rounding never accumulates. Additive generators with many
    partials spend most of their time here, so a bank of partials is rendered
    several at a time in vector registers.
*/
#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace OMBRIX::Generators
{
/** Samples between two re-anchorings of the phasor. */
constexpr int kPhasorAnchorInterval = 256;

/** Collects sine partials and renders them together, one vector register of partials at a time. */
class PhasorSineBank
{
public:
    /** Forgets the partials added so far (keeps the memory). */
    void clear() noexcept { partials.clear(); }

    /** Adds a partial amplitude * sin(startAngle + t * stepAngle) (angles in radians). */
    void add (double startAngle, double stepAngle, float amplitude) { partials.push_back ({ startAngle, stepAngle, amplitude }); }

    /** Adds every collected partial to out[0 .. n-1]. */
    void renderAdding (float* out, int n) const noexcept
    {
        for (size_t first = 0; first < partials.size(); first += width)
            renderGroup (out, n, first, std::min (width, partials.size() - first));
    }

private:
    using Vector = juce::dsp::SIMDRegister<float>;
    static constexpr size_t width = Vector::SIMDNumElements;

    struct Partial
    {
        double startAngle;
        double stepAngle;
        float amplitude;
    };

    void renderGroup (float* out, int n, size_t first, size_t count) const noexcept
    {
        const auto zero = Vector::expand (0.0f);
        auto level = zero, stepCos = zero, stepSin = zero, c = zero, s = zero;

        for (size_t lane = 0; lane < width; ++lane)
        {
            const auto used = lane < count;
            const auto& p = partials[first + (used ? lane : 0)];
            level.set (lane, used ? p.amplitude : 0.0f);
            stepCos.set (lane, (float) std::cos (p.stepAngle));
            stepSin.set (lane, (float) std::sin (p.stepAngle));
        }

        for (int start = 0; start < n; start += kPhasorAnchorInterval)
        {
            for (size_t lane = 0; lane < width; ++lane)
            {
                const auto& p = partials[first + (lane < count ? lane : 0)];
                const auto anchor = p.startAngle + (double) start * p.stepAngle;
                c.set (lane, (float) std::cos (anchor));
                s.set (lane, (float) std::sin (anchor));
            }

            const auto end = std::min (n, start + kPhasorAnchorInterval);

            for (int t = start; t < end; ++t)
            {
                out[t] += (s * level).sum();
                const auto nextC = c * stepCos - s * stepSin;
                s = s * stepCos + c * stepSin;
                c = nextC;
            }
        }
    }

    std::vector<Partial> partials;
};
} // namespace OMBRIX::Generators
