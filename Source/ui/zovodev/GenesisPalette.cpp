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
} // namespace ombrix::intent
