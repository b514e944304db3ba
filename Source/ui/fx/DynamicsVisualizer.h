/*
    DynamicsVisualizer: the Rivoz dynamics panel's display and drag surface.
    One chamfered card holds a header of readouts, the input meter on the
    left, the output meter with its ceiling-reduction bar on the right, the
    graph in the middle and a footer. In full-band operation the graph is the
    static transfer curve with the live operating point; in the multiband
    view it shows the spectra over a log frequency axis with one region per
    band, and the footer becomes a strip of six band cells. A veil dims the
    card when the module is bypassed or its frames stopped more than 500 ms
    ago.

    The view has no timer: its panel pushes settings and frames into it on
    its 33 ms tick, and hands it the pixels beneath it where it can, so
    that the view paints every pixel itself and its frames leave the panel
    unpainted. Eight drags (threshold, ceiling, up/down balance, the two
    crossovers, the three band trims) move the view's own copy at once and
    are reported through callbacks with Begin, Drag and End; a drag cut short
    by hiding or destroying the view still reports its End.

    Files: ...Visualizer.cpp (intake, layout, scales, paint order),
    ...Graph.cpp (plate, curve, band view, markers), ...Card.cpp (card,
    readouts, meters, strip, veil), ...Interaction.cpp (hit tests, drags).
    Message thread only.
*/
#pragma once

