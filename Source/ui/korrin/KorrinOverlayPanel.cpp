/*
 * Builds and paints a floating panel that works a KorrinSession. Control goes out through the
 * widgets' callbacks to the session, and the session's change messages come back to
 * refreshFromSession, which brings the child widgets into line with the view state. The panel's
 * own drawing is split into a body and a status line, each kept in layers under a key of what it
 * reads. The same keys decide in refreshFromSession what is repainted, so a value newly read by
 * paintBody or paintStatusLine must also be added to bodyKey or statusKey, or a stale picture
 * stays up. The session is held by reference and used in the destructor, so it must outlive the
 * panel.
 */
#include "ui/korrin/KorrinOverlayPanel.h"

#include "platform/FolderReveal.h"
#include "services/korrin/KorrinErrors.h"
#include "services/korrin/KorrinProtocol.h"
#include "ui/korrin/KorrinColours.h"
#include "ui/korrin/KorrinFormats.h"
#include "ui/korrin/KorrinPickers.h"
#include "ui/common/ColourHelpers.h"
#include "ui/korrin/KorrinSettingCells.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/modulation/BlittedComponentImage.h"

#include <utility>
#include <cmath>

namespace ombrix::korrin
{
namespace
{
// The two escaped bytes are one middle dot in UTF-8. They go through fromUTF8 because JUCE's plain
// const char* constructor is meant for ASCII text.
const juce::String kSep = juce::String::fromUTF8 (" \xc2\xb7 ");
/** A result row's well, from top to bottom: nearly black, over whatever the panel's body is. */
constexpr juce::uint32 resultRowTop = 0xd107090b, resultRowBottom = 0xeb010204;

/** The skin colours the panel draws with. */
struct PanelColours
{
    // The order matters: of() fills these by position, and since they share one type, a moved
    // field would swap colours without any compile error.
    juce::Colour panelTop, panelMiddle, panelBottom, headerTop, edgeLine, innerLine, buttonShadow, buttonFace,
        buttonHoverTint, titleText, buttonText;

    static PanelColours of (const juce::Component* c)
    {
        const auto& s = OMBRIX::UI::skinPaletteFor (c).surface;
        // The casts choose JUCE's withAlpha overload for 0 to 255, where 36 is about 14 %; the
        // float literals use the one for 0 to 1.
        return { s.panel.darker (0.25f), s.backgroundDeep, s.backgroundDeep.darker (0.4f), s.panelRaised,
                 s.hairline.withAlpha ((juce::uint8) 36), s.sheenFaint, juce::Colours::black.withAlpha ((juce::uint8) 112),
                 s.panelRaised.brighter (0.1f), juce::Colours::white.withAlpha (0.1f), juce::Colours::white.withAlpha (0.9f),
                 juce::Colours::white.withAlpha (0.62f) };
    }
};

using OMBRIX::UI::readableOver;

juce::Font sans (float height, int style = juce::Font::plain)
{
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, style);
}

// One decimal, so 3.14 gives "3.1 s". The text therefore changes up to ten times a second if it is
// asked for that often.
juce::String elapsed (double seconds)
{
    return juce::String (seconds, 1) + " s";
}

int slotState (const KorrinCandidate& slot)
{
    return slot.state;
}
/** A result row's title and the detail under it. */
std::pair<juce::String, juce::String> resultRowWords (int index, const KorrinCandidate& slot)
{
    // The slot keeps its state as an int. A value that matches no case below leaves both texts
    // empty.
    const auto state = static_cast<KorrinSlotState> (slot.state);
    // The index counts from 0 here, while the session's calls take 1 for OSC A and 2 for OSC B.
    const auto oscName = juce::String ("OSC ") + (index == 0 ? "A" : "B");
    // A result without a suggested name goes by its file name, without the extension.
    const auto name = slot.artifact.suggestedName.isNotEmpty() ? slot.artifact.suggestedName : slot.file.getFileNameWithoutExtension();
    juce::String title, detail;
    switch (state)
    {
        case KorrinSlotState::empty:
            title = oscName;
            detail = "Waiting for a prompt.";
            break;
        case KorrinSlotState::awaiting:
            title = "Generating...";
            detail = "Fills automatically when ready.";
            break;
        case KorrinSlotState::failed:
            title = "Not generated";
            detail = slot.message.isNotEmpty() ? slot.message : juce::String ("Re-roll to try again.");
            break;
        case KorrinSlotState::restored:
            title = "Restored";
            detail = "Previous sound is back.";
            break;
        case KorrinSlotState::loaded:
            title = name;
            // The slot's message is optional here: it follows the description after two spaces,
            // and nothing is appended when it is empty.
            detail = describeKorrinResult (slot) + (slot.message.isNotEmpty() ? "  " + slot.message : juce::String());
            break;
        case KorrinSlotState::held:
            title = name;
            detail = slot.message + "  Ready: Load to use it.";
            break;
    }
    return { title, detail };
}

} // namespace

// Gives the header's sentence with its colour: grey-blue while nothing is needed, orange for a
// start that is under way, red for trouble and the accent for ready. The status is not looked at
// until engineStatusKnown is set, so its initial value is never shown as if the engine had
// reported it.
std::pair<juce::String, juce::Colour> korrinEngineHeadline (const KorrinViewState& view)
{
    if (! view.engineStatusKnown)
        return { "Connecting to the sound engine...", korrinGreyBlue() };
    const auto& status = view.engineStatus;
    switch (status.state)
    {
        case KorrinEngineState::off:
            return { "Sound engine not running. Start it, then press Retry.", korrinRed() };
        case KorrinEngineState::resting:
            return { "Sound engine is resting. It starts when you press Generate.", korrinGreyBlue() };
        case KorrinEngineState::starting:
            return { "Starting the sound engine... Generate now and it begins when ready.", korrinOrange() };
        case KorrinEngineState::warmingUp:
            return { "Sound engine is warming up. Generate now and it begins when ready.", korrinOrange() };
        case KorrinEngineState::problem:
            // The engine's own message wins. Without one the words come from korrinErrorMessage,
            // called with no details.
            return { status.message.isNotEmpty() ? status.message : korrinErrorMessage ({}, {}), korrinRed() };
        case KorrinEngineState::ready:
        default:
            break;
    }
    // The two notes are independent and can both be appended: an engine on the CPU with no adapter
    // reads "Ready", then the CPU note, then the "Base only" note, with a dot between them.
    juce::String text ("Ready");
    if (status.device == "cpu")
        text << kSep << "running on CPU, a few seconds per sample";
    if (status.adapterId.isEmpty())
        text << kSep << "trained sound not loaded, Base only";
    return { text, korrinAccent() };
}

