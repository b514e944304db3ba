/*
 * Builds the medium pane's controls, fills them from the view model and lays them out. Clicks go
 * out through the callbacks in actions, and data comes in through refresh(), which copies
 * viewModel.state into the children, then lays out and repaints. resized() runs three steps in a
 * fixed order: layoutColumn() sets bounds, placeWelcomeChoices() uses them to decide what the veil
 * hides, and setButtonGrounds() reads the final positions. The title strip drags the pane, and the
 * close button and Escape both end in requestClose().
 */
#include "ui/zovodev/GenesisMediumPanel.h"

#include "ui/zovodev/GenesisPanelGeometry.h"
#include "ui/modulation/BlittedComponentImage.h"

namespace ombrix::intent
{
namespace
{
using namespace genesis_tones;

const juce::Colour grey = mutedText;

void run (const std::function<void()>& f)
{
    // Callbacks may be left unset, and calling an empty std::function throws.
    if (f)
        f();
}

} // namespace

GenesisMediumPanel::GenesisMediumPanel (GenesisViewModel& model, GenesisPaneActions& paneActions)
    : viewModel (model),
      actions (paneActions)
{
    setWantsKeyboardFocus (true);

    promptEditor.setMultiLine (false);
    promptEditor.setReturnKeyStartsNewLine (false);
    promptEditor.setTextToShowWhenEmpty ("Describe a sound...", juce::Colours::grey.withAlpha ((juce::uint8) 140));
    promptEditor.setBorder ({});
    promptEditor.setIndents (10, 2);
    promptEditor.setScrollbarsShown (false);
    promptEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    promptEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    promptEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    promptEditor.setColour (juce::TextEditor::textColourId, lightText.withAlpha (0.94f));
    // The flag is set while refresh() writes the model's values, so that text is not reported back
    // as if it had been typed.
    promptEditor.onTextChange = [this]
    {
        if (! updating && actions.promptChanged)
            actions.promptChanged (promptEditor.getText());
    };
    promptEditor.onReturnKey = [this]
    { run (actions.generate); };
    // The editor consumes Escape while it has the focus, so the pane's keyPressed() would not see
    // it.
    promptEditor.onEscapeKey = [this]
    { requestClose(); };
    addAndMakeVisible (promptEditor);

    for (int i = 0; i < 3; ++i)
    {
        auto& b = modeButtons[(size_t) i];
        b.setLook (cyan, i + 1, true, false);
        b.onClick = [this, i]
        {
            if (actions.modeSelected)
                actions.modeSelected (i);
        };
        addAndMakeVisible (b);
    }
    generateButton.setLook (cyan, 4, true, false);
    generateButton.onClick = [this]
    { run (actions.generate); };
    ideaButton.setLook (grey, 5, true, false);
    ideaButton.onClick = [this]
    { run (actions.idea); };
    miniButton.setLook (grey, 0, false, false);
    miniButton.setTooltip ("Switch to Mini Zovodev panel");
    // The callback is looked up at the click, so the owner may set onUseFull after the pane is
    // built.
    miniButton.onClick = [this]
    { run (onUseFull); };
    closeButton.setLook (grey, 10, false, true);
    closeButton.setName ("Close");
    closeButton.setTooltip ("Close Zovodev");
    closeButton.onClick = [this]
    { requestClose(); };
    for (auto* b : { &generateButton, &ideaButton, &miniButton, &closeButton })
        addAndMakeVisible (*b);

    restoreButton.setLook (orange, 6, true, false);
    restoreButton.onClick = [this]
    { run (actions.restoreAction); };
    detailsButton.setLook (grey, 7, true, false);
    detailsButton.onClick = [this]
    { run (actions.detailsAction); };
    acceptButton.setLook (cyan, 8, true, false);
    acceptButton.onClick = [this]
    { run (actions.acceptAction); };
    saveButton.setLook (orange, 9, true, false);
    saveButton.onClick = [this]
    { run (actions.saveAction); };
    for (auto* b : actionButtons())
        addAndMakeVisible (*b);

    detailsEditor.setMultiLine (true, true);
    detailsEditor.setReadOnly (true);
    detailsEditor.setCaretVisible (false);
    detailsEditor.setScrollbarsShown (true);
    detailsEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour::fromFloatRGBA (0.006f, 0.01f, 0.015f, 0.86f));
    detailsEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    detailsEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    detailsEditor.setColour (juce::TextEditor::textColourId, lightText.withAlpha ((juce::uint8) 184));
    detailsEditor.setFont (juce::Font (11.0f));
    addChildComponent (detailsEditor);

