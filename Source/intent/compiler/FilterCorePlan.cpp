/*
 * Keeps the table of model tokens and the rules that make a filter plan canonical, and writes
 * plans out as JSON. Normalising a plan first settles each stage on its own and then the settings
 * that join them, since the link rules read the cleaned stages. The query methods and the JSON
 * output take the plan as it is, so callers wanting canonical results normalise first.
 */
#include "intent/compiler/FilterCorePlan.h"

#include "engine/AudibleBand.h"

#include "intent/prompt/PromptText.h"

#include <array>
#include <cmath>

namespace ombrix::intent
{
namespace
{
// A token's position is its parameter value, so reordering the list would change the model that a
// stored index selects. Raising kNumFilterModels without adding a token would leave a null entry
// at the end.
constexpr std::array<const char*, kNumFilterModels> kModelTokens { "lp24_ladder", "lp12", "hp12", "bp12", "notch", "peak", "formant",
                                                                   "comb", "morph", "vowel", "phase", "sem", "varislope_lpf" };

// The value limited to low..high; the fallback when it is not finite.
float limited (float value, float low, float high, float fallback)
{
    // The finite test comes first because jlimit would let NaN through. Infinity takes the
    // fallback too, not the nearer limit: an infinite resonance becomes 0, not 1.
    return std::isfinite (value) ? juce::jlimit (low, high, value) : fallback;
}

bool isLowPassForBandWindow (const juce::String& model)
{
    const auto token = lowerCasePromptText (model.trim());
    return token == "lp24_ladder" || token == "lp12";
}
} // namespace

int filterModelTokenIndex (const juce::String& token)
{
    const auto trimmed = token.trim();

    for (int i = 0; i < kNumFilterModels; ++i)
        if (trimmed == kModelTokens[(size_t) i])
            return i;

    return -1;
}

juce::String filterModelToken (int index)
{
    return index >= 0 && index < kNumFilterModels ? kModelTokens[(size_t) index] : "lp12";
}

void FilterSlotPlan::normalise()
{
    const auto index = filterModelTokenIndex (model);
    model = filterModelToken (index < 0 ? 1 : index);

    // The model is the one setting an inactive stage keeps, so two inactive stages can still
    // differ by it.
    if (! active)
    {
        role = "none";
        cutoffSemantic = "absolute_hz";
        cutoffHz = 20000.0f;
        linkedOffsetSemitones = linkedSpreadSemitones = resonance = drive = envAmount = 0.0f;
        character = 0;
        return;
    }

    cutoffHz = limited (cutoffHz, OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, 20000.0f);
    linkedOffsetSemitones = limited (linkedOffsetSemitones, -48.0f, 48.0f, 0.0f);
    linkedSpreadSemitones = limited (linkedSpreadSemitones, 0.0f, 60.0f, 0.0f);
    resonance = limited (resonance, 0.0f, 1.0f, 0.0f);
    drive = limited (drive, 0.0f, 1.0f, 0.0f);
    envAmount = limited (envAmount, -10000.0f, 10000.0f, 0.0f);
    // The model was settled above, so "morph" with spaces around it also loses its character.
    character = model == "morph" ? 0 : juce::jlimit (0, 3, character);
}

juce::var FilterSlotPlan::toJson() const
{
    // The var returned at the end holds a reference to this counted object and frees it with the
    // last one, so nothing here deletes it.
    auto* json = new juce::DynamicObject();
    json->setProperty ("active", active);
    json->setProperty ("role", role);
    json->setProperty ("model", model);
    json->setProperty ("cutoffSemantic", cutoffSemantic);
    json->setProperty ("cutoffHz", (double) cutoffHz);
    json->setProperty ("linkedOffsetSemitones", (double) linkedOffsetSemitones);
    json->setProperty ("linkedSpreadSemitones", (double) linkedSpreadSemitones);
    json->setProperty ("resonance", (double) resonance);
    json->setProperty ("drive", (double) drive);
    json->setProperty ("envAmount", (double) envAmount);
    json->setProperty ("character", character);
    return juce::var (json);
}

void FilterCorePlan::normalise()
{
    if (! enabled)
    {
        if (strategyId.isEmpty())
            strategyId = "none";

        // Switched off before the stages are normalised, so that both fall back to their neutral
        // values. A strategy id that was already set is kept.
        filterA.active = filterB.active = false;
        routing = "serial";
        balance = 0.0f;
        link = false;
        keytrack = 1.0f;
    }

    filterA.normalise();
    filterB.normalise();

    // The match is exact; any other text, "Parallel" included, becomes "serial".
    routing = routing == "parallel" ? "parallel" : "serial";
    balance = limited (balance, 0.0f, 1.0f, 0.0f);
    keytrack = limited (keytrack, 0.0f, 2.0f, 1.0f);

    // Dropping the link first means that the linked branch below deals only with an active
    // Filter-B.
    if (! filterB.active)
        link = false;

    if (link)
    {
        filterB.envAmount = 0.0f;

        if (enabled && filterA.active && isLowPassForBandWindow (filterA.model) && lowerCasePromptText (filterB.model.trim()) == "hp12")
        {
            filterB.cutoffSemantic = "linked_spread_semitones";
            filterB.resonance = 0.0f;
        }
        else
        {
            filterB.cutoffSemantic = "linked_offset_semitones";
        }
    }
    else if (filterB.active)
    {
        filterB.cutoffSemantic = "absolute_hz";
    }
}

bool FilterCorePlan::supportsLinkedBandWindow() const
{
    return enabled && link && filterA.active && filterB.active && isLowPassForBandWindow (filterA.model)
           && lowerCasePromptText (filterB.model.trim()) == "hp12";
}

bool FilterCorePlan::balanceWithinPolicy (float value) const
{
    // With a single stage there is nothing to balance, so no value is accepted.
    if (! (enabled && filterA.active && filterB.active))
        return false;

    // The extra millionth at each end lets 0.12, 0.6 and 0.82 pass despite float rounding. A NaN
    // balance fails the comparisons and is refused.
    const auto upper = filterB.role == "highpass_cleanup" ? 0.600001f : 0.820001f;
    return value >= 0.119999f && value <= upper;
}

juce::var FilterCorePlan::toJson() const
{
    auto* json = new juce::DynamicObject();
    json->setProperty ("enabled", enabled);
    json->setProperty ("strategyId", strategyId);
    json->setProperty ("filterA", filterA.toJson());
    json->setProperty ("filterB", filterB.toJson());
    json->setProperty ("routing", routing);
    json->setProperty ("balance", (double) balance);
    json->setProperty ("link", link);
    json->setProperty ("keytrack", (double) keytrack);
    return juce::var (json);
}
} // namespace ombrix::intent
