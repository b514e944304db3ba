// The destination orb clusters: the centred grid, its scroll range, the fade
// under the header, wheel, zoom and drag scrolling with inertia, and the
// themed panel.
#include "ui/modulation/OrbCluster.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/RepaintRecorder.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// A window exactly as large as the one cluster it holds, with the number of orbs, the size, the
// skin and the motif chosen by each test. The tests drive the cluster through the harness's mouse
// or by calling advance() with times of their own, then read its scroll state, its orbs' bounds,
// rendered pixels or recorded repaints. No clock is connected, so the test decides when a tick
// happens.
struct ClusterWindow : juce::Component, juce::DragAndDropContainer
{
    ClusterWindow (TarnwickAudioProcessor& processor, int orbCount, int width, int height, ThemeID theme = ThemeID::black,
                   OrbCluster::Motif motif = OrbCluster::Motif::Pulse)
        : look (theme), cluster (processor.getModulationRoutes(), "FILTER", juce::Colour (0xffff8800), motif)
    {
        setLookAndFeel (&look);
        // Destination ids run up from 8 and the codes from "C0", so every orb is distinct.
        for (int i = 0; i < orbCount; ++i)
            cluster.addDestination (8 + i, "C" + juce::String (i), "Cutoff " + juce::String (i));
        setSize (width, height);
        // The cluster starts at the window's origin, so its coordinates are the window's as well.
        cluster.setBounds (getLocalBounds());
        addAndMakeVisible (cluster);
    }
    ~ClusterWindow() override { setLookAndFeel (nullptr); }

    CustomLookAndFeel look;
    OrbCluster cluster;
};

class OrbClusters : public ::testing::Test
{
protected:
    /** A point of the cluster's header, where no orb sits. */
    static constexpr juce::Point<float> header { 150.0f, 12.0f };

    TarnwickAudioProcessor processor;
    GuiHarness gui;
};
} // namespace

TEST_F (OrbClusters, TheGridIsCentredInColumnsOf46PixelsBelowTheHeader)
{
    ClusterWindow window (processor, 13, 300, 120);
    const auto& orbs = window.cluster.getOrbs();
    // Six columns fit into 300 px. They span 6 * 46 - 6 = 270 px, and half of the remaining 30 is
    // the left margin of 15.
    EXPECT_EQ (orbs[0]->getBounds(), juce::Rectangle<int> (15, 30, 40, 40));
    EXPECT_EQ (orbs[5]->getBounds(), juce::Rectangle<int> (245, 30, 40, 40));
    EXPECT_EQ (orbs[6]->getBounds(), juce::Rectangle<int> (15, 76, 40, 40));
    EXPECT_EQ (orbs[12]->getPosition(), juce::Point<int> (15, 122));
    EXPECT_FALSE (orbs[12]->isVisible()) << "below the cluster";
    // Three rows of 46 px below y 30 end at 168, which is 48 more than the height of 120; the 6 px
    // gap under the last row counts too.
    EXPECT_FLOAT_EQ (window.cluster.getMaxScroll(), 48.0f);

    // Without orbs the same sum is negative and must stop at zero.
    ClusterWindow empty (processor, 0, 300, 120);
    EXPECT_FLOAT_EQ (empty.cluster.getMaxScroll(), 0.0f);
    // Narrower than one 46 px column. The single column is centred by the 40 px orb, which gives x
    // 0.
    ClusterWindow narrow (processor, 3, 40, 200);
    EXPECT_EQ (narrow.cluster.getOrbs()[1]->getPosition(), juce::Point<int> (0, 76)) << "at least one column";
}

