// The Reredo Rivoze page: its layout, the grid it rebuilds from the slots,
// "+ ROUTE" and dropped sources (a full matrix says so either way), and
// the route counts it gives the footer's orbs.
#include "ui/modulation/LivingMatrixPanel.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/modulation/DestOrbComponent.h"
#include "ui/modulation/ModulationFooter.h"
#include "ui/modulation/OrbCluster.h"
#include "ui/modulation/SourceBar.h"
#include "ui/modulation/SynapseComponent.h"
#include "ui/modulation/ModSourceProvider.h"
#include "ui/modulation/SynapseGeometry.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Counts value notifications rather than changed parameters, so one parameter set twice counts as
// two. A test creates it after its setup and compares the count with zero to prove that an action
// stayed out of the slots' parameters. It holds a reference to the state and must go before the
// processor does; as a local in a test body it goes before the fixture's members.
struct WriteCounter : juce::AudioProcessorParameter::Listener
{
    explicit WriteCounter (juce::AudioProcessorValueTreeState& state) : parameters (state)
    {
        // The base parameter type carries no ID, hence the cast before the prefix is read. The
        // listener goes on the parameter itself and so hears a write by whatever route it comes.
        for (auto* p : parameters.processor.getParameters())
            if (dynamic_cast<juce::RangedAudioParameter*> (p) != nullptr
                && dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID().startsWith ("MOD"))
                p->addListener (this);
    }
    ~WriteCounter() override
    {
        // The removal runs over the whole list without repeating the filter. In JUCE, removing a
        // listener that was never added does nothing, so the parameters skipped in the constructor
        // need no special case.
        for (auto* p : parameters.processor.getParameters())
            p->removeListener (this);
    }
    void parameterValueChanged (int, float) override { ++writes; }
    void parameterGestureChanged (int, bool) override {}
    juce::AudioProcessorValueTreeState& parameters;
    int writes = 0;
};

class MatrixPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Slots count from 0 here while the parameter IDs count from 1, so slot 0 is the one
        // behind MOD1_SRC, MOD1_DST and MOD1_DEPTH. With all 32 cleared before the page is built,
        // the first route a test makes lands in slot 0.
        for (int i = 0; i < 32; ++i)
            processor.getModulationRoutes().clearModulationRoute (i);
        page = std::make_unique<LivingMatrixPanel> (processor.parameters, sliders, comboBoxes, buttons, activity, nullptr, &services);
        page->setSize (1060, 670);
    }
    void TearDown() override
    {
        GuiHarness::dismissAlerts();
        // As in the editor: the attachments go while the controls they are bound to still exist.
        sliders.clear();
        comboBoxes.clear();
        buttons.clear();
        page.reset();
    }

    // The ID must name a choice parameter: the cast is to a reference and throws for another type.
    // It returns the index of the choice, the same number that the route calls take as a source or
    // destination.
    int choice (const juce::String& id)
    {
        return dynamic_cast<juce::AudioParameterChoice&> (*processor.parameters.getParameter (id)).getIndex();
    }
    // The indices come in the order in which the page holds its cards, so comparing with a vector
    // checks the order and catches duplicates as well as missing slots.
    std::vector<int> shownSlots()
    {
        std::vector<int> slots;
        for (const auto& synapse : page->getSynapses())
            slots.push_back (synapse->getSlotIndex());
        return slots;
    }
    // Hands the drop straight to the page, with no drag container and no source component. The
    // point is in the page's own coordinates, which is why the callers take it from the bounds of
    // the page's children.
    void dropSource (int source, juce::Point<int> at) { page->itemDropped ({ juce::var (source), nullptr, at }); }
    bool matrixFullShown()
    {
        // The message loop gets 50 ms so that an alert opened by a message can come up. Whatever
        // is open is then dismissed, so each call answers only for what has happened since the one
        // before; asking twice after one failure gives true, then false.
        GuiHarness::pump (50);
        auto* alert = GuiHarness::openAlert();
        const auto shown = alert != nullptr && alert->getName() == "Matrix Full";
        GuiHarness::dismissAlerts();
        return shown;
    }

    TarnwickAudioProcessor processor;
    SynapseServices services = synapseServicesOf (processor);
    ActivityClock activity;
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    GuiHarness gui;
    std::unique_ptr<LivingMatrixPanel> page;
};
} // namespace

