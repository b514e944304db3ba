/*
 * Lays out and paints the dock view and connects its controls to the session. User actions call
 * session operations, and a change message leads to refreshControls, which reads the view state
 * back into the controls, so the session stays the one holder of the settings. Layout stores the
 * section rectangles that paint later uses for frames, titles and status texts. Coming onto the
 * screen or leaving it passes through updateViewActivity, which switches the polling timer and
 * tells the session. The two status functions are free functions that depend on the view state and
 * the current colours.
 */
#include "ui/korrin/KorrinDockView.h"

#include "services/korrin/KorrinErrors.h"
#include "services/korrin/KorrinProtocol.h"
#include "ui/common/Fonts.h"
#include "ui/controls/SectionHeaderStrip.h"
#include "ui/korrin/KorrinColours.h"
#include "ui/korrin/KorrinDockTitle.h"
#include "ui/korrin/KorrinFormats.h"
#include "ui/korrin/KorrinPickers.h"
#include "ui/korrin/KorrinSettingCells.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleChrome.h"

namespace ombrix::korrin
{
namespace
{
// The escaped bytes are the UTF-8 form of a middle dot. They have to go through fromUTF8, because
// a juce::String built straight from a char literal expects plain ASCII.
const juce::String kSep = juce::String::fromUTF8 (" \xc2\xb7 ");
const char* const kStrengthTip = "How strongly the trained sound shapes the result. Base is the neutral model.";

/** A rectangle whose sides are never negative. */
juce::Rectangle<int> box (int x, int y, int w, int h)
{
    // A view 15 pixels wide asks for a width of 15 - 20 = -5 and gets 0 here.
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}
} // namespace

// The phase picks a text and a colour first; then, for an active job only, a stall or an engine
// that is still coming up changes them. One finished variant of four while generating reads
// "GENERATING · 1/4".
std::pair<juce::String, juce::Colour> formatKorrinJobStatusLine (const KorrinViewState& view)
{
    const auto progress = juce::String (view.variantsDone) + "/" + juce::String (view.variantsTotal);
    std::pair<juce::String, juce::Colour> line { {}, korrinSecondaryText() };
    switch (view.jobPhase)
    {
        case KorrinJobPhase::idle:
            break;
        case KorrinJobPhase::starting:
            line = { "Starting", korrinBusyText() };
            break;
        case KorrinJobPhase::queued:
            line = { "Queued", korrinBusyText() };
            break;
        case KorrinJobPhase::generating:
            line = { "Generating" + kSep + progress, korrinBusyText() };
            break;
        case KorrinJobPhase::done:
            // A finished job can still lack variants. The count then shows what landed: 3 of 4
            // gives "3/4 ARRIVED" in the caution colour, and 0 of 4 takes the danger colour.
            if (view.errorCode == kKorrinVariantsMissingCode)
                line = { juce::String (view.variantsLanded) + "/" + juce::String (view.variantsTotal) + " arrived",
                         view.variantsLanded > 0 ? korrinCaution() : korrinDanger() };
            else
                line = { "Done", korrinAccent() };
            break;
        case KorrinJobPhase::stopped:
            line = { "Stopped" + kSep + progress, korrinCaution() };
            break;
        case KorrinJobPhase::failed:
            line = { view.errorMessage.isNotEmpty() ? view.errorMessage : juce::String ("Failed"), korrinDanger() };
            break;
        case KorrinJobPhase::cancelled:
            line = { "Cancelled", korrinSecondaryText() };
            break;
    }
    // The order of these two checks matters. A stall adds to the text and sets the caution colour;
    // the engine check then replaces the whole text but not the colour. A stalled job on a warming
    // engine therefore reads "ENGINE WARMING UP" in the caution colour.
    if (korrinJobIsActive (view.jobPhase))
    {
        if (view.stalled)
            line = { line.first + kSep + "still working", korrinCaution() };
        const auto engine = view.engineStatus.state;
        if (engine == KorrinEngineState::starting || engine == KorrinEngineState::warmingUp)
            line.first = "Engine warming up";
    }
    return { line.first.toUpperCase(), line.second.withAlpha ((juce::uint8) 230) };
}

std::pair<juce::String, juce::Colour> korrinDockStatusWord (const KorrinViewState& view)
{
    // The engine state is not looked at until a status is known, so its initial value cannot show
    // up as a real one.
    if (! view.engineStatusKnown)
        return { "CONNECTING", korrinSecondaryText() };
    switch (view.engineStatus.state)
    {
        case KorrinEngineState::off:
            return { "ENGINE OFF", korrinDanger() };
        case KorrinEngineState::resting:
            return { "RESTING", korrinSecondaryText() };
        case KorrinEngineState::starting:
            return { "STARTING", korrinCaution() };
        case KorrinEngineState::warmingUp:
            return { "WARMING UP", korrinCaution() };
        case KorrinEngineState::problem:
            return { "ENGINE PROBLEM", korrinDanger() };
        // Ready shares the default branch, so a state added to the enum without a case here would
        // read READY.
        case KorrinEngineState::ready:
        default:
            return { "READY", korrinAccent() };
    }
}

void drawDockSection (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& title)
{
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return;
    OMBRIX::UI::drawGlowFrame (g, bounds.reduced (0.5f), korrinSectionGlow(), false, 8.0f, 0.62f);
    if (title.isEmpty())
        return;
    const auto x = bounds.getX(), y = bounds.getY();
    // The title row keeps 10 pixels free on both sides, and the lamp slot and the gap shrink
    // before any width can turn negative. At a section width of 200, a is 180, f is 7 and the gap
    // is 4, so the title starts 21 pixels in and is 169 wide.
    const auto a = juce::jmax (bounds.getWidth() - 20.0f, 0.0f), f = juce::jmin (a, 7.0f);
    const auto h = juce::jmin (juce::jmax (bounds.getHeight() - 8.0f, 0.0f), 14.0f);
    const auto lampSlot = juce::Rectangle<float> (x + 10.0f, y + 4.0f, f, h);
    OMBRIX::UI::drawIndicatorLamp (g, juce::Rectangle<float> (3.5f, 3.5f).withCentre (lampSlot.getCentre()), korrinAccent(), true);
    const auto gap = juce::jmin (a - f, 4.0f);
    OMBRIX::UI::drawDockTitle (g, { x + 10.0f + f + gap, y + 4.0f, a - f - gap, h }, title, korrinAccent());
}

// The controls are wired before the view registers as a listener, and the closing refreshControls
// shows the present state without waiting for a first change message. The session is held by
// reference and is used again in the destructor, so it must outlive the view.
KorrinDockView::KorrinDockView (KorrinSession& s) : session (s), promptEditor (s, [this]
                                                                               { session.generateFromSettings(); })
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);

    promptEditor.setFont (ombrix::makeRajdhaniFont (13.0f));
    promptEditor.setIndents (8, 4);
    followTheme();
    promptEditor.followSession (session.getViewState());
    promptEditor.onPromptEdited = [this]
    { refreshControls(); };
    // The frame glows while the prompt has the focus; leaving it lets the text catch up with the other view.
    promptEditor.onFocusChange = [this]
    { refreshControls(); };
    addAndMakeVisible (promptEditor);

    generateButton.onClick = [this]
    { session.generate (session.getSettings().variants); };
    cancelButton.onClick = [this]
    { session.cancelGeneration(); };
    newAButton.onClick = [this]
    { session.regenerateOscillator (1); };
    newBButton.onClick = [this]
    { session.regenerateOscillator (2); };
    undoButton.onClick = [this]
    { session.restoreOscillators(); };
    generateButton.setTooltip ("Make new candidates. 01 goes into OSC A, 02 into OSC B.");
    newAButton.setTooltip ("One new sound for OSC A");
    newBButton.setTooltip ("One new sound for OSC B");
    undoButton.setTooltip ("Bring back the sounds that were in OSC A and B before");
    for (auto* button : { &generateButton, &cancelButton, &newAButton, &newBButton, &undoButton })
        addAndMakeVisible (*button);

    // Must be set before wireCells, which copies this pointer into the menu callbacks. A copy
    // taken earlier would be null and those callbacks would do nothing.
    safeThis = this;

    makeSwitch.onChange = [this] (MakeKind kind)
    {
        session.updateSettings ([kind] (GenerationSettings& edited)
                                { edited.make = static_cast<int> (kind); });
    };
    addAndMakeVisible (makeSwitch);

    wireCells();
    for (auto* cell : { &classCell, &lengthCell, &loopCell, &rootCell, &variantsCell, &seedCell })
        addAndMakeVisible (*cell);

    strengthBar.setTooltip (kStrengthTip);
    strengthBar.onChange = [this] (double value)
    { session.setStrength (value); };
    addAndMakeVisible (strengthBar);
    addAndMakeVisible (candidateList);

    session.addChangeListener (this);
    refreshControls();
}

