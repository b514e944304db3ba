// The Rivoz dynamics panel: the band topology rules the mode imposes when segments are clicked, the
// quality control under multiband, the lane binding, the readouts, the meter ballistics fed from the
// module of the panel's own lane, visualiser drags as single gestures, and the banner by width.
#include "../editor/EditorTestFixture.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "support/FxModuleFeed.h"
#include "support/GestureCounter.h"
#include "support/GraphicsRecorder.h"
#include "support/ImageDifference.h"
#include "ui/fx/DynamicsVisualizer.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;
using Panel = VavavovuzDynamicsPanel;

class DynamicsPanelTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        openEditor();
        processor->prepareToPlay (48000.0, 512);
    }
    void TearDown() override
    {
        // As in the editor: the attachments go while the controls they are bound to still exist.
        combos.clear();
        buttons.clear();
        panel.reset();
        EditorTest::TearDown();
    }

    VavavovuzEngine& fx() { return *processor->getFxRack().getFxEngine(); }
    Panel& make (int lane)
    {
        combos.clear();
        buttons.clear();
        panel.reset();
        panel = std::make_unique<Panel> (FxPanelContext { *editor, processor->parameters, &fx(), nullptr, editor->getActivityClock() }, lane, combos, buttons);
        return *panel;
    }
    /** Runs check on a panel in the dark and the albino skin, compact and expanded, in a holder of the FX page's size. */
    template <typename Check>
    void forEachSkinAndSize (Check&& check)
    {
        using namespace OMBRIX::UI;
        for (const auto theme : { ThemeID::black, ThemeID::albino })
            for (const bool expanded : { false, true })
            {
                CustomLookAndFeel look { theme };
                juce::Component holder;
                holder.setLookAndFeel (&look);
                auto& p = make (0);
                holder.addAndMakeVisible (p);
                holder.setSize (900, 520);
                p.setBounds (expanded ? holder.getLocalBounds() : juce::Rectangle<int> (0, 0, 220, 320));
                p.setExpanded (expanded);
                check (juce::String (theme == ThemeID::black ? "dark " : "albino ") + (expanded ? "expanded" : "compact"), p);
                holder.setLookAndFeel (nullptr);
            }
    }
    juce::RangedAudioParameter& parameter (const juce::String& suffix, int lane = 0)
    {
        return *processor->parameters.getParameter ("vavavovuz_" + juce::String (lane) + "_dyn_" + suffix);
    }
    void set (const juce::String& suffix, float value, int lane = 0)
    {
        auto& p = parameter (suffix, lane);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }
    int band() { return juce::roundToInt (parameter ("band_mode").convertFrom0to1 (parameter ("band_mode").getValue())); }
    void click (Panel::Choice choice, int value) { panel->onSegmentSelected (panel->getChoiceBox (choice), value); }

    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;
    std::unique_ptr<Panel> panel;
};

TEST_F (DynamicsPanelTest, TheModeSetsTheBandTopologyRules)
{
    struct Step
    {
        Panel::Choice choice;
        int value;
        int band;
    };
    const struct
    {
        const char* name;
        int startBand;
        std::vector<Step> steps;
    } cases[] = {
        { "Up/Dn MB over Full gives 3-Band, Glue then returns to Full", 0, { { Panel::modeChoice, 3, 2 }, { Panel::modeChoice, 2, 0 } } },
        { "a 2-Band the user picked stays through Up/Dn MB and Glue", 1, { { Panel::modeChoice, 3, 1 }, { Panel::modeChoice, 2, 1 } } },
        { "picking a band in Up/Dn MB makes it the user's", 0, { { Panel::modeChoice, 3, 2 }, { Panel::bandChoice, 1, 1 }, { Panel::modeChoice, 0, 1 } } },
        { "Full in Up/Dn MB is redirected to 3-Band", 1, { { Panel::modeChoice, 3, 1 }, { Panel::bandChoice, 0, 2 } } },
        { "Limit forces Full, and keeps it", 1, { { Panel::modeChoice, 4, 0 }, { Panel::bandChoice, 2, 0 } } },
    };
    for (const auto& c : cases)
    {
        make (0);
        set ("mode", 0.0f);
        set ("band_mode", (float) c.startBand);
        for (const auto& step : c.steps)
        {
            click (step.choice, step.value);
            EXPECT_EQ (band(), step.band) << c.name;
        }
    }
}

