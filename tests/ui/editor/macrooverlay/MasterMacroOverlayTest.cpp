// The macro column: its layout and drawing, orb drags and resets as host
// gestures, renaming into the state tree (and reading absent names as their
// defaults without writing them), names following state replacements and
// changes from other threads, the handle's modulation drag, MIDI learn's
// cards, the menus, and orb timers that stop at rest.
#include "support/GestureCounter.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/visualisers/ClockFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace OMBRIX;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// This window stands in for the editor around the column. It is a DragAndDropContainer because
// JUCE looks for one among a component's parents when a drag starts, and the orbs' handles need
// it.
struct ColumnWindow : juce::Component, juce::DragAndDropContainer
{
    explicit ColumnWindow (TarnwickAudioProcessor& processor)
        : overlay (std::make_unique<MasterMacroOverlay> (processor.parameters, processor.getMidiLearnManager(), nullptr, *clock))
    {
        // The look is set on the window and the overlay inherits it as a child, so a test can
        // change the theme through window->look alone.
        setLookAndFeel (&look);
        setSize (154, 665);
        overlay->setBounds (getLocalBounds());
        // The overlay is added hidden and shown afterwards, so it goes through a real change of
        // visibility once it has its size and its parent.
        addChildComponent (*overlay);
        overlay->setVisible (true);
    }
    ~ColumnWindow() override
    {
        // The overlay goes first, while the look and the clock it uses are still alive. The window
        // then lets go of the look, which as a member is destroyed before the Component base that
        // would still point to it.
        overlay.reset();
        setLookAndFeel (nullptr);
    }

    CustomLookAndFeel look { ThemeID::black };
    // The clock has to be declared before the overlay: members are initialised in the order of
    // declaration, and the constructor passes *clock to the overlay.
    std::unique_ptr<ActivityClock> clock = makeAwakeClock();
    std::unique_ptr<MasterMacroOverlay> overlay;
};

using OMBRIX::Testing::GestureCounter;

// Each item becomes one line whose prefix gives its state: "# " for a section header, "*" for a
// ticked item and "(off)" for a disabled one. Separators are dropped, so a menu can be compared as
// plain text.
juce::StringArray describe (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            continue;
        lines.add ((item.isSectionHeader ? "# " : "") + juce::String (item.isTicked ? "*" : "") + juce::String (item.isEnabled ? "" : "(off)")
                   + item.text);
    }
    return lines;
}

/** The column as a paint at this pixel scale shows it now (through its cached layers where they hold). */
juce::Image frame (juce::Component& window, float scale)
{
    return window.createComponentSnapshot (window.getLocalBounds(), true, scale);
}

/** The column painted directly: its panel layer is forgotten first. */
juce::Image directFrame (juce::Component& window, MasterMacroOverlay& overlay, float scale)
{
    // Clearing also means that the next frame cannot use the layer, so a test has to take its
    // cached frames before it calls this.
    overlay.getPanelLayer().clear();
    return frame (window, scale);
}

class MacroColumnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        // The readout mode is static and outlives each test, so it is set here and again in
        // TearDown. A test that switches to Legacy would otherwise change the ones after it.
        OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
    }
    void TearDown() override
    {
        // The window goes before the processor, because the overlay works on the processor's
        // parameters. The pump between them lets messages already queued run while the processor
        // still exists.
        window.reset();
        GuiHarness::pump (50);
        processor.reset();
        OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
    }

    // Each call replaces the window but keeps the processor, so macro values and names carry over.
    // References to an earlier overlay or orb are dead after the next call.
    MasterMacroOverlay& open()
    {
        window = std::make_unique<ColumnWindow> (*processor);
        gui.show (*window);
        // The pointer is parked in the title bar, above the orbs that start at y = 24, so no orb
        // begins a test hovered.
        gui.mouseMove (*window, { 2.0f, 2.0f });
        return *window->overlay;
    }

    // Macros are counted from 1 like their parameter ids, while getOrb counts from 0: macro (3)
    // belongs to getOrb (2).
    juce::RangedAudioParameter& macro (int number) { return *processor->parameters.getParameter ("MACRO" + juce::String (number)); }

    /** The body of an orb, away from its handle and name strip. */
    static juce::Point<float> bodyOf (MasterMacroOverlay::MacroOrb& orb)
    {
        // The 16 is the height of the name strip and the 12 moves the point left of the centre.
        // For a 77 by 158 orb this gives (26.5, 71).
        return { (float) orb.getWidth() * 0.5f - 12.0f, (float) (orb.getHeight() - 16) * 0.5f };
    }

    GuiHarness gui;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<ColumnWindow> window;
};

