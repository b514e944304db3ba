// The ways back out of everything the editor opens, tried as a player would
// through the product's own children on the virtual display: every overlay
// and view the header opens closes with Escape and with its own close
// control (and Zovodev, closed on a preview, brings the sound back), the
// preset browser takes presses only while it is open and loads a clicked
// row, a view that
// shows nothing lets presses through to the page beneath, and every caption
// and combo-box text reads in every theme, measured on rendered pixels.
#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/state/PresetFolders.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "support/GuiHarness.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/performance/PerformancePageLayout.h"
#include "ui/performance/PerformancePagePanel.h"
#include "processor/intent/IntentTransactions.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/SoundState.h"
#include "processor/state/StateTestHelpers.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/PitchTimeControls.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "engine/samples/SampleTestFiles.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

using namespace OMBRIX::Voice;

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

namespace
{
// Each test gets its own processor and editor, shown on the harness, with the settings file and
// the user presets folder emptied before and after. The helpers press real components and then
// pump the message loop, so a test reads state that has had time to settle. Most tests go through
// click, pressEscape and the two probes, mixKnobTurns and saveOpensItsDialog, which tell whether
// the page and the header still respond.
class EditorClosing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clear has to come before the welcome flag is set, or it would wipe the flag again.
        // Both come before the processor and the editor are built, so neither starts from an
        // earlier test's settings.
        getUiSettingsFile().clear();
        getUiSettingsFile().setValue ("onboarding.enabled.v1", false); // no welcome card over the header
        // Emptied before the processor exists, so that it finds no presets left on disk by another
        // test.
        ombrix::getUserPresetsFolder().deleteRecursively();
        processor = std::make_unique<TarnwickAudioProcessor>();
        editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor); // the product's own children
        gui.show (*editor);
    }

    void TearDown() override
    {
        // A failed ASSERT leaves a test body early, so a dialog may still be open here; it is
        // dismissed while the editor still exists.
        GuiHarness::dismissAlerts();
        // The editor was built on a reference to the processor and has to go first. A test may
        // already have reset it, in which case this does nothing.
        editor.reset();
        processor.reset();
        getUiSettingsFile().clear();
        ombrix::getUserPresetsFolder().deleteRecursively();
    }

    HeaderPanel& header() { return *editor->getHeader(); }

    juce::Button& navButton (HeaderPanel::NavigationTarget target)
    {
        for (const auto& entry : header().getNavEntries())
            if (entry.target == target)
                return *entry.button;
        // ADD_FAILURE records the failure but does not return. The function must still hand back a
        // reference, so it gives the main menu button and the caller carries on with a test that
        // is already marked as failed.
        ADD_FAILURE() << "no navigation button for target " << (int) target;
        return header().getMainMenuButton();
    }

    void click (juce::Component& target)
    {
        // An ASSERT in a helper returns from the helper only. The calling test goes on without the
        // press, and its next check on the expected state shows the consequence.
        ASSERT_TRUE (target.isShowing()) << target.getName();
        // The position is in the target's own coordinates, so the press lands in its middle
        // wherever it sits in the editor.
        gui.click (target, target.getLocalBounds().getCentre().toFloat());
        GuiHarness::pump (30);
    }

    /** Escape where a player's key goes: to the component holding the focus. */
    bool pressEscape()
    {
        // With nothing focused, the key goes to the editor itself. The result is whatever the
        // harness reports for the key press, which the tests read as whether Escape was taken.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return gui.keyPress (focused != nullptr ? *focused : (juce::Component&) *editor, juce::KeyPress (juce::KeyPress::escapeKey));
    }

    /** Whether the keyboard focus is on something showing in the editor, so keys still reach it. */
    bool focusStaysInTheEditor() const
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        // isParentOf does not count a component as its own parent, so the editor is compared
        // separately. A focused component that has been hidden fails, because a player could no
        // longer see where the keys go.
        return focused != nullptr && focused->isShowing() && (focused == editor.get() || editor->isParentOf (focused));
    }

    /** Drags the Mix knob upwards and reports whether its value moved. */
    bool mixKnobTurns()
    {
        auto& knob = editor->getSynthPanel()->getMixKnob();
        // A knob that is not showing counts as one that cannot be turned, and no drag is sent.
        // Tests that expect false therefore accept both a hidden page and a covered one.
        if (! knob.isShowing())
            return false;
        // Only a change of value is looked for, so the knob needs room to move upwards. The new
        // value is not put back, and a later call starts from it.
        const auto before = knob.getValue();
        const auto centre = knob.getLocalBounds().getCentre().toFloat();
        gui.drag (knob, centre, centre.translated (0.0f, -60.0f));
        GuiHarness::pump (30);
        return knob.getValue() != before;
    }

    /** Whether SAVE opens its dialog; the dialog is dismissed again. */
    bool saveOpensItsDialog()
    {
        click (header().getSaveButton());
        // The outcome of the wait is not used; the alert is looked up again below, so a timeout
        // simply ends as false.
        GuiHarness::pumpUntil ([]
                               { return GuiHarness::openAlert() != nullptr; },
                               3000);
        auto* alert = GuiHarness::openAlert();
        // The name is compared so that some other alert does not pass for the save dialog.
        // Whichever alert is open is dismissed afterwards, so it cannot block the next step.
        const bool opened = alert != nullptr && alert->getName() == "Save Preset";
        GuiHarness::dismissAlerts();
        return opened;
    }

    // Members are destroyed in reverse order, so the harness outlives the processor and the editor
    // that was shown on it.
    GuiHarness gui;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
};

