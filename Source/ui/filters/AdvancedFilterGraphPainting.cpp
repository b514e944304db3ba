/*
 * Turns response and analyser levels into paths in component pixels and paints them, keeping the
 * slow parts in images. Rebuilding the curves or the trails raises a revision counter that paint
 * puts into its cache keys; a path changed without its counter would leave the old picture on
 * screen. Without a spectrum, backdrop, curves and frame come from one cached layer. With one,
 * paint lays a cached ground, draws the spectrum afresh and covers it with a cached image of
 * curves and frame. Nodes, readout and switch are drawn directly on top.
 */
#include "ui/filters/AdvancedFilterGraph.h"

#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"

namespace OMBRIX::UI
{
namespace
{
using ombrix::makeRajdhaniFont;

/** The graph's colours, from the governing skin's graph set and the two filters' own hues. */
struct GraphColourSet
{
    juce::Colour top, bottom, gridMajor, gridMinor, zeroLine, pillIdle, frame, valueText, detailText, labelText, filter1, filter2, sum;

    static GraphColourSet of (const juce::Component& component)
    {
        const auto& graph = governingSkinPalette (&component).graph;
        const auto white = juce::Colours::white;
        // The values are matched to the fields by position, so a field added or moved above needs
        // the same change here. The whites are opaque and get their alpha where they are used.
        return { graph.background, graph.backgroundDeep, white, white, white, graph.label, white, graph.labelStrong, graph.label,
                 graph.label, juce::Colour (0xff21d8ef), juce::Colour (0xff9a7cff), graph.primaryLine };
    }
};

constexpr float kCurveStep = 2.05f;
constexpr float kSpectrumStep = 2.4f;
constexpr float kTrailStep = 2.75f;

void strokeRound (juce::Graphics& g, const juce::Path& path, float width)
{
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Works on a copy, so the stored path stays an open line for stroking. The path has to run from
// left to right: the added edges go to the bottom right corner first, then the bottom left, and
// the other direction would cross them.
juce::Path closedUnder (const juce::Path& path, juce::Rectangle<float> bounds)
{
    auto area = path;
    area.lineTo (bounds.getRight(), bounds.getBottom());
    area.lineTo (bounds.getX(), bounds.getBottom());
    area.closeSubPath();
    return area;
}

// Runs horizontally across bounds, so a colour belongs to a place on the frequency axis whatever
// the level. opacity scales the alpha of every stop: at 0.205 the left end gets about 0.13 and the
// stop at 0.57 gets 0.205.
juce::ColourGradient makeSpectrumGradient (const GraphColourSet& c, juce::Rectangle<float> bounds, float opacity)
{
    juce::ColourGradient gradient (juce::Colours::transparentBlack, bounds.getX(), bounds.getCentreY(),
                                   juce::Colours::transparentBlack, bounds.getRight(), bounds.getCentreY(), false);
    // The constructor has put a transparent stop at either end. They go, so that the table's own
    // first and last colours hold the edges.
    gradient.clearColours();

    const std::pair<double, juce::Colour> stops[] = {
        { 0.0, c.sum.interpolatedWith (juce::Colour (0xffdc6740), 0.52f).withAlpha (0.64f * opacity) },
        { 0.085, c.sum.interpolatedWith (juce::Colour (0xfff09b2f), 0.28f).withAlpha (0.72f * opacity) },
        { 0.19, c.sum.interpolatedWith (juce::Colour (0xffe4c94b), 0.46f).withAlpha (0.82f * opacity) },
        { 0.36, juce::Colour (0xff6bc45b).withAlpha (0.86f * opacity) },
        { 0.57, c.filter1.interpolatedWith (juce::Colour (0xff35d2cf), 0.34f).withAlpha (1.0f * opacity) },
        { 0.76, c.filter1.interpolatedWith (juce::Colour (0xff568dff), 0.54f).withAlpha (0.98f * opacity) },
        { 0.9, c.filter2.interpolatedWith (juce::Colour (0xff8a72e8), 0.38f).withAlpha (0.93f * opacity) },
        { 1.0, c.filter2.interpolatedWith (juce::Colour (0xff8a72e8), 0.38f).withAlpha (0.88f * opacity) },
    };

    for (const auto& [position, colour] : stops)
        gradient.addColour (position, colour);

    return gradient;
}

void drawResponseCurve (juce::Graphics& g, const juce::Path& path, juce::Rectangle<float> bounds, juce::Colour colour,
                        float fillAlpha, float lineAlpha, float width)
{
    // closedUnder would add the bottom corners to an empty path too, and the fill would then show
    // an area that belongs to no curve.
    if (path.isEmpty())
        return;

    g.setGradientFill (juce::ColourGradient (colour.withAlpha (fillAlpha), bounds.getCentreX(), bounds.getY(),
                                             colour.withAlpha (0.0f), bounds.getCentreX(), bounds.getBottom(), false));
    g.fillPath (closedUnder (path, bounds));

    // Strokes go from wide and faint to narrow and bright, each lying on the one before, which
    // gives the line a soft edge. For a width of 1.22 they are 4.27, 2.3, 1.22 and 0.4 px; the
    // floor of 0.4 applies because 31 % of 1.22 is less.
    g.setColour (colour.withAlpha (lineAlpha * 0.062f));
    strokeRound (g, path, width + 3.05f);
    g.setColour (colour.withAlpha (lineAlpha * 0.235f));
    strokeRound (g, path, width + 1.08f);
    g.setColour (colour.withAlpha (lineAlpha));
    strokeRound (g, path, width);
    g.setColour (colour.interpolatedWith (juce::Colours::white, 0.42f).withAlpha (lineAlpha * 0.58f));
    strokeRound (g, path, juce::jmax (width * 0.31f, 0.4f));
}

juce::String frequencyLabel (int hz)
{
    // The division is whole: 20000 gives "20k", but 1500 would read "1k", so labelled frequencies
    // from 1000 up should be whole thousands.
    return hz < 1000 ? juce::String (hz) : juce::String (hz / 1000) + "k";
}

void drawTrails (juce::Graphics& g, const GraphColourSet& colours, juce::Rectangle<float> plot, const std::array<juce::Path, AdvancedFilterGraph::kMaxTrails>& trailPaths,
                 int historyCount)
{
    // Counts down so that trail 0, the strongest, is drawn last and lies over the weaker ones.
    for (int i = historyCount - 1; i >= 0; --i)
    {
        // Strength falls from 1 at trail 0 to 0 at the last: four trails get 1, 0.67, 0.33 and 0.
        // That gives opacities from 0.086 down to 0.012 and widths from 0.84 to 0.52 px. A single
        // trail gets 1; the test also keeps its quotient from dividing by zero.
        const auto z = 1.0f - (historyCount < 2 ? 0.0f : (float) i / (float) (historyCount - 1));

        if (i == 0)
        {
            g.setGradientFill (makeSpectrumGradient (colours, plot, 0.026f));
            strokeRound (g, trailPaths[0], 2.7f);
        }

        g.setGradientFill (makeSpectrumGradient (colours, plot, z * z * 0.074f + 0.012f));
        strokeRound (g, trailPaths[(size_t) i], z * 0.32f + 0.52f);
    }
}

void drawSpectrum (juce::Graphics& g, const GraphColourSet& colours, const FilterGraphGeometry& geometry, const juce::Path& analyserPath)
{
    const auto plot = geometry.getPlot();
    const auto cx = plot.getCentreX();
    const auto area = closedUnder (analyserPath, plot);
    g.setGradientFill (makeSpectrumGradient (colours, plot, 0.205f));
    g.fillPath (area);
    // The cast picks the overload of withAlpha that counts from 0 to 255, so 10 is about 0.04.
    // Without it the number would have to be a fraction, as in the float overload used for the
    // other end.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 10), cx, geometry.levelToY (0.0f),
                                             juce::Colours::white.withAlpha (0.0f), cx, geometry.getBottom(), false));
    g.fillPath (area);

