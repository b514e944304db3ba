/*
    ForgeLiveDeepControl: one row of a Diver Uror shaping section's deep
    bank, editing one engine control: a slider on the slot's host parameter
    for a continuous control, one button per choice for 1 to 4 choices, a
    combo box for more. A continuous control that may be modulated also
    takes dropped modulation sources as routes to its Diver Uror
    destination and draws up to three route rows under its slider, whose
    depth can be dragged (one gesture on the route's depth parameter) and
    whose double-click removes the route, with a marker at the engine's
    modulated value. An engine without a deep bank shows its position
    control alone in this form, with a ruler under it.
*/
#pragma once

#include "engine/forge/RdnaRecords.h"
#include "ui/modulation/ModulationManager.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace OMBRIX::UI
{
class ForgeLiveShapingSection;

class ForgeLiveDeepControl : public juce::Component, public juce::SettableTooltipClient, public juce::DragAndDropTarget
{
public:
    /** Most route rows a control shows. */
    static constexpr int kMaxRouteRows = 3;

    ForgeLiveDeepControl (ForgeLiveShapingSection& section, const obdna::RdnaControlSpec& spec, int index, bool positionControl);
    ~ForgeLiveDeepControl() override;

    /** Reads the control's value from its bound parameter (its default where none is bound) into the
        widgets, without writing back, and into the value text. */
    void refreshValue();

    /** Continuous, not structural, and under a route source (the editor). */
    bool isModulationTarget() const;
    /** The routes to the control's destination, the first three at most. */
    ModulationManager::RouteList currentRoutes() const;
    /** Repaints the route rows (with room for the handles) while there are routes. */
    void repaintRouteArea();

    const obdna::RdnaControlSpec& getSpec() const noexcept { return spec; }
    int getIndex() const noexcept { return index; }
    int getDestination() const noexcept;
    const juce::String& getValueText() const noexcept { return valueText; }
    juce::Slider& getSlider() noexcept { return slider; }
    juce::ComboBox& getComboBox() noexcept { return comboBox; }
    int getNumChoiceButtons() const noexcept { return (int) choiceButtons.size(); }
    /** The top of route row i. */
    float rowTop (int row) const noexcept;
    /** The x at which the slider draws the proportion (0..1). */
    float valueToX (float proportion);

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

private:
    float rowThickness() const noexcept;
    /** Where the route's depth takes the slider's value, as an x. */
    float modulatedX (const ModulationManager::RouteInfo& route);
    /** The route row under the point (its handle only, when asked), or -1. */
    int hitTestRow (juce::Point<float> point, bool handleOnly);
    juce::RangedAudioParameter* depthParameterOf (int row) const;
    bool mayBeModulatedBy (int source) const;

    ForgeLiveShapingSection& section;
    obdna::RdnaControlSpec spec;
    int index;
    bool positionControl;
    juce::Slider slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    juce::ComboBox comboBox;
    std::vector<std::unique_ptr<juce::TextButton>> choiceButtons;
    juce::Rectangle<int> labelBounds, routeArea;
    juce::String valueText;
    bool updating = false;
    bool dragHover = false;
    int dragRoute = -1;
    /** The depth parameter the running row drag holds a gesture on. */
    juce::String dragDepthId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLiveDeepControl)
};
} // namespace OMBRIX::UI