//==============================================================================
TEST_F (MacroColumnTest, EightOrbsInTwoColumnsBelowTheTitleShowingTheDefaultNamesWithoutWritingThem)
{
    auto& overlay = open();
    for (int i = 0; i < MasterMacroOverlay::kNumMacros; ++i)
    {
        auto& orb = overlay.getOrb (i);
        // The integer division i / 2 gives the row and i % 2 the column. Orb 2 starts at 158.25 +
        // 24 = 182.25, rounded to 182, and orb 6 at 474.75 + 24 = 498.75, rounded to 499.
        EXPECT_EQ (orb.getBounds(), juce::Rectangle<int> (i % 2 == 0 ? 0 : 77, juce::roundToInt ((float) (i / 2) * 158.25f + 24.0f), 77, 158))
            << "orb " << i;
        EXPECT_EQ (orb.getSlot().label, "MACRO " + juce::String (i + 1));
        EXPECT_FALSE (processor->parameters.state.hasProperty (MasterMacroOverlay::labelProperty (i)))
            << "opening the editor leaves the state as it was";
    }
    EXPECT_EQ (overlay.getHelpHotspot().getBounds(), juce::Rectangle<int> (130, 26, 24, 24));
    EXPECT_FALSE (overlay.getHelpHotspot().isVisible());
    overlay.setHelpHotspotVisible (true);
    EXPECT_TRUE (overlay.getHelpHotspot().isVisible());
    overlay.setHelpHotspotVisible (false);

    macro (2).setValueNotifyingHost (0.6f);
    macro (5).setValueNotifyingHost (1.0f);
    // The shown value eases towards the parameter, so the picture is taken once macro 5, the one
    // with the longer way to go, is within 0.002 of its end.
    GuiHarness::pumpUntil ([&overlay]
                           { return std::abs (overlay.getOrb (4).getDisplayedValue() - 1.0f) < 0.002f; });
    const auto image = GuiHarness::snapshot (*window);
    GuiHarness::save (image, "macro-column.png");
    const auto& k = skinPaletteFor (&overlay).strip;
    EXPECT_TRUE (pixelIs (image, 4, 12, k[19])) << "the title bar";
}

TEST_F (MacroColumnTest, TheStillColumnIsBlittedFromItsLayerWithThePixelsOfADirectPaint)
{
    struct Case
    {
        ThemeID theme;
        float scale;
        bool blitted;
    };
    // The dark themes must come from the layer at both scales. The light theme must not, yet its
    // frames still have to match a direct paint.
    for (const auto& c : { Case { ThemeID::black, 1.0f, true }, Case { ThemeID::black, 2.0f, true }, Case { ThemeID::cobalt, 2.0f, true },
                           Case { ThemeID::albino, 1.0f, false }, Case { ThemeID::albino, 2.0f, false } })
    {
        auto& overlay = open();
        window->look.applyTheme (*findBaseThemeById (c.theme));
        macro (3).setValueNotifyingHost (0.6f);
        // The orb must have finished easing first, or two frames taken one after the other would
        // differ through time and not through the cache.
        GuiHarness::pumpUntil ([&overlay]
                               { return std::abs (overlay.getOrb (2).getDisplayedValue() - 0.6f) < 0.002f; });
        const auto what = "theme " + juce::String ((int) c.theme) + ", scale " + juce::String (c.scale);
        // Two paints go first, so that the layer has been captured by the time the third is
        // examined.
        frame (*window, c.scale);
        frame (*window, c.scale);
        const auto cached = frame (*window, c.scale);
        EXPECT_EQ (overlay.getPanelLayer().lastPaintWasBlit(), c.blitted) << what;
        // directFrame forgets the layer, so it runs only after the cached frame has been taken and
        // lastPaintWasBlit has been read.
        const auto difference = compareImages (directFrame (*window, overlay, c.scale), cached);
        EXPECT_EQ (difference.differing, 0) << what << ": " << difference.describe();
    }
}