    // Widest and faintest first, so the thin bright line ends on top. updateSpectrumTop takes its
    // margin from the widest of these strokes, so a wider one needs a larger margin there.
    const std::pair<float, float> strokes[] = { { 0.112f, 4.55f }, { 0.345f, 1.82f }, { 0.94f, 0.9f } };
    for (const auto& [opacity, width] : strokes)
    {
        g.setGradientFill (makeSpectrumGradient (colours, plot, opacity));
        strokeRound (g, analyserPath, width);
    }

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 87));
    strokeRound (g, analyserPath, 0.36f);
}

// Draws in component units and fills no background, which lets paint use it both over the backdrop
// in the still layer and alone in the transparent overlay.
void drawCurvesAndFrame (juce::Graphics& g, const GraphColourSet& colours, const FilterGraphGeometry& geometry,
                         const std::array<juce::Path, FilterResponseResult::kNumCurves>& paths)
{
    const auto plot = geometry.getPlot();
    const auto right = geometry.getRight();
    const auto bottom = geometry.getBottom();
    const auto black = juce::Colours::black;
    {
        // Keeps the curves and their wide strokes inside the plot. The scope ends before the
        // frame, whose dark outer border starts at 47.25, 25.25 and would be cut by the clip.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (plot.getSmallestIntegerContainer());
        drawResponseCurve (g, paths[0], plot, colours.filter1, 0.043f, 0.995f, 1.22f);
        drawResponseCurve (g, paths[1], plot, colours.filter2, 0.039f, 0.985f, 1.2f);
        drawResponseCurve (g, paths[2], plot, colours.sum, 0.028f, 1.0f, 1.62f);
    }

    g.setColour (black.withAlpha ((juce::uint8) 158));
    // The origin is written out, as are the 48 and 26 used for the backdrop's lines, while the
    // size follows the geometry. A change to the plot's left or top margin has to be carried into
    // these numbers too.
    g.drawRect (juce::Rectangle<float> (47.25f, 25.25f, plot.getWidth() + 1.5f, plot.getHeight() + 1.5f), 1.25f);
    g.setColour (colours.frame.withAlpha ((juce::uint8) 76));
    g.drawRect (plot, 0.85f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 15));
    g.drawLine (49.0f, 26.65f, right - 1.0f, 26.65f, 0.65f);
    g.setColour (black.withAlpha ((juce::uint8) 87));
    g.drawLine (49.0f, bottom - 0.55f, right - 1.0f, bottom - 0.55f, 0.75f);
}
} // namespace

