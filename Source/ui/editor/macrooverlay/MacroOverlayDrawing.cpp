// What the macro column and its orbs draw: the rounded panel with its hex
// grid (cached as an image per size and colour), vignette and title bar,
// and each orb's hexagonal body, value arc and glow, inner disc, position
// dot, drag handle and name strip. Colours come from the governing skin at
// every paint.
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/PaletteLookup.h"

namespace OMBRIX::UI
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float arcStart = 0.75f * pi;
constexpr float arcSweep = 1.5f * pi;

/** An orb's size, its knob's centre and radius: the knob sits above the 16 px name strip. */
struct OrbShape
{
    explicit OrbShape (const juce::Component& orb)
        : W ((float) orb.getWidth()), H ((float) orb.getHeight()), h (juce::jmax (0.0f, H - 16.0f)), cx (W * 0.5f), cy (h * 0.5f),
          R (juce::jmin (h, W) * 0.7f * 0.5f)
    {
    }

    float W, H, h, cx, cy, R;
};

juce::Path arc (float cx, float cy, float radius, float from, float to)
{
    juce::Path p;
    p.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
    return p;
}

/** The panel's vignette at its edges, where it is darkest (lightest on a light skin). */
juce::Colour vignetteEdge (const SkinPalette& skin)
{
    const auto& k = skin.strip;
    return skin.isLight() ? k[17].withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) k[17].getAlpha() * 1.15f)))
                          : juce::Colour (0x80000000);
}

/** Text in the skin's colour, or the nearest shade of it that reads on the column's panel wherever
    it lies: the panel's colour over the editor's background (which shows through a translucent
    panel), under the vignette or clear of it, then any fill laid over the panel there. */
juce::Colour readableOnPanel (juce::Colour text, const juce::Component& column, const SkinPalette& skin, juce::Colour fill = {})
{
    const auto* look = dynamic_cast<const CustomLookAndFeel*> (&column.getLookAndFeel());
    const auto beneath = look != nullptr ? look->getBasePalette().background.withAlpha ((juce::uint8) 255) : juce::Colours::black;
    const auto panel = beneath.overlaidWith (skin.strip[15]);
    const auto clear = panel.overlaidWith (fill);
    const auto edge = panel.overlaidWith (vignetteEdge (skin)).overlaidWith (fill);
    // The grid's lines and the vignette's gradient lie under the text too: a little above the
    // readable ratio keeps it readable on them.
    constexpr float ratio = kReadableContrast + 0.15f;
    return readableOn (readableOn (text, clear, ratio), edge, ratio);
}
} // namespace

void MasterMacroOverlay::paint (juce::Graphics& g)
{
    const auto& skin = skinPaletteFor (this);
    CachedLayer::Key key;
    key.addColours (skin.strip).add (skin.isLight());
    for (const auto& orb : orbs)
        key.add (orb->getBounds()).add (orb->isVisible());

    // The rounded corners and the anti-aliased rim let the ground through: they are painted directly.
    const auto W = getWidth(), H = getHeight();
    const auto c = juce::jmin (4, W, H);
    juce::RectangleList<int> rim (getLocalBounds());
    rim.subtract (getLocalBounds().reduced (1));
    for (const auto& corner : { juce::Point<int> (0, 0), { W - c, 0 }, { 0, H - c }, { W - c, H - c } })
        rim.add ({ corner.x, corner.y, c, c });

    panelLayer.paint (
        g, getLocalBounds(), key,
        [this] (juce::Graphics& layer)
        {
            paintPanel (layer);
            // Each orb's body and track, under everything the orb paints itself.
            for (const auto& orb : orbs)
            {
                if (! orb->isVisible())
                    continue;
                juce::Graphics::ScopedSaveState state (layer);
                layer.setOrigin (orb->getPosition());
                if (layer.reduceClipRegion (orb->getLocalBounds()))
                    orb->paintBody (layer);
            }
        },
        rim, panelAlphaOverGround (skin));
    orbBodiesPainted = true;
}

void MasterMacroOverlay::paintOverChildren (juce::Graphics&)
{
    orbBodiesPainted = false;
}

juce::uint8 MasterMacroOverlay::panelAlphaOverGround (const SkinPalette& skin) const
{
    // The panel's colour lets a little of the ground through. The column lies over the editor's
    // background: where each of its channels is below 256 / (256 - alpha) its share rounds to
    // nothing, and the panel may be blitted as drawn over a clear image.
    const auto alpha = skin.strip[15].getAlpha();
    const auto* look = dynamic_cast<const CustomLookAndFeel*> (&getLookAndFeel());
    if (look == nullptr)
        return 255;
    const auto ground = look->getBasePalette().background;
    const auto share = 256 - (int) alpha;
    for (const auto channel : { ground.getRed(), ground.getGreen(), ground.getBlue() })
        if ((int) channel * share >= 256)
            return 255;
    return ground.isOpaque() ? alpha : (juce::uint8) 255;
}

