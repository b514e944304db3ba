/*
    FeatureHelpHotspot: the small round "?" badge that opens contextual help
    for a feature. A page creates one (hidden) with its help key and the tab
    to open first, shows it while the editor is in help mode, and a click
    hands the key to the nearest FeatureHelpHost above it (the editor). It
    draws in the colours of the nearest CustomLookAndFeel above it, else in
    those of the first theme. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class FeatureHelpHotspot : public juce::Button
{
public:
    /** A hidden hotspot for the help record of the key, opening on the tab of that id
        (empty: the overview). */
    FeatureHelpHotspot (juce::String helpKey, juce::String initialTabId);

    const juce::String& getHelpKey() const noexcept { return helpKey; }
    const juce::String& getInitialTabId() const noexcept { return initialTabId; }

    /** The badge of a hotspot of this size: a circle of min(0.68 x the smaller side, 14) px,
        centred, and 0.45 px lower while pressed. */
    static juce::Rectangle<float> badgeBounds (float width, float height, bool down) noexcept;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    /** Hands the key to the first help host among the hotspot's parents; nothing without. */
    void openHelp();

    const juce::String helpKey;
    const juce::String initialTabId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeatureHelpHotspot)
};
} // namespace OMBRIX::UI
