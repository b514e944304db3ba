/*
    ZerozIzodaView: one oscillator's ZEROZIZODA (the sample engine's granular
    mode) over its sample: the sample's peak envelope, the grain window around
    the scan position, the scan direction, the grains sounding now, the
    transient anchors and a state line. A horizontal drag sets the scan
    position; the view writes no parameter itself but reports the position
    through its callbacks, which the owner turns into a parameter edit or a
    Note DNA write.

    The sample editor's bay holds one in full style, with the "GRAIN FIELD"
    label; the oscillator panel's sample view holds another in compact
    style and does its own mouse handling.

    The envelope comes from a peak cache's 256-bucket level when the owner
    hands one (the bay's cache builds it off the message thread); without a
    cache the view scans the sample itself, once per new sample. Either way
    a new generation of the same sample (which counts the other
    oscillator's changes too) rebuilds nothing. The view holds the sample
    only until the owner hands it the next one.

    No timer of its own: it changes through its setters, which repaint only
    when something drawn changed, and the mouse. Message thread only.
*/
#pragma once

#include "engine/oscillators/GrainTelemetry.h"
#include "ui/sampleeditor/SamplePeakLevels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::Sampling
{
struct SampleAsset;
}

namespace OMBRIX::UI
{
class SamplePeakCache;

class ZerozIzodaView : public juce::Component, public juce::SettableTooltipClient, private juce::ChangeListener
{
public:
    static constexpr int kEnvelopeBuckets = 256;

    ZerozIzodaView();
    ~ZerozIzodaView() override;

    /** The sample shown (null: none) and the owner's generation of it. The envelope is rebuilt only
        when the sample itself changes. */
    void setSource (std::shared_ptr<const Sampling::SampleAsset> sample, std::int64_t generation);

    /** Takes the envelope from the cache's 256-bucket level, now and whenever the cache changes,
        instead of scanning the sample (null: scan). The cache must outlive the view or be reset. */
    void setPeakCache (SamplePeakCache* cache);

    /** Position, spray, coherence and anchor 0..1, size 5..500 ms, scan rate -4..4 x/s, direction
        0..3 (Forward, Reverse, Alternating, Random), all clamped; active: ZEROZIZODA runs. */
    void setParameters (float position, float spray, float sizeMs, float scanRate, float coherence, float anchor, int direction,
                        bool frozen, bool active);

    /** The last collected grain frame and whether the collection succeeded. */
    void setTelemetry (const Oscillators::GrainTelemetry& frame, bool valid);

    /** "DORMANT", "FROZEN", "ANCHOR PENDING", "7 GRAINS  15%" or "READY". */
    juce::String grainStateText() const;

    /** 1 compact; 0 full with the "GRAIN FIELD" label; any other value full without it. Set before
        the first paint. */
    int compactStyle = 0;

    std::function<void()> onDragStart;
    std::function<void (float position)> onPositionChanged;
    std::function<void()> onDragEnd;
    std::function<void (const juce::MouseEvent&)> onDoubleClick, onSourceRequested, onSecondaryClick;

    /** 1 or 2 channels, a length above 0 that the buffer holds. */
    bool isPlayable() const noexcept;
    float getPosition() const noexcept { return position; }
    bool isTelemetryValid() const noexcept { return telemetryValid; }
    bool isDragging() const noexcept { return dragging; }
    const std::array<float, kEnvelopeBuckets>& getEnvelope() const noexcept { return envelope; }
    /** Times the envelope was rebuilt. */
    int getEnvelopeBuilds() const noexcept { return envelopeBuilds; }
    /** The plot area of the last paint, which the mouse maps onto. */
    juce::Rectangle<float> getPlotArea() const noexcept { return plot; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void rebuildEnvelope();
    void setPositionFromX (float x);
    bool compact() const noexcept { return compactStyle == 1; }
    void drawWaveEnvelope (juce::Graphics&, bool light) const;
    void drawGrainWindow (juce::Graphics&) const;
    void drawScanArrow (juce::Graphics&) const;
    void drawGrainDots (juce::Graphics&) const;
    void drawPositionLine (juce::Graphics&) const;
    void drawHeaderTexts (juce::Graphics&, bool light) const;

    std::shared_ptr<const Sampling::SampleAsset> source;
    std::int64_t sourceGeneration = 0;
    SamplePeakCache* peakCache = nullptr;
    std::vector<PeakBucket> level;
    std::array<float, kEnvelopeBuckets> envelope {};
    int envelopeBuilds = 0;

    Oscillators::GrainTelemetry telemetry;
    bool telemetryValid = false;
    bool dragging = false, active = false, frozen = false;
    float position = 0.5f, spray = 0.08f, sizeMs = 90.0f, scanRate = 0.0f, coherence = 0.72f, anchor = 0.0f;
    int direction = 0;
    juce::Rectangle<float> plot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZerozIzodaView)
};
} // namespace OMBRIX::UI