TEST_F (MatrixPage, LaysOutTheBarFooterAndGridFromItsSize)
{
    // The expected numbers follow from 400 by 300. The bar and the footer keep 12 px at each side,
    // 400 - 24 = 376, and the footer ends at 202 + 86 = 288, 12 px above the bottom. The viewport
    // keeps 10 px and ends at 110, which leaves 22 px above the bar at 132.
    page->setSize (400, 300);
    EXPECT_EQ (page->getSourceBar().getBounds(), juce::Rectangle<int> (12, 132, 376, 70));
    EXPECT_EQ (page->getFooter().getBounds(), juce::Rectangle<int> (12, 202, 376, 86));
    EXPECT_EQ (page->getViewport().getBounds(), juce::Rectangle<int> (10, 10, 380, 100));
}

TEST_F (MatrixPage, AddRouteReservesSlotsWithoutWritingAndAFullMatrixSaysSo)
{
    EXPECT_TRUE (shownSlots().empty());
    WriteCounter counter (processor.parameters);
    page->addRouteFromSourceBar();
    EXPECT_EQ (shownSlots(), std::vector<int> ({ 0 }));
    page->addRouteFromSourceBar();
    EXPECT_EQ (shownSlots(), std::vector<int> ({ 0, 1 }));
    // A reservation lives in the page alone, and no route parameter has been notified so far. A
    // host would therefore see no change from pressing "+ ROUTE".
    EXPECT_EQ (counter.writes, 0);
    page->rebuildSynapses();
    EXPECT_EQ (shownSlots(), std::vector<int> ({ 0, 1 })) << "reserved slots stay across rebuilds";

    // Slots 0 and 1 are taken, so these 30 calls fill 2 to 31. The 32nd card must come without an
    // alert and only the 33rd request may raise one, which pins the limit from both sides.
    for (int i = 2; i < 32; ++i)
        page->addRouteFromSourceBar();
    EXPECT_EQ (page->getSynapses().size(), 32u);
    EXPECT_FALSE (matrixFullShown());
    page->addRouteFromSourceBar();
    EXPECT_TRUE (matrixFullShown());
    dropSource (3, page->getViewport().getBounds().getCentre());
    EXPECT_TRUE (matrixFullShown()) << "a drop on a full matrix says so too";
    EXPECT_EQ (counter.writes, 0);
}

TEST_F (MatrixPage, AnEmptyGridSaysHowToMakeARouteAndACardTakesItsPlace)
{
    const auto drawn = [this]
    {
        juce::Image image (juce::Image::ARGB, page->getWidth(), page->getHeight(), true);
        GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        // Calling paint directly leaves the child components out, so text found by the recorder
        // was drawn by the page itself and not by a card or the footer.
        page->paint (g);
        return std::pair<bool, bool> { recorder.drewText (LivingMatrixPanel::kEmptyGridTitle), recorder.drewText ("+ ROUTE.") };
    };
    EXPECT_EQ (drawn(), (std::pair<bool, bool> { true, true })) << "no route: the title and the hint naming + ROUTE";
    page->addRouteFromSourceBar();
    EXPECT_EQ (drawn(), (std::pair<bool, bool> { false, false })) << "a reserved card fills the grid";
}

TEST_F (MatrixPage, ASourceDroppedInTheGridBecomesAnIncompleteRoute)
{
    dropSource (3, page->getFooter().getBounds().getCentre());
    dropSource (3, page->getSourceBar().getBounds().getCentre());
    EXPECT_TRUE (shownSlots().empty()) << "drops outside the grid do nothing";

    // Unlike "+ ROUTE", a drop does write: the source goes in while the destination stays at 0.
    // The depth is compared in plain units, since the normalised figure for 0 depends on the
    // parameter's range.
    dropSource (3, page->getViewport().getBounds().getCentre());
    EXPECT_EQ (choice ("MOD1_SRC"), 3);
    EXPECT_EQ (choice ("MOD1_DST"), 0);
    auto& depth = *processor.parameters.getParameter ("MOD1_DEPTH");
    EXPECT_FLOAT_EQ (depth.convertFrom0to1 (depth.getValue()), 0.0f);
    EXPECT_EQ (shownSlots(), std::vector<int> ({ 0 }));

    GuiHarness::pump (100); // the processor's change message rebuilds the grid
    // The card was already there straight after the drop. Asking again after the rebuild shows
    // that it is neither lost nor added a second time.
    EXPECT_EQ (shownSlots(), std::vector<int> ({ 0 }));
}