    for (int i = 0; i < 4; ++i)
    {
        auto& row = rows[(size_t) i];
        row.index = i;
        row.onClick = [this, i]
        {
            if (actions.candidateClicked)
                actions.candidateClicked (i);
        };
        addAndMakeVisible (row);
    }

    startCreatingButton.setLook (orange, 0, false, false);
    startCreatingButton.onClick = [this]
    { run (actions.startCreating); };
    optInButton.setLook (cyan, 0, false, false);
    optInButton.setTooltip ("Share your Zovodev sessions to help Zovodev learn. You can stop at any time.");
    optInButton.onClick = [this]
    { run (actions.shareSessions); };
    addChildComponent (startCreatingButton);
    addChildComponent (optInButton);

    // The pane floats over views that animate while a note sounds: each of their frames repaints
    // under it, and the window lays the pane again over them. It and its children are laid from
    // one kept picture, drawn again only where they repaint themselves; its opaque parts (the boxes,
    // the buttons) are copied over the frame beneath rather than blended.
    setCachedComponentImage (new OMBRIX::UI::BlittedComponentImage (*this, OMBRIX::UI::BlittedComponentImage::OpaqueParts::copied));
    // Comes after the children are set up, because refresh() writes to them and lays them out. The
    // direct call gives the pane the model's current state without waiting for a change.
    viewModel.addChangeListener (this);
    refresh();
}

GenesisMediumPanel::~GenesisMediumPanel()
{
    // A model left with a pointer to a destroyed listener would call into it at the next change,
    // so the model must still exist here.
    viewModel.removeChangeListener (this);
}

void GenesisMediumPanel::requestClose()
{
    // onClose replaces actions.close; the two are not both run.
    if (onClose)
        onClose();
    else
        run (actions.close);
}

void GenesisMediumPanel::refresh()
{
    const juce::ScopedValueSetter<bool> writing (updating, true);
    const auto& state = viewModel.state;
    const auto interactive = state.interactive;

    if (promptEditor.getText() != state.promptText)
    {
        promptEditor.setText (state.promptText, false);
        // The one-line field scrolls to its caret: a prompt that arrives (a starter idea, a session
        // restored) shows its start, where the caret at its end cut it ("rismatic lead with...").
        if (! promptEditor.hasKeyboardFocus (false))
            promptEditor.setCaretPosition (0);
    }
    // Without dontSendNotification the toggle would act like a click and run modeSelected from
    // inside a refresh. A modeIndex outside 0 to 2 leaves all three off.
    for (int i = 0; i < 3; ++i)
        modeButtons[(size_t) i].setToggleState (state.modeIndex == i, juce::dontSendNotification);
    generateButton.setEnabled (state.generateEnabled && interactive);
    ideaButton.setEnabled (interactive);

    // Both arrays must follow the order of actionButtons(): restore, details, accept, save. Each
    // button also stays disabled while the pane is not interactive.
    const juce::String labels[] = { state.restoreLabel, state.detailsLabel, state.acceptLabel, state.saveLabel };
    const bool enabled[] = { state.restoreEnabled, state.detailsEnabled, state.acceptEnabled, state.saveEnabled };
    for (int i = 0; i < 4; ++i)
    {
        auto* b = actionButtons()[(size_t) i];
        b->setButtonText (labels[i]);
        b->setEnabled (enabled[i] && interactive);
    }

    for (int i = 0; i < 4; ++i)
    {
        auto& row = rows[(size_t) i];
        // The card goes in first, since the enabled state and the tooltip are read from it. view
        // is a plain field, so the row has to be repainted explicitly.
        row.view = state.cards[(size_t) i];
        row.setEnabled (row.view.hasCandidate && row.view.state != GenesisCardState::failed);
        row.tooltip = row.view.description;
        row.repaint();
    }

    if (detailsEditor.getText() != state.technicalDetailsText)
        detailsEditor.setText (state.technicalDetailsText, false);
    detailsEditor.setVisible (state.technicalDetailsShown && interactive);

    promptEditor.setEnabled (interactive);
    for (auto& b : modeButtons)
        b.setEnabled (interactive);

    startCreatingButton.setVisible (state.welcomeNoticeShown);
    optInButton.setVisible (state.learningOffNoticeShown);

    // Called directly because JUCE calls it only when the size changes, while the layout also
    // depends on the state: the details box, the welcome choices and the veil.
    resized();
    repaint();
}

