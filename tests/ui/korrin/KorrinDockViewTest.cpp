// The Korrin dock is a second view on the session: its layout in the
// dock's width, its controls following the view state, the seed toggle,
// the status texts, its place among the session's views (only while it
// shows), and a prompt shared with the overlay.
#include <gtest/gtest.h>

#include "support/FakeKorrinEngine.h"
#include "support/FakeKorrinOscillators.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "ui/korrin/KorrinDockView.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "ui/korrin/KorrinPickers.h"

namespace
{
using OMBRIX::Testing::GuiHarness;
using ombrix::korrin::GenerationSettings;
using ombrix::korrin::KorrinEngineState;
using ombrix::korrin::KorrinJobPhase;
using Rect = juce::Rectangle<int>;

// The tests here drive a real KorrinSession, backed by a fake engine and fake oscillators, through
// the dock's own controls and handlers. DockRig holds that chain and one dock. Edits go from a
// control into the session, whose change message then brings the new view state back to the views.
// That message arrives later, so a test edits, lets the message loop run, and then reads the
// controls. The engine is looked for once a view shows, so tests that need its answers show the
// dock and wait with a time limit.
struct DockRig
{
    GuiHarness gui;
    OMBRIX::Testing::ScopedTestFolder folder;
    OMBRIX::Testing::FakeKorrinEngine engine;
    OMBRIX::Testing::FakeOscillators oscillators;
    // Built from the hooks, folder and engine address of the members above, so it has to come
    // after them. Members are destroyed in reverse order, which ends the session before what it
    // was given.
    ombrix::korrin::KorrinSession session { oscillators.hooks(), folder / "KORRIN", folder / "ledger.json", engine.baseUrl() };
    // Declared last because it works on the session. The pointer lets a test destroy the dock
    // early, while the session lives on.
    std::unique_ptr<ombrix::korrin::KorrinDockView> dock = std::make_unique<ombrix::korrin::KorrinDockView> (session);

    // The dock is given its size but is not shown here: layout can be tested at once, and no view
    // wakes the session yet.
    DockRig() { dock->setSize (252, 600); }

    // A reference to the session's live state, so a wait that reads it again sees later changes.
    const ombrix::korrin::KorrinViewState& view() const { return session.getViewState(); }

    /** Lets the session's change message reach the views. */
    static void settle() { GuiHarness::pump (20); }

    void showAndWaitForEngine()
    {
        gui.show (*dock);
        // The engine's answer arrives through the message loop, hence the pumping for up to 10 s.
        // On a timeout ASSERT_TRUE leaves just this helper; the calling test runs on.
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return view().engineStatusKnown; },
                                            10000));
    }
};
} // namespace

