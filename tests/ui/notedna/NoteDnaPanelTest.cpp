// The Note DNA page on a real processor, shown on the (Xvfb) desktop and
// driven through its window's peer: the canvas and its scale, what the
// page draws (read back glyph by glyph and fill by fill), clicks on the
// note map, the WRITE strip, the registry popup and the table buttons, and
// the pulse that repaints only its own areas.
#include "ui/notedna/NoteDnaPanel.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/LegacyNoteDnaLock.h"
#include "support/RepaintRecorder.h"
#include "ui/common/ColourHelpers.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/notedna/NoteDnaPageColours.h"
#include "ui/notedna/NoteDnaPagePainter.h"
#include "ui/visualisers/ClockFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
namespace Targets = OMBRIX::NoteDNA;

// The target id of the lock whose text is "MIX". Its values span 0 to 1, so the drag test can read
// a distance in pixels directly as a share of the range.
constexpr int kMix = 18;

// Masks off the alpha byte, because the page may draw a palette colour at reduced opacity:
// 0x80ff0000 and 0xffff0000 count as the same.
bool sameRgb (juce::Colour a, juce::Colour b)
{
    return (a.getARGB() & 0xffffffu) == (b.getARGB() & 0xffffffu);
}

// The tolerance applies to each channel on its own and alpha is ignored. With tolerance 40, a red
// of 200 matches anything from 160 to 240, provided green and blue are as close; 0 asks for equal
// channels.
bool rgbNear (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

TEST (NoteDnaPanelLayout, ScalesTheCanvasIntoThePageKeepingItsProportionsCentred)
{
    struct Case
    {
        float width, height, scale, x, y;
    };
    // The expected scale is the smaller of width / 1217 and height / 770, and the spare room is
    // split evenly. For 1072 x 670 the ratios are 0.8809 and 0.8701, so the canvas is about 1059
    // wide and starts (1072 - 1059) / 2 = 6.5 from the left. For 2434 x 770 the height decides,
    // which leaves 1217 spare and a start at 608.5.
    for (const auto& c : { Case { 1217, 770, 1.0f, 0.0f, 0.0f }, Case { 1072, 670, 0.8701f, 6.5f, 0.0f },
                           Case { 2434, 770, 1.0f, 608.5f, 0.0f }, Case { 1217, 1540, 1.0f, 0.0f, 385.0f } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        const auto layout = NoteDnaPanelLayout::forSize (c.width, c.height);
        EXPECT_NEAR (layout.scale, c.scale, 5.0e-5f);
        EXPECT_NEAR (layout.canvas.getX(), c.x, 0.03f);
        EXPECT_NEAR (layout.canvas.getY(), c.y, 0.03f);
        EXPECT_NEAR (layout.canvas.getCentreX(), c.width * 0.5f, 0.01f);
        EXPECT_NEAR (layout.canvas.getCentreY(), c.height * 0.5f, 0.01f);
        EXPECT_NEAR (layout.lockRowBounds (4).getBottom(), layout.lockRows.getBottom(), 0.01f) << "five rows fill the row area";
        // Design x 291 and 903 must still fall on the first and last note after going to screen
        // and back, whatever the scale and offset, so both ends of the map can be clicked at each
        // size.
        EXPECT_EQ (layout.noteAtX (layout.designToScreen (291, 0).x), 0);
        EXPECT_EQ (layout.noteAtX (layout.designToScreen (903, 0).x), 127);
    }
}

TEST (NoteDnaPanelPulse, KeepsItsFractionAtTodaysEpochTimes)
{
    // Today's epoch time in ms, where 0.002 t in float has steps of 256 radians.
    constexpr juce::int64 t0 = 1798416000000;
    float previous = NoteDnaPanel::pulsePhaseAt (t0);
    float largestStep = 0.0f;
    // A full cycle of sin (0.002 t) lasts 2 pi / 0.002, about 3142 ms, so 3200 steps of one
    // millisecond pass through each part of the wave, the steepest included.
    for (juce::int64 t = t0 + 1; t <= t0 + 3200; ++t)
    {
        const auto phase = NoteDnaPanel::pulsePhaseAt (t);
        // The reference is computed wider than float. Even where long double is only a double, the
        // angle, about 3.6e9 radians, is held in steps near 5e-7, far below the 1e-5 tolerance.
        const auto expected = 0.5L + 0.5L * std::sin (0.002L * (long double) t);
        ASSERT_NEAR (phase, (float) expected, 1.0e-5f) << t;
        largestStep = juce::jmax (largestStep, std::abs (phase - previous));
        previous = phase;
    }
    // The steepest slope is 0.5 * 0.002 = 0.001 per millisecond; the extra 0.00001 allows for
    // float rounding. A phase that had lost its fraction would stand still and then jump, and fail
    // here.
    EXPECT_LE (largestStep, 0.00101f) << "one millisecond moves the phase by at most 0.001";
}

// Runs the page without the real editor: a bare component takes the editor's place for the
// service. Processor, service and panel are built in that order because each is handed the one
// before, and TearDown releases them in reverse. Tests that change a lock through the controller
// must refresh the panel before they look at it.
class NoteDnaPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        service = std::make_unique<NoteDnaInteractionService> (noteDnaServiceContextOf (*processor), &editor);
        panel = std::make_unique<NoteDnaPanel> (*service, *clock);
        // At this size the layout has scale 1 and no offset, so design coordinates and page
        // coordinates coincide until a test resizes the page.
        panel->setSize (1217, 770);
        harness.show (*panel);
        panel->setPageActive (true);
        // The expected colours come from the registry's first theme, so colour checks hold only
        // while the page wears that theme.
        colours = NoteDnaPageColours::fromSkin (buildSkinPalette (getThemeRegistry().front()));
    }

    void TearDown() override
    {
        // The page leaves the desktop while it is still whole; only then are the panel, the
        // service it uses and the processor beneath them destroyed.
        harness.hide (*panel);
        panel.reset();
        service.reset();
        processor.reset();
    }

    NoteDnaController& controller() { return processor->getNoteDnaLockStore().getController(); }
    // Tests compare this count before and after an action, so steps already on the stack do not
    // matter.
    size_t undoSteps() { return processor->getSoundState().getUndoHistory().getUndoStack().size(); }
    NoteDnaPanelLayout layout() const { return panel->computeLayout(); }

    /** Paints the page into a recorder. */
    std::unique_ptr<GraphicsRecorder> recordPaint()
    {
        // Each call starts from a fully transparent image, so a pixel the page leaves unpainted
        // keeps alpha 0. The image stays in a member so that a test can read its pixels after the
        // call. Calling paint directly leaves out child components such as the value entry.
        canvas = juce::Image (juce::Image::ARGB, panel->getWidth(), panel->getHeight(), true);
        auto recorder = std::make_unique<GraphicsRecorder> (canvas);
        juce::Graphics g (*recorder);
        panel->paint (g);
        return recorder;
    }

    void click (juce::Rectangle<float> area) { harness.click (*panel, area.getCentre()); }
    void clickDesign (float x, float y) { harness.click (*panel, layout().designToScreen (x, y)); }

    /** A lock whose target the catalogue no longer knows, as an old sound may hold. */
    void addLegacyLock (int note, const juce::String& target)
    {
        ASSERT_TRUE (addLegacyNoteDnaLock (controller(), note, target));
        // The lock went straight into the controller, so the service's map of notes and the
        // panel's list are brought up to date by hand, the map first.
        service->refreshNoteMap (true);
        panel->refreshLocks (true);
    }

    /** The menu windows open now, the deepest last. */
    static std::vector<juce::Component*> menuWindows()
    {
        // JUCE names its popup windows "menu" and gives each open submenu a window of its own, so
        // the number found tells how deep the menu is open.
        std::vector<juce::Component*> menus;
        for (auto* window : GuiHarness::desktopWindows())
            if (window->getName() == "menu" && window->isShowing())
                menus.push_back (window);
        return menus;
    }

    // Children without an accessibility handler are skipped, so a title's index equals the child's
    // index only while each child has one. The registry test relies on this when it checks titles
    // and then presses children by index.
    static juce::StringArray itemTitles (juce::Component& menu)
    {
        juce::StringArray titles;
        for (auto* item : menu.getChildren())
            if (auto* handler = item->getAccessibilityHandler())
                titles.add (handler->getTitle());
        return titles;
    }

    GuiHarness harness;
    juce::Component editor;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<NoteDnaInteractionService> service;
    // Created with the fixture and not reset in TearDown. It is declared before the panel, which
    // holds on to it, so it also outlives the panel if a test ends early.
    std::unique_ptr<ActivityClock> clock = makeAwakeClock();
    std::unique_ptr<NoteDnaPanel> panel;
    NoteDnaPageColours colours;
    juce::Image canvas;
};

