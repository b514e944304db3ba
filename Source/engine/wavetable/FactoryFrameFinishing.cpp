// Finishing of factory frames and the recursive distortion step; see FactoryFrameFinishing.h.
#include "engine/wavetable/FactoryFrameFinishing.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Wavetable
{
// Turns a raw frame into a centred cycle of fixed peak, and provides the in-place step by which a
// waveform is distorted again and again. The order in the finishing matters. Non-finite samples go
// first, since a single one would spread through the mean to the whole frame. The mean is taken
// after the seam blend, which changes it, and the gain comes last because removing the mean moves
// the peak.
void finaliseFactoryFrame (std::vector<float>& frame)
{
    const auto n = frame.size();

    if (n == 0)
        return;

    for (auto& v : frame)
        if (! std::isfinite (v))
            v = 0.0f;

    for (size_t i = 1; i < n; ++i)
    {
        if (frame[i - 1] <= 0.0f && frame[i] > 0.0f)
        {
            std::rotate (frame.begin(), frame.begin() + (std::ptrdiff_t) i, frame.end());
            break;
        }
    }

    if (n >= 8)
    {
        for (size_t k = 0; k < 8; ++k)
        {
            const auto w = (float) k / 8.0f;
            auto& head = frame[k];
            auto& tail = frame[n - 8 + k];
            // The tail uses the head just updated: at k = 4, a head of 0 and a tail of 1 become
            // 0.5 and 0.75.
            head = head + (tail - head) * w;
            tail = tail + (head - tail) * w;
        }
    }

    double sum = 0.0;

    for (auto v : frame)
        sum += v;

    const auto mean = (float) (sum / (double) n);
    auto peakBefore = 0.0f;

    for (auto v : frame)
        peakBefore = std::max (peakBefore, std::abs (v));

    // The offset that counts as negligible shrinks with a quiet frame, because
    // the normalisation below raises whatever is left by the same gain.
    if (std::abs (mean) > 0.000001f * std::min (peakBefore, 1.0f))
        for (auto& v : frame)
            v -= mean;

    auto peak = 0.0f;

    for (auto v : frame)
        peak = std::max (peak, std::abs (v));

    if (peak > 0.000001f)
    {
        const auto gain = kFactoryFramePeak / peak;

        for (auto& v : frame)
            v *= gain;
    }
}

void recursiveDistortStep (std::vector<float>& state, float drive, float fold, float sineMix)
{
    const auto n = state.size();

    for (size_t i = 0; i < n; ++i)
    {
        const auto e = drive * state[i];
        const auto h = 0.5f + 0.5f * fold * e;
        // Reflects what exceeds the range: with fold 1, e = 1.5 gives h = 1.25, a fraction of 0.25
        // and the result 0.
        const auto folded = std::abs (2.0f * (h - std::floor (h)) - 1.0f) * 2.0f - 1.0f;
        state[i] = sineMix * std::sin (6.2831855f * (float) i / (float) n)
                   + (1.0f - sineMix) * (0.5f * std::tanh (e) + 0.5f * folded);
    }

    auto peak = 0.0f;

    for (auto v : state)
        peak = std::max (peak, std::abs (v));

    if (peak > 0.000001f)
        for (auto& v : state)
            v *= 0.95f / peak;
}
} // namespace OMBRIX::Wavetable