// Works in two passes. The job's phase picks a line first; then, for a job that is still active, a
// stall or an engine that is not up yet changes that line. A finished, failed or cancelled job
// keeps the line of its phase.
std::pair<juce::String, juce::Colour> korrinOverlayStatus (const KorrinViewState& view)
{
    const auto working = korrinPale().withAlpha ((juce::uint8) 209);
    std::pair<juce::String, juce::Colour> line;
    switch (view.jobPhase)
    {
        // The checks are ordered: an engine that is off is reported before blocked music, since
        // choosing another kind would not help until the engine runs.
        case KorrinJobPhase::idle:
            // An engine that does not answer cannot take a prompt: the line says how to bring it up.
            if (view.engineStatusKnown && view.engineStatus.state == KorrinEngineState::off)
                line = { korrinEngineOffHint(), korrinGreyBlue() };
            else
                line = korrinMusicBlocked (view)
                           ? std::pair<juce::String, juce::Colour> { view.models.musicMessage + " Choose Sound effect or Instrument.", korrinOrange() }
                           : std::pair<juce::String, juce::Colour> { "Type a prompt. OSC A and OSC B each get one new sample.", korrinGreyBlue() };
            break;
        case KorrinJobPhase::starting:
            line = { "Starting" + kSep + elapsed (view.elapsedSec), working };
            break;
        case KorrinJobPhase::queued:
            line = { "Queued" + kSep + elapsed (view.elapsedSec), working };
            break;
        case KorrinJobPhase::generating:
            // With one of two variants done after 3.2 seconds this reads "Generating", "1/2" and
            // "3.2 s", separated by dots.
            line = { "Generating" + kSep + juce::String (view.variantsDone) + "/" + juce::String (view.variantsTotal) + kSep
                         + elapsed (view.elapsedSec),
                     working };
            break;
        case KorrinJobPhase::done:
            // A finished generation that left variants out says how many arrived and why the rest did not.
            if (view.errorCode == kKorrinVariantsMissingCode)
                line = { view.errorMessage, view.variantsLanded > 0 ? korrinOrange() : korrinRed() };
            else
                line = { "Done.", korrinAccent() };
            break;
        // The reason is joined by a colon only when there is one: "Stopped after 1 of 2." would
        // need its own stop, so the bare form ends with the count.
        case KorrinJobPhase::stopped:
            line = { "Stopped after " + juce::String (view.variantsDone) + " of " + juce::String (view.variantsTotal)
                         + (view.errorMessage.isNotEmpty() ? ": " + view.errorMessage : juce::String()),
                     korrinOrange() };
            break;
        case KorrinJobPhase::failed:
            line = { view.errorMessage.isNotEmpty() ? view.errorMessage : juce::String ("Generation failed."), korrinRed() };
            break;
        case KorrinJobPhase::cancelled:
            line = { "Cancelled.", korrinGreyBlue() };
            break;
    }
    if (korrinJobIsActive (view.jobPhase))
    {
        // A stall keeps the phase's words and adds to them, so the progress stays readable.
        if (view.stalled)
            line = { line.first + kSep + "Still working...", korrinOrange() };
        // Comes last on purpose: while the engine is still starting, this replaces the whole line,
        // the stall note included, because the wait is explained by the engine and not by the job.
        const auto engine = view.engineStatus.state;
        if (engine == KorrinEngineState::starting || engine == KorrinEngineState::warmingUp)
            line = { "Waiting for the sound engine to warm up" + kSep + elapsed (view.elapsedSec), korrinOrange() };
    }
    return line;
}

// Paints from back to front: shadow, face, edge, top highlight, accent line, text. The factor k
// dims each of them together when the button is disabled.
void KorrinOverlayPanel::Button::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // One pixel less than the component, so that shapes placed at 0.5 keep their edges inside it.
    // A button squeezed to nothing by resized() is left undrawn.
    const auto d = (float) getWidth() - 1.0f, e = (float) getHeight() - 1.0f;
    if (d <= 0.0f || e <= 0.0f)
        return;
    const auto colours = PanelColours::of (this);
    const auto k = isEnabled() ? 1.0f : 0.36f;
    // The corner follows the height up to 6: a button 24 high gets 23 * 0.24 = 5.52, one 30 high
    // would get 6.96 and is held at 6.
    const auto rr = juce::jmin (e * 0.24f, 6.0f);
    g.setColour (colours.buttonShadow.withMultipliedAlpha (0.58f * k));
    g.fillRoundedRectangle (0.5f, 1.7f, d, e, rr);
    auto face = colours.buttonFace;
    // Pressed is tested before highlighted, because a button held down under the mouse is normally
    // both.
    if (down)
        face = face.interpolatedWith (juce::Colours::black, 0.22f);
    else if (highlighted)
        face = face.interpolatedWith (colours.buttonHoverTint, 0.18f);
    g.setGradientFill (juce::ColourGradient (face.withMultipliedAlpha (k), 0.0f, 0.5f, colours.panelBottom.withMultipliedAlpha (k), 0.0f,
                                             e + 0.5f, false));
    g.fillRoundedRectangle (0.5f, 0.5f, d, e, rr);
    g.setColour (colours.edgeLine.withMultipliedAlpha ((highlighted ? 1.0f : 0.72f) * k));
    g.drawRoundedRectangle (0.95f, 0.95f, d - 0.9f, e - 0.9f, rr, 0.9f);
    g.setColour (colours.innerLine.withMultipliedAlpha (0.78f * k));
    g.drawLine (5.5f, 1.5f, d - 4.5f, 1.5f, 0.65f);
    g.setColour (accentColour.withAlpha ((highlighted ? 0.74f : 0.4f) * k));
    g.fillRoundedRectangle (6.5f, e - 1.2f, d - 12.0f, 1.0f, 0.5f);
    // Disabled, the text still reads at 3:1 on the dimmed face.
    const auto faceGround = [&] (juce::Colour body, juce::Colour top)
    {
        // Rebuilds the colour that really lies behind the text: the panel's body, then the dark
        // well if the button sits on a result row, then the button's face at its dimmed strength.
        const auto under = onResultRow ? body.overlaidWith (juce::Colour (resultRowTop)) : body;
        return under.overlaidWith (top.withMultipliedAlpha (k));
    };
    // The body and the face are both gradients, so the text colour is chosen against the four
    // pairings of their ends rather than against one average. A disabled button asks for the lower
    // contrast constant, which lets it look dimmed.
    g.setColour (readableOver ((highlighted ? colours.titleText : colours.buttonText).withMultipliedAlpha (k),
                               { faceGround (colours.panelMiddle, face), faceGround (colours.panelBottom, colours.panelBottom),
                                 faceGround (colours.panelMiddle, colours.panelBottom), faceGround (colours.panelBottom, face) },
                               isEnabled() ? OMBRIX::UI::kReadableContrast : OMBRIX::UI::kLargeTextContrast));
    g.setFont (sans (10.0f, juce::Font::bold));
    g.drawFittedText (getButtonText(), 4, 1, getWidth() - 8, getHeight() - 2, juce::Justification::centred, 1, 0.8f);
}