TEST_F (MacroColumnTest, TheLayerFollowsHoverValuesNamesRingsThemeAndScale)
{
    auto& overlay = open();
    // The steps and the loop share this variable by reference, so once the "scale 2" step has run,
    // every later step paints at 2.
    auto scale = 1.0f;
    // Long enough for the orbs' eased values, flashes and hover fades to come to rest.
    const auto settle = []
    { GuiHarness::pump (400); };
    struct Step
    {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on one another, and their order matters: the scale changes while the light
    // theme is on, and the return to a dark theme then has to build a layer at the new scale.
    const std::vector<Step> steps {
        { "hovering over a handle", [&]
          { gui.mouseMove (overlay.getOrb (1), overlay.getOrb (1).handleArea().getCentre()); } },
        { "a value", [&]
          { macro (1).setValueNotifyingHost (0.8f); } },
        { "a name", [&]
          { overlay.getOrb (3).setLabelText ("BASS LEAD"); } },
        { "the rings in the skin accent", [&]
          { overlay.toggleColoredRings(); } },
        { "another dark theme", [&]
          { window->look.applyTheme (*findBaseThemeById (ThemeID::cobalt)); } },
        { "a light theme", [&]
          { window->look.applyTheme (*findBaseThemeById (ThemeID::albino)); } },
        { "scale 2", [&]
          { scale = 2.0f; } },
        { "a dark theme at scale 2", [&]
          { window->look.applyTheme (*findBaseThemeById (ThemeID::black)); } },
        { "a value at scale 2", [&]
          { macro (6).setValueNotifyingHost (0.3f); } },
    };
    for (const auto& step : steps)
    {
        // The layer holds the state before the change (a direct paint forgot it).
        frame (*window, scale);
        frame (*window, scale);
        step.change();
        window->repaint();
        settle();
        // The first paint would show a layer left over from before the change, and the later one a
        // layer captured wrongly after it. The direct paint comes last because it clears the layer
        // both depend on.
        const auto first = frame (*window, scale);
        const auto later = frame (*window, scale);
        const auto expected = directFrame (*window, overlay, scale);
        const auto d1 = compareImages (expected, first), d2 = compareImages (expected, later);
        EXPECT_EQ (d1.differing, 0) << step.what << ", the first paint: " << d1.describe();
        EXPECT_EQ (d2.differing, 0) << step.what << ", a later paint: " << d2.describe();
    }
}

TEST_F (MacroColumnTest, AnOrbPaintedOnItsOwnPaintsItsBodyToo)
{
    auto& overlay = open();
    auto& orb = overlay.getOrb (2);
    // Painting the whole window twice first lets the panel layer take over the bodies, which is
    // the state in which an orb might wrongly leave its own body out.
    frame (*window, 1.0f);
    frame (*window, 1.0f);
    const auto alone = GuiHarness::snapshot (orb);
    const auto h = (float) orb.getHeight() - 16.0f;
    const auto R = juce::jmin (h, (float) orb.getWidth()) * 0.35f;
    // For a 77 by 158 orb, h is 142 and R is 77 × 0.35 = 26.95. The point is then at x = 38 and y
    // = 71 - 25.6, rounded to 45.
    const auto hexTop = juce::Point<int> (orb.getWidth() / 2, juce::roundToInt (h * 0.5f - 0.95f * R));
    EXPECT_GT (alone.getPixelAt (hexTop.x, hexTop.y).getAlpha(), 200) << "the body between the track and the hexagon's top";
}

TEST_F (MacroColumnTest, DraggingAnOrbMovesItsMacroTwoHundredPixelsPerRangeInOneGesture)
{
    auto& overlay = open();
    auto& orb = overlay.getOrb (0);
    GestureCounter gestures (macro (1));
    const auto start = bodyOf (orb);

    struct Case
    {
        float from, dy, expected;
    };
    // Moving up raises the value by 1/200 per pixel: 100 pixels turn 0.25 into 0.75. 300 pixels
    // would give 1.75 and stop at 1, and 60 pixels down would give -0.05 and stop at 0. The 25
    // pixels sideways must not count.
    for (const auto& c : { Case { 0.25f, -100.0f, 0.75f }, Case { 0.25f, -300.0f, 1.0f }, Case { 0.25f, 60.0f, 0.0f } })
    {
        macro (1).setValueNotifyingHost (c.from);
        // The orb learns of the new value through the message loop, and the drag has to start from
        // that value and not from the one the last case left behind.
        GuiHarness::pumpUntil ([&orb, &c]
                               { return std::abs (orb.getSlot().value - c.from) < 1.0e-4f; });
        // The counter runs on through all the cases, so each one compares with the count just
        // before its own drag. Ten mouse steps must still open only one gesture.
        const auto begins = gestures.begins;
        gui.drag (orb, start, start + juce::Point<float> (25.0f, c.dy), 10);
        EXPECT_NEAR (macro (1).getValue(), c.expected, 1.0e-4) << "from " << c.from << " by " << c.dy;
        EXPECT_EQ (gestures.begins, begins + 1);
        EXPECT_EQ (gestures.ends, gestures.begins);
    }
}

TEST_F (MacroColumnTest, ADoubleClickResetsTheMacroToZeroInOneGestureButNotOnTheHandle)
{
    auto& overlay = open();
    auto& orb = overlay.getOrb (3);
    macro (4).setValueNotifyingHost (0.7f);

    // The handle is tried first, while the macro is at 0.7, so a reset would be seen at once. The
    // counter is created afterwards and does not include these presses.
    gui.doubleClick (orb, orb.handleArea().getCentre());
    EXPECT_NEAR (macro (4).getValue(), 0.7f, 1.0e-4) << "the handle ignores double-clicks";

    GestureCounter gestures (macro (4));
    gui.doubleClick (orb, bodyOf (orb));
    EXPECT_NEAR (macro (4).getValue(), 0.0f, 1.0e-6) << "normalised 0, not the default";
    EXPECT_EQ (gestures.begins, 3) << "two presses and the reset, each one gesture";
    EXPECT_EQ (gestures.ends, gestures.begins);
}

TEST_F (MacroColumnTest, ARenameIsStoredUpperCasedAtMostTwelveCharactersAndEmptyShowsTheDefaultOnTheCard)
{
    auto& overlay = open();
    auto& orb = overlay.getOrb (1);
    // Six pixels above the bottom edge lies inside the 16-pixel name strip, where a double-click
    // renames instead of resetting the value.
    gui.doubleClick (orb, { (float) orb.getWidth() * 0.5f, (float) orb.getHeight() - 6.0f });
    auto* editor = orb.getNameEditor().getCurrentTextEditor();
    ASSERT_NE (editor, nullptr) << "a double-click on the name strip opens the rename field";
    editor->selectAll();
    // Inserting at the caret passes through the field's length limit as typing does, which cuts
    // the 18 characters to 12.
    editor->insertTextAtCaret ("bass lead and more");
    EXPECT_EQ (editor->getText(), "bass lead an") << "a thirteenth character cannot be typed";
    editor->setText ("bass lead", false);
    gui.keyPress (*editor, juce::KeyPress (juce::KeyPress::returnKey));
    GuiHarness::pump (30);

    EXPECT_EQ (processor->parameters.state.getProperty ("MACRO2_LABEL").toString(), "BASS LEAD");
    EXPECT_EQ (orb.getSlot().label, "BASS LEAD");
    EXPECT_FALSE (orb.getNameEditor().isVisible());

    // The empty name is stored as it is, and the default is put in only when the card is shown.
    // The title therefore falls back to "MACRO 2" while the state keeps an empty text.
    orb.getNameEditor().setText ({}, juce::dontSendNotification);
    orb.commitRename();
    GuiHarness::pump (30);
    EXPECT_EQ (processor->parameters.state.getProperty ("MACRO2_LABEL").toString(), "");
    orb.refreshReadout (1, true);
    ASSERT_NE (orb.getReadout(), nullptr);
    EXPECT_EQ (orb.getReadout()->getTitle(), "MACRO 2");
}

TEST_F (MacroColumnTest, ARenameIsAnUndoStepOfItsOwn)
{
    auto& overlay = open();
    auto& history = processor->getSoundState().getUndoHistory();
    overlay.setUndoHistory (&history);
    auto& cutoff = *processor->parameters.getParameter ("FILTER1_CUTOFF");
    // A finished knob gesture puts a step on the history before the rename, so that a rename
    // merged into that step could be told from one with its own.
    cutoff.beginChangeGesture();
    cutoff.setValueNotifyingHost (0.7f);
    cutoff.endChangeGesture();
    // The history commits such a change after a delay. Waiting three times that long makes sure
    // the knob's step is counted before the rename begins.
    GuiHarness::pump (3 * UndoHistory::kDeferredCommitDelayMs);
    const auto steps = history.getUndoStack().size();
    ASSERT_GE (steps, 1u);

    auto& orb = overlay.getOrb (0);
    orb.getNameEditor().setText ("wobble", juce::dontSendNotification);
    orb.commitRename();
    ASSERT_EQ (processor->parameters.state.getProperty ("MACRO1_LABEL").toString(), "WOBBLE");
    // No messages are pumped after commitRename, so the rename has to be on the stack at once and
    // not after the delay.
    EXPECT_EQ (history.getUndoStack().size(), steps + 1);

    processor->getSoundState().undo();
    GuiHarness::pump (30);
    EXPECT_NE (processor->parameters.state.getProperty ("MACRO1_LABEL").toString(), "WOBBLE");
    EXPECT_FLOAT_EQ (cutoff.getValue(), 0.7f) << "the knob turned before stays";
    processor->getSoundState().redo();
    EXPECT_EQ (processor->parameters.state.getProperty ("MACRO1_LABEL").toString(), "WOBBLE");
}

TEST_F (MacroColumnTest, NamesFollowStateReplacementsAndChangesMadeOnOtherThreads)
{
    auto& overlay = open();
    juce::ValueTree preset (processor->parameters.state.getType());
    preset.setProperty ("MACRO1_LABEL", "WOBBLE", nullptr);
    // This swaps the whole tree for one that holds a single name. The column has to follow the new
    // tree, and macro 3, which is absent from it, falls back to its default.
    processor->parameters.replaceState (preset);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&overlay]
                                        { return overlay.getOrb (0).getSlot().label == "WOBBLE"; }));
    EXPECT_EQ (overlay.getOrb (2).getSlot().label, "MACRO 3");
    EXPECT_FALSE (processor->parameters.state.hasProperty ("MACRO3_LABEL")) << "a missing name is not written back";

    // The write happens on a thread other than the message thread and is complete once join
    // returns. The orb may only take it up on the message loop, so the test pumps until the name
    // arrives.
    std::thread host ([this]
                      { processor->parameters.state.setProperty ("MACRO8_LABEL", "AIR", nullptr); });
    host.join();
    EXPECT_TRUE (GuiHarness::pumpUntil ([&overlay]
                                        { return overlay.getOrb (7).getSlot().label == "AIR"; }));
}

