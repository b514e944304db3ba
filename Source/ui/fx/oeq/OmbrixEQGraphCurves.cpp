/*
 * Samples the responses into parallel vectors, one entry per curve point, and derives colours,
 * gradients and the glow from them. rebuildCurves fills the vectors and then runs
 * smoothCurveColours, which may call onCurveColoursChanged. makeCurveGradient uses the smoothed
 * colours, while makeResponseGradient and renderGlowImage use the raw ones. The drawing helpers do
 * not rebuild anything themselves, so the curves must be brought up to date before they are
 * called.
 */
#include "ui/fx/oeq/OmbrixEQGraph.h"

#include "ui/fx/oeq/OeqResponseEvaluation.h"

#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
using namespace OMBRIX::DSP;
using OMBRIX::UI::scaleColourAlpha;

namespace
{
/** A band's own level in dB at f: its current chain alone, no output gain, no crossfade. */
double bandLevelDb (const OeqAnalyzerFilter& filter, double fs, double f)
{
    // A filter without stages counts as flat and therefore adds no colour to the curve.
    if (filter.stageCount <= 0)
        return 0.0;
    const auto m = std::abs (evaluateFilterResponse (filter, fs, f));
    // The logarithm of 0 is not finite, so a complete null reads -160 dB, which rebuildCurves
    // counts as full influence.
    return std::isfinite (m) && m > 0.0 ? 20.0 * std::log10 (m) : -160.0;
}

juce::uint8 alphaOf (juce::Colour colour, float scale)
{
    // Limited before the cast, which would wrap: alpha 200 at scale 1.5 is 300 and would become 44
    // instead of 255.
    return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) colour.getAlpha() * scale));
}
} // namespace

void OmbrixEQGraph::rebuildCurves()
{
    // Cleared before the work because the colour callback runs inside this rebuild. A
    // markCurvesDirty made there survives until the next paint, and updateCurvesIfDirty called
    // there does not recurse.
    curvesDirty = false;
    ++curveRebuilds;

    const auto n = (size_t) pointCount();
    const auto layout = getPlotLayout();
    // Everything is reset, so without effective settings the points keep the neutral colours and
    // zero influence.
    xs.assign (n, 0.0f);
    effectiveYs.assign (n, 0.0f);
    baseYs.assign (n, 0.0f);
    influence.assign (n, 0.0f);
    smoothedInfluence.assign (n, 0.0f);
    pointColours.assign (n, colours[55]);
    smoothedColours.assign (n, colours[50].withAlpha (1.0f));

    for (size_t i = 0; i < n; ++i)
    {
        // The inverse of frequencyToX: equal steps in x are equal frequency ratios, and t = 0.5
        // gives about 632 Hz.
        const auto t = (double) i / (double) (n - 1);
        const auto f = 20.0 * std::pow (1000.0, t);
        xs[i] = layout.x + (float) t * layout.width;

        if (effectiveValid)
        {
            effectiveYs[i] = layout.levelToY (responseMagnitudeDb (effective, f, -160.0));

            float red = 0, green = 0, blue = 0, total = 0, strongest = 0;
            for (int k = 0; k < kNumOeqBands; ++k)
            {
                const auto& band = effective.bands[(size_t) k];
                if (! band.enabled || ! band.current.enabled)
                    continue;
                // Boost and cut count alike. 1 dB gives a share of 0.4, and 2.5 dB or more gives
                // 1.
                const auto share = (float) std::min (std::abs (bandLevelDb (band.current, effective.sampleRate, f)) / 2.5, 1.0);
                if (share <= 0.0f)
                    continue;
                const auto c = colours[59 + k];
                red += share * c.getFloatRed();
                green += share * c.getFloatGreen();
                blue += share * c.getFloatBlue();
                total += share;
                strongest = std::max (strongest, share);
            }
            // The average is weighted by share: shares of 1 and 0.5 mix two band colours 2 to 1.
            // With no share at all the division is skipped and the neutral colour stays.
            if (total > 0.0f)
                pointColours[i] = juce::Colour::fromFloatRGBA (red / total, green / total, blue / total, 1.0f);
            // The strongest share rather than the sum, which keeps the value within 0..1 however
            // many bands overlap.
            influence[i] = strongest;
        }
        if (baseValid)
            baseYs[i] = layout.levelToY (responseMagnitudeDb (base, f, -160.0));
    }
    smoothCurveColours();
    glowDirty = true;
}

