/*
 * Builds the full Zovodev panel, lays it out and turns mouse and key input into generation,
 * preview and accept calls. The constructor wires the controls first, then reads the stored
 * settings, loads a starter prompt and refreshes the view. Layout sets the child bounds together
 * with the area and card rectangles. While the panel is gated, the layout shrinks to the welcome
 * buttons, and card clicks and the panel's own Return key start nothing. Deactivating or
 * destroying the panel leaves a preview that is still in force.
 */
#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include "intent/datalog/IntentDataFolder.h"
#include "processor/UiSettings.h"
#include "ui/zovodev/GenesisPanelGeometry.h"
#include "ui/zovodev/GenesisStarterPrompts.h"
#include "ui/modulation/BlittedComponentImage.h"

using namespace OMBRIX::Processor;

namespace ombrix::intent
{
namespace
{
// Period of the timer that the constructor starts as its last step and the destructor stops as its
// first: two ticks a second.
constexpr int kEditCheckIntervalMs = 500;

// Indexed by mode number in the constructor's loop, so the order has to stay that of the modes.
const char* const kModeTooltips[] = { "Create makes a new sound from your prompt.",
                                      "Transform changes the current accepted sound. Accept a preview as Current first.",
                                      "Library Seed starts from a matching preset, then generates candidates." };
} // namespace

// C++ initialises members in the order of their declaration, so sources has to be declared before
// sound and dataLogger, which both read it. The sound pointer is dereferenced here without a test
// and must not be null; sources keeps the object alive for the panel.
OmbrixDevIntentPanel::OmbrixDevIntentPanel (GenesisPanelSources s)
    : sources (std::move (s)),
      sound (*sources.sound),
      dataLogger (sources.dataFolder.getFullPathName().isNotEmpty() ? sources.dataFolder : getIntentDataFolder())
{
    // Lets the panel itself take Return and Escape in keyPressed() when the prompt does not have
    // the focus.
    setWantsKeyboardFocus (true);

    using namespace genesis_tones;
    promptEditor.setTextToShowWhenEmpty ("Describe a sound...", mutedText.withAlpha (0.48f));
    // With this off, Return reaches onReturnKey below instead of inserting a line break.
    promptEditor.setReturnKeyStartsNewLine (false);
    promptEditor.setSelectAllWhenFocused (false);
    promptEditor.setScrollbarsShown (false);
    promptEditor.setBorder ({});
    promptEditor.setIndents (6, 2);
    // The editor shows no box of its own; resized() insets it by 8 and 6 pixels within promptArea.
    promptEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    promptEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    promptEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    promptEditor.setColour (juce::TextEditor::textColourId, lightText.withAlpha (0.88f));
    promptEditor.setColour (juce::TextEditor::highlightColourId, cyan.withAlpha (0.3f));
    promptEditor.setColour (juce::TextEditor::highlightedTextColourId, lightText);
    promptEditor.onTextChange = [this]
    {
        // A text change made while settingPromptProgrammatically is set does not count as the
        // user's edit. The updates below run either way.
        if (! settingPromptProgrammatically)
            promptEditedByUser = true;
        updateGenerateEnabled();
        updateAutoModeFromPrompt();
        refreshView();
    };
    promptEditor.onReturnKey = [this]
    { runGeneration(); };
    promptEditor.onEscapeKey = [this]
    {
        // The callbacks to the owner are optional, so each is tested before its call; without one,
        // Escape does nothing.
        if (onClose)
            onClose();
    };
    addAndMakeVisible (promptEditor);

    for (int i = 0; i < 3; ++i)
    {
        auto& b = modeButtons[(size_t) i];
        // Icons 1 to 3 belong to the modes, 4 to 9 to the action buttons below and 10 to the close
        // button.
        b.setLook (RailButton::accent, i + 1, true, false);
        b.setTooltip (kModeTooltips[i]);
        b.onClick = [this, i]
        { selectModeManually (i); };
        addAndMakeVisible (b);
    }

    generateButton.setLook (RailButton::accent, 4, true, false);
    generateButton.setTooltip ("Generate Zovodev candidates from the selected mode and shown base.");
    generateButton.onClick = [this]
    { runGeneration(); };
    ideaButton.setLook (RailButton::neutral, 5, true, false);
    ideaButton.setTooltip ("Try another starter prompt");
    ideaButton.onClick = [this]
    { loadNextStarterIdea(); };
    restoreButton.setLook (RailButton::neutral, 6, true, false);
    restoreButton.setTooltip ("Leave preview and return to the previous sound.");
    restoreButton.onClick = [this]
    { leavePreview(); };
    detailsButton.setLook (RailButton::accent, 7, true, false);
    detailsButton.setTooltip ("Show technical Zovodev diagnostics. Normal workflow does not require this.");
    // This button has two jobs, chosen at the moment of the click: while the Transform interlock
    // shows it cancels that, otherwise it toggles the technical details.
    detailsButton.onClick = [this]
    { transformInterlockShown ? cancelTransformInterlock() : setTechnicalDetailsShown (! technicalDetailsShown); };
    acceptButton.setLook (RailButton::primary, 8, true, false);
    acceptButton.setTooltip ("Commit this preview as the current Zovodev sound. Transform will use it as the base.");
    // Shares its place in the same way: during the interlock a click goes to acceptAndGenerate(),
    // otherwise to a plain accept.
    acceptButton.onClick = [this]
    { transformInterlockShown ? acceptAndGenerate() : acceptPreview(); };
    saveButton.setLook (RailButton::primary, 9, true, false);
    saveButton.setTooltip ("Save the accepted current sound to your preset library.");
    saveButton.onClick = [this]
    { openPresetSaveDialog(); };
    for (auto* b : { &generateButton, &ideaButton, &restoreButton, &detailsButton, &acceptButton, &saveButton })
        addAndMakeVisible (*b);
    restoreButton.setEnabled (false);
    acceptButton.setEnabled (false);
    saveButton.setEnabled (false);

    feedbackButton.onClick = [this]
    { setFeedbackPopoverOpen (! feedbackPopoverOpen); };
    // Added hidden, because layoutFeedbackControls() decides about visibility and
    // setFeedbackHost() may move the button to another parent.
    addChildComponent (feedbackButton);
    feedbackPopover.onSend = [this] (const juce::String& sentiment, const juce::StringArray& tags, const juce::String& text)
    { submitFeedback (sentiment, tags, text); };
    feedbackPopover.onClose = [this]
    { setFeedbackPopoverOpen (false); };
    feedbackPopover.onSizeChanged = [this]
    {
        layoutFeedbackControls();
        if (onLayoutChanged)
            onLayoutChanged();
        // Called directly because JUCE calls it only when the size really changes, while the
        // details box depends on the popover's height even in a panel of unchanged size.
        resized();
        repaint();
    };
    addChildComponent (feedbackPopover);

    mediumButton.setTooltip ("Switch to Medium Zovodev panel");
    mediumButton.onClick = [this]
    {
        if (onUseCompact)
            onUseCompact();
    };
    addAndMakeVisible (mediumButton);
    closeButton.setLook (RailButton::neutral, 10, false, true);
    closeButton.setName ("Close");
    closeButton.setTooltip ("Close OMBRIX GENESIS");
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);

