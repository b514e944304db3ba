// The LFO hub: its pages and tabs on both pages of the editor, the activity
// lights fed by the published LFO values, and the module panels whose SYNC
// swaps the rate knob for the tempo division.
#include "ui/envelopes/LfoHubPanel.h"

#include "ui/editor/EditorTestFixture.h"
#include "ui/envelopes/LfoModulePanel.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/BlittedComponentImage.h"
#include "ui/modulation/ModulatableKnob.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Modulation;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

class LfoHubTest : public EditorTest
{
protected:
    LfoHubPanel* makeHub (int layoutFlag)
    {
        auto& editorWindow = editor != nullptr ? *editor : openEditor();
        hubs.push_back (std::make_unique<LfoHubPanel> (processor->getGlobalLfos(), editorWindow, processor->parameters, sliders, comboBoxes, buttons, layoutFlag,
                                                       editorWindow.getActivityClock()));
        hubs.back()->setSize (520, 400);
        return hubs.back().get();
    }

    void TearDown() override
    {
        // The attachments go before the controls they are attached to, as in the editor.
        sliders.clear();
        comboBoxes.clear();
        buttons.clear();
        hubs.clear();
        EditorTest::TearDown();
    }

    /** The audio thread publishes LFO values; the test stands in for it. */
    void publish (int lfo, float value) { const_cast<GlobalLfoBank&> (processor->getGlobalLfos()).lfoValue[(size_t) lfo].store (value); }

    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    std::vector<std::unique_ptr<LfoHubPanel>> hubs;
};

/** Draws labels as JUCE does and counts how often. */
struct CountingLabelLook : juce::LookAndFeel_V4
{
    void drawLabel (juce::Graphics& g, juce::Label& label) override
    {
        ++labelsDrawn;
        juce::LookAndFeel_V4::drawLabel (g, label);
    }
    int labelsDrawn = 0;
};
} // namespace

TEST_F (LfoHubTest, TheGlobalPageShowsFourPerPageInAGrid)
{
    auto* hub = makeHub (1);
    const auto dash = juce::String::fromUTF8 ("\xe2\x80\x93");
    ASSERT_EQ (hub->getNumPages(), 2);
    EXPECT_EQ (hub->getTabLabel (0), "LFO 1" + dash + "4");
    EXPECT_EQ (hub->getTabLabel (1), "LFO 5" + dash + "8");

    // 520 x 400: inner 508 x 364 from (6, 30); halves of 252 x 180 px with 4 px gaps.
    EXPECT_EQ (hub->getModule (0).getBounds(), juce::Rectangle<int> (6, 30, 252, 180));
    EXPECT_EQ (hub->getModule (3).getBounds(), juce::Rectangle<int> (262, 214, 252, 180));
    EXPECT_FALSE (hub->getModule (4).isVisible());

    // A click on the other tab shows exactly its modules.
    gui.show (*hub);
    gui.click (*hub, { 400.0f, 12.0f });
    EXPECT_EQ (hub->getCurrentPage(), 1);
    for (int lfo = 0; lfo < 8; ++lfo)
        EXPECT_EQ (hub->getModule (lfo).isVisible(), lfo >= 4) << lfo;

    hub->setPage (-3);
    EXPECT_EQ (hub->getCurrentPage(), 0);
    hub->setPage (99);
    EXPECT_EQ (hub->getCurrentPage(), 1);
    EXPECT_EQ (hub->tabIndexAt ({ 3, 10 }), -1);
    EXPECT_EQ (hub->tabIndexAt ({ 10, 10 }), 0);

    GuiHarness::save (GuiHarness::snapshot (*hub), "lfo-hub.png");
}

TEST_F (LfoHubTest, TheSynthPageShowsPairs)
{
    auto* hub = makeHub (0);
    const auto dash = juce::String::fromUTF8 ("\xe2\x80\x93");
    ASSERT_EQ (hub->getNumPages(), 4);
    EXPECT_EQ (hub->getTabLabel (3), "LFO 7" + dash + "8");
    EXPECT_TRUE (hub->getModule (1).isVisible());
    EXPECT_FALSE (hub->getModule (2).isVisible());
    EXPECT_EQ (hub->getModule (0).getHeight(), 364);
}

TEST_F (LfoHubTest, TheHelpButtonLeavesTheFirstModulesTitleClear)
{
    for (const int variant : { 0, 1 })
    {
        auto* hub = makeHub (variant);
        hub->setHelpHotspotVisible (true);
        juce::Component* help = nullptr;
        for (auto* child : hub->getChildren())
            if (dynamic_cast<FeatureHelpHotspot*> (child) != nullptr)
                help = child;
        ASSERT_NE (help, nullptr);
        auto& module = hub->getModule (0);
        auto& title = module.getTitleLabel();
        const auto text = title.getBorderSize().getLeftAndRight() + juce::roundToInt (title.getFont().getStringWidthFloat (title.getText()));
        const auto ink = hub->getLocalArea (&module, title.getBounds().withWidth (text));
        EXPECT_FALSE (help->getBounds().intersects (ink)) << "variant " << variant << ": the \"?\" sits on \"" << title.getText() << "\"";
        EXPECT_TRUE (module.getBounds().contains (help->getBounds())) << "variant " << variant;
    }
}

