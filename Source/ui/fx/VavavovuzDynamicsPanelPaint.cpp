/*
 * Paints the panel in layers and keeps two images so that most of the drawing need not be
 * repeated. paint() colours the labels, redraws bodyCache through paintBody when its key changes,
 * and lays it over the base class's frame. At scale 1 it also flattens both into the opaque
 * bodyCore, which serves paints away from the rim and gives the visualizer its background.
 * paintBody draws ground, grid, cards and banner, using the rectangles left by the layout code.
 * Whatever it reads must be covered by the keys, or an old picture stays on screen.
 */
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/FxPanelPaint.h"
#include "ui/fx/DynamicsVisualizer.h"
#include "ui/fx/FxPanelSkin.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/lookandfeel/ChromeDrawing.h"

namespace Vavavovuz
{
namespace
{
// The flat edges at top and bottom are half as wide as the whole figure, and the two points lie at
// the full halfWidth. With halfWidth 41 the edges run from -20.5 to 20.5 around x. Callers pass
// half sizes, not full ones.
juce::Path flatHexagon (float x, float y, float halfWidth, float halfHeight)
{
    juce::Path p;
    p.startNewSubPath (x - halfWidth / 2.0f, y - halfHeight);
    p.lineTo (x + halfWidth / 2.0f, y - halfHeight);
    p.lineTo (x + halfWidth, y);
    p.lineTo (x + halfWidth / 2.0f, y + halfHeight);
    p.lineTo (x - halfWidth / 2.0f, y + halfHeight);
    p.lineTo (x - halfWidth, y);
    p.closeSubPath();
    return p;
}
} // namespace

void VavavovuzDynamicsPanel::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    const float w = (float) juce::jmax (W - 2, 0), h = (float) juce::jmax (H - 2, 0);
    // A panel of 2 pixels or less in either direction has no room for the body, and just the base
    // frame is painted.
    if (w <= 0.0f || h <= 0.0f)
        return VavavovuzFXModuleBase::paint (g);
    // Comes before the label colours below, so that those have the last word.
    applySkinToControls();
    const FxPanelSkin skin (skinPalette());
    const bool light = skin.light;

    // The cast to uint8 selects the withAlpha that counts from 0 to 255; a float would be taken as
    // 0 to 1. 204 is 80 percent.
    const auto primary = light ? skin.textPrimary.withAlpha ((juce::uint8) 219) : juce::Colours::white.withAlpha ((juce::uint8) 204);
    const auto secondary = light ? skin.textSecondary.withAlpha ((juce::uint8) 209) : juce::Colours::white.withAlpha ((juce::uint8) 158);
    choiceCaptions[modeChoice].setColour (juce::Label::textColourId, primary);
    for (auto c : { detectorChoice, bandChoice, clipChoice, qualityChoice })
        choiceCaptions[(size_t) c].setColour (juce::Label::textColourId, secondary);
    for (size_t k = 0; k < (size_t) numKnobs; ++k)
    {
        // These two knobs swap emphasis: a quieter caption and a value in the accent colour.
        const bool amber = k == (size_t) ceiling || k == (size_t) makeup;
        knobCaptions[k].setColour (juce::Label::textColourId, amber ? secondary : primary);
        valueLabels[k].setColour (juce::Label::textColourId, amber ? (light ? skin.controlTextAccent.withAlpha ((juce::uint8) 219) : juce::Colour (0xc2ffb03a))
                                                                   : (light ? skin.controlText.withAlpha ((juce::uint8) 224) : juce::Colour (0xc7c8e8f8)));
    }