    detailsEditor.setMultiLine (true, true);
    detailsEditor.setReadOnly (true);
    detailsEditor.setScrollbarsShown (true);
    detailsEditor.setCaretVisible (false);
    detailsEditor.setFont (juce::Font (11.0f));
    detailsEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour::fromFloatRGBA (0.01f, 0.014f, 0.02f, 0.84f));
    detailsEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    detailsEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    detailsEditor.setColour (juce::TextEditor::textColourId, lightText.withAlpha (0.76f));
    addChildComponent (detailsEditor);

    startCreatingButton.setLook (RailButton::primary, 0, false, false);
    startCreatingButton.onClick = [this]
    { acknowledgeWelcome(); };
    optInButton.setLook (RailButton::primary, 0, false, false);
    optInButton.setTooltip ("Share your Zovodev sessions to help Zovodev learn. You can stop at any time.");
    optInButton.onClick = [this]
    { enableParticipation(); };
    addChildComponent (startCreatingButton);
    addChildComponent (optInButton);

    participationEnabled = isGenesisParticipationEnabled();
    // A missing entry counts as not seen.
    welcomeSeen = getUiSettingsFile().getBoolValue ("genesisWelcomeSeen", false);
    enableLogging();

    setMode (0, "Auto mode ready", true);
    // Building a panel uses up one starter: the cursor is advanced and saved here, so the next
    // panel built opens with the following one.
    loadStarterPrompt (nextStarterPromptIndex (getUiSettingsFile()), false);
    updateGenerateEnabled();
    updateActionButtons();
    refreshChips();
    showTechnicalReport ("Ready. Describe a sound and generate four candidates.");
    updateGateVisibility();
    installPaneActions();
    refreshView();
    // The panel floats over views that animate while a note sounds: each of their frames repaints
    // under it, and the window lays the panel again over them. It and its children are laid from
    // one kept picture, drawn again only where they repaint themselves; its opaque parts (the boxes,
    // the buttons) are copied over the frame beneath rather than blended.
    setCachedComponentImage (new OMBRIX::UI::BlittedComponentImage (*this, OMBRIX::UI::BlittedComponentImage::OpaqueParts::copied));
    startTimer (kEditCheckIntervalMs);
}

