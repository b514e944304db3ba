#include "ui/lookandfeel/EmbeddedFonts.h"

#include <BinaryData.h>

namespace OMBRIX::UI::EmbeddedFonts
{
namespace
{
struct Faces
{
    juce::Typeface::Ptr rajdhaniRegular, rajdhaniBold, orbitronRegular, orbitronBold;
};

juce::Typeface::Ptr load (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

const Faces& faces()
{
    static const Faces loaded {
        load (BinaryData::Rajdhani_400Regular_ttf, BinaryData::Rajdhani_400Regular_ttfSize),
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
        return bold ? faces().rajdhaniBold : faces().rajdhaniRegular;
    if (family.equalsIgnoreCase (orbitron))
        return bold ? faces().orbitronBold : faces().orbitronRegular;
    return nullptr;
}
} // namespace OMBRIX::UI::EmbeddedFonts
