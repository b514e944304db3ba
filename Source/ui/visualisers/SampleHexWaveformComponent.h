/*
    SampleHexWaveformComponent: an oscillator's sample view on the Synth
    page. It draws the decoded sample's envelope with its four markers, the
    mode and reverse badges and the pitch/time hexagon (classic display), or
    the embedded grainfield with the direction and freeze badges (ZEROZIZODA
    display), and two engine hexagons that choose between them. It edits
    nothing itself: every click, marker drag and file drop is a callback
    that the owning panel turns into parameter or Note DNA writes.

    The view keeps no reference to the decoded sample: it builds its
    envelope from the sample when the sample or its generation changes.
*/
#pragma once

#include "ui/sampleeditor/ZerozIzodaView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace OMBRIX::Sampling
{
struct SampleAsset;
}

namespace OMBRIX::UI
{
/** What the panel hands the sample view on every refresh. */
struct SampleViewState
{
    int status = 0; ///< 0 empty, 1 loading, 2 loaded, 3 missing, 4 error
    juce::String displayName, detail;
    bool reverse = false;
    int mode = 1; ///< 0 one-shot, 1 loop, 2 gate
    float start = 0.0f, end = 1.0f, loopStart = 0.0f, loopEnd = 1.0f;
    float loopCrossfadeMs = 5.0f;
    std::int64_t length = 0; ///< samples
    double sampleRate = 0.0; ///< Hz
    std::int64_t generation = 0;

    bool operator== (const SampleViewState&) const noexcept;
    bool operator!= (const SampleViewState& o) const noexcept { return ! (*this == o); }
};

struct SkinPalette;

/** The sample view's colours: the built-in dark set, or the light skin's visualiser colours. */
struct SampleTraceColours
{
    juce::Colour body { 0xff0d0e12 }, trace { 0xff20a0e0 }, marker { 0xffff8c00 }, loop { 0xff3cc8ff }, text { 0xffb8c0cc };

    static SampleTraceColours fromSkin (const SkinPalette& skin);
};

class SampleHexWaveformComponent : public juce::Component, public juce::FileDragAndDropTarget, private juce::Timer
{
public:
    enum MarkerKind
    {
        noMarker = 0,
        startMarker = 1,
        endMarker = 2,
        loopStartMarker = 3,
        loopEndMarker = 4
    };

    /** The clickable places of the view. */
    enum class Hotspot
    {
        none,
        mode,
        reverse,
        pitchTime,
        classic,
        zerozizoda,
        direction,
        freeze,
        waveform
    };

    /** n = 1 or 2: names the view for assistive technology. */
    explicit SampleHexWaveformComponent (int oscillator);
    ~SampleHexWaveformComponent() override;

    void setSampleSource (const OMBRIX::Sampling::SampleAsset* sample, std::int64_t generation);
    /** Stores the state (mode 0..2, markers 0..1 with NaN as 0, length and rate at least 0); repaints when it changed. */
    void setViewState (const SampleViewState& state);
    const SampleViewState& getViewState() const noexcept { return viewState; }
    void setPitchTimeCaption (const juce::String& text, bool accent);
    const juce::String& getPitchTimeCaption() const noexcept { return pitchTimeCaption; }
    /** 1: the grainfield and the grain badges replace the envelope and its badges. */
    void setZerozizodaMode (bool on);
    bool isZerozizodaMode() const noexcept { return zerozizoda; }
    void setGrainBadges (int direction, bool freeze);
    /** Takes the skin's colours for itself and its grain display. */
    void applySkinPalette (const SkinPalette& skin);
    const SampleTraceColours& getColours() const noexcept { return colours; }
    ZerozIzodaView& getGrainView() noexcept { return grainView; }
    /** Times the envelope was rebuilt from a sample. */
    int getWaveformCacheBuilds() const noexcept { return cacheBuilds; }

    /** Where a hotspot lies, in the view's coordinates (empty when hidden in the current display). */
    juce::Rectangle<int> getHotspotBounds (Hotspot) const;
    juce::Rectangle<int> getWaveformArea() const;
    /** The marker a press at x would take (within 6 px), or noMarker. */
    MarkerKind markerAt (int x) const;

    std::function<void (const juce::File&)> onFileDropped, onUnsupportedFile;
    std::function<void()> onLoadRequested, onMenuRequested, onDoubleClicked, onModeClicked, onReverseClicked;
    std::function<void (MarkerKind)> onMarkerDragStarted, onMarkerDragEnded;
    std::function<void (MarkerKind, float)> onMarkerMoved; ///< the pointer's place as a fraction of the waveform, not clamped
    std::function<void (juce::Rectangle<int>)> onPitchTimeClicked;
    std::function<void()> onClassicSampleClicked, onZerozizodaClicked, onDirectionClicked, onFreezeClicked;
    std::function<void()> onGrainPositionDragStarted, onGrainPositionDragEnded;
    std::function<void (float)> onGrainPositionChanged;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    /** The box of the hexagon's flat top and bottom edges. */
    juce::Rectangle<int> getHexagonEdges() const;
    void timerCallback() override;
    float fractionAt (int x) const;
    float markerValue (MarkerKind) const;
    void drawBadge (juce::Graphics&, Hotspot, const juce::String& text, bool lit) const;

    SampleTraceColours colours;
    SampleViewState viewState;
    const void* sourceKey = nullptr;
    std::int64_t sourceGeneration = -1;
    std::vector<float> envelope; ///< peak per pixel column of the waveform area
    int cacheBuilds = 0;
    juce::String pitchTimeCaption;
    bool pitchTimeAccent = false;
    bool zerozizoda = false;
    int grainDirection = 0;
    bool grainFreeze = false;
    MarkerKind draggedMarker = noMarker;
    bool draggingGrain = false;
    bool pressHandled = false;
    ZerozIzodaView grainView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleHexWaveformComponent)
};
} // namespace OMBRIX::UI
