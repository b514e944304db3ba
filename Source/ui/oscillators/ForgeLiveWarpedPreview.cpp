/*
 * Resamples each cycle of a preview through the phase warp into a copy that is kept between calls.
 * apply returns a reference either to the source or to that copy, whose contents the next
 * recomputation overwrites.
 */
#include "ui/oscillators/ForgeLiveWarpedPreview.h"

#include "engine/oscillators/WavetableOscillatorMath.h"

namespace obfl::ui
{
namespace
{
float warpedPhase (float phase, int mode, float amount) noexcept
{
    auto u = OMBRIX::Oscillators::applyPhaseWarp (phase, mode, amount);
    // Wraps into one cycle: -0.25 becomes 0.75.
    u -= std::floor (u);
    // A tiny negative phase can round up to exactly 1 after the wrap; that and NaN become 0, so
    // the index stays in range.
    return std::isfinite (u) && u < 1.0f ? u : 0.0f;
}
} // namespace

void warpPreviewFrame (const float* source, float* destination, int count, int warpMode, float warpAmount) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const auto f = (float) count * warpedPhase ((float) i / (float) count, warpMode, warpAmount);
        const auto i0 = juce::jlimit (0, count - 1, (int) std::floor (f));
        // The cycle closes on itself: with 4 samples and phase 0.875, f is 3.5 and the result lies
        // halfway between the last sample and the first.
        const auto i1 = (i0 + 1) % count;
        destination[i] = source[i0] + (source[i1] - source[i0]) * (f - (float) i0);
    }
}

const RdnaPreviewResult& ForgeLiveWarpedPreview::apply (const RdnaPreviewResult& source, int warpMode, float warpAmount, bool& changed)
{
    if (! source.ok || source.nativeVoice || warpMode <= 0 || warpAmount == 0.0f)
    {
        // Reports a change when the warped copy was shown before.
        changed = active;
        active = false;
        return source;
    }

    changed = ! active || source.version != keyVersion || warpMode != keyMode || warpAmount != keyAmount;
    active = true;
    if (! changed)
        return copy;

    copy.engineId = source.engineId;
    copy.ok = source.ok;
    copy.nativeVoice = source.nativeVoice;
    copy.position = source.position;
    copy.renderMillis = source.renderMillis;
    copy.frames.resize (source.frames.size());
    copy.current.resize (source.current.size());
    const auto frameCount = (int) source.frames.size() / kRdnaPreviewFrameSamples;
    // Rows are warped one at a time so that each wraps within its own cycle.
    for (int r = 0; r < frameCount; ++r)
        warpPreviewFrame (source.frames.data() + r * kRdnaPreviewFrameSamples, copy.frames.data() + r * kRdnaPreviewFrameSamples,
                          kRdnaPreviewFrameSamples, warpMode, warpAmount);
    if (! source.current.empty())
        warpPreviewFrame (source.current.data(), copy.current.data(), (int) source.current.size(), warpMode, warpAmount);

    copy.version = (++counter) | (std::uint64_t { 1 } << 63);
    keyVersion = source.version;
    keyMode = warpMode;
    keyAmount = warpAmount;
    return copy;
}
} // namespace obfl::ui