OmbrixDevIntentPanel::~OmbrixDevIntentPanel()
{
    stopTimer();
    // The editor going closes the panel too: a preview still in force gives way to the sound before it, which
    // no later panel could bring back. The editor's callbacks are not called while it goes.
    if (sound.isPreviewActive())
    {
        onClose = onLayoutChanged = onUseCompact = onSavePreset = onMoved = nullptr;
        onConstrainBounds = nullptr;
        leavePreview();
    }
    // A card menu must not outlive the panel it acts on.
    if (candidateMenuOpen)
        juce::PopupMenu::dismissAllActiveMenus();
    candidateManager.cancelGeneration();
    // The controls may be lent to the medium pane: take them back from whoever holds them.
    for (juce::Component* c : { (juce::Component*) &feedbackButton, (juce::Component*) &feedbackPopover })
        if (auto* host = c->getParentComponent())
            host->removeChildComponent (c);
}

// Activating only records the flag. Deactivating also ends what is in flight, first a running
// generation and then a preview on the live sound.
void OmbrixDevIntentPanel::setPanelActive (bool active)
{
    panelActive = active;
    if (active)
        return;

    abandonGeneration(); // a closed panel takes no result
    // Nor does it keep a sound nobody chose: the live sound and the header's name agree again.
    if (sound.isPreviewActive())
        leavePreview();
}

// Lends the feedback button and popover to another component, or takes them back when host is
// null. JUCE removes a child from its old parent when it is added to a new one, so no explicit
// removal is needed. The layout is redone because bounds are relative to the parent.
void OmbrixDevIntentPanel::setFeedbackHost (juce::Component* host)
{
    auto* target = host != nullptr ? host : this;
    if (feedbackButton.getParentComponent() != target)
        target->addChildComponent (feedbackButton);
    if (feedbackPopover.getParentComponent() != target)
        target->addChildComponent (feedbackPopover);
    updateGateVisibility();
    layoutFeedbackControls();
}

void OmbrixDevIntentPanel::layoutFeedbackControls()
{
    if (auto* host = feedbackButton.getParentComponent())
    {
        const auto p = feedbackPopover.preferredHeight();
        if (host == this)
        {
            // Sits between the other two header buttons with 5 pixels on either side: at width 600
            // the medium button spans 492 to 532, this one 537 to 561 and the close button 566 to
            // 590.
            feedbackButton.setBounds (getWidth() - 63, 8, 24, 20);
            if (feedbackPopoverOpen)
            {
                const auto b = juce::jmax (0, getHeight() - 16);
                const auto q = juce::jmin (p, b);
                // Anchored 8 pixels above the bottom edge and cut to the panel's height less 16.
                // In a panel 300 high, a preferred height of 120 gives y 172; one of 400 is cut to
                // 284 and starts at y 8.
                feedbackPopover.setBounds (10, b - q + 8, juce::jmax (0, getWidth() - 20), q);
                feedbackPopover.toFront (false);
            }
        }
        else
        {
            const auto hw = host->getWidth();
            feedbackButton.setBounds (hw - 80, 18, 28, 24);
            if (feedbackPopoverOpen)
            {
                // Width follows the host within limits: a host 400 wide gives 364 at x 18, one 600
                // wide gives 420 at x 162.
                const auto pw = juce::jlimit (260, 420, hw - 36);
                feedbackPopover.setBounds (hw - pw - 18, 48, pw, p);
                feedbackPopover.toFront (false);
            }
        }
        // The gate overrides both flags without clearing them here.
        feedbackButton.setVisible (! isGated() && feedbackRowShown);
        feedbackPopover.setVisible (! isGated() && feedbackPopoverOpen);
        // Raised after the popover, so the button stays on top of it. The argument false leaves
        // the keyboard focus where it is.
        feedbackButton.toFront (false);
    }
}

