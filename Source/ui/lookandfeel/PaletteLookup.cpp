/*
 * Finds a component's skin through its effective look or its chain of parents, and keeps one
 * process-wide chrome palette with a light flag. themePaletteFor overwrites that pair and the
 * chrome getters read it, so a paint has to publish before it reads, or it gets the colours
 * published last.
 */
#include "ui/lookandfeel/PaletteLookup.h"

#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"

namespace OMBRIX::UI
{
namespace
{
const CustomLookAndFeel* customLookOf (const juce::Component* component)
{
    auto& look = component != nullptr ? component->getLookAndFeel() : juce::LookAndFeel::getDefaultLookAndFeel();
    return dynamic_cast<const CustomLookAndFeel*> (&look);
}

PanelChromePalette& publishedChrome()
{
    // Built on the first call, so the theme registry isn't needed during static initialisation.
    static PanelChromePalette chrome = buildSkinPalette (getThemeRegistry().front()).chrome;
    return chrome;
}

bool& publishedChromeIsLight()
{
    static bool light = false;
    return light;
}
} // namespace

const SkinPalette& skinPaletteFor (const juce::Component* component)
{
    if (auto* look = customLookOf (component))
        return look->getSkinPalette();

    // This fallback is a default-constructed skin, whereas governingSkinPalette falls back to the
    // first registered theme.
    static const SkinPalette defaultSkin;
    return defaultSkin;
}

const PanelChromePalette& getDefaultChromePalette()
{
    return publishedChrome();
}

bool activeChromeIsLight()
{
    return publishedChromeIsLight();
}

void setActiveChromePalette (const SkinPalette& skin)
{
    // Assigned in place: a reference obtained earlier from getDefaultChromePalette shows the new
    // colours from here on.
    publishedChrome() = skin.chrome;
    publishedChromeIsLight() = skin.isLight();
}

const SkinPalette& governingSkinPalette (const juce::Component* component)
{
    // Unlike skinPaletteFor, this passes over a component whose own look is of another
    // kind and finds a CustomLookAndFeel set higher up.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* look = customLookOf (c))
            return look->getSkinPalette();

    static const SkinPalette firstThemeSkin = buildSkinPalette (getThemeRegistry().front());
    return firstThemeSkin;
}

void themePaletteFor (const juce::Component* component)
{
    setActiveChromePalette (governingSkinPalette (component));
}
} // namespace OMBRIX::UI
