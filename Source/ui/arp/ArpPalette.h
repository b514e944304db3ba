/*
    ArpPalette: the 26 colours the arpeggiator page draws with (its look,
    step grid, inspector, strip emblem). A skin built around the Black
    theme's own two backgrounds carries a hand-tuned set in its arpColours
    section and keeps it; every other skin derives the set from its
    surfaces, accents and knob colours, with one column of factors for the
    light skin and one for dark skins, so the page follows any theme.

    A plain value, copied whole; message thread only.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
struct ArpPalette
{
    /** The entries by role, in palette order. */
    enum Entry : size_t
    {
        base,
        baseDeep,
        surface,
        surfaceDeep,
        well,
        wellDeep,
        veilStrong,
        veilFaint,
        veilMid,
        rule,
        hairline,
        bevelLight,
        shadow,
        shade,
        sheen,
        textBright,
        text,
        textDim,
        accent,
        accentLight,
        accentWarm,
        guide,
        rim,
        rimDeep,
        glow,
        ink,
        numEntries
    };

    ColourList<numEntries> colours {};

    juce::Colour operator[] (size_t e) const noexcept { return colours[e]; }
    juce::Colour& operator[] (size_t e) noexcept { return colours[e]; }
    bool operator== (const ArpPalette& other) const noexcept { return colours == other.colours; }
    bool operator!= (const ArpPalette& other) const noexcept { return colours != other.colours; }
};

/** The built-in set: the Black skin's own arp section. */
ArpPalette defaultArpPalette();

/** The skin's own arp section when its backgrounds are the Black theme's (#ff12141a and that
    brightened by 0.06), else the set derived from the skin's other colours. */
ArpPalette deriveArpPalette (const SkinPalette& skin);

/** The palette of the CustomLookAndFeel in force for the component, or the built-in set under
    any other look-and-feel. */
ArpPalette arpPaletteFor (const juce::Component& component);

/** Like arpPaletteFor, but under a foreign look-and-feel the first theme's skin is derived. */
ArpPalette arpPaletteOrThemeFor (const juce::Component& component);
} // namespace OMBRIX::UI