// The paths hold pixel positions, so a new size makes them all wrong. The images need no call
// here: they compare their size when they are next painted.
void AdvancedFilterGraph::resized()
{
    rebuildBasePaths();
    rebuildLivePaths();
    rebuildAnalyserPath();
    rebuildTrailPaths();
}

void AdvancedFilterGraph::rebuildBasePaths()
{
    // Counted even when the paths come out empty, so that a cached picture of the former curves is
    // dropped as well.
    ++curveRevision;
    const FilterGraphGeometry geometry (getWidth(), getHeight());
    const auto top = curveTopHz();

    for (size_t c = 0; c < basePaths.size(); ++c)
    {
        basePaths[c].clear();

        // The path has been cleared already, so without a shown result it stays empty and
        // drawResponseCurve skips it.
        if (! haveBase || ! shownBaseFilled)
            continue;

        std::array<float, FilterResponseResult::kNumPoints> ys;
        for (size_t k = 0; k < ys.size(); ++k)
            ys[k] = geometry.levelToY (shownBase.curves[c][k]);

        basePaths[c] = geometry.buildSmoothPath (ys.data(), (int) ys.size(), top, kCurveStep);
    }
}

void AdvancedFilterGraph::rebuildLivePaths()
{
    // Clearing comes before the validity test so that invalid live data leaves no old overlay. It
    // also raises curveRevision, which covers the paths built below.
    clearLivePaths();

    if (! liveTargetValid || ! shownLiveValid)
        return;

    const FilterGraphGeometry geometry (getWidth(), getHeight());
    const auto top = curveTopHz();

    for (size_t c = 0; c < livePaths.size(); ++c)
    {
        std::array<float, FilterResponseResult::kNumPoints> ys;
        for (size_t k = 0; k < ys.size(); ++k)
            ys[k] = geometry.levelToY (shownLive.curves[c][k]);

        livePaths[c] = geometry.buildSmoothPath (ys.data(), (int) ys.size(), top, kCurveStep);
    }
}

void AdvancedFilterGraph::clearLivePaths()
{
    ++curveRevision;
    for (auto& path : livePaths)
        path.clear();
}