// Withdraws everything the view has running or registered: the timer, the listener entry and its
// mark as a visible view. Without this the session would keep a pointer to a destroyed view.
KorrinDockView::~KorrinDockView()
{
    stopTimer();
    session.removeChangeListener (this);
    session.setViewVisible (this, false);
}

void KorrinDockView::wireCells()
{
    // Menu results can arrive after the view is gone, so the menu callbacks hold this copy and
    // test it before use. The cells' own handlers may capture this directly, because the cells are
    // members and die with the view.
    const auto safe = safeThis;
    classCell.setTooltip ("What kind of sound to make. Auto lets KORRIN decide from the prompt.");
    lengthCell.setTooltip ("Length in seconds. With Loop on: bars at the tempo; click the tempo to type one, double-click it to "
                           "follow the host.");
    loopCell.setTooltip ("Make a loop that repeats seamlessly, in time with the tempo.");
    wireKorrinSettingCells (*this, session, classCell, lengthCell, loopCell);

    rootCell.setTooltip ("Root note. Tonal sounds are made in this key and tuned to it.");
    rootCell.onClick = [this, safe]
    {
        showKorrinRootNoteMenu (rootCell, session.getViewState().requestedRootMidi, [safe] (int note)
                                {
                                    if (safe != nullptr)
                                        safe->session.setRequestedRootMidi (note); });
    };
    // A root of -1 stands for no requested note; refreshControls shows it as "No note".
    rootCell.onDoubleClick = [this]
    { session.setRequestedRootMidi (-1); };

    variantsCell.setTooltip ("How many candidates Generate makes (up to 4).");
    variantsCell.onClick = [this, safe]
    {
        showKorrinVariantsMenu (variantsCell, session.getViewState().settingsShown.variants, [safe] (int count)
                                {
                                    if (safe != nullptr)
                                        safe->session.updateSettings ([count] (GenerationSettings& edited)
                                                                      { edited.variants = count; }); });
    };
    // The step is applied to the count the cell is showing, and the result is captured by value,
    // so the edit itself does not read the view state.
    variantsCell.onStep = [this] (int step, bool)
    {
        const auto count = session.getViewState().settingsShown.variants + step;
        session.updateSettings ([count] (GenerationSettings& edited)
                                { edited.variants = count; });
    };

    seedCell.setTooltip ("Reuse the same random starting point. With unchanged settings, this may reproduce the same sound. "
                         "Changing settings produces a new result. Applies to candidate 01 of the next Generate.");
    seedCell.onClick = [this]
    { toggleSeed(); };

    for (auto* cell : { &classCell, &lengthCell, &rootCell, &variantsCell })
        cell->setShowsMenuArrow (true);
}