void MasterMacroOverlay::paintPanel (juce::Graphics& g)
{
    const auto& skin = skinPaletteFor (this);
    const auto& k = skin.strip;
    const auto light = skin.isLight();
    const auto W = (float) getWidth(), H = (float) getHeight();

    g.setColour (k[15]);
    g.fillRoundedRectangle (0.0f, 0.0f, W, H, 4.0f);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (getLocalBounds());

        // The grid depends only on the size and two colours: drawn once, then reused.
        if (gridCache.getWidth() != getWidth() || gridCache.getHeight() != getHeight() || gridLine != k[17] || gridHighlight != k[18])
        {
            gridLine = k[17];
            gridHighlight = k[18];
            gridCache = juce::Image (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
            juce::Graphics cg (gridCache);
            const auto rowShift = 20.0f * std::sqrt (3.0f);
            for (auto y = 0.0f; y < H + 40.0f; y += 30.0f)
                for (auto x = ((int) (y / 30.0f) % 2 != 0) ? rowShift : 0.0f; x < W + rowShift; x += 2.0f * rowShift)
                {
                    juce::Path hexagon;
                    hexagon.addPolygon ({ x, y }, 6, 20.0f, 0.0f);
                    cg.setColour (gridLine);
                    cg.strokePath (hexagon, juce::PathStrokeType (1.0f));
                    cg.setColour (gridHighlight);
                    cg.strokePath (hexagon, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.5f, 0.5f));
                }
        }
        // Scaled up, the grid is resampled, and the vignette is a gradient worked out per pixel:
        // each is one drawing, kept at the pixel scale and blitted while its size and colours stay.
        // The grid has always been laid at the panel colour's opacity, the colour set last.
        CachedLayer::Key gridKey;
        gridKey.add (gridLine).add (gridHighlight).add ((int) k[15].getAlpha());
        gridLayer.paint (g, getLocalBounds(), gridKey,
                         [this, panel = k[15]] (juce::Graphics& layer)
                         {
                             layer.setColour (panel);
                             layer.drawImageAt (gridCache, 0, 0);
                         });

        const auto edge = vignetteEdge (skin);
        CachedLayer::Key vignetteKey;
        vignetteKey.add (edge);
        vignetteLayer.paint (g, getLocalBounds(), vignetteKey,
                             [edge, W, H] (juce::Graphics& layer)
                             {
                                 layer.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), W * 0.5f, H * 0.5f, edge, 0.0f, 0.0f, true));
                                 layer.fillRoundedRectangle (0.0f, 0.0f, W, H, 4.0f);
                             });
    }

    g.setColour (k[16]);
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, W - 2.0f), juce::jmax (0.0f, H - 2.0f), 4.0f, 1.0f);

    const auto t = juce::jmin (H, 24.0f);
    g.setColour (k[19]);
    g.fillRect (0.0f, 0.0f, W, t);
    if (W > 0.0f)
    {
        g.setColour (light ? k[20] : juce::Colour (0x80000000));
        g.fillRect (0, (int) t, getWidth(), 1);
        g.setColour (k[21]);
        g.fillRect (0, (int) t + 1, getWidth(), 1);
    }

    g.setColour (readableOnPanel (k[22], *this, skin, k[19]));
    g.setFont (ombrix::makeRajdhaniFontKerned (12.0f, juce::Font::bold, 0.15f));
    g.drawText ("MACRO // MATRIX", juce::Rectangle<float> (0.0f, 0.0f, W, t), juce::Justification::centred, true);
}

