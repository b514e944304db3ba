// The arpeggiator page on a real processor: its fixed layout and drawing,
// the inspector that shows while steps are selected and lies over the
// grid's footer, never its steps, the help hotspot, and an edit through the page undone again.
#include "ui/arp/ArpPanel.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/ArpPageFixture.h"
#include "support/GraphicsRecorder.h"
#include "ui/arp/ArpStepCellLayout.h"
#include "ui/arp/FooterInspector.h"
#include "ui/arp/RiredaArpComponent.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;
using OMBRIX::Testing::GuiHarness;

// Builds the page on the fixture's processor, wired with a clock source, a tempo source and undo
// callbacks. The page holds pointers and references into the processor, so it is created after the
// base set-up and destroyed before the base tear-down.
class ArpPanelTest : public ArpPageFixture
{
protected:
    void SetUp() override
    {
        // Has to run first: the processor and the clock handed to the page below come from the
        // base fixture.
        ArpPageFixture::SetUp();
        page = std::make_unique<ArpPanel> (processor->parameters, sliders, comboBoxes, buttons, *clock);
        page->setLookAndFeel (&look);
        page->setArpClockSource (&std::as_const (*processor).getArpeggiator());
        page->setTempoSource (&processor->getPerformance().displayTempo);
        auto& history = processor->getSoundState().getUndoHistory();
        // The pair brackets an edit: the first opens a named transaction and the second closes it,
        // so the parameter changes in between become one undo step. The history is captured by
        // reference and belongs to the processor's state.
        page->setUndoSteps ({ [&history] (const juce::String& name)
                              { history.beginTransaction (name); },
                              [&history]
                              { history.endTransaction(); } });
        // Sizing the page triggers its layout; before this the children have no useful bounds.
        page->setSize (1060, 680);
    }

    void TearDown() override
    {
        // As in the editor: the attachments go while the controls they are bound to still exist.
        sliders.clear();
        comboBoxes.clear();
        buttons.clear();
        // The look is detached and the page destroyed while the processor is still there.
        page->setLookAndFeel (nullptr);
        page.reset();
        ArpPageFixture::TearDown();
    }

    // Declared before the page, so it outlives the page even if TearDown did not reset it.
    CustomLookAndFeel look { ThemeID::black };
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    std::unique_ptr<ArpPanel> page;
};

TEST_F (ArpPanelTest, ChildrenSitAtTheirFixedPlaces)
{
    struct Place
    {
        juce::Component& child;
        juce::Rectangle<int> bounds;
    };
    // The inspector has the grid's left edge and width and ends at the same bottom line: 172 + 498
    // = 670 and 588 + 82 = 670. It covers the lowest 82 px of the grid.
    for (const auto& [child, bounds] : { Place { page->getPowerButton(), { 42, 96, 107, 55 } },
                                         Place { page->getModeBox(), { 177, 111, 128, 29 } },
                                         Place { page->getRateBox(), { 324, 111, 136, 29 } },
                                         Place { page->getOctavesKnob(), { 521, 99, 54, 54 } },
                                         Place { page->getGateKnob(), { 664, 99, 54, 54 } },
                                         Place { page->getSwingKnob(), { 810, 99, 54, 54 } },
                                         Place { page->getColoursToggle(), { 919, 86, 116, 32 } },
                                         Place { page->getVisualizerToggle(), { 919, 123, 116, 32 } },
                                         Place { page->getStepGrid(), { 18, 172, 1024, 498 } },
                                         Place { page->getInspector(), { 18, 588, 1024, 82 } } })
        EXPECT_EQ (child.getBounds(), bounds) << child.getName();

    // Compared with the parameter's own choices rather than a number, so a mode added to the
    // parameter must also appear in the box.
    EXPECT_EQ (page->getModeBox().getNumItems(), dynamic_cast<juce::AudioParameterChoice*> (processor->parameters.getParameter ("ARP_MODE"))->choices.size());
    EXPECT_EQ (page->getRateBox().getNumItems(), 16);
    // Item indices count from zero, so this is the thirteenth rate.
    EXPECT_EQ (page->getRateBox().getItemText (12), "1/16");

    juce::Image image (juce::Image::ARGB, 1060, 680, true);
    GraphicsRecorder recorder (image);
    juce::Graphics g (recorder);
    // Calling paint directly records what the page draws itself, without its children, so both
    // titles must come from the page.
    page->paint (g);
    EXPECT_TRUE (recorder.drewText ("ARPCORE"));
    EXPECT_TRUE (recorder.drewText ("ADVANCEDARPEGGIATOR"));
}