void KorrinDockView::toggleSeed()
{
    // Unlocking keeps the stored seed, so locking again reuses it; a first lock takes candidate 01's seed
    // when it has one, else a random one.
    const auto locked = session.getViewState().settingsShown.seedLocked;
    // Stays at -1 unless a seed has to be found, and the edit below then leaves the stored seed
    // alone.
    std::int64_t picked = -1;
    // Runs only when locking with no stored seed. If candidate 01 carries seed 1234, the first
    // lock stores 1234; unlocking leaves it there, and the next lock skips this block and uses
    // 1234 again.
    if (! locked && session.getSettings().seed < 0)
    {
        const auto& candidates = session.getViewState().candidates;
        const auto first = candidates.empty() ? std::int64_t (-1) : parseKorrinSeed (candidates.front().artifact.seed);
        // A negative parse result counts as no seed. nextInt excludes its limit, so the random
        // seed lies between 0 and 2147482622.
        picked = first >= 0 ? first : (std::int64_t) juce::Random::getSystemRandom().nextInt (2147482623);
    }
    session.updateSettings ([locked, picked] (GenerationSettings& edited)
                            {
                                edited.seedLocked = ! locked;
                                if (picked >= 0)
                                    edited.seed = picked; });
}

// Rebuilds the state of all controls from the view state rather than tracking what changed, so it
// can be called at any time and repeatedly. Prompt edits, focus changes, change messages and
// coming onto the screen all end here.
void KorrinDockView::refreshControls()
{
    const auto& view = session.getViewState();
    const auto& shown = view.settingsShown;

    // Comes first because canGenerate below reads the prompt's text, which has to match the
    // session by then.
    promptEditor.followSession (view);

    // An engine whose status is not yet known does not count as off, so it does not disable
    // Generate by itself.
    const auto engineOff = view.engineStatusKnown && view.engineStatus.state == KorrinEngineState::off;
    const auto busy = korrinJobIsActive (view.jobPhase);
    // New A and New B share these conditions with Generate. Cancel depends on the opposite of one
    // of them: it works only while a job is active.
    const auto canGenerate = promptEditor.getText().trim().isNotEmpty() && ! engineOff && ! busy && ! korrinMusicBlocked (view);
    for (auto* button : { &generateButton, &newAButton, &newBButton })
        button->setEnabled (canGenerate);
    cancelButton.setEnabled (busy);
    undoButton.setEnabled (view.canRestoreOscillators);
    // The count is left out for a single variant: 1 gives "Generate", 4 gives "Generate 4".
    const auto generateText = shown.variants == 1 ? juce::String ("Generate") : "Generate " + juce::String (shown.variants);
    if (generateButton.getButtonText() != generateText)
        generateButton.setButtonText (generateText);

    const auto isMusic = shown.make == static_cast<int> (MakeKind::music);
    makeSwitch.setSelection (shown.make, view.models);

    // Music takes no sample class, so the cell is disabled and shows "Auto", which is what an
    // empty id formats to. The class held in the settings is only hidden by this, not cleared.
    classCell.setEnabled (! isMusic);
    classCell.setShowsMenuArrow (! isMusic);
    classCell.setTexts (formatKorrinSampleClass (isMusic ? juce::String() : shown.sampleClass));

    const auto bpm = korrinShownTempo (view);
    // The tempo is shown for loops, instruments and music, but only a loop has its length in bars.
    // A loop of 2 bars with an override of 128 shows "2 bars", "128" and "manual"; a one-shot of 4
    // seconds outside those kinds shows "4.0 s" and no tempo.
    const auto tempoApplies = shown.loop || shown.make == static_cast<int> (MakeKind::instrument) || isMusic;
    const auto bars = nearestAllowedLoopBars (shown.bars, bpm);
    lengthCell.setTexts (shown.loop ? juce::String (bars) + (bars == 1 ? " bar" : " bars") : formatKorrinSeconds (shown.lengthSec),
                         tempoApplies ? formatKorrinBpm (bpm) : juce::String(),
                         tempoApplies ? (shown.bpmOverride > 0.0 ? "manual" : "host") : juce::String());

    strengthBar.setTooltip (isMusic ? "Not used for music: music always uses the neutral model." : kStrengthTip);

    loopCell.setTexts (shown.loop ? "On" : "Off");
    // The exchange stores the new flag and hands back the old one, so this extra repaint of the
    // cell happens only when the flag flips.
    if (std::exchange (loopCell.accentValue, shown.loop) != shown.loop)
        loopCell.repaint();
    rootCell.setTexts (view.requestedRootMidi < 0 ? juce::String ("No note") : korrinNoteName (view.requestedRootMidi));
    variantsCell.setTexts (juce::String (shown.variants));
    if (shown.seedLocked)
        seedCell.setTexts ("Locked", juce::String (shown.seed));
    else
        seedCell.setTexts ("Random");
    if (std::exchange (seedCell.accentValue, shown.seedLocked) != shown.seedLocked)
        seedCell.repaint();

    // Strength needs a ready engine with an adapter and something other than music to make. In
    // other cases the bar is disabled and given 0 instead of the strength in the view state.
    const auto strengthApplies = view.engineStatus.state == KorrinEngineState::ready && view.engineStatus.adapterId.isNotEmpty() && ! isMusic;
    strengthBar.setEnabled (strengthApplies);
    strengthBar.setValue (strengthApplies ? view.strengthShown : 0.0);

    // The open row is remembered by position, not by candidate. With row 2 open, a new list of two
    // candidates closes it, while a list of three keeps whatever is now at row 2 open.
    if (candidateList.expandedRow >= (int) view.candidates.size())
        candidateList.expandedRow = -1;
    candidateList.repaint();
    repaint();
}