    // Everything below the controls depends only on the size, the layout, the mode and the skin: it is
    // drawn once into an image at the screen's scale, and redrawn when one of those changes.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const BodyKey key { W, H, expanded, choiceValue (modeChoice), scale, skin.light, skin.modulePanelTop, skin.modulePanelBase,
                        skin.modulePanelEdge, skin.outline, skin.textSecondary };
    if (! bodyCache.isValid() || ! (key == bodyKey))
    {
        // Sized in physical pixels, so a width of 400 at scale 1.25 gives 500, with at least 1
        // either way. The image starts out clear, which keeps the area outside the rounded corners
        // transparent.
        bodyCache = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) W * scale)), juce::jmax (1, juce::roundToInt ((float) H * scale)), true);
        juce::Graphics cacheGraphics (bodyCache);
        // Lets paintBody work in panel coordinates whatever the scale is; the inverse scale is
        // applied when the image is drawn.
        cacheGraphics.addTransform (juce::AffineTransform::scale (scale));
        paintBody (cacheGraphics);
        bodyKey = key;
    }
    // Used for painting to the screen and for building bodyCore, so that both routes produce the
    // same layers in the same order.
    const auto paintFrameAndBody = [this, scale] (juce::Graphics& target)
    {
        VavavovuzFXModuleBase::paint (target);
        // An image is laid at the current colour's opacity: the frame's last colour would leave the
        // body at a fraction of its own alpha.
        target.setOpacity (1.0f);
        target.drawImageTransformed (bodyCache, juce::AffineTransform::scale (1.0f / scale));
    };
    // Away from the frame's rim the frame and the body over it read nothing of what lies beneath: a
    // paint that stays there lays an opaque image of both, which the renderer copies rather than
    // blends, to the same pixels. The rim, with any pixel that comes out otherwise over a
    // clear and over a white ground, is painted as before.
    auto frameKey = VavavovuzFXModuleBase::bodyKey();
    // The body adds two dependencies to those of the frame: the mode, which sets the accent, and
    // the scale.
    frameKey.add (choiceValue (modeChoice)).add (scale);
    const bool coreChanged = frameKey != coreKey;
    if (coreChanged)
    {
        coreKey = frameKey;
        // Dropped before the test of the scale: at a scale other than 1 it stays invalid, and each
        // paint then takes the full route. bodyCore has one pixel per panel unit, so copying it is
        // exact at scale 1 alone.
        bodyCore = {};
        coreRim = frameRim();
        if (scale == 1.0f)
        {
            const auto over = [&] (juce::Colour ground)
            {
                juce::Image image (juce::Image::ARGB, W, H, true);
                juce::Graphics ig (image);
                ig.fillAll (ground);
                paintFrameAndBody (ig);
                return image;
            };
            const auto overClear = over (juce::Colours::transparentBlack), overWhite = over (juce::Colours::white);
            // Each blend is monotonic in what lies beneath, so a pixel that is the same over both
            // extremes is the same over any ground.
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    if (overClear.getPixelAt (x, y) != overWhite.getPixelAt (x, y))
                        coreRim.add ({ x, y, 1, 1 });
            // The alpha channel can go: a pixel that came out the same over clear and over white
            // is fully opaque, and each one that did not is in coreRim, where this image is not
            // used.
            bodyCore = overClear.convertedToFormat (juce::Image::RGB);
        }
    }
    // The visualiser, where it lies clear of the rim, is handed the part of that image beneath it: it
    // then paints every pixel itself, and its frames no longer repaint the panel.
    const auto under = visualizer->getBounds();
    // An empty rectangle means the visualizer cannot have an opaque ground, because there is no
    // core, it sticks out of the core, or it touches the rim.
    const auto groundFor = bodyCore.isValid() && bodyCore.getBounds().contains (under) && ! coreRim.intersectsRectangle (under)
                               ? under
                               : juce::Rectangle<int>();
    // Sends the ground again when the image was rebuilt, when the visualizer moved, or when its
    // opaque flag no longer agrees with the ground it should have. Without the test each paint
    // would set it anew.
    if (coreChanged || groundFor != groundArea || visualizer->isOpaque() != ! groundFor.isEmpty())
    {
        groundArea = groundFor;
        // The clipped image is a view into bodyCore's pixels with its origin at the visualizer's
        // top left. An invalid image takes the ground away.
        visualizer->setGround (groundFor.isEmpty() ? juce::Image() : bodyCore.getClippedImage (groundFor));
    }
    const auto reachesRim = [&g, this]
    {
        // Looks at the region to be repainted, so a small repaint in the middle can use the fast
        // copy.
        for (const auto& r : coreRim)
            if (g.clipRegionIntersects (r))
                return true;
        return false;
    };
    // A paint that reaches the rim is painted whole: clipped to the rim, an edge there would come out
    // a level apart.
    if (! bodyCore.isValid() || reachesRim())
        return paintFrameAndBody (g);
    // Restores the caller's opacity after the copy.
    const juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    g.drawImageAt (bodyCore, 0, 0);
}