juce::Rectangle<float> GenesisMediumPanel::veilArea() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // At h = 500 the veil runs from 60 to 488. Below h = 72 the top moves up with the height, and
    // the veil is left with a height of 0.
    const auto top = juce::jmin (h - 12.0f, 60.0f);
    return { 12.0f, top, w - 24.0f, h - 12.0f - top };
}

void GenesisMediumPanel::resized()
{
    layoutColumn();
    placeWelcomeChoices();
    setButtonGrounds();

    // Runs last so the listener finds the final bounds; it also fires on every refresh().
    run (onLayoutChanged);
}

void GenesisMediumPanel::layoutColumn()
{
    const auto w = getWidth(), h = getHeight();
    const auto& state = viewModel.state;
    const auto innerW = juce::jmax (0, w - 36);
    auto free = juce::jmax (0, h - 24);
    // Hands out height from the top down, so a short pane shrinks its last parts first. The fixed
    // parts and gaps need 472, reached at h = 496; at h = 480 the action strip gets 20 instead of
    // 36.
    const auto take = [&free] (int wanted)
    {
        const auto got = juce::jmin (wanted, free);
        free -= got;
        return got;
    };
    const auto frect = [] (int x, int y, int width, int height)
    { return juce::Rectangle<float> ((float) x, (float) y, (float) width, (float) height); };

    auto y = 12;
    y += take (44);
    miniButton.setBounds (w - 134, 18, 48, 24);
    closeButton.setBounds (w - 46, 18, 28, 24);

    const auto rowH = take (30);
    {
        auto remaining = innerW;
        auto x = 18;
        for (int i = 0; i < 3; ++i)
        {
            const auto bw = juce::jmin ((innerW - 16) / 3, remaining);
            modeButtons[(size_t) i].setBounds (x, y, bw, rowH);
            remaining -= bw;
            x += bw;
            if (i < 2)
            {
                const auto gap = juce::jmin (8, remaining);
                remaining -= gap;
                x += gap;
            }
        }
    }
    y += rowH;
    y += take (8);

    const auto promptH = take (42);
    promptArea = frect (18, y, innerW, promptH);
    {
        // Filled from the right, so the editor gets what is left: at innerW = 484, pw is 470,
        // generate takes 154 at x = 341, idea 48 at x = 286, and the editor keeps 254.
        const auto x0 = 25, y0 = y + 5, pw = juce::jmax (0, innerW - 14), ph = juce::jmax (0, promptH - 10);
        auto rest = pw;
        const auto gw = juce::jmin (154, rest);
        rest -= gw;
        generateButton.setBounds (x0 + rest, y0, gw, ph);
        rest -= juce::jmin (7, rest);
        const auto iw = juce::jmin (48, rest);
        rest -= iw;
        ideaButton.setBounds (x0 + rest, y0, iw, ph);
        rest -= juce::jmin (7, rest);
        promptEditor.setBounds (x0, y0, rest, ph);
    }
    y += promptH;
    y += take (8);

    const auto heardH = take (50);
    heardArea = frect (18, y, innerW, heardH);
    y += heardH;
    y += take (8);

    const auto ch = take (184);
    {
        // At ch = 184 each row is (184 - 18) / 4 = 41 high, and 2 pixels are left over.
        const auto rh = (ch - 18) / 4;
        auto remaining = ch;
        for (int i = 0; i < 4; ++i)
        {
            const auto rowHeight = juce::jmin (rh, remaining);
            rows[(size_t) i].setBounds (18, y, innerW, juce::jmax (0, rowHeight));
            remaining -= rowHeight;
            y += rowHeight;
            if (i < 3)
            {
                const auto gap = juce::jmin (6, remaining);
                remaining -= gap;
                y += gap;
            }
        }
        // Each step moves y and remaining by opposite amounts, so adding the rest lands y exactly
        // ch below the start, whatever the rows were rounded to.
        y += remaining;
    }
    y += take (8);

    const auto statusH = take (46);
    statusArea = frect (18, y, innerW, statusH);
    y += statusH;
    y += take (8);

    const auto actionsH = take (36);
    actionsArea = frect (18, y, innerW, actionsH);
    {
        auto x = 23;
        const auto y0 = y + 3, aw = juce::jmax (0, innerW - 10), ah = juce::jmax (0, actionsH - 6);
        const auto base = (float) (aw - 24);
        auto remaining = aw;
        // The last share is a marker for the rest of the width, so rounding losses end up in the
        // last button. At innerW = 434, base is 400 and the widths are 92, 76, 124 and 108.
        const float shares[] = { 0.23f, 0.19f, 0.31f, -1.0f };
        for (int i = 0; i < 4; ++i)
        {
            const auto bw = shares[i] < 0.0f ? remaining : juce::jmin (roundEven (base * shares[i]), remaining);
            actionButtons()[(size_t) i]->setBounds (x, y0, juce::jmax (0, bw), ah);
            remaining -= bw;
            x += bw;
            if (i < 3)
            {
                const auto gap = juce::jmin (8, remaining);
                remaining -= gap;
                x += gap;
            }
        }
    }
    y += actionsH;

    if (state.technicalDetailsShown && state.interactive)
    {
        const auto gap = juce::jmin (10, free);
        y += gap;
        // The details box gets only what the column left: at h = 600 that is 104, less the gap of
        // 10, so 94, with an editor 86 high.
        detailsArea = frect (18, y, innerW, free - gap);
        detailsEditor.setBounds (23, y + 4, juce::jmax (0, innerW - 10), juce::jmax (0, (free - gap) - 8));
    }
    else
    {
        detailsArea = {};
        detailsEditor.setBounds (0, 0, 0, 0);
    }
}

