// The Global page, the four-envelope test page and the FX page host: their
// layouts (the odd pixel to the right column, never a negative size), the
// oversampling box following its parameter, the test page's MSEG edits
// reaching the processor, and the help modes.
#include "ui/editor/EditorTestFixture.h"
#include "ui/controls/LogoPanel.h"
#include "ui/editor/pages/GlobalPanel.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/pages/WavetableTestPanel.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/envelopes/LfoHubPanel.h"
#include "processor/fx/FxRack.h"
#include "engine/fx/VavavovuzEngine.h"
#include "ui/fx/FXBayCard.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/VavavovuzDelayPanel.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/fx/VavavovuzParallaxPanel.h"
#include "ui/fx/VavavovuzPhaserPanel.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/modulation/SourceBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using Rect = juce::Rectangle<int>;

class FurniturePagesTest : public EditorTest
{
protected:
    // Finds a page by its type and returns the first match. The editor keeps ownership, so the
    // reference must not outlive it. A missing page throws, which GoogleTest reports as a failure
    // of the test, where a null pointer would have to be checked by each caller.
    template <typename Page>
    Page& pageOf (TarnwickAudioProcessorEditor& e)
    {
        for (auto* page : e.getPages())
            if (auto* p = dynamic_cast<Page*> (page))
                return *p;
        throw std::runtime_error ("no such page");
    }
};

TEST_F (FurniturePagesTest, TheGlobalPageShowsTheOversamplingChoiceBesideTheLogoAndTheHubBelow)
{
    auto& global = *openEditor().getGlobalPanel();
    auto* oversampling = processor->parameters.getParameter ("OVERSAMPLING");
    ASSERT_NE (oversampling, nullptr);
    // The host side of a JUCE parameter takes values from 0 to 1, so the plain choice index 2 is
    // converted first. Combo box ids start at 1, since 0 means nothing selected, which makes index
    // 2 the id 3 awaited below.
    oversampling->setValueNotifyingHost (oversampling->convertTo0to1 (2.0f));
    GuiHarness::pumpUntil ([&global]
                           { return global.getOversamplingBox().getSelectedId() == 3; });
    EXPECT_EQ (global.getOversamplingBox().getText(), "4x (Ultra)");

    global.setSize (300, 100);
    // The box takes the right half of the page and is centred in the 100 px band: (100 - 25) / 2 =
    // 37, the half pixel dropped. The logo has the left half less 10 px on each side, 130 x 80,
    // and the hotspot ends 10 px from the right edge: 300 - 10 - 24 = 266.
    EXPECT_EQ (global.getOversamplingBox().getBounds(), Rect (150, 37, 150, 25));
    EXPECT_EQ (global.getLfoHub().getHeight(), 0) << "a 100 px page is all band";
    ASSERT_NE (global.getLogo(), nullptr);
    EXPECT_EQ (global.getLogo()->getBounds(), Rect (10, 10, 130, 80));
    EXPECT_EQ (global.getHelpHotspot().getBounds(), Rect (266, 10, 24, 24));

    global.setSize (1060, 660);
    // The hub lies 5 px inside the area below a 120 px band: it starts at 125 and has 660 - 125 -
    // 5 = 530 px of height. On the 100 px page above, that sum would be negative and is held at 0.
    EXPECT_EQ (global.getLfoHub().getBounds(), Rect (5, 125, 1050, 530));
    EXPECT_FALSE (global.getHelpHotspot().isVisible());
    global.setHelpHotspotVisible (true);
    EXPECT_TRUE (global.getHelpHotspot().isVisible());
    EXPECT_EQ (global.getHelpHotspot().getHelpKey(), "help.global");
    GuiHarness::save (GuiHarness::snapshot (global), "global-page.png");
}