// Each field has to be compared, as one left out would keep an outdated image. The scale is
// compared exactly, because a slight change already alters the image's pixel size.
bool VavavovuzDynamicsPanel::BodyKey::operator== (const BodyKey& o) const noexcept
{
    return width == o.width && height == o.height && expanded == o.expanded && mode == o.mode && scale == o.scale && light == o.light
           && top == o.top && base == o.base && edge == o.edge && outline == o.outline && textSecondary == o.textSecondary;
}

// Draws from back to front: ground, grid, borders, cards, banner and the line beneath it. It runs
// when BodyKey changes, not on each paint, so it can afford long paths.
void VavavovuzDynamicsPanel::paintBody (juce::Graphics& g) const
{
    const int W = getWidth(), H = getHeight();
    const float w = (float) juce::jmax (W - 2, 0), h = (float) juce::jmax (H - 2, 0);
    const FxPanelSkin skin (skinPalette());
    const bool light = skin.light;
    const juce::Rectangle<float> outer (1.0f, 1.0f, w, h);
    // Lies 1.6 pixels inside outer on each side, which leaves a thin band of the first fill
    // visible as an edge.
    const juce::Rectangle<float> inner (2.6f, 2.6f, juce::jmax (w - 3.2f, 0.0f), juce::jmax (h - 3.2f, 0.0f));
    if (light)
    {
        g.setGradientFill (juce::ColourGradient (skin.modulePanelTop.brighter (0.025f), 1.0f, 1.0f, skin.modulePanelBase, w + 1.0f, h + 1.0f, false));
        g.fillRoundedRectangle (outer, 9.0f);
        g.setColour (skin.modulePanelBase.withAlpha ((juce::uint8) 224));
        g.fillRoundedRectangle (inner, 8.0f);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff070d13), 1.0f, 1.0f, juce::Colour (0xff03060b), w + 1.0f, h + 1.0f, false));
        g.fillRoundedRectangle (outer, 9.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfb081018), inner.getTopLeft(), juce::Colour (0xfc03060b), inner.getBottomRight(), false));
        g.fillRoundedRectangle (inner, 8.0f);
    }

    // The hexagon grid: one path for the whole grid keeps the paint within budget.
    const float C = expanded ? 82.0f : 54.0f;
    // Columns are C apart and each hexagon is C wide, so neighbours in a row meet at their points.
    // Rows are 0.72 C apart and the figures 0.58 C high: at 82 that is 59.0 against 47.6, a gap of
    // about 11.5 pixels.
    juce::Path grid;
    for (float x = 25.0f; x < w + 1.0f; x += C)
        for (float y = 47.0f; y < h + 1.0f; y += 0.72f * C)
            grid.addPath (flatHexagon (x, y, C / 2.0f, 0.29f * C));
    // Alphas out of 255: at most 14, about 5 percent, so the grid stays a faint texture behind the
    // cards.
    g.setColour (light ? skin.outline.withAlpha ((juce::uint8) (expanded ? 14 : 9)) : juce::Colours::white.withAlpha ((juce::uint8) (expanded ? 5 : 3)));
    g.strokePath (grid, juce::PathStrokeType (0.55f));

    if (light)
    {
        g.setColour (skin.modulePanelEdge.withAlpha ((juce::uint8) 122));
        g.drawRoundedRectangle (outer, 9.0f, 1.1f);
        g.setColour (skin.outline.withAlpha ((juce::uint8) 82));
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 10));
        g.drawRoundedRectangle (outer, 9.0f, 1.0f);
        g.setColour (juce::Colour (0xc71a2735));
    }
    g.drawRoundedRectangle ({ 3.0f, 3.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f) }, 8.0f, light ? 0.8f : 1.0f);

    // Cards come after the borders and the grid, so their fills cover both; the banner follows.
    drawSectionCards (g);
    drawHeaderBanner (g);

    const auto accent = rivozModeAccent (choiceValue (modeChoice));
    // The line lies just under the banner: expanded the banner ends at 10 + 50 = 60 and the line
    // is at 63, compact it ends at 7 + 40 = 47 and the line is at 49.
    const float E = expanded ? 24.0f : 18.0f, y = expanded ? 63.0f : 49.0f;
    const float L = juce::jmax ((float) W - 2.0f * E, 0.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentWhite, E, y, accent.withAlpha ((juce::uint8) (light ? 66 : 41)), E + L / 2.0f, y, true));
    g.fillRect (juce::Rectangle<float> (E, y, L, 1.0f));
}