// Every overlay and view of the header, its opener, its state and its own way back.
struct Overlay
{
    // Used in the failure trace and in the name of the saved picture.
    const char* name;
    // The components are looked up by function at the moment of use, because which one applies can
    // depend on state that exists only once the overlay is open.
    std::function<juce::Component&()> opener;
    // Means open in the overlay's own sense, which for the preset browser turns false before it
    // stops being visible.
    std::function<bool()> isOpen;
    std::function<juce::Component&()> closeControl;
    /** Where in the close control to click, for a control painted inside a bigger view; its centre when empty. */
    std::function<juce::Point<float>()> closeAt = {};
};

// Runs a table of overlays, each one opened and closed twice: first with Escape, then with its own
// control. Each round starts from the state the previous one left, so an overlay that fails to
// close also disturbs the rounds after it.
TEST_F (EditorClosing, EveryOverlayAndViewOfTheHeaderClosesWithEscapeAndWithItsOwnControl)
{
    auto& e = *editor;
    // The header's button can bring up either of two panels, the full or the compact one, so
    // either being visible counts as open.
    const auto genesisShown = [&e]
    { return e.getGenesisPanel()->isVisible() || e.getCompactGenesisPanel()->isVisible(); };
    const std::vector<Overlay> overlays {
        { "preset plate", [this]() -> juce::Component&
          { return header().getPresetNameButton(); },
          [&e]
          { return e.getPresetBrowser()->isOpen(); },
          [&e]() -> juce::Component&
          { return e.getPresetBrowser()->getCloseButton(); } },
        { "Genome", [this]() -> juce::Component&
          { return header().getGenomeButton(); },
          [&e]
          { return e.isPerformanceMode(); },
          [&e]() -> juce::Component&
          { return *e.getPerformancePage(); },
          [&e]
          { return OMBRIX::UI::Performance::topControlBounds (OMBRIX::UI::Performance::exitPage, (float) e.getPerformancePage()->getWidth()).getCentre(); } },
        { "Zovodev", [this]() -> juce::Component&
          { return header().getGenesisButton(); },
          genesisShown,
          [&e]() -> juce::Component&
          {
              // Chosen when the control is about to be pressed, so the button belongs to the panel
              // in use at that time.
              if (e.isCompactGenesisEnabled())
                  return e.getCompactGenesisPanel()->getCloseButton();
              return e.getGenesisPanel()->getCloseButton();
          } },
        { "KORRIN", [this]() -> juce::Component&
          { return header().getKorrinButton(); },
          [&e]
          { return e.getKorrinOverlay()->isVisible(); },
          [&e]() -> juce::Component&
          { return e.getKorrinOverlay()->getCloseButton(); } },
        { "FILTER", [this]() -> juce::Component&
          { return navButton (HeaderPanel::Filter); },
          [&e]
          { return e.isFilterPageShown(); },
          [&e]() -> juce::Component&
          { return e.getFilterPanel()->getCloseButton(); } },
        // The sample editor shows nothing yet, so its way back is the header's SYNTH.
        { "SAMPLE", [this]() -> juce::Component&
          { return navButton (HeaderPanel::Sample); },
          [&e]
          { return e.getSampleEditor()->isVisible(); },
          [this]() -> juce::Component&
          { return navButton (HeaderPanel::Synth); } },
    };

    for (const auto& overlay : overlays)
    {
        for (const bool withEscape : { true, false })
        {
            const auto how = juce::String (overlay.name) + (withEscape ? " closed with Escape" : " closed with its control");
            SCOPED_TRACE (how);
            click (overlay.opener());
            // This ASSERT sits in the test body and so ends the whole test: closing something that
            // never opened would prove nothing.
            ASSERT_TRUE (overlay.isOpen()) << overlay.name;
            if (withEscape)
            {
                // Taken before Escape, while the overlay is still up. Spaces in the name become
                // hyphens, so "preset plate" is saved as closing-preset-plate.png.
                GuiHarness::save (GuiHarness::snapshot (e), "closing-" + juce::String (overlay.name).replaceCharacter (' ', '-') + ".png");
                EXPECT_TRUE (pressEscape()) << how;
            }
            else if (overlay.closeAt)
            {
                // The exit control is painted by the page and is no component of its own. The
                // press goes to the page at the point worked out from its current width, where
                // click would have hit the middle of the page.
                gui.click (overlay.closeControl(), overlay.closeAt());
                GuiHarness::pump (30);
            }
            else
            {
                click (overlay.closeControl());
            }
            // Checked before the wait below, so closing has to change the state at once and not
            // only when the fade has ended.
            EXPECT_FALSE (overlay.isOpen()) << how;
            // The browser fades out before it hides.
            EXPECT_TRUE (GuiHarness::pumpUntil ([&e]
                                                { return ! e.getPresetBrowser()->isVisible(); }));
            EXPECT_TRUE (header().isShowing()) << how;
            EXPECT_TRUE (e.getSynthPanel()->isShowing()) << how;
            // A focus left on a hidden component would send the next round's Escape to something
            // the player no longer sees.
            EXPECT_TRUE (focusStaysInTheEditor()) << how;
        }
    }

    // The pages of the header lead back to the Synth page through its SYNTH button.
    for (const auto& [target, page] : std::map<HeaderPanel::NavigationTarget, int> {
             { HeaderPanel::Matrix, 1 }, { HeaderPanel::Arpeggiator, 2 }, { HeaderPanel::FX, 3 }, { HeaderPanel::Global, 4 }, { HeaderPanel::Forge, 5 } })
    {
        // The map runs in the order of the enum values, which does not matter here, as each round
        // ends on page 0 before the next begins.
        click (navButton (target));
        EXPECT_EQ (e.getCurrentPage(), page);
        click (navButton (HeaderPanel::Synth));
        EXPECT_EQ (e.getCurrentPage(), 0);
        EXPECT_TRUE (e.getSynthPanel()->isShowing()) << "back from page " << page;
    }

    // These two come last on purpose: after all the opening and closing, a leftover invisible
    // layer would show up as a header or a page that no longer takes presses.
    EXPECT_TRUE (saveOpensItsDialog());
    EXPECT_TRUE (mixKnobTurns());
}

