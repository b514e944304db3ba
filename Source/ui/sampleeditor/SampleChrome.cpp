#include "ui/sampleeditor/SampleChrome.h"

#include "ui/lookandfeel/PaletteLookup.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
// The chrome palette's visualiser palette fills its first 21 places; the list holds the rest.
constexpr int kFirstListEntry = 21;
constexpr int kStrengthEntry = 44;

juce::Rectangle<float> clampedSize (float x, float y, float w, float h)
{
    return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
}

void outline (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour c, float thickness = 1.0f)
{
    g.setColour (c);
    g.drawRoundedRectangle (clampedSize (r.getX(), r.getY(), r.getWidth(), r.getHeight()), juce::jmax (0.0f, corner), thickness);
}
} // namespace

juce::Colour chromeColour (int entry)
{
    const auto& p = getDefaultChromePalette();
    const auto index = juce::jlimit (kFirstListEntry, kFirstListEntry + 54, entry) - kFirstListEntry;
    jassert (entry != kStrengthEntry);
    return p.extra[(size_t) index];
}

juce::Colour readableChromeText (juce::Colour text, float ratio)
{
    // The panel's gradient and its field's, as the panel paints them on a light skin or a dark one.
    if (chromeIsLight())
        return readableOver (text, { chromeColour (39), chromeColour (40), chromeColour (41), chromeColour (42), chromeColour (46) }, ratio);
    return readableOver (text, { chromeColour (21), chromeColour (22), chromeColour (24), chromeColour (25) }, ratio);
}

float chromeStrength()
{
    return getDefaultChromePalette().extraLevel;
}

bool chromeIsLight()
{
    return activeChromeIsLight();
}

void drawChromeBezel (juce::Graphics& g, juce::Rectangle<float> area, float c, float s)
{
    const bool light = chromeIsLight();
    const auto x = area.getX(), y = area.getY(), w = juce::jmax (0.0f, area.getWidth()), h = juce::jmax (0.0f, area.getHeight());
    const auto body = clampedSize (x, y, w, h);

    g.setColour (atAlpha (juce::Colours::black, (light ? 0.18f : 0.48f) * s));
    g.fillRoundedRectangle (body.translated (0.0f, light ? 2.0f : 2.5f), c + 1.0f);

    juce::ColourGradient gradient;
    if (light)
    {
        gradient = { atAlpha (chromeColour (45), 0.98f * s), x + w / 2, y, atAlpha (chromeColour (46), s), x + w / 2, y + h, false };
        gradient.addColour (0.42, atAlpha (chromeColour (45).interpolatedWith (chromeColour (46), 0.28f), 0.99f * s));
    }
    else
    {
        gradient = { atAlpha (chromeColour (25), 0.72f * s), x + w / 2, y, atAlpha (chromeColour (21), s), x + w / 2, y + h, false };
        gradient.addColour (0.40, atAlpha (chromeColour (24), 0.88f * s));
        gradient.addColour (0.74, atAlpha (chromeColour (22), 0.98f * s));
    }
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (body, c);

    outline (g, { x + 1, y + 2, w - 2, h - 2 }, c - 1, light ? atAlpha (chromeColour (43), 0.34f * s) : atAlpha (juce::Colours::black, 0.42f * s));
    outline (g, { x + 0.5f, y + 0.5f, w - 1, h - 1 }, c, atAlpha (juce::Colours::white, (light ? 0.42f : 0.042f) * s));
    g.setColour (atAlpha (juce::Colours::white, (light ? 0.34f : 0.045f) * s));
    g.drawLine (x + c, y + 1, x + w - c, y + 1, 1.0f);
}

void drawGlowFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour k, bool highlighted, float c, float s)
{
    drawChromeBezel (g, area, c, s);
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (highlighted)
    {
        g.setColour (atAlpha (k, 0.05f * s));
        g.fillRoundedRectangle (clampedSize (x + 2, y + 2, w - 4, h - 4), juce::jmax (c - 2.0f, 2.0f));
        g.setColour (atAlpha (k, 0.44f * s));
        g.drawLine (x + c, y + 1.5f, x + w - c, y + 1.5f, 1.15f);
    }
    outline (g, { x + 0.75f, y + 0.75f, w - 1.5f, h - 1.5f }, c, atAlpha (k, (highlighted ? 0.18f : 0.055f) * s),
             highlighted ? 1.0f : 0.75f);
}