void OmbrixEQGraph::smoothCurveColours()
{
    const auto n = (int) influence.size();
    // Without effective settings the signature is left alone too, so removing them does not call
    // onCurveColoursChanged.
    if (! effectiveValid || n < 1)
        return;

    // A triangular window whose divisor is one more than the radius, so the outermost neighbours
    // still weigh 1/12, or 1/6 when compact.
    const int radius = compact ? 5 : 11;
    const float divisor = compact ? 6.0f : 12.0f;
    for (int i = 0; i < n; ++i)
    {
        float T = 0, W = 0, red = 0, green = 0, blue = 0;
        for (int k = -radius; k <= radius; ++k)
        {
            // Past either end the end point is repeated, which keeps the window's total weight the
            // same along the whole curve.
            const auto j = (size_t) juce::jlimit (0, n - 1, i + k);
            const auto w = 1.0f - (float) std::abs (k) / divisor;
            // Colours are weighted by influence as well as distance, so points no band shapes do
            // not grey the mix. T / W below is then the averaged influence.
            const auto share = w * influence[j];
            T += share;
            W += w;
            red += share * pointColours[j].getFloatRed();
            green += share * pointColours[j].getFloatGreen();
            blue += share * pointColours[j].getFloatBlue();
        }
        if (T > 1.0e-5f)
            smoothedColours[(size_t) i] = juce::Colour::fromFloatRGBA (red / T, green / T, blue / T, 1.0f);
        smoothedInfluence[(size_t) i] = W > 0.0f ? juce::jlimit (0.0f, 1.0f, T / W) : 0.0f;
    }

    // A cheap fingerprint from every eighth point. The channels weigh differently so that swapping
    // red and blue shows, and the added 1 lets influence count even for black. It cannot be
    // negative, so the initial -1 makes the first pass with effective settings report a change.
    float signature = 0.0f;
    for (size_t i = 0; i < (size_t) n; i += 8)
    {
        const auto c = smoothedColours[i];
        signature += (c.getFloatRed() + 1.0f + 2.0f * c.getFloatGreen() + 4.0f * c.getFloatBlue()) * smoothedInfluence[i];
    }
    if (std::abs (signature - colourSignature) > 0.001f)
    {
        // Stored before the call, so a callback that leads to another rebuild is compared with the
        // new value.
        colourSignature = signature;
        if (onCurveColoursChanged)
            onCurveColoursChanged();
    }
}

juce::Colour OmbrixEQGraph::smoothedColourAt (int i) const noexcept
{
    const auto base = colours[50].withAlpha ((juce::uint8) 255);
    if (i < 0 || i >= (int) smoothedColours.size())
        return base;
    // The power lifts weak influence: 0.5 blends about 0.55 of the way to the band colour. Even
    // full influence stops at 0.9.
    return base.interpolatedWith (smoothedColours[(size_t) i], 0.9f * std::pow (smoothedInfluence[(size_t) i], 0.7f));
}

juce::ColourGradient OmbrixEQGraph::makeCurveGradient (float x1, float x2, float y, float alphaScale) const
{
    const auto alpha = alphaOf (colours[50], alphaScale);
    juce::ColourGradient gradient (colours[50].withAlpha (alpha), x1, y, colours[50].withAlpha (alpha), x2, y, false);
    // Before the first rebuild there are no points, and the plain gradient in one colour is
    // returned.
    const auto n = (int) smoothedColours.size();
    if (n < 2)
        return gradient;
    gradient.clearColours();
    const int step = n > 200 ? 3 : 2;
    for (int i = 0; i < n; i += step)
        gradient.addColour ((double) i / (double) (n - 1), smoothedColourAt (i).withAlpha (alpha));
    // The step may miss the last point: 150 points by 2 end at 148. With 340 by 3 the loop reaches
    // 339, and this repeats the same colour.
    gradient.addColour (1.0, smoothedColourAt (n - 1).withAlpha (alpha));
    return gradient;
}

juce::ColourGradient OmbrixEQGraph::makeResponseGradient (const PlotLayout& layout, float amount, float alphaScale, bool useCurveBase) const
{
    juce::ColourGradient gradient (colours[55], layout.x, 0.0f, colours[55], layout.x + layout.width, 0.0f, false);
    const auto n = (int) pointColours.size();
    if (n < 1)
        return gradient;
    gradient.clearColours();
    for (int i = 0; i < n; i += 2)
    {
        // The amount scales the influence only on the curve base; the other base takes the
        // influence in full.
        const auto c = useCurveBase ? colours[55].interpolatedWith (pointColours[(size_t) i], amount * influence[(size_t) i])
                                    : colours[56].interpolatedWith (pointColours[(size_t) i], influence[(size_t) i]);
        gradient.addColour (n > 1 ? (double) i / (double) (n - 1) : 0.0, c.withAlpha (alphaOf (c, alphaScale)));
    }
    // One point gives one stop, and a gradient needs two.
    if (gradient.getNumColours() < 2)
        gradient.addColour (1.0, gradient.getColour (0));
    return gradient;
}