void VavavovuzDynamicsPanel::drawSectionCards (juce::Graphics& g) const
{
    if (! expanded)
    {
        // The layout clears this rectangle and fills it in compact mode, so an empty one means
        // there is no card to draw.
        if (! compactCardRect.isEmpty())
            drawSectionCard (g, compactCardRect, "PRIMARY", true);
        return;
    }
    // Matched by index with cardRects as layoutExpanded fills them, so the array needs a title for
    // each card. The first card alone is highlighted and follows the mode's accent.
    const char* const titles[] = { "PRIMARY DYNAMICS", "TIMING", "CHARACTER", "OUTPUT" };
    for (size_t i = 0; i < cardRects.size(); ++i)
        drawSectionCard (g, cardRects[i], titles[i], i == 0);
    if (systemRect.isEmpty())
        return;
    const FxPanelSkin skin (skinPalette());
    const auto s = systemRect.toFloat();
    const auto path = OMBRIX::UI::makeChamferedRectPath (s, 8.0f);
    g.setGradientFill (juce::ColourGradient (skin.light ? skin.modulePanelTop.withAlpha ((juce::uint8) 194) : juce::Colour (0xc7081018), s.getTopLeft(),
                                             skin.light ? skin.modulePanelBase.withAlpha ((juce::uint8) 219) : juce::Colour (0xf003060b), s.getBottomRight(), false));
    g.fillPath (path);
    g.setColour (skin.light ? skin.outline.withAlpha ((juce::uint8) 97) : juce::Colour (0x851a2735));
    g.strokePath (path, juce::PathStrokeType (0.85f));
    g.setColour (skin.light ? skin.textSecondary.withAlpha ((juce::uint8) 184) : juce::Colour (0x99c8e8f8));
    g.setFont (orbitronFont (8.2f, true));
    // The cap of 70 matches the width that layoutExpanded sets aside at the head of the strip; a
    // wider text would run into the clip caption.
    g.drawFittedText ("SYSTEM", { systemRect.getX() + 14, systemRect.getY(), juce::jmin (juce::jmax (systemRect.getWidth() - 28, 0), 70), systemRect.getHeight() },
                      juce::Justification::centredLeft, 1, 0.7f);
}