// Wires the widgets first, then installs the cached picture, and starts listening to the session
// last. The callbacks capture this without a guard, which holds because the widgets that own them
// are members of the panel.
KorrinOverlayPanel::KorrinOverlayPanel (KorrinSession& s) : session (s), promptEditor (s, [this]
                                                                                       { session.generate (2); })
{
    const auto& view = session.getViewState();
    promptEditor.setIndents (10, 2);
    promptEditor.setColour (juce::TextEditor::textColourId, korrinPale().withAlpha (0.94f));
    updatePromptHint();
    promptEditor.followSession (view);
    // Whether Generate and Re-roll are enabled depends on the prompt having text, so every edit
    // runs a refresh.
    promptEditor.onPromptEdited = [this]
    { refreshFromSession(); };
    // The prompt's box shows the field's focus with an accent below the field: the box is
    // repainted when the focus comes or goes.
    promptEditor.onFocusChange = [this]
    { repaint (promptBox.getSmallestIntegerContainer()); };
    addAndMakeVisible (promptEditor);

    // JUCE keeps item id 0 for "nothing selected". Id 1 is therefore "No note", and note n has id
    // n + 2: note 60 is id 62.
    rootNoteBox.addItem ("No note", 1);
    // The list runs from C0 to B5 in the naming where 60 is C3, which makes 72 notes.
    for (int note = 24; note <= 95; ++note)
        rootNoteBox.addItem (korrinNoteName (note), note + 2);
    rootNoteBox.setTooltip ("Root note. Tonal sounds are made in this key and tuned to it.");
    rootNoteBox.onChange = [this]
    {
        const auto id = rootNoteBox.getSelectedId();
        // The way back from id to note: 62 gives 60, while "No note" and an empty selection, both
        // below 2, give -1, the value refreshFromSession reads as no requested root.
        session.setRequestedRootMidi (id < 2 ? -1 : juce::jmin (id - 2, 127));
    };
    addAndMakeVisible (rootNoteBox);

    // The make cell is wired here by the panel itself; the three other setting cells go through
    // wireKorrinSettingCells.
    makeCell.onClick = [this]
    { showMakeMenu(); };
    makeCell.setShowsMenuArrow (true);
    classCell.setTooltip ("What kind of sound to make. Auto lets KORRIN decide from the prompt.");
    classCell.setShowsMenuArrow (true);
    lengthCell.setTooltip ("Length in seconds (up to 2 minutes). With Loop on: bars at the tempo. Click the tempo to type one, "
                           "double-click it to follow the host.");
    wireKorrinSettingCells (*this, session, classCell, lengthCell, loopCell);
    // Assigned after wireKorrinSettingCells, so this is the handler that counts even if that call
    // sets one as well. The second argument of the step is ignored.
    lengthCell.onStep = [this] (int direction, bool)
    { stepLength (direction); };
    lengthCell.setShowsMenuArrow (true);
    loopCell.setTooltip ("Make a loop that repeats seamlessly, in time with the tempo.");
    for (auto* cell : { &makeCell, &classCell, &lengthCell, &loopCell })
        addAndMakeVisible (*cell);

    strengthBar.setTooltip ("How strongly the trained sound shapes the result. Base is the neutral model.");
    strengthBar.onChange = [this] (double value)
    { session.setStrength (value); };
    addAndMakeVisible (strengthBar);

    addPanelButton (generateButton, "Generate", korrinAccent(), [this]
                    { session.generate (2); });
    addPanelButton (cancelButton, "Cancel", korrinOrange(), [this]
                    { session.cancelGeneration(); });
    addPanelButton (retryButton, "Retry", korrinGreyBlue(), [this]
                    { session.retryEngine(); });
    addPanelButton (undoButton, "Undo", korrinOrange(), [this]
                    { session.restoreOscillators(); });
    addPanelButton (folderButton, "Folder", korrinGreyBlue(), [this]
                    {
                        const juce::File folder (session.getViewState().resultsFolder);
                        // createDirectory also succeeds when the folder exists already, so this
                        // one call covers both the first use and later ones. If it cannot be made,
                        // nothing is opened.
                        if (folder.createDirectory())
                            OMBRIX::Platform::openFolder (folder, folderOpener); });
    // The panel does not hide itself. Closing is left to the owner through onClose, and without an
    // owner's callback the click does nothing.
    addPanelButton (closeButton, "x", korrinGreyBlue(), [this]
                    {
                        if (onClose)
                            onClose(); });
    closeButton.setName ("Close");
    closeButton.setTooltip ("Close KORRIN");
    folderButton.setTooltip ("Open the KORRIN folder in Documents");
    undoButton.setTooltip ("Bring back the sounds that were in OSC A and B before");
    // n is the session's 1-based oscillator number, and the callbacks capture it by value because
    // the loop variable is gone when they run. The row itself is at n - 1.
    for (int n = 1; n <= 2; ++n)
    {
        auto& row = rows[n - 1];
        addPanelButton (row.reroll, "Re-roll", korrinAccent(), [this, n]
                        { session.regenerateOscillator (n); });
        row.reroll.setTooltip (juce::String ("New sample for OSC ") + (n == 1 ? "A" : "B"));
        addPanelButton (row.keep, "Keep", korrinAccent(), [this, n]
                        { session.keepOscillatorSample (n); });
        row.keep.setTooltip ("Mark this sample as a keeper");
        addPanelButton (row.load, "Load", korrinOrange(), [this, n]
                        {
                            // Asked again at the click, because the button's visibility dates from
                            // the last refresh and the slot may have changed since. A slot that is
                            // no longer held is left alone.
                            if (session.candidateSlot (n).state == static_cast<int> (KorrinSlotState::held))
                            {
                                session.loadSlotIntoOscillator (n);
                                session.refreshViewState();
                            } });
        row.load.setTooltip ("Load this held result into the OSC");
        // Tells paintButton that these buttons lie on the dark well of a row, so that their text
        // is made readable over that and not over the bare panel.
        for (auto* button : { &row.reroll, &row.keep, &row.load })
            button->onResultRow = true;
    }

    // Lets the panel take the focus itself, so that Escape reaches keyPressed also when no text
    // field has it.
    setWantsKeyboardFocus (true);
    // The panel floats over views that animate while a note sounds: each of their frames repaints
    // under it, and the window lays the panel again over them. It and its children are laid from
    // one kept picture, drawn again only where they repaint themselves; its opaque parts (the boxes,
    // the buttons) are copied over the frame beneath rather than blended.
    setCachedComponentImage (new OMBRIX::UI::BlittedComponentImage (*this, OMBRIX::UI::BlittedComponentImage::OpaqueParts::copied));
    // A change message only reports what happens from now on, so the first refresh is made by hand
    // to fill the widgets with the present state.
    session.addChangeListener (this);
    refreshFromSession();
}

