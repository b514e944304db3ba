// Source oscillator frames: naive waveforms with PolyBLEP residuals subtracted at each step.
#include "engine/generators/Source_Oscillator.h"

#include "engine/generators/GeneratorConstants.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
// The name and id versions of the setter share these keys: the id version forwards to the name
// version, so the limits are applied in one place.
const juce::String ratioKey { "ratio" };
const juce::String pulseWidthKey { "pulsewidth" };
/** The range of the frequency ratio, in cycles per frame. */
constexpr float kMinRatio = 0.1f, kMaxRatio = 8.0f;

/** PolyBLEP residual at phase x for a step of dt cycles per sample. */
float polyBlep (float x, float dt) noexcept
{
    // Just after a step: the residual climbs from -1 at x = 0 to 0 at x = dt. Halfway, u = 0.5
    // gives 1 - 0.25 - 1 = -0.25.
    if (x < dt)
    {
        const auto u = x / dt;
        return 2.0f * u - u * u - 1.0f;
    }

    // Just before a step: u runs from -1 to 0, so the residual (u + 1) squared grows from 0
    // towards 1. Elsewhere in the cycle it is zero, leaving the naive waveform unchanged.
    if (x > 1.0f - dt)
    {
        const auto u = (x - 1.0f) / dt;
        return u * u + 2.0f * u + 1.0f;
    }

    return 0.0f;
}
} // namespace

// The start values are stored as given; the limits apply only in setParameter and mutate. The two
// base values do not change after construction, so they remain the reported defaults and the
// centre of every mutation.
Source_Oscillator::Source_Oscillator (int waveformToUse, float ratioToUse, float pulseWidth, float pulseWidthMorph1)
    : waveform (waveformToUse),
      pulseWidthAtMorph0 (pulseWidth),
      pulseWidthAtMorph1 (pulseWidthMorph1),
      ratio (ratioToUse),
      basePulseWidth (pulseWidth),
      baseRatio (ratioToUse)
{
}

void Source_Oscillator::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    // With no sample or no channel there is nothing to write, and dt below would divide by zero.
    // Channels after the first are left untouched.
    const auto n = buffer.getNumSamples();
    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    auto* out = buffer.getWritePointer (0);
    const auto dt = ratio / (float) n;
    const auto width = pulseWidthAtMorph0 + (pulseWidthAtMorph1 - pulseWidthAtMorph0) * morphPosition;

    for (int i = 0; i < n; ++i)
    {
        // The phase is computed from the sample index instead of being accumulated, so rounding
        // errors do not build up and every frame starts at phase 0.
        const auto p = ((float) i / (float) n) * ratio;
        const auto t = std::fmod (p, 1.0f);
        float sample = 0.0f;

        switch (waveform)
        {
            case saw:
                // The saw falls from 1 to -1 where t wraps. At t = 0 the naive value -1 minus the
                // residual -1 gives 0, the middle of the jump.
                sample = 2.0f * t - 1.0f - polyBlep (t, dt);
                break;
            case square:
                // The square has two steps of opposite direction: the rise at t = 0 adds the
                // residual, the fall at t = width subtracts it. Shifting by the width moves the
                // fall to phase 0, and adding 1 first keeps the fmod argument from going negative
                // for widths up to 1.
                sample = (t < width ? 1.0f : -1.0f) + polyBlep (t, dt)
                         - polyBlep (std::fmod (t - width + 1.0f, 1.0f), dt);
                break;
            case sine:
                sample = std::sin (p * kTwoPi);
                break;
            case triangle:
                // Runs from 1 at t = 0 through 0 at 0.25 to -1 at 0.5 and back. Its value has no
                // jump, so no residual is needed.
                sample = (std::abs (t - 0.5f) * 2.0f - 0.5f) * 2.0f;
                break;
            // An unknown waveform number renders silence.
            default:
                break;
        }

        out[i] = sample;
    }
}

