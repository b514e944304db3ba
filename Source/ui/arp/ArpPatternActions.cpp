/*
 * Writes whole patterns for the grid's three buttons. Each action opens a scoped undo step, then
 * sends its values through two null-tolerant helpers, one for normalised and one for native
 * values.
 */
#include "ui/arp/ArpPatternActions.h"

namespace OMBRIX::UI
{
namespace
{
void writeNormalised (juce::RangedAudioParameter* parameter, float normalised)
{
    if (parameter != nullptr)
        setWithGesture (*parameter, normalised);
}

void writeNative (juce::RangedAudioParameter* parameter, float native)
{
    if (parameter != nullptr)
        setWithGesture (*parameter, normalisedForNative (*parameter, native));
}

/** A 24-bit value in [0, 1) from the top bits of a draw. */
double unitDraw (std::mt19937& rng)
{
    // The shift leaves 24 bits, so the largest result is 16777215 / 16777216, just below 1.
    return (double) (rng() >> 8) * (1.0 / 16777216.0);
}
} // namespace

void randomizeArpPattern (const ArpStepParameters& steps, const ArpUndoSteps& undo, juce::Random& random)
{
    const ScopedArpUndoStep step (undo, "Randomize Arp Pattern");
    for (size_t k = 0; k < (size_t) ArpStepParameters::kNumSteps; ++k)
    {
        // All three numbers are drawn even when a parameter is missing, so the later steps get the
        // same values from the same seed.
        const auto on = random.nextFloat(), velocity = random.nextFloat(), gate = random.nextFloat();
        writeNormalised (steps.on[k], on);
        writeNormalised (steps.velocity[k], velocity);
        writeNative (steps.gate[k], 0.01f + 0.99f * gate);
    }
}

void humanizeArpPattern (const ArpStepParameters& steps, const ArpUndoSteps& undo, std::mt19937& rng)
{
    // Checked in full before the undo step opens, so an incomplete set leaves neither a partial
    // edit nor an empty step.
    for (int k = 0; k < ArpStepParameters::kNumSteps; ++k)
        if (steps.lane (FocusLane::humanizeTiming, k) == nullptr || steps.lane (FocusLane::humanizeVelocity, k) == nullptr)
            return;

    const ScopedArpUndoStep step (undo, "Humanize Arp Pattern");
    for (int k = 0; k < ArpStepParameters::kNumSteps; ++k)
    {
        // A draw of 0.75 gives a timing offset of 0.025; for velocity it would give 0.0375.
        const auto timing = (unitDraw (rng) - 0.5) * 0.1;
        const auto velocity = (unitDraw (rng) - 0.5) * 0.15;
        writeNative (steps.lane (FocusLane::humanizeTiming, k), (float) timing);
        writeNative (steps.lane (FocusLane::humanizeVelocity, k), (float) velocity);
    }
}

void clearArpPattern (const ArpStepParameters& steps, const ArpUndoSteps& undo)
{
    const ScopedArpUndoStep step (undo, "Clear Arp Pattern");
    for (size_t k = 0; k < (size_t) ArpStepParameters::kNumSteps; ++k)
    {
        writeNormalised (steps.on[k], 0.0f);
        writeNormalised (steps.velocity[k], 0.0f);
        writeNative (steps.gate[k], 0.5f);
    }
}
} // namespace OMBRIX::UI