TEST_F (NoteDnaPanelTest, AnEmptyNoteShowsItsStateAndOffersOnlyWhatCanAct)
{
    GuiHarness::save (GuiHarness::snapshot (*panel), "note-dna-page.png");
    ASSERT_EQ (panel->currentNote(), 60);
    const auto paint = recordPaint();
    for (const auto* text : { "C4 DIFFERENCES", "0 STORED LOCKS", "NO LOCKS ON C4", "ARM", "Arm, then touch an OMBRIX control",
                              "0 / 128 NOTES WITH DNA", "NO LOCK SELECTED" })
        EXPECT_TRUE (paint->drewText (text)) << text;
    EXPECT_FALSE (paint->drewText ("DISARM"));

    // The page's text takes the nearest shade of its colour that reads at 4.5:1 on the face it lies
    // on; a disabled button's caption reads too, in its muted colour, apart from an enabled one's.
    const auto readsOn = [] (juce::Colour text, juce::Colour face)
    {
        // Contrast is measured on the colours as they land: the face is made opaque and the text
        // blended over it, since a muted caption may be translucent. The 0.05 allowance covers
        // rounding to 8-bit channels.
        const auto ground = face.withAlpha (1.0f);
        return OMBRIX::UI::contrastRatio (ground.overlaidWith (text), ground) >= OMBRIX::UI::kReadableContrast - 0.05f;
    };
    // at() throws when the caption was not drawn, so a missing text fails the test instead of
    // reading past the end of an empty vector.
    const auto muted = paint->coloursOfText ("CLEAR NOTE").at (0);
    const auto enabled = paint->coloursOfText ("COPY NOTE").at (0);
    EXPECT_NE (muted, enabled) << "nothing to clear";
    EXPECT_TRUE (readsOn (muted, colours.surface4)) << "the disabled caption reads on the disabled face";
    EXPECT_TRUE (readsOn (enabled, colours.raisedFace));
    EXPECT_TRUE (sameRgb (paint->coloursOfText ("+ ADD LOCK").at (0), colours.gold)) << "an enabled accent button";
    for (const auto& arrow : { layout().previousArrow(), layout().nextArrow() })
    {
        bool disabledChevron = false;
        for (const auto& fill : paint->fillsWithin (arrow))
            disabledChevron = disabledChevron || fill.colour == withAlphaOf (colours.chromeTextMuted, 0.42f);
        EXPECT_TRUE (disabledChevron) << "no note holds locks, so the arrows are disabled";
    }

    // These controls have nothing to act on while no note holds a lock. Clicking them must be
    // silent: the note stays, no undo step appears and no message is raised, unlike copying an
    // empty note, which reports an error.
    const auto steps = undoSteps();
    click (layout().tableButtons()[3]);
    click (layout().previousArrow());
    click (layout().nextArrow());
    EXPECT_EQ (panel->currentNote(), 60);
    EXPECT_EQ (undoSteps(), steps);
    EXPECT_TRUE (panel->getLockActions().getStatusText().isEmpty());
}

