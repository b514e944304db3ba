/*
    Vavavovuz::OmbrixEQGraph: the six-band EQ panel's response display. On a
    logarithmic 20 Hz..20 kHz axis it draws the effective response (what the
    running EQ module last published, coloured along the axis by the bands
    that shape it, over a cached glow image), the dashed base response (the
    panel's own parameter values), the analyser's input and output spectra,
    a handle per enabled band, the grid and status badges. Dragging a handle
    writes the band's frequency and gain (or Q) parameters of the module's
    lane inside change gestures.

    The panel's timer feeds it through the setters. Each setter compares
    what it is given with what the graph holds and marks the curves dirty
    or repaints only when something changed, so an idle graph neither
    rebuilds its curves nor repaints. The curves are rebuilt at the next
    paint after a change; the glow image only after a rebuild or a change of
    display scale.

    Files: ...Graph.cpp (state, setters, layout), ...GraphCurves.cpp
    (sampling, colouring, gradients, glow), ...GraphPaint.cpp (painting),
    ...GraphMouse.cpp (handle drags). Message thread only.
*/
#pragma once

#include "engine/fx/OeqAnalyzerRecords.h"
#include "ui/controls/ParameterGestureGuard.h"
#include "ui/lookandfeel/OeqColourSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace Vavavovuz
{
class OmbrixEQGraph : public juce::Component
{
public:
    /** Where the plot sits and how its two level axes map, for the current size and geometry. */
    struct PlotLayout
    {
        float x = 0, y = 0, width = 0, height = 0;
        float top = 0, bottom = 0; ///< response axis, dB

        /** 20..20000 Hz (not finite: 20) on the plot's width, logarithmically. */
        float frequencyToX (double hz) const noexcept;
        /** A response level in dB, not clamped. */
        float levelToY (double db) const noexcept;
        /** An analyser level in dB on the +26..-54 axis, clamped to the plot; not finite: the bottom. */
        float analyserToY (float db) const noexcept;
        juce::Rectangle<float> area() const noexcept { return { x, y, width, height }; }
    };

    OmbrixEQGraph (juce::AudioProcessorValueTreeState& parameters, int lane, std::function<void (int)> onBandSelected);
    ~OmbrixEQGraph() override;

    /** Called when the curve's band colouring changes noticeably (signature change above 0.001). */
    std::function<void()> onCurveColoursChanged;

    //==============================================================================
    void setPalette (const OMBRIX::UI::OeqColourSet& colours);
    void setCompact (bool shouldBeCompact);
    void setAnalyserEnabled (bool enabled);
    void setBypassed (bool bypassed);
    void setChannelMode (int mode);
    void setSelectedBand (int band);
    /** The running EQ's settings, or null for none. */
    void setEffectiveSettings (const OMBRIX::DSP::OeqAnalyzerSettings* settings);
    /** The analyser's latest frame, or null for none. */
    void setAnalysisFrame (const OMBRIX::DSP::OeqAnalyzerFrame* frame);
    void setBaseSettings (const OMBRIX::DSP::OeqAnalyzerSettings& settings);
    /** Forces a curve rebuild at the next paint. */
    void markCurvesDirty();
    /** Rebuilds the curves now when they are dirty (before makeCurveGradient outside paint). */
    void updateCurvesIfDirty();

    /** The curve's band colours from x1 to x2 at y, their alpha scaled. */
    juce::ColourGradient makeCurveGradient (float x1, float x2, float y, float alphaScale) const;

    PlotLayout getPlotLayout() const noexcept;
    /** The handle of a band, from the effective settings. */
    juce::Point<float> getBandHandlePosition (int band) const noexcept;

    bool isCompact() const noexcept { return compact; }
    bool isAnalyserEnabled() const noexcept { return analyserEnabled; }
    bool isBypassed() const noexcept { return bypassed; }
    int getChannelMode() const noexcept { return channelMode; }
    int getSelectedBand() const noexcept { return selectedBand; }
    bool hasEffectiveSettings() const noexcept { return effectiveValid; }
    bool hasBaseSettings() const noexcept { return baseValid; }
    bool hasAnalysisFrame() const noexcept { return frameValid; }
    const OMBRIX::DSP::OeqAnalyzerFrame& getAnalysisFrame() const noexcept { return frame; }
    const OMBRIX::DSP::OeqAnalyzerSettings& getEffectiveSettings() const noexcept { return effective; }
    const OMBRIX::DSP::OeqAnalyzerSettings& getBaseSettings() const noexcept { return base; }
    bool areCurvesDirty() const noexcept { return curvesDirty; }
    /** How often the curves and the glow image have been rebuilt. */
    int getCurveRebuildCount() const noexcept { return curveRebuilds; }
    int getGlowRenderCount() const noexcept { return glowRenders; }
    /** Each curve point's strongest band influence 0..1 (empty before the first rebuild). */
    const std::vector<float>& getPointInfluence() const noexcept { return influence; }
    /** The band being dragged, -1 when none. */
    int getDraggedBand() const noexcept { return dragBand; }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    // Curves (...GraphCurves.cpp)
    void rebuildCurves();
    void smoothCurveColours();
    juce::Colour smoothedColourAt (int i) const noexcept;
    juce::ColourGradient makeResponseGradient (const PlotLayout& layout, float amount, float alphaScale, bool useCurveBase) const;
    juce::Path makeCurvePath (const std::vector<float>& levels) const;
    void renderGlowImage (const PlotLayout& layout, float scale);
    int pointCount() const noexcept { return compact ? 150 : 340; }

    // Painting (...GraphPaint.cpp)
    void drawGrid (juce::Graphics& g, const PlotLayout& layout) const;
    void drawAxisLabels (juce::Graphics& g, const PlotLayout& layout) const;
    void drawAnalyser (juce::Graphics& g, const PlotLayout& layout) const;
    juce::Path makeSpectrumPath (const PlotLayout& layout, const std::array<float, OMBRIX::DSP::kNumOeqAnalyzerBands>& levels) const;
    void drawBaseCurve (juce::Graphics& g) const;
    void drawEffectiveCurve (juce::Graphics& g, const PlotLayout& layout);
    void drawBandHandles (juce::Graphics& g, const PlotLayout& layout) const;
    void drawStatusBadges (juce::Graphics& g, const PlotLayout& layout) const;
    void drawStatusPill (juce::Graphics& g, const PlotLayout& layout, const juce::String& text, juce::Colour colour, bool right) const;

    // Drags (...GraphMouse.cpp)
    juce::RangedAudioParameter* bandParameter (int band, const char* setting) const;
    bool bandHasGain (int band) const;
    void beginBandDrag (int band, bool shiftHeld, juce::Point<float> position);
    void endBandDrag();

    juce::AudioProcessorValueTreeState& parameters;
    const int lane;
    std::function<void (int)> onBandSelected;

    int selectedBand = 0;
    bool compact = false, curvesDirty = true, analyserEnabled = false, effectiveValid = false, frameValid = false, baseValid = false,
         bypassed = false;
    int channelMode = 0;
    OMBRIX::DSP::OeqAnalyzerSettings effective, base;
    OMBRIX::DSP::OeqAnalyzerFrame frame;
    OMBRIX::UI::OeqColourSet colours;

    // The drag
    int dragBand = -1;
    OMBRIX::UI::ParameterGestureGuard dragGestures;
    juce::RangedAudioParameter* dragFrequency = nullptr; ///< open in dragGestures while a band is dragged
    juce::RangedAudioParameter* dragSecond = nullptr;    ///< its gain or Q, likewise
    bool qMode = false;
    juce::Point<float> dragStart;
    double startFrequency = 1000.0;
    float startSecond = 0.0f, startSecondNormalised = 0.0f;

    // The curves, N points each
    std::vector<float> xs, effectiveYs, baseYs, influence, smoothedInfluence;
    std::vector<juce::Colour> pointColours, smoothedColours;
    float colourSignature = -1.0f;

    juce::Image glowImage;
    float glowScale = 0.0f;
    bool glowDirty = true;
    int curveRebuilds = 0, glowRenders = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixEQGraph)
};
} // namespace Vavavovuz
