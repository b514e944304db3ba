/*
    SampleEditorPanel: the editor's sampler page ("SAMPLER EDITOR") for the
    two sample oscillators, OSC A (oscillator 1) and OSC B (oscillator 2).
    A header row (SAMPLER and X close, OSC A and OSC B pick the selected
    bay, SNAP ZERO, FIT), the two stacked bays, the advanced dock at the
    right edge and a help hotspot.

    The editor shows it over the Synth page for an oscillator, starts its
    refresh (every 55 ms on the editor's activity clock, and slowly at rest
    so that a load that finishes while nothing moves still shows) and closes
    it. Escape, SAMPLER and X go through onClose when it is set; without it
    they close the panel themselves. Keys: "a" and "b" select a bay, "f"
    posts a click to FIT.

    Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/rendering/ActivityClock.h"
#include "ui/sampleeditor/SampleChromeLookAndFeel.h"
#include "ui/sampleeditor/SampleDockSlot.h"
#include "ui/sampleeditor/SampleEditorSources.h"
#include "ui/sampleeditor/SampleSurfaceCache.h"

#include <memory>

namespace OMBRIX::UI
{
class FeatureHelpHotspot;
class SampleEditorBay;

class SampleEditorPanel : public juce::Component, private juce::Button::Listener
{
public:
    /** The refresh's interval while the clock rests: a finished load shows within it. */
    static constexpr int kRestRefreshMs = 250;

    SampleEditorPanel (const SampleEditorSources& sources, juce::AudioProcessorValueTreeState& parameterState, ActivityClock& activity,
                       std::unique_ptr<SampleDockSlot> dock = nullptr);
    ~SampleEditorPanel() override;

    /** Called by Escape, SAMPLER and X; empty makes them close the panel themselves. */
    std::function<void()> onClose;

    /** Shows or hides the help hotspot (brought to the front, without focus, when shown). */
    void setHelpHotspotVisible (bool on);
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    /** Ends the bays' gestures, stops the refresh and hides the panel. */
    void closePanel();

    /** Before the editor's content comes apart: the bays' tempo entries commit nothing more. */
    void prepareForDestruction();

    /** Starts the refresh: every intervalMs while the clock is awake and the panel shows. */
    void startRefresh (int intervalMs);
    bool isRefreshing() const noexcept { return refresh.isSubscribed(); }
    /** The refresh interval in ms, 0 while not refreshing. */
    int getRefreshInterval() const noexcept { return isRefreshing() ? refreshIntervalMs : 0; }

    /** Selects oscillator 1 or 2 (other values clamp into 1..2): the toggles, the dock, a repaint. */
    void showOscillator (int oscillator);
    int getShownOscillator() const noexcept { return shownOscillator; }

    /** Refresh tick: the bays and the dock follow the processor's sample snapshots, repainting only
        what changed. */
    void timerCallback();

    bool getSnapToZero() const noexcept { return snap; }

    /** Bay 0 (OSC A) or 1 (OSC B). */
    SampleEditorBay& getBay (int index) const noexcept { return *bays[index == 0 ? 0 : 1]; }

    SampleDockSlot* getDock() const noexcept { return dock.get(); }
    juce::TextButton& getSamplerButton() noexcept { return samplerButton; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::TextButton& getOscAButton() noexcept { return oscAButton; }
    juce::TextButton& getOscBButton() noexcept { return oscBButton; }
    juce::ToggleButton& getSnapButton() noexcept { return snapButton; }
    juce::TextButton& getFitButton() noexcept { return fitButton; }
    FeatureHelpHotspot* getHelpHotspot() const noexcept { return helpHotspot.get(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void visibilityChanged() override;

protected:
    juce::AudioProcessorValueTreeState& parameterState;

private:
    void buttonClicked (juce::Button*) override;
    void requestClose();
    void paintSurface (juce::Graphics&) const;
    juce::int64 surfaceKey() const;
    void syncDockSnap();

    ActivityClock& activity;
    ActivityClock::Subscription refresh;
    int refreshIntervalMs = 0;
    int shownOscillator = 1;
    bool snap = true;
    bool helpHotspotShown = false;

    SampleChromeLookAndFeel look;
    juce::TextButton samplerButton { "SAMPLER" }, closeButton { "X" }, oscAButton { "OSC A" }, oscBButton { "OSC B" };
    juce::ToggleButton snapButton { "SNAP ZERO" };
    juce::TextButton fitButton { "FIT" };
    std::unique_ptr<SampleDockSlot> dock;
    std::unique_ptr<FeatureHelpHotspot> helpHotspot;
    std::unique_ptr<SampleEditorBay> bays[2];
    SampleSurfaceCache surface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleEditorPanel)
};
} // namespace OMBRIX::UI
