/*
 * Supplies the sample view's colours and the chamfered outline used behind its chips. forSkin is
 * the way in: a skin that themes its visualisers gets colours mixed from its visualiser palette
 * and two accents, and any other goes through fromChromePalette. Both fill the same 18 slots,
 * which the painting code reads by position, so the two lists must keep the same order.
 */
#include "ui/visualisers/SampleViewLook.h"

#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/visualisers/VisualColours.h"
#include "ui/visualisers/VisualiserSkin.h"

namespace OMBRIX::UI
{
// A chamfer under 1.5 is raised to 1.5; others are capped at 32% of the shorter side, so 6 on a 70
// x 18 box becomes 5.76.
juce::Path makeChamferedRect (float x, float y, float w, float h, float chamfer)
{
    return makeOctagonPath ({ x, y, w, h }, chamfer < 1.5f ? 1.5f : juce::jmin (chamfer, 0.32f * juce::jmin (w, h)));
}

// Entry 22 reads extra[1] and entry 73 reads extra[52], so the list needs at least 53 colours. An
// entry below 21 would wrap round as an unsigned index.
SampleViewColours SampleViewColours::fromChromePalette (const PanelChromePalette& palette)
{
    // Entries are counted across the whole palette: its visualiser palette's 21 slots, then its list.
    const auto chrome = [&palette] (size_t entry)
    { return palette.extra[entry - 21]; };
    const auto alpha = [] (juce::Colour c, int a)
    { return c.withAlpha ((juce::uint8) a); };
    SampleViewColours s;
    s.colours = { {
        alpha (chrome (25).interpolatedWith (chrome (33), 0.18f), 230),
        alpha (chrome (23).interpolatedWith (chrome (33), 0.24f), 224),
        alpha (chrome (24).interpolatedWith (chrome (33), 0.10f), 230),
        alpha (chrome (22), 249),
        chrome (62),
        chrome (32),
        chrome (64),
        chrome (69),
        chrome (30),
        chrome (61),
        chrome (62),
        chrome (32),
        chrome (30),
        chrome (62),
        chrome (72),
        chrome (73),
        juce::Colour (0xf5111317),
        juce::Colour (0xf0cedee6),
    } };
    return s;
}

SampleViewColours SampleViewColours::forSkin (const SkinPalette& skin)
{
    if (! VisualiserSkin::themesVisualisers (skin))
        // The skin's own chrome: the one last published may still be the theme being left.
        return fromChromePalette (skin.chrome);
    using namespace VisualiserSkin;
    const auto& v = skin.visualizer;
    const auto cool = coolAccent (skin), warm = warmAccentA (skin);
    const auto alpha = [] (juce::Colour c, int a)
    { return c.withAlpha ((juce::uint8) a); };
    SampleViewColours s;
    // The warm accent goes to the start and end markers in slots 8 and 9, the cool one to the loop
    // markers in 10 and 11, which keeps the pairs apart.
    s.colours = { {
        backdropTop (v),
        alpha (backdropTop (v).interpolatedWith (cool, 0.08f), 235),
        alpha (backdropBase (v).interpolatedWith (cool, 0.06f), 240),
        backdropBottom (v),
        alpha (cool, 255),
        alpha (warm, 255),
        alpha (cool, 46),
        alpha (cool, 26),
        VisualColours::towardWhite (warm, 0.862069f),
        warm,
        cool,
        VisualColours::towardWhite (cool, 0.8474576f),
        warm,
        cool,
        skin.status.warning,
        skin.status.error,
        alpha (backdropBottom (v), 245),
        alpha (skin.visualizer.text, 240),
    } };
    return s;
}
} // namespace OMBRIX::UI
