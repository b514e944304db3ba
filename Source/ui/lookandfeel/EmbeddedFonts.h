/*
    EmbeddedFonts: the interface's typefaces, built into the program rather
    than looked up on the system. JUCE 7 on Linux resolves every Font through
    the default look-and-feel's getTypefaceForFont, and an unknown family
    silently becomes DejaVu Sans (about 40% wider than Rajdhani), so every
    look of ours resolves these families here first.

    "Rajdhani" maps to its embedded Regular, Medium, SemiBold and Bold faces
    by the font's style name (a bold font without one of those names picks
    Bold), "Orbitron" to its Regular and Bold faces; "Verdana", which the
    logo asks for and Debian lacks, maps to Rajdhani. JUCE lists no styles
    for faces made from memory, so stylesOf names the embedded ones. Each face is created once, from the embedded bytes, on
    first use (thread-safe), and lives until the program ends.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI::EmbeddedFonts
{
/** The interface font family. */
inline constexpr const char* rajdhani = "Rajdhani";
/** The display font family of the later pages. */
inline constexpr const char* orbitron = "Orbitron";

/** The embedded face for the font's family and weight, or null when the family is not
    one we embed (the caller then takes JUCE's own resolution). */
juce::Typeface::Ptr typefaceFor (const juce::Font& font);

/** The style names embedded for a family ("Regular", "Medium", "SemiBold", "Bold" for Rajdhani), in
    that order; empty for a family we do not embed. */
juce::StringArray stylesOf (const juce::String& family);
} // namespace OMBRIX::UI::EmbeddedFonts
