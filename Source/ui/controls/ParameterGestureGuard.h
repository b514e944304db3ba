/*
    ParameterGestureGuard: the change gestures a drag holds open. A control
    that begins gestures on its parameters keeps them here; the guard
    remembers exactly which ones began and ends those, in the order they
    began, when the drag ends or when the guard is destroyed. A control
    deleted mid-drag therefore never leaves the host with a begin that has
    no end, and a drag that could not begin on a parameter never ends one
    there.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace OMBRIX::UI
{
class ParameterGestureGuard
{
public:
    static constexpr int kMaxParameters = 4;

    ParameterGestureGuard() = default;
    ~ParameterGestureGuard() { endAll(); }

    /** Begins a gesture on the parameter and keeps it open; a null parameter, one already open or one
        beyond kMaxParameters is skipped. True when the gesture is open afterwards. */
    bool begin (juce::AudioProcessorParameter* parameter);

    /** Ends every gesture this guard began, oldest first, and forgets them. */
    void endAll();

    /** True while at least one gesture is open. */
    bool isOpen() const noexcept { return numOpen > 0; }

    /** True while the parameter's gesture is open here. */
    bool holds (const juce::AudioProcessorParameter* parameter) const noexcept;

private:
    std::array<juce::AudioProcessorParameter*, kMaxParameters> open {};
    int numOpen = 0;

    ParameterGestureGuard (const ParameterGestureGuard&) = delete;
    ParameterGestureGuard& operator= (const ParameterGestureGuard&) = delete;
};
} // namespace OMBRIX::UI