KorrinOverlayPanel::~KorrinOverlayPanel()
{
    session.removeChangeListener (this);
    // Withdraws what visibilityChanged reported. A panel deleted while it is visible would
    // otherwise stay registered as visible, because the override can no longer be reached once
    // this destructor has finished.
    session.setViewVisible (this, false);
}

// The common set-up of the panel's buttons. They neither take the focus by keyboard nor by click,
// so the caret stays in the prompt while the user presses Generate or Re-roll.
void KorrinOverlayPanel::addPanelButton (Button& button, const juce::String& text, juce::Colour accent, std::function<void()> action)
{
    button.setButtonText (text);
    button.accentColour = accent;
    button.onClick = std::move (action);
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
    addAndMakeVisible (button);
}

// JUCE may merge several change messages into one, so nothing is concluded from the call itself:
// the whole view state is read again.
void KorrinOverlayPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refreshFromSession();
}

double KorrinOverlayPanel::tempo() const
{
    return korrinShownTempo (session.getViewState());
}

// The stored count goes through nearestAllowedLoopBars for the present tempo. The count shown can
// therefore change with the tempo while the stored setting stays as it is; stepLength starts from
// the shown one.
int KorrinOverlayPanel::bars() const
{
    return nearestAllowedLoopBars (session.getViewState().settingsShown.bars, tempo());
}

void KorrinOverlayPanel::showMakeMenu()
{
    const auto& view = session.getViewState();
    showKorrinMakeMenu (makeCell, view.settingsShown.make, view.models.known && ! view.models.musicReady, view.models.musicMessage,
                        [safe = juce::Component::SafePointer<KorrinOverlayPanel> (this)] (int kind)
                        {
                            // The menu can answer after the panel is gone, for instance when the
                            // editor was closed with the menu open. The SafePointer is then null
                            // and the choice is dropped.
                            if (safe != nullptr)
                                safe->session.updateSettings ([kind] (GenerationSettings& edited)
                                                              { edited.make = kind; });
                        });
}

// Moves one place along a fixed list, of bar counts for a loop and of seconds otherwise, and stays
// at the end it has reached. Only the setting in use is written, so switching Loop on and off
// brings the other value back.
void KorrinOverlayPanel::stepLength (int direction)
{
    const auto& shown = session.getViewState().settingsShown;
    if (shown.loop)
    {
        const auto list = allowedLoopBars (tempo());
        const auto at = std::find (list.begin(), list.end(), bars());
        // A count that is not in the list gets -1, so a step up lands on the first entry and the
        // clamp sends a step down there too. The list must hold at least one count, since the
        // clamp ends at size - 1.
        const auto i = at == list.end() ? -1 : (int) (at - list.begin());
        // The value is copied out and captured by value: shown refers to the session's own state,
        // which updateSettings is about to change.
        const auto count = list[(size_t) juce::jlimit (0, (int) list.size() - 1, i + direction)];
        session.updateSettings ([count] (GenerationSettings& edited)
                                { edited.bars = count; });
        return;
    }
    const auto& presets = korrinLengthPresets();
    int i = 0;
    // Finds the last preset that is not above the present length, which relies on the presets
    // being in ascending order. A length between two presets counts as the lower one, and one
    // below the first leaves i at 0. The 1e-9 lets a length that differs from its preset by
    // rounding alone still match it.
    for (int p = 0; p < (int) presets.size(); ++p)
        if (presets[(size_t) p] <= shown.lengthSec + 1e-9)
            i = p;
    const auto seconds = presets[(size_t) juce::jlimit (0, (int) presets.size() - 1, i + direction)];
    session.updateSettings ([seconds] (GenerationSettings& edited)
                            { edited.lengthSec = seconds; });
}