TEST_F (OrbClusters, DragAndWheelScrollAndOrbsUnderTheHeaderFadeThenHide)
{
    ClusterWindow window (processor, 13, 300, 120);
    gui.show (window);
    auto& orb = *window.cluster.getOrbs()[0];

    // A drag of whole pixels scrolls exactly that far.
    gui.mouseDown (window.cluster, header);
    // Dragging up moves the content up, so the offset grows as the mouse's y falls.
    gui.mouseDrag (window.cluster, header - juce::Point<float> (0.0f, 20.0f));
    EXPECT_FLOAT_EQ (window.cluster.getScrollOffset(), 20.0f);
    // The orb's resting y of 30 less the offset of 20.
    EXPECT_EQ (orb.getY(), 10);
    EXPECT_NEAR (orb.getAlpha(), 0.6f, 0.005f);
    EXPECT_TRUE (orb.isVisible());

    // The drag is measured from where the button went down: 27 px in all, not 20 and then 27. The
    // first row is now at y 3 and hidden, the second at 49.
    gui.mouseDrag (window.cluster, header - juce::Point<float> (0.0f, 27.0f));
    gui.mouseUp (window.cluster, header - juce::Point<float> (0.0f, 27.0f));
    EXPECT_FLOAT_EQ (window.cluster.getScrollOffset(), 27.0f);
    EXPECT_FALSE (orb.isVisible());
    EXPECT_TRUE (window.cluster.getOrbs()[6]->isVisible());

    // One unit of the wheel is worth 150 px, as the next step shows: 0.2 moves from 48 to 18. From
    // 27 this turn would reach 177 and is held at the limit.
    gui.wheel (window.cluster, header, -1.0f);
    EXPECT_FLOAT_EQ (window.cluster.getScrollOffset(), 48.0f) << "stops at the end";
    EXPECT_FLOAT_EQ (window.cluster.getScrollVelocity(), 0.0f) << "the wheel stops a flick";
    gui.wheel (window.cluster, header, 0.2f);
    EXPECT_NEAR (window.cluster.getScrollOffset(), 18.0f, 1.0e-3f);
    // A further 30 px back from 18 would pass the start, so the offset is held at 0.
    gui.wheel (window.cluster, header, 0.2f);
    EXPECT_FLOAT_EQ (window.cluster.getScrollOffset(), 0.0f);
    EXPECT_NEAR (orb.getAlpha(), 0.72f, 0.005f) << "the first row sits 6 px into the fade";
}

TEST_F (OrbClusters, CtrlWheelZoomsTheOrbsUpTo1Point6)
{
    ClusterWindow window (processor, 13, 300, 120);
    gui.show (window);
    auto& orb = *window.cluster.getOrbs()[0];

    // 2.5 units of the wheel add 0.5 to a zoom of 1, or 0.2 for each unit.
    gui.wheel (window.cluster, header, 2.5f, 0.0f, juce::ModifierKeys::ctrlModifier);
    EXPECT_NEAR (window.cluster.getZoom(), 1.5f, 1.0e-5f);
    // At that rate this would pass 1.6, where the zoom is held; an orb is then 40 * 1.6 = 64 px
    // wide.
    gui.wheel (window.cluster, header, 1.0f, 0.0f, juce::ModifierKeys::ctrlModifier);
    EXPECT_FLOAT_EQ (window.cluster.getZoom(), 1.6f);
    EXPECT_EQ (orb.getWidth(), 64);
    gui.wheel (window.cluster, header, 1.0f, 0.0f, juce::ModifierKeys::ctrlModifier);
    EXPECT_FLOAT_EQ (window.cluster.getZoom(), 1.6f);
    EXPECT_FLOAT_EQ (window.cluster.getScrollOffset(), 0.0f) << "a zoom step scrolls nothing";
    // Far more than is needed to reach the lower end, so it is the limit of 0.8 that shows.
    gui.wheel (window.cluster, header, -9.0f, 0.0f, juce::ModifierKeys::ctrlModifier);
    EXPECT_FLOAT_EQ (window.cluster.getZoom(), 0.8f);
}

TEST_F (OrbClusters, AFlickKeepsScrollingWithDecayingInertiaUntilTheEnd)
{
    ClusterWindow window (processor, 13, 300, 120);
    gui.show (window);
    auto& cluster = window.cluster;

    gui.mouseDown (cluster, header);
    gui.mouseDrag (cluster, header - juce::Point<float> (0.0f, 10.0f));
    gui.mouseUp (cluster, header - juce::Point<float> (0.0f, 10.0f));
    // The velocity is the mouse's last movement, up and therefore negative, while the offset grows
    // by the same amount. Releasing the button starts the flick without scrolling further.
    EXPECT_FLOAT_EQ (cluster.getScrollVelocity(), -10.0f);
    EXPECT_FLOAT_EQ (cluster.getScrollOffset(), 10.0f);

    // A tick first moves by the present velocity and then takes 8 percent off it: 10 + 10 = 20
    // with -10 becoming -9.2, then 20 + 9.2 = 29.2 and so on. Slowing down first would give 19.2
    // after the first tick.
    const float velocities[] { -9.2f, -8.464f, -7.78688f };
    const float offsets[] { 20.0f, 29.2f, 37.664f };
    for (int tick = 0; tick < 3; ++tick)
    {
        cluster.advance();
        EXPECT_NEAR (cluster.getScrollVelocity(), velocities[tick], 1.0e-4f) << tick;
        EXPECT_NEAR (cluster.getScrollOffset(), offsets[tick], 1.0e-3f) << tick;
    }

    // The fourth tick reaches about 45.45; the fifth would reach 52.6 and is held at 48, which
    // must also clear the velocity.
    cluster.advance();
    cluster.advance();
    EXPECT_FLOAT_EQ (cluster.getScrollOffset(), 48.0f);
    EXPECT_FLOAT_EQ (cluster.getScrollVelocity(), 0.0f) << "the end stops the flick";
}

