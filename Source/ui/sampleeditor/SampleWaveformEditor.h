/*
    SampleWaveformEditor: the large waveform of one oscillator's sample in
    its bay, drawn from the bay's peak cache over a zoomable view range,
    with the play region between Start and End, the loop region, and the
    four markers (OSCn_SAMPLE_START, _END, _LOOP_START, _LOOP_END, fractions
    of the sample) that the user drags.

    A drag snaps to zero crossings (2048 samples, 512 with Shift; none with
    Alt, or Ctrl+Shift, since window managers take Alt+drag), Shift slows it
    to 22 % of the pointer's motion, and it writes the marker as one host
    gesture, or as a Note DNA write while WRITE is armed. A readout follows
    the dragged marker. Ctrl with the wheel zooms around the pointer, the
    wheel alone scrolls. Files dropped on it go to the bay. While no sample
    is loaded it shows a card in place of the waveform.

    Message thread only; peaks and crossings are read through the cache.
*/
#pragma once

#include "processor/samples/OscillatorSampleRecords.h"
#include "ui/sampleeditor/SamplePeakLevels.h"
#include "ui/sampleeditor/SampleSurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace OMBRIX::Sampling
{
struct SampleAsset;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;
class OmbrixNativeReadoutOverlay;
class SamplePeakCache;

class SampleWaveformEditor : public juce::Component, public juce::FileDragAndDropTarget, private juce::ChangeListener
{
public:
    enum class Marker
    {
        none = 0,
        start = 1,
        end = 2,
        loopStart = 3,
        loopEnd = 4
    };

    static constexpr int kSnapTolerance = 2048;
    static constexpr int kFineSnapTolerance = 512;
    static constexpr float kFineFactor = 0.22f;

    SampleWaveformEditor (juce::AudioProcessorValueTreeState& parameters, NoteDnaInteractionService* noteDna, int oscillator,
                          SamplePeakCache& cache);
    ~SampleWaveformEditor() override;

    std::function<void (int oscillator)> onActivate;
    std::function<void (float start, float end)> onViewRangeChanged;
    std::function<void (const juce::File&)> onFileDropped;
    std::function<void (const juce::File&)> onUnsupportedFileDropped;

    /** The bay's copy of the snapshot and the decoded sample; repaints when either changed. */
    void setSampleSnapshot (const OMBRIX::Processor::OscSampleInfo& info, std::shared_ptr<const Sampling::SampleAsset> sample);
    void setDisplayReversed (bool reversed);
    void setActive (bool active);
    void setSnapToZero (bool on) noexcept { snapToZero = on; }
    bool getSnapToZero() const noexcept { return snapToZero; }

    /** Start clamped to 0..0.995, end to start + 0.005..1; nothing for a move under 1e-5. */
    void setViewRange (float start, float end, bool notify);
    float getViewStart() const noexcept { return viewStart; }
    float getViewEnd() const noexcept { return viewEnd; }

    /** Ends a drag at once: keeps what a Note DNA write wrote, closes a host gesture, hides the readout. */
    void cancelMarkerDrag();

    float getMarkerValue (Marker m) const;
    float constrainMarker (Marker m, float value) const;
    Marker hitTestMarker (juce::Point<float> point) const;
    float positionToX (float position) const;
    float xToPosition (float x) const;
    bool isDragging() const noexcept { return dragging; }
    OmbrixNativeReadoutOverlay* getReadout() const noexcept { return readout.get(); }

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int, int) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    bool isLoaded() const noexcept;
    juce::String markerId (Marker m) const;
    void beginMarkerGesture (Marker m);
    void endDrag();
    void setMarkerValue (Marker m, float value);
    std::int64_t positionToSampleIndex (float position) const;
    void updateReadout (int kind);
    juce::Rectangle<float> area() const;

    void drawBackground (juce::Graphics&, juce::Rectangle<float>) const;
    void drawWaveform (juce::Graphics&, juce::Rectangle<float>);
    void drawWaveformLanes (juce::Graphics&, juce::Rectangle<float>);
    void drawRegionsAndMarkers (juce::Graphics&, juce::Rectangle<float>) const;
    void drawMarker (juce::Graphics&, juce::Rectangle<float>, Marker, juce::Colour, float tabWidth) const;
    void drawCrossingWarnings (juce::Graphics&, juce::Rectangle<float>) const;
    void drawStatusCard (juce::Graphics&, juce::Rectangle<float>) const;

    juce::AudioProcessorValueTreeState& parameters;
    NoteDnaInteractionService* noteDna;
    const int oscillator;
    SamplePeakCache& cache;

    OMBRIX::Processor::OscSampleInfo info;
    std::shared_ptr<const Sampling::SampleAsset> sample;
    bool active = false, snapToZero = true, dragOver = false, dragAcceptable = false, reversed = false;
    float viewStart = 0.0f, viewEnd = 1.0f;
    Marker hovered = Marker::none, dragged = Marker::none;
    bool dragging = false;
    float dragValue = 0.0f;
    juce::RangedAudioParameter* gestureParameter = nullptr;
    int noteDnaState = 0;
    std::vector<PeakBucket> buckets;
    SampleSurfaceCache lanes;
    std::unique_ptr<OmbrixNativeReadoutOverlay> readout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleWaveformEditor)
};
} // namespace OMBRIX::UI
