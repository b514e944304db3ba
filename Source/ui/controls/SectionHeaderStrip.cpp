/*
 * Paints the strip from the bottom up: shadow, face, accent wash, outline, accent bar, title. The
 * title's ink is worked out from the colours the face and wash leave behind, so their alphas
 * appear twice and have to be changed together. The light flag picks the face, the alphas and the
 * way the ink is found.
 */
#include "ui/controls/SectionHeaderStrip.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleChrome.h"

namespace OMBRIX::UI
{
void drawSectionHeaderStrip (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, juce::Colour accent, bool active)
{
    constexpr float corner = 4.0f;
    // Scales the wash, outline and bar but not the shadow or face: an inactive wash has alpha 0.09
    // × 0.48 ≈ 0.043.
    const auto k = active ? 1.0f : 0.48f;
    const auto light = activeChromeIsLight();
    const auto& chrome = getDefaultChromePalette();

    g.setColour (juce::Colours::black.withAlpha (light ? 0.18f : 0.42f));
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);

    const auto face = light ? chrome.chromePanelTop() : chrome.chromePanelLower();
    g.setColour (face.withAlpha (light ? 0.88f : 0.78f));
    g.fillRoundedRectangle (area, corner);

    g.setColour (accent.withAlpha (0.09f * k));
    g.fillRoundedRectangle (area, corner);

    g.setColour ((light ? juce::Colours::black : juce::Colours::white).withAlpha ((light ? 0.2f : 0.045f) * k));
    g.drawRoundedRectangle (area, corner, 0.85f);

    g.setColour (accent.withAlpha (0.62f * k));
    g.fillRoundedRectangle (area.withWidth (3.0f), 2.0f);

    const auto text = active ? accent : (light ? juce::Colour (0xff1c2026) : juce::Colour (0xffd8dde4));
    // The title takes the nearest shade that reads over the strip's own face and wash; on a light
    // skin, whose panel shows through the face, as they lie over that panel as well.
    const auto washed = face.overlaidWith (accent.withAlpha (0.09f * k));
    auto ink = text.withAlpha ((juce::uint8) 219);
    // 0.88 repeats the alpha the light face was filled with above.
    if (light)
        ink = readableOnChromeFace (ink, 0.18f, { { washed, 0.88f } });
    g.setColour (readableOn (ink, washed));
    g.setFont (ombrix::makeRajdhaniFont (9.5f, 1));
    // A strip 100 wide leaves 88 for the title; below 12 the width stays at 0.
    g.drawText (title.toUpperCase(), area.withTrimmedLeft (6.0f).withTrimmedRight (6.0f).withWidth (juce::jmax (0.0f, area.getWidth() - 12.0f)),
                juce::Justification::centred, false);
}
} // namespace OMBRIX::UI
