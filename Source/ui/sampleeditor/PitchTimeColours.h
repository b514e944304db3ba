/*
    The colours the pitch/time controls and popup draw with, read from the
    process-wide chrome palette at the moment of drawing: a few palette
    entries by their position, and the text, muted, label and option text
    colours, which follow the light skin when it is active and take the
    nearest shade that reads over the panel and over a bay's inset panels,
    where the pitch/time controls sit.
*/
#pragma once

#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleChrome.h"

namespace OMBRIX::UI
{
struct PitchTimeColours
{
    /** Positions in the whole chrome palette (its visualiser palette's 21 slots, then its list). */
    enum Entry : size_t
    {
        backgroundDeep = 21,
        backgroundPanel = 22,
        backgroundRaised = 24,
        accent = 29,
        accentBright = 30,
        textPrimary = 34,
        textSecondary = 35,
        textMuted = 36,
        lightSkinText = 48,
        lightSkinTextMuted = 49,
        warning = 72
    };

    juce::Colour chrome (Entry entry) const { return palette.extra[(size_t) entry - 21]; }

    /** The colours of the palette published last. */
    static PitchTimeColours current()
    {
        const auto& p = getDefaultChromePalette();
        const auto light = activeChromeIsLight();
        const auto at = [&p] (Entry e)
        { return p.extra[(size_t) e - 21]; };
        return { p,
                 readableInsetText (light ? at (lightSkinText) : at (textPrimary)),
                 readableInsetText (light ? at (lightSkinTextMuted) : at (textMuted)),
                 readableInsetText (light ? at (lightSkinText).withAlpha ((juce::uint8) 0xc7) : at (textSecondary)),
                 readableInsetText (light ? at (lightSkinText) : at (textSecondary)) };
    }

    const PanelChromePalette& palette;
    juce::Colour text, muted, label, option;
};
} // namespace OMBRIX::UI