// The Note DNA page opens with a double-click on its header button and has no header entry of its
// own: Escape (once WRITE is disarmed) and the header's SYNTH lead back, and the hidden page then
// takes no presses.
TEST_F (EditorClosing, TheNoteDnaPageOpensFromItsHeaderButtonAndLeavesWithEscapeOrTheSynthButton)
{
    auto& e = *editor;
    auto& page = *e.getNoteDnaPanel();
    // Gives true only once the page is both showing and active, and false if that takes longer
    // than the limit. The button needs a double-click, so the click helper would not do.
    const auto open = [&]
    {
        auto& button = header().getNoteDnaButton();
        gui.doubleClick (button, button.getLocalBounds().getCentre().toFloat());
        return GuiHarness::pumpUntil ([&]
                                      { return page.isShowing() && page.isPageActive(); },
                                      3000);
    };
    for (const bool withEscape : { true, false })
    {
        SCOPED_TRACE (withEscape ? "Escape" : "SYNTH");
        ASSERT_TRUE (open());
        EXPECT_EQ (e.getCurrentPage(), 6);
        // A double-click also delivers single clicks to the button, and the service being idle is
        // how the test reads that WRITE is not armed.
        EXPECT_TRUE (e.getNoteDnaService()->isIdle()) << "the double-click's two clicks leave WRITE as it was";
        EXPECT_FALSE (mixKnobTurns()) << "the page covers the Synth page";
        if (withEscape)
            EXPECT_TRUE (pressEscape());
        else
            click (navButton (HeaderPanel::Synth));
        EXPECT_EQ (e.getCurrentPage(), 0);
        EXPECT_FALSE (page.isVisible());
        EXPECT_FALSE (page.isPageActive());
        // Being hidden is not enough: the page must also have stopped receiving frames, or it
        // would go on working unseen.
        EXPECT_FALSE (page.receivesPulseFrames());
        EXPECT_TRUE (focusStaysInTheEditor());
        EXPECT_TRUE (mixKnobTurns()) << "nothing hidden takes the presses";
    }

    // With WRITE armed the first Escape disarms it; the second leaves the page.
    ASSERT_TRUE (open());
    // The layout is computed afresh from the page, so the press follows the page's size. It lands
    // 60 pixels left of the card's centre.
    gui.click (page, page.computeLayout().writeCard.getCentre().translated (-60.0f, 0.0f));
    // Without WRITE armed, the first Escape would already leave the page and the checks on the two
    // steps below would mislead.
    ASSERT_FALSE (e.getNoteDnaService()->isIdle());
    EXPECT_TRUE (pressEscape());
    EXPECT_TRUE (e.getNoteDnaService()->isIdle());
    // Still page 6: the first Escape was used up by disarming and must not do both jobs.
    EXPECT_EQ (e.getCurrentPage(), 6);
    EXPECT_TRUE (pressEscape());
    EXPECT_EQ (e.getCurrentPage(), 0);
}