// Works from top to bottom. Each row and each gap takes the smaller of its wanted height and what
// is left, so in a low panel the lower rows shrink to zero instead of going negative. All rows
// down to the status line fit in full from a height of 270; anything beyond that can go to the
// details box.
void OmbrixDevIntentPanel::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    mediumButton.setBounds (roundEven (W - 108.0f), 8, 40, 20);
    closeButton.setBounds (roundEven (W - 34.0f), 8, 24, 20);

    // Ten pixels stay free above and below. A height of 300 gives h0 280, a header of 34, top 44
    // and 246 left for the rows.
    const auto h0 = juce::jmax (0.0f, H - 20.0f);
    const auto header = juce::jmin (h0, 34.0f);
    const auto top = header + 10.0f;
    const auto rest = h0 - header;
    const auto f = juce::jmax (0.0f, W - 24.0f);
    const auto x0 = 12.0f;

    // Gated, only the two welcome buttons are placed, at the bottom of the area: a height of 200
    // puts them at y 150. The early return leaves the other controls and areas with their previous
    // bounds.
    if (isGated())
    {
        const auto u = juce::jmax (0.0f, rest - 12.0f);
        const auto bh = juce::jmin (u, 34.0f);
        const auto y = roundEven (top + 6.0f + u - bh);
        const auto v = juce::jmax (0.0f, f - 16.0f);
        const auto w1 = juce::jmin (v, 132.0f);
        startCreatingButton.setBounds (20, y, roundEven (w1), roundEven (bh));
        optInButton.setBounds (roundEven (w1 + 20.0f), y, roundEven (juce::jmin (v - w1, 154.0f)), roundEven (bh));
        return;
    }

    // Open with sharing off: the opt-in sits in the header, above the notice line.
    optInButton.setBounds (roundEven (W - 256.0f), 6, 144, 16);

    const auto rowH = juce::jmin (rest, 27.0f);
    // Three columns with two gaps of 6: a width of 480 gives f 456 and columns of 148 at x 12, 166
    // and 320.
    const auto cw = (f - 12.0f) / 3.0f;
    for (int i = 0; i < 3; ++i)
        modeButtons[(size_t) i].setBounds (roundEven (x0 + (float) i * (cw + 6.0f)), roundEven (top), roundEven (cw), roundEven (rowH));

    const auto g1 = juce::jmin (rest - rowH, 9.0f);
    auto r = rest - rowH - g1;
    const auto ph = juce::jmin (r, 36.0f);
    // The fixed widths are taken off first and the prompt gets the rest. At width 480 Generate
    // takes 88 at x 380, Idea 40 at x 332, and 314 remain for the prompt box.
    const auto gw = juce::jmin (f, 88.0f);
    const auto c = f - gw - juce::jmin (f - gw, 8.0f);
    const auto iw = juce::jmin (c, 40.0f);
    const auto pw = c - iw - juce::jmin (c - iw, 6.0f);
    const auto py = top + rowH + g1;
    promptArea = { x0, py, pw, ph };
    promptEditor.setBounds (roundEven (x0) + 8, roundEven (py) + 6, juce::jmax (0, roundEven (pw) - 16), juce::jmax (0, roundEven (ph) - 12));
    ideaButton.setBounds (roundEven (x0 + c - iw), roundEven (py) + 1, juce::jmax (0, roundEven (iw)), juce::jmax (0, roundEven (ph) - 2));
    generateButton.setBounds (roundEven (x0 + f - gw), roundEven (py) + 1, juce::jmax (0, roundEven (gw)), juce::jmax (0, roundEven (ph) - 2));

    r -= ph;
    const auto g2 = juce::jmin (r, 8.0f);
    r -= g2;
    const auto hh = juce::jmin (r, 26.0f);
    const auto hy = py + ph + g2;
    heardArea = { x0, hy, f, hh };

    r -= hh;
    const auto g3 = juce::jmin (r, 8.0f);
    r -= g3;
    const auto ch = juce::jmin (r, 60.0f);
    const auto cw2 = juce::jmin (f, 180.0f);
    const auto cy = hy + hh + g3;
    candidatesArea = { x0, cy, cw2, ch };
    const auto g4 = juce::jmin (f - cw2, 12.0f);
    actionsArea = { x0 + cw2 + g4, cy, f - cw2 - g4, ch };
    for (int i = 0; i < 4; ++i)
        cardBounds[(size_t) i] = { x0 + 8.0f + 42.0f * (float) i, cy + 18.0f, 34.0f, 34.0f };
    layoutActionButtons (x0 + cw2 + g4 + 8.0f, cy + 14.0f, f - cw2 - g4);

    r -= ch;
    const auto g5 = juce::jmin (r, 8.0f);
    r -= g5;
    const auto sh = juce::jmin (r, 34.0f);
    const auto sy = cy + ch + g5;
    statusArea = { x0, sy, f, sh };

    if (technicalDetailsShown)
    {
        const auto g6 = juce::jmin (r - sh, 9.0f);
        auto dh = r - sh - g6;
        // Keeps the details clear of the popover at the panel's bottom: of 200 pixels, a popover
        // of 120 and its gap of 8 leave 72.
        if (feedbackPopoverOpen)
            dh -= juce::jmin (dh, feedbackPopoverHeight() + 8.0f);
        detailsEditor.setBounds (roundEven (x0), roundEven (sy + sh + g6), roundEven (f), roundEven (dh));
    }

    layoutFeedbackControls();
}