TEST_F (MacroColumnTest, TheHandleOfOrbThreeOffersModulationSource18)
{
    auto& overlay = open();
    auto& orb = overlay.getOrb (2);
    const auto handle = orb.handleArea().getCentre();
    gui.mouseMove (orb, handle);
    gui.mouseDown (orb, handle);
    // Ten pixels each way is enough for the handle to start a drag and drop. The drag's
    // description is the number of the modulation source.
    gui.mouseDrag (orb, handle + juce::Point<float> (10.0f, 10.0f));
    EXPECT_TRUE (window->isDragAndDropActive());
    EXPECT_EQ ((int) window->getCurrentDragDescription(), 18);
    EXPECT_NEAR (macro (3).getValue(), 0.0f, 1.0e-6) << "a handle drag moves no value";
    gui.mouseUp (orb, handle + juce::Point<float> (10.0f, 10.0f));
    // The drag ends on the message loop; the container must outlive it.
    EXPECT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! window->isDragAndDropActive(); },
                                        10000));
    // The drag image was a desktop window of its own: let the X server finish with it.
    GuiHarness::pump (200);
    // The image is 15 pixels wide, so column 7 is its exact middle, where the macro's colour is
    // expected.
    const auto image = orb.makeDragImage();
    EXPECT_EQ (image.getWidth(), 15);
    EXPECT_TRUE (pixelIs (image, 7, 7, juce::Colour (0xffff4422), 2));
}