TEST_F (NoteDnaPanelTest, TheNoteMapPicksItsEndNotesAndTheWriteCardArms)
{
    clickDesign (291, 115);
    EXPECT_EQ (panel->currentNote(), 0);
    EXPECT_TRUE (recordPaint()->drewText ("C-1 DIFFERENCES"));
    clickDesign (903, 115);
    EXPECT_EQ (panel->currentNote(), 127);

    // withWidth keeps the left edge, so the click lands 30 px in from the card's left side. The
    // same click arms when idle and disarms when armed.
    click (layout().writeCard.withWidth (60.0f));
    EXPECT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected);
    const auto paint = recordPaint();
    EXPECT_TRUE (paint->drewText (juce::String::fromUTF8 ("Armed \xc2\xb7 selected note follows authoring")));
    EXPECT_TRUE (paint->drewText ("DISARM"));
    EXPECT_EQ (paint->coloursOfText ("WRITE").at (0), withAlphaOf (colours.gold, 0.99f));

    click (layout().writeCard.withWidth (60.0f));
    EXPECT_TRUE (service->isIdle());

    // A click that cannot act still takes the toast away; an inactive page takes no clicks.
    click (layout().tableButtons()[1]);
    EXPECT_TRUE (panel->getLockActions().isStatusError()) << "nothing to copy";
    clickDesign (600, 30);
    EXPECT_TRUE (panel->getLockActions().getStatusText().isEmpty());
    EXPECT_FALSE (panel->getLockActions().isStatusError());
    // The click repeats the spot that chose note 0 above. The note staying at 127 shows that the
    // page ignored it, not that the spot was empty.
    panel->setPageActive (false);
    clickDesign (291, 115);
    EXPECT_EQ (panel->currentNote(), 127);
}

