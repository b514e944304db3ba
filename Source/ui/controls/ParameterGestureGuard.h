/*
    ParameterGestureGuard: holds one parameter's change gesture open for as
    long as it lives, so a drag that ends any way at all (a release, a new
    press, the component deleted mid-drag) always ends the gesture the host
    saw begin. Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::UI
{
class ParameterGestureGuard
{
public:
    ParameterGestureGuard() = default;
    ~ParameterGestureGuard() { end(); }

    /** Ends a gesture still open, then begins one on the parameter (nothing for null). */
    void begin (juce::RangedAudioParameter* parameterToHold)
    {
        end();
        parameter = parameterToHold;
        if (parameter != nullptr)
            parameter->beginChangeGesture();
    }

    /** Ends the gesture, if one is open. */
    void end()
    {
        if (auto* held = std::exchange (parameter, nullptr))
            held->endChangeGesture();
    }

    /** The parameter whose gesture is open, or null. */
    juce::RangedAudioParameter* get() const noexcept { return parameter; }

private:
    juce::RangedAudioParameter* parameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ParameterGestureGuard)
};
} // namespace OMBRIX::UI
