/*
    FractureVisualizer: the step and capture monitor of the Fracture panel.
    From the module's telemetry frames it shows whether the module follows
    the host grid or its own clock, the last sixteen steps (fired or silent,
    reversed, gate, level), the captured fragment's waveform inside its
    capture window, the capture state (confident, low confidence, or holding
    after a rejected capture) and, expanded, the slice length, loop count,
    spread and mix. Compact: a small header, the step lane and the window;
    expanded: four status chips and a footer of four value cells.

    The panel pushes frames; every 16 ms of the editor's activity clock the
    view eases every shown value toward the last frame and decays two
    flashes (taking the host lock, entering hold). It repaints only while
    something moves: a value still easing by more than 1e-4, a flash
    decaying or the current step's sheen pulsing while steps fire; the
    sheen turns by the clock's animation time, so it settles with the
    editor. Once everything has settled its ticks repaint nothing, and off
    screen the clock gives it none. It takes no mouse input. Message thread
    only.
*/
#pragma once

#include "engine/fx/modules/Fracture.h"
#include "ui/fx/AnimationTicks.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Vavavovuz
{
class FractureVisualizer : public juce::Component
{
public:
    static constexpr int kTimerMs = 16;
    static constexpr float kSettled = 1.0e-4f;
    static constexpr float kBypassDim = 0.4f;

    explicit FractureVisualizer (OMBRIX::UI::ActivityClock& activity);
    ~FractureVisualizer() override;

    /** Takes the module's frame; repaints when it shows something new. */
    void setFrame (const Vavavovuz::FractureTelemetryFrame& frame);
    /** Dims everything to 0.4 under a "BYPASSED" veil; repaints on change. */
    void setBypassed (bool shouldBeBypassed);
    /** The expanded view with its chips and footer; repaints on change. */
    void setExpandedView (bool shouldBeExpanded);

    bool isBypassed() const noexcept { return bypassed; }
    bool isExpandedView() const noexcept { return expandedView; }
    /** True from a new frame until everything it moved has settled, or the view went off screen. */
    bool isAnimating() const noexcept { return animating; }

    /** The compact header's status chip: HOLD, LOCK, LIVE or DRY. */
    juce::String getCompactStatusText() const;
    /** The compact header's mode chip: SYNC or FREE. */
    juce::String getCompactModeText() const;
    /** The expanded header's clock, host, capture and direction chips. */
    juce::String getClockChipText() const;
    juce::String getHostChipText() const;
    juce::String getCaptureChipText() const;
    juce::String getDirectionChipText() const;
    /** The capture window's status line; empty when none shows. */
    juce::String getStatusLineText() const;
    /** The capture window's width as a share of its lane, 0.18..0.96. */
    float getWindowShare() const;
    /** The factor every alpha is drawn at (0.4 while bypassed). */
    float getDim() const noexcept { return bypassed ? kBypassDim : 1.0f; }
    int getRepaintRequests() const noexcept { return repaintRequests; }

    /** One 16 ms easing step. */
    void tick();

    void paint (juce::Graphics& g) override;

private:
    struct EasedStep
    {
        float fired = 0.0f, reversed = 0.0f, gate = 0.0f, level = 0.0f;
    };

    void requestRepaint();
    bool holdShowing() const noexcept;
    float dim() const noexcept { return getDim(); }

    void drawBackground (juce::Graphics& g, juce::Rectangle<float> r) const;
    void drawCompactHeader (juce::Graphics& g, juce::Rectangle<float> r) const;
    void drawCompactChip (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text) const;
    void drawExpandedHeader (juce::Graphics& g, juce::Rectangle<float> r) const;
    void drawStatusChip (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, float emphasis) const;
    void drawStepLane (juce::Graphics& g, juce::Rectangle<float> r) const;
    void drawCaptureWindow (juce::Graphics& g, juce::Rectangle<float> r) const;
    void drawFooter (juce::Graphics& g, juce::Rectangle<float> r) const;
    void drawStatCell (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& label, const juce::String& value) const;
    void drawBypassedOverlay (juce::Graphics& g, juce::Rectangle<float> b) const;

    bool expandedView = false;
    bool bypassed = false;
    float phase = 0.0f, pulse = 0.0f;
    Vavavovuz::FractureTelemetryFrame frame;
    float smoothFired = 0.0f, smoothReversed = 0.0f, smoothSync = 0.0f, smoothHostLocked = 0.0f, smoothHostPlaying = 0.0f, smoothHold = 0.0f;
    int divisionIndex = 0;
    float smoothGate = 0.0f, smoothSliceMs = 0.0f, smoothConfidence = 0.0f, smoothSpread = 0.0f, smoothMix = 0.0f;
    float smoothRepeats = 1.0f;
    std::array<EasedStep, Vavavovuz::FractureTelemetryFrame::kHistorySize> smoothSteps {};
    std::array<float, Vavavovuz::FractureTelemetryFrame::kPreviewSize> smoothPreview {};
    float lockFlash = 0.0f, holdFlash = 0.0f;
    bool wasLocked = false, wasHeld = false;
    int repaintRequests = 0;
    bool animating = false;
    AnimationTicks sheenTicks;
    OMBRIX::UI::ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FractureVisualizer)
};
} // namespace Vavavovuz