// Follows the browser through open, fading and hidden, and checks who gets the press in each.
// isOpen, getFadeAlpha and isVisible are separate readings: closing clears the first at once,
// while the browser stays visible until the fade is over.
TEST_F (EditorClosing, ThePresetBrowserTakesEveryPressWhileOpenAndNoneWhileItFadesOut)
{
    auto& browser = *editor->getPresetBrowser();
    click (header().getPresetNameButton());
    ASSERT_TRUE (browser.isVisible());

    // While open the browser takes every press: one in its margin, over the header, closes it.
    GuiHarness::pumpUntil ([&browser]
                           { return browser.getFadeAlpha() >= 1.0f; });
    // The card is given in the browser's own coordinates, the same ones that hitTest and the click
    // use. It is kept for the check during the fade below.
    const auto card = browser.getCardArea();
    EXPECT_TRUE (browser.hitTest (card.getCentreX(), card.getCentreY()));
    // Ten pixels above the card's top edge, so with a card starting at 40 the tested point is at
    // 30: outside the card but inside the browser, which must still claim it.
    EXPECT_TRUE (browser.hitTest (card.getCentreX(), card.getY() - 10));
    gui.click (browser, { (float) card.getCentreX(), (float) card.getY() - 10.0f });
    EXPECT_FALSE (browser.isOpen());
    EXPECT_EQ (GuiHarness::openAlert(), nullptr) << "nothing under the margin took the press";
    ASSERT_TRUE (GuiHarness::pumpUntil ([&browser]
                                        { return ! browser.isVisible(); }));

    // Fading out it takes none, so the header is in reach at once; the plate toggles it.
    header().onOpenPresetBrowser();
    // The first call opened the browser and this one closes it again. Calling the callback
    // directly leaves no pump in between, so the checks that follow find the fade-out still under
    // way.
    header().onOpenPresetBrowser();
    EXPECT_FALSE (browser.isOpen());
    // The same point that answered true while the browser was open.
    EXPECT_FALSE (browser.hitTest (card.getCentreX(), card.getCentreY()));
    EXPECT_TRUE (saveOpensItsDialog());
    // Waits for the fade to end, so that the next opening starts from a hidden browser.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&browser]
                                        { return ! browser.isVisible(); }));
    header().onOpenPresetBrowser();
    ASSERT_TRUE (browser.isOpen());
    // An open browser lies over the header and would take the press itself, so the navigation is
    // sent through the header's callback. It must close the browser and still reach the requested
    // page.
    header().onNavigate (HeaderPanel::Matrix);
    EXPECT_FALSE (browser.isOpen());
    EXPECT_EQ (editor->getCurrentPage(), 1);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&browser]
                                        { return ! browser.isVisible(); }));

    // The floating panels close the same way.
    click (header().getKorrinButton());
    ASSERT_TRUE (editor->getKorrinOverlay()->isVisible());
    click (navButton (HeaderPanel::Synth));
    EXPECT_FALSE (editor->getKorrinOverlay()->isVisible());
    click (header().getGenesisButton());
    ASSERT_TRUE (editor->getGenesisPanel()->isVisible() || editor->getCompactGenesisPanel()->isVisible());
    click (navButton (HeaderPanel::Global));
    EXPECT_FALSE (editor->getGenesisPanel()->isVisible() || editor->getCompactGenesisPanel()->isVisible());
}