void GenesisMediumPanel::placeWelcomeChoices()
{
    const auto w = getWidth();
    const auto& state = viewModel.state;
    // Sharing off: the opt-in waits in the header; in the welcome both choices sit on the veil.
    if (state.welcomeNoticeShown)
    {
        const auto veil = veilArea();
        const auto by = juce::roundToInt (veil.getY()) + 150;
        startCreatingButton.setBounds (w / 2 - 160, by, 150, 34);
        optInButton.setBounds (w / 2 + 10, by, 150, 34);
    }
    else
    {
        // Ends at w - 142, 8 left of the mini button. startCreatingButton keeps its old bounds, as
        // refresh() hides it whenever the welcome is off.
        optInButton.setBounds (w - 296, 14, 154, 22);
    }

    // The welcome veil is painted by the panel, under its children: while it shows, the views it
    // covers go (the prompt would lie over its title), and only its own two buttons stand on it.
    std::vector<juce::Component*> underVeil { &promptEditor, &generateButton, &ideaButton };
    for (auto* b : actionButtons())
        underVeil.push_back (b);
    for (auto& b : modeButtons)
        underVeil.push_back (&b);
    for (auto& row : rows)
        underVeil.push_back (&row);
    // Needs the bounds layoutColumn() has just set. A view wholly outside the veil stays visible,
    // and all of them return once the pane is interactive. The details editor is not listed
    // because refresh() hides it while locked.
    for (auto* view : underVeil)
        view->setVisible (state.interactive || ! veilArea().intersects (view->getBounds().toFloat()));
}

void GenesisMediumPanel::setButtonGrounds()
{
    const auto& state = viewModel.state;
    // The buttons read over what lies under them: the veil while locked; the header band above it.
    const auto pal = GenesisPalette::of (this);
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<MaterialButton*> (child))
        {
            const auto b = button->getBounds().toFloat();
            auto under = juce::Colour();
            // The header band counts down to y = 54; a button in neither area keeps a transparent
            // ground.
            if (! state.interactive && veilArea().intersects (b))
                under = lockVeilColour();
            else if (b.getBottom() <= 54.0f)
            {
                under = headerBandAt (pal, b.getCentreY());
            }
            button->under = under;
        }
}

void GenesisMediumPanel::mouseDown (const juce::MouseEvent& event)
{
    // Closes a drag that may still be open before a new one starts. Only a press on the pane
    // itself, not on a child, is offered to titleDrag, with a strip 58 high across the full width.
    titleDrag.end();
    if (event.eventComponent == this)
        titleDrag.begin (*this, event, { (float) getWidth(), 58.0f });
}

void GenesisMediumPanel::mouseDrag (const juce::MouseEvent& event)
{
    if (titleDrag.follow (*this, event, onConstrainBounds))
        run (onMoved);
}

void GenesisMediumPanel::mouseUp (const juce::MouseEvent&)
{
    titleDrag.end();
}

bool GenesisMediumPanel::keyPressed (const juce::KeyPress& key)
{
    // Comparing the key code alone ignores modifiers, so Shift+Escape closes too. Other keys
    // return false and pass on to the parent components.
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    requestClose();
    return true;
}
} // namespace ombrix::intent