TEST_F (DynamicsPanelTest, MultibandShowsHighQualityAndDisablesOversamplingWithoutChangingIt)
{
    auto& p = make (0);
    set ("band_mode", 1.0f);
    set ("quality", 2.0f);
    p.syncSegmentedControls();
    auto& quality = p.getSegments (Panel::qualityChoice);
    EXPECT_EQ (quality.getSelectedValue(), 1);
    ASSERT_EQ (quality.getSegments().size(), 3u);
    EXPECT_FALSE (quality.getSegments()[2].enabled);
    EXPECT_EQ (juce::roundToInt (parameter ("quality").convertFrom0to1 (parameter ("quality").getValue())), 2) << "the parameter keeps O/S";
    EXPECT_EQ (p.getSegments (Panel::bandChoice).getSelectedValue(), 1);

    set ("band_mode", 0.0f);
    p.syncSegmentedControls();
    EXPECT_EQ (quality.getSelectedValue(), 2);
    EXPECT_TRUE (quality.getSegments()[2].enabled);

    set ("mode", 3.0f);
    p.syncSegmentedControls();
    EXPECT_EQ (p.getSegments (Panel::bandChoice).getSelectedValue(), 2) << "Full counts as 3-Band in Up/Dn MB";
    EXPECT_FALSE (p.getSegments (Panel::bandChoice).getSegments()[0].enabled);
}

TEST_F (DynamicsPanelTest, ALaneOutsideTheRackBindsNoLaneParameter)
{
    // This build has no global DYN_ parameters, so a panel whose lane is unknown edits nothing and
    // reads the defaults, whatever the lanes hold.
    set ("threshold", -30.0f, 0);
    set ("band_mode", 1.0f, 0);
    for (int lane : { -1, 8 })
    {
        auto& p = make (lane);
        EXPECT_EQ (p.laneParamId ("DYN_THRESHOLD"), "DYN_THRESHOLD") << lane;
        EXPECT_TRUE (p.getKnob (Panel::thresh).getParameterId().isEmpty()) << lane;
        p.refreshValueLabels();
        EXPECT_EQ (p.getValueLabel (Panel::thresh).getText(), "-18.0 dB") << lane;
        click (Panel::bandChoice, 2);
        EXPECT_EQ (band(), 1) << "lane 0 untouched";
    }
    auto& p = make (3);
    EXPECT_EQ (p.getKnob (Panel::thresh).getParameterId(), "vavavovuz_3_dyn_threshold");
    EXPECT_EQ (p.getKnob (Panel::thresh).getLabel(), "Dynamics 4 / THRESH");
    EXPECT_EQ (p.getKnob (Panel::thresh).getDestination(), 224);
}

TEST_F (DynamicsPanelTest, ReadoutsFormatEachKindOfValue)
{
    const struct
    {
        float ms;
        const char* text;
    } times[] = { { 9.5f, "9.5 ms" }, { 2.5f, "2.5 ms" }, { 12.34f, "12.34 ms" }, { 40.0f, "40 ms" }, { 150.0f, "150 ms" }, { 1000.0f, "1.00 s" }, { 1500.0f, "1.50 s" } };
    for (const auto& t : times)
        EXPECT_EQ (formatDynamicsTime (t.ms), t.text) << t.ms;

    auto& p = make (0);
    p.refreshValueLabels();
    const struct
    {
        Panel::Knob knob;
        const char* text;
    } defaults[] = { { Panel::thresh, "-18.0 dB" }, { Panel::ratio, "4.0 : 1" }, { Panel::release, "120 ms" }, { Panel::amount, "50%" }, { Panel::scHpf, "80 Hz" }, { Panel::attack, "10 ms" } };
    for (const auto& d : defaults)
        EXPECT_EQ (p.getValueLabel (d.knob).getText(), d.text);

    // A readout is formatted again only when its value moved, and then follows it.
    set ("threshold", -30.0f);
    p.refreshValueLabels();
    EXPECT_EQ (p.getValueLabel (Panel::thresh).getText(), "-30.0 dB");
    EXPECT_EQ (p.getValueLabel (Panel::ratio).getText(), "4.0 : 1");
}

