/*
    PrismSpectralVisualizer: the Prism panel's display of its module's band
    spectrum. Compact, one bloom curve of input and output; expanded,
    separate input and output curves, the warp contour of the focus band, a
    split meter and four readout chips. Both views mark the focus band on a
    logarithmic 120 Hz..12 kHz axis and carry a header with the focus (and,
    expanded, the span).

    Every 16 ms of the editor's activity clock it eases every shown value
    toward the newest frame and turns a slow pulse by the clock's animation
    time, so the pulse settles with the editor. It repaints only when a
    frame that differs from the last one arrived or an eased value still
    moves, so a silent or absent module costs no frames; at rest it ticks no
    more. Message thread only.
*/
#pragma once

#include "engine/fx/modules/SpectralPrism.h"
#include "ui/fx/AnimationTicks.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Vavavovuz
{
class PrismSpectralVisualizer : public juce::Component
{
public:
    static constexpr int kNumBands = Vavavovuz::SpectralPrismTelemetryFrame::kNumBands;
    /** Drawing strength of a bypassed module. */
    static constexpr float kBypassDim = 0.42f;
    /** Alpha of the seven interior vertical grid lines, white; the bypass does not dim them. */
    static constexpr juce::uint8 kInteriorGridAlpha = 0xcc;

    /** Eases every 16 ms of the editor's activity clock while the editor is awake and it shows. */
    explicit PrismSpectralVisualizer (OMBRIX::UI::ActivityClock& activity);
    ~PrismSpectralVisualizer() override;

    /** The newest frame of the module; the next tick eases toward it. */
    void setFrame (const Vavavovuz::SpectralPrismTelemetryFrame& newFrame);
    void setBypassed (bool shouldBeBypassed);
    void setExpandedView (bool shouldBeExpanded);

    /** One tick of the 16 ms easing. */
    void tick();

    bool isExpandedView() const noexcept { return expandedView; }
    bool isBypassed() const noexcept { return bypassed; }
    float getDim() const noexcept { return bypassed ? kBypassDim : 1.0f; }
    float getPulse() const noexcept { return pulse; }
    float getSmoothedFocusHz() const noexcept { return smoothedFocusHz; }
    float getSmoothedBalance() const noexcept { return smoothedBalance; }
    float getSmoothedInput (int band) const noexcept { return smoothedInput[(size_t) band]; }
    /** Repaints the timer has asked for since construction. */
    int getTimerRepaints() const noexcept { return timerRepaints; }

    /** The header's readout: "2600 Hz", expanded "2600 Hz  ·  2.0 oct". */
    juce::String headerReadout() const;
    /** The focus band as fractions 0..1 of the spectrum's width. */
    juce::Range<float> focusBand() const noexcept;
    /** Where the focus frequency sits on the axis, 0..1. */
    float focusPosition() const noexcept;

    void paint (juce::Graphics& g) override;

private:
    juce::Colour at (juce::Colour c, float alpha) const noexcept;
    juce::Colour scaled (juce::Colour c) const noexcept;
    juce::Path bandCurve (const std::array<float, kNumBands>& values, juce::Rectangle<float> area, float base, bool closed) const;
    void paintHeader (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, juce::Colour title) const;
    void paintSpectrum (juce::Graphics& g, juce::Rectangle<float> area) const;
    void paintReadouts (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, juce::Colour title) const;

    bool expandedView = false;
    bool bypassed = false;
    float phase = 0.0f, pulse = 0.0f;
    Vavavovuz::SpectralPrismTelemetryFrame frame;
    bool frameChanged = false;
    std::array<float, kNumBands> smoothedInput {}, smoothedOutput {};
    float smoothedFocusHz = 2600.0f, smoothedSpan = 2.0f, smoothedWarp = 0.1f, smoothedDiffuse = 0.25f, smoothedMemory = 0.2f,
          smoothedSplit = 0.25f, smoothedBalance = 0.0f;
    int timerRepaints = 0;
    AnimationTicks pulseTicks;
    OMBRIX::UI::ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PrismSpectralVisualizer)
};
} // namespace Vavavovuz
