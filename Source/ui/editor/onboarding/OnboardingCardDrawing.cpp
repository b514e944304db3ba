// The onboarding card's painting: the veil, the card body, the regular and
// the centred content, the screenshot panel and the step dots.
#include "ui/editor/onboarding/OnboardingCard.h"

#include "ui/common/Fonts.h"
#include "ui/lookandfeel/GlyphLibrary.h"

#include <algorithm>

namespace OMBRIX::UI
{
namespace
{
// Paints the overlay back to front: the veil over the whole component, the card body, then one of
// two content painters chosen by the step's layout. The regions come from computeLayout(), and the
// fade and zoom from the appear and scale that frame() eases; painting changes none of them. Each
// content painter cuts its lines off the top of its own copy of the text block, so a missing
// eyebrow moves the rest up. The two image functions at the end turn a crop into whole pixels and
// fit those into the panel without distortion.
const juce::Colour orange { 0xffff8c00 };
const juce::Colour headlineColour { 0xfff7f1e8 };
const juce::Colour glyphColour { 0xffffc07a };

// computeLayout() tests the same number when it makes the text block 174 high instead of 142, so
// the two must change together.
constexpr int kLongBody = 180; // characters above which the body takes the smaller, longer setting

void paintImagePanel (juce::Graphics& g, juce::Rectangle<int> panelArea, const OnboardingImage& image)
{
    const auto panel = panelArea.toFloat();
    g.setColour (juce::Colour (0xff060910));
    g.fillRoundedRectangle (panel, 18.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x21));
    g.drawRoundedRectangle (panel, 18.0f, 1.1f);
    g.setColour (orange.withAlpha ((juce::uint8) 0x57));
    g.drawRoundedRectangle (panel.reduced (2.0f), 16.0f, 1.2f);

    const auto inner = panelArea.reduced (14);
    {
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (inner);
        // Opaque on purpose of the picture as well: drawImage() blends with the opacity of the
        // current colour, so a translucent one here would fade the screenshot.
        g.setColour (juce::Colour (0xff0a0d13));
        g.fillRect (inner);
        const auto source = onboardingImageSource (image.image, image.crop);
        const auto fitted = fitOnboardingImage (source, inner.toFloat());
        g.drawImage (image.image, juce::roundToInt (fitted.getX()), juce::roundToInt (fitted.getY()), juce::roundToInt (fitted.getWidth()),
                     juce::roundToInt (fitted.getHeight()), source.getX(), source.getY(), source.getWidth(), source.getHeight());
    }
    // Drawn after the clip is restored and over the picture, so the line keeps its full width
    // along the edge.
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.drawRoundedRectangle (inner.toFloat(), 12.0f, 0.8f);
}

void paintDots (juce::Graphics& g, juce::Rectangle<int> row, int count, int shown)
{
    // Each step has a cell of 14 with a dot of 6 set in by 4. For three steps around x = 500 the
    // cells start at 479 and the dots at 483, 497 and 511, the middle one centred on 500.
    const auto left = row.getCentreX() - 14 * count / 2;
    const auto top = row.getY() + (row.getHeight() - 10) / 2 + 2;
    for (int i = 0; i < count; ++i)
    {
        g.setColour (i == shown ? orange.withAlpha ((juce::uint8) 0xeb) : juce::Colours::white.withAlpha ((juce::uint8) 0x38));
        g.fillEllipse ((float) (left + 14 * i + 4), (float) top, 6.0f, 6.0f);
    }
}
} // namespace