TEST_F (MatrixPage, LaneAndGlobalRoutesToOneTargetBothCountAtItsFooterOrb)
{
    // Destination 134 is the delay time of a lane and 48 the global one. The footer has to count
    // both at the orb for 48, so these two routes from different sources give 2; counting by exact
    // destination would give 1.
    processor.getModulationRoutes().setModulationRoute (1, 134, -1, {}, {});
    processor.getModulationRoutes().setModulationRoute (2, 48, -1, {}, {});
    page->rebuildSynapses();
    gui.show (*page);
    page->refreshNow();

    DestOrbComponent* delayTime = nullptr;
    for (auto* group : page->getFooter().getGroups())
        for (auto* orb : group->getOrbs())
            if (orb->getDestinationId() == 48)
                delayTime = orb;
    ASSERT_NE (delayTime, nullptr);
    EXPECT_EQ (delayTime->routeCount, 2);
}

TEST_F (MatrixPage, TheCablesMenuSwitchesTheCables)
{
    EXPECT_FALSE (page->isShowingLivingCables());
    // The text names what a click would do and the tick shows the present state, so the two change
    // together. The menu describes the moment it was built, hence a second one after the switch.
    // Each is kept in a local because the iterator refers into it.
    const auto hidden = page->buildCablesMenu();
    juce::PopupMenu::MenuItemIterator item (hidden);
    ASSERT_TRUE (item.next());
    EXPECT_EQ (item.getItem().text, "Show living cables");
    page->setShowingLivingCables (true);
    const auto menu = page->buildCablesMenu();
    juce::PopupMenu::MenuItemIterator shown (menu);
    ASSERT_TRUE (shown.next());
    EXPECT_EQ (shown.getItem().text, "Hide living cables");
    EXPECT_TRUE (shown.getItem().isTicked);
}

namespace
{
/** Gives every source a sine, as the editor's provider gives an LFO's shape. */
struct SineProvider : ModSourceProvider
{
    bool renderSourcePreview (const juce::String&, juce::AudioBuffer<float>& buffer) override
    {
        // Writes one whole period into channel 0, with the last sample back at the starting value:
        // five samples would hold 0, 1, 0, -1, 0. The divisor is the count less one, so the buffer
        // needs at least two samples.
        for (int k = 0; k < buffer.getNumSamples(); ++k)
            buffer.setSample (0, k, std::sin (juce::MathConstants<float>::twoPi * (float) k / (float) (buffer.getNumSamples() - 1)));
        return true;
    }
};

// Plays the editor's part for the page, giving it the look and a drag container. It only refers to
// the page, which the fixture owns. The look is a member here, so the destructor detaches it
// before the members are destroyed.
struct PageWindow : juce::Component, juce::DragAndDropContainer
{
    explicit PageWindow (LivingMatrixPanel& pageToShow) : page (pageToShow)
    {
        setLookAndFeel (&look);
        setSize (1060, 670);
        addAndMakeVisible (page);
        page.setBounds (getLocalBounds());
    }
    ~PageWindow() override { setLookAndFeel (nullptr); }
    LivingMatrixPanel& page;
    CustomLookAndFeel look { ThemeID::black };
};
} // namespace