void AdvancedFilterGraph::rebuildAnalyserPath()
{
    analyserPath.clear();

    // An empty path is how paint learns that there is no spectrum to draw, even while the analyser
    // is on.
    if (! analyserHasFrame)
        return;

    const FilterGraphGeometry geometry (getWidth(), getHeight());
    std::array<float, kNumBands> ys;
    for (size_t b = 0; b < ys.size(); ++b)
        ys[b] = geometry.analyserLevelToY (analyserLevels[b]);

    // The highest frequency depends on the sample rate. The trails use the same value, so a peak
    // and its trail stand at the same place across.
    analyserPath = geometry.buildSmoothPath (ys.data(), kNumBands, (float) OMBRIX::Visualization::AdvancedFilterAnalyzer::getTopFrequency (analyserRate), kSpectrumStep);
    updateSpectrumTop();
}

// Takes the smallest y, that is the highest point, of the spectrum and the trails in use, then
// goes 4 px above it: a line reaching 60 and a trail reaching 52 give 48. With nothing to draw the
// result is the height less 4.
void AdvancedFilterGraph::updateSpectrumTop()
{
    // The widest stroke reaches 2.3 px off the line; a pixel more for its antialiased edge.
    auto top = analyserPath.isEmpty() ? (float) getHeight() : analyserPath.getBounds().getY();
    for (int i = 0; i < historyCount; ++i)
        if (! trailPaths[(size_t) i].isEmpty())
            top = juce::jmin (top, trailPaths[(size_t) i].getBounds().getY());
    spectrumTop = top - 4.0f;
}

void AdvancedFilterGraph::rebuildTrailPaths()
{
    ++trailRevision;
    // Clears every slot, not just those in use, so a history that got shorter leaves no old trail
    // behind.
    for (auto& trail : trailPaths)
        trail.clear();

    if (! analyserHasFrame)
        return;

    const FilterGraphGeometry geometry (getWidth(), getHeight());
    const auto top = (float) OMBRIX::Visualization::AdvancedFilterAnalyzer::getTopFrequency (analyserRate);

    for (int i = 0; i < historyCount; ++i)
    {
        std::array<float, kNumBands> ys;
        for (size_t b = 0; b < ys.size(); ++b)
            ys[b] = geometry.analyserLevelToY (analyserHistory[(size_t) i][b]);

        trailPaths[(size_t) i] = geometry.buildSmoothPath (ys.data(), kNumBands, top, kTrailStep);
    }
}