//==============================================================================
void OnboardingCard::paint (juce::Graphics& g)
{
    // Laid before the zoom is set, so the veil keeps covering the whole component while the card
    // scales. At full appear its alpha is 224 of 255.
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) juce::roundToInt (appear * 0.88f * 255.0f)));

    const auto& step = getShownStep();
    const auto layout = computeLayout();
    const auto card = layout.card.toFloat();

    juce::Graphics::ScopedSaveState state (g);
    // Only a fading card needs its own layer: over a moving view the layer would be laid and
    // composed at every frame of that view.
    const auto fading = appear < 1.0f || scale != 1.0f;
    if (fading)
    {
        // Scales about the card's own centre, so it grows in place. The buttons are child
        // components painted apart from this method: they fade through setAlpha() in frame() and
        // do not zoom.
        g.addTransform (juce::AffineTransform::scale (scale, scale, card.getCentreX(), card.getCentreY()));
        g.beginTransparencyLayer (juce::jlimit (0.0f, 1.0f, appear));
    }

    g.setGradientFill (juce::ColourGradient::vertical (kOnboardingCardTop, card.getY(), kOnboardingCardBottom, card.getBottom()));
    g.fillRoundedRectangle (card, 20.0f);
    g.setColour (orange.withAlpha ((juce::uint8) 0x33));
    g.drawRoundedRectangle (card.getX() + 1.0f, card.getY() + 1.0f, card.getWidth() - 2.0f, card.getHeight() - 2.0f, 19.0f, 1.2f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x26));
    g.drawRoundedRectangle (card, 20.0f, 1.0f);
    g.setColour (orange.withAlpha ((juce::uint8) 0xc7));
    g.fillRoundedRectangle (card.getX() + 1.0f, card.getY() + 1.0f, card.getWidth() - 2.0f, 3.0f, 1.5f);

    if (step.layout == (int) OnboardingCardLayout::Centred)
        paintCentred (g, layout, step);
    else
        paintRegular (g, layout, step);

    // Tests the same constant as the start of the layer, so that begin and end stay paired, and
    // ends it before state restores the transform.
    if (fading)
        g.endTransparencyLayer();
}

void OnboardingCard::paintRegular (juce::Graphics& g, const Layout& layout, const OnboardingStep& step) const
{
    if (step.showIcon)
        drawGlyph (g, layout.iconBox.toFloat(), step.iconGlyph, orange, 0.88f, appear);

    auto block = layout.textBlock;
    const auto textWidth = std::max (block.getWidth() - 14, 0);
    if (step.eyebrow.isNotEmpty())
    {
        g.setColour (orange);
        g.setFont (ombrix::makeRajdhaniFont (15.0f, juce::Font::bold));
        g.drawText (step.eyebrow, block.removeFromTop (std::min (block.getHeight(), 22)).withWidth (textWidth),
                    juce::Justification::centredLeft, true);
        block.removeFromTop (4);
    }

    g.setColour (headlineColour);
    g.setFont (ombrix::makeRajdhaniFont (36.0f, juce::Font::bold));
    // Up to two lines; the minimum scale of 1.0 keeps long headlines from being squeezed sideways.
    g.drawFittedText (step.headline, block.removeFromTop (std::min (block.getHeight(), 50)).withWidth (textWidth),
                      juce::Justification::centredLeft, 2, 1.0f);
    block.removeFromTop (8);

    if (! step.featureGlyphs.empty() && block.getHeight() > 0)
    {
        const auto rowHeight = std::min (block.getHeight(), 36);
        const auto glyphHeight = (float) std::min (rowHeight - 8, 28);
        auto x = block.getX();
        for (const auto glyph : step.featureGlyphs)
        {
            drawGlyph (g, { (float) x + 4.0f, (float) block.getY() + 4.0f, 26.0f, glyphHeight }, glyph, glyphColour, 0.75f, appear);
            x += 34 + 8;
        }
        // The row of 36 and a gap of 6 below it, taken only when there are glyphs, so without them
        // the body starts higher.
        block.removeFromTop (std::min (block.getHeight(), 42));
    }

    // With an eyebrow and no glyphs, a block of 142 leaves 142 - 26 - 50 - 8 = 58 for three lines
    // of 18.5, and one of 174 leaves 90 for five lines of 17.2.
    const bool longBody = step.body.length() > kLongBody;
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe0));
    g.setFont (ombrix::makeRajdhaniFont (longBody ? 17.2f : 18.5f));
    g.drawFittedText (step.body, block.withWidth (std::max (textWidth - 14, 0)), juce::Justification::topLeft, longBody ? 5 : 3, 1.0f);

    if (step.hasImage() && layout.imagePanel.getWidth() > 0 && layout.imagePanel.getHeight() > 0)
        paintImagePanel (g, layout.imagePanel, step.image);

    if (getNumSteps() > 1 && layout.dotsRow.getWidth() > 0 && layout.dotsRow.getHeight() > 0)
        paintDots (g, layout.dotsRow, getNumSteps(), getStepIndex());
}

