/*
    GenesisMediumPanel: the compact Zovodev pane, a smaller view of the full
    panel's view model, acting only through the full panel's pane actions
    (both owned by the full panel, which outlives the pane). The editor
    shows and hides it, places it like the full panel, and may host the
    full panel's feedback controls in it. It paints its card and a close
    control (top right) that fires onClose.
*/
#pragma once

#include "ui/zovodev/GenesisViewModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix::intent
{
class GenesisMediumPanel : public juce::Component
{
public:
    GenesisMediumPanel (GenesisViewModel& viewModel, GenesisPaneActions& actions);
    ~GenesisMediumPanel() override;

    std::function<void()> onUseFull;
    /** The pane's close control. */
    std::function<void()> onClose;
    /** Asked while the user drags the pane: the bounds it may take. */
    std::function<juce::Rectangle<int> (juce::Rectangle<int>)> onConstrainBounds;
    /** The preferred size or layout changed. */
    std::function<void()> onLayoutChanged;
    /** Fired after the user moved the pane. */
    std::function<void()> onMoved;

    const GenesisViewModel& getViewModel() const noexcept { return viewModel; }
    GenesisPaneActions& getPaneActions() noexcept { return actions; }

    /** The close control; it fires onClose. */
    juce::Button& getCloseButton() noexcept { return *closeButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    GenesisViewModel& viewModel;
    GenesisPaneActions& actions;
    std::unique_ptr<juce::Button> closeButton;
    juce::ComponentDragger dragger;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenesisMediumPanel)
};
} // namespace ombrix::intent