#include "ui/fx/DynamicsVisualizerSettings.h"
#include "ui/fx/KeptStrokes.h"
#include "ui/lookandfeel/CachedLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Vavavovuz
{
namespace DynamicsDrawing
{
struct Themed;
}

class DynamicsVisualizer : public juce::Component
{
public:
    enum class DragPhase
    {
        Begin = 0,
        Drag = 1,
        End = 2
    };

    enum class DragTarget
    {
        None = 0,
        Threshold,
        Ceiling,
        UpDownBalance,
        LowCrossover,
        HighCrossover,
        LowTrim,
        MidTrim,
        HighTrim
    };

    using DragCallback = std::function<void (float, DragPhase)>;

    struct Layout
    {
        juce::Rectangle<float> cardArea, headerArea, graphArea, inputMeterArea, outputMeterArea, footerArea, bandStripArea;
    };

    /** The split x positions and band regions of the band view (empty in full band). */
    struct Crossovers
    {
        float x1 = 0.0f, x2 = 0.0f;
        juce::Rectangle<float> low, mid, high;
    };

    /** Age past which the last frame counts as stalled, in ms. */
    static constexpr juce::uint32 kStaleMs = 500;

    DynamicsVisualizer();
    ~DynamicsVisualizer() override;

    DragCallback onThresholdDrag, onCeilingDrag, onUpDownBalanceDrag, onLowCrossoverDrag, onHighCrossoverDrag, onLowTrimDrag, onMidTrimDrag,
        onHighTrimDrag;

    /** Takes the module's parameter values; repaints when they or the view they select changed. */
    void setSettings (const DynamicsVisualizerSettings& newSettings);
    /** Takes a new frame stamped now, follows it with the meters and repaints, unless the frame shows what
        the last one showed and the meters have come to rest on it. */
    void pushTelemetryFrame (const Vavavovuz::DynamicsTelemetryFrame& newFrame);
    /** The same with the millisecond counter given. */
    void pushTelemetryFrameAt (const Vavavovuz::DynamicsTelemetryFrame& newFrame, juce::uint32 nowMs);
    /** What lies beneath the view, as large as it and opaque; an invalid image where the parent cannot
        give it. With a ground the view paints every pixel itself and is opaque, so that its frames
        repaint nothing beneath it; without, its margin and cut corners show the parent. */
    void setGround (const juce::Image& newGround);
    void setBypassed (bool shouldBeBypassed);
    void setExpanded (bool shouldBeExpanded);

    bool isBypassed() const noexcept { return bypassed; }
    bool isExpanded() const noexcept { return expanded; }
    const DynamicsVisualizerSettings& getSettings() const noexcept { return settings; }
    const Vavavovuz::DynamicsTelemetryFrame& getFrame() const noexcept { return frame; }
    bool hasReceivedFrame() const noexcept { return hasFrame; }
    juce::uint64 getLastFrameMs() const noexcept { return lastFrameMs; }
    float getSmoothedInputDb() const noexcept { return smoothedInputDb; }
    float getSmoothedGainReductionDb() const noexcept { return smoothedGainReductionDb; }
    float getSmoothedCeilingReductionDb() const noexcept { return smoothedCeilingReductionDb; }
    DragTarget getActiveTarget() const noexcept { return activeTarget; }

    /** True when the veil is drawn at that counter value: bypassed, or frames stopped over kStaleMs
        ago. The counter wraps every 49.7 days, so ages are taken in its own 32 bits. */
    bool isVeiledAt (juce::uint32 nowMs) const noexcept;
    /** The stalled part of that rule alone. */
    bool isStaleAt (juce::uint32 nowMs) const noexcept;
    /** True in the band view: multiband settings or frame, or a band mode above 0. */
    bool isMultibandView() const noexcept;
    /** Limiting: mode 4, a frame that hit the ceiling, or a ceiling reduction below -0.05 dB. */
    bool isLimiting() const noexcept;

    /** The areas for the current size, computed when stale. */
    const Layout& getLayout();
    float dbToX (float db) const noexcept;
    float dbToY (float db) const noexcept;
    float frequencyToX (float hz) const noexcept;
    /** The curve's output level in dB for a steady input level. */
    float transferOutputDb (float inputDb) const noexcept;
    Crossovers crossoverPositions() const noexcept;
    /** Band strip cell 0..5; empty outside that or without a strip. */
    juce::Rectangle<float> bandStripCell (int index) const noexcept;
    DragTarget findDragTarget (juce::Point<float> p);
    /** Closes an open drag: its End goes out with the value it holds. */
    void endActiveDrag();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    using Themed = DynamicsDrawing::Themed;

    void computeLayout();
    void applyDrag (juce::Point<float> p, DragPhase phase);
    float valueOf (DragTarget target) const noexcept;
    DragCallback* callbackOf (DragTarget target) noexcept;
    juce::Colour accent() const;
    juce::Colour glow() const;

    /** The card, the graph plate, the header's still part and the footer or band strip, which change only
        with the size, view, skin and settings: kept as an image. */
    void paintBackdrop (juce::Graphics& g, const Themed& t);
    void paintGraphPlate (juce::Graphics& g, const Themed& t) const;
    void paintSpectrumTraces (juce::Graphics& g, const Themed& t) const;
    void paintBandView (juce::Graphics& g, const Themed& t) const;
    void paintBandRegion (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float activity, float trim) const;
    void paintCrossoverMarker (juce::Graphics& g, const Themed& t, float x, const juce::String& label, const juce::String& value, juce::Colour colour,
                               bool active) const;
    void paintBandTrimHandle (juce::Graphics& g, juce::Rectangle<float> region, const juce::String& name, float trim, float reductionDb,
                              juce::Colour colour, DragTarget target) const;
    void paintTransferCurve (juce::Graphics& g, const Themed& t) const;
    void paintThresholdMarker (juce::Graphics& g) const;
    void paintCeilingZone (juce::Graphics& g) const;

    void paintCard (juce::Graphics& g, const Themed& t) const;
    /** The header's chips with their labels and the values that follow the settings (still), or the
        values that follow the meters (moving). */
    enum class HeaderPart
    {
        still,
        moving
    };
    void paintHeaderReadouts (juce::Graphics& g, const Themed& t, HeaderPart part) const;
    void paintMeters (juce::Graphics& g, const Themed& t) const;
    void paintMeter (juce::Graphics& g, const Themed& t, juce::Rectangle<float> area, float levelDb, juce::Colour colour, const juce::String& shortLabel,
                     const juce::String& longLabel) const;
    void paintFooterReadouts (juce::Graphics& g, const Themed& t) const;
    void paintBandStrip (juce::Graphics& g, const Themed& t) const;
    void paintBandStripCell (juce::Graphics& g, const Themed& t, int index, const juce::String& label, const juce::String& value, juce::Colour colour,
                             DragTarget target) const;
    void paintOverlay (juce::Graphics& g, const Themed& t) const;

    Vavavovuz::DynamicsTelemetryFrame frame;
    DynamicsVisualizerSettings settings;
    Layout layout;
    bool layoutValid = false;
    bool expanded = false;
    bool bypassed = false;
    bool hasFrame = false;
    float smoothedInputDb = -120.0f, smoothedOutputDb = -120.0f, smoothedGainReductionDb = 0.0f, smoothedCeilingReductionDb = 0.0f;
    juce::uint64 lastFrameMs = 0;
    DragTarget activeTarget = DragTarget::None;
    juce::Point<float> dragStart;
    bool dragStartedInBandStrip = false;
    OMBRIX::UI::CachedLayer backdrop;
    juce::Image ground;
    juce::uint32 groundRevision = 0; ///< counts the grounds handed in, for the backdrop's key
    /** The transfer curve's strokes, kept while the settings hold and only the operating point moves. */
    mutable KeptStrokes curveStrokes;
    float dragStartBalance = 0.0f, dragStartLowCrossoverHz = 120.0f, dragStartHighCrossoverHz = 2500.0f, dragStartLowTrimDb = 0.0f,
          dragStartMidTrimDb = 0.0f, dragStartHighTrimDb = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsVisualizer)
};
} // namespace Vavavovuz