TEST_F (DynamicsPanelTest, MetersFollowTheModuleOfTheOwnLaneWithTheirBallistics)
{
    processor->getFxRack().addModule (0, "Dynamics");
    processor->getFxRack().addModule (1, "Dynamics");
    auto& p = make (fx().getSlot (1).lane);
    p.setSize (420, 320);
    gui.show (p);
    feedFxModule (fx(), 0); // the other lane's module
    p.tick();
    EXPECT_FALSE (p.getVisualizer().hasReceivedFrame()) << "the first Dynamics is not this panel's";

    feedFxModule (fx(), 1);
    p.tick();
    auto& v = p.getVisualizer();
    ASSERT_TRUE (v.hasReceivedFrame());
    const float input = v.getFrame().inputPeakDb;
    EXPECT_NEAR (v.getSmoothedInputDb(), -120.0f + (input + 120.0f) * 0.65f, 1e-3f) << "rising input moves by 0.65";
    EXPECT_EQ (v.getSettings().thresholdDb, -18.0f) << "the display follows the parameters";

    set ("threshold", -30.0f, fx().getSlot (1).lane);
    p.tick(); // audio stopped: no frame, the parameters still show
    EXPECT_EQ (v.getSettings().thresholdDb, -30.0f);

    p.bypassButton.setToggleState (true, juce::dontSendNotification);
    p.tick();
    EXPECT_TRUE (v.isBypassed());
    EXPECT_TRUE (v.isStaleAt ((juce::uint32) v.getLastFrameMs() + 501));
    EXPECT_FALSE (v.isStaleAt ((juce::uint32) v.getLastFrameMs() + 400));

    auto& unknown = make (-1);
    unknown.setSize (420, 320);
    gui.show (unknown);
    feedFxModule (fx(), 0);
    unknown.tick();
    EXPECT_FALSE (unknown.getVisualizer().hasReceivedFrame()) << "a lane outside 0..7 gets no telemetry";
}

TEST_F (DynamicsPanelTest, ADragOnTheVisualiserIsOneGesture)
{
    auto& p = make (0);
    p.setSize (420, 320);
    gui.show (p);
    GestureCounter threshold (parameter ("threshold"));
    auto& v = p.getVisualizer();
    ASSERT_GT (v.getHeight(), 20);
    const auto& graph = v.getLayout().graphArea;
    const auto marker = juce::Point<float> (v.dbToX (-18.0f), graph.getY() + 4.0f); // the threshold line, away from the ceiling
    const auto from = p.getLocalPoint (&v, marker);
    gui.drag (p, from, from.translated (-graph.getWidth() * 0.1f, 0.0f));
    EXPECT_EQ (threshold.begins, 1);
    EXPECT_EQ (threshold.ends, 1);
    EXPECT_LT (parameter ("threshold").convertFrom0to1 (parameter ("threshold").getValue()), -10.0f);

    // Removed mid-drag, the panel still closes what it opened.
    p.writeParameterFromDrag ("DYN_THRESHOLD", -20.0f, (int) DynamicsVisualizer::DragPhase::Begin);
    panel.reset();
    EXPECT_EQ (threshold.ends, 2);
}

TEST_F (DynamicsPanelTest, ADragHeldWhileThePanelHidesOrGoesClosesItsGesture)
{
    auto& p = make (0);
    p.setSize (420, 320);
    gui.show (p);
    GestureCounter threshold (parameter ("threshold"));
    auto& v = p.getVisualizer();
    const auto bottom = v.getLayout().graphArea.getBottom() - 4.0f; // the layout before its scales
    const auto onThreshold = juce::Point<float> (v.dbToX (-18.0f), bottom);

    gui.mouseDown (v, onThreshold);
    gui.mouseDrag (v, onThreshold.translated (-8.0f, 0.0f));
    p.setVisible (false); // the bay hides slots without telling their children
    p.tick();
    EXPECT_EQ (threshold.begins, 1);
    EXPECT_EQ (threshold.ends, 1) << "hidden mid-drag";

    p.setVisible (true);
    gui.pump();
    gui.mouseUp (v, onThreshold); // the late release ends nothing twice
    EXPECT_EQ (threshold.ends, 1);
    gui.mouseDown (v, onThreshold);
    panel.reset();
    EXPECT_EQ (threshold.begins, 2);
    EXPECT_EQ (threshold.ends, 2) << "destroyed mid-drag, ended once";
}