TEST (KorrinDock, LayoutInTheDocksWidth)
{
    DockRig rig;
    auto& d = *rig.dock;
    // Sections span the full width with 7 px between them: 86 + 7 = 93, 93 + 162 + 7 = 262, and
    // 262 + 48 + 7 = 317. The last takes what is left of the height, 600 - 317 = 283.
    EXPECT_EQ (d.getSectionBounds (0), juce::Rectangle<float> (0, 0, 252, 86));
    EXPECT_EQ (d.getPromptEditor().getBounds(), Rect (12, 23, 228, 24));
    EXPECT_EQ (d.getCancelButton().getBounds(), Rect (172, 54, 70, 24));
    // Inside a 10 px margin there are 252 - 20 = 232 px. Cancel takes 70 and the gap 6, which
    // leaves 156 for Generate.
    EXPECT_EQ (d.getGenerateButton().getBounds(), Rect (10, 54, 156, 24));

    EXPECT_EQ (d.getSectionBounds (1), juce::Rectangle<float> (0, 93, 252, 162));
    EXPECT_EQ (d.getMakeSwitch().getBounds(), Rect (10, 115, 232, 26));
    // Two cells share the 232 px with a 6 px gap: (232 - 6) / 2 = 113, so the right one starts at
    // 10 + 113 + 6 = 129. Rows are 36 px apart, 32 px of cell and 4 px of gap.
    EXPECT_EQ (d.getClassCell().getBounds(), Rect (10, 145, 113, 32));
    EXPECT_EQ (d.getLengthCell().getBounds(), Rect (129, 145, 113, 32));
    EXPECT_EQ (d.getLoopCell().getBounds(), Rect (10, 181, 113, 32));
    EXPECT_EQ (d.getRootCell().getBounds(), Rect (129, 181, 113, 32));
    EXPECT_EQ (d.getVariantsCell().getBounds(), Rect (10, 217, 113, 32));
    EXPECT_EQ (d.getSeedCell().getBounds(), Rect (129, 217, 113, 32));

    EXPECT_EQ (d.getSectionBounds (2), juce::Rectangle<float> (0, 262, 252, 48));
    EXPECT_EQ (d.getStrengthBar().getBounds(), Rect (10, 269, 232, 34));

    EXPECT_EQ (d.getSectionBounds (3), juce::Rectangle<float> (0, 317, 252, 283));
    EXPECT_EQ (d.getCandidateList().getBounds(), Rect (10, 339, 232, 227));
    // Three buttons and two 6 px gaps fill 232 px. 220 / 3 leaves a remainder of 1, which the last
    // button takes: 73, 73 and 74.
    EXPECT_EQ (d.getNewButton (1).getBounds(), Rect (10, 572, 73, 24));
    EXPECT_EQ (d.getNewButton (2).getBounds(), Rect (89, 572, 73, 24));
    EXPECT_EQ (d.getUndoButton().getBounds(), Rect (168, 572, 74, 24));

    // Too small for its sections: nothing gets a negative size.
    d.setSize (30, 100);
    for (auto* child : d.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
    // The last section would start at 317, far below a height of 100, so its remaining height is
    // held at 0.
    EXPECT_EQ (d.getSectionBounds (3).getHeight(), 0.0f);
}

TEST (KorrinDock, ControlsFollowTheSettingsAndTheSeedToggleKeepsItsSeed)
{
    DockRig rig;
    auto& d = *rig.dock;
    EXPECT_FALSE (d.getGenerateButton().isEnabled()) << "no prompt";
    // The editor reports a changed text through a posted message, so the session learns of the
    // prompt during settle(), not inside setText().
    d.getPromptEditor().setText ("   ", juce::sendNotification);
    rig.settle();
    EXPECT_FALSE (d.getGenerateButton().isEnabled()) << "a blank prompt";
    EXPECT_FALSE (d.getNewButton (1).isEnabled());
    d.getPromptEditor().setText ("dusty vinyl kick", juce::sendNotification);
    rig.settle();
    EXPECT_EQ (rig.view().prompt, "dusty vinyl kick");
    EXPECT_TRUE (d.getGenerateButton().isEnabled());
    EXPECT_TRUE (d.getNewButton (2).isEnabled());
    EXPECT_FALSE (d.getCancelButton().isEnabled());
    EXPECT_FALSE (d.getUndoButton().isEnabled());

    // The number on the button is the variant count, which starts at 2. With a single variant the
    // number is dropped.
    EXPECT_EQ (d.getGenerateButton().getButtonText(), "Generate 2");
    rig.session.updateSettings ([] (GenerationSettings& s)
                                { s.variants = 1; });
    rig.settle();
    EXPECT_EQ (d.getGenerateButton().getButtonText(), "Generate");
    EXPECT_EQ (d.getVariantsCell().getValueText(), "1");
    // A wheel step below 1 is left to the session, which keeps 1.
    d.getVariantsCell().onStep (-1, false);
    rig.settle();
    EXPECT_EQ (rig.session.getSettings().variants, 1);
    d.getVariantsCell().onStep (+1, true);
    rig.settle();
    EXPECT_EQ (d.getGenerateButton().getButtonText(), "Generate 2");

    EXPECT_EQ (d.getRootCell().getValueText(), "No note");
    rig.session.setRequestedRootMidi (61);
    rig.settle();
    EXPECT_EQ (d.getRootCell().getValueText(), "C#3");
    // A double-click clears the requested note; -1 in the view state stands for no note.
    d.getRootCell().onDoubleClick();
    rig.settle();
    EXPECT_EQ (rig.view().requestedRootMidi, -1);

    // Instrument: the length shows the host's tempo; a loop shows bars, never more than 120 s at the tempo.
    EXPECT_EQ (d.getLengthCell().getValueText(), "4.0 s");
    // The tempo shows although the loop is still off, so for Instrument the suffix does not depend
    // on the loop.
    EXPECT_EQ (d.getLengthCell().getSuffixText(), "120");
    d.getLoopCell().onClick();
    rig.settle();
    EXPECT_EQ (d.getLoopCell().getValueText(), "On");
    EXPECT_TRUE (d.getLoopCell().accentValue);
    // At four beats to the bar, 32 bars at 60 bpm last 32 * 4 * 60 / 60 = 128 s, over the limit of
    // 120 s. The cell drops to 16 bars, or 64 s, and not to the 30 bars that would just fit.
    rig.session.updateSettings ([] (GenerationSettings& s)
                                {
                                    s.bars = 32;
                                    s.bpmOverride = 60.0; });
    rig.settle();
    EXPECT_EQ (d.getLengthCell().getValueText(), "16 bars") << "32 bars at 60 bpm last 128 s";
    EXPECT_EQ (d.getLengthCell().getSuffixText(), "60");
    d.getLengthCell().onSuffixDoubleClick();
    rig.settle();
    // An override of 0 means that there is none, and the length follows the host's tempo again.
    EXPECT_EQ (rig.session.getSettings().bpmOverride, 0.0);

    // Seed: the first lock picks a seed, unlocking keeps it, the next lock reuses it.
    EXPECT_EQ (d.getSeedCell().getValueText(), "Random");
    d.toggleSeed();
    rig.settle();
    // A copy, not a reference: the checks below compare the later seeds with the one picked here.
    const auto locked = rig.session.getSettings();
    ASSERT_TRUE (locked.seedLocked);
    EXPECT_TRUE (locked.seed >= 0 && locked.seed <= 2147482622) << locked.seed;
    EXPECT_EQ (d.getSeedCell().getValueText(), "Locked");
    EXPECT_EQ (d.getSeedCell().getSuffixText(), juce::String (locked.seed));
    EXPECT_TRUE (d.getSeedCell().accentValue);
    d.toggleSeed();
    rig.settle();
    EXPECT_FALSE (rig.session.getSettings().seedLocked);
    EXPECT_EQ (rig.session.getSettings().seed, locked.seed);
    EXPECT_EQ (d.getSeedCell().getValueText(), "Random");
    d.toggleSeed();
    rig.settle();
    EXPECT_EQ (rig.session.getSettings().seed, locked.seed);
    EXPECT_TRUE (rig.session.getSettings().seedLocked);

    // The make switch edits the make kind; Sound effect has no tempo.
    d.getMakeSwitch().getTile (1).triggerClick();
    // triggerClick() posts its click, so the handler runs during this pump and not in the call
    // above.
    GuiHarness::pump (30);
    EXPECT_EQ (rig.session.getSettings().make, 1);
    EXPECT_TRUE (d.getMakeSwitch().getTile (1).lit);
    EXPECT_FALSE (d.getMakeSwitch().getTile (2).lit);
    d.getLoopCell().onClick();
    rig.settle();
    EXPECT_EQ (d.getLengthCell().getSuffixText(), "");
}

TEST (KorrinDock, MusicTheEngineCannotMakeBlocksGenerateAndTheStrength)
{
    DockRig rig;
    using Engine = OMBRIX::Testing::FakeKorrinEngine;
    // Set before the dock shows, so that the first request for the models already gets the empty
    // list. Returning nullopt leaves a request to the fake engine's usual reply.
    rig.engine.setFault ([] (const Engine::Request& request) -> std::optional<Engine::Response>
                         {
                             if (request.path() == "/v1/models")
                                 return Engine::Response::json (R"({"models": []})");
                             return std::nullopt; });
    auto& d = *rig.dock;
    d.getPromptEditor().setText ("slow jazz", juce::sendNotification);
    // The class stays "pad" in the settings while Music is chosen. The checks below show that the
    // cell reads Auto all the same, because music takes no class.
    rig.session.updateSettings ([] (GenerationSettings& s)
                                {
                                    s.make = 3;
                                    s.sampleClass = "pad"; });
    rig.showAndWaitForEngine();
    // The engine's state and its models become known separately, so the wait for the engine is not
    // enough. musicReady says something about the engine once models.known is true.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.view().models.known; },
                                        10000));
    ASSERT_FALSE (rig.view().models.musicReady);
    EXPECT_FALSE (d.getGenerateButton().isEnabled());
    EXPECT_FALSE (d.getClassCell().isEnabled());
    EXPECT_EQ (d.getClassCell().getValueText(), "Auto");
    EXPECT_FALSE (d.getStrengthBar().isEnabled());
    EXPECT_EQ (d.getStrengthBar().getValue(), 0.0);
    EXPECT_EQ (d.getStrengthBar().getTooltip(), "Not used for music: music always uses the neutral model.");
    const auto& music = rig.view().models.musicMessage;
    EXPECT_EQ (ombrix::korrin::KorrinDockView::CandidateList::emptyListText (rig.view()).first,
               music + " Choose Sound effect or Instrument.");
    // Music stays clickable while chosen; with Instrument chosen it is disabled and says why.
    auto& musicTile = d.getMakeSwitch().getTile (3);
    EXPECT_TRUE (musicTile.isEnabled());
    d.getMakeSwitch().getTile (2).triggerClick();
    GuiHarness::pump (30);
    EXPECT_FALSE (musicTile.isEnabled());
    EXPECT_EQ (musicTile.getTooltip(), music);
    EXPECT_TRUE (d.getMakeSwitch().getTooltip().endsWith (" Music: " + music));
    // The prompt is still there and Instrument does not need the music model, so the block ends
    // with the change of kind.
    EXPECT_TRUE (d.getGenerateButton().isEnabled());
}