void KorrinDockView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refreshControls();
}

void KorrinDockView::timerCallback()
{
    session.pollOscillatorMatches();
}

// isShowing takes the parents and the window into account, not just this view's own flag. Several
// callbacks can report the same change, so this must stand being run twice in the same state;
// starting a running timer merely restarts its interval.
void KorrinDockView::updateViewActivity()
{
    const auto showing = isShowing();
    session.setViewVisible (this, showing);
    if (showing)
    {
        startTimer (250);
        refreshControls();
    }
    else
    {
        stopTimer();
    }
}

void KorrinDockView::visibilityChanged()
{
    updateViewActivity();
}

// A new parent can change both whether the view shows and which theme governs it, hence both
// calls.
void KorrinDockView::parentHierarchyChanged()
{
    updateViewActivity();
    followTheme();
}

void KorrinDockView::lookAndFeelChanged()
{
    followTheme();
}

void KorrinDockView::followTheme()
{
    // The prompt's colours are copied into it, so a theme applied later reaches them only here.
    OMBRIX::UI::themePaletteFor (this);
    // The colours from here on come from the palette published last, so the themePaletteFor call
    // has to stay ahead of them.
    const auto hint = korrinSecondaryText().withAlpha (0.7f);
    promptEditor.setHint ("Describe a sample...", hint);
    // Comparing first avoids recolouring the text when the ink is unchanged. Both calls are
    // needed: setColour alone does not recolour text already in the editor, and
    // applyColourToAllText handles that.
    if (const auto ink = korrinPrimaryText(); promptEditor.findColour (juce::TextEditor::textColourId) != ink)
    {
        promptEditor.setColour (juce::TextEditor::textColourId, ink);
        promptEditor.applyColourToAllText (ink, true);
    }
}