TEST_F (MacroColumnTest, MidiLearnShowsTheWaitingCardThenTheAssignmentFor1600Ms)
{
    auto& overlay = open();
    auto& orb = overlay.getOrb (4);
    MidiLearnBindingInfo waiting;
    waiting.valid = waiting.pending = true;
    waiting.generation = 5;
    orb.startWaitingForMidiLearn (waiting);
    ASSERT_NE (orb.getReadout(), nullptr);
    EXPECT_EQ (orb.getReadout()->getTitle(), "MIDI LEARN");
    EXPECT_EQ (orb.getReadout()->getValueText(), juce::String::fromUTF8 ("MOVE A MIDI CONTROL\xe2\x80\xa6"));
    EXPECT_EQ (orb.getReadout()->getDetailText(), "WAITING");

    // The time is passed in as an argument, so the 1600 ms can be checked exactly without waiting
    // for them.
    const auto now = juce::Time::getMillisecondCounterHiRes();
    orb.followMidiLearn (waiting, now);
    EXPECT_TRUE (orb.isWaitingForMidiLearn()) << "still pending";

    // A learned binding differs from the request in three ways: it is no longer pending, it is
    // marked as learned, and its generation has moved from 5 to 6.
    auto learned = waiting;
    learned.pending = false;
    learned.learned = true;
    learned.generation = 6;
    learned.channel = 2;
    learned.controller = 74;
    orb.followMidiLearn (learned, now);
    EXPECT_FALSE (orb.isWaitingForMidiLearn());
    EXPECT_NEAR (orb.getAssignedUntilMs(), now + 1600.0, 1.0e-6);
    orb.refreshReadout (1, true);
    EXPECT_EQ (orb.getReadout()->getTitle(), "MIDI ASSIGNED");
    EXPECT_EQ (orb.getReadout()->getValueText(), juce::String::fromUTF8 ("CC 74 \xc2\xb7 CH 2"));

    // The end of the period is exclusive: at exactly now + 1600 the card is already over and the
    // stored time goes back to 0.
    orb.followMidiLearn (learned, now + 1600.0);
    EXPECT_EQ (orb.getAssignedUntilMs(), 0.0);

    // A request that ends without a new assignment shows none.
    orb.startWaitingForMidiLearn (waiting);
    // Only pending changes here and the generation stays at 5, so the orb must stop waiting
    // without showing an assignment card.
    auto cancelled = waiting;
    cancelled.pending = false;
    orb.followMidiLearn (cancelled, now);
    EXPECT_FALSE (orb.isWaitingForMidiLearn());
    EXPECT_EQ (orb.getAssignedUntilMs(), 0.0);
}