TEST_F (NoteDnaPanelTest, AddLockOpensTheRegistryWhoseChoiceAddsASelectedLockThatKeepsTheSound)
{
    click (layout().tableButtons()[0]);
    // Popups open and close through the message loop, so each stage waits for the expected number
    // of windows: one for the registry, two with a section open, three with a group open.
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return menuWindows().size() == 1; }));
    auto titles = itemTitles (*menuWindows().back());
    // One heading and twelve sections. The heading takes index 0, which is why "OSC 1" is pressed
    // as item 1, while the deeper menus have no heading and their first entry is item 0.
    ASSERT_EQ (titles.size(), 13);
    EXPECT_EQ (titles[0], juce::String::fromUTF8 ("ADD NOTE DNA LOCK \xc2\xb7 296-TARGET REGISTRY"));
    EXPECT_EQ (titles[1], "OSC 1");
    EXPECT_EQ (titles[11], "MOD / ROUTING");
    EXPECT_EQ (titles[12], "MACROS");

    // Into "OSC 1", into "Oscillator Core", and take its first target, as a screen reader
    // presses the items.
    const auto press = [] (int index)
    {
        // Looks up the windows again at each press and takes the deepest, because opening a
        // submenu changes which window the index refers to.
        auto* item = menuWindows().back()->getChildren()[index];
        item->getAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::press);
    };
    press (1);
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return menuWindows().size() == 2; }));
    EXPECT_EQ (itemTitles (*menuWindows().back())[0], "Oscillator Core");
    press (0);
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return menuWindows().size() == 3; }));
    // The title is kept now because choosing the item closes the menus it would be read from.
    const auto firstTarget = itemTitles (*menuWindows().back())[0];

    const auto steps = undoSteps();
    press (0);
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! panel->getLockList().getLocks().empty(); }));
    const auto& lock = panel->getLockList().getLocks()[0];
    const auto& row = getNoteDnaTarget (lock.targetId);
    EXPECT_EQ (juce::String (row.displayName), firstTarget);
    EXPECT_EQ (row.section, 0);
    EXPECT_EQ (panel->getLockList().getSelectedKey(), lock.targetText) << "the new lock is selected";
    // Compares the note's effective value with the value outside any lock: adding a lock must not
    // be heard until it is edited.
    EXPECT_NEAR (controller().getEffectiveValue (60, lock.targetId), controller().getTargetValue (lock.targetId), 1.0e-5f)
        << "a new lock starts at the note's present sound";
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_TRUE (recordPaint()->drewText ("1 STORED LOCK"));

    // A dismissed popup adds nothing.
    click (layout().tableButtons()[0]);
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return ! menuWindows().empty(); }));
    // Dismissal also finishes through the message loop. Waiting for it makes the count below
    // meaningful and leaves no popup open for the next test.
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return menuWindows().empty(); }));
    EXPECT_EQ (panel->getLockList().getLocks().size(), 1u);
}

