/*
    OnlinePreviewButton: the small play/stop button of a Community preset's
    audio preview. It draws a play triangle, a loading arc, pause bars or a
    warning mark, with a thin progress bar while a preview plays; what it
    shows is set from outside, it decides nothing itself.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
class OnlinePreviewButton : public juce::Button
{
public:
    enum class State
    {
        idle = 0,
        loading = 1,
        playing = 2,
        failed = 3
    };

    OnlinePreviewButton();

    /** Stores the state and the progress, clamped to 0..1, and repaints. */
    void setPreviewState (State newState, double newProgress);

    State getPreviewState() const noexcept { return state; }
    double getProgress() const noexcept { return progress; }

protected:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    State state = State::idle;
    double progress = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnlinePreviewButton)
};
} // namespace ombrix
