/*
    GenesisMediumPanel: the medium Zovodev pane, a larger view of the mini
    panel's session. It holds no Zovodev state: every refresh redraws all
    controls from the view model's latest state, and every action goes back
    through the mini panel's GenesisPaneActions (both owned by the mini
    panel, which outlives the pane). The editor sizes, places and shows it,
    and may lend it the feedback controls.

    While Zovodev is locked (the welcome waits) the controls are disabled
    under a veil that carries the welcome and its two choices; MINI, x and
    Escape always work.
*/
#pragma once

#include "ui/zovodev/GenesisCandidateRow.h"
#include "ui/zovodev/GenesisViewModel.h"
#include "ui/zovodev/MaterialButton.h"
#include "ui/zovodev/PaneTitleDrag.h"
#include "ui/zovodev/PromptFocusWatch.h"
#include "ui/rendering/LayerStack.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace ombrix::intent
{
class GenesisMediumPanel : public juce::Component,
                           private juce::ChangeListener
{
public:
    using CandidateRow = GenesisCandidateRow;

    GenesisMediumPanel (GenesisViewModel& viewModel, GenesisPaneActions& actions);
    ~GenesisMediumPanel() override;

    /** The MINI button. */
    std::function<void()> onUseFull;
    /** The x button and Escape. */
    std::function<void()> onClose;
    /** Asked while the user drags the pane: the bounds it may take. */
    std::function<juce::Rectangle<int> (juce::Rectangle<int>)> onConstrainBounds;
    /** Runs at the end of every layout. */
    std::function<void()> onLayoutChanged;
    /** Fired after every drag step. */
    std::function<void()> onMoved;

    const GenesisViewModel& getViewModel() const noexcept { return viewModel; }
    GenesisPaneActions& getPaneActions() noexcept { return actions; }

    juce::Button& getCloseButton() noexcept { return closeButton; }
    juce::Button& getMiniButton() noexcept { return miniButton; }
    MaterialButton& getModeButton (int mode) noexcept { return modeButtons[(size_t) juce::jlimit (0, 2, mode)]; }
    juce::Button& getGenerateButton() noexcept { return generateButton; }
    juce::Button& getIdeaButton() noexcept { return ideaButton; }
    juce::Button& getActionButton (int i) noexcept { return *actionButtons()[(size_t) juce::jlimit (0, 3, i)]; }
    juce::Button& getStartCreatingButton() noexcept { return startCreatingButton; }
    juce::Button& getOptInButton() noexcept { return optInButton; }
    CandidateRow& getRow (int slot) noexcept { return rows[(size_t) juce::jlimit (0, 3, slot)]; }
    juce::TextEditor& getPromptEditor() noexcept { return promptEditor; }
    juce::TextEditor& getDetailsEditor() noexcept { return detailsEditor; }
    juce::Rectangle<float> getStatusArea() const noexcept { return statusArea; }
    juce::Rectangle<float> getActionsArea() const noexcept { return actionsArea; }
    juce::Rectangle<float> getDetailsArea() const noexcept { return detailsArea; }
    juce::Rectangle<float> getHeardArea() const noexcept { return heardArea; }

    /** Redraws every control from the view model's state. */
    void refresh();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    /** Off, the pane's own drawing goes straight into the picture at every paint, rather than
        through the layers it is kept in while it stays the same. */
    bool paintsThroughLayers = true;
    /** How many times the pane's own drawing has been drawn into its layers. */
    int getBodyLayerDrawings() const noexcept { return bodyLayers.getDrawings(); }
    int getBodyLayerCount() const noexcept { return bodyLayers.getLayerCount(); }

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;

private:
    /** The header, the mode row, the prompt, HEARD, the candidates, the status, the actions and the details,
        top down. */
    void layoutColumn();
    /** Sharing off: the opt-in in the header, or both choices on the welcome veil, which hides the views
        under it. */
    void placeWelcomeChoices();
    /** Tells each button the colour it lies on (the veil, the header band), so its text reads. */
    void setButtonGrounds();

    void changeListenerCallback (juce::ChangeBroadcaster*) override { refresh(); }
    std::array<MaterialButton*, 4> actionButtons() noexcept { return { &restoreButton, &detailsButton, &acceptButton, &saveButton }; }
    void requestClose();

    // Painting (GenesisMediumPanelPainting.cpp)
    void paintBody (juce::Graphics&);
    /** What the pane's own drawing shows, for its layers. */
    const OMBRIX::UI::CachedLayer::Key& bodyKey();
    void drawWell (juce::Graphics&, juce::Rectangle<float>, juce::Colour accent) const;
    void drawHeardStrip (juce::Graphics&) const;
    void drawStatusStrip (juce::Graphics&) const;
    void drawLockVeil (juce::Graphics&) const;
    juce::Rectangle<float> veilArea() const;
    static juce::Colour lockVeilColour();
    /** The header band's fill at a height, as its gradient lays it over the shell. */
    static juce::Colour headerBandAt (const GenesisPalette& palette, float y);

    GenesisViewModel& viewModel;
    GenesisPaneActions& actions;

    juce::TextEditor promptEditor;
    std::array<MaterialButton, 3> modeButtons { { MaterialButton ("Create"), MaterialButton ("Transform"), MaterialButton ("Library Seed") } };
    MaterialButton generateButton { "Generate Candidates" }, ideaButton { "Idea" }, miniButton { "MINI" }, closeButton { "x" };
    MaterialButton restoreButton, detailsButton, acceptButton, saveButton;
    std::array<CandidateRow, 4> rows;
    juce::TextEditor detailsEditor;
    MaterialButton startCreatingButton { "Start Creating" }, optInButton { "Share my sessions" };

    juce::Rectangle<float> promptArea, heardArea, statusArea, actionsArea, detailsArea;
    bool updating = false;
    OMBRIX::UI::LayerStack bodyLayers; ///< the pane's own drawing
    OMBRIX::UI::CachedLayer::Key bodyLayerKey;
    PaneTitleDrag titleDrag;
    PromptFocusWatch promptFocusWatch { *this, promptEditor, [this]
                                        { return promptArea.getSmallestIntegerContainer(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenesisMediumPanel)
};
} // namespace ombrix::intent