juce::Path OmbrixEQGraph::makeCurvePath (const std::vector<float>& levels) const
{
    juce::Path path;
    for (size_t i = 0; i < levels.size() && i < xs.size(); ++i)
    {
        // Levels are not clamped by levelToY. On the large plot -160 dB lands near y = 903 and
        // passes unchanged; the limit only holds back extreme coordinates, well outside the plot.
        const juce::Point<float> p (xs[i], juce::jlimit (-2000.0f, 2000.0f, levels[i]));
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    return path;
}

void OmbrixEQGraph::renderGlowImage (const PlotLayout& layout, float scale)
{
    // Limited first, so the image size stays bounded and display scales of 4 and 5 share one
    // cached image.
    const auto s = juce::jlimit (1.0f, 4.0f, scale);
    if (! glowDirty && glowImage.isValid() && std::abs (s - glowScale) <= 0.01f)
        return;
    glowDirty = false;
    glowScale = s;
    const auto n = (int) xs.size();
    if (n < 2 || ! effectiveValid)
    {
        // An old glow must not outlive its curve. With no valid image, later calls come back here
        // until there are settings to draw.
        glowImage = {};
        return;
    }
    ++glowRenders;

    const auto width = std::max (1, juce::roundToInt (s * layout.width));
    const auto height = std::max (1, juce::roundToInt (s * layout.height));
    // Created cleared, because the loops below skip every pixel without glow.
    glowImage = juce::Image (juce::Image::ARGB, width, height, true);
    juce::Image::BitmapData pixels (glowImage, juce::Image::BitmapData::writeOnly);

    const auto span = std::max (xs[(size_t) n - 1] - xs[0], 1.0f);
    const auto depth = (compact ? 38.0f : 70.0f) * s;
    const auto strength = colours.lightSkin ? 0.1f : compact ? 0.17f
                                                             : 0.24f;
    for (int column = 0; column < width; ++column)
    {
        // Takes the pixel's centre back to plot units and then to a fractional point index.
        // Compact at scale 2, column 188 gives 94.25 / 188 * 149, about 74.7: a blend of points 74
        // and 75.
        const auto t = juce::jlimit (0.0f, (float) (n - 1), (((float) column + 0.5f) / s + layout.x - xs[0]) / span * (float) (n - 1));
        const auto u = (int) std::floor (t), v = std::min (u + 1, n - 1);
        const auto a = t - (float) u;
        const auto iu = influence[(size_t) u], iv = influence[(size_t) v];
        const auto C = a * iv + (1.0f - a) * iu;
        if (C <= 0.001f)
            continue;

        // Weighted by influence, so a neighbour that no band shapes does not bleed its neutral
        // colour into the glow.
        const auto wu = (1.0f - a) * iu, wv = a * iv, wsum = std::max (wu + wv, 1.0e-6f);
        const auto &cu = pointColours[(size_t) u], &cv = pointColours[(size_t) v];
        const auto colour = juce::Colour::fromFloatRGBA ((wu * cu.getFloatRed() + wv * cv.getFloatRed()) / wsum,
                                                         (wu * cu.getFloatGreen() + wv * cv.getFloatGreen()) / wsum,
                                                         (wu * cu.getFloatBlue() + wv * cv.getFloatBlue()) / wsum, 1.0f);
        // The curve's height in image pixels from the image's top. It is negative when the curve
        // runs above the plot, and the glow then enters at row 0 already partly faded.
        const auto F = ((effectiveYs[(size_t) v] - effectiveYs[(size_t) u]) * a + effectiveYs[(size_t) u] - layout.y) * s;
        const auto first = std::max ((int) std::floor (F), 0);
        // A curve below the plot leaves this under the first row, and the column stays empty.
        const auto last = std::min ((int) std::ceil (F + depth), height);
        for (int row = first; row < last; ++row)
        {
            const auto fade = 1.0f - juce::jlimit (0.0f, 1.0f, ((float) row + 0.5f - F) / depth);
            // The last factor softens the edge along the curve: with F = 10.3, row 10 gets 0.7 of
            // its alpha and row 11 all of it.
            const auto alpha = fade * C * strength * juce::jlimit (0.0f, 1.0f, (float) row + 1.0f - F);
            if (alpha > 0.0f)
                pixels.setPixelColour (column, row, colour.withAlpha (std::min (alpha, 1.0f)));
        }
    }
}
} // namespace Vavavovuz
