/*
    DynamicsVisualizer: the Rivoz dynamics panel's meters and handles. It
    keeps the parameter snapshot and the latest telemetry frame the panel
    hands it, draws the input, output and gain-reduction meters with the
    threshold and ceiling lines (dimmed once the last frame is more than
    500 ms old) and reports drags on its handles through callbacks: the left
    half drags the threshold, the right half the ceiling. Message thread only.
*/
#pragma once

#include "engine/fx/modules/dynamics/DynamicsTelemetryFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Vavavovuz
{
/** The dynamics parameters the visualiser draws, in their real units. */
struct DynamicsDisplayParameters
{
    int mode = 0, detector = 2, bandMode = 0, clip = 1, quality = 1;
    bool autoMakeup = true, multiband = false;
    float drive = 0.0f, threshold = -18.0f, ratio = 4.0f, amount = 0.5f, attack = 10.0f, release = 120.0f, knee = 6.0f;
    float makeup = 0.0f, output = 0.0f, ceiling = -1.0f, mix = 1.0f, scHpf = 80.0f, upDownBalance = 0.0f;
    float lowCrossover = 120.0f, highCrossover = 2500.0f, lowTrim = 0.0f, midTrim = 0.0f, highTrim = 0.0f;

    bool operator== (const DynamicsDisplayParameters& other) const noexcept;
};

class DynamicsVisualizer : public juce::Component
{
public:
    enum class DragPhase
    {
        Begin = 0,
        Drag = 1,
        End = 2
    };
    using DragCallback = std::function<void (float, DragPhase)>;

    /** Age after which the last frame is drawn dimmed, in ms. */
    static constexpr juce::uint32 kStaleMs = 500;

    DynamicsVisualizer();

    DragCallback onThresholdDrag, onCeilingDrag, onUpDownBalanceDrag, onLowCrossoverDrag, onHighCrossoverDrag, onLowTrimDrag, onMidTrimDrag,
        onHighTrimDrag;

    DynamicsDisplayParameters parameters;
    DynamicsTelemetryFrame frame;
    bool hasTelemetry = false;
    juce::uint32 lastFrameMs = 0;
    float inputLevelDb = -120.0f, outputLevelDb = -120.0f, gainReductionDb = 0.0f, ceilingReductionDb = 0.0f;
    int blockCounter = 0;

    void setBypassed (bool shouldBeBypassed);
    bool isBypassed() const noexcept { return bypassed; }
    void setExpandedLayout (bool shouldBeExpanded);
    bool isExpandedLayout() const noexcept { return expandedLayout; }
    /** Drops the cached layout; it is rebuilt at the next paint. */
    void invalidateLayout();
    int getLayoutBuilds() const noexcept { return layoutBuilds; }
    /** True when the last frame is older than kStaleMs at the time given. */
    bool isStale (juce::uint32 nowMs) const noexcept;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void rebuildLayout();
    float dbAt (float y, float minimumDb) const noexcept;

    bool bypassed = false, expandedLayout = false, layoutValid = false;
    juce::Rectangle<float> meterArea, plotArea;
    int layoutBuilds = 0;
    DragCallback* activeDrag = nullptr;
    float activeMinimum = -60.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsVisualizer)
};
} // namespace Vavavovuz