TEST_F (MacroColumnTest, MenusOfferReadoutsVisualSettingsAndMidiLearn)
{
    auto& overlay = open();
    EXPECT_EQ (describe (overlay.buildMenu()).joinIntoString (" | "),
               "# READOUTS | *Native | Legacy | Off | # VISUAL SETTINGS | *Show Colored Rings | (off)Legacy Dynamic Values");
    OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Legacy;
    // StringArray::contains compares whole lines, so finding the bare text shows that the item is
    // now neither disabled nor ticked. In Native mode above, it carried the "(off)" prefix.
    EXPECT_TRUE (describe (overlay.getOrb (0).buildMenu()).contains ("Legacy Dynamic Values"));
    const auto orbMenu = describe (overlay.getOrb (0).buildMenu());
    EXPECT_TRUE (orbMenu.contains ("MIDI Learn")) << "a macro is learnable";
    EXPECT_FALSE (orbMenu.contains ("(off)MIDI Learn"));

    overlay.toggleColoredRings();
    EXPECT_FALSE (overlay.showColoredRings);
    auto& orb = overlay.getOrb (0);
    orb.refreshReadout (0, true);
    EXPECT_TRUE (orb.getReadout() == nullptr || ! orb.getReadout()->isCardShown()) << "no card outside Native mode";
}