TEST_F (NoteDnaPanelTest, RowsShowModeStateAndLegacyLocksInTheirColours)
{
    auto& actions = panel->getLockActions();
    // The lock goes to whichever note the service has selected, so the selection moves first. Note
    // 64 gets one lock and note 60 two, which gives the "2 STORED LOCKS" of the current note and
    // the "2 / 128" of the map.
    service->selectNote (64);
    panel->refreshLocks (false);
    ASSERT_TRUE (actions.addLock (Targets::FILTER1_CUTOFF));
    service->selectNote (60);
    addLegacyLock (60, "OLD_TARGET");
    ASSERT_TRUE (actions.addLock (kMix));
    ASSERT_EQ (panel->getLockList().getLocks().size(), 2u);

    GuiHarness::save (GuiHarness::snapshot (*panel), "note-dna-page-locks.png");
    auto paint = recordPaint();
    EXPECT_TRUE (paint->drewText ("2 STORED LOCKS"));
    EXPECT_TRUE (paint->drewText ("2 / 128 NOTES WITH DNA"));
    EXPECT_TRUE (sameRgb (paint->coloursOfText ("REL").at (0), colours.amber));
    EXPECT_TRUE (sameRgb (paint->coloursOfText ("ACTIVE").at (0), colours.green));
    const auto legacy = paint->coloursOfText ("LEGACY");
    ASSERT_EQ (legacy.size(), 2u) << "the VALUE and STATE columns";
    // Built only to ask for the card's top and bottom colours. The red is adjusted for the top
    // first and that result for the bottom, and the expectation repeats this order because the
    // second step starts from the first one's colour.
    const OMBRIX::UI::NoteDnaPagePainter painter (colours, 1.0f, std::nullopt);
    EXPECT_TRUE (sameRgb (legacy[1], OMBRIX::UI::readableOn (OMBRIX::UI::readableOn (colours.red, painter.cardTop()), painter.cardBottom())))
        << "the nearest red that reads on the card, top to bottom";
    EXPECT_TRUE (paint->drewText ("OLD_TARGET"));
    EXPECT_TRUE (paint->drewText (juce::String::fromUTF8 ("\xe2\x80\x94")));

    // The new Mix lock is selected: a relative lock that sounds here, drawn with its dial and travel bar.
    EXPECT_EQ (panel->getLockList().getSelectedKey(), "MIX");
    for (const auto* text : { "C4 NOTE STATE", "RELATIVE", "ABSOLUTE", "REL follows parent changes.", "LOCAL / EFFECTIVE", "PARENT", "LOCAL",
                              "0.0%", "JUMP TO CONTROL" })
        EXPECT_TRUE (paint->drewText (juce::String::fromUTF8 (text))) << text;
    EXPECT_TRUE (paint->drewText (juce::String::fromUTF8 ("ACTIVE \xc2\xb7 SOUNDING HERE  \xc2\xb7  \xe2\x88\x86 0%")));
    EXPECT_FALSE (panel->getEditorPulseArea().isEmpty()) << "the effective marker of an active lock pulses";

    // The current note is a gold key (its pulse blends it toward white a little), note 64 a blue bar.
    const auto strip = layout().keyStrip();
    const auto cell = strip.getWidth() / 128.0f;
    // The area reaches 3 px past the cell at each side and 5 px above and below, so a key drawn
    // larger than its cell still counts. It overlaps the neighbouring keys, which hold no locks
    // here and so add no blue.
    const auto keyArea = [&] (int note)
    { return juce::Rectangle<float> (strip.getX() + (float) note * cell - 3.0f, strip.getY() - 5.0f, cell + 6.0f, strip.getHeight() + 10.0f); };
    const auto fillsRgbNear = [&] (int note, juce::Colour colour, int tolerance)
    {
        // Fills with an alpha of 200 or less are passed over, so a faint tint cannot stand for a
        // key. Gold is given a tolerance of 40 because it pulses; the steady blue must match
        // exactly.
        for (const auto& fill : paint->fillsWithin (keyArea (note)))
            if (fill.colour.getAlpha() > 200 && rgbNear (fill.colour, colour, tolerance))
                return true;
        return false;
    };
    EXPECT_TRUE (fillsRgbNear (60, colours.gold, 40));
    EXPECT_FALSE (fillsRgbNear (60, colours.blue, 60)) << "the current note shows only its gold key";
    EXPECT_TRUE (fillsRgbNear (64, colours.blue, 0));

    // A legacy lock offers only removal.
    const auto legacyRow = panel->getLockList().getLocks()[0].known ? 1 : 0;
    click (layout().lockRowBounds (legacyRow));
    EXPECT_EQ (panel->getLockList().getSelectedKey(), "OLD_TARGET");
    paint = recordPaint();
    EXPECT_TRUE (paint->drewText ("UNKNOWN LEGACY TARGET"));
    EXPECT_TRUE (paint->drewText (juce::String::fromUTF8 ("C4 NOTE STATE \xc2\xb7 LEGACY TARGET")));
    EXPECT_TRUE (paint->drewText ("REMOVE LOCK"));
    EXPECT_FALSE (paint->drewText ("JUMP TO CONTROL"));
    EXPECT_FALSE (paint->drewText ("LOCAL / EFFECTIVE"));
    click (layout().removeButton());
    EXPECT_EQ (actions.getStatusText(), "LOCK REMOVED");
    ASSERT_EQ (panel->getLockList().getLocks().size(), 1u);

    // A jump the editor cannot make is reported.
    panel->onCanRevealParameter = [] (const juce::String&)
    { return true; };
    panel->onRevealParameter = [] (const juce::String&)
    { return false; };
    EXPECT_EQ (panel->hitAt (layout().jumpButton().getCentre()).kind, NoteDnaPanelHit::jumpToControl);
    click (layout().jumpButton());
    EXPECT_TRUE (actions.isStatusError());
    EXPECT_EQ (actions.getStatusText(),
               juce::String::fromUTF8 ("JUMP TO CONTROL \xc2\xb7 No stable visible production control is available for this target."));
    // The button's caption holds the same words as the start of the message, so the last drawing
    // of them is taken, which is the toast on top.
    EXPECT_TRUE (sameRgb (recordPaint()->coloursOfText ("JUMP TO CONTROL").back(), colours.red)) << "the toast";

    // The arrows step between the notes with locks.
    click (layout().nextArrow());
    EXPECT_EQ (panel->currentNote(), 64);
    click (layout().nextArrow());
    EXPECT_EQ (panel->currentNote(), 60);
}