const juce::Image& AdvancedFilterGraph::backdropFor (juce::Colour top, juce::Colour bottom, juce::Colour label, juce::Colour filter1, float scale)
{
    // The key holds the colours that can change the backdrop. The grid's white is fixed and needs
    // no entry, but a further palette colour drawn below would have to join the key, or a new skin
    // would keep the old picture.
    const std::array<juce::uint32, 4> key { top.getARGB(), bottom.getARGB(), label.getARGB(), filter1.getARGB() };

    // Sized in physical pixels: 400 units at a scale of 1.5 make 600. The minimum of 1 gives a
    // component without area a valid image.
    const auto width = juce::jmax (1, juce::roundToInt ((float) getWidth() * scale));
    const auto height = juce::jmax (1, juce::roundToInt ((float) getHeight() * scale));

    if (backdrop.isValid() && backdrop.getWidth() == width && backdrop.getHeight() == height && key == backdropColours && scale == backdropScale)
        return backdrop;

    backdropColours = key;
    backdropScale = scale;
    backdrop = juce::Image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (backdrop);
    // From here on everything is placed in component units, and the transform brings it to the
    // image's pixels, so the same numbers serve every scale.
    g.addTransform (juce::AffineTransform::scale (scale));
    const auto colours = GraphColourSet::of (*this);
    const FilterGraphGeometry geometry (getWidth(), getHeight());
    const auto plot = geometry.getPlot();
    const auto right = geometry.getRight();
    const auto bottomEdge = geometry.getBottom();
    const auto cx = plot.getCentreX();
    const auto cy = plot.getCentreY();
    const auto black = juce::Colours::black;
    const auto clear = juce::Colour (0x00000000);

    g.setGradientFill (juce::ColourGradient (colours.top, 0.0f, 0.0f, colours.bottom, 0.0f, (float) getHeight(), false));
    g.fillAll();

    g.setColour (black.withAlpha (0.11f));
    g.fillRect (plot);
    // A radial gradient, clear at the centre and darkest at the distance of the bottom right
    // corner. With the washes at the top, the bottom and the sides it darkens the plot's edges.
    g.setGradientFill (juce::ColourGradient (clear, cx, cy, black.withAlpha (0.4f), right, bottomEdge, true));
    g.fillRect (plot);
    g.setGradientFill (juce::ColourGradient (black.withAlpha (0.34f), 0.0f, 26.0f, clear, 0.0f, 56.0f, false));
    g.fillRect (plot);
    g.setGradientFill (juce::ColourGradient (clear, 0.0f, bottomEdge - 38.0f, black.withAlpha (0.29f), 0.0f, bottomEdge, false));
    g.fillRect (plot);
    {
        juce::ColourGradient sides (black.withAlpha (0.16f), 48.0f, 0.0f, black.withAlpha (0.16f), right, 0.0f, false);
        // The extra stops keep the middle clear: the shade fades out over the first 18 % of the
        // width and returns over the last 18 %.
        sides.addColour (0.18, clear);
        sides.addColour (0.82, clear);
        g.setGradientFill (sides);
        g.fillRect (plot);
    }
    g.setGradientFill (juce::ColourGradient (colours.filter1.withAlpha (0.015f), cx + 0.12f * plot.getWidth(), cy - 8.0f, clear, right, bottomEdge, true));
    g.fillRect (plot);

    // Drawn before the major lines, so those and their labels lie on top. No frequency is in both
    // lists, since a shared one would be drawn twice and look brighter.
    static const int minorLines[] = { 30, 40, 60, 70, 80, 90, 300, 400, 600, 700, 800, 900, 3000, 4000, 6000, 7000, 8000, 9000, 14000, 18000 };
    g.setColour (colours.gridMinor.withAlpha (0.046f));
    for (auto hz : minorLines)
    {
        const auto x = geometry.frequencyToX ((float) hz);
        g.drawLine (x, 26.0f, x, bottomEdge, 0.72f);
    }

    static const int majorLines[] = { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };
    g.setFont (makeRajdhaniFont (9.0f, 0));
    for (auto hz : majorLines)
    {
        const auto x = geometry.frequencyToX ((float) hz);
        const auto decade = hz == 100 || hz == 1000 || hz == 10000;
        g.setColour (colours.gridMajor.withAlpha (decade ? 0.155f : 0.095f));
        g.drawLine (x, 26.0f, x, bottomEdge, decade ? 0.92f : 0.72f);
        g.setColour (colours.labelText.withAlpha (0.68f));
        g.drawText (frequencyLabel (hz), juce::roundToInt (x) - 18, juce::roundToInt (bottomEdge) + 5, 36, 13, juce::Justification::centred, false);
    }

    g.setFont (makeRajdhaniFont (9.0f, 0));
    // Goes from 24 down to -60 in steps of 12, which makes eight lines. The emphasised zero line
    // depends on the count landing on 0, so start and step must keep it a multiple.
    for (int db = 24; db >= -60; db -= 12)
    {
        const auto y = geometry.levelToY ((float) db);
        g.setColour (db == 0 ? colours.zeroLine.withAlpha (0.34f) : colours.gridMajor.withAlpha (0.085f));
        g.drawLine (48.0f, y, right, y, db == 0 ? 0.95f : 0.7f);
        g.setColour (colours.labelText.withAlpha (db == 0 ? 0.76f : 0.62f));
        // Gives "+12", "0 dB" and "-12": the minus comes from the number itself, the plus has to
        // be added, and the unit stands at zero alone.
        const auto text = (db > 0 ? "+" : "") + juce::String (db) + (db == 0 ? " dB" : "");
        g.drawText (text, 6, juce::roundToInt (y) - 7, 37, 14, juce::Justification::centredRight, false);
    }

    return backdrop;
}