TEST_F (EditorClosing, ThePresetPlateOpensTheBrowserWhoseClickedRowLoadsAndWhichLeavesNothingBehindWhenClosed)
{
    // SetUp deletes this folder, so it is created again before a preset is written into it.
    ombrix::getUserPresetsFolder().createDirectory();
    OMBRIX::Testing::writeTestPreset (ombrix::getUserPresetsFolder(), "Night Glass");
    auto& manager = processor->getPresetManager();
    // The preset is written after the processor was built, so the index has to be told to look
    // again. The wait makes sure the scan has finished before the browser shows its rows.
    manager.getIndex().rescanSource (ombrix::PresetSourceType::User, "User");
    ASSERT_TRUE (OMBRIX::Testing::waitForScanToSettle (manager.getIndex()));

    auto& browser = *editor->getPresetBrowser();
    // Waits for the full fade-in, so that the later presses and the picture meet a completely
    // shown browser. A failed ASSERT in here leaves the lambda only.
    const auto openFromThePlate = [&]
    {
        click (header().getPresetNameButton());
        ASSERT_TRUE (browser.isOpen());
        ASSERT_TRUE (GuiHarness::pumpUntil ([&browser]
                                            { return browser.getFadeAlpha() >= 1.0f; }));
    };
    const auto waitHidden = [&browser]
    { return GuiHarness::pumpUntil ([&browser]
                                    { return ! browser.isVisible(); }); };

    openFromThePlate();
    EXPECT_EQ (browser.getBounds(), editor->getLocalBounds()) << "over the whole editor";
    GuiHarness::save (GuiHarness::snapshot (*editor), "browser-over-editor.png");
    auto& list = browser.getPresetList().getListBox();
    // A position in this container is also the row number in the list box, which is why the
    // distance computed below can be used to scroll and to find the row's area.
    const auto& rows = browser.getPresetList().getRows();
    const auto found = std::find_if (rows.begin(), rows.end(), [] (const ombrix::PresetInfo& r)
                                     { return r.name == "Night Glass"; });
    // Ends the test when the preset is not listed; the end iterator would otherwise give a row
    // number one past the last row.
    ASSERT_NE (found, rows.end());
    const auto rowIndex = (int) std::distance (rows.begin(), found);
    // Scrolling has to come first, because the row's position is then asked for relative to the
    // list box as it is scrolled at that moment.
    list.scrollToEnsureRowIsOnscreen (rowIndex);
    const auto rowArea = list.getRowPosition (rowIndex, true);
    gui.click (list, { (float) rowArea.getX() + 40.0f, (float) rowArea.getCentreY() });
    GuiHarness::pump (30);
    // The name comes from the preset manager and not from the browser, so it shows that the click
    // really loaded the preset.
    EXPECT_EQ (manager.getCurrentPresetName(), "Night Glass");
    EXPECT_TRUE (browser.isOpen()) << "a row click loads and keeps the browser open";

    EXPECT_TRUE (pressEscape());
    EXPECT_FALSE (browser.isOpen());
    ASSERT_TRUE (waitHidden());

    openFromThePlate();
    click (browser.getCloseButton());
    EXPECT_FALSE (browser.isOpen());
    ASSERT_TRUE (waitHidden());
    const auto centre = editor->getLocalBounds().getCentre();
    // getComponentAt skips hidden components and respects hitTest, so it gives the component a
    // press in the middle of the editor would reach. Getting nothing at all fails as well.
    auto* under = editor->getComponentAt (centre);
    EXPECT_TRUE (under != nullptr && under != &browser && ! browser.isParentOf (under)) << "nothing of the browser takes presses";
}

