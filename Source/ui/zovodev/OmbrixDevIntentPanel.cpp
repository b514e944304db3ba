#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include "intent/datalog/IntentDataFolder.h"
#include "processor/UiSettings.h"
#include "ui/zovodev/FloatingPanelChrome.h"

namespace ombrix::intent
{
namespace
{
constexpr int kEditCheckIntervalMs = 500;

const char* const kModeTooltips[] = { "Create makes a new sound from your prompt.",
                                      "Transform changes the current accepted sound. Accept a preview as Current first.",
                                      "Library Seed starts from a matching preset, then generates candidates." };
} // namespace

OmbrixDevIntentPanel::OmbrixDevIntentPanel (GenesisPanelSources s)
    : sources (std::move (s)),
      sound (*sources.sound),
      dataLogger (sources.dataFolder.getFullPathName().isNotEmpty() ? sources.dataFolder : getIntentDataFolder()),
      closeButton (makeCloseButton ("Close Zovodev", [this]
                                    {
                                        if (onClose)
                                            onClose(); }))
{
    setWantsKeyboardFocus (true);

    promptEditor.setTextToShowWhenEmpty ("Describe a sound...", juce::Colours::grey);
    promptEditor.setReturnKeyStartsNewLine (false);
    promptEditor.onTextChange = [this]
    {
        updateGenerateEnabled();
        updateAutoModeFromPrompt();
        refreshView();
    };
    promptEditor.onReturnKey = [this]
    { runGeneration(); };
    promptEditor.onEscapeKey = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (promptEditor);

    const char* const modeNames[] = { "Create", "Transform", "Library Seed" };
    for (int i = 0; i < 3; ++i)
    {
        auto& b = modeButtons[(size_t) i];
        b.setButtonText (modeNames[i]);
        b.setTooltip (kModeTooltips[i]);
        b.onClick = [this, i]
        { selectModeManually (i); };
        addAndMakeVisible (b);
    }

    generateButton.setTooltip ("Generate Zovodev candidates from the selected mode and shown base.");
    generateButton.onClick = [this]
    { runGeneration(); };
    restoreButton.onClick = [this]
    { transformInterlockShown ? restoreFromInterlock() : restorePreviousSound(); };
    detailsButton.onClick = [this]
    { transformInterlockShown ? cancelTransformInterlock() : setTechnicalDetailsShown (! technicalDetailsShown); };
    acceptButton.onClick = [this]
    { transformInterlockShown ? acceptAndGenerate() : acceptPreview(); };
    saveButton.onClick = [this]
    { openPresetSaveDialog(); };
    for (auto* b : { &generateButton, &restoreButton, &detailsButton, &acceptButton, &saveButton })
        addAndMakeVisible (*b);
    restoreButton.setEnabled (false);
    acceptButton.setEnabled (false);
    saveButton.setEnabled (false);

    feedbackButton.setTooltip ("Tell Zovodev how this candidate sounds");
    feedbackButton.onClick = [this]
    { setFeedbackPopoverOpen (! feedbackPopoverOpen); };
    addChildComponent (feedbackButton);

    startCreatingButton.onClick = [this]
    { acknowledgeWelcome(); };
    optInButton.setTooltip ("Share your Zovodev sessions to help Zovodev learn. You can stop at any time.");
    optInButton.onClick = [this]
    { enableParticipation(); };
    addChildComponent (startCreatingButton);
    addChildComponent (optInButton);

    detailsEditor.setMultiLine (true);
    detailsEditor.setReadOnly (true);
    detailsEditor.setFont (juce::Font (11.0f));
    addChildComponent (detailsEditor);
    addAndMakeVisible (*closeButton);

    participationEnabled = isGenesisParticipationEnabled();
    welcomeSeen = getUiSettingsFile().getBoolValue ("genesisWelcomeSeen", false);
    enableLogging();

    setMode (0, "Auto mode ready", true);
    updateGenerateEnabled();
    updateActionButtons();
    refreshChips();
    showTechnicalReport ("Ready. Describe a sound and generate four candidates.");
    updateGateVisibility();
    installPaneActions();
    refreshView();
    startTimer (kEditCheckIntervalMs);
}

OmbrixDevIntentPanel::~OmbrixDevIntentPanel()
{
    stopTimer();
    candidateManager.cancelGeneration();
    if (auto* host = feedbackButton.getParentComponent())
        host->removeChildComponent (&feedbackButton);
}

void OmbrixDevIntentPanel::setPanelActive (bool active)
{
    panelActive = active;
    if (! active)
        abandonGeneration(); // a closed panel takes no result
}

void OmbrixDevIntentPanel::setFeedbackHost (juce::Component* host)
{
    auto* target = host != nullptr ? host : this;
    if (feedbackButton.getParentComponent() != target)
        target->addChildComponent (feedbackButton);
    updateGateVisibility();
    layoutFeedbackControls();
}

void OmbrixDevIntentPanel::layoutFeedbackControls()
{
    if (auto* host = feedbackButton.getParentComponent())
    {
        if (host == this)
            feedbackButton.setBounds (getWidth() - 63 - 40, 8, 64, 20);
        else
            feedbackButton.setBounds (host->getWidth() - 80 - 40, 18, 68, 24);
        feedbackButton.setVisible (! isGated() && feedbackRowShown);
        feedbackButton.toFront (false);
    }
}

//==============================================================================
void OmbrixDevIntentPanel::paint (juce::Graphics& g)
{
    paintFloatingCard (g, *this);

    g.setColour (findColour (juce::Label::textColourId));
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText ("OMBRIX GENESIS", 48, 7, 200, 14, juce::Justification::centredLeft);
    if (! isGated())
    {
        g.setFont (juce::Font (9.0f));
        g.drawText (modeDecisionText, 48, 23, 240, 12, juce::Justification::centredLeft);
    }

    if (! welcomeSeen)
    {
        g.setFont (juce::Font (13.0f));
        g.drawFittedText ("Zovodev grows with every sound.\nDescribe a sound and get four candidates to try on your patch.\n"
                          "Zovodev is an online feature. See how your data is handled in our Privacy Policy.",
                          getLocalBounds().reduced (20, 48).withTrimmedBottom (60), juce::Justification::centredTop, 6);
        return;
    }

    if (! participationEnabled)
    {
        g.setFont (juce::Font (10.0f));
        g.drawText ("Sharing is off: nothing leaves this computer.", 12, getHeight() - 24, getWidth() - 180, 16,
                    juce::Justification::centredLeft);
    }

    for (int i = 0; i < 4; ++i)
    {
        const auto& card = viewModel.state.cards[(size_t) i];
        const auto r = cardBounds[(size_t) i];
        g.setColour (card.accentColour.withAlpha (card.hasCandidate ? 0.8f : 0.25f));
        g.drawRoundedRectangle (r.reduced (1.0f), 4.0f, card.state == GenesisCardState::previewing ? 2.0f : 1.0f);
        g.setFont (juce::Font (10.0f));
        g.drawFittedText (card.displayName, r.reduced (4.0f).toNearestInt(), juce::Justification::centred, 2);
    }

    g.setColour (statusIsError ? juce::Colour (0xffff4535) : (statusIsNotice ? juce::Colour (0xffff6b14) : juce::Colour (0xff14c7e6)));
    g.setFont (juce::Font (10.0f));
    g.drawFittedText (compactStatusText (statusText), statusArea.toNearestInt(), juce::Justification::centredLeft, 2);
}

void OmbrixDevIntentPanel::resized()
{
    placeCloseButton (*closeButton, *this);
    auto area = getLocalBounds().reduced (12).withTrimmedTop (32);

    startCreatingButton.setBounds (getLocalBounds().withSizeKeepingCentre (140, 28).withY (getHeight() - 48));

    auto promptRow = area.removeFromTop (28);
    generateButton.setBounds (promptRow.removeFromRight (90));
    promptRow.removeFromRight (6);
    promptEditor.setBounds (promptRow);
    area.removeFromTop (6);

    auto modeRow = area.removeFromTop (22);
    for (auto& b : modeButtons)
        b.setBounds (modeRow.removeFromLeft (96).reduced (2, 0));
    area.removeFromTop (8);

    auto cardsRow = area.removeFromTop (56).toFloat();
    const auto cardWidth = cardsRow.getWidth() / 4.0f;
    for (auto& r : cardBounds)
        r = cardsRow.removeFromLeft (cardWidth).reduced (3.0f, 0.0f);
    area.removeFromTop (8);

    auto actionsRow = area.removeFromTop (24);
    const auto actionWidth = actionsRow.getWidth() / 4;
    for (auto* b : { &restoreButton, &detailsButton, &acceptButton, &saveButton })
        b->setBounds (actionsRow.removeFromLeft (actionWidth).reduced (2, 0));
    area.removeFromTop (6);

    statusArea = area.removeFromTop (28).toFloat();
    optInButton.setBounds (getWidth() - 162, getHeight() - 30, 150, 22);
    if (technicalDetailsShown)
        detailsEditor.setBounds (area.withTrimmedBottom (28));

    layoutFeedbackControls();
}

//==============================================================================
void OmbrixDevIntentPanel::mouseDown (const juce::MouseEvent& event)
{
    dragging = false;
    if (const auto card = cardAt (event.position); card >= 0 && ! isGated())
    {
        if (event.mods.isPopupMenu())
            showCandidateMenu (card);
        else
            previewCandidate (card);
        return;
    }
    dragger.startDraggingComponent (this, event);
}

void OmbrixDevIntentPanel::mouseDrag (const juce::MouseEvent& event)
{
    if (cardAt (event.mouseDownPosition) >= 0)
        return;
    dragging = true;
    dragger.dragComponent (this, event, nullptr);
    if (onConstrainBounds)
        setBounds (onConstrainBounds (getBounds()));
}

void OmbrixDevIntentPanel::mouseUp (const juce::MouseEvent&)
{
    if (dragging && onMoved)
        onMoved();
    dragging = false;
}

void OmbrixDevIntentPanel::mouseMove (const juce::MouseEvent& event)
{
    const auto card = cardAt (event.position);
    if (card == hoveredCandidateIndex)
        return;
    hoveredCandidateIndex = card;
    hoveredCandidateTooltip = card >= 0 ? viewModel.state.cards[(size_t) card].description : juce::String();
    repaint();
}

void OmbrixDevIntentPanel::mouseExit (const juce::MouseEvent&)
{
    if (hoveredCandidateIndex < 0)
        return;
    hoveredCandidateIndex = -1;
    hoveredCandidateTooltip.clear();
    repaint();
}

bool OmbrixDevIntentPanel::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
    {
        runGeneration();
        return true;
    }
    if (key == juce::KeyPress::escapeKey)
    {
        if (onClose)
            onClose();
        return true;
    }
    return false;
}
} // namespace ombrix::intent
