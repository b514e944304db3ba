/*
 * Copies the governing skin's colours into the names the panels draw by, and shades text against
 * the panel's three background stops. The palette is a plain copy, so it must be fetched again
 * after the skin changes.
 */
#include "ui/zovodev/GenesisPalette.h"

#include "ui/lookandfeel/PaletteLookup.h"

namespace ombrix::intent
{
GenesisPalette GenesisPalette::of (const juce::Component* component)
{
    const auto& skin = OMBRIX::UI::governingSkinPalette (component);
    const auto& s = skin.surface;
    GenesisPalette p;
    p.surfaceRaised = s.panelRaised;
    p.surfaceDeep = s.backgroundDeep;
    p.hairline = s.sheenStrong;
    p.sheen = s.sheenFaint;
    p.shadow = s.shade;
    p.buttonFace = s.sheen;
    p.panelTop = s.panel;
    p.panelBottom = s.background;
    p.textBright = s.textStrong;
    p.textDim = s.textSoft;
    p.divider = skin.controls.accent;
    p.hoverTint = skin.controls.accentWash;
    return p;
}

juce::Colour GenesisPalette::readableOnPanel (juce::Colour text, juce::Colour fill, float ratio) const
{
    // The fill is laid over each stop before the test; the default transparent fill leaves the
    // stops as they are.
    return OMBRIX::UI::readableOver (text, { panelTop.overlaidWith (fill), surfaceDeep.overlaidWith (fill), panelBottom.overlaidWith (fill) }, ratio);
}
} // namespace ombrix::intent
