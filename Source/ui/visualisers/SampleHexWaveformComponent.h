/*
    SampleHexWaveformComponent: an oscillator's sample view on the Synth
    page. A large hexagon holds the decoded sample's min/max envelope with
    its start, end and loop markers (classic display) or the embedded grain
    display (ZEROZIZODA display); a row of chips along its lower edge
    (playback mode, direction, pitch/time; or grain direction and freeze)
    and a mirrored row along its upper edge (Classic Sample, ZEROZIZODA).
    A chip that switches something shows a short bubble over itself.

    It edits nothing itself: every click, marker drag and file drop is a
    callback that the owning panel turns into parameter or Note DNA writes,
    and the panel pushes the result back through the setters.

    The view keeps its own copy of the sample handed over last (acquired
    from the publication, never pinned) and takes its envelope from the
    sample's 256-bucket peak level, built once per sample off the message
    thread: a resize or the other oscillator's load rebuilds nothing.
    Painting lays the frame and its honeycomb from a cached image; nothing
    repaints unless its pixels change, and the bubble's timer runs only
    while a bubble shows. Message thread only.
*/
#pragma once

#include "ui/sampleeditor/SamplePeakLevels.h"
#include "ui/visualisers/SampleViewLook.h"
#include "ui/visualisers/VisualClock.h"
#include "ui/sampleeditor/ZerozIzodaView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::UI
{
/** What the panel hands the sample view on every refresh. */
struct SampleViewState
{
    int status = 0; ///< 0 empty, 1 loading, 2 loaded, 3 missing, 4 error
    juce::String displayName, detail;
    bool reverse = false;
    int mode = 1; ///< as OSCn_SAMPLE_MODE: 0 one-shot, 1 gate, 2 loop
    float start = 0.0f, end = 1.0f, loopStart = 0.0f, loopEnd = 1.0f;
    std::int64_t length = 0; ///< samples
    double sampleRate = 0.0; ///< Hz
    std::int64_t generation = 0;

    bool operator== (const SampleViewState&) const noexcept;
    bool operator!= (const SampleViewState& o) const noexcept { return ! (*this == o); }
};

class SampleHexWaveformComponent : public juce::Component, public juce::FileDragAndDropTarget, public juce::TooltipClient, private juce::Timer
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

    /** The chips of the view. */
    enum class Hotspot
    {
        none,
        mode,
        reverse,
        pitchTime,
        classic,
        zerozizoda,
        direction,
        freeze
    };

    static constexpr int kToastMs = 850;
    static constexpr int kToastTickMs = 50;
    /** The least distance the end marker keeps from the start, as the waveform editor keeps it. */
    static constexpr float kLeastSpan = 0.001f;

    /** Asks for the 256-bucket level of a sample, starting its build when none is under way; true with
        out filled once the level is there. */
    using PeakSource = std::function<bool (const std::shared_ptr<const Sampling::SampleAsset>&, std::vector<PeakBucket>& out)>;

    /** n = 1 or 2: names the view for assistive technology. */
    explicit SampleHexWaveformComponent (int oscillator);
    ~SampleHexWaveformComponent() override;

    /** Takes the published sample; the envelope is rebuilt only for another sample. */
    void setSampleSource (std::shared_ptr<const Sampling::SampleAsset> sample, std::int64_t generation);
    const std::shared_ptr<const Sampling::SampleAsset>& getSampleSource() const noexcept { return asset; }
    /** Where the envelope's levels come from; without one the view scans the sample itself. */
    void setPeakSource (PeakSource source);
    /** Stores the state (mode 0..2, markers 0..1 with NaN as 0, length and rate at least 0); repaints when it changed. */
    void setViewState (const SampleViewState& state);
    const SampleViewState& getViewState() const noexcept { return viewState; }
    /** The pitch/time chip's tooltip and highlight; repaints the chip alone. */
    void setPitchTimeCaption (const juce::String& text, bool accent);
    const juce::String& getPitchTimeCaption() const noexcept { return pitchTimeCaption; }
    /** True: the grain display and the grain chips replace the envelope and its chips. */
    void setZerozizodaMode (bool on);
    bool isZerozizodaMode() const noexcept { return zerozizoda; }
    void setGrainBadges (int direction, bool freeze);
    /** Repaints the grain status under the chips when its text changed. */
    void refreshGrainStatus();
    /** Takes the skin's colours for itself and its grain display. */
    void applySkinPalette (const SkinPalette& skin);
    const SampleViewColours& getColours() const noexcept { return palette; }
    ZerozIzodaView& getGrainView() noexcept { return grainView; }
    /** The bubble's clock: tests step it. */
    void setClock (VisualClock::Source source) { clock.setSource (std::move (source)); }

    /** Times the envelope was rebuilt from a sample. */
    int getWaveformCacheBuilds() const noexcept { return cacheBuilds; }
    int getEnvelopeColumns() const noexcept { return (int) envelope.size(); }

    bool isToastShowing() const noexcept { return toastActive; }
    const juce::String& getToastText() const noexcept { return toastText; }
    bool isDragHovering() const noexcept { return dragHover; }
    bool isDragAccepted() const noexcept { return dragAccepted; }
    MarkerKind getDraggedMarker() const noexcept { return dragging ? dragKind : noMarker; }

    /** The hexagon's bounding box, which all the layout hangs from. */
    juce::Rectangle<float> getHexagonBounds() const;
    juce::Rectangle<float> getWaveformArea() const;
    /** Lower-row chip index of count. */
    juce::Rectangle<int> getChipBounds (int index, int count) const;
    /** Upper-row chip index of 2. */
    juce::Rectangle<int> getUpperChipBounds (int index) const;
    /** Where a chip lies in the current display; empty when it is not shown. */
    juce::Rectangle<int> getHotspotBounds (Hotspot) const;
    /** Where the grain status line lies under the ZEROZIZODA chips. */
    juce::Rectangle<int> getGrainStatusBounds() const;
    /** The marker a press at p would take, or noMarker. */
    MarkerKind hitTestMarker (juce::Point<float> p) const;
    /** v kept inside the marker's neighbours, as a drag keeps it. */
    float constrainMarkerValue (MarkerKind kind, float v) const;
    /** The least span between start and end, from the sample's length. */
    static float minimumGap (std::int64_t lengthSamples) noexcept;
    /** The readout a dragged marker shows: "LOOP OUT 60.0%  0.60s". */
    juce::String dragReadoutText() const;

    std::function<void (const juce::File&)> onFileDropped, onUnsupportedFile;
    std::function<void()> onLoadRequested, onMenuRequested, onDoubleClicked, onModeClicked, onReverseClicked;
    std::function<void (MarkerKind)> onMarkerDragStarted, onMarkerDragEnded;
    std::function<void (MarkerKind, float)> onMarkerMoved; ///< the marker's new place, kept inside its neighbours
    std::function<void (juce::Rectangle<int>)> onPitchTimeClicked;
    std::function<void()> onClassicSampleClicked, onZerozizodaClicked, onDirectionClicked, onFreezeClicked;
    std::function<void()> onGrainPositionDragStarted, onGrainPositionDragEnded;
    std::function<void (float)> onGrainPositionChanged;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    juce::String getTooltip() override;
    /** The tip for a point of the view: the chip or hotspot there, else the drop hint. */
    juce::String getTooltipAt (juce::Point<int> position) const;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    void timerCallback() override;
    void updateWaveformCache();
    void buildEnvelope (std::int64_t items, const std::function<void (std::int64_t, std::array<float, 4>&)>& take);
    void buildEnvelopeFromLevel (const std::vector<PeakBucket>& level);
    void buildEnvelopeFromSample (const Sampling::SampleAsset& sample);
    float markerValue (MarkerKind) const;
    float markerX (MarkerKind, juce::Rectangle<float> area) const;
    Hotspot chipAt (juce::Point<int> p) const;
    void updateHoverAndCursor (juce::Point<float> p);
    void showToast (juce::Rectangle<int> anchor, const juce::String& text, juce::Colour colour);
    void requestLoadAfterDoubleClickTime();

    // Painting
    juce::Colour accent() const;
    juce::int64 backgroundKey (float scale) const;
    void paintBackground (juce::Graphics&) const;
    void paintWaveform (juce::Graphics&, juce::Rectangle<float> area) const;
    void paintMarkers (juce::Graphics&, juce::Rectangle<float> area) const;
    void paintDragReadout (juce::Graphics&, juce::Rectangle<float> area) const;
    void paintMessage (juce::Graphics&, juce::Rectangle<float> area) const;
    void paintDetail (juce::Graphics&) const;
    void paintChips (juce::Graphics&) const;
    void paintToast (juce::Graphics&) const;
    bool waveformDrawable() const noexcept;

    SampleViewColours palette = SampleViewColours::fromChromePalette();
    SampleViewState viewState;
    std::shared_ptr<const Sampling::SampleAsset> asset;
    std::int64_t assetGeneration = 0;
    const void* cachedAsset = nullptr;
    bool envelopePending = false;
    PeakSource peakSource;
    std::vector<std::array<float, 4>> envelope; ///< minLeft, maxLeft, minRight, maxRight per column
    int cacheBuilds = 0;
    juce::String pitchTimeCaption { "Pitch / Time: Repitch" };
    bool pitchTimeAccent = false;
    bool zerozizoda = false;
    int grainDirection = 0;
    bool grainFreeze = false;
    juce::String shownGrainStatus;

    bool dragHover = false, dragAccepted = false;
    MarkerKind hoverMarker = noMarker, dragKind = noMarker;
    bool dragging = false;
    float dragValue = 0.0f;
    bool draggingGrain = false;
    int loadSerial = 0;

    VisualClock clock;
    juce::String toastText;
    juce::Rectangle<int> toastAnchor;
    juce::Colour toastColour;
    double toastExpiryMs = 0.0;
    bool toastActive = false;

    mutable juce::Image background;
    mutable juce::int64 cachedBackgroundKey = 0;

    ZerozIzodaView grainView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleHexWaveformComponent)
};
} // namespace OMBRIX::UI