TEST_F (OrbClusters, AnIdleTickRepaintsTheMotifAndOnlyTheOrbsWhoseLookChanged)
{
    ClusterWindow window (processor, 6, 300, 120);
    auto& cluster = window.cluster;
    cluster.getOrbs()[1]->routeCount = 2; // its petals turn on every tick

    auto& clusterRepaints = RepaintRecorder::install (cluster);
    std::vector<RepaintRecorder*> orbRepaints;
    // The orbs have recorders of their own because the cluster's alone could not tell which orb
    // asked.
    for (auto* orb : cluster.getOrbs())
        orbRepaints.push_back (&RepaintRecorder::install (*orb));

    // Ten seconds of ticks, each followed by the paint the screen would do; the ticks at which
    // each orb asked to be repainted.
    constexpr int ticks = 625;
    // The numbers of the ticks are kept and not just their count, so that the orbs can be compared
    // for stepping together.
    std::vector<std::vector<int>> repaintTicks (cluster.getOrbs().size());
    size_t mostAreas = 0; // asked of the cluster in one tick
    juce::Image canvas (juce::Image::ARGB, 300, 120, true);
    for (int tick = 0; tick < ticks; ++tick)
    {
        cluster.advance (1000.0 + 0.016 * tick);
        for (size_t k = 0; k < orbRepaints.size(); ++k)
        {
            if (! orbRepaints[k]->getAreas().empty())
                repaintTicks[k].push_back (tick);
            orbRepaints[k]->clear();
        }
        if (tick > 0) // the first also holds the repaints of installing the recorders
            mostAreas = juce::jmax (mostAreas, clusterRepaints.getAreas().size());
        // The areas of the last tick are left in place for the check at the end.
        if (tick + 1 < ticks)
            clusterRepaints.clear();
        juce::Graphics g (canvas);
        window.paintEntireComponent (g, false);
    }

    EXPECT_EQ ((int) repaintTicks[1].size(), ticks) << "the turning petals";
    for (size_t k = 0; k < repaintTicks.size(); ++k)
    {
        // The orb with routes repaints on every tick and would break the limits meant for idle
        // ones.
        if (k == 1)
            continue;
        // The body's nine steps and the core's seven, crossed back and forth: about 46 in 10 s.
        EXPECT_GE ((int) repaintTicks[k].size(), 30) << "every orb breathes";
        EXPECT_LE ((int) repaintTicks[k].size(), 60) << "an idle orb takes a visible step a few times a second";
        // Orb 0 is an idle one and serves as the measure. Steps on different ticks would each need
        // a repaint of their own.
        EXPECT_EQ (repaintTicks[k], repaintTicks[0]) << "all idle orbs step on the same ticks, in one repaint";
    }

    // Each area is a paint and a copy to the screen of its own: the motif, the petal orb and one
    // for all the idle orbs that stepped.
    EXPECT_LE (mostAreas, 3u);

    // The last tick's repaints: the motif's cells and the petal orb, all below the header.
    const juce::Rectangle<int> belowHeader (0, 24, 300, 96);
    for (const auto& area : clusterRepaints.getAreas())
        EXPECT_TRUE (belowHeader.contains (area)) << area.toString();
}

