#include "intent/compiler/WavetableChoice.h"

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/PromptCueTests.h"

#include <cmath>
#include <limits>

namespace ombrix::intent
{
namespace
{
constexpr float kKeepMargin = 0.1f;      // a rival must fit at least this much better to replace the request
constexpr float kLeastConfidence = 0.2f; // below it a request's model is not compared at all

float unit (float value)
{
    return juce::jlimit (0.0f, 1.0f, std::isfinite (value) ? value : 0.0f);
}

const OMBRIX::Wavetable::WavetableBehaviorModel* modelForEntry (const WavetableDataView& data, const WavetableCatalogEntry& entry)
{
    return entry.stableId.isNotEmpty() ? data.behaviour->findByStableId (entry.stableId) : data.behaviour->findBySlot (entry.slot);
}
} // namespace

float harshnessAllowance (const PromptIntent& intent)
{
    if (promptHasAnyWord (intent, { "harsh", "screaming", "aggressive", "distorted", "brutal" }))
        return 1.0f;

    const auto& t = intent.targets;
    auto allowance = unit (std::max ({ t.digital, t.metallic, t.aggression })) * 0.72f;

    if (promptHasAnyWord (intent, { "neuro", "glitch", "stutter", "industrial", "hitech" }))
        allowance = std::max (allowance, 0.88f);

    if (promptHasAnyWord (intent, { "fm", "operator", "dx", "dx7" }))
        allowance = std::max (allowance, 0.68f);

    if (intent.soundType == SoundType::Fx || intent.soundType == SoundType::Riser)
        allowance = std::max (allowance, 0.58f);

    return unit (allowance);
}

float behaviourDistance (const PromptIntent& intent, const OMBRIX::Wavetable::WavetableBehaviorModel& model)
{
    const auto& t = intent.targets;
    const auto& a = model.aggregate;
    const auto b = unit (t.brightness);
    const auto r = unit (std::max ({ 0.65f * t.digital, 0.8f * t.metallic, t.aggression }));
    const auto f = unit (0.85f * t.digital);
    return 0.34f * std::abs (a.brightnessProxy01 - b) + 0.42f * std::abs (a.roughness01 - r) + 0.16f * std::abs (a.flatness01 - f)
           + 0.08f * (1.0f - a.confidence01);
}

int chooseTableSlot (const PatchCompilerContext& context, int requested, int lowest, int highest)
{
    const auto* data = context.wavetableData.get();

    if (data == nullptr || ! data->hasModels() || ! context.intent.has_value() || lowest > highest)
        return requested;

    const auto& intent = *context.intent;
    const auto eligible = [&] (int slot)
    { return slot >= lowest && slot <= highest && slot > 0 && data->isUsable (slot); };

    auto best = 0;
    auto score = std::numeric_limits<float>::max();
    auto requestedScore = std::optional<float>();

    if (eligible (requested))
    {
        const auto* model = findBehaviourModelForSlot (context, requested);

        if (model == nullptr || ! model->aggregate.available || model->aggregate.confidence01 < kLeastConfidence)
            return requested;

        best = requested;
        score = behaviourDistance (intent, *model);
        requestedScore = score;
    }

    for (const auto& entry : data->entries)
    {
        if (! eligible (entry.slot))
            continue;

        if (const auto* model = modelForEntry (*data, entry); model != nullptr && model->aggregate.available)
        {
            if (const auto distance = behaviourDistance (intent, *model); distance + 1.0e-6f < score)
            {
                best = entry.slot;
                score = distance;
            }
        }
    }

    if (best == 0)
    {
        if (eligible (requested))
            return requested;

        for (const auto slot : data->usableSlots)
            if (slot >= lowest && slot <= highest)
                return slot;

        return lowest;
    }

    if (requestedScore.has_value() && *requestedScore - score < kKeepMargin)
        return requested;

    return best;
}
} // namespace ombrix::intent
