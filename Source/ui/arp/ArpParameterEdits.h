/*
    How the arpeggiator page writes parameters so that hosts and undo see
    every edit: each parameter change sits inside a change gesture of its
    own, and each user action (a click, a drag, a button) is one named undo
    step. The page is handed the undo history's begin and end as two
    functions (empty ones do nothing); steps nest, and the outermost end
    records the step. Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace OMBRIX::UI
{
struct ArpUndoSteps
{
    std::function<void (const juce::String&)> begin; ///< opens (or nests) a named undo step
    std::function<void()> end;                       ///< closes one level; the outermost records the step
};

/** One named undo step for the life of the object. */
class ScopedArpUndoStep
{
public:
    ScopedArpUndoStep (const ArpUndoSteps& steps, const juce::String& name);
    ~ScopedArpUndoStep();

private:
    const ArpUndoSteps& steps;

    JUCE_DECLARE_NON_COPYABLE (ScopedArpUndoStep)
};

/** Sets the normalised value inside a change gesture of its own. */
void setWithGesture (juce::RangedAudioParameter& parameter, float normalisedValue);

/** The parameter's normalised value for a native one, snapped to its legal values. */
float normalisedForNative (const juce::RangedAudioParameter& parameter, float nativeValue);

/** The parameter's native value (its normalised value held to 0..1 and converted). */
float nativeValueOf (const juce::RangedAudioParameter& parameter);
} // namespace OMBRIX::UI
