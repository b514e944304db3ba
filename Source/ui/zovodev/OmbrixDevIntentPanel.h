/*
    OmbrixDevIntentPanel: the full Zovodev panel, owner of the Zovodev view
    model that the compact pane shares. The editor places it inside its
    content or on the desktop as a window of its own, reads the flags below
    for its preferred size, and moves its feedback controls to whichever
    panel is in use. The user drags it by its body; the editor keeps it
    inside its container through onConstrainBounds. It paints its card
    and a close control (top right) that fires onClose. The prompt,
    candidate comparison and feedback flow grow here.
*/
#pragma once

#include "ui/zovodev/IntentViewModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix::intent
{
class OmbrixDevIntentPanel : public juce::Component
{
public:
    OmbrixDevIntentPanel();
    ~OmbrixDevIntentPanel() override;

    //==============================================================================
    std::function<void()> onClose;
    /** The preferred size changed. */
    std::function<void()> onLayoutChanged;
    std::function<void()> onUseCompact;
    std::function<void()> onSavePreset;
    /** Asked while the user drags the panel: the bounds it may take. */
    std::function<juce::Rectangle<int> (juce::Rectangle<int>)> onConstrainBounds;
    /** Fired after the user moved the panel. */
    std::function<void()> onMoved;

    //==============================================================================
    // State the editor reads for the preferred size
    bool participationEnabled = true;
    bool welcomeSeen = false;
    bool feedbackRowShown = false;
    bool feedbackPopoverOpen = false;

    /** Whether the technical details are shown (held by the view model). */
    bool isTechnicalDetailsShown() const noexcept { return viewModel.technicalDetailsShown; }

    /** The view model the compact pane shares. */
    IntentViewModel& getViewModel() noexcept { return viewModel; }

    /** Re-reads the "genesisParticipationEnabled" and "genesisWelcomeSeen" settings. */
    void refreshParticipationSetting();

    /** Moves the feedback button into the host (null: the panel itself) and lays it out. */
    void setFeedbackHost (juce::Component* host);
    juce::Component* getFeedbackHost() const noexcept { return feedbackButton.getParentComponent(); }

    /** Places the feedback button for the host's current size. */
    void layoutFeedbackControls();

    /** After a preset save: clears the accepted-state tracking. */
    void handlePresetSaved() {}

    /** Records whether the panel is shown. */
    void setPanelActive (bool active) { panelActive = active; }
    bool isPanelActive() const noexcept { return panelActive; }

    /** The close control; it fires onClose. */
    juce::Button& getCloseButton() noexcept { return *closeButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    IntentViewModel viewModel;
    juce::TextButton feedbackButton { "Feedback" };
    std::unique_ptr<juce::Button> closeButton;
    juce::ComponentDragger dragger;
    bool panelActive = false;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixDevIntentPanel)
};
} // namespace ombrix::intent