TEST_F (NoteDnaPanelTest, CopyThenPasteOntoAnotherNoteGivesItTheSameLocksInOneStep)
{
    auto& actions = panel->getLockActions();
    ASSERT_TRUE (actions.addLock (kMix));
    ASSERT_TRUE (actions.addLock (Targets::FILTER1_CUTOFF));
    // Changes the mode of the lock just added, so the two copied locks need not share one and the
    // comparison of modes below can catch a paste that drops it.
    actions.setSelectedLockMode (true);
    click (layout().tableButtons()[1]);
    EXPECT_EQ (actions.getStatusText(), "NOTE COPIED");

    const auto source = controller().getNoteLocks (60);
    // The strip has 128 equal cells, so 72.5 / 128 is the middle of note 72's cell; 72 / 128 would
    // be the border with note 71.
    harness.click (*panel, { layout().keyStrip().getX() + layout().keyStrip().getWidth() * (72.5f / 128.0f), layout().keyStrip().getCentreY() });
    ASSERT_EQ (panel->currentNote(), 72);
    // Counted after the note change, so only the paste can add to it. Two locks are written, yet
    // one undo must remove both.
    const auto steps = undoSteps();
    click (layout().tableButtons()[2]);
    EXPECT_EQ (actions.getStatusText(), "NOTE PASTED");
    EXPECT_EQ (undoSteps(), steps + 1);

    const auto pasted = controller().getNoteLocks (72);
    ASSERT_EQ (pasted.size(), source.size());
    // Locks are matched by position, so the paste has to keep their order as well as their target,
    // mode and value.
    for (size_t i = 0; i < pasted.size(); ++i)
    {
        EXPECT_EQ (pasted[i].targetText, source[i].targetText);
        EXPECT_EQ (pasted[i].absolute, source[i].absolute);
        EXPECT_FLOAT_EQ (pasted[i].value, source[i].value);
    }
    EXPECT_TRUE (service->getNotesWithLocks().test (72));
    EXPECT_EQ (panel->getLockList().getSelectedKey(), pasted[0].targetText);
}