// Gives the focus to a combo box on the Synth page, opens each overlay in turn and expects Escape
// to hand the focus back to that same combo box.
TEST_F (EditorClosing, FocusGoesBackToTheControlThatHeldItBeforeTheOverlay)
{
    // The lambda calls itself through the captured variable, so the type has to be written out;
    // auto could not be used inside its own initialiser. It searches depth first and gives null
    // when no combo box is showing.
    std::function<juce::Component*(juce::Component&)> firstComboBox = [&firstComboBox] (juce::Component& root) -> juce::Component*
    {
        for (auto* child : root.getChildren())
        {
            // A hidden combo box is passed over because it could not take the keyboard focus.
            if (dynamic_cast<juce::ComboBox*> (child) != nullptr && child->isShowing())
                return child;
            if (auto* found = firstComboBox (*child))
                return found;
        }
        return nullptr;
    };
    auto* control = firstComboBox (*editor->getSynthPanel());
    ASSERT_NE (control, nullptr);

    // The overlays are opened by call and not by a press, since pressing a header button could
    // move the focus away before the overlay has a chance to remember it.
    for (const auto& open : std::vector<std::function<void()>> { [this]
                                                                 { editor->toggleGenesisPanel(); },
                                                                 [this]
                                                                 { header().onOpenPresetBrowser(); },
                                                                 [this]
                                                                 { editor->openKorrinOverlay(); },
                                                                 [this]
                                                                 { editor->showPerformancePage(); } })
    {
        // Set again in each round, so that no round depends on the one before having restored the
        // focus.
        control->grabKeyboardFocus();
        open();
        GuiHarness::pump (30);
        // Without this check, an overlay that never took the focus would pass the test without
        // having given anything back.
        EXPECT_NE (juce::Component::getCurrentlyFocusedComponent(), control) << "the overlay takes the focus";
        EXPECT_TRUE (pressEscape());
        GuiHarness::pumpUntil ([control]
                               { return juce::Component::getCurrentlyFocusedComponent() == control; },
                               2000); // the browser gives the focus back once it has faded out
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), control);
    }
}

// Destroys the editor while a tempo has been typed but not confirmed, and checks that the stored
// sample record keeps its old tempo. The processor stays alive, so its record can be read
// afterwards.
TEST_F (EditorClosing, ClosingTheEditorWithABaysTempoEntryFocusedWritesNothing)
{
    const OMBRIX::Testing::ScopedTestFolder folder;
    auto& samples = processor->getOscillatorSamples();
    samples.loadOscillatorSample (1, OMBRIX::Testing::writeWav (folder / "tone.wav", OMBRIX::Testing::makeTone (1, 4000, 0.05f)).getFullPathName());
    // The load finishes later than the call that starts it, so the test waits for the Loaded state
    // before it opens the page.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&samples]
                                        { return samples.getOscillatorSampleInfo (1).status == OscSampleStatus::Loaded; }));
    click (navButton (HeaderPanel::Sample));
    // Oscillators are counted from 1 here and bays from 0, so oscillator 1 belongs to bay 0.
    auto& controls = editor->getSampleEditor()->getBay (0).getPitchTimeControls();
    controls.refreshFromProcessor (true);
    ASSERT_TRUE (controls.isShowing());
    click (controls);
    gui.click (controls, controls.getOptionBounds (7).getCentre().toFloat());
    auto& entry = controls.getTempoEditor();
    ASSERT_TRUE (entry.isVisible()) << "the source readout opens the tempo entry";
    entry.grabKeyboardFocus();
    // The case depends on the entry really holding the focus, because destroying a focused text
    // field is what could trigger its focus-loss handling.
    ASSERT_TRUE (entry.hasKeyboardFocus (false));
    // Sets the text without a Return key, so the value is still pending when the editor goes away.
    entry.setText ("140");
    const auto sourceTempo = [&samples]
    {
        const auto* record = samples.findSampleRecord (1);
        // Gives -1.0 when there is no record. The lambda refers to the processor's samples and not
        // to the editor, so it may still be called after the editor has been destroyed.
        return record != nullptr ? record->tempo.sourceBpm : -1.0;
    };
    const auto before = sourceTempo();

    // The destruction itself is the step under test. TearDown resets the pointer again, which is
    // harmless on an empty one.
    editor.reset();
    GuiHarness::pump (50); // a focus loss the entry posted would arrive now
    EXPECT_EQ (sourceTempo(), before) << "the typed tempo was not taken";
}

// Covers both ways back from the sampler page, and checks the Synth page by its visibility as well
// as by a knob that turns.
TEST_F (EditorClosing, TheSamplerPageHidesTheSynthPageAndGivesItBackOnClose)
{
    click (navButton (HeaderPanel::Sample));
    ASSERT_TRUE (editor->getSampleEditor()->isVisible());
    // The sampler page paints its whole area and takes its presses: nothing beneath it is shown.
    EXPECT_FALSE (editor->getSynthPanel()->isVisible()) << "with SAMPLE lit";
    // The knob is not showing while its page is hidden, so the helper answers false without
    // sending a drag.
    EXPECT_FALSE (mixKnobTurns()) << "with SAMPLE lit";
    click (navButton (HeaderPanel::Synth));
    EXPECT_FALSE (editor->getSampleEditor()->isVisible());
    EXPECT_TRUE (editor->getSynthPanel()->isVisible());
    EXPECT_TRUE (mixKnobTurns()) << "back on SYNTH";

    // Escape closes it the same way.
    click (navButton (HeaderPanel::Sample));
    EXPECT_TRUE (pressEscape());
    EXPECT_FALSE (editor->getSampleEditor()->isVisible());
    EXPECT_TRUE (editor->getSynthPanel()->isVisible());
}

