/*
    CustomLookAndFeel: the one look-and-feel through which every editor panel
    draws JUCE's stock widgets. It holds a copy of the active theme's base
    palette and the skin derived from it, and maps both onto the JUCE colour
    ids that stock widgets read. The editor owns one and re-themes it in
    place with applyTheme; panels that restyle private controls hold their
    own (or a derived class's) and re-theme them the same way.

    An instance must outlive every component that uses it: declare it before
    those components and detach them before it goes (JUCE asserts when a look
    in use is deleted). Message thread only.
*/
#pragma once

#include "ui/lookandfeel/ThemeRegistry.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Themes the look with the first base theme of this number (2 read as 0), or with
        "ombrix.black" when no base theme carries it. */
    explicit CustomLookAndFeel (ThemeID id);

    /** Makes the entry the active theme: copies its base palette, rebuilds the skin and sets
        the 27 JUCE colour ids. Notifies no component; callers repaint afterwards. */
    void applyTheme (const ThemeEntry& entry);

    /** The active theme's base colours. */
    const ThemeBasePalette& getBasePalette() const noexcept { return basePalette; }

    /** The skin of the active theme; the reference stays valid and shows the next theme. */
    const SkinPalette& getSkinPalette() const noexcept { return skin; }

    /** True while the active skin is the light one; tested afresh at each use. */
    bool isLightSkin() const noexcept { return skin.isLight(); }

    //==============================================================================
    /** The label's own border plus its "ombrixLabelPadPx" property (plus 1 px when the
        label has no border of its own), clamped to 0..8 px per side. */
    juce::BorderSize<int> getLabelBorderSize (juce::Label&) override;

    /** The embedded Rajdhani and Orbitron faces for those families (and "Verdana"). */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

private:
    ThemeBasePalette basePalette;
    SkinPalette skin;
    int defaultLabelPadPx = 1; ///< inset added to labels that have no border of their own

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};
} // namespace OMBRIX::UI