TEST_F (OrbClusters, AMotifTickRepaintsEveryPixelItMovesAndNotTheHeader)
{
    using Motif = OrbCluster::Motif;
    for (const auto motif : { Motif::Wave, Motif::Pulse, Motif::Ripples, Motif::Triangle })
    {
        ClusterWindow window (processor, 9, 196, 183, ThemeID::black, motif);
        auto& cluster = window.cluster;
        auto& repaints = RepaintRecorder::install (cluster);
        // Paints the whole window into a new image, whatever was marked for repaint, so a pixel
        // that moved without being marked still shows up as a difference.
        const auto render = [&window]
        {
            juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
            juce::Graphics g (image);
            window.paintEntireComponent (g, false);
            return image;
        };

        // Ticks at one time: the orbs hold still, the motif moves (a ripple also wraps round).
        for (int tick = 0; tick < 200; ++tick)
        {
            const auto before = render();
            // Cleared between the two pictures, so the areas belong to this one tick.
            repaints.clear();
            cluster.advance (100.0);
            const auto after = render();

            // Joined into one region, because a changed pixel may lie in any of the areas.
            juce::RectangleList<int> repainted;
            for (const auto& area : repaints.getAreas())
                repainted.add (area);
            // Checked in one direction only: a changed pixel must have been repainted, but an area
            // may also cover pixels that stayed the same.
            for (int y = 0; y < after.getHeight(); ++y)
                for (int x = 0; x < after.getWidth(); ++x)
                    if (before.getPixelAt (x, y) != after.getPixelAt (x, y) && ! repainted.containsPoint ({ x, y }))
                    {
                        ADD_FAILURE() << (int) motif << ": (" << x << ", " << y << ") moved but was not repainted";
                        // Ends the test at the first miss; one tick alone could otherwise report
                        // up to 196 * 183 = 35868 pixels.
                        return;
                    }
            EXPECT_FALSE (repainted.intersects (juce::Rectangle<int> (0, 0, 196, 24))) << (int) motif << ": the header is still";
        }
    }
}

TEST_F (OrbClusters, ThePanelTakesTheSurfaceColoursOfASkinThatSuppliesThem)
{
    for (const auto theme : { ThemeID::black, ThemeID::albino })
    {
        ClusterWindow window (processor, 5, 300, 120, theme);
        const auto image = GuiHarness::snapshot (window);
        const auto& skin = window.look.getSkinPalette();
        // The albino skin brings a surface colour of its own; for the black one the panel is the
        // window's background, darkened.
        const auto expected = theme == ThemeID::albino
                                  ? skin.surface.shadow
                                  : window.look.findColour (juce::ResizableWindow::backgroundColourId).darker (0.7f);
        // Clear of everything drawn on the panel's body: the orbs begin at x 15, and their one row
        // ends at y 70.
        const auto panel = image.getPixelAt (4, 100);
        EXPECT_NEAR (panel.getRed(), expected.getRed(), 2) << (int) theme;
        EXPECT_NEAR (panel.getGreen(), expected.getGreen(), 2) << (int) theme;
        EXPECT_NEAR (panel.getBlue(), expected.getBlue(), 2) << (int) theme;
        GuiHarness::save (image, theme == ThemeID::albino ? "orb-cluster-albino.png" : "orb-cluster.png");
    }
}

namespace
{
/** A cluster over a striped page that counts its paints. */
struct StripedClusterWindow : ClusterWindow
{
    using ClusterWindow::ClusterWindow;
    // Stripes of 3 px with bare gaps of 3 px between them, in two colours in turn, since x % 4 is
    // 0 or 2 for multiples of 6. Whatever the panel lets through therefore varies from column to
    // column and shows in a comparison.
    void paint (juce::Graphics& g) override
    {
        ++paints;
        for (int x = 0; x < getWidth(); x += 6)
            g.setColour (juce::Colour ((juce::uint32) (0xff203040 + 0x00101010 * (x % 4)))), g.fillRect (x, 0, 3, getHeight());
    }
    // The first child of the cluster that is not an orb, or null if there is none. It is found by
    // type because the cluster's children are orbs but for this one.
    juce::Component* face()
    {
        for (auto* child : cluster.getChildren())
            if (dynamic_cast<DestOrbComponent*> (child) == nullptr)
                return child;
        return nullptr;
    }
    // The image grows with the scale and the drawing is scaled to match, as on a display with more
    // pixels to the point. The size is rounded: 183 * 1.5 is 274.5.
    juce::Image render (float scale)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) getWidth() * scale),
                           juce::roundToInt ((float) getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        paintEntireComponent (g, false);
        return image;
    }
    int paints = 0;
};
} // namespace

