/*
    SampleEditorPanel: the sample editor, shown by the editor over the Synth
    page for oscillator 1 (OSC A) or 2 (OSC B). For now it keeps the shown
    oscillator, its help-mode flag and the refresh the editor starts while it
    is shown, every 55 ms on the editor's activity clock; the two sample bays
    and the advanced dock grow here (their gestures end in closePanel, their
    snapshots sync on the refresh).
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/rendering/ActivityClock.h"

namespace OMBRIX::UI
{
class SampleEditorPanel : public juce::Component
{
public:
    SampleEditorPanel (juce::AudioProcessorValueTreeState& parameterState, ActivityClock& activity);
    ~SampleEditorPanel() override;

    /** Called by the panel's close control; empty makes it do nothing. */
    std::function<void()> onClose;

    /** Records whether the panel's help hotspot is to be shown. */
    void setHelpHotspotVisible (bool on) { helpHotspotShown = on; }
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    /** Ends the bays' gestures, stops the refresh and hides the panel. */
    void closePanel();

    /** Starts the refresh: every intervalMs while the clock is awake and the panel shows. */
    void startRefresh (int intervalMs);
    bool isRefreshing() const noexcept { return refresh.isSubscribed(); }
    /** The refresh interval in ms, 0 while not refreshing. */
    int getRefreshInterval() const noexcept { return isRefreshing() ? refreshIntervalMs : 0; }

    /** Shows oscillator 1 or 2 (other values clamp into 1..2) and repaints. */
    void showOscillator (int oscillator);

    /** The oscillator shown, 1 or 2. */
    int getShownOscillator() const noexcept { return shownOscillator; }

    /** Refresh tick while shown: the bays follow the processor's sample snapshots. With no bays
        there is nothing to follow, and the panel paints nothing, so the tick repaints nothing
        (a repaint of the whole panel would repaint the Synth page beneath it). */
    void timerCallback() {}

protected:
    juce::AudioProcessorValueTreeState& parameterState;

private:
    ActivityClock& activity;
    ActivityClock::Subscription refresh;
    int refreshIntervalMs = 0;
    int shownOscillator = 1;
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleEditorPanel)
};
} // namespace OMBRIX::UI