TEST_F (NoteDnaPanelTest, ThePulseRepaintsOnlyItsAreasAndOnlyWhileThePageIsShown)
{
    auto& actions = panel->getLockActions();
    ASSERT_TRUE (actions.addLock (kMix));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE (actions.addLock (Targets::FILTER1_CUTOFF + i));

    // The wheel scrolls the table from inside it only; the last lock added is selected and in view.
    ASSERT_EQ (panel->getLockList().getFirstVisibleRow(), 2);
    harness.wheel (*panel, layout().lockRows.getCentre(), 0.2f);
    EXPECT_EQ (panel->getLockList().getFirstVisibleRow(), 1);
    harness.wheel (*panel, layout().valueField.getCentre(), 0.2f);
    EXPECT_EQ (panel->getLockList().getFirstVisibleRow(), 1);

    // A full paint comes first, so the pulse areas are read from the page as it stands after the
    // last lock and scroll.
    GuiHarness::snapshot (*panel);
    const auto note = panel->getNotePulseArea();
    const auto lamps = panel->getStatePulseArea();
    ASSERT_FALSE (note.isEmpty());
    ASSERT_FALSE (lamps.isEmpty()) << "active locks pulse";

    const auto marker = panel->getEditorPulseArea();
    ASSERT_FALSE (marker.isEmpty()) << "the selected lock is active";

    // Installed after the set-up and then cleared, so the only repaints it holds are those asked
    // for by the one pulse frame.
    auto& recorder = RepaintRecorder::install (*panel);
    recorder.clear();
    panel->pulseFrame();
    ASSERT_EQ (recorder.getAreas().size(), 3u);
    // Each area grows by 2 px and is then rounded outward to whole pixels. One from x = 10.4 to
    // 15.4 becomes 8.4 to 17.4 and is repainted from 8 to 18, so soft edges are not left behind.
    EXPECT_EQ (recorder.getAreas()[0], note.expanded (2.0f).getSmallestIntegerContainer());
    EXPECT_EQ (recorder.getAreas()[1], lamps.expanded (2.0f).getSmallestIntegerContainer());
    EXPECT_EQ (recorder.getAreas()[2], marker.expanded (2.0f).getSmallestIntegerContainer());

    // A pulse frame paints those areas as a full paint does (but for the few ms of pulse between
    // the two paints), and nothing else.
    const auto full = GuiHarness::snapshot (*panel);
    juce::Image frame (juce::Image::ARGB, panel->getWidth(), panel->getHeight(), true);
    // Magenta marks what the pulse frame must not touch: outside the clip each sampled pixel has
    // to keep it exactly, while inside it must match the full paint within 6 per channel.
    frame.clear (frame.getBounds(), juce::Colours::magenta);
    {
        juce::Graphics g (frame);
        juce::RectangleList<int> clip;
        for (const auto& area : recorder.getAreas())
            clip.add (area);
        // Limits the drawing as a partial repaint would. The block ends before the pixels are
        // read, so the Graphics object has finished with the image.
        g.reduceClipRegion (clip);
        panel->paint (g);
    }
    for (int y = 0; y < frame.getHeight(); y += 3)
        for (int x = 0; x < frame.getWidth(); x += 3)
        {
            const auto inside = std::any_of (recorder.getAreas().begin(), recorder.getAreas().end(), [=] (const auto& area)
                                             { return area.contains (x, y); });
            if (inside)
                ASSERT_TRUE (pixelIs (frame, x, y, full.getPixelAt (x, y), 6)) << x << ", " << y;
            else
                ASSERT_TRUE (pixelIs (frame, x, y, juce::Colours::magenta, 0)) << x << ", " << y;
        }

    // Overlapping areas are counted twice, so the sum can only overstate the work. The limit is
    // 1217 * 770 / 40, or 23427 pixels.
    int pulsePixels = 0;
    for (const auto& area : recorder.getAreas())
        pulsePixels += area.getWidth() * area.getHeight();
    EXPECT_LT (pulsePixels, panel->getWidth() * panel->getHeight() / 40) << "a few small areas, not the page";

    // Pulse frames need the page both visible and active. Each condition is switched off while the
    // other holds, so neither can hide the other.
    EXPECT_TRUE (panel->receivesPulseFrames());
    panel->setVisible (false);
    EXPECT_FALSE (panel->receivesPulseFrames()) << "hidden";
    panel->setVisible (true);
    EXPECT_TRUE (panel->receivesPulseFrames());
    panel->setPageActive (false);
    EXPECT_FALSE (panel->receivesPulseFrames()) << "inactive";
}
} // namespace

