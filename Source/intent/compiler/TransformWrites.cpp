/*
 * Moves single parameters of a sound that is already loaded and checks, through the compile's
 * report, whether a move landed. The small writers read the current value, work out a new one and
 * end in write(). The two effect contracts and the support write are built on them and use the
 * report's change lines to decide whether another move is needed. A change recorded there before
 * the call, by some other step, counts as well.
 */
#include "intent/compiler/TransformWrites.h"

#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/Suppressors.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
constexpr float kTolerance = 1.0e-6f;

float byVariant (int variant, std::initializer_list<float> values)
{
    // The index is held inside the list, so a list must have at least one value.
    return *(values.begin() + juce::jlimit (0, (int) values.size() - 1, variant));
}

bool anyChanged (const TransformWrites& writes, std::initializer_list<const char*> ids)
{
    for (const auto* id : ids)
        if (writes.hasChange (id))
            return true;

    return false;
}

/** The mix a positive contract asks for: up by a step to at least the floor, or a fixed high value near the top. */
float raisedMix (float mix, int variant, float floor)
{
    // The higher of step and floor wins: in variant 0 with a floor of 0.25, a mix of 0.1 becomes
    // 0.25 and a mix of 0.5 becomes 0.565. From 0.94 up another step could pass 1, so the variant
    // picks a fixed value instead.
    if (mix < 0.94f)
        return std::max (mix + (variant == 3 ? 0.035f : 0.065f), floor);

    return byVariant (variant, { 0.96f, 0.92f, 0.98f, 0.9f });
}
} // namespace

TransformIntensity TransformIntensity::forAttempt (int attemptIndex)
{
    // A negative index counts as the first attempt.
    const auto attempt = std::max (0, attemptIndex);
    TransformIntensity intensity;
    intensity.variant = attempt % 4;
    intensity.cycle = attempt / 4;
    const auto bend = byVariant (intensity.variant, { 1.0f, 0.82f, 1.18f, 0.62f });
    // Attempt 6 is variant 2 of cycle 1, so its scale is 1.08 x 1.18, about 1.27. Growth stops at
    // cycle 3, while the variants go on repeating.
    intensity.scale = juce::jlimit (0.45f, 1.65f, (1.0f + 0.08f * (float) std::min (intensity.cycle, 3)) * bend);
    return intensity;
}

bool TransformWrites::write (const juce::String& id, float value)
{
    // A suppressed id also returns true, so true does not prove that the passed value was stored.
    // Code that must know looks for a change line.
    if (suppressedByIntent (flags, id, writes))
        return true;

    return writes.writeApprovedParameter (id, value);
}

bool TransformWrites::add (const juce::String& id, float delta)
{
    const auto value = current (id);
    return value.has_value() && write (id, *value + delta * intensity.scale);
}

bool TransformWrites::scale (const juce::String& id, float factor)
{
    const auto value = current (id);
    // Only the distance from 1 is bent by the strength: a factor of 1.2 at strength 0.62
    // multiplies by 1.124. The lower bound of 0 keeps a strong cut from flipping the sign.
    return value.has_value() && write (id, std::max ((factor - 1.0f) * intensity.scale + 1.0f, 0.0f) * *value);
}

bool TransformWrites::atLeast (const juce::String& id, float floor)
{
    // The attempt's strength plays no part in a floor, a ceiling or a toggle.
    return write (id, std::max (floor, current (id).value_or (0.0f)));
}

bool TransformWrites::atMost (const juce::String& id, float ceiling)
{
    return write (id, std::min (ceiling, current (id).value_or (ceiling)));
}

bool TransformWrites::toggle (const juce::String& id, float primary, float alternate)
{
    // An absent value reads as the primary, so it receives the alternate.
    const auto value = current (id).value_or (primary);
    return write (id, std::abs (value - primary) <= kTolerance ? alternate : primary);
}

bool TransformWrites::hasChange (const juce::String& id) const
{
    // The colon closes the id, so a longer id that merely begins with the same text does not
    // match.
    for (const auto& line : writes.getReport().parameterChanges)
        if (line.startsWith (id + ":"))
            return true;

    return false;
}

