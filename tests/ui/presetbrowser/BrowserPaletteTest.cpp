// The browser palette: the dark defaults every dark skin keeps, the light
// skin's derivation, and one palette per browser overlay.
#include "ui/presetbrowser/BrowserPalette.h"

#include "processor/state/PresetManager.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/TreeStateOwner.h"
#include "support/GuiHarness.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace ombrix;
using OMBRIX::UI::SkinPalette;

// Compares the palettes field by field with exact equality, no colour tolerance. A member added to
// BrowserPalette has to be added here too, or the dark-skin check below would pass without looking
// at it.
bool samePalette (const BrowserPalette& a, const BrowserPalette& b)
{
    return a.scrim == b.scrim && a.panel == b.panel && a.panelBorder == b.panelBorder && a.accent == b.accent
           && a.accentSoft == b.accentSoft && a.text == b.text && a.textDim == b.textDim && a.dimLine == b.dimLine
           && a.shadow == b.shadow && a.surface == b.surface && a.surfaceBorder == b.surfaceBorder
           && a.controlFill == b.controlFill && a.sheen == b.sheen && a.warm == b.warm && a.warmSoft == b.warmSoft
           && a.textMuted == b.textMuted && a.isLight == b.isLight;
}
} // namespace

TEST (BrowserPalette, DarkSkinsKeepTheDefaultsAndTheLightSkinDerivesItsOwn)
{
    const auto defaults = makeDefaultBrowserPalette();
    EXPECT_EQ (defaults.scrim, juce::Colour (0xa8000000));
    EXPECT_EQ (defaults.warm, juce::Colour (0xffff8c1a));
    EXPECT_FALSE (defaults.isLight);

    // Walks the whole registry, so a newly registered theme is covered at once: any key other than
    // ombrix.albino has to derive exactly the defaults, and a second light theme would need its
    // own branch.
    for (const auto& entry : OMBRIX::UI::getThemeRegistry())
    {
        const auto skin = OMBRIX::UI::buildSkinPalette (entry);
        const auto derived = deriveBrowserPalette (skin);
        if (entry.key == "ombrix.albino")
        {
            EXPECT_TRUE (derived.isLight);
            EXPECT_EQ (derived.accent, skin.forge.controls.accent);
            // In the light skin warm and accent end up as the same colour, unlike the defaults
            // with their separate orange.
            EXPECT_EQ (derived.warm, skin.forge.controls.accent);
            // The cast picks the withAlpha overload that takes 0 to 255; 0xc2 is 194, about 76 %
            // opaque. The float overload would expect 0 to 1.
            EXPECT_EQ (derived.scrim, skin.forge.surface.background.withAlpha ((juce::uint8) 0xc2));
            EXPECT_EQ (derived.text, skin.forge.extra[5]) << "the alternate text colour";
        }
        else
        {
            EXPECT_TRUE (samePalette (derived, defaults)) << entry.key;
        }
    }
}

TEST (BrowserPalette, TheAlternateSetWinsAndATransparentAlternateTextIsIgnored)
{
    SkinPalette skin;
    // Only the main set is marked light here; the forge set keeps its default tone, so the accent
    // has to come from skin.controls.
    skin.surface.tone = 1;
    skin.controls.accent = juce::Colour (0xff102030);
    skin.controls.text = juce::Colour (0xff405060);
    // Zero alpha counts as "no alternate text", so the text falls back to controls.text,
    // 0xff405060.
    skin.forge.extra[5] = juce::Colours::transparentBlack;
    const auto mainSet = deriveBrowserPalette (skin);
    EXPECT_TRUE (mainSet.isLight);
    EXPECT_EQ (mainSet.accent, juce::Colour (0xff102030)) << "only the main set is light";
    EXPECT_EQ (mainSet.text, juce::Colour (0xff405060));

    skin.forge.surface.tone = 1;
    skin.forge.controls.accent = juce::Colour (0xff708090);
    // Alpha 0x01 is the smallest that is not zero, which pins the test at "greater than 0" rather
    // than at some visible opacity.
    skin.forge.extra[5] = juce::Colour (0x01abcdef);
    const auto bothLight = deriveBrowserPalette (skin);
    EXPECT_EQ (bothLight.accent, juce::Colour (0xff708090));
    EXPECT_EQ (bothLight.text, juce::Colour (0x01abcdef)) << "any non-zero alpha replaces the text";
}

