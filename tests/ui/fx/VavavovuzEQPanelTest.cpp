// The EQ panel: its knobs' lane bindings and names, its compact and expanded layouts, and that a knob
// it turns redraws the response curve. Shown in both skins.
#include "../editor/EditorTestFixture.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "ui/fx/EQResponseDisplay.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/VavavovuzEQPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

// Opens the editor before the body of a test runs, because every panel here is built on the
// editor, its processor and its activity clock.
class EQPanelTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        openEditor();
    }
    // Dereferences editor and processor, so it may be called only after SetUp has opened the
    // editor. A new context is built on each call, so one test can make several panels or slots.
    FxPanelContext context() { return { *editor, processor->parameters, processor->getFxRack().getFxEngine(), nullptr, editor->getActivityClock() }; }
};

TEST_F (EQPanelTest, KnobsAreNamedForAndBoundToTheirLane)
{
    // Lanes count from zero in the code and from one in the text: lane 2 gives labels that start
    // "EQ 3" and parameter ids that hold "_2_".
    VavavovuzEQPanel panel (context(), 2);
    // The middle dot is two UTF-8 bytes, c2 b7. They go through CharPointer_UTF8 because a
    // juce::String made from a plain char pointer expects ASCII.
    const auto dot = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    // The destinations are spelled out because they don't follow from the knob's index: four run
    // from 162 to 165, but Mid Q is 234. The caption is also shorter than the label for the two
    // shelves, "Low" against "Low Gain".
    const struct
    {
        int knob;
        juce::String label, parameter, caption;
        int destination;
    } cases[] = {
        { VavavovuzEQPanel::lowGain, "EQ 3" + dot + "Low Gain", "vavavovuz_2_eq_low_gain", "Low", 162 },
        { VavavovuzEQPanel::midFreq, "EQ 3" + dot + "Mid Freq", "vavavovuz_2_eq_mid_freq", "Mid Freq", 163 },
        { VavavovuzEQPanel::midGain, "EQ 3" + dot + "Mid Gain", "vavavovuz_2_eq_mid_gain", "Mid Gain", 164 },
        { VavavovuzEQPanel::highGain, "EQ 3" + dot + "High Gain", "vavavovuz_2_eq_high_gain", "High", 165 },
        { VavavovuzEQPanel::midQ, "EQ 3" + dot + "Mid Q", "vavavovuz_2_eq_mid_q", "Mid Q", 234 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (panel.getKnob (c.knob).getLabel(), c.label);
        EXPECT_EQ (panel.getKnob (c.knob).getParameterId(), c.parameter);
        EXPECT_EQ (panel.getKnob (c.knob).getDestination(), c.destination) << c.label;
        EXPECT_EQ (panel.getCaption (c.knob).getText(), c.caption);
    }
    EXPECT_FALSE (panel.getKnob (VavavovuzEQPanel::midQ).isTextBoxEditable());
    EXPECT_TRUE (panel.getDisplay().hasAllParameters()) << "the display reads the same lane";

    auto* low = processor->parameters.getParameter ("vavavovuz_2_eq_low_gain");
    low->setValueNotifyingHost (0.25f);
    panel.tick(); // the knobs' poll
    // The knob holds the value in the parameter's own units, so convertTo0to1 brings it back to
    // the 0 to 1 scale of the 0.25 that was written. The tolerance leaves room for rounding on the
    // way there and back.
    EXPECT_NEAR (low->convertTo0to1 ((float) panel.getKnob (VavavovuzEQPanel::lowGain).getValue()), 0.25f, 1e-3f);

    const FXModuleComponent slot (context(), &processor->getFxRack(), 1, 1, "EQ");
    EXPECT_NE (dynamic_cast<const VavavovuzEQPanel*> (slot.getPanel()), nullptr) << "UI type 1 is the EQ panel";
}

TEST_F (EQPanelTest, CompactShowsThreeKnobsUnderTheCurveAndExpandedFiveBesideIt)
{
    VavavovuzEQPanel panel (context(), 0);
    panel.setSize (400, 300);
    const auto visible = [&panel] (int k)
    { return panel.getKnob (k).isVisible() && panel.getCaption (k).isVisible(); };
    // Compact at 400 x 300: the three knobs share x 14 to 386 in columns of 124, so they start at
    // 14, 138 and 262. A knob ends at 185 + 95 = 280, where its caption begins.
    EXPECT_EQ (panel.getDisplay().getBounds(), juce::Rectangle<int> (12, 38, 376, 143));
    EXPECT_EQ (panel.getKnob (VavavovuzEQPanel::lowGain).getBounds(), juce::Rectangle<int> (14, 185, 124, 95));
    EXPECT_EQ (panel.getCaption (VavavovuzEQPanel::lowGain).getBounds(), juce::Rectangle<int> (14, 280, 124, 14));
    EXPECT_EQ (panel.getKnob (VavavovuzEQPanel::midGain).getX(), 138);
    EXPECT_EQ (panel.getKnob (VavavovuzEQPanel::highGain).getBounds(), juce::Rectangle<int> (262, 185, 124, 95));
    EXPECT_FALSE (visible (VavavovuzEQPanel::midFreq));
    EXPECT_FALSE (visible (VavavovuzEQPanel::midQ));

    // No setSize follows, so the switch itself has to lay the children out again.
    panel.setExpanded (true);
    for (int k = 0; k < VavavovuzEQPanel::kNumKnobs; ++k)
        EXPECT_TRUE (visible (k)) << k;
    EXPECT_EQ (panel.getDisplay().getBounds(), juce::Rectangle<int> (14, 40, 199, 248));
    EXPECT_EQ (panel.getKnob (VavavovuzEQPanel::lowGain).getBounds(), juce::Rectangle<int> (225, 34, 53, 116));
    EXPECT_EQ (panel.getKnob (VavavovuzEQPanel::midGain).getBounds(), juce::Rectangle<int> (225, 164, 80, 116));
    // The knob's cell is its caption's column, x 305 and 81 wide, over a row from 164 that is 116
    // high. Two pixels off each side give 307, 166, 77 x 112.
    EXPECT_EQ (panel.getKnob (VavavovuzEQPanel::midQ).getBounds(), juce::Rectangle<int> (307, 166, 77, 112)) << "inset by 2";
    EXPECT_EQ (panel.getCaption (VavavovuzEQPanel::midQ).getBounds(), juce::Rectangle<int> (305, 280, 81, 14));

    panel.setExpanded (false);
    EXPECT_FALSE (visible (VavavovuzEQPanel::midFreq));
    EXPECT_FALSE (visible (VavavovuzEQPanel::midQ));

    // These are the compact bounds at 400 x 300. The first size below is too narrow and the second
    // too short, and neither may move the display.
    const auto before = panel.getDisplay().getBounds();
    for (auto size : { juce::Point<int> (16, 300), juce::Point<int> (400, 40) })
    {
        panel.setSize (size.x, size.y);
        EXPECT_EQ (panel.getDisplay().getBounds(), before) << "no room: the children stay where they were";
    }
}

TEST_F (EQPanelTest, TurningAKnobRedrawsTheCurveInBothSkins)
{
    using namespace OMBRIX::UI;
    CustomLookAndFeel look { ThemeID::albino };
    juce::Component holder;
    holder.setLookAndFeel (&look);
    holder.setSize (400, 300);
    {
        // The inner block destroys the panel while the holder and the look it paints with still
        // exist.
        VavavovuzEQPanel panel (context(), 0);
        holder.addAndMakeVisible (panel);
        panel.setBounds (holder.getLocalBounds());
        panel.applyTheme (*findBaseThemeById (ThemeID::albino));
        gui.show (holder);
        auto& display = panel.getDisplay();
        // An assertion, since the counts compared below mean nothing until the display has painted
        // once.
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return display.getPaintCount() > 0; }));
        // Lets repaints left over from opening finish, so that a later rise in the count comes
        // from the knob.
        GuiHarness::pump (100);
        const int settled = display.getPaintCount();
        auto& high = panel.getKnob (VavavovuzEQPanel::highGain);
        // Synchronous notification runs the knob's listeners before setValue returns. The repaint
        // they lead to still needs the message loop, hence the pumping below.
        high.setValue (high.getMaximum(), juce::sendNotificationSync);
        EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return display.getPaintCount() > settled; },
                                            2000));
        GuiHarness::save (GuiHarness::snapshot (holder), "eq-panel-albino.png");
        // The look and the panel are themed separately, so both calls are needed for a skin
        // change.
        look.applyTheme (*findBaseThemeById (ThemeID::black));
        panel.applyTheme (*findBaseThemeById (ThemeID::black));
        panel.setExpanded (true);
        GuiHarness::save (GuiHarness::snapshot (holder), "eq-panel-expanded.png");
        panel.setExpanded (false);
        GuiHarness::save (GuiHarness::snapshot (holder), "eq-panel.png");
        gui.hide (holder);
    }
    holder.setLookAndFeel (nullptr);
}
} // namespace