//==============================================================================
// WCAG contrast of two colours: (L1 + 0.05) / (L2 + 0.05) of their relative luminances.
double luminance (juce::Colour c)
{
    // Turns one 8-bit sRGB channel into linear light. A middle grey of 128 is 0.502 after the
    // division and about 0.216 after the curve, which is why the raw values cannot be compared
    // directly.
    const auto channel = [] (juce::uint8 v)
    {
        const auto s = v / 255.0;
        // The straight part of the curve covers channel values 0 to 10, as 10 / 255 is 0.0392;
        // from 11 upwards the power applies.
        return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored, which suits
    // pixels that have already been drawn.
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

// The order of the arguments does not matter. Equal colours give 1 and black on white gives 1.05 /
// 0.05 = 21; a grey of 119 on white has a luminance of about 0.184 and gives 1.05 / 0.234, or
// about 4.48, just under the limit used below.
double contrast (juce::Colour a, juce::Colour b)
{
    const auto la = luminance (a), lb = luminance (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

// The text's contrast as drawn: the pixel of median luminance stands for the background (text
// covers less of the area than its background, and a gradient well has no one commonest colour),
// and the pixel that stands out most from it is the core of a glyph.
double renderedContrast (const juce::Image& image, juce::Rectangle<int> area)
{
    // Clipped so that no pixel outside the image is read. An area wholly outside leaves no pixels
    // and returns 0, which fails the contrast limit.
    area = area.getIntersection (image.getBounds());
    std::vector<std::pair<double, juce::Colour>> pixels;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto colour = image.getPixelAt (x, y);
            pixels.emplace_back (luminance (colour), colour);
        }
    if (pixels.empty())
        return 0.0;
    // Only the middle element has to be in its sorted place, so a full sort is not needed. With
    // 100 pixels of which 30 are text, index 50 falls among the 70 background pixels whether the
    // text is the lighter or the darker part.
    std::nth_element (pixels.begin(), pixels.begin() + (std::ptrdiff_t) (pixels.size() / 2), pixels.end(),
                      [] (const auto& a, const auto& b)
                      { return a.first < b.first; });
    const auto background = pixels[pixels.size() / 2].second;
    // Starts at the lowest possible contrast, so an area of one flat colour returns 1 and text
    // that cannot be told from its background fails.
    double best = 1.0;
    for (const auto& pixel : pixels)
        best = juce::jmax (best, contrast (background, pixel.second));
    return best;
}

void collectLabels (juce::Component& root, std::vector<juce::Label*>& labels)
{
    for (auto* child : root.getChildren())
    {
        // Skips the whole branch beneath a hidden component, whose children may still be marked
        // visible themselves.
        if (! child->isVisible())
            continue;
        // A juce::ComboBox shows its text in a child Label, so this one cast finds combo-box texts
        // as well as captions. The search goes on into the label's own children.
        if (auto* label = dynamic_cast<juce::Label*> (child))
            labels.push_back (label);
        collectLabels (*child, labels);
    }
}

TEST_F (EditorClosing, EveryCaptionAndComboTextReadsInEveryTheme)
{
    auto& e = *editor;
    for (const auto& theme : getListedThemes())
    {
        e.applyTheme (theme.key, false);
        // Lets the repaints and updates caused by the theme change run before anything is drawn.
        GuiHarness::pump (50);
        const auto image = GuiHarness::snapshot (e);
        GuiHarness::save (image, "contrast-" + theme.key.replaceCharacter ('.', '-') + ".png");

        // Collected anew for each theme, so no pointer is carried over a theme change that might
        // rebuild components.
        std::vector<juce::Label*> labels;
        collectLabels (e, labels);
        int measured = 0;
        for (auto* label : labels)
        {
            // A label with no text, or one whose text is hidden on purpose, shows nothing to read.
            if (! label->isShowing() || label->getText().trim().isEmpty()
                || label->findColour (juce::Label::textColourId).getAlpha() == 0)
                continue;
            // The area the text is drawn in, without the label's insets.
            const auto area = e.getLocalArea (label, label->getLookAndFeel().getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds()));
            // An area of under 4 pixels either way is too small to hold readable text and is left
            // out of the count.
            if (area.getWidth() < 4 || area.getHeight() < 4)
                continue;
            ++measured;
            // Rendered three times larger, so that a small caption's stems cover whole pixels.
            const auto zoomed = e.createComponentSnapshot (area, true, 3.0f);
            // The picture was taken from the editor and not from the label alone, so it holds
            // whatever background really lies behind the text. A text area of 50 by 12 arrives
            // here as 150 by 36 pixels.
            const auto ratio = renderedContrast (zoomed, zoomed.getBounds());
            // Does not stop at the first failure, so one run reports each unreadable text with its
            // theme and place, and saves a picture of it.
            EXPECT_GE (ratio, 4.5) << theme.key << ": \"" << label->getText() << "\" at " << area.toString();
            if (ratio < 4.5)
                GuiHarness::save (zoomed, "contrast-failure-" + theme.key.replaceCharacter ('.', '-') + "-" + label->getText() + ".png");
        }
        // Guards against an empty pass: if the labels were not found or were all skipped, no
        // contrast check would have run.
        EXPECT_GT (measured, 10) << theme.key;
    }
}
} // namespace

// Closes the panel while a generation is running and checks that the late result is dropped while
// the status text still reports an outcome.
TEST_F (EditorClosing, ClosingZovodevMidRunDropsTheGenerationWithAnOutcome)
{
    // Set before the panel is opened, so that the panel finds the welcome already marked as seen.
    getUiSettingsFile().setValue ("genesisWelcomeSeen", true);
    click (header().getGenesisButton());
    auto& panel = *editor->getGenesisPanel();
    panel.refreshParticipationSetting();

    panel.getPromptEditor().setText ("dark evolving pad", true);
    panel.runGeneration();
    // The rest of the test only means something if the run is still going at this point.
    ASSERT_TRUE (panel.isGenerating());
    // The close control's own callback, with no message delivered in between: a click would pump the loop,
    // which could bring the result first.
    ASSERT_TRUE (panel.onClose);
    panel.onClose();
    EXPECT_FALSE (panel.isVisible() || editor->getCompactGenesisPanel()->isVisible());
    EXPECT_FALSE (panel.isGenerating()) << "a closed panel takes no result";
    // Gives a result that was already on its way time to arrive; the candidates must still be
    // empty afterwards.
    GuiHarness::pump (300);
    EXPECT_TRUE (panel.getGenerationResult().candidates.isEmpty());
    EXPECT_EQ (panel.getStatusText(), "Zovodev could not finish safely. Please try again.");
    getUiSettingsFile().removeValue ("genesisWelcomeSeen");
}

// Records the sound and the name in the header, lets a generation start its preview, then closes
// with Escape and compares both with what was recorded.
TEST_F (EditorClosing, EscapeOnAPreviewingZovodevPanelBringsBackTheSoundTheHeaderNames)
{
    getUiSettingsFile().setValue ("genesisWelcomeSeen", true);
    // Copied before the panel opens, because the preview changes the current sound and the
    // original could not be read later.
    const auto before = processor->getSoundState().copyCurrentState();
    const auto named = header().getPresetNameButton().getButtonText();
    click (header().getGenesisButton());
    auto& panel = *editor->getGenesisPanel();
    panel.refreshParticipationSetting();

    panel.getPromptEditor().setText ("dark evolving pad", true);
    panel.runGeneration();
    // The limit is long because a whole generation has to finish; the wait ends as soon as it
    // does.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                        { return ! panel.isGenerating(); },
                                        20000));
    // A preview has to be playing, or Escape would have nothing to take back. The status text in
    // the message tells why a run gave no candidate.
    ASSERT_TRUE (processor->getIntentTransactions().isIntentPreviewActive()) << "candidate 1 plays: " << panel.getStatusText();
    // Counted while the preview is already playing, so the comparison at the end measures the
    // closing alone.
    const auto steps = processor->getSoundState().getUndoHistory().getUndoStack().size();

    EXPECT_TRUE (pressEscape());
    EXPECT_FALSE (panel.isVisible() || editor->getCompactGenesisPanel()->isVisible());
    EXPECT_FALSE (processor->getIntentTransactions().isIntentPreviewActive());
    // Joined into one string, so a failure lists the values that were not restored; an empty
    // string means that none was reported.
    EXPECT_EQ (OMBRIX::Testing::storedValuesNotKept (before, processor->getSoundState().copyCurrentState()).joinIntoString ("\n"), "")
        << "the sound is the one the header names again";
    EXPECT_EQ (header().getPresetNameButton().getButtonText(), named);
    EXPECT_EQ (processor->getSoundState().getUndoHistory().getUndoStack().size(), steps) << "closing makes no undo step";
    getUiSettingsFile().removeValue ("genesisWelcomeSeen");
}
