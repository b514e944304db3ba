/*
 * Keeps the open gestures packed in the first numOpen slots of a fixed array, which begin fills,
 * holds searches and endAll empties.
 */
#include "ui/controls/ParameterGestureGuard.h"

namespace OMBRIX::UI
{
bool ParameterGestureGuard::begin (juce::AudioProcessorParameter* parameter)
{
    if (parameter == nullptr)
        return false;

    // Checked before the capacity test, so a parameter already held still returns true when all
    // slots are taken.
    if (holds (parameter))
        return true;

    if (numOpen == kMaxParameters)
        return false;

    parameter->beginChangeGesture();
    open[(size_t) numOpen++] = parameter;
    return true;
}

void ParameterGestureGuard::endAll()
{
    // Forgotten before ending, so an end that re-enters the control finds nothing open.
    const auto ending = open;
    const auto count = numOpen;
    open = {};
    numOpen = 0;

    for (int i = 0; i < count; ++i)
        ending[(size_t) i]->endChangeGesture();
}

bool ParameterGestureGuard::holds (const juce::AudioProcessorParameter* parameter) const noexcept
{
    for (int i = 0; i < numOpen; ++i)
        if (open[(size_t) i] == parameter)
            return true;

    return false;
}
} // namespace OMBRIX::UI