void VavavovuzDynamicsPanel::drawSectionCard (juce::Graphics& g, juce::Rectangle<int> card, const juce::String& title, bool highlighted) const
{
    // A card squeezed to nothing in a small panel is left out, title and bar included.
    if (card.getWidth() < 1 || card.getHeight() < 1)
        return;
    const FxPanelSkin skin (skinPalette());
    const auto accent = highlighted ? rivozModeAccent (choiceValue (modeChoice)) : juce::Colour (0xff35e7ff);
    const auto r = card.toFloat();
    const auto path = OMBRIX::UI::makeChamferedRectPath (r, expanded ? 9.0f : 7.0f);
    g.setGradientFill (juce::ColourGradient (skin.light ? skin.modulePanelTop.withAlpha ((juce::uint8) 209) : juce::Colour (0xdb081018), r.getTopLeft(),
                                             skin.light ? skin.modulePanelBase.withAlpha ((juce::uint8) 235) : juce::Colour (0xf203060b), r.getBottomRight(), false));
    g.fillPath (path);
    g.setColour (skin.light ? skin.outline.withAlpha ((juce::uint8) 107) : juce::Colour (0xa81a2735));
    g.strokePath (path, juce::PathStrokeType (0.9f));
    // A strip 2 pixels high along the top of the card, inset by 1 at each side, which fades out
    // from left to right.
    const juce::Rectangle<float> bar (r.getX() + 1.0f, r.getY() + 2.0f, juce::jmax (r.getWidth() - 2.0f, 0.0f), 2.0f);
    g.setGradientFill (juce::ColourGradient (accent.withAlpha ((juce::uint8) (skin.light ? 82 : 61)), bar.getTopLeft(), juce::Colours::transparentWhite, bar.getTopRight(), false));
    g.fillRect (bar);
    g.setColour (accent.withAlpha ((juce::uint8) (skin.light ? 245 : 235)));
    g.setFont (orbitronFont (8.0f, true));
    // Compact cards gain a pixel of text width at each side: a card 300 wide gives the title 282
    // instead of 280. The title box ends 17 pixels down, above the point where either layout
    // starts its knobs.
    const int c = expanded ? 0 : 1;
    g.drawFittedText (title, { card.getX() + 10 - c, card.getY() + 4, juce::jmax (card.getWidth() - 20 + 2 * c, 0), 13 }, juce::Justification::centredLeft, 1, 0.62f);
}

// The one source of the banner's place for its title and its drawing. layoutContent repeats the
// same top and height for the buttons, so a change here belongs there too.
juce::Rectangle<float> VavavovuzDynamicsPanel::bannerRect() const
{
    const int W = getWidth();
    if (expanded)
        return { 18.0f, 10.0f, (float) (W - 36), 50.0f };
    return { 10.0f, 7.0f, (float) (W - 20), W < 340 ? 36.0f : 40.0f };
}

// Picks the longest title that fits the width beside the emblem. In compact mode a panel 320 wide
// leaves 196.2 and gets the full title, 300 leaves 176.2 and gets the middle one, and 240 leaves
// 116.2 and gets the shortest.
juce::String VavavovuzDynamicsPanel::bannerTitle() const
{
    if (expanded)
        return "RIVOZ DYNAMICS";
    const auto banner = bannerRect();
    const bool narrow = getWidth() < 340;
    const float s = narrow ? 22.0f : 25.0f;
    const float emblemRight = banner.getX() + 0.22f * s + s;
    const float textX = emblemRight + (narrow ? 6.0f : 7.0f);
    // Keeps the text clear of the three header buttons. In a compact panel that is not narrow they
    // begin 15 + 3 * 19 + 2 * 5 = 82 from the panel's right edge, which is 72 from the banner's.
    const float textW = juce::jmax (banner.getRight() - (narrow ? 64.0f : 73.0f) - textX - 7.0f, 36.0f);
    return textW >= 178.0f ? "RIVOZ DYNAMICS" : textW >= 118.0f ? "RIVOZ DYN"
                                                                : "RIVOZ";
}