TEST_F (MatrixPage, ShowsTheRoutesAsCardsAndTheirCables)
{
    auto& routes = processor.getModulationRoutes();
    // The route has to land in slot 0, because the depth is then set through MOD1_DEPTH.
    ASSERT_EQ (routes.setModulationRoute (1, 8, -1, {}, {}), 0);
    auto& depth = *processor.parameters.getParameter ("MOD1_DEPTH");
    depth.setValueNotifyingHost (depth.convertTo0to1 (0.5f));
    // The second slot is filled through its parameters, with source 17 and a grain destination but
    // no fixed one. It must still get a card, so the page may not judge a slot by its MOD2_DST
    // alone. The setter takes normalised values, hence the conversions.
    processor.parameters.getParameter ("MOD2_SRC")->setValueNotifyingHost (processor.parameters.getParameter ("MOD2_SRC")->convertTo0to1 (17.0f));
    processor.parameters.getParameter ("MOD2_GRAIN_DST")->setValueNotifyingHost (processor.parameters.getParameter ("MOD2_GRAIN_DST")->convertTo0to1 (3.0f));

    SineProvider provider;
    page = std::make_unique<LivingMatrixPanel> (processor.parameters, sliders, comboBoxes, buttons, activity, &provider, &services);
    PageWindow window (*page);
    gui.show (window);
    GuiHarness::pump (120);
    ASSERT_EQ (shownSlots(), std::vector<int> ({ 0, 1 }));
    EXPECT_EQ (synapseSlotLabel (page->getSynapses()[1]->getSlotIndex()), "02");
    GuiHarness::save (GuiHarness::snapshot (window), "matrix-page.png");

    page->setShowingLivingCables (true);
    auto& first = *page->getSynapses()[0];
    gui.mouseMove (first, { 40.0f, 40.0f });
    GuiHarness::pump (60);
    EXPECT_TRUE (first.isHovered());
    GuiHarness::save (GuiHarness::snapshot (window), "matrix-cables.png");
}

TEST_F (MatrixPage, WithoutTheMacroColumnAMacroCableStartsAtItsPlaceInTheSourceBar)
{
    ASSERT_GE (processor.getModulationRoutes().setModulationRoute (18, 8, -1, {}, {}), 0);
    page->rebuildSynapses();
    PageWindow window (*page);
    const auto render = [&]
    {
        juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
        juce::Graphics g (image);
        window.paintEntireComponent (g, false);
        return image;
    };
    const auto& bar = page->getSourceBar();
    // The sources share the bar's width less 120 px at each end in eight equal parts, and the
    // third macro sits in the middle of its part, at 2.5 eighths. With the 12 px margins of the
    // layout test the bar is 1036 px wide: 796 * 2.5 / 8 = 248.75, cut to 248, plus 120 gives 368
    // from the bar's left edge.
    const auto start = page->getLocalPoint (&bar, juce::Point<int> (120 + (int) ((float) (bar.getWidth() - 240) * 2.5f / 8.0f),
                                                                    8 + (bar.getHeight() - 16) / 2));
    const auto before = render();
    page->setShowingLivingCables (true);
    const auto after = render();
    EXPECT_NE (before.getPixelAt (start.x, start.y - 1), after.getPixelAt (start.x, start.y - 1))
        << "Macro 3's cable leaves the bar 2.5 eighths along it";
    // A point 30 px to the right and 20 px below must stay as it was. Without this check, a change
    // to the whole bar would pass for a cable.
    EXPECT_EQ (before.getPixelAt (start.x + 30, start.y + 20), after.getPixelAt (start.x + 30, start.y + 20));
}

TEST_F (MatrixPage, TheCablesRepaintWhereTheyAreAndLittleElse)
{
    auto& routes = processor.getModulationRoutes();
    ASSERT_GE (routes.setModulationRoute (1, 8, -1, {}, {}), 0);   // LFO 1 -> Cutoff 1
    ASSERT_GE (routes.setModulationRoute (25, 49, -1, {}, {}), 0); // the mod wheel -> Delay Feedback
    page->rebuildSynapses();
    PageWindow window (*page);
    gui.show (window);
    GuiHarness::pump (60);

    // Installed only after the window has settled, so the recorded areas are those that switching
    // the cables on asks for.
    auto& repaints = RepaintRecorder::install (*page);
    page->setShowingLivingCables (true);
    juce::RectangleList<int> repainted;
    for (const auto& area : repaints.getAreas())
        repainted.add (area);
    ASSERT_FALSE (repainted.isEmpty());

    // The cables are painted alone on a transparent image, so a pixel with any alpha belongs to a
    // cable. Each such pixel has to lie in a repainted area, or part of a cable would be missing
    // on screen.
    juce::Image cables (juce::Image::ARGB, page->getWidth(), page->getHeight(), true);
    {
        juce::Graphics g (cables);
        page->paintLivingCables (g, *page);
    }
    juce::RectangleList<int> painted;
    for (int y = 0; y < cables.getHeight(); ++y)
        for (int x = 0; x < cables.getWidth(); ++x)
            if (cables.getPixelAt (x, y).getAlpha() > 0)
            {
                painted.add ({ x, y, 1, 1 });
                ASSERT_TRUE (repainted.containsPoint ({ x, y })) << "a cable pixel left out at " << x << ", " << y;
            }
    ASSERT_FALSE (painted.isEmpty());

    const auto areaOf = [] (const juce::RectangleList<int>& list)
    {
        long long sum = 0;
        // The rectangles in a JUCE list do not overlap, since adding one cuts away what is already
        // covered. Their areas can therefore be summed without counting a pixel twice.
        for (const auto& r : list)
            sum += (long long) r.getWidth() * r.getHeight();
        return sum;
    };
    const auto box = painted.getBounds();
    EXPECT_LT (areaOf (repainted), (long long) box.getWidth() * box.getHeight() / 3)
        << "the curves, not the page between their ends";
}

