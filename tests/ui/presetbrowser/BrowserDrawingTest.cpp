// The browser's card, its shadow and a pane's surface, and the overlay's backdrop under them, lay
// exactly the pixels the renderer's own fills lay: in the dark and the light palette, under each
// kind of clip and origin, and at the opacity of the fill the caller leaves in the context, at
// which the renderer lays an image.
#include "ui/presetbrowser/BrowserDrawing.h"

#include "processor/state/PresetManager.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/TreeStateOwner.h"
#include "support/DrawingContexts.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OMBRIX::Processor;

namespace
{
using namespace ombrix;

// The ground runs diagonally from an opaque colour to one at alpha 0x80, so blending is compared
// over many colours and alphas at once. The software image type keeps the pixels in memory, where
// they can be compared directly.
juce::Image ground()
{
    juce::Image image (juce::Image::ARGB, 181, 127, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a5570), 0.0f, 0.0f, juce::Colour (0x807a4030), 181.0f, 127.0f, false));
    g.fillAll();
    return image;
}

// Both variants share the default colours and differ in the isLight flag alone, which selects the
// margins and highlight alphas used below.
BrowserPalette palette (bool light)
{
    auto p = makeDefaultBrowserPalette();
    p.isLight = light;
    return p;
}

/** The drawings as the renderer lays them, one call each. */
void referenceCard (juce::Graphics& g, const BrowserPalette& p, juce::Rectangle<float> area, const juce::Image& shadow)
{
    // The shadow image is larger than the card by this margin on each side, so it is drawn that
    // far up and to the left. For a card at (24, 17) the dark image starts at (-10, -17) and the
    // light one at (2, -5).
    const auto margin = p.isLight ? 22 : 34;
    g.drawImageAt (shadow, area.toNearestInt().getX() - margin, area.toNearestInt().getY() - margin);
    juce::Path path;
    path.addRoundedRectangle (area, 12.0f);
    const auto top = p.panel.brighter (p.isLight ? 0.02f : 0.035f);
    // The brighter tone fades into the panel colour over at most 220 pixels. A card 92 high ends
    // the gradient at its own bottom edge.
    g.setGradientFill (juce::ColourGradient (top, area.getX(), area.getY(), p.panel, area.getX(), area.getY() + juce::jmin (area.getHeight(), 220.0f), false));
    g.fillPath (path);
    const auto inset = 12.0f;
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (p.isLight ? 56 : 9)));
    // The highlight is a one-pixel row just under the top edge, shortened by the corner radius at
    // both ends: for the card used below, row 18 from x 36 over 107 pixels.
    g.fillRect (juce::Rectangle<float> (area.getX() + inset, std::floor (area.getY()) + 1.0f, area.getWidth() - 2.0f * inset, 1.0f));
    g.setColour (p.panelBorder);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void referenceSurface (juce::Graphics& g, const BrowserPalette& p, juce::Rectangle<float> area)
{
    juce::Path path;
    path.addRoundedRectangle (area, 8.0f);
    g.setColour (p.surface);
    g.fillPath (path);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (p.isLight ? 51 : 6)));
    // Flooring keeps this line on a whole pixel row when the pane lies between rows: a top of
    // 37.25 gives row 38. Its ends are left fractional.
    g.fillRect (juce::Rectangle<float> (area.getX() + 8.0f, std::floor (area.getY()) + 1.0f, area.getWidth() - 16.0f, 1.0f));
    g.setColour (p.surfaceBorder);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

// Paints the reference and the own drawing on separate fresh grounds in each context, then
// requires zero differing pixels, with no tolerance. The context is prepared before draw runs, so
// its clip and origin apply to everything draw lays.
void expectSamePictures (const std::function<void (juce::Graphics&, bool own)>& draw, const juce::String& what)
{
    for (const auto& context : OMBRIX::Testing::drawingContexts())
    {
        const auto paint = [&] (bool own)
        {
            auto image = ground();
            juce::Graphics g (image);
            context.prepare (g);
            draw (g, own);
            return image;
        };
        const auto difference = OMBRIX::Testing::compareImages (paint (false), paint (true));
        EXPECT_EQ (difference.differing, 0) << what << ", " << context.name << ": " << difference.describe();
    }
}
} // namespace