TEST_F (FurniturePagesTest, TheTestPageLaysFourTitledEnvelopesInATwoByTwoGrid)
{
    auto& test = pageOf<WavetableTestPanel> (openEditor());
    struct Case
    {
        int width, height;
        std::array<Rect, 4> groups;
    };
    // Lanes run down the left column first, then down the right. A 10 px margin leaves 980 px of
    // 1000, halved to 490, and 5 px off each side of a cell gives 480. At 1001 the halves are 490
    // and 491, so the right column is 481 wide. At 40 x 40 the cells are 10 px and shrink to
    // nothing.
    const Case cases[] = {
        { 1000, 600, { Rect (15, 15, 480, 280), Rect (15, 305, 480, 280), Rect (505, 15, 480, 280), Rect (505, 305, 480, 280) } },
        { 1001, 600, { Rect (15, 15, 480, 280), Rect (15, 305, 480, 280), Rect (505, 15, 481, 280), Rect (505, 305, 481, 280) } },
        { 40, 40, { Rect (15, 15, 0, 0), Rect (15, 25, 0, 0), Rect (25, 15, 0, 0), Rect (25, 25, 0, 0) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        test.setSize (c.width, c.height);
        for (int lane = 0; lane < 4; ++lane)
        {
            EXPECT_EQ (test.getGroup (lane).getBounds(), c.groups[(size_t) lane]) << "lane " << lane;
            // The envelope fills its group below the group's 20 px title, 5 px in from its sides and foot.
            const auto& g = c.groups[(size_t) lane];
            EXPECT_EQ (test.getEnvelopePanel (lane).getBounds(),
                       Rect (g.getX() + 5, g.getY() + 20, juce::jmax (0, g.getWidth() - 10), juce::jmax (0, g.getHeight() - 25)))
                << "lane " << lane;
        }
    }
    test.setSize (1000, 600);
    // The same rule in fixed numbers, so the check doesn't rest on the formula in the loop: 15 + 5
    // = 20, 15 + 20 = 35, 480 - 10 = 470 and 280 - 25 = 255.
    EXPECT_EQ (test.getEnvelopePanel (0).getBounds(), Rect (20, 35, 470, 255));
    const juce::StringArray titles { "AMP ENV", "FILTER ENV", "MOD ENV 1", "MOD ENV 2" };
    for (int lane = 0; lane < 4; ++lane)
    {
        EXPECT_EQ (test.getGroup (lane).getText(), titles[lane]);
        EXPECT_EQ (test.getEnvelopePanel (lane).getEnvelopeIndex (0), lane);
    }
    EXPECT_EQ (test.getEnvelopePanel (3).getParameterIds (0)[11], "MSEG_TIME_SCALE") << "one time scale for all four lanes";
    GuiHarness::save (GuiHarness::snapshot (test), "test-page.png");
}

TEST_F (FurniturePagesTest, TheTestPagesMsegEditsReachTheProcessorUnderTheirLane)
{
    auto& test = pageOf<WavetableTestPanel> (openEditor());
    // `points` is a reference and shows the processor's state as it changes, while lane2 and lane3
    // are copies from before the edit. Taking those by reference as well would compare the shapes
    // with themselves.
    const auto& points = processor->getEngineSettings().msegPoints;
    const auto lane2 = points[2], lane3 = points[3];
    juce::String json ("{\"points\":[{\"x\":0,\"y\":0},{\"x\":0.5,\"y\":1},{\"x\":1,\"y\":0}]}");
    test.getEnvelopePanel (3).reportMsegEdit (3, json);
    // Read straight after the call, with no messages pumped between, so the edit has to reach the
    // settings before reportMsegEdit returns.
    EXPECT_NE (points[3], lane3) << "Mod Env 2's edit replaced envelope 3's shape";
    EXPECT_EQ (points[2], lane2) << "and no other";
}

TEST_F (FurniturePagesTest, TheFxHostFillsItselfWithTheBayAndPassesHelpModeToIt)
{
    auto& host = pageOf<RD_Panel2> (openEditor());
    auto* bay = host.getFxPage();
    ASSERT_NE (bay, nullptr);
    EXPECT_NE (bay->getEngine(), nullptr) << "the processor's FX chain";
    host.setSize (800, 500);
    EXPECT_EQ (bay->getBounds(), Rect (0, 0, 800, 500));
    ASSERT_NE (bay->helpHotspot, nullptr);
    EXPECT_FALSE (bay->helpHotspot->isVisible());
    host.setHelpHotspotVisible (true);
    EXPECT_TRUE (bay->helpHotspotVisible);
    EXPECT_TRUE (bay->helpHotspot->isVisible());
    // JUCE paints children in index order, so the last child is the one in front.
    EXPECT_EQ (bay->getIndexOfChildComponent (bay->helpHotspot.get()), bay->getNumChildComponents() - 1) << "in front of the cards";
    host.setHelpHotspotVisible (false);
    EXPECT_FALSE (bay->helpHotspot->isVisible());

    // The page as the editor shows it: the catalogue, the rack and the docked source bar.
    host.setSize (1072, 670);
    EXPECT_FALSE (bay->isLightSkin()) << "the default skin is dark";
    // The parts keep 10 px from the edges and from each other: the rack starts at 10 + 153 + 10 =
    // 173 and ends at 1062, and the source bar starts at 10 + 560 + 10 = 580 and ends at 660.
    EXPECT_EQ (bay->getCatalogueViewport().getBounds(), Rect (10, 10, 153, 560));
    EXPECT_EQ (bay->getRackViewport().getBounds(), Rect (173, 10, 889, 560));
    EXPECT_EQ (bay->getSourceBar().getBounds(), Rect (10, 580, 1052, 80));
    EXPECT_EQ (bay->getSourceBar().getAddRouteButton().getButtonText(), "OPEN MATRIX");
    const juce::StringArray titles { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser", "Parallax", "Fracture", "Prism", "Dynamics", "OmbrixEQ" };
    ASSERT_EQ (bay->getCards().size(), 11u);
    for (int i = 0; i < 11; ++i)
    {
        // Card positions are in the coordinates of the scrolled content, not of the page. The 64
        // px cards repeat every 72 px, so the eleventh ends at 10 + 720 + 64 = 794, well past the
        // viewport's 560.
        EXPECT_EQ (bay->getCards()[(size_t) i]->getBounds(), Rect (10, 10 + 72 * i, 125, 64)) << i;
        EXPECT_EQ (bay->getCards()[(size_t) i]->title, titles[i]);
    }
    EXPECT_EQ (bay->getCards().front()->accent, juce::Colour (0xffffa500));
    EXPECT_EQ (bay->getCards().back()->accent, juce::Colour (0xffd1d6dc));
    const auto image = GuiHarness::snapshot (*bay);
    // The viewport and the first card are each offset by 10 px, so that card starts at (20, 20) on
    // the page and this pixel lies 2 px inside its left edge.
    EXPECT_TRUE (pixelIs (image, 22, 50, juce::Colour (0xffffa500), 8)) << "the first card's accent bar";
    GuiHarness::save (image, "fx-bay.png");

    // A click on a card puts the module's own panel in the rack, and the module plays.
    processor->prepareToPlay (48000.0, 256);
    gui.show (host);
    const struct
    {
        // Also the index into getCards, in the order of the titles above: 2 is Delay, 5 Phaser, 6
        // Parallax and 9 Dynamics.
        int uiType;
        std::function<bool (juce::Component*)> isItsPanel;
    } modules[] = { { 2, [] (juce::Component* c)
                      { return dynamic_cast<Vavavovuz::VavavovuzDelayPanel*> (c) != nullptr; } },
                    { 5, [] (juce::Component* c)
                      { return dynamic_cast<Vavavovuz::VavavovuzPhaserPanel*> (c) != nullptr; } },
                    { 6, [] (juce::Component* c)
                      { return dynamic_cast<Vavavovuz::VavavovuzParallaxPanel*> (c) != nullptr; } },
                    { 9, [] (juce::Component* c)
                      { return dynamic_cast<Vavavovuz::VavavovuzDynamicsPanel*> (c) != nullptr; } } };
    for (const auto& m : modules)
    {
        auto& card = *bay->getCards()[(size_t) m.uiType];
        bay->getCatalogueViewport().setViewPosition (0, card.getY() - 10); // the lower cards are scrolled out of view
        gui.click (card, { 40.0f, 30.0f });
        // Has to stop the test when it fails: getLast on an empty array gives null, and the next
        // line goes through it. A new module is appended, so the last slot is the one this click
        // made.
        ASSERT_FALSE (bay->getSlots().isEmpty());
        EXPECT_TRUE (m.isItsPanel (bay->getSlots().getLast()->getPanel())) << m.uiType;
    }
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // The block has the length given to prepareToPlay, and the engine's modules are counted after
    // it has run.
    processor->processBlock (buffer, midi);
    EXPECT_EQ (processor->getFxRack().getFxEngine()->getNumAudioModules(), 4) << "the four modules play";
    bay->layoutModules (true);
    // The loop left the catalogue scrolled to its lower cards; the saved picture should start at
    // the top.
    bay->getCatalogueViewport().setViewPosition (0, 0);
    GuiHarness::save (GuiHarness::snapshot (*bay), "fx-bay-panels.png");
}
} // namespace

TEST_F (FurniturePagesTest, TheTestPagesFullPanelsShrinkTheirMsegRowAndOfferShapesToALoop)
{
    auto& test = pageOf<WavetableTestPanel> (openEditor());
    auto& panel = test.getEnvelopePanel (2); // Mod Env 1

    // The editor's clock runs the frames of panels on the screen.
    gui.show (test);
    // Takes values in the parameter's own units and converts them to the 0 to 1 the host call
    // expects.
    const auto set = [this] (const char* id, float plain)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    };
    set ("MOD1_MODE_SWITCH", 1.0f);
    set ("MOD1_MSEG_PLAY_MODE", 1.0f);
    // Both conditions are needed: the display's loop mode and the row's controls are separate
    // results of the two parameters, and the widths below hold for the row in its loop form.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                        { return panel.getDisplay().getLoopMode() == 1 && panel.getStepsBox().isVisible(); }));
    EXPECT_FALSE (panel.getLoopToggle().isVisible()) << "a loop has steps, not the loop switch";

    // At the row's minimum (470 px across with its gaps, 12 px margins) every entry has its minimum width.
    panel.setSize (470 + 12, 300);
    // The added 4 px turn a control's width back into that of its entry. These five take 76 + 84 +
    // 104 + 104 + 70 = 438 of the 470 px.
    EXPECT_EQ (panel.getKnob (7).getWidth() + 4, 76);
    EXPECT_EQ (panel.getKnob (8).getWidth() + 4, 84);
    EXPECT_EQ (panel.getPlayModeBox().getWidth() + 4, 104);
    EXPECT_EQ (panel.getSyncRateBox().getWidth() + 4, 104);
    EXPECT_EQ (panel.getStepsBox().getWidth() + 4, 70);

    // The shape buttons show over a loop while "Shapes" is on; "S&G" makes the whole loop one glide and
    // leaves the brush for the selection tool.
    panel.getShapesToggle().setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (panel.getShapeButton (6).isVisible());
    EXPECT_EQ (panel.getShapeButton (6).getButtonText(), "S&G");
    // Picks a brush first, so that finding the selection tool at the end proves a change and not a
    // default.
    panel.getDisplay().selectShapeBrush (0);
    // triggerClick posts a message and returns at once, so the shape has to be awaited before its
    // segment and the tool are read.
    panel.getShapeButton (6).triggerClick();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                        { return panel.getDisplay().getShape().segments.size() == 1; }));
    EXPECT_EQ (panel.getDisplay().getShape().segments[0].shape, (int) OMBRIX::Envelopes::SegmentShape::sampleAndGlide);
    EXPECT_EQ (panel.getDisplay().getTool(), (int) OMBRIX::Envelopes::GraphicalEnvelopeDisplay::selectionTool);
    GuiHarness::save (GuiHarness::snapshot (panel), "envelope-panel-full.png");
}
