/*
 * Serves the interface's typefaces from font bytes linked into the program. typefaceFor matches a
 * font's family, then its style name or bold flag, and hands out one of six shared faces held by
 * faces(). stylesOf reads none of them and answers from fixed lists, which have to be kept in step
 * with the faces by hand.
 */
#include "ui/lookandfeel/EmbeddedFonts.h"

#include <BinaryData.h>

namespace OMBRIX::UI::EmbeddedFonts
{
namespace
{
struct Faces
{
    juce::Typeface::Ptr rajdhaniRegular, rajdhaniMedium, rajdhaniSemiBold, rajdhaniBold, orbitronRegular, orbitronBold;
};

juce::Typeface::Ptr load (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

const Faces& faces()
{
    // The initialisers fill Faces by position, so their order must match the member declarations;
    // swapping two would silently give the wrong weight.
    static const Faces loaded {
        load (BinaryData::Rajdhani_400Regular_ttf, BinaryData::Rajdhani_400Regular_ttfSize),
        load (BinaryData::Rajdhani_500Medium_ttf, BinaryData::Rajdhani_500Medium_ttfSize),
        load (BinaryData::Rajdhani_600SemiBold_ttf, BinaryData::Rajdhani_600SemiBold_ttfSize),
        load (BinaryData::Rajdhani_700Bold_ttf, BinaryData::Rajdhani_700Bold_ttfSize),
        load (BinaryData::Orbitron_400Regular_ttf, BinaryData::Orbitron_400Regular_ttfSize),
        load (BinaryData::Orbitron_700Bold_ttf, BinaryData::Orbitron_700Bold_ttfSize),
    };
    return loaded;
}
} // namespace

juce::Typeface::Ptr typefaceFor (const juce::Font& font)
{
    const auto family = font.getTypefaceName();
    const bool bold = font.isBold();
    if (family.equalsIgnoreCase (rajdhani) || family.equalsIgnoreCase ("Verdana"))
    {
        // JUCE counts any style containing "Bold" as bold, SemiBold too: the name decides first.
        const auto style = font.getTypefaceStyle();
        // Style names are compared case-sensitively, unlike families, hence the two spellings of
        // SemiBold below. Another style, such as "Italic", falls through to the bold flag and gets
        // Regular or Bold.
        if (style == "Medium")
            return faces().rajdhaniMedium;
        if (style == "SemiBold" || style == "Semibold")
            return faces().rajdhaniSemiBold;
        return bold ? faces().rajdhaniBold : faces().rajdhaniRegular;
    }
    if (family.equalsIgnoreCase (orbitron))
        return bold ? faces().orbitronBold : faces().orbitronRegular;
    return nullptr;
}

juce::StringArray stylesOf (const juce::String& family)
{
    if (family.equalsIgnoreCase (rajdhani))
        return { "Regular", "Medium", "SemiBold", "Bold" };
    if (family.equalsIgnoreCase (orbitron))
        return { "Regular", "Bold" };
    return {};
}
} // namespace OMBRIX::UI::EmbeddedFonts
