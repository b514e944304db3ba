#include "ui/sampleeditor/SampleChrome.h"

#include "ui/lookandfeel/PaletteLookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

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

juce::Array<juce::Colour> insetGrounds (juce::Colour wash)
{
    static constexpr int lightPanels[] { 39, 40, 41, 42, 46 }, darkPanels[] { 21, 22, 24, 25 };
    const auto light = chromeIsLight();
    const auto* const panels = light ? lightPanels : darkPanels;
    const auto panelCount = light ? std::size (lightPanels) : std::size (darkPanels);
    const auto shade = juce::Colours::black.withAlpha (kInsetShadeAlpha);
    juce::Array<juce::Colour> grounds;
    for (const auto under : { false, true })
        for (size_t i = 0; i < panelCount; ++i)
            grounds.add ((under ? chromeColour (panels[i]).overlaidWith (shade) : chromeColour (panels[i])).overlaidWith (wash));
    return grounds;
}

juce::Colour readableInsetText (juce::Colour text, juce::Colour wash, float ratio)
{
    return readableOverEach (text, insetGrounds (wash), ratio);
}

namespace
{
/** The text, or the nearest colour to it that reads at the ratio over every one of the grounds: the
    text made more opaque, else opaque with its lightness moved by the least amount either way (a
    face of middling shades may need a darker text where one ground alone would ask for a lighter
    one); black or white, whichever reads better, when no lightness does. */
juce::Colour readableOverEvery (juce::Colour text, const std::vector<juce::Colour>& grounds, float ratio)
{
    const auto readsOnAll = [&grounds, ratio] (juce::Colour c)
    {
        return std::all_of (grounds.begin(), grounds.end(), [&] (juce::Colour ground)
                            { return contrastRatio (ground.overlaidWith (c), ground) >= ratio; });
    };
    for (int alpha = (int) text.getAlpha(); alpha <= 255; ++alpha)
        if (const auto more = text.withAlpha ((juce::uint8) alpha); readsOnAll (more))
            return more;
    const auto hue = text.getHue(), saturation = text.getSaturationHSL(), lightness = text.getLightness();
    for (int step = 1; step <= 100; ++step)
        for (const auto sign : { -1.0f, 1.0f })
        {
            const auto moved = lightness + sign * 0.01f * (float) step;
            if (moved >= 0.0f && moved <= 1.0f)
                if (const auto c = juce::Colour::fromHSL (hue, saturation, moved, 1.0f); readsOnAll (c))
                    return c;
        }
    const auto worst = [&grounds] (juce::Colour c)
    {
        auto least = 21.0f;
        for (const auto ground : grounds)
            least = juce::jmin (least, contrastRatio (c, ground));
        return least;
    };
    return worst (juce::Colours::white) >= worst (juce::Colours::black) ? juce::Colours::white : juce::Colours::black;
}
} // namespace

juce::Colour readableOnChromeFace (juce::Colour text, float shadowAlpha, std::initializer_list<std::pair<juce::Colour, float>> shades, float ratio)
{
    // The panel's grounds, bare and under a bay's inset shade (a face may sit in either), each under
    // the shadow and each shade.
    const auto unders = insetGrounds();

    // The search reads every ground at every step: its answers are kept by everything they depend
    // on, so that a repaint asks again only what a theme or a state changed.
    juce::uint64 key = 14695981039346656037ull;
    const auto mix = [&key] (juce::uint32 v)
    { key = (key ^ v) * 1099511628211ull; };
    mix (text.getARGB());
    mix ((juce::uint32) juce::roundToInt (shadowAlpha * 10000.0f));
    mix ((juce::uint32) juce::roundToInt (ratio * 10000.0f));
    for (const auto& [shade, alpha] : shades)
    {
        mix (shade.getARGB());
        mix ((juce::uint32) juce::roundToInt (alpha * 10000.0f));
    }
    for (const auto under : unders)
        mix (under.getARGB());
    struct Answer
    {
        juce::uint64 key = 0;
        juce::Colour colour;
    };
    static std::array<Answer, 64> answers;
    static size_t nextAnswer = 0;
    for (const auto& answer : answers)
        if (answer.key == key)
            return answer.colour;

    std::vector<juce::Colour> grounds;
    for (const auto under : unders)
        for (const auto& [shade, alpha] : shades)
            grounds.push_back (under.overlaidWith (atAlpha (juce::Colours::black, shadowAlpha)).overlaidWith (atAlpha (shade, alpha)));
    const auto colour = readableOverEvery (text, grounds, ratio);
    answers[nextAnswer] = { key, colour };
    nextAnswer = (nextAnswer + 1) % answers.size();
    return colour;
}

juce::Colour readableOnChromeButton (juce::Colour text, bool enabled, float ratio)
{
    // The face as drawChamferedChromeButton lays it down: a shadow, then the top, middle and base
    // shades of its gradient, all at a third of their strength when disabled.
    const auto e = enabled ? 1.0f : 0.34f;
    const auto& chrome = getDefaultChromePalette();
    return readableOnChromeFace (text, 0.54f * e,
                                 { { chrome.chromeButtonTop(), 0.64f * e }, { chrome.chromeButtonMid(), 0.78f * e }, { chrome.chromeBase(), 0.98f * e } },
                                 ratio);
}

juce::Colour readableOnChromePanel (juce::Colour text, float ratio)
{
    // The body as drawChromePanel lays it down over its shadow.
    const auto& chrome = getDefaultChromePalette();
    return readableOnChromeFace (text, 0.7f,
                                 { { chrome.chromePanelTop(), 0.88f }, { chrome.chromePanelMid(), 0.98f }, { chrome.chromePanelLower(), 0.98f }, { chrome.chromeBase(), 1.0f } },
                                 ratio);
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