void VavavovuzDynamicsPanel::drawHeaderBanner (juce::Graphics& g) const
{
    const auto b = bannerRect();
    // Below this width the whole banner is left out, emblem and title too: a compact panel under
    // 200 wide, or an expanded one under 216.
    if (b.getWidth() < 180.0f)
        return;
    const FxPanelSkin skin (skinPalette());
    const int mode = choiceValue (modeChoice);
    const auto A = rivozModeAccent (mode);
    const auto S = juce::Colour (mode == 4 ? 0xffff4a3a : 0xffffb03a);
    const bool narrow = getWidth() < 340;

    const auto shell = OMBRIX::UI::makeChamferedRectPath (b, expanded ? 14.0f : 11.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (skin.light ? 0xf6081018 : 0xf0081018), b.getTopLeft(), juce::Colour (skin.light ? 0xfb03060b : 0xf703060b),
                                             b.getBottomRight(), false));
    g.fillPath (shell);
    g.setColour (skin.light ? A.withAlpha ((juce::uint8) 76) : juce::Colours::white.withAlpha ((juce::uint8) 9));
    g.strokePath (shell, juce::PathStrokeType (skin.light ? 1.05f : 1.0f));
    const auto innerPath = OMBRIX::UI::makeChamferedRectPath (b.reduced (2.0f), expanded ? 11.0f : 8.5f);
    g.setColour (skin.light ? skin.modulePanelEdge.withAlpha ((juce::uint8) 107) : juce::Colour (0x991a2735));
    g.strokePath (innerPath, juce::PathStrokeType (0.8f));

    const float pad = expanded ? 30.0f : 24.0f;
    // Two coloured strips share the bottom edge. The first covers 62 percent of L and the second
    // starts at 60, so they overlap: with L = 300 the first ends at 186 and the second begins at
    // 180, which hides the seam.
    const float left = b.getX() + pad, L = juce::jmax (b.getWidth() - 2.0f * pad, 0.0f), mid = left + L / 2.0f, ry = b.getBottom() - 2.0f;
    g.setGradientFill (juce::ColourGradient (A.withAlpha ((juce::uint8) 0), left, ry, A.withAlpha ((juce::uint8) 87), mid - 15.0f, ry, true));
    g.fillRect (juce::Rectangle<float> (left, ry, juce::jmax (0.62f * L, 0.0f), 2.0f));
    g.setGradientFill (juce::ColourGradient (S.withAlpha ((juce::uint8) 0), mid, ry, S.withAlpha ((juce::uint8) 92), left + L, ry, false));
    g.fillRect (juce::Rectangle<float> (left + 0.6f * L, ry, juce::jmax (left + L - (left + 0.6f * L), 0.0f), 2.0f));

    // Drawn before the emblem and the text, so that both lie over the pattern.
    drawHexStrip (g, b.reduced (4.0f));

    const float s = expanded ? 32.0f : (narrow ? 22.0f : 25.0f);
    // Its left inset grows with its size; the same 0.22 s enters emblemRight below, where the text
    // is placed from.
    drawRivozEmblem (g, { b.getX() + 0.22f * s, b.getCentreY() - s / 2.0f, s, s });

    const float emblemRight = b.getX() + 0.22f * s + s;
    g.setColour (skin.light ? A.brighter (0.08f).withAlpha (1.0f) : A);
    if (expanded)
    {
        const float textX = emblemRight + 12.0f;
        const float textW = juce::jmax (b.getRight() - 118.0f - textX - 14.0f, 36.0f);
        const float textY = b.getY() + 8.0f, textH = b.getHeight() - 12.0f;
        // The title takes up to 24 pixels and the subtitle the rest: the banner's 50 less 12 gives
        // 38, so 24 and 14.
        const float titleH = juce::jmin (textH, 24.0f);
        g.setFont (orbitronFont (21.0f, true));
        g.drawFittedText ("RIVOZ DYNAMICS", juce::Rectangle<float> (textX, textY, textW, titleH).toNearestInt(), juce::Justification::centredLeft, 1, 0.68f);
        g.setColour (juce::Colour (0xffc8e8f8).withAlpha ((juce::uint8) (skin.light ? 189 : 140)));
        g.setFont (orbitronFont (9.5f, true));
        g.drawFittedText ("VAVAVOVUZ SHIELD PROCESSOR", juce::Rectangle<float> (textX, textY + titleH, textW, textH - titleH).toNearestInt(),
                          juce::Justification::centredLeft, 1, 0.6f);
    }
    else
    {
        // These widths repeat the sum in bannerTitle(). If one changes without the other, the
        // title is chosen for a width it does not get.
        const float textX = emblemRight + (narrow ? 6.0f : 7.0f);
        const float textW = juce::jmax (b.getRight() - (narrow ? 64.0f : 73.0f) - textX - 7.0f, 36.0f);
        g.setFont (orbitronFont (narrow ? 13.6f : 15.2f, true));
        g.drawFittedText (bannerTitle(), juce::Rectangle<float> (textX, b.getY() + 5.0f, textW, b.getHeight() - 9.0f).toNearestInt(),
                          juce::Justification::centredLeft, 1, 0.64f);
    }
}

