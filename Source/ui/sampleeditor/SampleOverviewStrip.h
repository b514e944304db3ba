/*
    SampleOverviewStrip: the thin rail under a bay's waveform editor that
    always shows the whole sample: its peaks from the bay's cache, the start
    and end brackets, the loop region and the window of the part the editor
    shows. Dragging pans the window (its width stays); a double-click resets
    the view to the whole sample. It never mirrors. Message thread only.
*/
#pragma once

#include "ui/sampleeditor/SamplePeakLevels.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class SamplePeakCache;

class SampleOverviewStrip : public juce::Component, private juce::ChangeListener
{
public:
    explicit SampleOverviewStrip (SamplePeakCache& cache);
    ~SampleOverviewStrip() override;

    std::function<void (float start, float end)> onViewRangeChanged;
    std::function<void()> onResetView;

    /** The four markers, 0..1; repaints when any changed. */
    void setMarkers (float start, float end, float loopStart, float loopEnd);
    void setActive (bool active);

    /** The waveform editor's rule: start 0..0.995, end start + 0.005..1, nothing for a move under 1e-5. */
    void setViewRange (float start, float end, bool notify);
    float getViewStart() const noexcept { return viewStart; }
    float getViewEnd() const noexcept { return viewEnd; }

    /** Where a value 0..1 lies: v (w - 4) + 2. */
    float valueToX (float v) const noexcept;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    SamplePeakCache& cache;
    std::vector<PeakBucket> buckets;
    float start = 0.0f, end = 1.0f, loopStart = 0.0f, loopEnd = 1.0f;
    float viewStart = 0.0f, viewEnd = 1.0f;
    bool active = false, dragging = false;
    float pressX = 0.0f, pressViewStart = 0.0f, pressViewEnd = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleOverviewStrip)
};
} // namespace OMBRIX::UI