TEST (KorrinDock, StatusWordAndStatusLine)
{
    // The status texts are functions of a view state alone, so a plain value is edited here
    // without a session or an engine.
    ombrix::korrin::KorrinViewState view;
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    // Until the engine's status is known the word is CONNECTING, whatever state the struct holds.
    EXPECT_EQ (ombrix::korrin::korrinDockStatusWord (view).first, "CONNECTING");
    view.engineStatusKnown = true;
    const std::pair<KorrinEngineState, const char*> words[] = {
        { KorrinEngineState::off, "ENGINE OFF" },
        { KorrinEngineState::resting, "RESTING" },
        { KorrinEngineState::starting, "STARTING" },
        { KorrinEngineState::warmingUp, "WARMING UP" },
        { KorrinEngineState::problem, "ENGINE PROBLEM" },
        { KorrinEngineState::ready, "READY" },
    };
    // The loop ends on ready, and the status lines below start from that state.
    for (const auto& [state, word] : words)
    {
        view.engineStatus.state = state;
        EXPECT_EQ (ombrix::korrin::korrinDockStatusWord (view).first, word);
    }

    // The view is captured by reference, so a call formats the state as edited up to that point.
    const auto line = [&view]
    { return ombrix::korrin::formatKorrinJobStatusLine (view).first; };
    EXPECT_EQ (line(), "");
    view.variantsDone = 2;
    view.variantsTotal = 4;
    view.jobPhase = KorrinJobPhase::generating;
    EXPECT_EQ (line(), "GENERATING" + dot + "2/4");
    view.stalled = true;
    EXPECT_EQ (line(), "GENERATING" + dot + "2/4" + dot + "STILL WORKING");
    EXPECT_EQ (ombrix::korrin::formatKorrinJobStatusLine (view).second.getAlpha(), 230);
    // A warming engine takes over the whole line: the count and the stall, both still set, are not
    // shown.
    view.engineStatus.state = KorrinEngineState::warmingUp;
    EXPECT_EQ (line(), "ENGINE WARMING UP");
    view.engineStatus.state = KorrinEngineState::ready;
    view.stalled = false;
    view.jobPhase = KorrinJobPhase::stopped;
    EXPECT_EQ (line(), "STOPPED" + dot + "2/4");
    view.stalled = true;
    EXPECT_EQ (line(), "STOPPED" + dot + "2/4") << "a stall shows only while the job runs";
    // A failure shows its own message in capitals and falls back to FAILED while there is none.
    view.jobPhase = KorrinJobPhase::failed;
    EXPECT_EQ (line(), "FAILED");
    view.errorMessage = "The engine ran out of memory.";
    EXPECT_EQ (line(), "THE ENGINE RAN OUT OF MEMORY.");
    // The error message from the failure is still set, but a cancelled job does not show it.
    view.jobPhase = KorrinJobPhase::cancelled;
    EXPECT_EQ (line(), "CANCELLED");
    view.jobPhase = KorrinJobPhase::done;
    EXPECT_EQ (line(), "DONE");
}

