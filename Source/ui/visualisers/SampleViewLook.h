/*
    The sample view's outline and colours as the oscillator section's views
    share them: the chamfered rectangle of its panels, and its eighteen
    colours, taken from the process-wide chrome palette or, under a skin
    that themes the visualisers, from the skin.
*/
#pragma once

#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinPalette.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace OMBRIX::UI
{
/** A closed eight-corner path; the chamfer is 1.5 when asked for less, else at most 0.32 min (w, h). */
juce::Path makeChamferedRect (float x, float y, float w, float h, float chamfer);

struct SampleViewColours
{
    std::array<juce::Colour, 18> colours { {
        juce::Colour (0xff131b26),
        juce::Colour (0xff071018),
        juce::Colour (0xff0a1017),
        juce::Colour (0xff03060a),
        juce::Colour (0xff23b8e3),
        juce::Colour (0xff4dd0f4),
        juce::Colour (0x2e23b8e3),
        juce::Colour (0x1823b8e3),
        juce::Colour (0xfff48c1a),
        juce::Colour (0xffd16d14),
        juce::Colour (0xff23b8e3),
        juce::Colour (0xff4dd0f4),
        juce::Colour (0xfff48c1a),
        juce::Colour (0xff23b8e3),
        juce::Colour (0xffffb547),
        juce::Colour (0xffd65b66),
        juce::Colour (0xf5111317),
        juce::Colour (0xf0cedee6),
    } };

    /** From a chrome palette: by default the process-wide one last published. */
    static SampleViewColours fromChromePalette (const PanelChromePalette& palette = getDefaultChromePalette());
    /** The chrome set, or the skin's own set when it themes the visualisers. */
    static SampleViewColours forSkin (const SkinPalette& skin);
};
} // namespace OMBRIX::UI