void TransformWrites::positiveDelayContract (const juce::String& tag)
{
    const auto v = intensity.variant;
    const auto mix = current ("DELAY_MIX").value_or (0.0f);
    write ("DELAY_MIX", juce::jlimit (0.0f, 1.0f, raisedMix (mix, v, byVariant (v, { 0.25f, 0.2f, 0.3f, 0.12f }))));

    // In variant 0 a mix already at 0.96 is asked for 0.96 again. If that leaves no change line,
    // this toggle moves it to 0.25.
    if (! hasChange ("DELAY_MIX"))
        toggle ("DELAY_MIX", byVariant (v, { 0.25f, 0.2f, 0.3f, 0.12f }), byVariant (v, { 0.31f, 0.16f, 0.36f, 0.09f }));

    // In variants 0 to 2 the last control moves only when the one before it left no change line.
    // Variant 3 toggles both of its controls, at lower values.
    switch (v)
    {
        case 0:
            toggle ("DELAY_FEEDBACK", 0.34f, 0.24f);
            if (! hasChange ("DELAY_FEEDBACK"))
                toggle ("DELAY_SPREAD", 0.42f, 0.26f);
            break;
        case 1:
            toggle ("DELAY_SPREAD", 0.56f, 0.32f);
            if (! hasChange ("DELAY_SPREAD"))
                toggle ("DELAY_TONE", 0.58f, 0.44f);
            break;
        case 2:
            write ("DELAY_SYNC", 1.0f);
            toggle ("DELAY_RATE_SYNC", 12.0f, 9.0f);
            if (! hasChange ("DELAY_RATE_SYNC"))
                toggle ("DELAY_PING_PONG", 1.0f, 0.0f);
            break;
        default:
            toggle ("DELAY_FEEDBACK", 0.2f, 0.14f);
            toggle ("DELAY_SPREAD", 0.24f, 0.12f);
            break;
    }

    // DELAY_TIME is not written here but is in the list, so an earlier change to it also counts as
    // the secondary control.
    if (! anyChanged (*this, { "DELAY_FEEDBACK", "DELAY_SPREAD", "DELAY_RATE_SYNC", "DELAY_TIME", "DELAY_SYNC", "DELAY_TONE",
                               "DELAY_PING_PONG", "DELAY_CHARACTER" }))
        toggle ("DELAY_CHARACTER", v == 2 ? 0.42f : 0.24f, 0.12f);

    writes.getReport().appliedActions.add ("R2-g positive delay Transform contract materialized DELAY_MIX plus secondary control for " + tag + ".");
}

void TransformWrites::positiveReverbContract (const juce::String& tag)
{
    const auto v = intensity.variant;
    // Cleared first, so the mix is not raised on a bypassed reverb.
    write ("REVERB_BYPASS", 0.0f);
    const auto mix = current ("REVERB_MIX").value_or (0.0f);
    write ("REVERB_MIX", juce::jlimit (0.0f, 1.0f, raisedMix (mix, v, byVariant (v, { 0.23f, 0.18f, 0.28f, 0.11f }))));

    if (! hasChange ("REVERB_MIX"))
        toggle ("REVERB_MIX", byVariant (v, { 0.23f, 0.18f, 0.28f, 0.11f }), byVariant (v, { 0.3f, 0.14f, 0.34f, 0.08f }));

    switch (v)
    {
        case 0:
            toggle ("REVERB_SIZE", 0.58f, 0.42f);
            if (! hasChange ("REVERB_SIZE"))
                toggle ("REVERB_PRE_DELAY", 18.0f, 8.0f);
            break;
        case 1:
            toggle ("REVERB_TONE", 0.58f, 0.44f);
            if (! hasChange ("REVERB_TONE"))
                toggle ("REVERB_LOW_DECAY", 0.62f, 0.46f);
            break;
        case 2:
            toggle ("REVERB_WIDTH", 0.88f, 0.64f);
            if (! hasChange ("REVERB_WIDTH"))
                toggle ("REVERB_PRE_DELAY", 28.0f, 14.0f);
            break;
        default:
            toggle ("REVERB_SIZE", 0.36f, 0.48f);
            toggle ("REVERB_WIDTH", 0.54f, 0.72f);
            break;
    }

    // REVERB_BYPASS is left out of this list, so clearing it does not pass for a secondary
    // control.
    if (! anyChanged (*this, { "REVERB_SIZE", "REVERB_WIDTH", "REVERB_PRE_DELAY", "REVERB_TONE", "REVERB_LOW_DECAY", "REVERB_CHARACTER",
                               "REVERB_ALGORITHM", "REVERB_DUCKING" }))
        toggle ("REVERB_CHARACTER", v == 2 ? 0.36f : 0.2f, 0.08f);

    writes.getReport().appliedActions.add ("R2-g positive reverb Transform contract materialized REVERB_MIX plus secondary control for " + tag + ".");
}