TEST (BrowserPalette, EachOverlayPaintsInItsOwnEditorsTheme)
{
    // Two editors in one process, one dark and one light: neither browser takes the
    // other's palette, whichever theme was applied last.
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::TreeOwner owner;
    PresetManager presets (owner.state);

    // Both start from the same theme, so the difference checked below comes from applyTheme on the
    // second alone. They are declared before the editors and so outlive them.
    OMBRIX::UI::CustomLookAndFeel darkLook (OMBRIX::UI::ThemeID::black);
    OMBRIX::UI::CustomLookAndFeel lightLook (OMBRIX::UI::ThemeID::black);
    lightLook.applyTheme (*OMBRIX::UI::findThemeByKey ("ombrix.albino"));

    juce::Component darkEditor, lightEditor;
    darkEditor.setLookAndFeel (&darkLook);
    lightEditor.setLookAndFeel (&lightLook);
    PresetBrowserOverlay dark (presets), light (presets);
    // Bare panes inside each overlay: browserPaletteFor has to climb from them to the overlay to
    // find a palette.
    juce::Component darkPane, lightPane;
    dark.addAndMakeVisible (darkPane);
    light.addAndMakeVisible (lightPane);
    for (auto [editor, overlay] : { std::pair (&darkEditor, &dark), std::pair (&lightEditor, &light) })
    {
        editor->setSize (200, 150);
        editor->addAndMakeVisible (*overlay);
        overlay->setBounds (editor->getLocalBounds());
        // The card covers x 40 to 160 and y 30 to 120, so the pixel read at (100, 100) lies inside
        // it, 20 px above its lower edge.
        overlay->setCardArea ({ 40, 30, 120, 90 });
    }
    // Dark, light, then dark again: each overlay is restyled after the other at least once, so a
    // palette shared between them would show in one of the checks.
    dark.applyThemeColours();
    light.applyThemeColours();
    dark.applyThemeColours();

    EXPECT_FALSE (browserPaletteFor (&darkPane).isLight);
    EXPECT_TRUE (browserPaletteFor (&lightPane).isLight);
    // Compares addresses, not colours: the lookup must hand back this overlay's own palette
    // object.
    EXPECT_EQ (&browserPaletteFor (&lightPane), &light.getBrowserPalette());

    // The card's body, below its gradient's reach and with its panes out of the way, is each palette's own
    // panel colour.
    for (auto* overlay : { &dark, &light })
    {
        for (auto* child : overlay->getChildren())
            child->setVisible (false);
        overlay->show();
        // The fade is stepped by hand instead of waiting for the message loop. The loop ends only
        // because the callbacks bring the alpha up to 1, and a snapshot taken earlier would show a
        // half-faded card.
        overlay->stopTimer();
        while (overlay->getFadeAlpha() < 1.0f)
            overlay->timerCallback();
    }
    const auto darkImage = OMBRIX::Testing::GuiHarness::snapshot (darkEditor);
    const auto lightImage = OMBRIX::Testing::GuiHarness::snapshot (lightEditor);
    // Both sides are forced to full alpha, so only red, green and blue are compared, within 3
    // steps.
    EXPECT_TRUE (OMBRIX::Testing::coloursMatch (darkImage.getPixelAt (100, 100).withAlpha ((juce::uint8) 255),
                                                makeDefaultBrowserPalette().panel.withAlpha ((juce::uint8) 255), 3));
    EXPECT_TRUE (OMBRIX::Testing::coloursMatch (lightImage.getPixelAt (100, 100).withAlpha ((juce::uint8) 255),
                                                light.getBrowserPalette().panel.withAlpha ((juce::uint8) 255), 3));

    // Lets the index's scan come to rest before the manager and the overlays are torn down.
    EXPECT_TRUE (OMBRIX::Testing::waitForScanToSettle (presets.getIndex()));
    darkEditor.setLookAndFeel (nullptr);
    lightEditor.setLookAndFeel (nullptr);
    darkEditor.removeAllChildren();
    lightEditor.removeAllChildren();
}