// Sections count from 0 at the top; 3 and any number outside 0 to 2 give the candidates section.
juce::Rectangle<float> KorrinDockView::getSectionBounds (int section) const noexcept
{
    switch (section)
    {
        case 0:
            return promptSection;
        case 1:
            return settingsSection;
        case 2:
            return strengthSection;
        default:
            return candidatesSection;
    }
}

// Uses up 36 pixels of the caller's area, 32 for the row and 4 below it, so successive calls stack
// downwards. An odd pixel goes to the right cell: a width of 207 splits into 100, a gap of 6, and
// 101.
void KorrinDockView::layoutCellPair (juce::Rectangle<int>& area, juce::Component& left, juce::Component& right)
{
    auto row = takeTopOf (area, 32);
    left.setBounds (takeLeftOf (row, (row.getWidth() - 6) / 2));
    takeLeftOf (row, 6);
    right.setBounds (row);
    takeTopOf (area, 4);
}

// Cuts the sections off the top of one shrinking rectangle, so the order of the calls is the order
// on screen. The first three sections and the gaps take 86 + 7 + 162 + 7 + 48 + 7 = 317 pixels,
// and the candidates get what remains: 183 in a view 500 high.
void KorrinDockView::resized()
{
    const auto W = getWidth();
    auto rest = getLocalBounds();

    const auto prompt = takeTopOf (rest, 86);
    promptSection = prompt.toFloat();
    {
        auto area = box (10, prompt.getY() + 4, W - 20, prompt.getHeight() - 8);
        // Reserves the title row that paint fills; the settings and candidates blocks do the same.
        takeTopOf (area, 18);
        promptEditor.setBounds (takeTopOf (area, 26).reduced (2, 1));
        takeTopOf (area, 6);
        auto buttons = takeTopOf (area, 24);
        // Cancel keeps its fixed width and Generate gets the rest. In a view 240 wide the row has
        // 220 pixels: 144 for Generate, 6 for the gap, 70 for Cancel.
        cancelButton.setBounds (takeRightOf (buttons, 70));
        takeRightOf (buttons, 6);
        generateButton.setBounds (buttons);
    }

    takeTopOf (rest, 7);
    const auto settings = takeTopOf (rest, 162);
    settingsSection = settings.toFloat();
    {
        // The inside is 154 pixels high and the last row of cells ends at 152 (18 + 26 + 4 + 36 +
        // 36 + 32). Another row or a taller cell needs a larger section height above.
        auto area = box (10, settings.getY() + 4, W - 20, settings.getHeight() - 8);
        takeTopOf (area, 18);
        makeSwitch.setBounds (takeTopOf (area, 26));
        takeTopOf (area, 4);
        layoutCellPair (area, classCell, lengthCell);
        layoutCellPair (area, loopCell, rootCell);
        layoutCellPair (area, variantsCell, seedCell);
    }

    takeTopOf (rest, 7);
    const auto strength = takeTopOf (rest, 48);
    strengthSection = strength.toFloat();
    strengthBar.setBounds (box (strength.getX() + 10, strength.getY() + 7, strength.getWidth() - 20, strength.getHeight() - 14));

    takeTopOf (rest, 7);
    candidatesSection = rest.toFloat();
    {
        auto area = box (10, rest.getY() + 4, W - 20, rest.getHeight() - 8);
        takeTopOf (area, 18);
        // The buttons come off the bottom before the list is placed, so the list alone absorbs
        // changes in height.
        auto buttons = takeBottomOf (area, 24);
        takeBottomOf (area, 6);
        candidateList.setBounds (area);
        // Undo takes the pixels lost in the division: 220 gives 69 for New A, 69 for New B and 70
        // for Undo.
        const auto t = juce::jmax (0, (buttons.getWidth() - 12) / 3);
        newAButton.setBounds (takeLeftOf (buttons, t));
        takeLeftOf (buttons, 6);
        newBButton.setBounds (takeLeftOf (buttons, t));
        takeLeftOf (buttons, 6);
        undoButton.setBounds (buttons);
    }
}