// Brings the widgets and the picture into line with the view state. It runs for each session
// message, for prompt edits and when the panel is shown, so it must be cheap to repeat: several
// steps below compare before they write or repaint.
void KorrinOverlayPanel::refreshFromSession()
{
    const auto& view = session.getViewState();
    const auto& shown = view.settingsShown;
    promptEditor.followSession (view);
    // The same mapping as in the list: -1 becomes id 1, and note 60 becomes id 62. No notification
    // is sent, since the box's onChange would write the value straight back to the session.
    const auto wantedNote = view.requestedRootMidi < 0 ? 1 : view.requestedRootMidi + 2;
    if (rootNoteBox.getSelectedId() != wantedNote)
        rootNoteBox.setSelectedId (wantedNote, juce::dontSendNotification);

    // Neither flag is set until a status is known, so Generate stays available while the panel is
    // still connecting.
    const auto engineOff = view.engineStatusKnown && view.engineStatus.state == KorrinEngineState::off;
    const auto engineProblem = view.engineStatusKnown && view.engineStatus.state == KorrinEngineState::problem;
    const auto musicBlocked = korrinMusicBlocked (view);
    const auto active = korrinJobIsActive (view.jobPhase);
    // An engine that reports a problem does not block Generate, but it does bring up Retry. Only
    // off, a running job, blocked music or a blank prompt block it; a prompt of spaces counts as
    // blank.
    const auto canGenerate = promptEditor.getText().trim().isNotEmpty() && ! engineOff && ! active && ! musicBlocked;
    generateButton.setEnabled (canGenerate);
    cancelButton.setVisible (active);
    // Cancel and Retry occupy the same place, so Retry must stay hidden for as long as a job is
    // active.
    retryButton.setVisible (! active && (engineOff || engineProblem));
    undoButton.setEnabled (view.canRestoreOscillators);

    static const char* const makes[] = { "As before", "Sound effect", "Instrument", "Music" };
    // Kinds 1 to 3 index the table directly. The range check keeps any other stored value from
    // reading past its end and shows the first entry for it.
    makeCell.setTexts (shown.make >= 1 && shown.make <= 3 ? makes[shown.make] : makes[0]);
    if (shown.make == 0)
        makeCell.setTooltip ("This project was made before this choice existed and sounds as it did. Pick one to use it.");
    else
        makeCell.setTooltip ("What KORRIN makes: a sound effect, a playable instrument sound, or music."
                             + (view.models.known && ! view.models.musicReady ? " Music: " + view.models.musicMessage : juce::String()));

    const auto classApplies = shown.make != static_cast<int> (MakeKind::music);
    classCell.setEnabled (classApplies);
    classCell.setShowsMenuArrow (classApplies);
    // For music an empty id is formatted, which reads "Auto". The stored class is not touched, so
    // it shows again when another kind is chosen.
    classCell.setTexts (formatKorrinSampleClass (classApplies ? shown.sampleClass : juce::String()));
    classCell.setTooltip (classApplies ? "What kind of sound to make. Auto lets KORRIN decide from the prompt."
                                       : "For music KORRIN picks the kind from the prompt.");

    // Kinds 2 and 3 are Instrument and Music. For these and for loops the tempo is shown; a sound
    // effect that is not a loop shows its length alone.
    const auto tempoApplies = shown.loop || shown.make == 2 || shown.make == 3;
    const auto lengthText = shown.loop ? juce::String (bars()) + (bars() == 1 ? " bar" : " bars") : formatKorrinSeconds (shown.lengthSec);
    // An override above 0 is a typed tempo and is marked "manual"; 0 or less means the tempo
    // follows the host.
    lengthCell.setTexts (lengthText, tempoApplies ? formatKorrinBpm (tempo()) : juce::String(),
                         tempoApplies ? (shown.bpmOverride > 0.0 ? "manual" : "host") : juce::String());
    loopCell.setTexts (shown.loop ? "On" : "Off");
    // Stores the new state and compares it with the old one, so the loop cell is repainted for its
    // accent only when Loop was switched.
    if (std::exchange (loopCell.accentValue, shown.loop) != shown.loop)
        loopCell.repaint();

    // The strength has a meaning only with a ready engine that has an adapter loaded, and not for
    // music. In the other cases the bar is disabled and shows 0 in place of the session's value.
    const auto strengthApplies = view.engineStatus.state == KorrinEngineState::ready && view.engineStatus.adapterId.isNotEmpty()
                                 && classApplies;
    strengthBar.setEnabled (strengthApplies);
    strengthBar.setValue (strengthApplies ? view.strengthShown : 0.0);
    strengthBar.setTooltip (classApplies ? "How strongly the trained sound shapes the result. Base is the neutral model."
                                         : "Not used for music: music always uses the neutral model.");

    for (int n = 1; n <= 2; ++n)
    {
        const auto& slot = view.candidateSlot (n);
        auto& row = rows[n - 1];
        const auto held = slotState (slot) == static_cast<int> (KorrinSlotState::held);
        // Load and Keep share one place in the row, so exactly one of them is visible: Load for a
        // held result, Keep for each other state.
        row.load.setVisible (held);
        row.keep.setVisible (! held);
        // Keep can be pressed only for a loaded result with neither flag set. A slot with inOscA
        // reads "Kept", and one with just inOscB reads "...".
        row.keep.setEnabled (slotState (slot) == static_cast<int> (KorrinSlotState::loaded) && ! slot.inOscA && ! slot.inOscB);
        const juce::String keepText = slot.inOscA ? "Kept" : (slot.inOscB ? "..." : "Keep");
        if (row.keep.getButtonText() != keepText)
            row.keep.setButtonText (keepText);
        row.reroll.setEnabled (canGenerate);
    }
    // The session changes four times a second while it generates, for the status line's elapsed
    // time alone: the rest of the panel is repainted only when what it shows changed. Its children
    // repaint themselves.
    if (bodyKey() != refreshedBodyKey)
    {
        // The comparison above has just refilled bodyLayerKey through bodyKey(), so the member can
        // be copied without building the key again. The status key is recorded as well, because
        // the full repaint covers the status line; otherwise the next refresh would repaint it
        // once more.
        refreshedBodyKey = bodyLayerKey;
        refreshedStatusKey = statusKey();
        repaint();
    }
    else if (statusKey() != refreshedStatusKey)
    {
        // Already refilled by the comparison in the condition. Only the status line's area is
        // repainted.
        refreshedStatusKey = statusLayerKey;
        repaint (getStatusLineArea());
    }
}

// The session hears of both showing and hiding. On showing, the refresh brings the widgets up to
// date before they are next painted.
void KorrinOverlayPanel::visibilityChanged()
{
    session.setViewVisible (this, isVisible());
    if (isVisible())
        refreshFromSession();
}

// JUCE offers a key to the focused component first and then to its parents, so Escape arrives here
// from the child fields that do not use it. It counts as handled even without an onClose; other
// keys are passed on.
bool KorrinOverlayPanel::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    if (onClose)
        onClose();
    return true;
}

