/*
 * Turns raw Forge samples into complete WavetablePreview records, with one builder for a single
 * draft frame and one for a rendered table. Both stamp the caller's revision and the present time,
 * put per-frame figures beside the samples and attach a structure analysis marked unavailable. The
 * draft builder returns a record even for an unusable buffer, while the live builder reports
 * failure and writes its output as the last step. No state is kept between calls.
 */
#include "ui/forge/ForgeAtlasPreviews.h"

#include "platform/NumericHelpers.h"
#include "processor/wavetables/AtlasRecords.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
using Math::clampUnitSaturating;

/** The level of n samples: their RMS, within 0..1. */
float levelOf (const float* x, int n) noexcept
{
    // The sum runs in double so that small squares are not lost beside a large total. n must be
    // above zero because it divides the sum. The samples 0.5 and -0.5 give 0.5 / 2 = 0.25, whose
    // root is 0.5.
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += (double) x[i] * (double) x[i];
    return clampUnitSaturating ((float) std::sqrt (sum / (double) n));
}

void setIdentity (WavetablePreview& p, std::uint64_t identity) noexcept
{
    p.revision = identity;
    p.contentRevision = identity;
    p.sourceTag = (std::int64_t) identity;
    p.identityRevision = identity;
}

void stampNow (WavetablePreview& p) noexcept
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    p.captureTime = now;
    p.updateTime = now;
}
} // namespace

WavetablePreview buildForgeDraftAtlasPreview (const juce::AudioBuffer<float>& frame, std::uint64_t revision)
{
    WavetablePreview p;
    const auto n = frame.getNumSamples();
    // Channel 0 is read further down only when this holds.
    const auto valid = frame.getNumChannels() >= 1 && n >= 2;

    setIdentity (p, revision);
    p.frameCount = valid ? 1 : 0;
    p.sourceFrameSize = p.samplesPerFrame = valid ? n : 0;
    p.sourceSlot = -1;
    p.activeFrameIndex = -1;
    stampNow (p);

    p.sourceKind = valid ? 1 : 0;
    p.sourceConfidence = valid ? 1.0f : 0.0f;
    p.isRealTable = valid;
    p.isEstimate = false;
    p.oscillator = -1;
    p.sourceLabel = "Forge Draft";
    p.frameStackValid = valid;
    p.hasActiveFrame = false;
    p.frameStackIncomplete = p.multiFrame = p.fresh = p.contextValid = valid;
    p.activeFrameMode = 0;

    if (! valid)
    {
        p.statusReason = "No valid Forge final blend buffer";
        p.structure = makeUnavailableAtlasAnalysis (3, p.statusReason);
        return p;
    }
    const auto* x = frame.getReadPointer (0);
    p.samples.assign (x, x + n);
    // The three lists hold one entry per frame. A lone frame has no predecessor, so its delta is
    // 0, and the centroid is a fixed middle value, not a measurement.
    p.frameRmsLevels = { levelOf (x, n) };
    p.frameDeltas = { 0.0f };
    p.frameCentroids = { 0.5f };
    p.structure = makeUnavailableAtlasAnalysis (2, "Forge phase-1 draft preview is a conservative single-frame waveform.");
    return p;
}

bool buildForgeLiveAtlasPreview (const obfl::RdnaPreviewResult& result, WavetablePreview& preview)
{
    constexpr int frames = obfl::kRdnaPreviewFrames, samples = obfl::kRdnaPreviewFrameSamples;
    // This must come before the copy below, which reads frames * samples values from the result.
    if (! result.ok || result.frames.size() < (size_t) (frames * samples))
        return false;

    WavetablePreview p;
    setIdentity (p, result.version);
    p.frameCount = frames;
    p.sourceFrameSize = p.samplesPerFrame = samples;
    // Position 0..1 maps to frame 0..31: 0.5 gives 15.5, which rounds to 16. Positions outside the
    // range end on the first or last frame.
    p.activeFrameIndex = juce::jlimit (0, frames - 1, (int) std::lround (result.position * (float) (frames - 1)));
    stampNow (p);

    p.sourceKind = 1;
    p.sourceConfidence = 1.0f;
    p.isRealTable = true;
    p.isEstimate = false;
    p.oscillator = -1;
    p.sourceLabel = "Diver Uror";
    p.frameStackValid = p.hasActiveFrame = true;
    p.frameStackIncomplete = false;
    p.multiFrame = p.fresh = p.contextValid = true;
    p.activeFrameMode = 2;

    p.samples.assign (result.frames.begin(), result.frames.begin() + frames * samples);
    p.frameRmsLevels.reserve (frames);
    p.frameDeltas.reserve (frames);
    p.frameCentroids.assign (frames, 0.5f);
    for (int f = 0; f < frames; ++f)
    {
        // Frames lie end to end, so x[j - samples] is the same sample one frame earlier. Frame 0
        // has none and is skipped.
        const auto* x = p.samples.data() + f * samples;
        p.frameRmsLevels.push_back (levelOf (x, samples));
        double change = 0.0;
        if (f > 0)
            for (int j = 0; j < samples; ++j)
                change += std::abs ((double) x[j] - (double) x[j - samples]);
        // The mean absolute change: if all 256 samples differ by 0.25, the sum is 64 and the delta
        // 0.25.
        p.frameDeltas.push_back (clampUnitSaturating ((float) (change / samples)));
    }
    p.structure = makeUnavailableAtlasAnalysis (1, "Diver Uror preview table");
    preview = std::move (p);
    return true;
}
} // namespace OMBRIX::UI
