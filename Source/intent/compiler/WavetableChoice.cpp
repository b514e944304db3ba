/*
 * Steers a patch away from tables, positions, levels and FM depths harsher than its prompt allows.
 * chooseTableSlot compares whole tables by behaviourDistance, while perceptionGuardValue softens
 * single writes by holding harshnessAt against a limit drawn from the context's allowance. The
 * guard reads positions, levels and FM depth from the context, so its answer depends on what was
 * stored there before the call.
 */
#include "intent/compiler/WavetableChoice.h"

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/PromptCueTests.h"

#include <cmath>
#include <limits>

using namespace OMBRIX::Wavetable;

namespace ombrix::intent
{
namespace
{
constexpr float kKeepMargin = 0.1f;      // a rival must fit at least this much better to replace the request
constexpr float kLeastConfidence = 0.2f; // below it a request's model is not compared at all

float unit (float value)
{
    // Non-finite input becomes 0, positive infinity included. The clamp alone would let NaN
    // through to the index cast in curveValueAt.
    return juce::jlimit (0.0f, 1.0f, std::isfinite (value) ? value : 0.0f);
}

const OMBRIX::Wavetable::WavetableBehaviorModel* modelForEntry (const WavetableDataView& data, const WavetableCatalogEntry& entry)
{
    // A stable id decides alone: if it finds no model, the slot is not tried. behaviour must be
    // non-null here.
    return entry.stableId.isNotEmpty() ? data.behaviour->findByStableId (entry.stableId) : data.behaviour->findBySlot (entry.slot);
}
} // namespace

float harshnessAllowance (const PromptIntent& intent)
{
    // 1 lies above the 0.95 cut in perceptionGuardValue, so these words ask for no guarding at
    // all.
    if (promptHasAnyWord (intent, { "harsh", "screaming", "aggressive", "distorted", "brutal" }))
        return 1.0f;

    const auto& t = intent.targets;
    // Digital at 1 gives 0.72. The steps below only raise this value, so their order does not
    // matter.
    auto allowance = unit (std::max ({ t.digital, t.metallic, t.aggression })) * 0.72f;

    if (promptHasAnyWord (intent, { "neuro", "glitch", "stutter", "industrial", "hitech" }))
        allowance = std::max (allowance, 0.88f);

    if (promptHasAnyWord (intent, { "fm", "operator", "dx", "dx7" }))
        allowance = std::max (allowance, 0.68f);

    if (intent.soundType == SoundType::Fx || intent.soundType == SoundType::Riser)
        allowance = std::max (allowance, 0.58f);

    return unit (allowance);
}

// The weights sum to 1, so measures within 0..1 give a distance within 0..1. The last term charges
// an uncertain model up to 0.08. Callers check first that the aggregate is available.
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

float curveValueAt (const std::vector<float>& points, float position, float fallback)
{
    if (points.empty())
        return fallback;

    const auto last = (int) points.size() - 1;
    const auto x = (float) last * unit (position);
    // With five points, position 0.6 gives x = 2.4, so the result lies 40% of the way from point 2
    // to point 3. At position 1 both indices are the last, which keeps the read inside the list.
    const auto k = std::min ((int) std::floor (x), last);
    const auto next = std::min (k + 1, last);
    return points[(size_t) k] + (points[(size_t) next] - points[(size_t) k]) * (x - (float) k);
}

namespace
{
bool hasUsableCurve (const OMBRIX::Wavetable::WavetableBehaviorModel& model)
{
    return model.curve.authoritative && model.curve.isValid();
}
} // namespace

float harshnessAt (const OMBRIX::Wavetable::WavetableBehaviorModel* model, float position)
{
    if (model == nullptr || ! model->aggregate.available)
        return 0.0f;

    const auto& a = model->aggregate;
    auto brightness = a.brightnessProxy01, roughness = a.roughness01;

    // Only brightness and roughness follow the position; the other four terms describe the whole
    // table.
    if (hasUsableCurve (*model))
    {
        brightness = curveValueAt (model->curve.brightness01, position, brightness);
        roughness = curveValueAt (model->curve.roughness01, position, roughness);
    }

    return unit (0.25f * brightness + 0.34f * roughness + 0.15f * a.flatness01 + 0.12f * a.volatility01 + 0.08f * a.zeroCrossDensity01
                 + 0.06f * a.centroidJitter01);
}

float guardStrength (const OMBRIX::Wavetable::WavetableBehaviorModel& model)
{
    auto g = std::min (model.aggregate.brightnessConfidence01, model.aggregate.confidence01);
    // Without an authoritative curve the trust drops to 55%: 0.8 becomes 0.44.
    g = model.curve.authoritative ? std::min (g, model.curve.curveConfidence01) : g * 0.55f;
    return unit (g);
}

float perceptionGuardValue (const PatchCompilerContext& context, const juce::String& id, float value)
{
    const auto* data = context.wavetableData.get();

    if (data == nullptr || ! data->hasModels() || context.roughnessAllowance >= 0.95f)
        return value;

    const auto a = context.roughnessAllowance;
    const auto limit = 0.56f + 0.38f * a;
    const auto oscillator = id == "OSC1_WT_POSITION" || id == "OSC1_LEVEL" ? 1 : id == "OSC2_WT_POSITION" || id == "OSC2_LEVEL" ? 2
                                                                                                                                : 0;
    const auto* model = oscillator == 1 ? context.osc1Model : oscillator == 2 ? context.osc2Model
                                                                              : nullptr;

    // Scales a level or FM depth down towards the value that keeps the harshness at the limit.
    const auto scaleDown = [&] (float harshness, float strength)
    {
        if (harshness <= limit || harshness <= 1.0e-5f)
            return value;

        // With value 0.8, harshness 0.7 and allowance 0 the target is 0.56 x 0.8 / 0.7 = 0.64, and
        // strength 0.5 goes halfway, to 0.72. A higher allowance shortens the move.
        const auto target = juce::jlimit (0.0f, std::max (value, 0.0f), limit * value / harshness);
        return value + (1.0f - 0.75f * a) * strength * (target - value);
    };

    if (id.endsWith ("_WT_POSITION") && oscillator != 0)
    {
        if (model == nullptr || ! hasUsableCurve (*model))
            return value;

        const auto p = unit (value);
        const auto h = harshnessAt (model, p);
        const auto calm = 0.5f * (model->curve.calmRegionStart01 + model->curve.calmRegionEnd01);

        // The position stays when the middle of the calm region is no less harsh than the position
        // asked for.
        if (h <= limit || harshnessAt (model, calm) >= h)
            return value;

        const auto s = model->aggregate.available
                           ? unit (std::min ({ model->curve.curveConfidence01, model->aggregate.brightnessConfidence01, model->aggregate.confidence01 }))
                           : 0.0f;
        // With allowance 0 and s = 0.5, position 0.9 and a calm middle of 0.3 give 0.6.
        return p + (1.0f - 0.8f * a) * s * (calm - p);
    }

    if (id.endsWith ("_LEVEL") && oscillator != 0)
    {
        const auto position = oscillator == 1 ? context.osc1Position : context.osc2Position;
        // FM depth raises the estimate, and even level 0 keeps 65% of the table's harshness. A
        // missing model makes this 0, so the level passes unchanged.
        const auto h = (1.0f + 0.175f * context.fmDepthAB) * (0.65f + 0.35f * unit (value)) * harshnessAt (model, position);
        const auto available = model != nullptr && model->aggregate.available;
        return scaleDown (h, available ? guardStrength (*model) : 0.0f);
    }

    if (id == "FM_DEPTH_A_B" && value > 0.0f)
    {
        const auto h1 = harshnessAt (context.osc1Model, context.osc1Position);
        const auto h2 = harshnessAt (context.osc2Model, context.osc2Position);
        // The harsher table sets the guard, a tie going to oscillator 1. When both are 0 the depth
        // ends up unchanged.
        const auto* harsher = h1 > 0.0f && h1 >= h2 ? context.osc1Model : context.osc2Model;
        const auto harshness = h1 > 0.0f && h1 >= h2 ? h1 : h2;

        if (harsher == nullptr || ! harsher->aggregate.available)
            return value;

        const auto h = (0.65f + 0.35f * std::max (context.osc1Level, context.osc2Level)) * harshness * (1.0f + 0.175f * value);
        return scaleDown (h, guardStrength (*harsher));
    }

    return value;
}

int chooseTableSlot (const PatchCompilerContext& context, int requested, int lowest, int highest)
{
    const auto* data = context.wavetableData.get();

    if (data == nullptr || ! data->hasModels() || ! context.intent.has_value() || lowest > highest)
        return requested;

    const auto& intent = *context.intent;
    // Slot 0 is never eligible, so best can use 0 to mean that nothing was found.
    const auto eligible = [&] (int slot)
    { return slot >= lowest && slot <= highest && slot > 0 && data->isUsable (slot); };

    auto best = 0;
    auto score = std::numeric_limits<float>::max();
    auto requestedScore = std::optional<float>();

    if (eligible (requested))
    {
        const auto* model = findBehaviourModelForSlot (context, requested);

        // A request that cannot be compared is kept before any rival is looked at.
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
            // The small offset keeps the earlier candidate on a tie, and the request was scored
            // first.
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

        // Reached when the request is not eligible and no candidate has an available model. The
        // first usable slot in the band wins, in the view's order; failing that, lowest is
        // returned without a check that it is usable.
        for (const auto slot : data->usableSlots)
            if (slot >= lowest && slot <= highest)
                return slot;

        return lowest;
    }

    // A request at distance 0.34 stays against a rival at 0.27 but loses to one at 0.20. An
    // ineligible request has no score, so the best rival then needs no margin.
    if (requestedScore.has_value() && *requestedScore - score < kKeepMargin)
        return requested;

    return best;
}
} // namespace ombrix::intent
