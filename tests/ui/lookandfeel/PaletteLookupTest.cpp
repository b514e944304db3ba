// Finding a component's palette through the component tree, and the
// process-wide chrome palette published at the top of each paint.
#include "ui/lookandfeel/PaletteLookup.h"

#include "support/GuiHarness.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Most checks here compare addresses, not colours, so they tell which palette object was found. A
// copy with equal colours would not pass.
TEST (PaletteLookup, SkinPaletteForTakesTheEffectiveLookOnly)
{
    const SkinPalette defaults;
    const auto& none = skinPaletteFor (nullptr);
    EXPECT_EQ (&none, &skinPaletteFor (nullptr)) << "one default skin";
    EXPECT_EQ (none.surface.background, defaults.surface.background);
    EXPECT_EQ (none.visualizer.marker, defaults.visualizer.marker);

    // Both looks are declared before the components, so they outlive every component that points
    // at them.
    CustomLookAndFeel custom (ThemeID::pro);
    juce::LookAndFeel_V4 plain;
    juce::Component parent, viaParent, withPlainLook;
    // viaParent sets no look of its own, so JUCE finds its effective look through the parent,
    // while withPlainLook's own look is found first.
    parent.setLookAndFeel (&custom);
    parent.addChildComponent (viaParent);
    parent.addChildComponent (withPlainLook);
    withPlainLook.setLookAndFeel (&plain);

    EXPECT_EQ (&skinPaletteFor (&viaParent), &custom.getSkinPalette());
    EXPECT_EQ (&skinPaletteFor (&withPlainLook), &none) << "a look of another kind hides the parent's";

    // themePaletteFor looks past the plain look to the parent's.
    themePaletteFor (&withPlainLook);
    // The return value of the call above is ignored; what counts is its side effect of publishing
    // the chrome that is read back here.
    EXPECT_EQ (getDefaultChromePalette().extra, custom.getSkinPalette().chrome.extra);

    withPlainLook.setLookAndFeel (nullptr);
    parent.setLookAndFeel (nullptr);
}

TEST (PaletteLookup, PublishingRecordsTheChromeAndWhetherItIsLight)
{
    const auto blackChrome = buildSkinPalette (getThemeRegistry().front()).chrome;
    const auto albino = buildSkinPalette (*findThemeByKey ("ombrix.albino"));

    setActiveChromePalette (albino);
    EXPECT_TRUE (activeChromeIsLight());
    EXPECT_EQ (getDefaultChromePalette().chromeBase(), juce::Colour (0xff070406));
    EXPECT_FLOAT_EQ (getDefaultChromePalette().extraLevel, 0.45f);

    setActiveChromePalette (buildSkinPalette (*findThemeByKey ("ombrix.cobalt")));
    EXPECT_FALSE (activeChromeIsLight());

    // Albino is published again because Cobalt has already left the light flag false. Without this
    // line the null lookup could do nothing and the next check would still pass.
    setActiveChromePalette (albino);
    themePaletteFor (nullptr);
    EXPECT_FALSE (activeChromeIsLight());
    EXPECT_EQ (getDefaultChromePalette().extra, blackChrome.extra);
    EXPECT_EQ (getDefaultChromePalette().base.marker, blackChrome.base.marker);
}

// A panel that paints with the published chrome, as the chrome helpers do.
struct ChromePanel : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        // Must come before the colours are read: the published chrome is process-wide, so
        // otherwise this panel would paint with the theme of whichever panel painted last.
        themePaletteFor (this);
        g.fillAll (getDefaultChromePalette().chromeBase());
        g.setColour (getDefaultChromePalette().chromePanelTop());
        g.fillRect (0, 0, getWidth(), 10);
    }
};

TEST (PaletteLookup, TwoEditorsInTwoThemesEachPaintTheirOwnChrome)
{
    GuiHarness gui;
    CustomLookAndFeel blackLook (ThemeID::black);
    CustomLookAndFeel albinoLook (ThemeID::albino);
    juce::Component desk;
    ChromePanel blackEditor, albinoEditor;
    desk.setSize (200, 60);
    blackEditor.setBounds (0, 0, 100, 60);
    albinoEditor.setBounds (100, 0, 100, 60);
    blackEditor.setLookAndFeel (&blackLook);
    albinoEditor.setLookAndFeel (&albinoLook);
    desk.addAndMakeVisible (blackEditor);
    desk.addAndMakeVisible (albinoEditor);
    gui.show (desk);

    const auto shot = GuiHarness::snapshot (desk);
    // The samples at x 50 and 150 fall in the middle of the Black and Albino panels. Row 40 lies
    // below the 10 px top strip and row 5 inside it, so both chrome colours are checked per panel,
    // with no tolerance.
    EXPECT_TRUE (pixelIs (shot, 50, 40, blackLook.getSkinPalette().chrome.chromeBase(), 0));
    EXPECT_TRUE (pixelIs (shot, 150, 40, albinoLook.getSkinPalette().chrome.chromeBase(), 0));
    EXPECT_TRUE (pixelIs (shot, 50, 5, blackLook.getSkinPalette().chrome.chromePanelTop(), 0));
    EXPECT_TRUE (pixelIs (shot, 150, 5, albinoLook.getSkinPalette().chrome.chromePanelTop(), 0));

    blackEditor.setLookAndFeel (nullptr);
    albinoEditor.setLookAndFeel (nullptr);
}
} // namespace
