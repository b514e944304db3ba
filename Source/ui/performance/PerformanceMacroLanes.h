/*
    The performance page's eight macro lanes over MACRO1..MACRO8: the value
    each ring shows, eased towards the parameter on every tick, and the host
    change gesture of a drag, a wheel step or a reset. At most one gesture
    is open at a time and every begin has its end, whatever ends the page
    (deactivation, an overlay, a preset change, the page going away
    mid-drag). Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace OMBRIX::UI::Performance
{
class PerformanceMacroLanes
{
public:
    static constexpr int kLanes = 8;
    /** Pixels of vertical drag per unit of value, without and with Shift or Alt. */
    static constexpr float kDragPixels = 620.0f, kFineDragPixels = 2200.0f;

    explicit PerformanceMacroLanes (juce::AudioProcessorValueTreeState& parameters);
    /** Closes an open gesture. */
    ~PerformanceMacroLanes();

    /** The raw value of the lane's parameter limited to 0..1; 0 outside 0..7 or without a parameter. */
    float parameterValue (int lane) const;

    /** The lane's parameter default limited to 0..1 (0 without a parameter). */
    float defaultValue (int lane) const;

    /** The lane's MACRO<n>_LABEL property trimmed and upper-cased, else its default name; "MACRO" outside 0..7. */
    juce::String label (int lane) const;

    /** The lane's default name ("EVOLUTION", "MORPH", ...). */
    static juce::String defaultName (int lane);

    //==============================================================================
    /** Opens the lane's host gesture, ending one open on another lane first. */
    void beginGesture (int lane);
    /** Sets the lane's parameter (limited to 0..1) with host notification; the ring shows it at once. */
    void setValue (int lane, float value);
    /** Ends the lane's gesture when it is open. */
    void endGesture (int lane);
    /** Ends whichever gesture is open. */
    void endOpenGesture();
    /** Clears the flags that show dragged values instead of the parameters. */
    void clearDragging() noexcept { dragging.fill (false); }

    /** A press on the lane at y: the drag that follows is measured from there. */
    void press (int lane, float y);
    /** The dragged lane follows the pointer's y; up raises the value. */
    void drag (float y, bool fine);
    /** Ends the drag's gesture. */
    void release();

    /** One wheel step as a complete gesture: 0.045 with Shift or Alt, 0.16 with Ctrl, 0.085 otherwise. */
    void wheel (int lane, float deltaY, bool fine, bool coarse);
    /** The parameter's default as a complete gesture. */
    void reset (int lane);

    /** The tick's display update: each ring eases towards its value; snaps after snapNext(). */
    void updateDisplay();
    /** The next display update jumps to the parameter values instead of easing. */
    void snapNext() noexcept { displayInitialised = false; }

    //==============================================================================
    int getDraggedLane() const noexcept { return draggedLane; }
    bool isGestureOpen() const noexcept { return gestureOpen; }
    float getShownValue (int lane) const noexcept { return smoothed[(size_t) lane]; }
    float getVelocity (int lane) const noexcept { return velocity[(size_t) lane]; }

    /** Called after every value the user sets, so the page refreshes. */
    std::function<void()> onValueSet;

private:
    juce::RangedAudioParameter* parameter (int lane) const;

    juce::AudioProcessorValueTreeState& parameters;
    std::array<float, kLanes> value {}, velocity {}, smoothed {}, dragValue {};
    std::array<bool, kLanes> dragging {};
    int draggedLane = -1, gestureLane = -1;
    bool gestureOpen = false, displayInitialised = false;
    float pressY = 0.0f, valueAtPress = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformanceMacroLanes)
};
} // namespace OMBRIX::UI::Performance