TEST_F (MatrixPage, AtRestTheCardsCablesAndFooterRepaintNothingAndTheFirstNoteWakesThem)
{
    auto& routes = processor.getModulationRoutes();
    ASSERT_GE (routes.setModulationRoute (1, 8, -1, {}, {}), 0);   // LFO 1 -> Cutoff 1: a card with a tracer
    ASSERT_GE (routes.setModulationRoute (25, 49, -1, {}, {}), 0); // the mod wheel -> Delay Feedback

    // The editor's clock, stepped by hand: a note is the sound source turning active.
    auto sounding = false;
    auto nowMs = 0.0;
    ActivityClock clock ({ [&sounding]
                           { return sounding; },
                           {},
                           {} });
    // The clock's own ticking is stopped and its time read from a local, so only the steps below
    // move it. The results do not depend on how fast the machine runs.
    clock.stopTicking();
    clock.setTimeSource ([&nowMs]
                         { return nowMs; });
    const auto run = [&] (double ms)
    {
        for (const auto end = nowMs + ms; nowMs < end;)
        {
            // The time moves on before the tick, so the tick sees the new moment. The last step
            // may pass the end by less than one tick.
            nowMs += ActivityClock::kTickMs;
            clock.tick();
        }
    };

    SineProvider provider;
    page = std::make_unique<LivingMatrixPanel> (processor.parameters, sliders, comboBoxes, buttons, clock, &provider, &services);
    PageWindow window (*page);
    gui.show (window);
    page->setShowingLivingCables (true);
    ASSERT_EQ (page->getSynapses().size(), 2u);
    // Everything the page and its children ask to repaint reaches the window.
    auto& repaints = RepaintRecorder::install (window);

    run (1000.0);
    EXPECT_FALSE (repaints.getAreas().empty()) << "the motifs, orbs and cables move while active";

    // With the 1000 ms already run this makes 2600 ms, 100 ms beyond the 2000 + 500 the clock
    // needs to come to rest.
    run (1600.0); // 2 s after the last activity, and the half second of settling
    ASSERT_TRUE (clock.isAtRest());
    repaints.clear();
    const auto framesBefore = clock.getFramesRun();
    run (3000.0);
    EXPECT_TRUE (repaints.getAreas().empty()) << repaints.getAreas().size() << " repaints at rest, the first "
                                              << (repaints.getAreas().empty() ? juce::String() : repaints.getAreas()[0].toString());
    EXPECT_EQ (clock.getFramesRun(), framesBefore) << "no frame runs at rest";

    sounding = true;
    nowMs += ActivityClock::kTickMs;
    clock.tick();
    EXPECT_FALSE (repaints.getAreas().empty()) << "the first note wakes the page within one tick";

    // A hidden page (another page in front) never ticks, awake or not.
    page->setVisible (false);
    // Hiding the page may itself ask for a repaint, so the list is emptied afterwards. What
    // follows then counts only what ticks would cause, though the clock is awake from the note.
    repaints.clear();
    const auto framesHidden = clock.getFramesRun();
    run (500.0);
    EXPECT_EQ (clock.getFramesRun(), framesHidden);
    EXPECT_TRUE (repaints.getAreas().empty());
    // The page goes before the clock it runs on (the attachments first, as in the editor).
    sliders.clear();
    comboBoxes.clear();
    buttons.clear();
    page.reset();
}