void AdvancedFilterGraph::paint (juce::Graphics& g)
{
    const auto colours = GraphColourSet::of (*this);
    const FilterGraphGeometry geometry (getWidth(), getHeight());
    const auto plot = geometry.getPlot();
    // The images are made in physical pixels to stay sharp on dense displays. The limits bound
    // their size: at most 8 pixels per unit in each direction.
    const auto scale = juce::jlimit (0.25f, 8.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto spectrum = analyserApplied && ! analyserPath.isEmpty();
    const auto liveSet = liveShown && shownLiveValid;
    // The live curves take the place of the base curves instead of lying over them. The nodes keep
    // following the base curves, since nodePosition reads drawnBase.
    const auto& curves = liveSet ? livePaths : basePaths;
    const auto& backdropImage = backdropFor (colours.top, colours.bottom, colours.labelText, colours.filter1, scale);

    const auto drawBackdrop = [&] (juce::Graphics& layer)
    { layer.drawImage (backdropImage, 0, 0, getWidth(), getHeight(), 0, 0, backdropImage.getWidth(), backdropImage.getHeight()); };

    if (! spectrum)
    {
        // Still but for an edit or modulation: the backdrop with the curves and the frame.
        CachedLayer::Key key;
        key.add (colours.top).add (colours.bottom).add (colours.labelText).add (colours.filter1).add (colours.filter2).add (colours.sum);
        // liveSet is part of the key because switching between the two sets of paths need not move
        // curveRevision.
        key.add (colours.frame).add ((juce::uint32) curveRevision).add (liveSet);
        stillLayer.paint (g, getLocalBounds(), key, [&] (juce::Graphics& layer)
                          {
                              drawBackdrop (layer);
                              drawCurvesAndFrame (layer, colours, geometry, curves); });
    }
    else
    {
        // Under a spectrum that moves every frame: the backdrop with the trails, which move every third.
        laySpectrumGround (g,
                           { colours.top.getARGB(), colours.bottom.getARGB(), colours.labelText.getARGB(), colours.filter1.getARGB(),
                             colours.filter2.getARGB(), colours.sum.getARGB(), (juce::uint32) trailRevision, (juce::uint32) historyCount },
                           scale, [&] (juce::Graphics& layer)
                           {
                               drawBackdrop (layer);
                               juce::Graphics::ScopedSaveState clip (layer);
                               layer.reduceClipRegion (plot.getSmallestIntegerContainer());
                               drawTrails (layer, colours, plot, trailPaths, historyCount); });
        {
            // The strokes reach past the line and the filled area touches the plot's edges, so the
            // clip keeps the colour off the labels. It ends before the curves and the frame are
            // laid on.
            juce::Graphics::ScopedSaveState clip (g);
            g.reduceClipRegion (plot.getSmallestIntegerContainer());
            drawSpectrum (g, colours, geometry, analyserPath);
        }

        // Laid over a moving spectrum, the curves and the frame may round a level apart from drawing them there.
        layCurvesOver (g,
                       { colours.filter1.getARGB(), colours.filter2.getARGB(), colours.sum.getARGB(), colours.frame.getARGB(), (juce::uint32) curveRevision,
                         (juce::uint32) (liveSet ? 1 : 0) },
                       scale, [&] (juce::Graphics& over)
                       { drawCurvesAndFrame (over, colours, geometry, curves); });
    }

    // The same condition as in hitTestNode, so the nodes are visible exactly when they can be
    // grabbed.
    if (haveBase)
    {
        drawNode (g, 1, colours.filter1);
        drawNode (g, 2, colours.filter2);
    }

    if (highlightNode != 0 && highlightGlow > 0.004f && highlightPosValid)
        drawReadout (g, highlightNode == 1 ? colours.filter1 : colours.filter2);

    drawPill (g);
}

namespace
{
/** Draws image (of the graph at scale) where the repaint needs it: only that part at whole pixel scales,
    the whole image resampled at others. */
void layPart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> bounds, float scale)
{
    const auto s = juce::roundToInt (scale);
    // At a scale such as 1.25 the edges of a part can fall between image pixels, and a partial
    // copy could show seams. Drawing the whole image avoids choosing such edges; the clip still
    // limits what reaches the screen.
    if ((float) s != scale)
    {
        g.drawImage (image, bounds.toFloat());
        return;
    }

    // Copies pixel for pixel: at scale 2 a clip at 10, 20 of size 30 by 40 reads the image at 20,
    // 40 with size 60 by 80. A repaint outside bounds draws nothing.
    if (const auto part = g.getClipBounds().getIntersection (bounds); ! part.isEmpty())
        g.drawImage (image, part.getX(), part.getY(), part.getWidth(), part.getHeight(), part.getX() * s, part.getY() * s, part.getWidth() * s,
                     part.getHeight() * s);
}

/** Draws the image again when its key, size or scale changed. */
template <typename Key>
void keep (juce::Image& image, Key& heldKey, float& heldScale, const Key& key, float scale, juce::Rectangle<int> bounds,
           juce::Image::PixelFormat format, const std::function<void (juce::Graphics&)>& draw)
{
    const auto width = juce::jmax (1, juce::roundToInt ((float) bounds.getWidth() * scale));
    const auto height = juce::jmax (1, juce::roundToInt ((float) bounds.getHeight() * scale));

    // Comparing the scales exactly is sound, as heldScale is a stored copy of an earlier scale,
    // not a computed value. The key must cover whatever draw depends on, because nothing else
    // causes a redraw.
    if (image.isValid() && image.getWidth() == width && image.getHeight() == height && key == heldKey && scale == heldScale)
        return;

    image = juce::Image (format, width, height, true);
    juce::Graphics into (image);
    into.addTransform (juce::AffineTransform::scale (scale));
    draw (into);
    heldKey = key;
    heldScale = scale;
}
} // namespace

