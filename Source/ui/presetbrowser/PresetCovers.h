/*
    Preset covers drawn from a preset's metadata alone: a hash of its pack and
    name places a diagonal stripe and picks the accent, and its category (the
    first non-empty tag) picks a glyph and sometimes the accent too. The small
    tile sits in each list row, the large art in the details pane. Also the
    category colours and the round "+" badge of list rows and menus.
*/
#pragma once

#include "processor/state/PresetInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
struct PresetCoverSpec
{
    juce::uint32 seed = 0; ///< hash of the preset's identity text
    juce::uint8 glyph = 0; ///< glyph index 0..9
    juce::Colour accent;   ///< stripe, outline, glow and glyph colour
    bool valid = false;    ///< false without a name: only the plain base is drawn
};

/** The accent of a category keyword (trimmed, any case); transparent for other text. */
juce::Colour categoryAccentColour (const juce::String& tag);

/** The first tag whose trimmed text is not empty, trimmed; empty when there is none. */
juce::String firstNonEmptyTag (const PresetInfo& preset);

/** FNV-1a over the low 8 bits of each code point. */
juce::uint32 coverSeedHash (const juce::String& text);

PresetCoverSpec makePresetCoverSpec (const PresetInfo& preset);

/** Adds a glyph's shapes in unit coordinates around the origin; a variant above 0.5 is the large one. */
void buildCoverGlyph (int glyph, juce::Path& strokePath, juce::Path& fillPath, float variant);

/** A closed regular polygon around the origin, its first vertex at the start angle. */
void addRegularPolygon (juce::Path& path, int sides, float radius, float startAngle);

void drawPresetCoverTile (juce::Graphics&, juce::Rectangle<float> area, const PresetCoverSpec&, bool highlighted, float opacity);
void drawPresetCoverArt (juce::Graphics&, juce::Rectangle<float> area, const PresetCoverSpec&, float opacity);

/** A round "+" badge inside the area. */
void drawPlusBadge (juce::Graphics&, juce::Rectangle<float> area, juce::Colour ring, juce::Colour fill);
} // namespace ombrix