void MasterMacroOverlay::MacroOrb::paintBody (juce::Graphics& g) const
{
    const auto& skin = skinPaletteFor (owner);
    const auto& k = skin.strip;
    const auto light = skin.isLight();
    const OrbShape shape (*this);
    const auto [W, H, h, cx, cy, R] = shape;

    juce::Path body;
    for (int v = 0; v < 6; ++v)
    {
        const auto a = (float) v * pi / 3.0f;
        const juce::Point<float> p (cx + R * std::sin (a), cy - R * std::cos (a));
        if (v == 0)
            body.startNewSubPath (p);
        else
            body.lineTo (p);
    }
    body.closeSubPath();
    const auto base = light ? k[0] : k[3];
    g.setGradientFill (juce::ColourGradient (light ? lifted (base, 0.03f) : lifted (base, 0.05f), 0.0f, 0.0f,
                                             light ? lowered (base, 0.08f) : lowered (base, 0.1f), W, h, false));
    g.fillPath (body);
    g.setColour (k[24]);
    g.strokePath (body, juce::PathStrokeType (0.8f));

    const auto trackWidth = 0.11f * R;
    g.setColour (k[23]);
    g.strokePath (arc (cx, cy, 0.82f * R, arcStart, arcStart + arcSweep),
                  juce::PathStrokeType (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

void MasterMacroOverlay::MacroOrb::paint (juce::Graphics& g)
{
    if (! owner->orbBodiesPainted)
        paintBody (g); // painted on its own, without the column's layer under it

    const auto& skin = skinPaletteFor (owner);
    const auto& k = skin.strip;
    const auto light = skin.isLight();
    const OrbShape shape (*this);
    const auto [W, H, h, cx, cy, R] = shape;
    const auto trackWidth = 0.11f * R;

    const juce::Colour mc (macroColours[(size_t) (index % 8)]);
    const auto c1 = light ? k[8] : mc;
    const auto rings = owner->showColoredRings && ! light;
    const auto c2 = rings ? mc : k[8];

    if (displayedValue > 0.001f)
    {
        const auto valueArc = arc (cx, cy, 0.82f * R, arcStart, arcStart + displayedValue * arcSweep);
        g.setColour (c2);
        g.strokePath (valueArc, juce::PathStrokeType (trackWidth * 0.7f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
        float glow = -1.0f;
        if (rings)
            glow = 0.2f + 0.4f * pulse;
        else if (pulse > 0.01f)
            glow = light ? 0.28f * pulse : 0.2f + 0.4f * pulse;
        if (glow >= 0.0f)
        {
            g.setColour (c2.withAlpha (juce::jlimit (0.0f, 1.0f, glow)));
            g.strokePath (valueArc, juce::PathStrokeType (trackWidth * 1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }

    const auto r2 = 0.82f * R - 0.132f * R;
    g.setGradientFill (juce::ColourGradient (lifted (k[3], 0.1f), cx, cy, lowered (k[3], 0.2f), cx, cy + r2, true));
    g.fillEllipse (cx - r2, cy - r2, 2.0f * r2, 2.0f * r2);
    g.setColour (k[25]);
    g.drawEllipse (cx - r2, cy - r2, 2.0f * r2, 2.0f * r2, 1.0f);

    const auto theta = arcStart + displayedValue * arcSweep;
    const juce::Point<float> dot (cx + 0.75f * r2 * std::cos (theta - pi * 0.5f), cy + 0.75f * r2 * std::sin (theta - pi * 0.5f));
    const auto shadow = 0.08f * R, spot = 0.048f * R;
    g.setColour (juce::Colour (0x99000000));
    g.fillEllipse (dot.x - shadow * 0.5f, dot.y - shadow * 0.5f, shadow, shadow);
    g.setColour (lifted (c2, 0.5f));
    g.fillEllipse (dot.x - spot * 0.5f, dot.y - spot * 0.5f, spot, spot);

    const auto handle = handleArea();
    g.setColour (k[26]);
    g.fillEllipse (handle);
    g.setColour (k[27]);
    g.drawEllipse (handle, 1.0f);
    g.setColour (c1.withAlpha (juce::jlimit (0.0f, 1.0f, 0.4f + 0.6f * handleHover)));
    g.drawEllipse (handle.getX() + 1.0f, handle.getY() + 1.0f, 8.0f, 8.0f, 1.5f);
    g.setColour (c1.withAlpha (juce::jlimit (0.0f, 1.0f, (light ? 0.12f : 0.2f) + 0.9f * handleHover)));
    g.fillEllipse (handle.getX() + 3.5f, handle.getY() + 3.5f, 3.0f, 3.0f);

    if (nameEditor.isVisible())
        return;
    g.setFont (ombrix::makeRajdhaniFont (11.0f, juce::Font::bold));
    const juce::Rectangle<int> strip (0, juce::roundToInt (H - 16.0f), juce::roundToInt (W), 16);
    const auto showsValue = OmbrixNativeReadoutOverlay::readoutMode == ReadoutMode::Legacy && owner->legacyDynamicValues
                            && ((hovered && ! overHandle) || dragging);
    if (showsValue)
    {
        g.setColour (c2);
        g.drawFittedText (juce::String ((int) (slot->value * 100.0f)) + "%", strip, juce::Justification::centred, 1, 0.0f);
    }
    else
    {
        g.setColour (readableOnPanel (k[28], *owner, skin));
        g.drawFittedText (slot->label, strip, juce::Justification::centred, 1, 0.85f);
    }
}
} // namespace OMBRIX::UI
