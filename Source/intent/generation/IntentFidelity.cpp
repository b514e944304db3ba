#include "intent/generation/IntentFidelity.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
template <typename T>
T clamp01 (T value) noexcept
{
    return value < T (0) ? T (0) : (value > T (1) ? T (1) : value);
}

void collectBelow (const juce::ValueTree& node, ParameterValueMap& values)
{
    for (const auto& child : node)
    {
        auto id = child.getProperty ("id").toString();

        if (id.isEmpty())
            id = child.getProperty ("ID").toString();

        if (id.isNotEmpty())
        {
            if (child.hasProperty ("value"))
                values[id] = (double) child.getProperty ("value");
            else if (child.hasProperty ("Value"))
                values[id] = (double) child.getProperty ("Value");
        }

        collectBelow (child, values);
    }
}
} // namespace

ParameterValueMap collectParameterValues (const juce::ValueTree& state)
{
    ParameterValueMap values;

    if (state.isValid())
        collectBelow (state, values);

    return values;
}

juce::String selectCalibrationFamily (const PromptIntent& intent)
{
    const auto type = intent.soundType;

    if (type == SoundType::Pad && intent.hasKeyword ("soft"))
        return "soft_sustained_pad_family";
    if (type == SoundType::Stab && intent.hasKeyword ("dub"))
        return "dark_dub_stab_family";
    if (type == SoundType::Lead && (intent.hasKeyword ("psy") || intent.hasKeyword ("psytrance")))
        return "moving_psy_lead_family";
    if (type == SoundType::Texture && intent.hasKeyword ("granular"))
        return "evolving_granular_texture_family";
    if ((type == SoundType::Pluck || type == SoundType::Keys) && intent.hasKeyword ("dry"))
        return "dry_minimal_pluck_family";
    if (type == SoundType::Bass && (intent.hasKeyword ("neuro") || intent.targets.aggression > 0.58f))
        return "aggressive_neuro_bass_family";
    if (type == SoundType::Pad && intent.targets.wetness > 0.55f)
        return "cinematic_wet_pad_family";

    return "generic_generated_family";
}

double maxAbsModDepth (const ParameterValueMap& values, int first, int last)
{
    double largest = 0.0;

    for (int slot = first; slot <= last; ++slot)
        if (const auto found = values.find ("MOD" + juce::String (slot) + "_DEPTH"); found != values.end())
            largest = std::max (largest, std::abs (found->second));

    return largest;
}

IntentFidelity computeIntentFidelity (const PromptIntent& intent, const juce::ValueTree& state)
{
    IntentFidelity fidelity;
    fidelity.intendedBrightness = clamp01 (intent.targets.brightness);
    fidelity.intendedMotion = clamp01 (intent.targets.movement);
    fidelity.intendedWetness = clamp01 (intent.targets.wetness);
    fidelity.intendedAggression = clamp01 (intent.targets.aggression);
    fidelity.calibrationFixtureMatched = selectCalibrationFamily (intent);

    const auto values = collectParameterValues (state);
    fidelity.fidelityProxyUncertain = values.empty();

    const auto v = [&values] (const char* id)
    {
        const auto found = values.find (id);
        return found != values.end() ? found->second : 0.0;
    };
    const auto n = [&v] (const char* id)
    { return clamp01 (v (id)); };

    const auto cutoff = values.count ("FILTER1_CUTOFF") > 0 ? juce::jlimit (20.0, 20000.0, v ("FILTER1_CUTOFF")) : 1800.0;
    fidelity.predictedBrightness = (float) clamp01 (0.72 * std::log10 (cutoff / 20.0) / std::log10 (1000.0)
                                                    + 0.16 * n ("NOISE_LEVEL") + 0.12 * std::abs (v ("OSC1_WARP_AMOUNT")));

    const auto m = std::max (maxAbsModDepth (values, 30, 32), maxAbsModDepth (values, 1, 8));
    fidelity.predictedMotion = (float) clamp01 (0.34 * m + 0.3 * n ("OSC1_MUTATE_AMOUNT") + 0.18 * n ("OSC2_MUTATE_AMOUNT")
                                                + 0.18 * n ("CHORUS_DEPTH"));

    fidelity.predictedWetness = (float) clamp01 (0.48 * n ("REVERB_MIX") + 0.34 * n ("DELAY_MIX") + 0.18 * n ("CHORUS_MIX"));

    fidelity.predictedAggression = (float) clamp01 (0.26 * n ("DIST_MIX") + 0.24 * clamp01 (v ("DIST_DRIVE") / 36.0)
                                                    + 0.2 * n ("FILTER1_DRIVE") + 0.14 * n ("FILTER1_RESONANCE")
                                                    + 0.16 * clamp01 (0.25 * v ("FM_DEPTH_A_B")));

    fidelity.promptDriftScore = clamp01 (0.25f * (std::abs (fidelity.intendedBrightness - fidelity.predictedBrightness) + std::abs (fidelity.intendedMotion - fidelity.predictedMotion) + std::abs (fidelity.intendedWetness - fidelity.predictedWetness) + std::abs (fidelity.intendedAggression - fidelity.predictedAggression)));
    fidelity.intentFidelityScore = 1.0f - fidelity.promptDriftScore;
    return fidelity;
}
} // namespace ombrix::intent