TEST (KorrinDock, OnTheSessionOnlyWhileItShows)
{
    DockRig rig;
    EXPECT_FALSE (rig.dock->isPolling());
    GuiHarness::pump (100);
    EXPECT_FALSE (rig.session.hasStartedWorker()) << "a view that never showed does not wake the session";

    juce::Component tab;
    tab.setSize (252, 600);
    // addChildComponent() leaves the dock invisible, so showing the tab does not make the dock
    // show.
    tab.addChildComponent (*rig.dock); // the dock's tab is not selected
    rig.gui.show (tab);
    GuiHarness::pump (100);
    EXPECT_FALSE (rig.dock->isPolling());
    EXPECT_FALSE (rig.session.hasStartedWorker());

    rig.dock->setVisible (true);
    // Polling starts inside setVisible(), with no message loop run in between.
    EXPECT_TRUE (rig.dock->isPolling());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.view().engineStatusKnown; },
                                        10000))
        << "a showing view asks for the engine";
    rig.dock->setVisible (false);
    EXPECT_FALSE (rig.dock->isPolling());
    rig.dock->setVisible (true);
    // The dock's own visible flag stays true here. It stops showing because it has no parent any
    // more, so the dock has to follow changes of its parents as well as of its visibility.
    tab.removeChildComponent (rig.dock.get());
    EXPECT_FALSE (rig.dock->isPolling()) << "taken out of its tab";
    rig.gui.hide (tab);
}

