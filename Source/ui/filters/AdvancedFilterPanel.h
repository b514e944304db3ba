/*
    AdvancedFilterPanel: the FILTER CORE page, shown by the editor over the
    Synth page. The response graph fills its top; below sit Filter A, the
    routing between the filters and Filter B, and a strip of modulation
    source orbs with OPEN MATRIX. Knobs, sliders and the routing buttons are
    children; the type chips (with their menus), the four-way character
    selectors, the LINK switch and OPEN MATRIX are painted and hit-tested by
    the page, and a click counts only when it is released on the zone it
    was pressed on. Every choice it writes is one gesture. The graph runs
    only while the page is shown; the editor switches it with
    AdvancedFilterGraph::setActive. The close cross fires onClose.

    Automation may move the parameters on the audio thread: a 33 ms frame
    on the editor's activity clock (which every parameter change wakes)
    polls the controls' parameters and the painted choices, so the page
    follows them and does nothing at rest.
*/
#pragma once

#include "ui/controls/OmbrixNoteDnaPlainSlider.h"
#include "ui/controls/OmbrixPlainSliderReadoutAdapter.h"
#include "ui/controls/PolledSliderAttachment.h"
#include "ui/editor/EditorServices.h"
#include "ui/filters/AdvancedFilterGraph.h"
#include "ui/filters/FilterCoreCloseButton.h"
#include "ui/filters/FilterCoreLayout.h"
#include "ui/filters/AdvancedFilterLabelsToggleLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace OMBRIX::UI
{
class FeatureHelpHotspot;
class ModulatableKnob;
class SourceOrb;

/** The painted elements of the page a click can hit. */
enum class FilterCoreHitZone
{
    none = 0,
    closeCross = 1,
    openMatrix = 2,
    typeChipA = 3,
    typeChipB = 4,
    link = 5,
    characterA0 = 6,
    characterB0 = 10
};

class AdvancedFilterPanel : public juce::Component
{
public:
    AdvancedFilterPanel (const FilterGraphSources& graphSources, EditorServices& editor,
                         juce::AudioProcessorValueTreeState& parameterState, ActivityClock& clock);
    ~AdvancedFilterPanel() override;

    /** The page's close control; empty makes it do nothing. */
    std::function<void()> onClose;
    /** The page's request to open the Reredo Rivoze page. */
    std::function<void()> onOpenMatrix;

    /** Shows or hides the page's help hotspot. */
    void setHelpHotspotVisible (bool on);
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    AdvancedFilterGraph& getGraph() noexcept { return graph; }

    /** The close control; it fires onClose. */
    juce::Button& getCloseButton() noexcept { return closeButton; }

    //==============================================================================
    /** The painted zone at a page point; character options only where the type uses them. */
    int hitTestZone (juce::Point<int> point) const;
    /** The current choice index of a parameter (a plain one's rounded value; 0 when missing). */
    int getChoiceIndex (const juce::String& parameterId) const;
    /** The current choice's name, or the fallback for a parameter that is not a choice. */
    juce::String getChoiceName (const juce::String& parameterId, const juce::String& fallback) const;
    /** 0 serial, 1 parallel. */
    int getRouting() const;
    void setRouting (int routing);
    /** Sets a choice parameter in one gesture; nothing for the current index or one out of range. */
    void setChoiceIndex (const juce::String& parameterId, int index);
    void selectFilterType (bool filterA, int index);
    /** The balance knob's text: "A ONLY 50%  A->B 50%", "A 50%  B 50%", "A ONLY", "A->B", "B ONLY". */
    juce::String mixReadoutText (float balance) const;
    /** The menu of a filter's types, as the type chip opens it. */
    juce::PopupMenu makeTypeMenu (bool filterA) const;

    const juce::OwnedArray<SourceOrb>& getOrbs() const noexcept { return orbs; }
    bool areLabelsVisible() const noexcept { return labelsVisible; }
    juce::ToggleButton& getLabelsToggle() noexcept { return labelsToggle; }

    /** The period of the page's parameter polls while the clock is awake, in ms. */
    static constexpr int kTimerIntervalMs = 33;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

protected:
    juce::AudioProcessorValueTreeState& parameterState;

private:
    /** Follows the parameters automation may have moved. */
    void pollParameters();
    void showTypeMenu (bool filterA);
    void toggleLink();
    void layoutSourceOrbs();
    void applyThemeColours();
    void refreshRoutingButtons();
    void repaintArea (juce::Rectangle<int> area) { repaint (area.expanded (2)); }
    juce::String getSliderValueText (const juce::String& parameterId, juce::Slider& slider) const;

    // Painting (AdvancedFilterPanelPainting.cpp)
    void paintHeader (juce::Graphics&, const FilterCoreColours&) const;
    void paintFilterColumn (juce::Graphics&, const FilterCoreColours&, bool filterA);
    void paintRoutingColumn (juce::Graphics&, const FilterCoreColours&);
    void paintBottomStrip (juce::Graphics&, const FilterCoreColours&) const;

    AdvancedFilterGraph graph;
    juce::OwnedArray<SourceOrb> orbs;
    std::unique_ptr<FeatureHelpHotspot> helpHotspot;
    bool helpHotspotShown = false;
    std::unique_ptr<ModulatableKnob> cutoffA, resonanceA, driveA, cutoffB, resonanceB, driveB, balanceKnob;
    OmbrixNoteDnaPlainSlider envA, envB, keytrack;
    juce::TextButton serialButton { "SERIAL" }, parallelButton { "PARALLEL" };
    AdvancedFilterLabelsToggleLookAndFeel labelsLook;
    juce::ToggleButton labelsToggle;
    bool labelsVisible = true;
    std::vector<std::unique_ptr<PolledSliderAttachment>> sliderAttachments;
    std::array<OmbrixPlainSliderReadoutAdapter, 3> readouts;
    /** A choice the page paints, polled by its frames: automation may move it on the audio thread. */
    struct WatchedChoice
    {
        juce::RangedAudioParameter* parameter;
        juce::Rectangle<int> area;
        float lastValue;
    };
    std::vector<WatchedChoice> watchedChoices;
    FilterCoreCloseButton closeButton;
    int hoverZone = 0, pressedZone = 0;
    ActivityClock::Subscription polls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedFilterPanel)
};
} // namespace OMBRIX::UI