juce::String Source_Oscillator::getName() const
{
    switch (waveform)
    {
        case saw: return "Saw";
        case square: return "Square";
        case sine: return "Sine";
        case triangle: return "Triangle";
        default: return "Oscillator";
    }
}

void Source_Oscillator::mutate (float amount)
{
    juce::Random random;
    const auto u1 = random.nextFloat();
    const auto u2 = random.nextFloat();
    const auto u3 = random.nextFloat();
    const auto u4 = random.nextFloat();

    // The spread itself varies by up to a tenth: at amount 1 the ratio moves by at most 0.2 to
    // 0.22. Offsets are taken from the base values, not the current ones, so repeated mutations do
    // not drift away, and they replace whatever setParameter had set.
    const auto ratioSpread = (1.0f + 0.1f * u1) * 0.2f * amount;
    const auto pulseSpread = (1.0f + 0.1f * u2) * 0.4f * amount;
    // Within the range the ratio offers: a base ratio at the top (8) would otherwise be pushed past it.
    ratio = juce::jlimit (kMinRatio, kMaxRatio, baseRatio + (2.0f * u3 - 1.0f) * ratioSpread);

    // One width goes to both morph ends, so after a mutation the morph no longer moves the pulse
    // width.
    const auto width = juce::jlimit (0.05f, 0.95f, basePulseWidth + (2.0f * u4 - 1.0f) * pulseSpread);
    pulseWidthAtMorph0 = width;
    pulseWidthAtMorph1 = width;
}

std::vector<ParamInfo> Source_Oscillator::getParameters() const
{
    std::vector<ParamInfo> params;
    params.push_back ({ kRatioId, ratioKey, "Ratio", kMinRatio, kMaxRatio, baseRatio });

    // Only the square lists the width, though the setters, getters and snapshots handle it for
    // every waveform.
    if (waveform == square)
        params.push_back ({ kPulseWidthId, pulseWidthKey, "Shape/PWM", 0.05f, 0.95f, basePulseWidth });

    return params;
}

void Source_Oscillator::setParameter (const juce::String& name, float value)
{
    if (name == ratioKey)
    {
        ratio = juce::jlimit (kMinRatio, kMaxRatio, value);
    }
    else if (name == pulseWidthKey)
    {
        // As in mutate, setting the width ends any sweep between two different widths.
        const auto width = juce::jlimit (0.05f, 0.95f, value);
        pulseWidthAtMorph0 = width;
        pulseWidthAtMorph1 = width;
    }
}

void Source_Oscillator::setParameter (int id, float value)
{
    if (id == kRatioId)
        setParameter (ratioKey, value);
    else if (id == kPulseWidthId)
        setParameter (pulseWidthKey, value);
}

float Source_Oscillator::getParameter (const juce::String& name) const
{
    if (name == ratioKey)
        return ratio;

    // Reports the width at morph 0; until a set or a mutation, the one at morph 1 may differ.
    if (name == pulseWidthKey)
        return pulseWidthAtMorph0;

    return 0.0f;
}

float Source_Oscillator::getParameter (int id) const
{
    if (id == kRatioId)
        return ratio;

    if (id == kPulseWidthId)
        return pulseWidthAtMorph0;

    return 0.0f;
}

int Source_Oscillator::findParameterId (const juce::String& name) const
{
    if (name == ratioKey)
        return kRatioId;

    if (name == pulseWidthKey)
        return kPulseWidthId;

    return -1;
}

std::vector<ParameterSnapshot> Source_Oscillator::getParameterSnapshots() const
{
    return { { kRatioId, ratioKey, ratio, kCurrentSnapshotKind },
             { kPulseWidthId, pulseWidthKey, pulseWidthAtMorph0, kCurrentSnapshotKind } };
}

void Source_Oscillator::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    applySnapshotsAsGraph (snapshots);
}
} // namespace OMBRIX::Generators