void TransformWrites::supportWrite (int changesBefore, const juce::String& tag, int group)
{
    struct Row
    {
        const char* id;
        float primary, alternate;
    };

    static constexpr Row rows[] = { { "FILTER1_RESONANCE", 0.31f, 0.23f }, { "FILTER1_ENV_AMOUNT", 1450.0f, 780.0f }, { "OSC1_MUTATE_AMOUNT", 0.18f, 0.08f }, { "OSC1_WT_POSITION", 0.58f, 0.34f }, { "FILTER1_DRIVE", 0.18f, 0.08f }, { "DECAY", 0.42f, 0.27f } };

    if (changeCount() > changesBefore)
        return;

    // The sum spreads attempts and groups over the rows: attempt 5 (variant 1, cycle 1) with group
    // 3 gives index 5, DECAY. The group must not be negative, because the index is cast to an
    // unsigned type.
    const auto& row = rows[(size_t) ((intensity.cycle + intensity.variant + group) % 6)];
    toggle (row.id, row.primary, row.alternate);

    if (changeCount() > changesBefore)
        writes.getReport().appliedActions.add ("R2-d saturation-aware Transform support write for " + tag + ".");
}

bool TransformWrites::isModSlotEmpty (int slot) const
{
    const auto prefix = "MOD" + juce::String (slot);
    const auto empty = [this] (const juce::String& id)
    {
        const auto value = current (id);
        return ! value.has_value() || std::abs (*value) < 0.5f;
    };

    // A slot with only a source or only a destination counts as taken. The depth is not looked at.
    return empty (prefix + "_SRC") && empty (prefix + "_DST");
}

bool TransformWrites::modRoute (int preferredSlot, int source, int destination, float depth, const juce::String& tag)
{
    // Slot 0 stands for "none found yet". The preferred slot must be 1 to 8, since a slot whose
    // values are absent reads as empty.
    auto slot = isModSlotEmpty (preferredSlot) ? preferredSlot : 0;

    for (int n = 1; n <= 8 && slot == 0; ++n)
        if (isModSlotEmpty (n))
            slot = n;

    if (slot == 0)
    {
        writes.getReport().skippedActions.add ("transformModRouteSkippedNoEmptyP0Slot: " + tag);
        return false;
    }

    const auto prefix = "MOD" + juce::String (slot);
    // The results are kept apart so that all three writes are tried even when one is refused. A
    // depth of 0.6 at strength 1.18 would be 0.708 and is held at 0.7.
    const auto wroteSource = write (prefix + "_SRC", (float) source);
    const auto wroteDestination = write (prefix + "_DST", (float) destination);
    const auto wroteDepth = write (prefix + "_DEPTH", juce::jlimit (-0.7f, 0.7f, depth * intensity.scale));

    if (! (wroteSource && wroteDestination && wroteDepth))
        return false;

    writes.getReport().appliedActions.add (texts::kModRouteApplied + tag + " in " + prefix + " (R2-c Transform P0 MOD1-8).");
    return true;
}
} // namespace ombrix::intent