TEST (BrowserDrawing, TheCardItsShadowAndAPaneSurfaceLayTheRenderersPixels)
{
    const juce::Rectangle<float> card { 24.0f, 17.0f, 131.0f, 92.0f };
    for (const auto light : { false, true })
        for (const auto opacity : { 1.0f, 0.4f })
        {
            const auto p = palette (light);
            BrowserCardShadowCache cache;
            {
                // Fills the cache before any comparison, because the reference reads its image
                // directly and the two paints are arguments of one call, whose order the language
                // leaves open. A target of one pixel is enough, as the shadow is rendered at the
                // card's size.
                juce::Image scratch (juce::Image::ARGB, 1, 1, true);
                juce::Graphics g (scratch);
                cache.draw (g, p, card.toNearestInt());
            }
            expectSamePictures (
                [&] (juce::Graphics& g, bool own)
                {
                    // The caller's fill decides the shadow's opacity, as it decides an image's.
                    g.setColour (juce::Colours::black.withAlpha (opacity));
                    own ? drawBrowserCard (g, p, card, &cache) : referenceCard (g, p, card, cache.getImage());
                    // The fractional inset puts the pane at (38.5, 37.25), so its edges cover
                    // pixels partly and the edge blending is compared too.
                    const auto pane = card.reduced (14.5f, 20.25f);
                    own ? drawBrowserPanelSurface (g, p, pane, false) : referenceSurface (g, p, pane);
                },
                juce::String (light ? "light" : "dark") + " palette, caller's opacity " + juce::String (opacity));
        }
}

TEST (BrowserDrawing, TheOverlaysBackdropIsFillAllsAndLeavesTheCardAtFullOpacity)
{
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::TreeOwner owner;
    PresetManager presets (owner.state);
    PresetBrowserOverlay overlay (presets);
    overlay.setSize (181, 127);
    overlay.setCardArea ({ 24, 17, 131, 92 });
    for (auto* child : overlay.getChildren())
        child->setVisible (false);
    overlay.setVisible (true);
    overlay.show();
    // With the timer stopped the fade moves by the single direct call below, so the overlay and
    // the reference use the same alpha in each paint.
    overlay.stopTimer();
    overlay.timerCallback(); // one step into the fade: the backdrop is translucent

    for (const auto performance : { false, true })
    {
        overlay.setPerformanceBackdrop (performance);
        const auto& p = overlay.getBrowserPalette();
        BrowserCardShadowCache cache;
        expectSamePictures (
            [&] (juce::Graphics& g, bool own)
            {
                if (own)
                    return overlay.paint (g);
                const auto a = overlay.getFadeAlpha();
                if (performance)
                {
                    // The vertical wash runs along the middle column of the 181-pixel width, with
                    // a third stop at 0.4 of the height. Each stop's alpha is multiplied by the
                    // fade, as is the horizontal tint laid over it.
                    juce::ColourGradient vertical (juce::Colour::fromFloatRGBA (0.01f, 0.018f, 0.026f, 0.46f * a), 90.5f, 0.0f,
                                                   juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.34f * a), 90.5f, 127.0f, false);
                    vertical.addColour (0.4, juce::Colour::fromFloatRGBA (0.02f, 0.035f, 0.046f, 0.38f * a));
                    g.setGradientFill (vertical);
                    g.fillAll();
                    g.setGradientFill (juce::ColourGradient (juce::Colour::fromFloatRGBA (0.05f, 0.78f, 0.92f, 0.07f * a), 0.0f, 63.5f,
                                                             juce::Colour::fromFloatRGBA (1.0f, 0.43f, 0.08f, 0.055f * a), 181.0f, 63.5f, false));
                    g.fillAll();
                }
                else
                {
                    g.fillAll (p.scrim.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) p.scrim.getAlpha() * a))));
                }
                // The card takes no fade factor: it is drawn in full over a backdrop that is still
                // fading in.
                drawBrowserCard (g, p, { 24.0f, 17.0f, 131.0f, 92.0f }, &cache);
                const auto& layout = overlay.getLayout();
                // An empty hairline would make this part of the comparison pass without drawing
                // anything. ASSERT returns from the function it stands in, which works here
                // because the lambda returns void.
                ASSERT_GT (layout.hairlineX1, layout.hairlineX0);
                // The cap matters before the cast to eight bits: an alpha of 200 times 1.4 is 280,
                // which would wrap to 24.
                g.setColour (p.sheen.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) p.sheen.getAlpha() * 1.4f))));
                g.fillRect (layout.hairlineX0, layout.hairlineY, layout.hairlineX1 - layout.hairlineX0, 1);
            },
            performance ? "performance backdrop" : "scrim");
    }
    // The preset scan must settle before the manager and the tree owner go out of scope at the end
    // of the test.
    EXPECT_TRUE (OMBRIX::Testing::waitForScanToSettle (presets.getIndex()));
}
