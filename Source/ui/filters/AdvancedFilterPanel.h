/*
    AdvancedFilterPanel: the FILTER CORE page, shown by the editor over the
    Synth page. Its response graph runs only while the page is shown on
    screen; the editor switches it with AdvancedFilterGraph::setActive. Its
    close control (top right) fires onClose. The panel's controls and the
    graph's drawing and analyser feed grow here.
*/
#pragma once

#include "ui/filters/AdvancedFilterGraph.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
class AdvancedFilterPanel : public juce::Component
{
public:
    AdvancedFilterPanel (const FilterGraphSources& graphSources, TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& parameterState);
    ~AdvancedFilterPanel() override;

    /** The page's close control; empty makes it do nothing. */
    std::function<void()> onClose;
    /** The page's request to open the Reredo Rivoze page. */
    std::function<void()> onOpenMatrix;

    /** Records whether the page's help hotspot is to be shown. */
    void setHelpHotspotVisible (bool on) { helpHotspotShown = on; }
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    AdvancedFilterGraph& getGraph() noexcept { return graph; }

    /** The close control; it fires onClose. */
    juce::Button& getCloseButton() noexcept { return *closeButton; }

    void resized() override;

protected:
    juce::AudioProcessorValueTreeState& parameterState;

private:
    AdvancedFilterGraph graph;
    std::unique_ptr<juce::Button> closeButton;
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedFilterPanel)
};
} // namespace OMBRIX::UI