void AdvancedFilterGraph::laySpectrumGround (juce::Graphics& g, const std::array<juce::uint32, 8>& key, float scale,
                                             const std::function<void (juce::Graphics&)>& draw)
{
    // The ground is the lowest layer and has nothing beneath it to show through, so its image
    // carries no alpha.
    keep (spectrumGround, spectrumGroundKey, spectrumGroundScale, key, scale, getLocalBounds(), juce::Image::RGB, draw);
    layPart (g, spectrumGround, getLocalBounds(), scale);
}

void AdvancedFilterGraph::layCurvesOver (juce::Graphics& g, const std::array<juce::uint32, 6>& key, float scale,
                                         const std::function<void (juce::Graphics&)>& draw)
{
    // Needs alpha: the spectrum drawn just before has to show between the curves. An opaque format
    // would cover it.
    keep (curvesOver, curvesOverKey, curvesOverScale, key, scale, getLocalBounds(), juce::Image::ARGB, draw);
    layPart (g, curvesOver, getLocalBounds(), scale);
}

// Discs are layered from the largest to the smallest around the node's point. A drag outranks a
// hover in strength. The halo is 24 px across, while the area that takes a press is wider, with a
// radius of kNodeHitRadius.
void AdvancedFilterGraph::drawNode (juce::Graphics& g, int node, juce::Colour colour) const
{
    const auto p = nodePosition (node);
    const auto dragged = node == dragNode;
    const auto halo = node == hoverNode || dragged;
    auto disc = [p] (float diameter)
    { return juce::Rectangle<float> (diameter, diameter).withCentre (p); };

    if (halo)
    {
        g.setColour (colour.withAlpha (dragged ? 0.125f : 0.076f));
        g.fillEllipse (disc (24.0f));
        g.setColour (colour.withAlpha (dragged ? 0.5f : 0.3f));
        g.drawEllipse (disc (16.0f), dragged ? 1.25f : 0.9f);
    }

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 204));
    g.fillEllipse (disc (10.8f));
    g.setColour (colour.withAlpha ((juce::uint8) 235));
    g.fillEllipse (disc (5.8f));
    g.setColour (colour.withAlpha ((juce::uint8) 184));
    g.drawEllipse (disc (10.2f), 0.82f);
    g.setColour (juce::Colours::white.withAlpha (halo ? 0.16f : 0.08f));
    g.fillEllipse (p.x - 1.0f, p.y - 2.05f, 1.55f, 1.55f);
}