namespace
{
TEST_F (NoteDnaPanelTest, AValueDragOnThePageSpansTheRangeInOneStepAndAnUndoMidDragCancelsItInRed)
{
    ASSERT_TRUE (controller().setLock (60, kMix, 1, 0.1f));
    service->refreshNoteMap (true);
    panel->refreshLocks (true);
    ASSERT_EQ (panel->getLockList().getSelectedKey(), "MIX");
    auto& history = processor->getSoundState().getUndoHistory();
    const auto field = layout().valueField.getCentre();
    // Taken after the lock is set up directly on the controller, so the count that follows belongs
    // to the drag alone.
    const auto steps = undoSteps();

    harness.mouseMove (*panel, field);
    harness.mouseDown (*panel, field);
    ASSERT_TRUE (panel->getLockEditor().isValueEditActive());
    EXPECT_EQ (history.getTransactionLabel(), "Edit Note DNA Lock");
    // 110 px up out of 220 adds half the range: 0.1 + 0.5 = 0.6.
    harness.mouseDrag (*panel, field.translated (0.0f, -0.5f * 220.0f));
    EXPECT_NEAR (controller().getEffectiveValue (60, kMix), 0.6f, 1.0e-3f) << "half of 220 px is half the range";
    // The value is worked out from the start of the drag, not from the last move: 220 px with
    // Shift gives 0.1 + 0.18 = 0.28. Adding to the 0.6 already reached would end far higher.
    harness.mouseDrag (*panel, field.translated (0.0f, -220.0f), juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (controller().getEffectiveValue (60, kMix), 0.1f + 0.18f, 1.0e-3f) << "Shift: 0.18 of the range for 220 px";
    harness.mouseUp (*panel, field.translated (0.0f, -220.0f));
    EXPECT_FALSE (panel->getLockEditor().isValueEditActive());
    EXPECT_EQ (undoSteps(), steps + 1) << "the whole drag is one step";

    // An undo while the button is held cancels the drag at its next move and says so in red.
    harness.mouseDown (*panel, field);
    harness.mouseDrag (*panel, field.translated (0.0f, -30.0f));
    processor->getSoundState().undo();
    // The undo loads its state asynchronously. The next move has to come after that load, so that
    // it meets the replaced state while the button is still down.
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! processor->getSoundState().isStateLoadInProgress(); }));
    const auto afterUndo = undoSteps();
    harness.mouseDrag (*panel, field.translated (0.0f, -60.0f));
    harness.mouseUp (*panel, field.translated (0.0f, -60.0f));
    EXPECT_FALSE (panel->getLockEditor().isValueEditActive());
    EXPECT_EQ (undoSteps(), afterUndo) << "no stray step";
    // The value returns to 0.28, where the second drag began, and not to 0.1: the undo takes back
    // the interrupted drag and leaves the finished one.
    EXPECT_NEAR (controller().getEffectiveValue (60, kMix), 0.28f, 1.0e-3f) << "the undo took the drag's writes back, and nothing follows";
    const auto toast = recordPaint()->coloursOfText (juce::String::fromUTF8 ("STATE REPLACED \xc2\xb7 EDIT CANCELLED"));
    ASSERT_EQ (toast.size(), 1u);
    EXPECT_TRUE (sameRgb (toast[0], colours.red));
}

TEST_F (NoteDnaPanelTest, ADoubleClickOnTheValueOpensTheEntryThatHidingThePageClosesUnwritten)
{
    ASSERT_TRUE (controller().setLock (60, kMix, 1, 0.25f));
    panel->refreshLocks (true);
    auto& entry = panel->getLockEditor().getValueEntry();
    EXPECT_EQ (entry.getParentComponent(), panel.get());
    EXPECT_FALSE (entry.isVisible());

    harness.doubleClick (*panel, layout().valueField.getCentre());
    ASSERT_TRUE (entry.isVisible());
    EXPECT_TRUE (layout().valueField.contains (entry.getBounds().toFloat()));
    // The smaller page scales the canvas to about 0.87, which moves and shrinks the value field.
    // The open entry has to be laid out again or it would stick out of it.
    panel->setSize (1072, 670);
    EXPECT_TRUE (layout().valueField.contains (entry.getBounds().toFloat())) << "the entry follows the canvas";

    const auto steps = undoSteps();
    // Puts in text without telling listeners, like typing not yet confirmed. If hiding the page
    // committed it, the value would become 0.9 and an undo step would appear; both are checked.
    entry.setText ("0.9", juce::dontSendNotification);
    panel->setVisible (false);
    EXPECT_FALSE (entry.isVisible());
    EXPECT_EQ (undoSteps(), steps);
    EXPECT_NEAR (controller().getEffectiveValue (60, kMix), 0.25f, 1.0e-4f) << "hiding does not commit";
}
} // namespace

namespace
{
TEST_F (NoteDnaPanelTest, EveryThemeCoversThePageOpaquely)
{
    // JUCE does not paint what lies behind an opaque component, so the page must cover each of its
    // pixels itself. The alpha checks below test that promise at two corners and near the bottom
    // edge.
    ASSERT_TRUE (panel->isOpaque());
    for (const auto& theme : getThemeRegistry())
    {
        SCOPED_TRACE (theme.key);
        panel->applyTheme (theme);
        // Twice: the first paint after a theme change draws directly, the second from the still image.
        for (int pass = 0; pass < 2; ++pass)
        {
            // The image is cleared for each pass, so the second cannot pass on pixels left by the
            // first.
            const auto paint = recordPaint(); // into a clear image
            for (const auto& p : { juce::Point<int> (0, 0), juce::Point<int> (1216, 769), juce::Point<int> (600, 760) })
                ASSERT_EQ (canvas.getPixelAt (p.x, p.y).getAlpha(), 255) << p.toString();
        }
        EXPECT_TRUE (recordPaint()->drewText ("C4 DIFFERENCES"));
    }
}
} // namespace