TEST_F (OrbClusters, TheOpaqueFaceGivesThePixelsOfThePanelPaintedOverThePage)
{
    // With 13 orbs the grid scrolls and the thumb shows; the ripples reach the rounded corners.
    for (const auto& theme : getThemeRegistry())
        for (const auto scale : { 1.0f, 2.0f, 1.5f })
        {
            StripedClusterWindow window (processor, 13, 196, 183, theme.id, OrbCluster::Motif::Ripples);
            // The only tick in this pass, so both pictures below show the same moment.
            window.cluster.advance (100.0);
            auto* face = window.face();
            ASSERT_NE (face, nullptr);
            // A hidden face marks a skin whose panel lets the page through; there is nothing to
            // compare for it, but the black skin must not take this way out.
            if (! face->isVisible())
            {
                EXPECT_NE (theme.id, ThemeID::black) << "the black skin's panel is opaque";
                continue;
            }
            EXPECT_TRUE (face->isOpaque());
            // The face lies over the whole panel and would otherwise swallow the clicks and drags
            // meant for the cluster.
            EXPECT_EQ (window.cluster.getComponentAt (header.toInt()), &window.cluster) << "the cluster takes the clicks";

            const auto withFace = window.render (scale);
            // With the face hidden the cluster has to paint the panel itself, which gives the
            // picture to compare with.
            face->setVisible (false);
            const auto direct = window.render (scale);
            const auto difference = compareImages (withFace, direct);
            // Whole scales must match to the last level. At 1.5 edges fall inside pixels, and two
            // levels of rounding are allowed.
            EXPECT_LE (difference.largest, scale == 1.5f ? 2 : 0) << theme.key << " at " << scale << ": " << difference.describe();
        }
}

TEST_F (OrbClusters, AMotifTickPaintsNothingBeneathThePanel)
{
    StripedClusterWindow window (processor, 9, 196, 183, ThemeID::black, OrbCluster::Motif::Pulse);
    auto& cluster = window.cluster;
    auto& repaints = RepaintRecorder::install (cluster);
    juce::Image image (juce::Image::ARGB, 196, 183, true);
    for (int tick = 0; tick < 60; ++tick)
    {
        repaints.clear();
        cluster.advance (100.0 + 0.016 * tick);
        // The recorded areas are in the cluster's coordinates and are moved into the window's,
        // where the clip applies.
        juce::RectangleList<int> dirty;
        for (const auto& area : repaints.getAreas())
            dirty.add (area + cluster.getPosition());
        // With nothing marked the clip would be empty and the page trivially unpainted, so the
        // test would prove nothing.
        ASSERT_FALSE (dirty.isEmpty());
        juce::Graphics g (image);
        // Limits the paint to the marked areas, as the screen would. JUCE skips a component's own
        // paint where opaque children cover all of the clip, which is what keeps the stripes'
        // count at zero.
        g.reduceClipRegion (dirty);
        window.paintEntireComponent (g, false);
    }
    EXPECT_EQ (window.paints, 0) << "the page beneath the panel was painted again";
}

TEST_F (OrbClusters, ThePanelKeptBetweenPaintsFollowsANewSizeAndPixelScale)
{
    const auto render = [] (ClusterWindow& window, float scale)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) window.getWidth() * scale),
                           juce::roundToInt ((float) window.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        window.paintEntireComponent (g, false);
        return image;
    };
    ClusterWindow resizedWindow (processor, 9, 196, 183, ThemeID::black, OrbCluster::Motif::Ripples);
    // Painted once at the old size so that there is a kept panel to go out of date; without this
    // the resized window would simply build its first one.
    render (resizedWindow, 1.0f);
    resizedWindow.setSize (151, 160);
    resizedWindow.cluster.setBounds (resizedWindow.getLocalBounds());

    // Built at the final size from the start, so nothing it keeps can be left over from another
    // size.
    ClusterWindow fresh (processor, 9, 151, 160, ThemeID::black, OrbCluster::Motif::Ripples);
    // Both at one moment and motif phase, however far apart a loaded machine made them.
    resizedWindow.cluster.advance (100.0);
    fresh.cluster.advance (100.0);
    // Up to double scale and back again, so a panel kept for one scale must not be used for the
    // other in either direction.
    for (const auto scale : { 1.0f, 2.0f, 1.0f })
    {
        const auto difference = compareImages (render (resizedWindow, scale), render (fresh, scale));
        // The orbs of the two windows breathe from their own first moments: a level or two apart.
        EXPECT_LE (difference.largest, 2) << "at " << scale << ": " << difference.describe();
    }
}