// Divides one row among four buttons. The first three take fixed shares of the width without
// margins and gaps; a negative share marks the last, which takes whatever remains. A width of 264
// gives m 248 and s 233, hence about 60.6, 39.6, 79.2 and 53.6.
void OmbrixDevIntentPanel::layoutActionButtons (float x, float y, float width)
{
    const auto m = width - 16.0f;
    const auto s = juce::jmax (0.0f, m - 15.0f);
    auto remaining = m;
    const std::pair<RailButton*, float> shares[] = { { &restoreButton, 0.26f }, { &detailsButton, 0.17f }, { &acceptButton, 0.34f }, { &saveButton, -1.0f } };
    for (const auto& [button, share] : shares)
    {
        const auto w = share < 0.0f ? remaining : juce::jmin (remaining, share * s);
        // Only the bounds are rounded; x itself stays fractional, so rounding errors do not add up
        // along the row.
        button->setBounds (roundEven (x), roundEven (y), roundEven (w), 32);
        remaining -= w;
        const auto gap = juce::jmin (remaining, 5.0f);
        remaining -= gap;
        x += w + gap;
    }
}

//==============================================================================
void OmbrixDevIntentPanel::mouseDown (const juce::MouseEvent& event)
{
    // Ends a drag left over from an earlier press, since the card branch below returns without
    // beginning a new one.
    titleDrag.end();
    // A gated panel ignores its cards but can still be dragged by the title.
    if (! isGated())
    {
        if (const auto card = cardAt (event.position); card >= 0)
        {
            if (event.mods.isPopupMenu())
                showCandidateMenu (card);
            else
                previewCandidate (card);
            return;
        }
    }

    // The title band, left of the header's buttons.
    titleDrag.begin (*this, event, { (float) juce::jmax (0, getWidth() - 72), 36.0f });
}

void OmbrixDevIntentPanel::mouseDrag (const juce::MouseEvent& event)
{
    // follow() runs first, so the panel moves even when onMoved is not set; onMoved hears only of
    // moves that follow() reports.
    if (titleDrag.follow (*this, event, onConstrainBounds) && onMoved)
        onMoved();
}

void OmbrixDevIntentPanel::mouseUp (const juce::MouseEvent&)
{
    titleDrag.end();
}

void OmbrixDevIntentPanel::mouseMove (const juce::MouseEvent& event)
{
    const auto card = cardAt (event.position);
    // Movement within one card, or outside them all, ends here and costs no repaint.
    if (card == hoveredCandidateIndex)
        return;
    hoveredCandidateIndex = card;
    // The index is tested first because -1 would reach far outside the array. The text comes from
    // the view state last published.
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
        if (! isGated())
            runGeneration();
        // Return counts as handled even while gated; otherwise JUCE would offer the key to the
        // parent components.
        return true;
    }
    if (key == juce::KeyPress::escapeKey)
    {
        if (onClose)
            onClose();
        return true;
    }
    // Other keys are left to the parents.
    return false;
}
} // namespace ombrix::intent