// Lays the rows out from the top, with a margin of 12 above and below. The boxes stored here are
// what paintBody and paintStatusLine draw, so the child widgets and their frames move together.
void KorrinOverlayPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    // The header's buttons are placed from the right, each from the one before: at width 640 they
    // start at 594, 532 and 470. The headline's width is taken from the last of them, so this
    // order has to stay.
    closeButton.setBounds (W - 46, 18, 28, 24);
    folderButton.setBounds (closeButton.getX() - 62, 18, 56, 24);
    undoButton.setBounds (folderButton.getX() - 62, 18, 56, 24);

    const auto cw = juce::jmax (W - 36, 0);
    auto r = juce::jmax (H - 24, 0);
    auto y = 12;
    // Hands out height until none is left. The rows need 338, or 362 with the margins; a panel
    // only 340 high gives the settings at the bottom 16 in place of 38, and no height ever turns
    // negative.
    const auto take = [&r] (int wanted)
    {
        const auto got = juce::jmin (wanted, r);
        r -= got;
        return got;
    };
    y += take (52);

    const auto promptHeight = take (42);
    promptBox = juce::Rectangle<int> (18, y, cw, promptHeight).toFloat();
    {
        // The contents sit 7 inside the box at the sides, hence 25 = 18 + 7, and 5 inside it at
        // top and bottom.
        const auto iy = y + 5, ih = juce::jmax (promptHeight - 10, 0);
        auto iw = juce::jmax (cw - 14, 0);
        // Cut from the right, so the prompt gets what the fixed widths leave. At panel width 640
        // the inside is 590: Generate takes 110 at x 505, the note box 96 at 402, and the prompt
        // 370 from 25, with gaps of 7.
        const auto gw = juce::jmin (iw, 110);
        generateButton.setBounds (25 + iw - gw, iy, gw, ih);
        iw -= gw;
        iw -= juce::jmin (iw, 7);
        const auto dw = juce::jmin (iw, 96);
        rootNoteBox.setBounds (25 + iw - dw, iy + 2, dw, juce::jmax (ih - 4, 0));
        iw -= dw;
        iw -= juce::jmin (iw, 7);
        promptEditor.setBounds (25, iy, iw, ih);
    }
    y += promptHeight;

    y += take (8);
    const auto statusHeight = take (40);
    statusBox = juce::Rectangle<int> (18, y, cw, statusHeight).toFloat();
    {
        const auto iy = y + 6, ih = juce::jmax (statusHeight - 12, 0), iw = juce::jmax (cw - 14, 0);
        const auto bw = juce::jmin (iw, 80);
        cancelButton.setBounds (25 + iw - bw, iy, bw, ih);
        // Retry lies exactly on Cancel; refreshFromSession shows at most one of them. The status
        // text ends where this place begins, whether or not a button is showing.
        retryButton.setBounds (cancelButton.getBounds());
        statusTextArea = juce::Rectangle<int> (25, iy, iw - bw, ih).toFloat();
    }
    y += statusHeight;

    for (int i = 0; i < 2; ++i)
    {
        y += take (8);
        const auto rowHeight = take (66);
        resultBoxes[i] = juce::Rectangle<int> (18, y, cw, rowHeight).toFloat();
        const auto iy = y + 18, iw = juce::jmax (cw - 16, 0), ih = juce::jmax (rowHeight - 36, 0);
        // Load takes 66 at the right end, then a gap of 8, then Re-roll with 76. In a very narrow
        // row the limits are used up in that order, so Re-roll shrinks before Load.
        const auto c = juce::jmin (iw, 214), lw = juce::jmin (c, 66), g = juce::jmin (c - lw, 8), rw = juce::jmin (c - lw - g, 76);
        rows[i].load.setBounds (26 + iw - lw, iy, lw, ih);
        rows[i].keep.setBounds (rows[i].load.getBounds());
        rows[i].reroll.setBounds (26 + iw - lw - g - rw, iy, rw, ih);
        y += rowHeight;
    }

    y += take (10);
    const auto h = take (38);
    auto rest = cw;
    // The same scheme as take, for widths. The four cells and their gaps use 406, so at panel
    // width 640 the strength bar gets 604 - 406 = 198.
    const auto cut = [&rest] (int wanted)
    {
        const auto got = juce::jmin (rest, wanted);
        rest -= got;
        return got;
    };
    auto x = 18;
    for (auto* cell : { &makeCell, &classCell, &lengthCell, &loopCell })
    {
        if (cell != &makeCell)
            x += cut (6);
        const auto width = cut (cell == &makeCell ? 104 : cell == &classCell ? 98
                                                      : cell == &lengthCell  ? 126
                                                                             : 52);
        cell->setBounds (x, y, width, h);
        x += width;
    }
    x += cut (8);
    strengthBar.setBounds (x, y, rest, h);
}

// The hint colour is stored in the editor, unlike the painted colours, which are looked up at each
// paint. It must therefore be worked out again whenever the skin may have changed.
void KorrinOverlayPanel::updatePromptHint()
{
    const auto colours = PanelColours::of (this);
    const auto hint = readableOver (korrinGreyBlue().withAlpha (0.55f),
                                    { colours.panelTop, colours.panelBottom, colours.headerTop, colours.buttonFace });
    promptEditor.setHint ("Describe a sample...", hint);
}

void KorrinOverlayPanel::lookAndFeelChanged()
{
    updatePromptHint();
}

// JUCE components inherit their look and feel from their parents, so a new parent can bring
// another skin with it.
void KorrinOverlayPanel::parentHierarchyChanged()
{
    updatePromptHint();
}

void KorrinOverlayPanel::drawSectionBox (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour accent)
{
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;
    const auto colours = PanelColours::of (this);
    g.setGradientFill (juce::ColourGradient (colours.panelTop.withAlpha ((juce::uint8) 194), 0.0f, box.getY(),
                                             colours.panelBottom.withAlpha ((juce::uint8) 224), 0.0f, box.getBottom(), false));
    g.fillRoundedRectangle (box, 7.0f);
    g.setColour (colours.edgeLine.withMultipliedAlpha (0.72f));
    g.drawRoundedRectangle (box.reduced (0.5f), 7.0f, 0.8f);
    // Tested before the alpha is replaced: withAlpha would turn the transparent colour that means
    // "no accent" into a visible dark line.
    if (accent.getAlpha() != 0)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 163));
        // The accent is a quarter of the width at most: 24 %, held at 70, so a box 604 wide gets
        // 70 and one 200 wide gets 48.
        g.fillRoundedRectangle (box.getX() + 9.0f, box.getBottom() - 1.5f, juce::jmin (box.getWidth() * 0.24f, 70.0f), 0.8f, 0.4f);
    }
}

void KorrinOverlayPanel::paint (juce::Graphics& g)
{
    // The panel floats over views that animate while a note sounds: every frame they repaint under
    // it, the window paints the panel again over them, and its own drawing (gradients, boxes,
    // fitted text) is the same every time. It is kept in layers that blend as the drawing does.
    if (! paintsThroughLayers)
    {
        // The direct way draws in the same order as the layers: the status box belongs to the
        // body, so the words must come after it.
        paintBody (g);
        return paintStatusLine (g);
    }
    bodyLayers.paint (g, getLocalBounds(), bodyKey(), [this] (juce::Graphics& layer)
                      { paintBody (layer); });
    // The status line changes on its own (its elapsed time, four times a second while a
    // generation runs): it has layers of its own, the size of the status box, so that a change
    // draws those few rows anew and not the whole panel. Nothing the body draws after it lies
    // under its words.
    const auto area = getStatusLineArea();
    if (area.isEmpty())
        return;
    const juce::Graphics::ScopedSaveState save (g);
    // The status layers begin at the area's corner, while paintStatusLine works in the panel's
    // coordinates. The origin is moved forward here and back inside the callback, so the words
    // land in the same place either way.
    g.setOrigin (area.getPosition());
    statusLayers.paint (g, area.withZeroOrigin(), statusKey(), [this, area] (juce::Graphics& layer)
                        {
                            layer.setOrigin (-area.getPosition());
                            paintStatusLine (layer); });
}

const OMBRIX::UI::CachedLayer::Key& KorrinOverlayPanel::statusKey()
{
    // Everything paintStatusLine reads: the words, their colour and the skin's colours it is made
    // readable over, and where it lies. The size is the stack's own.
    const auto colours = PanelColours::of (this);
    const auto [text, colour] = korrinOverlayStatus (session.getViewState());
    // The key is a member that each call clears and refills, and the result is a reference to it.
    // A caller that wants to compare with it later must keep a copy, as refreshedStatusKey does.
    auto& key = statusLayerKey;
    key.clear();
    key.add (text).add (colour).add (colours.panelTop).add (colours.panelMiddle).add (colours.panelBottom);
    key.add (statusTextArea).add (statusBox);
    return key;
}