TEST_F (LfoHubTest, AQuarterLightsATabFullyAndTheLightDecaysByANinthEachTick)
{
    auto* hub = makeHub (1);
    publish (5, -0.25f);
    hub->updateActivity();
    EXPECT_FLOAT_EQ (hub->getPageActivity (1), 1.0f);
    EXPECT_FLOAT_EQ (hub->getPageActivity (0), 0.0f);

    publish (5, 0.0f);
    auto expected = 1.0f;
    int ticks = 0;

    while (expected > 0.05f)
    {
        hub->updateActivity();
        expected *= LfoHubPanel::kActivityDecay;
        ++ticks;
        EXPECT_FLOAT_EQ (hub->getPageActivity (1), expected) << ticks;
    }

    EXPECT_EQ (ticks, 29) << "0.9^29 is the first at or below 0.05";

    // A value that is not finite lights nothing.
    publish (0, std::numeric_limits<float>::quiet_NaN());
    hub->updateActivity();
    EXPECT_FLOAT_EQ (hub->getPageActivity (0), 0.0f);
}

TEST_F (LfoHubTest, SyncSwapsTheRateKnobForTheDivisionByClickOrAutomation)
{
    auto* hub = makeHub (1);
    auto& module = hub->getModule (0);
    EXPECT_FALSE (module.areControlsAttached()) << "a panel off the screen follows no parameter";
    gui.show (*hub);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&module]
                                        { return module.areControlsAttached(); }));
    EXPECT_FALSE (hub->getModule (4).areControlsAttached()) << "nor one on a page not shown";
    EXPECT_TRUE (module.getRateKnob().isVisible());
    EXPECT_FALSE (module.getDivisionBox().isVisible());
    EXPECT_EQ (module.getRateKnob().getParameterId(), "LFO1_RATE");
    EXPECT_EQ (module.getDivisionBox().getText(), "1/4");

    gui.click (module.getSyncToggle(), module.getSyncToggle().getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (processor->parameters.getRawParameterValue ("LFO1_SYNC")->load(), 1.0f);
    EXPECT_FALSE (module.getRateKnob().isVisible());
    EXPECT_TRUE (module.getDivisionBox().isVisible());

    // The panel polls its parameters at its next tick, so automation from any thread posts nothing.
    processor->parameters.getParameter ("LFO1_SYNC")->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&module]
                                        { return module.getRateKnob().isVisible(); }))
        << "automation swaps them back";
    EXPECT_FALSE (module.getDivisionBox().isVisible());

    EXPECT_EQ (hub->getModule (7).getBipolarToggle().getButtonText(), "Bipolar");
    for (const auto& [lfo, source] : { std::pair { 0, 1 }, std::pair { 3, 4 }, std::pair { 4, 9 }, std::pair { 7, 12 } })
        EXPECT_EQ (hub->getModule (lfo).getSourceHandle().getSourceIndex(), source) << "LFO " << lfo + 1;
    EXPECT_EQ (makeHub (0)->getModule (7).getBipolarToggle().getButtonText(), "BIP");
}

TEST_F (LfoHubTest, APanelHiddenWithItsTabRestsAndFollowsItsParametersWhenShownAgain)
{
    auto* hub = makeHub (1);
    auto& module = hub->getModule (0);
    gui.show (*hub);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&module]
                                        { return module.areControlsAttached(); }));

    // While its tab is not in front, the panel's timer rests: automation does not reach it yet.
    hub->setPage (1);
    processor->parameters.getParameter ("LFO1_SYNC")->setValueNotifyingHost (1.0f);
    GuiHarness::pump (150);
    EXPECT_TRUE (module.getRateKnob().isVisible()) << "a hidden panel polls nothing";

    hub->setPage (0);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&module]
                                        { return module.getDivisionBox().isVisible(); }))
        << "shown again, it takes the value it missed";
    EXPECT_FALSE (module.getRateKnob().isVisible());
}