void OnboardingCard::paintCentred (juce::Graphics& g, const Layout& layout, const OnboardingStep& step) const
{
    if (step.showIcon)
    {
        g.setColour (orange.withAlpha ((juce::uint8) 0x1f));
        // The disc reaches 10 beyond the icon on each side: 136 across for an icon of 116.
        g.fillEllipse (layout.iconBox.toFloat().expanded (10.0f));
        drawGlyph (g, layout.iconBox.toFloat(), step.iconGlyph, orange, 1.0f, appear);
    }

    auto block = layout.textBlock;
    if (step.eyebrow.isNotEmpty())
    {
        g.setColour (orange);
        g.setFont (ombrix::makeRajdhaniFont (15.5f, juce::Font::bold));
        g.drawText (step.eyebrow, block.removeFromTop (std::min (block.getHeight(), 22)), juce::Justification::centred, true);
        block.removeFromTop (4);
    }
    g.setColour (headlineColour);
    g.setFont (ombrix::makeRajdhaniFont (38.0f, juce::Font::bold));
    g.drawFittedText (step.headline, block.removeFromTop (std::min (block.getHeight(), 58)), juce::Justification::centred, 2, 1.0f);

    if (! step.featureGlyphs.empty())
    {
        const auto glyphs = layout.glyphBlock;
        const auto count = (int) step.featureGlyphs.size();
        // Glyphs stand 42 apart, the last without its gap of 8, so three are 118 wide and start 59
        // left of the centre.
        auto x = glyphs.getCentreX() - (42 * count - 8) / 2;
        for (const auto glyph : step.featureGlyphs)
        {
            // Near the right edge the cell shrinks to what is left. 8 of it are side margins, so
            // at 8 or less nothing could be drawn and the row ends.
            const auto cell = std::min (34, glyphs.getRight() - x);
            if (cell <= 8)
                break;
            drawGlyph (g, { (float) x + 4.0f, (float) glyphs.getY(), (float) (cell - 8), 26.0f }, glyph, glyphColour, 0.76f, appear);
            x += 42;
        }
    }

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe0));
    g.setFont (ombrix::makeRajdhaniFont (18.5f));
    g.drawFittedText (step.body, block.reduced (24, 0), juce::Justification::centredTop, 4, 1.0f);
}

//==============================================================================
juce::Rectangle<int> onboardingImageSource (const juce::Image& image, juce::Rectangle<float> crop)
{
    const auto axis = [] (int size, float start, float extent, int& origin, int& length)
    {
        const auto s = juce::jlimit (0.0f, 1.0f, start);
        // Stops one pixel short of the end, so there is a pixel left to show: for a size of 1600 a
        // start of 1.0 gives origin 1599 and length 1, while 0.25 with extent 0.5 gives 400 and
        // 800.
        origin = juce::jlimit (0, std::max (size - 1, 0), juce::roundToInt (s * (float) size));
        // The inner max keeps the upper limit from falling below the lower one when the start is
        // close to 1.
        const auto e = juce::jlimit (0.01f, std::max (0.01f, 1.0f - s), extent);
        length = juce::jlimit (1, std::max (size - origin, 1), juce::roundToInt ((float) size * e));
    };
    int x = 0, y = 0, w = 1, h = 1;
    axis (image.getWidth(), crop.getX(), crop.getWidth(), x, w);
    axis (image.getHeight(), crop.getY(), crop.getHeight(), y, h);
    return { x, y, w, h };
}

juce::Rectangle<float> fitOnboardingImage (juce::Rectangle<int> source, juce::Rectangle<float> area)
{
    // Also keeps the divisions below from meeting a zero height or aspect.
    if (source.isEmpty() || area.isEmpty())
        return area.withSize (0.0f, 0.0f);
    const auto sourceAspect = (float) source.getWidth() / (float) source.getHeight();
    // An area wider in proportion than the source is filled in height: 1600 x 900 in 880 x 300
    // becomes about 533 x 300, centred across. Otherwise the width is filled: in 400 x 300 it
    // becomes 400 x 225 with 37.5 free above and below.
    if (area.getWidth() / area.getHeight() > sourceAspect)
    {
        const auto w = area.getHeight() * sourceAspect;
        return { area.getCentreX() - w / 2.0f, area.getY(), w, area.getHeight() };
    }
    const auto h = area.getWidth() / sourceAspect;
    return { area.getX(), area.getCentreY() - h / 2.0f, area.getWidth(), h };
}
} // namespace OMBRIX::UI