TEST_F (DynamicsPanelTest, TheTwoBandSplitDragIsOneGesturePerCrossover)
{
    set ("band_mode", 1.0f);
    auto& p = make (0);
    p.setSize (420, 320);
    gui.show (p);
    p.tick();
    GestureCounter low (parameter ("low_xover")), high (parameter ("high_xover"));
    auto& v = p.getVisualizer();
    ASSERT_EQ (v.getSettings().bandMode, 1);
    v.getLayout();
    const auto split = v.bandStripCell (1).getCentre();
    ASSERT_EQ (v.findDragTarget (split), DynamicsVisualizer::DragTarget::LowCrossover);
    gui.drag (v, split, split.translated (60.0f, 0.0f));
    EXPECT_EQ (low.begins, 1);
    EXPECT_EQ (low.ends, 1);
    EXPECT_EQ (high.begins, 1);
    EXPECT_EQ (high.ends, 1);
    EXPECT_GT (parameter ("low_xover").convertFrom0to1 (parameter ("low_xover").getValue()), 121.0f);
    EXPECT_GT (parameter ("high_xover").convertFrom0to1 (parameter ("high_xover").getValue()), 2510.0f);
}

TEST_F (DynamicsPanelTest, TheBannerShortensItsTitleWithTheWidth)
{
    const struct
    {
        int width;
        const char* title;
    } cases[] = { { 420, "RIVOZ DYNAMICS" }, { 300, "RIVOZ DYN" }, { 220, "RIVOZ" } };
    for (const auto& c : cases)
    {
        auto& p = make (0);
        p.setSize (c.width, 320);
        EXPECT_EQ (p.bannerTitle(), c.title) << c.width;
    }
    auto& p = make (0);
    p.setSize (300, 320);
    EXPECT_EQ (p.getKnob (Panel::thresh).isVisible(), true);
    EXPECT_EQ (p.bypassButton.getWidth(), 17) << "narrow compact header buttons";
    const auto draws = [&p] (const juce::String& text)
    {
        juce::Image image (juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
        GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        p.paintBody (g);
        return recorder.drewText (text);
    };
    EXPECT_TRUE (draws ("RIVOZ"));
    EXPECT_TRUE (draws ("PRIMARY"));
    p.setSize (190, 320);
    EXPECT_FALSE (draws ("RIVOZ")) << "no banner below 200 px";

    p.setSize (1100, 620);
    p.setExpanded (true);
    EXPECT_TRUE (draws ("RIVOZ DYNAMICS"));
    EXPECT_TRUE (draws ("VAVAVOVUZ SHIELD PROCESSOR"));
    for (const auto* title : { "PRIMARY DYNAMICS", "TIMING", "CHARACTER", "OUTPUT", "SYSTEM" })
        EXPECT_TRUE (draws (title)) << title;
    EXPECT_EQ (p.getSegments (Panel::modeChoice).getWidth(), 292) << "wide limits from 1076 px";
    EXPECT_FALSE (p.getSystemRect().isEmpty());
    EXPECT_TRUE (p.getValueLabel (Panel::ceiling).isVisible());
    const auto clean = GuiHarness::snapshot (p);
    GuiHarness::save (clean, "dynamics.png");
    set ("mode", 4.0f);
    const auto limit = GuiHarness::snapshot (p);
    EXPECT_NE (clean.getPixelAt (41, 38), limit.getPixelAt (41, 38)) << "the emblem takes the new mode's accent at the next paint";
    p.setExpanded (false);
    p.setSize (420, 320);
    GuiHarness::save (GuiHarness::snapshot (p), "dynamics-compact.png");
}
} // namespace