TEST_F (ArpPanelTest, TheInspectorShowsOverTheGridWhileStepsAreSelected)
{
    harness.show (*page);
    auto& grid = page->getStepGrid();
    auto& inspector = page->getInspector();
    EXPECT_FALSE (inspector.isVisible());
    // The point lies inside the inspector's bounds, but getComponentAt passes over invisible
    // children and finds the grid beneath.
    EXPECT_EQ (page->getComponentAt (500, 600), &grid) << "hidden, the inspector takes no clicks";

    // Columns start at x = 16 and are 62 wide, so this is the middle of the fifth: 16 + 248 + 31 =
    // 295. At y = 20 the press selects the step; the pad that switches it is lower, at y = 60.
    harness.click (grid, { 16 + 62 * 4 + 31, 20 });
    EXPECT_TRUE (inspector.isVisible());
    EXPECT_TRUE (inspector.hasSelectedSteps());
    EXPECT_TRUE (inspector.getControl (FocusLane::pitch).isEnabled());
    // The point may fall on one of the inspector's own controls, so a descendant counts as well.
    EXPECT_TRUE (page->getComponentAt (500, 600) == &inspector || inspector.isParentOf (page->getComponentAt (500, 600)))
        << "shown, it lies over the grid's footer band";
    // And over none of the steps' columns: their bottom row still takes its own clicks.
    const auto columns = OMBRIX::UI::ArpGridGeometry ((float) grid.getWidth(), (float) grid.getHeight(), 16).gridArea() + grid.getPosition().toFloat();
    // Both sides are in page coordinates; the geometry gives the columns relative to the grid,
    // which is why the grid's position was added.
    EXPECT_GE ((float) inspector.getY(), columns.getBottom());
    for (const auto x : { 40, 500, 1000 })
        EXPECT_EQ (page->getComponentAt (x, (int) columns.getBottom() - 1), &grid) << x;

    // Sixteen columns end at 16 + 16 x 62 = 1008, so x = 1015 is right of the last one but still
    // inside the 1024 px grid.
    harness.click (grid, { 1015, 100 });
    EXPECT_TRUE (grid.getSelection().isEmpty());
    EXPECT_FALSE (inspector.isVisible()) << "a press outside the columns clears the selection and hides it";
}

TEST_F (ArpPanelTest, ThePadClickIsOneUndoStepThatUndoTurnsBack)
{
    harness.show (*page);
    auto& history = processor->getSoundState().getUndoHistory();
    // The undo stack is measured against its earlier size, so steps left by the set-up do not
    // matter.
    const auto before = history.getUndoStack().size();
    // The middle of the third column, 16 + 124 + 31 = 171, on its pad; columns count from zero
    // here while parameter names count from one.
    harness.click (page->getStepGrid(), { 16 + 62 * 2 + 31, 60 });
    EXPECT_EQ (native ("ARP_STEP_3"), 0.0f);
    ASSERT_EQ (history.getUndoStack().size(), before + 1);
    processor->getSoundState().undo();
    EXPECT_EQ (native ("ARP_STEP_3"), 1.0f);
}

