/*
 * Chooses an embedded Rajdhani style for a weight, builds fonts from it and fits single lines into
 * boxes. makeOeqFont goes through resolveOeqFontStyle to pickOeqFontStyle, which needs only the
 * list it is given. drawOeqText leaves all measuring to fitOeqText and draws with the font,
 * squeeze, left edge and baseline it returns, or draws nothing when there is no fit.
 */
#include "ui/fx/oeq/OeqText.h"

#include "ui/common/ColourHelpers.h"
#include "ui/lookandfeel/EmbeddedFonts.h"

namespace Vavavovuz
{
namespace
{
const char* const family = "Rajdhani";

// Each list starts at the wanted weight and moves to near ones. Both spellings of semibold are
// listed because the search is case-sensitive. With Regular, Medium and Bold installed, semibold
// gives Medium.
juce::StringArray preferencesFor (int weight)
{
    switch (weight)
    {
        case oeqMedium: return { "Medium", "SemiBold", "Semibold", "Regular" };
        case oeqSemiBold: return { "SemiBold", "Semibold", "Medium", "Bold" };
        case oeqBold: return { "Bold", "SemiBold", "Semibold", "Medium" };
        default: return { "Regular", "Medium" };
    }
}
} // namespace

juce::String pickOeqFontStyle (int weight, const juce::StringArray& installed)
{
    for (const auto& style : preferencesFor (weight))
        if (installed.contains (style, false))
            return style;
    return {};
}

juce::String resolveOeqFontStyle (int weight)
{
    // Filled at the first call and kept, so a style embedded after that call is not seen.
    static const auto installed = OMBRIX::UI::EmbeddedFonts::stylesOf (family);
    return pickOeqFontStyle (weight, installed);
}

juce::Font makeOeqFont (float height, int weight, float kerning)
{
    const auto h = juce::jlimit (OMBRIX::UI::kSmallestFigureTextHeight, 10000.0f, height);
    const auto style = resolveOeqFontStyle (weight);
    // Without a listed style the font has only bold or plain to choose from: semibold turns bold
    // and medium turns plain.
    auto font = style.isNotEmpty() ? juce::Font (family, style, h)
                                   : juce::Font (family, h, weight == oeqSemiBold || weight == oeqBold ? juce::Font::bold : juce::Font::plain);
    return font.withExtraKerningFactor (kerning);
}

std::optional<OeqTextFit> fitOeqText (const juce::String& text, float x, float width, float centreY, const juce::Font& font,
                                      juce::Justification justification, float minimumScale)
{
    if (text.isEmpty() || width <= 1.0f)
        return std::nullopt;

    OeqTextFit fit { font };
    const auto natural = font.getStringWidthFloat (text);
    // Text 100 wide in a box of 90 takes a 20 px font to 18. At 200 in 100 the factor stops at
    // 0.72, giving 14.4 px.
    if (natural > width && natural > 0.0f)
    {
        // Shrinking stops at the smallest size that reads (or the font's own, when it is smaller): the squeeze takes the rest.
        const auto floor = std::min (font.getHeight(), OMBRIX::UI::kSmallestFigureTextHeight);
        fit.font = font.withHeight (juce::jlimit (floor, 10000.0f, font.getHeight() * std::max (width / natural, 0.72f)));
    }

    // The baseline depends on this height, so a substitute typeface is measured by its ascent, or
    // by its font height when the ascent is unusable.
    const auto capHeight = fit.font.getTypefaceName() == family ? 0.504f * fit.font.getHeight()
                                                                : (std::isfinite (fit.font.getAscent()) && fit.font.getAscent() > 0.0f
                                                                       ? 0.7f * fit.font.getAscent()
                                                                       : 0.54f * fit.font.getHeight());
    // Measured again because the font may have shrunk, and by the same glyph layout that
    // drawOeqText draws.
    juce::GlyphArrangement line;
    line.addLineOfText (fit.font, text, 0.0f, 0.0f);
    const auto box = line.getBoundingBox (0, -1, true).getWidth();
    if (box > width)
        fit.horizontalScale = std::max (width / box, 0.82f * minimumScale);

    // Alignment uses the squeezed width. Text still too wide after both limits overhangs the box,
    // on both sides when centred.
    const auto drawn = fit.horizontalScale * box;
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        fit.left = x + (width - drawn) / 2.0f;
    else if (justification.testFlags (juce::Justification::right))
        fit.left = x + width - drawn;
    else
        fit.left = x;
    fit.baseline = centreY + capHeight / 2.0f;
    return fit;
}

void drawOeqText (juce::Graphics& g, const juce::String& text, float x, float width, float centreY, const juce::Font& font,
                  juce::Colour colour, juce::Justification justification, float minimumScale)
{
    const auto fit = fitOeqText (text, x, width, centreY, font, justification, minimumScale);
    if (! fit)
        return;
    // Laid out at the origin so that the scale leaves the start and baseline in place; translating
    // first would squeeze the left offset too.
    juce::GlyphArrangement line;
    line.addLineOfText (fit->font, text, 0.0f, 0.0f);
    g.setColour (colour);
    line.draw (g, juce::AffineTransform::scale (fit->horizontalScale, 1.0f).translated (fit->left, fit->baseline));
}

bool isOeqCompact (const juce::Component& component)
{
    return (bool) component.getProperties().getWithDefault ("oeqCompact", false);
}
} // namespace Vavavovuz