namespace
{
// The mesh's cells as one path, for an area at the origin.
juce::Path hexMeshPath (float w, float h, float c)
{
    const auto root3 = std::sqrt (3.0f);
    const auto rowPitch = 0.75f * c;
    juce::Path cells;
    for (auto rowY = -c; rowY < h + c; rowY += rowPitch)
    {
        const auto row = (int) (rowY / rowPitch);
        for (auto cx = -root3 / 2 * c + ((row % 2) != 0 ? root3 / 4 * c : 0.0f); cx < w + root3 / 2 * c; cx += root3 * c)
        {
            for (int i = 0; i < 6; ++i)
            {
                const auto angle = juce::degreesToRadians (60.0f * (float) i);
                const juce::Point<float> p (cx + std::sin (angle) * c / 2, rowY - std::cos (angle) * c / 2);
                if (i == 0)
                    cells.startNewSubPath (p);
                else
                    cells.lineTo (p);
            }
            cells.closeSubPath();
        }
    }
    return cells;
}

// A painted mesh, kept by everything that changes its pixels: a panel's texture is drawn once per
// size rather than stroked cell by cell on every paint.
struct CachedMesh
{
    int width = 0, height = 0;
    float cell = 0.0f, opacity = 0.0f, scale = 0.0f;
    juce::Image image;
};

const juce::Image& meshImage (int width, int height, float cell, float opacity, float scale)
{
    static std::vector<CachedMesh> cache;
    for (const auto& m : cache)
        if (m.width == width && m.height == height && m.cell == cell && m.opacity == opacity && m.scale == scale)
            return m.image;

    CachedMesh m { width, height, cell, opacity, scale,
                   juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) width * scale)),
                                juce::jmax (1, juce::roundToInt ((float) height * scale)), true) };
    {
        juce::Graphics g (m.image);
        g.addTransform (juce::AffineTransform::scale (scale));
        const auto cells = hexMeshPath ((float) width, (float) height, cell);
        g.setColour (atAlpha (juce::Colours::black, 0.3f * opacity));
        g.strokePath (cells, juce::PathStrokeType (1.0f));
        g.setColour (atAlpha (juce::Colours::white, 0.04f * opacity));
        g.strokePath (cells, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.5f, 0.5f));
    }
    constexpr size_t kMostMeshes = 12;
    if (cache.size() >= kMostMeshes)
        cache.erase (cache.begin());
    cache.push_back (std::move (m));
    return cache.back().image;
}
} // namespace

void drawHexMesh (juce::Graphics& g, juce::Rectangle<float> area, float opacity, float cellSize)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f || opacity <= 0.0f)
        return;

    const auto whole = area.toNearestInt();
    if (whole.isEmpty())
        return;
    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto& image = meshImage (whole.getWidth(), whole.getHeight(), juce::jlimit (8.0f, 24.0f, cellSize), juce::jmin (opacity, 1.0f), scale);
    g.drawImage (image, whole.toFloat());
}

void drawIndicatorLamp (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour k, bool lit)
{
    const auto m = lit ? 1.0f : 0.36f;
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    g.setColour (atAlpha (juce::Colours::black, 0.52f));
    g.fillEllipse (clampedSize (x - 1.8f, y - 1, w + 3.6f, h + 3.6f));
    g.setColour (atAlpha (k, 0.18f * m));
    g.fillEllipse (clampedSize (x - 3, y - 3, w + 6, h + 6));
    g.setColour (atAlpha (k, 0.86f * m));
    g.fillEllipse (clampedSize (x, y, w, h));
    g.setColour (atAlpha (juce::Colours::white, 0.22f * m));
    g.fillEllipse (clampedSize (x + 0.11f * w, y + 0.23f * w - 0.12f * h, 0.54f * w, h - 0.46f * w));
}
} // namespace OMBRIX::UI