void KorrinDockView::paint (juce::Graphics& g)
{
    // The result is not used; the call is here so that the colours read while painting belong to
    // the theme governing this view.
    OMBRIX::UI::themePaletteFor (this);
    const auto& view = session.getViewState();
    drawDockSection (g, promptSection, "PROMPT");

    // The status strip is at most 86 wide and ends 8 pixels inside the section's right edge. In a
    // section 240 wide, b is 224 and c is 86, so it runs from 146 to 232.
    const auto b = juce::jmax (promptSection.getWidth() - 16.0f, 0.0f), c = juce::jmin (b, 86.0f);
    const auto word = korrinDockStatusWord (view);
    OMBRIX::UI::drawSectionHeaderStrip (g,
                                        { promptSection.getX() + 8.0f + b - c, promptSection.getY() + 4.0f, c,
                                          juce::jmin (juce::jmax (promptSection.getHeight() - 8.0f, 0.0f), 15.0f) },
                                        word.first, word.second, true);

    // Painted here, it lies behind the editor, which as a child draws afterwards. The expansion by
    // 2 and 1 undoes the reduction made in resized, so changing one means changing the other.
    OMBRIX::UI::drawChromePanel (g, promptEditor.getBounds().toFloat().expanded (2.0f, 1.0f), korrinAccent(), promptEditor.hasKeyboardFocus (true),
                                 5.0f);

    drawDockSection (g, settingsSection, "SETTINGS");
    drawDockSection (g, strengthSection, {});
    drawDockSection (g, candidatesSection, "CANDIDATES");

    const auto line = formatKorrinJobStatusLine (view);
    const auto s = candidatesSection;
    g.setFont (ombrix::makeRajdhaniFont (9.5f, juce::Font::bold));
    g.setColour (line.second);
    // The first 84 pixels of the title row are left to the CANDIDATES title. In a section 240 wide
    // the text gets 136 pixels, from 94 to 230, and a long error message is cut with an ellipsis.
    g.drawText (line.first,
                juce::Rectangle<float> (s.getX() + 94.0f, s.getY() + 4.0f, juce::jmax (juce::jmax (s.getWidth() - 20.0f, 0.0f) - 84.0f, 0.0f),
                                        juce::jmin (juce::jmax (s.getHeight() - 8.0f, 0.0f), 14.0f)),
                juce::Justification::centredRight, true);
}
} // namespace ombrix::korrin