void AdvancedFilterGraph::drawReadout (juce::Graphics& g, juce::Colour colour) const
{
    const auto colours = GraphColourSet::of (*this);
    const FilterGraphGeometry geometry (getWidth(), getHeight());
    const auto right = geometry.getRight();
    const auto bottom = geometry.getBottom();
    const auto glow = highlightGlow;
    const auto node = highlightNode;
    const auto dragging = node == dragNode;
    const auto height = dragging ? 44.0f : 30.0f;
    constexpr float width = 132.0f;

    // Stands right of the node if there are 150 px of room, or at least as much as on the left.
    // With the plot ending at 600, a node at 500 has 100 px against 452, so the box goes left, to
    // 355.
    auto x = (right - highlightPos.x >= 150.0f || right - highlightPos.x >= highlightPos.x - 48.0f) ? highlightPos.x + 13.0f
                                                                                                    : highlightPos.x - width - 13.0f;
    // Keeps the box 3 px inside the plot on both sides: 51 is 48 plus 3, and 135 is the box's
    // width plus 3. The vertical limits below do the same with the height, which is larger during
    // a drag.
    x = x < 51.0f ? 51.0f : juce::jmin (x, right - 135.0f);
    auto y = highlightPos.y - height / 2.0f;
    y = y < 29.0f ? 29.0f : juce::jmin (y, bottom - height - 3.0f);

    g.setColour (juce::Colours::black.withAlpha (glow * 0.2f));
    g.fillRoundedRectangle (x, y + 1.5f, width, height, 3.5f);
    g.setColour (juce::Colours::black.withAlpha (glow * 0.84f));
    g.fillRoundedRectangle (x, y, width, height, 3.5f);
    g.setColour (colour.withAlpha (glow * 0.42f));
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, 131.0f, juce::jmax (height - 1.0f, 0.0f), 3.5f, 0.9f);
    g.setColour (juce::Colours::white.withAlpha (glow * 0.045f));
    g.drawLine (x + 4.0f, y + 0.75f, x + 128.0f, y + 0.75f, 0.65f);

    const auto left = (int) x + 7;
    const auto top = (int) y;
    g.setFont (makeRajdhaniFont (9.6f, 1));
    g.setColour (colour.withAlpha (glow * 0.96f));
    g.drawText (getReadoutTitle (node), left, top, 118, 15, juce::Justification::centredLeft, false);
    g.setFont (makeRajdhaniFont (10.0f, 1));
    g.setColour (colours.valueText.withAlpha (glow * 0.92f));
    g.drawText (getReadoutValueLine (node), left, top + 15, 118, 14, juce::Justification::centredLeft, false);

    // The resonance line fills the 14 px by which the box grows during a drag. The parameter
    // pointer is set for the length of a drag, and its normalised value is converted to real units
    // before it becomes text.
    if (dragging && dragResonanceParam != nullptr)
    {
        const auto link = readLinkState();
        const auto resonance = dragResonanceParam->convertFrom0to1 (dragResonanceParam->getValue());
        g.setFont (makeRajdhaniFont (9.3f, 1));
        g.setColour (colours.detailText.withAlpha (glow * 0.8f));
        g.drawText (FilterLinkMapping::resonanceLabel (link, node) + "  " + FilterLinkMapping::resonanceValueText (link, node, resonance),
                    left, top + 28, 118, 13, juce::Justification::centredLeft, false);
    }
}

void AdvancedFilterGraph::drawPill (juce::Graphics& g) const
{
    const auto colours = GraphColourSet::of (*this);
    // The position and size repeat those of getPillBounds, which mouseDown and mouseMove test.
    // Both have to change together, or the picture and the area that takes the press drift apart.
    const auto x0 = (float) (getWidth() - 132);
    // Shows the user's choice, not whether the analyser is running, so the switch stays lit while
    // the graph rests.
    const auto on = analyserEnabled;

    const auto pill = juce::Colours::black.withAlpha ((juce::uint8) 82);
    g.setColour (pill);
    g.fillRoundedRectangle (x0, 5.0f, 107.0f, 17.0f, 3.0f);
    g.setColour (on ? colours.filter1.withAlpha (0.52f) : colours.pillIdle.withAlpha (0.32f));
    g.drawRoundedRectangle (x0 + 0.5f, 5.5f, 106.0f, 16.0f, 3.0f, 0.85f);
    g.setFont (makeRajdhaniFont (9.0f, 1));
    // The pill darkens the graph's gradient, light at the top on a light skin: the label reads on both ends.
    const auto label = on ? colours.filter1.withAlpha ((juce::uint8) 224) : colours.labelText.withAlpha (0.76f);
    g.setColour (readableOn (readableOn (label, colours.top.overlaidWith (pill)), colours.bottom.overlaidWith (pill)));
    g.drawText ("LIVE ANALYZER", (int) x0, 5, 85, 17, juce::Justification::centred, false);
    g.setColour (on ? colours.filter1.withAlpha ((juce::uint8) 209) : colours.labelText.withAlpha ((juce::uint8) 82));
    g.fillEllipse (x0 + 93.0f, 11.0f, 5.0f, 5.0f);
}
} // namespace OMBRIX::UI