const OMBRIX::UI::CachedLayer::Key& KorrinOverlayPanel::bodyKey()
{
    // Everything paintBody reads: the skin's colours, the layout, the prompt's focus and the words
    // and colours of the header and the result rows. The size is the stack's own.
    const auto colours = PanelColours::of (this);
    const auto& view = session.getViewState();
    auto& key = bodyLayerKey;
    key.clear();
    // The body's text also uses titleText, which needs no place in the key because it is a fixed
    // white in PanelColours::of.
    for (const auto c : { colours.panelTop, colours.panelMiddle, colours.panelBottom, colours.headerTop, colours.edgeLine, colours.innerLine })
        key.add (c);
    const auto headline = korrinEngineHeadline (view);
    key.add (headline.first).add (headline.second);
    // The undo button's position counts because the headline's width is measured from it, and the
    // focus because it lights the prompt box.
    key.add (promptEditor.hasKeyboardFocus (true)).add (undoButton.getX());
    for (const auto box : { promptBox, statusBox, statusTextArea, resultBoxes[0], resultBoxes[1] })
        key.add (box);
    for (int i = 0; i < 2; ++i)
    {
        const auto& slot = view.oscSlots[i];
        const auto [title, detail] = resultRowWords (i, slot);
        // The state is added beside the words because it also picks the row's colour and edge,
        // which could change while the words stay the same.
        key.add (slot.state).add (title).add (detail);
    }
    return key;
}

// Draws everything but the status words and the child widgets, from back to front: body, header,
// badge, headline, section boxes, result rows.
void KorrinOverlayPanel::paintBody (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto colours = PanelColours::of (this);
    juce::ColourGradient body (colours.panelTop.withAlpha ((juce::uint8) 251), W / 2.0f, 0.0f, colours.panelBottom.withAlpha ((juce::uint8) 253),
                               W / 2.0f, H, false);
    body.addColour (0.34, colours.panelMiddle.withAlpha ((juce::uint8) 251));
    g.setGradientFill (body);
    g.fillRoundedRectangle (0.5f, 0.5f, W - 1.0f, H - 1.0f, 12.0f);
    g.setColour (colours.edgeLine.withMultipliedAlpha (0.92f));
    g.drawRoundedRectangle (0.75f, 0.75f, W - 1.5f, H - 1.5f, 12.0f, 1.0f);
    g.setColour (colours.innerLine.withMultipliedAlpha (0.76f));
    g.drawRoundedRectangle (2.4f, 2.4f, W - 4.8f, H - 4.8f, 9.5f, 0.8f);

    g.setGradientFill (juce::ColourGradient (colours.headerTop.withAlpha ((juce::uint8) 209), 10.0f, 8.0f,
                                             colours.panelBottom.withAlpha ((juce::uint8) 158), 10.0f, 54.0f, false));
    g.fillRoundedRectangle (10.0f, 8.0f, W - 20.0f, 46.0f, 8.0f);
    g.setColour (colours.edgeLine.withMultipliedAlpha (0.74f));
    g.drawRoundedRectangle (10.5f, 8.5f, W - 21.0f, 45.0f, 8.0f, 0.8f);

    // The badge: a hexagon with three rising strokes.
    {
        const juce::Rectangle<float> badge (20.0f, 17.0f, 28.0f, 28.0f);
        const auto cx = badge.getCentreX(), cy = badge.getCentreY(), rr = 28.0f * 0.47f;
        juce::Path hexagon;
        for (int k = 0; k < 6; ++k)
        {
            // Steps of 60 degrees clockwise from the top. k = 0 gives the point straight above the
            // centre, 13.16 away; k = 1 gives 11.4 to the right and 6.58 up.
            const auto a = juce::MathConstants<float>::pi / 3.0f * (float) k;
            const juce::Point<float> p (cx + std::sin (a) * rr, cy - std::cos (a) * rr);
            k == 0 ? hexagon.startNewSubPath (p) : hexagon.lineTo (p);
        }
        hexagon.closeSubPath();
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 115));
        g.fillPath (hexagon);
        g.setColour (korrinAccent().withAlpha ((juce::uint8) 178));
        g.strokePath (hexagon, juce::PathStrokeType (1.05f, juce::PathStrokeType::mitered));
        for (const auto a : { -1.0f, 0.0f, 1.0f })
        {
            // The three strokes share one foot and end 6.16 to the left, in the middle and 6.16 to
            // the right. The middle one ends 7.1 above the centre and the outer ones 4.1, so it
            // stands 3 higher.
            const juce::Point<float> end (cx + a * 0.22f * 28.0f, a != 0.0f ? cy - 0.2f * 28.0f + 1.5f : cy - 0.2f * 28.0f - 1.5f);
            juce::Path stroke;
            stroke.startNewSubPath (cx, cy + 0.22f * 28.0f);
            stroke.quadraticTo (cx + a * 0.088f * 28.0f, cy, end.x, end.y);
            g.setColour (korrinAccent().withAlpha ((juce::uint8) 240));
            g.strokePath (stroke, juce::PathStrokeType (1.1f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.fillEllipse (end.x - 1.6f, end.y - 1.6f, 3.2f, 3.2f);
        }
    }

    // The header's title and headline read on its gradient in light skins as in dark ones.
    const std::initializer_list<juce::Colour> headerGrounds { colours.panelTop.overlaidWith (colours.headerTop.withAlpha ((juce::uint8) 209)),
                                                              colours.panelMiddle.overlaidWith (colours.panelBottom.withAlpha ((juce::uint8) 158)) };
    g.setColour (readableOver (colours.titleText.withAlpha ((juce::uint8) 245), headerGrounds));
    g.setFont (sans (16.0f, juce::Font::bold));
    g.drawText ("OMBRIX KORRIN", juce::Rectangle<float> (58.0f, 13.0f, W - 200.0f, 22.0f), juce::Justification::centredLeft, false);

    const auto [headline, headlineColour] = korrinEngineHeadline (session.getViewState());
    g.setColour (readableOver (headlineColour.withAlpha ((juce::uint8) 219), headerGrounds));
    // The text starts at 58, so this ends it 8 before the undo button: with that button at 470 the
    // width is 404. The floor of 80 keeps some room in a narrow panel.
    const auto m = (float) juce::jmax (undoButton.getX() - 66, 80);
    // The headline is measured first: if it fits it gets one line at 10.5, otherwise a taller box
    // that begins higher, with two lines at 9.5. An engine's own message can be of any length.
    if (sans (10.5f).getStringWidthFloat (headline) <= m)
    {
        g.setFont (sans (10.5f));
        g.drawText (headline, juce::Rectangle<float> (58.0f, 35.0f, m, 16.0f), juce::Justification::centredLeft, false);
    }
    else
    {
        g.setFont (sans (9.5f));
        g.drawFittedText (headline, juce::Rectangle<float> (58.0f, 31.0f, m, 23.0f).toNearestInt(), juce::Justification::centredLeft, 2, 1.0f);
    }
    g.setColour (korrinAccent().withAlpha ((juce::uint8) 133));
    g.drawLine (20.0f, 53.0f, 92.0f, 53.0f, 1.0f);

    // hasKeyboardFocus (true) also counts the editor's children. bodyKey asks the same question,
    // so a change of focus gives a new picture.
    drawSectionBox (g, promptBox, promptEditor.hasKeyboardFocus (true) ? korrinAccent() : juce::Colours::transparentBlack);
    drawSectionBox (g, statusBox, juce::Colours::transparentBlack);
    for (int i = 0; i < 2; ++i)
        paintResultRow (g, resultBoxes[i], i, session.getViewState().oscSlots[i]);
}

