/*
    CanonicalMenuLookAndFeel: the process-wide look of popup menus that no
    themed panel draws (menus the editor opens itself, the Korrin overlay's,
    the Reredo Rivoze synapses'). It is lighter than the shared look: it holds
    only a base palette and a skin's menu colours, and the editor re-themes it
    whenever it applies a theme.

    While an editor (or a test) holds a ScopedCanonicalMenuLook, this look is
    also JUCE's default look-and-feel, which on JUCE 7 is what resolves every
    Font: so it resolves the embedded faces too.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeBasePalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class CanonicalMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** The one instance, built on first use in the colours of "ombrix.black" and destroyed
        at process exit; callers never delete it. */
    static CanonicalMenuLookAndFeel& instance();

    /** Takes the base palette and the skin's menu colours and sets the four popup-menu
        colour ids from them. Menus already open keep their colours until they repaint. */
    void applyTheme (const SkinPalette& skin, const ThemeBasePalette& base);

    /** The active theme's base colours (the drawing reads its accent). */
    const ThemeBasePalette& getBasePalette() const noexcept { return basePalette; }

    /** The active menu colours. */
    const MenuColours& getMenuColours() const noexcept { return menu; }

    /** "Rajdhani", height 16, plain. */
    juce::Font getPopupMenuFont() override;

    /** The embedded Rajdhani and Orbitron faces for those families (and "Verdana"). */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

private:
    CanonicalMenuLookAndFeel();

    ThemeBasePalette basePalette;
    MenuColours menu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CanonicalMenuLookAndFeel)
};
} // namespace OMBRIX::UI