TEST_F (ArpPanelTest, TheHelpHotspotComesToTheFrontAtTheNextLayoutAndKeepsToTheRightEdge)
{
    page->setHelpHotspotVisible (true);
    // The resize is needed: showing the hotspot does not raise it, the layout does. The new width
    // also tells a place tied to the right edge from a fixed one: 1200 - 10 - 24 = 1166.
    page->setSize (1200, 680);
    // The last child is the topmost one in JUCE, so the cast fails if anything else lies in front.
    auto* hotspot = dynamic_cast<FeatureHelpHotspot*> (page->getChildren().getLast());
    ASSERT_NE (hotspot, nullptr) << "brought to the front";
    EXPECT_TRUE (hotspot->isVisible());
    EXPECT_EQ (hotspot->getBounds(), juce::Rectangle<int> (1166, 8, 24, 24));
    EXPECT_EQ (page->getStepGrid().getBounds(), juce::Rectangle<int> (18, 172, 1024, 498)) << "nothing else moves";
    page->setHelpHotspotVisible (false);
    EXPECT_FALSE (hotspot->isVisible());
}

TEST_F (ArpPanelTest, TheInspectorsTextBoxesTakeTheThemesColours)
{
    // Finds the label a slider uses as its text box among its direct children, or returns null
    // when it has none.
    const auto textBoxOf = [] (juce::Slider& slider) -> juce::Label*
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    };
    CustomLookAndFeel light { ThemeID::albino };
    // The first pass sets the look already in place and so checks the colours from the set-up; the
    // second is a real change of theme, which the existing text box has to follow.
    for (auto* theme : { &look, &light })
    {
        page->setLookAndFeel (theme);
        const auto expected = deriveArpPalette (theme->getSkinPalette())[ArpPalette::wellDeep];
        auto* box = textBoxOf (page->getInspector().getControl (FocusLane::probability));
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), expected) << (theme == &light ? "light" : "dark");
    }
    // The light look is local and ends with this test, so the page must go back to the fixture's
    // look before then.
    page->setLookAndFeel (&look);
}

TEST_F (ArpPanelTest, ShowsThePageAsAPicture)
{
    harness.show (*page);
    GuiHarness::pump (100);
    const auto picture = GuiHarness::snapshot (*page);
    GuiHarness::save (picture, "arp-page.png");

    // Every part of the page shows where the layout puts it, drawn whole and covered by nothing: each
    // visible child's own picture, where it paints opaquely, is the page's picture at its place within
    // two levels a channel (the page's compositing rounds), over at least a hundred pixels.
    auto parts = 0;
    for (auto* child : page->getChildren())
    {
        // Hidden children, such as the inspector with no step selected, and tiny ones are left out
        // of the comparison.
        if (! child->isVisible() || child->getWidth() < 8 || child->getHeight() < 8)
            continue;
        const auto own = GuiHarness::snapshot (*child);
        const auto at = child->getPosition();
        auto opaque = 0, wrong = 0;
        for (int y = 0; y < own.getHeight(); ++y)
            for (int x = 0; x < own.getWidth(); ++x)
            {
                const auto mine = own.getPixelAt (x, y);
                // A translucent pixel is blended with the page behind it and would differ in the
                // two pictures, so it proves nothing.
                if (mine.getAlpha() < 255)
                    continue;
                ++opaque;
                const auto shown = picture.getPixelAt (at.x + x, at.y + y);
                // The largest difference among the three channels, so a shift in one colour is not
                // averaged away.
                const auto apart = std::max ({ std::abs (mine.getRed() - shown.getRed()), std::abs (mine.getGreen() - shown.getGreen()),
                                               std::abs (mine.getBlue() - shown.getBlue()) });
                wrong += apart > 2 ? 1 : 0;
            }
        // Also keeps the integer division below at 1 or more, so a compared part is always allowed
        // at least one differing pixel.
        if (opaque < 100)
            continue;
        ++parts;
        // One per cent may differ: with 2550 opaque pixels, 25 pass and 26 fail.
        EXPECT_LE (wrong, opaque / 100) << child->getName() << " (" << typeid (*child).name() << ") at " << child->getBounds().toString()
                                        << ": " << wrong << " of " << opaque << " pixels differ from the page";
    }
    // Without this the test would pass when the loop had skipped everything.
    EXPECT_GE (parts, 5) << "the page shows its controls and the step grid";

    // The step grid's own pixels are among them.
    const auto grid = GuiHarness::snapshot (page->getStepGrid());
    EXPECT_EQ (grid.getBounds(), juce::Rectangle<int> (0, 0, 1024, 498));
}
} // namespace