TEST (KorrinDock, OverlayAndDockFollowOneSession)
{
    DockRig rig;
    ombrix::korrin::KorrinOverlayPanel overlay (rig.session);
    overlay.setSize (560, 372);
    rig.gui.show (overlay, { 320, 60 });
    rig.gui.show (*rig.dock);

    // An edit whose own change message is still on its way is not undone by a change of the session ahead of it.
    rig.session.setStrength (0.5);
    // The strength's change message is queued first. When it reaches the dock, the editor already
    // reads "dusty" while the session's prompt is still the old one; a plain copy of the session's
    // text would wipe out the edit.
    rig.dock->getPromptEditor().setText ("dusty", juce::sendNotification);
    rig.settle();
    EXPECT_EQ (rig.view().prompt, "dusty");
    EXPECT_EQ (rig.dock->getPromptEditor().getText(), "dusty");
    EXPECT_EQ (overlay.getPromptField().getText(), "dusty");
    rig.session.setStrength (0.6);
    overlay.getPromptField().setText ("dusty vinyl kick", juce::sendNotification);
    rig.settle();
    EXPECT_EQ (rig.view().prompt, "dusty vinyl kick");
    EXPECT_EQ (rig.dock->getPromptEditor().getText(), "dusty vinyl kick");
    EXPECT_TRUE (rig.dock->getGenerateButton().isEnabled());

    // Text being typed in the dock is never overwritten; once the focus leaves, it shows the other view's.
    ASSERT_TRUE (GuiHarness::takeFocus (*rig.dock));
    rig.dock->getPromptEditor().grabKeyboardFocus();
    // Focus may arrive later than the request for it, so the test waits. Without it the next
    // prompt would rightly replace the dock's text and the check would fail.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.dock->getPromptEditor().hasKeyboardFocus (true); },
                                        5000));
    rig.session.setPrompt ("tape hiss");
    rig.settle();
    EXPECT_EQ (rig.dock->getPromptEditor().getText(), "dusty vinyl kick");
    EXPECT_EQ (overlay.getPromptField().getText(), "tape hiss");
    rig.dock->getPromptEditor().giveAwayKeyboardFocus();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.dock->getPromptEditor().getText() == "tape hiss"; },
                                        5000));

    // A setting changed in one view shows in the other.
    rig.dock->getLoopCell().onClick();
    rig.settle();
    EXPECT_EQ (overlay.getLoopCell().getValueText(), "On");
    overlay.getClassCell().onDoubleClick();
    rig.session.setSampleClass ("pad");
    rig.settle();
    EXPECT_EQ (rig.dock->getClassCell().getValueText(), "Pad");
    // The overlay is local to this test and the harness belongs to the rig, so it is hidden before
    // it is destroyed.
    rig.gui.hide (overlay);
}