TEST_F (LfoHubTest, TheHubPaintsInTheSkinOfItsLook)
{
    for (const auto& [theme, file] : { std::pair { ThemeID::black, "lfo-hub-dark.png" }, std::pair { ThemeID::albino, "lfo-hub-albino.png" } })
    {
        CustomLookAndFeel look (theme);
        const auto& skin = look.getSkinPalette();
        auto* hub = makeHub (1);
        hub->setLookAndFeel (&look);
        const auto image = GuiHarness::snapshot (*hub);
        GuiHarness::save (image, file);
        const auto between = image.getPixelAt (259, 100); // the hub's frame between two module panels
        const auto strip = image.getPixelAt (6, 8);       // the tab strip left of the first tab

        if (skin.isLight())
        {
            EXPECT_EQ (between, skin.surface.panel) << between.toDisplayString (true);
            EXPECT_LE (std::abs (strip.getBrightness() - skin.surface.panelRaised.getBrightness()), 0.03f) << strip.toDisplayString (true);
        }
        else
        {
            EXPECT_EQ (between, skin.surface.backgroundDeep.darker (0.5f)) << between.toDisplayString (true);
            EXPECT_LT (strip.getBrightness(), 0.05f) << "the dark strip is near black: " << strip.toDisplayString (true);
        }

        hub->setLookAndFeel (nullptr);
    }
}

TEST_F (LfoHubTest, WithoutAThemedLookTheHubAndItsPanelsPaintInThePaletteTheyWereGiven)
{
    openEditor();
    editor->applyTheme ("ombrix.albino", false);
    const auto albino = buildSkinPalette (*findThemeByKey ("ombrix.albino"));
    const auto black = buildSkinPalette (*findThemeByKey ("ombrix.black"));
    auto* hub = makeHub (1); // outside the editor: JUCE's own look governs it
    const auto between = [hub]
    { return GuiHarness::snapshot (*hub).getPixelAt (259, 100); };

    // Built with the editor's theme, which reaches every LFO panel and its display; the title over the
    // display's dark backdrop stays light.
    EXPECT_TRUE (hub->getSkinPalette().isLight());
    EXPECT_EQ (between(), albino.surface.panel) << between().toDisplayString (true);
    for (const auto lfo : { 0, 7 })
    {
        auto& module = hub->getModule (lfo);
        EXPECT_TRUE (module.getSkinPalette().isLight()) << lfo;
        EXPECT_TRUE (module.getDisplay().getSkinPalette().isLight()) << lfo;
        EXPECT_EQ (module.getTitleLabel().findColour (juce::Label::textColourId), juce::Colour (0xfff5f5f5)) << lfo;
    }

    GuiHarness::save (GuiHarness::snapshot (*hub), "lfo-hub-given-albino.png");

    hub->applySkinPalette (black);
    EXPECT_EQ (between(), black.surface.backgroundDeep.darker (0.5f)) << between().toDisplayString (true);
    GuiHarness::save (GuiHarness::snapshot (*hub), "lfo-hub-given-dark.png");
    EXPECT_FALSE (hub->getModule (7).getDisplay().getSkinPalette().isLight());

    // A themed look governs over the given palette, and the hub keeps what it painted with.
    CustomLookAndFeel look (ThemeID::albino);
    hub->setLookAndFeel (&look);
    EXPECT_EQ (between(), albino.surface.panel) << between().toDisplayString (true);
    EXPECT_TRUE (hub->getSkinPalette().isLight());
    hub->setLookAndFeel (nullptr);
}

TEST_F (LfoHubTest, AModulesTitleOverItsMovingDisplayIsLaidFromItsImageWithThePixelsDrawnStraight)
{
    // The display's marker repaints the strip under the title with every frame; the title's text is
    // drawn once and laid from its image until it changes, and looks as it does drawn straight.
    auto* hub = makeHub (0);
    auto& module = hub->getModule (0);
    auto& title = module.getTitleLabel();
    ASSERT_TRUE (title.getBounds().intersects (module.getDisplay().getBounds())) << "the title lies over the display";
    ASSERT_NE (dynamic_cast<BlittedComponentImage*> (title.getCachedComponentImage()), nullptr);

    CountingLabelLook look;
    title.setLookAndFeel (&look);
    const auto laid = GuiHarness::snapshot (module);
    for (int frame = 0; frame < 5; ++frame)
    {
        module.getDisplay().repaint();
        GuiHarness::snapshot (module);
    }
    EXPECT_EQ (look.labelsDrawn, 1) << "frames over the title lay its image";

    title.setText ("LFO 9", juce::dontSendNotification);
    const auto changed = GuiHarness::snapshot (module);
    EXPECT_EQ (look.labelsDrawn, 2) << "a new text is drawn once";
    EXPECT_GT (compareImages (laid, changed).differing, 5) << "the new text shows";

    title.setCachedComponentImage (nullptr);
    const auto straight = GuiHarness::snapshot (module);
    title.setCachedComponentImage (new BlittedComponentImage (title));
    // A layer composes its partly covered edge pixels in two roundings where straight drawing takes
    // one: a few of them lie a few levels apart, no more.
    const auto difference = compareImages (changed, straight);
    EXPECT_TRUE (difference.sameSize);
    EXPECT_LE (difference.largest, 8) << difference.describe();
    EXPECT_LE (difference.differing, 24) << difference.describe();
    title.setLookAndFeel (nullptr);
}