void VavavovuzDynamicsPanel::drawRivozEmblem (juce::Graphics& g, juce::Rectangle<float> square) const
{
    const auto A = rivozModeAccent (choiceValue (modeChoice));
    const float s = square.getWidth();
    const float x1 = square.getX() + 1.0f, y1 = square.getY() + 1.0f;
    // The corner cut scales with the emblem: a square of 32 gives sides of 30 and a cut of 6.6.
    const float bw = juce::jmax (s - 2.0f, 0.0f), bh = bw, k = 0.22f * bw;
    const auto octagon = OMBRIX::UI::makeChamferedRectPath ({ x1, y1, bw, bh }, k);
    g.setGradientFill (juce::ColourGradient (A.withAlpha ((juce::uint8) 51), x1, y1, juce::Colour (0x1a03060b), x1 + bw, y1 + bh, false));
    g.fillPath (octagon);
    g.setColour (A.withAlpha ((juce::uint8) 31));
    // The wide, faint stroke goes under the thin, stronger one and reads as a glow around it.
    g.strokePath (octagon, juce::PathStrokeType (4.0f));
    g.setColour (A.withAlpha ((juce::uint8) 133));
    g.strokePath (octagon, juce::PathStrokeType (1.0f));

    // The fractions centre the triangle in the octagon: 0.24 + 0.52 + 0.24 across and 0.18 + 0.64
    // + 0.18 down.
    const float left = x1 + 0.24f * bw, top = y1 + 0.18f * bh, tw = 0.52f * bw, th = 0.64f * bh;
    const juce::Point<float> apex (left + tw / 2.0f, top), right (left + tw, top + th), base (left, top + th);
    juce::Path triangle;
    triangle.addTriangle (apex, right, base);
    g.setGradientFill (juce::ColourGradient (A.brighter (0.22f), apex, A.darker (0.18f), { apex.x, top + th }, false));
    g.fillPath (triangle);
    g.setColour (A.brighter (0.45f).withAlpha ((juce::uint8) 158));
    g.strokePath (triangle, juce::PathStrokeType (0.9f));
    // The dots on the corners follow the emblem's size but keep a visible minimum: 32 gives 1.92,
    // while 25 would give 1.5 and is raised to 1.7.
    const float d = juce::jmax (0.06f * s, 1.7f);
    g.setColour (A.withAlpha ((juce::uint8) 153));
    for (const auto p : { apex, right, base })
        g.fillEllipse (p.x - d / 2.0f, p.y - d / 2.0f, d, d);
}

void VavavovuzDynamicsPanel::drawHexStrip (juce::Graphics& g, juce::Rectangle<float> r) const
{
    const float hw = expanded ? 55.0f : 39.0f, hh = expanded ? 31.9f : 22.62f;
    // Starts past the emblem and, when expanded, further right beside the title, and stops 98
    // short of the right end, where the buttons are. A compact panel needs more than 200 pixels of
    // width to show any of it, an expanded one more than 507.
    const float x0 = r.getX() + (expanded ? 365.0f : 74.0f), end = r.getRight() - 98.0f;
    if (end <= x0)
        return;
    const float cy = r.getCentreY() - 1.0f;
    const bool light = FxPanelSkin (skinPalette()).light;
    juce::Path strip;
    // The step is smaller than a hexagon's width, so neighbours overlap: compact they are 39 wide
    // and about 32 apart.
    for (float v = x0; v < end; v += 0.82f * hw)
    {
        // Every second column sits lower by 0.18 hh, about 5.7 pixels when expanded, which
        // staggers the row.
        const int column = (int) ((v - x0) / (0.82f * hw));
        strip.addPath (flatHexagon (v, cy + (column % 2 != 0 ? 0.18f * hh : 0.0f), hw / 2.0f, hh / 2.0f));
    }
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (light ? (expanded ? 8 : 6) : (expanded ? 9 : 7))));
    g.strokePath (strip, juce::PathStrokeType (0.7f));
}
} // namespace Vavavovuz