TEST_F (MacroColumnTest, OrbFramesStopAtRestAndWakeWhenTheirMacroMoves)
{
    auto& overlay = open();
    auto& orb = overlay.getOrb (6);
    // The orb has to be at rest first, since an orb still animating from its opening would pass
    // the wake-up check without having been woken.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&orb]
                                        { return ! orb.isAnimating(); },
                                        2000));

    macro (7).setValueNotifyingHost (0.8f);
    GuiHarness::pump (5);
    EXPECT_TRUE (orb.isAnimating()) << "a value change from anywhere wakes the orb";
    // It has to stop again by itself, and the value is read only then, because a running orb would
    // still be easing towards 0.8.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&orb]
                                        { return ! orb.isAnimating(); },
                                        3000));
    EXPECT_NEAR (orb.getDisplayedValue(), 0.8f, 0.002f) << "eased to the new value, then at rest";
}

TEST_F (MacroColumnTest, ColouredRingsPaintEachArcInItsMacrosColourOnDarkSkins)
{
    auto& overlay = open();
    // All macros go to full value so that each arc runs through the top of its ring, where the
    // colour is sampled.
    for (int i = 1; i <= 8; ++i)
        macro (i).setValueNotifyingHost (1.0f);
    GuiHarness::pumpUntil ([&overlay]
                           { return std::abs (overlay.getOrb (7).getDisplayedValue() - 1.0f) < 0.002f; });

    auto& orb = overlay.getOrb (1);
    // A point on the arc at its top (the value arc runs through it at full value).
    const auto h = (float) orb.getHeight() - 16.0f;
    const auto R = juce::jmin (h, (float) orb.getWidth()) * 0.35f;
    // With h = 142 and R = 26.95 the point lies 0.82 × 26.95 = 22.1 pixels above the centre at 71,
    // which gives (38, 49).
    const auto top = juce::Point<int> (orb.getWidth() / 2, juce::roundToInt (h * 0.5f - 0.82f * R));
    auto image = GuiHarness::snapshot (orb);
    EXPECT_TRUE (pixelIs (image, top.x, top.y, juce::Colour (0xff00ff88), 40)) << "macro 2's own colour";

    // The same pixel is read again after the switch, so a change of colour there can only come
    // from the ring setting, as value and place are unchanged.
    overlay.toggleColoredRings();
    image = GuiHarness::snapshot (orb);
    GuiHarness::save (GuiHarness::snapshot (*window), "macro-column-accent.png");
    const auto accent = skinPaletteFor (&overlay).strip[8];
    EXPECT_TRUE (pixelIs (image, top.x, top.y, accent, 40)) << "the skin accent";
}
} // namespace