namespace
{
TEST_F (DynamicsPanelTest, ItsBodyGivesThePixelsOfTheFrameWithTheBodyLaidOverIt)
{
    // The body is laid over the frame: where it is opaque it is copied, on the frame's rim blended, and
    // a frame of the visualiser repaints only its part. Each paint must give what the frame with the
    // body's image laid over it gives, over a ground that is not flat.
    forEachSkinAndSize ([this] (const juce::String& what, Panel& p)
                        {

        juce::Image ground (juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
        {
            juce::Graphics g (ground);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff203040), 0.0f, 0.0f, juce::Colour (0xffc08060), (float) p.getWidth(), (float) p.getHeight(), false));
            g.fillAll();
        }
        juce::Image body (juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
        {
            juce::Graphics g (body);
            p.paintBody (g);
        }
        auto expected = ground.createCopy();
        {
            juce::Graphics g (expected);
            p.VavavovuzFXModuleBase::paint (g);
            // The body at its own alpha, whatever colour the frame painted last.
            g.setOpacity (1.0f);
            g.drawImageAt (body, 0, 0);
        }
        const auto paintOver = [&p] (juce::Image image, juce::Rectangle<int> clip)
        {
            juce::Graphics g (image);
            g.reduceClipRegion (clip);
            p.paint (g);
            return image;
        };
        for (int i = 0; i < 2; ++i)
        {
            const auto whole = compareImages (expected, paintOver (ground.createCopy(), p.getLocalBounds()));
            EXPECT_EQ (whole.differing, 0) << what << ", paint " << i << ": " << whole.describe();
        }
        // A paint within a clip: over the ground, the expected picture within the clip.
        const auto within = [&] (juce::Rectangle<int> clip, const char* where)
        {
            auto part = ground.createCopy();
            {
                juce::Graphics g (part);
                g.reduceClipRegion (clip);
                g.drawImageAt (expected, 0, 0);
            }
            const auto difference = compareImages (part, paintOver (ground.createCopy(), clip));
            EXPECT_EQ (difference.differing, 0) << what << ", " << where << ": " << difference.describe();
        };
        within (p.getVisualizer().getBounds(), "a frame of the visualiser");
        // Along the frame's top edge, where it is not quite opaque next to its corners.
        within ({ 12, 1, p.getWidth() - 24, 2 }, "along the top edge");
        const auto onAnotherGround = compareImages (expected, paintOver (ground.createCopy(), p.getVisualizer().getBounds().getUnion ({ 0, 0, 30, 30 })));
        EXPECT_GT (onAnotherGround.differing, 0) << what << ": outside the clip the ground stays"; });
}

TEST_F (DynamicsPanelTest, TheVisualiserOverItsGroundGivesThePixelsOfThePanelBeneathIt)
{
    // Clear of the frame's rim the visualiser is handed the panel's pixels beneath it and paints them
    // itself, opaque, so that its frames leave the panel unpainted. Each of its paints, first, kept and
    // laid, must give what it gives over the panel's own paint without a ground.
    forEachSkinAndSize ([this] (const juce::String& what, Panel& p)
                        {
        auto& v = p.getVisualizer();
        // The visualiser painted at its own origin over what the panel painted beneath it, as its
        // kept images are (a paint at another origin rounds its edges a level apart).
        const auto paint = [&p, &v] (bool grounded)
        {
            juce::Image image (juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff203040));
            p.paint (g);
            if (! grounded)
                v.setGround ({});
            auto own = image.getClippedImage (v.getBounds()).createCopy();
            {
                juce::Graphics vg (own);
                v.paint (vg);
            }
            g.drawImageAt (own, v.getX(), v.getY());
            return image;
        };
        const auto bare = paint (false);
        ASSERT_FALSE (v.isOpaque()) << what;
        for (int i = 0; i < 3; ++i)
        {
            const auto difference = compareImages (bare, paint (true));
            EXPECT_TRUE (v.isOpaque()) << what << ", paint " << i;
            EXPECT_EQ (difference.differing, 0) << what << ", paint " << i << ": " << difference.describe();
        } });
}
} // namespace