// Draws the words alone, in panel coordinates. They may take two lines and be squeezed to 85 %
// before they are cut short.
void KorrinOverlayPanel::paintStatusLine (juce::Graphics& g)
{
    const auto [text, colour] = korrinOverlayStatus (session.getViewState());
    const auto colours = PanelColours::of (this);
    g.setColour (readableOver (colour, { colours.panelTop, colours.panelMiddle, colours.panelBottom }));
    g.setFont (sans (11.0f, juce::Font::bold));
    const auto area = statusTextArea.toNearestInt();
    g.drawFittedText (text, area.getX() + 4, area.getY(), juce::jmax (area.getWidth() - 8, 0), area.getHeight(),
                      juce::Justification::centredLeft, 2, 0.85f);
}

void KorrinOverlayPanel::paintResultRow (juce::Graphics& g, juce::Rectangle<float> box, int index, const KorrinCandidate& slot)
{
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;
    const auto colours = PanelColours::of (this);
    const auto state = static_cast<KorrinSlotState> (slot.state);
    // Only a slot that holds a usable result is lit; each other state gets the grey-blue and a
    // fainter edge.
    const auto lit = state == KorrinSlotState::loaded || state == KorrinSlotState::held;
    const auto rowColour = state == KorrinSlotState::held ? korrinOrange() : (state == KorrinSlotState::loaded ? korrinAccent() : korrinGreyBlue());

    g.setGradientFill (juce::ColourGradient (juce::Colour (resultRowTop), 0.0f, box.getY(), juce::Colour (resultRowBottom), 0.0f, box.getBottom(), false));
    g.fillRoundedRectangle (box, 7.0f);
    g.setColour (colours.edgeLine.withMultipliedAlpha (lit ? 0.94f : 0.66f));
    g.drawRoundedRectangle (box.reduced (0.5f), 7.0f, lit ? 1.05f : 0.8f);

    const auto bw = juce::jmin (box.getWidth(), 54.0f);
    // The letter's tile is inset by 6 on each side: in a row 66 high it is 42 wide and 54 high.
    const juce::Rectangle<float> square (box.getX() + 6.0f, box.getY() + 6.0f, juce::jmax (bw - 12.0f, 0.0f), juce::jmax (box.getHeight() - 12.0f, 0.0f));
    g.setColour (rowColour.withAlpha (lit ? 0.13f : 0.07f));
    g.fillRoundedRectangle (square, 6.0f);
    g.setColour (rowColour.withAlpha (lit ? 0.46f : 0.2f));
    g.drawRoundedRectangle (square.reduced (0.5f), 6.0f, 0.8f);
    g.setColour (rowColour.withAlpha ((juce::uint8) 235));
    g.setFont (sans (18.0f, juce::Font::bold));
    g.drawText (index == 0 ? "A" : "B", square, juce::Justification::centred, false);

    const auto [title, detail] = resultRowWords (index, slot);
    // The 222 leaves room for the buttons that resized() puts at the right end. In a box 604 wide
    // the text begins at 62 and is 312 wide, so it ends at 374, before Re-roll at 446. Changes to
    // those buttons' widths have to be checked against it.
    const juce::Rectangle<float> text (box.getX() + bw + 8.0f, box.getY() + 8.0f,
                                       juce::jmax (juce::jmax (box.getWidth() - bw - 222.0f, 0.0f) - 16.0f, 0.0f),
                                       juce::jmax (box.getHeight() - 16.0f, 0.0f));
    // The title gets up to 22 and the detail the rest: a row 66 high has 50 for text, so 28 are
    // left for the detail's two lines.
    const auto titleHeight = juce::jmin (text.getHeight(), 22.0f);
    g.setColour (korrinPale().withAlpha ((juce::uint8) 235));
    g.setFont (sans (12.5f, juce::Font::bold));
    g.drawText (title, text.withHeight (titleHeight), juce::Justification::centredLeft, true);
    g.setColour (readableOver (korrinGreyBlue().withAlpha ((juce::uint8) 224),
                               { colours.panelMiddle.overlaidWith (juce::Colour (resultRowTop)), colours.panelBottom.overlaidWith (juce::Colour (resultRowTop)) }));
    g.setFont (sans (10.0f));
    g.drawFittedText (detail, text.withTrimmedTop (titleHeight).toNearestInt(), juce::Justification::topLeft, 2, 0.85f);
}

void KorrinOverlayPanel::mouseDown (const juce::MouseEvent& e)
{
    // Only a press in the top 58 pixels, the header with a little room below, starts a move. A
    // press on one of the header's buttons goes to that button and does not come here.
    draggingPanel = e.getPosition().y < 58;
    dragStartBounds = getBounds();
    dragStartMouse = inParent (e);
}

juce::Point<int> KorrinOverlayPanel::inParent (const juce::MouseEvent& e) const
{
    // The parent's coordinates do not move with the panel, and they carry the editor's scale.
    const auto screen = e.getScreenPosition();
    // A panel without a parent is positioned on the screen, so there the screen position is
    // already the right one.
    return getParentComponent() != nullptr ? getParentComponent()->getLocalPoint (nullptr, screen) : screen;
}

void KorrinOverlayPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (! draggingPanel)
        return;
    // Measured from where the drag began and not from the last event. When the owner's limit holds
    // the panel back, the mouse can run ahead, and on its return the panel is picked up at the
    // same spot instead of being offset.
    const auto proposed = dragStartBounds + (inParent (e) - dragStartMouse);
    // The owner may correct the proposed bounds; without a callback they are taken as they are.
    setBounds (onConstrainBounds ? onConstrainBounds (proposed) : proposed);
}

void KorrinOverlayPanel::mouseUp (const juce::MouseEvent&)
{
    draggingPanel = false;
}
} // namespace ombrix::korrin