TEST (KorrinDock, RootNoteAndVariantsMenus)
{
    // An item's ID is its note + 2: no note (-1) has 1 and the ticked C3 (60) has 62. Adding 2
    // keeps 0 free, which a popup menu returns when nothing was chosen.
    const auto menu = ombrix::korrin::makeKorrinRootNoteMenu (60);
    juce::PopupMenu::MenuItemIterator items (menu);
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().text, "No note");
    EXPECT_EQ (items.getItem().itemID, 1);
    EXPECT_FALSE (items.getItem().isTicked);
    juce::StringArray titles;
    int lastId = 0;
    while (items.next())
    {
        const auto& octave = items.getItem();
        ASSERT_NE (octave.subMenu, nullptr);
        titles.add (octave.text);
        EXPECT_EQ (octave.isTicked, octave.text.startsWith ("C3")) << octave.text;
        juce::PopupMenu::MenuItemIterator notes (*octave.subMenu);
        int count = 0;
        while (notes.next())
        {
            ++count;
            // After the last octave this holds the ID of B5, 95 + 2 = 97, which is turned back
            // into a note below.
            lastId = notes.getItem().itemID;
            EXPECT_EQ (notes.getItem().isTicked, lastId == 62);
        }
        EXPECT_EQ (count, 12);
    }
    const auto dash = juce::String::fromUTF8 (" \xe2\x80\x93 ");
    juce::StringArray expected;
    for (int octave = 0; octave < 6; ++octave)
        expected.add ("C" + juce::String (octave) + dash + "B" + juce::String (octave));
    EXPECT_EQ (titles, expected);
    // 99 is not a note of this menu, so it shows whether a call wrote to its output.
    int note = 99;
    EXPECT_TRUE (ombrix::korrin::korrinRootNoteForMenuResult (1, note));
    EXPECT_EQ (note, -1);
    EXPECT_TRUE (ombrix::korrin::korrinRootNoteForMenuResult (lastId, note));
    EXPECT_EQ (note, 95);
    note = 99;
    EXPECT_FALSE (ombrix::korrin::korrinRootNoteForMenuResult (0, note));
    // The lowest note is C0, 24, with ID 26. So 25 falls in the gap between No note and the notes,
    // and is refused with the output left as it was.
    EXPECT_FALSE (ombrix::korrin::korrinRootNoteForMenuResult (25, note));
    EXPECT_EQ (note, 99);

    // Menus opened from a cell and then closed change nothing, also when the dock went away meanwhile.
    DockRig rig;
    rig.gui.show (*rig.dock);
    GuiHarness::takeFocus (*rig.dock);
    rig.session.setRequestedRootMidi (64);
    for (auto* cell : { &rig.dock->getRootCell(), &rig.dock->getVariantsCell(), &rig.dock->getClassCell(), &rig.dock->getLengthCell() })
    {
        cell->onClick();
        GuiHarness::pump (20);
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << cell->getTitle() << ": its menu opened";
        // Lets the closed menu deliver its empty result before the next one opens.
        GuiHarness::pump (20);
    }
    rig.dock->getRootCell().onClick();
    GuiHarness::pump (20);
    // The menu is still open and its result arrives after the dock is gone, so the menu's callback
    // must not reach into the dock.
    rig.dock.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    GuiHarness::pump (100);
    EXPECT_EQ (rig.view().requestedRootMidi, 64);
    const auto settings = rig.session.getSettings();
    EXPECT_EQ (settings.variants, 2);
    EXPECT_EQ (settings.sampleClass, "");
    EXPECT_EQ (settings.lengthSec, 4.0);
}

// Views come and go in both orders while the session works on a job. The job must reach its end
// and load its samples regardless of which views exist.
TEST (KorrinDock, AHundredOverlaysAndDocksComeAndGoDuringAJob)
{
    DockRig rig;
    rig.session.setPrompt ("tape loop");
    rig.session.generate (2);
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto dock = std::make_unique<ombrix::korrin::KorrinDockView> (rig.session);
        auto overlay = std::make_unique<ombrix::korrin::KorrinOverlayPanel> (rig.session);
        dock->setSize (252, 600);
        overlay->setSize (560, 372);
        rig.gui.show (*dock);
        rig.gui.show (*overlay, { 320, 60 });
        // These ten cycles are all even, so the dock that opened the menu is also the first of the
        // two views to go.
        if (cycle % 10 == 0)
        {
            dock->getRootCell().onClick(); // a menu still open when its view goes
            GuiHarness::pump (5);          // change messages reach live views, and none reaches a gone one
        }
        // On even cycles the dock goes before the overlay, on odd ones after it. A second reset of
        // an empty pointer does nothing.
        if (cycle % 2 == 0)
            dock.reset();
        overlay.reset();
        dock.reset();
    }
    juce::PopupMenu::dismissAllActiveMenus();
    // No view is left from here on, so the job has to finish on the session's own work and the
    // message loop.
    rig.dock.reset();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.view().jobPhase == KorrinJobPhase::done; },
                                        15000));
    // One load per oscillator, in order: a hundred pairs of views caused no second load.
    EXPECT_EQ (rig.oscillators.loadedInto, (std::vector<int> { 1, 2 }));
    EXPECT_EQ (rig.view().requestedRootMidi, -1);
}
