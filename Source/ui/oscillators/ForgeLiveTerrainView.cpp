/*
 * Draws an engine's preview frames as depth-stacked rows, painted back to front so that each row's
 * background fill hides what lies behind it. refreshForgeLiveKnobCache gathers the live position
 * and voice markers into a cache, which the view's position, marker and row methods then read.
 * paint checks the result first, since the drawing methods below it index the frames without a
 * check of their own. In hex mode updateHexFit has to run before drawPass, which uses the fitted
 * transform, scale and baseline. Rows, position line and hexagon fit share makeLayout's geometry
 * and so stay aligned.
 */
#include "ui/oscillators/ForgeLiveTerrainView.h"
#include "ui/common/Fonts.h"

#include <algorithm>

namespace obfl::ui
{
namespace
{
// In units of position: neighbouring rows lie 1/31, about 0.032, apart, so this is roughly an
// eighth of a row step.
constexpr float kMarkerClearance = 0.004f;
// Serves both to detect changes in the cache and to decide whether the shown position is the one
// the result was rendered at.
constexpr float kSameValue = 1.0e-4f;
/** A voice that has not rendered for more blocks than this no longer counts as sounding. */
constexpr std::uint32_t kMarkerMaxAgeTicks = 3;
// Must equal the size of ForgeLiveKnobCache::markers, because the local array is assigned to it
// whole.
constexpr int kMaxMarkers = 16;
// The literals 31 and 255 used below reach a fraction of exactly 1 only with 32 rows of 256
// samples, so they have to change together with these constants.
constexpr int kRows = kRdnaPreviewFrames, kRowSamples = kRdnaPreviewFrameSamples;

bool differs (float a, float b) noexcept
{
    // NaN stands for an absent value: NaN against a number is a difference, while two NaNs are
    // equal. Without this test every comparison with NaN would be false and a lost value would go
    // unnoticed.
    if (std::isfinite (a) != std::isfinite (b))
        return true;
    return std::isfinite (a) && std::abs (a - b) > kSameValue;
}

bool hasTerrain (const RdnaPreviewResult* r) noexcept
{
    // The size test covers the full grid, which lets the row code use raw pointers into frames.
    return r != nullptr && r->ok && r->frames.size() >= (size_t) (kRows * kRowSamples);
}
} // namespace

bool refreshForgeLiveKnobCache (ForgeLiveKnobCache& cache, const RdnaOscillatorEngines& coordinator, int oscillator, int controlIndex, bool enabled)
{
    const auto oscillatorOk = oscillator == 0 || oscillator == 1;
    auto value = std::numeric_limits<float>::quiet_NaN();
    // The index is tested before the value is read; otherwise value stays NaN, which
    // currentPosition takes as a cue to use the result's position.
    if (enabled && oscillatorOk && controlIndex >= 0 && controlIndex < coordinator.getLiveCount (oscillator))
        value = coordinator.getLiveValue (oscillator, controlIndex);

    std::array<float, kMaxMarkers> markers {};
    int count = 0;
    if (enabled && oscillatorOk)
    {
        const auto& published = coordinator.voicePositionMarkers;
        const auto now = published.currentTick();
        for (int v = 0; v < RdnaVoicePositionMarkers::kVoices && count < kMaxMarkers; ++v)
        {
            const auto marker = published.read (oscillator, v);
            // Tick 0 counts as no marker. The unsigned difference survives a wrap of the counter:
            // now 1 and tick 0xffffffff give an age of 2, which passes. A tick one ahead of now
            // gives a huge age and is dropped.
            if (marker.tick != 0 && (std::uint32_t) (now - marker.tick) <= kMarkerMaxAgeTicks)
                markers[(size_t) count++] = marker.value;
        }
        // Sorting makes the comparison below independent of which voice holds which position, so
        // two voices swapping places are no change.
        std::sort (markers.begin(), markers.begin() + count);
    }

    // The comparison has to come before the cache is overwritten. When the counts differ, changed
    // is already true and the loop is skipped, so it compares lists of equal length.
    auto changed = differs (cache.value, value) || cache.markerCount != count;
    for (int i = 0; i < count && ! changed; ++i)
        changed = std::abs (cache.markers[(size_t) i] - markers[(size_t) i]) > kSameValue;

    cache.value = value;
    cache.markers = markers;
    cache.markerCount = count;
    return changed;
}

//==============================================================================
ForgeLiveTerrainView::ForgeLiveTerrainView() = default;

ForgeLiveTerrainView::~ForgeLiveTerrainView() = default;

float ForgeLiveTerrainView::currentPosition() const noexcept
{
    if (std::isfinite (knobCache.value))
        return juce::jlimit (0.0f, 1.0f, knobCache.value);
    return result != nullptr ? result->position : 0.0f;
}

// Applies the same clamp and clearance as drawTerrainRows, so paint takes the uncached route
// exactly when a marker would be drawn. With the position at 0.5, a marker at 0.503 is not counted
// and one at 0.51 is.
int ForgeLiveTerrainView::countVisibleMarkers() const noexcept
{
    const auto p = currentPosition();
    int n = 0;
    for (int i = 0; i < juce::jlimit (0, 16, knobCache.markerCount); ++i)
        n += std::abs (juce::jlimit (0.0f, 1.0f, knobCache.markers[(size_t) i]) - p) >= kMarkerClearance ? 1 : 0;
    return n;
}

// Maps a sample to view coordinates; y grows downwards, so depth and amplitude are subtracted. In
// a flat view of 220 by 116 the inner area is 200 by 100: the front row's zero line lies at y 78
// from x 10 to 150, the back row's at y 38 from x 70 to 210.
juce::Point<float> ForgeLiveTerrainView::Layout::at (float xFraction, float depth, float sample) const noexcept
{
    return { xFraction * rowWidth + originX + depth * depthShiftX, height + originY - 0.3f * height - depth * depthRiseY - amplitudeScale * sample };
}

ForgeLiveTerrainView::Layout ForgeLiveTerrainView::makeLayout() const
{
    Layout l;
    if (hexMode)
    {
        // No margins here, because fitTransform rescales and centres the drawing later.
        l.width = (float) getWidth();
        l.height = (float) getHeight();
    }
    else
    {
        l.originX = 10.0f;
        l.originY = 8.0f;
        l.width = (float) juce::jmax (getWidth() - 20, 0);
        l.height = (float) juce::jmax (getHeight() - 16, 0);
    }
    l.depthShiftX = 0.3f * l.width;
    l.depthRiseY = 0.4f * l.height;
    // Row width plus depth shift make up the full width, so the back row ends at the right edge.
    l.rowWidth = l.width - 0.3f * l.width;
    auto peak = 1.0e-6f;
    if (result != nullptr)
        for (const auto s : result->frames)
            peak = juce::jmax (peak, std::abs (s));
    // One scale for all rows keeps their relative loudness. The floor of 0.25 limits the gain: a
    // peak of 1 rises 0.2 of the height, and a peak of 0.1 rises 0.08 of it instead of being blown
    // up to 0.2.
    l.amplitudeScale = 0.2f * l.height / juce::jmax (0.25f, peak);
    return l;
}

juce::Path ForgeLiveTerrainView::makeHexagonPath() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // With a vertex at the left and right, the hexagon is 2r wide and r times root 3 high; the
    // smaller limit wins. A view of 200 by 100 gives r = 57.7.
    const auto r = juce::jmin (h / std::sqrt (3.0f), w * 0.5f);
    juce::Path p;
    p.addPolygon ({ w * 0.5f, h * 0.5f }, 6, r, juce::MathConstants<float>::pi / 6.0f);
    return p;
}

// Blends the two frames around q. For q = 0.5, a is 15.5, so rows 15 and 16 mix equally; for q = 1
// both indices are 31 and the blend is 0, so nothing past the last frame is read. Needs a result
// that passed hasTerrain.
juce::Path ForgeLiveTerrainView::makeRowPath (const Layout& l, float q) const
{
    const auto a = juce::jlimit (0.0f, 1.0f, q) * (float) (kRows - 1);
    const auto b = juce::jlimit (0, kRows - 1, (int) std::floor (a));
    const auto b2 = juce::jmin (b + 1, kRows - 1);
    const auto* f0 = result->frames.data() + b * kRowSamples;
    const auto* f1 = result->frames.data() + b2 * kRowSamples;
    juce::Path path;
    for (int k = 0; k < kRowSamples; ++k)
    {
        const auto s = f0[k] + (f1[k] - f0[k]) * (a - (float) b);
        const auto p = l.at ((float) k / 255.0f, juce::jlimit (0.0f, 1.0f, q), s);
        k == 0 ? path.startNewSubPath (p) : path.lineTo (p);
    }
    return path;
}

// Finds the largest scale at which the terrain's bounding box, centred, fits the hexagon, and
// keeps it until the result's version or the bounds change.
void ForgeLiveTerrainView::updateHexFit()
{
    if (fitValid && fitVersion == result->version && fitBounds == getLocalBounds())
        return;
    fitValid = true;
    fitVersion = result->version;
    fitBounds = getLocalBounds();

    const auto l = makeLayout();
    // Rectangle::getUnion skips empty rectangles, so the points' box is kept by hand.
    auto minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    auto add = [&] (juce::Point<float> p)
    {
        minX = juce::jmin (minX, p.x);
        maxX = juce::jmax (maxX, p.x);
        minY = juce::jmin (minY, p.y);
        maxY = juce::jmax (maxY, p.y);
    };
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kRowSamples; k += 2)
            add (l.at ((float) k / 255.0f, (float) r / 31.0f, result->frames[(size_t) (r * kRowSamples + k)]));
    const auto n = (int) result->current.size();
    // The position row is measured too, as its peaks may exceed those of the frames. A single
    // sample takes fraction 0 instead of dividing by zero.
    for (int i = 0; i < n; i += 8)
        add (l.at (n > 1 ? (float) i / (float) (n - 1) : 0.0f, result->position, result->current[(size_t) i]));
    // The loop over the rows stops at sample 254, so the zero-line ends at fraction 1 are added
    // here.
    for (const auto d : { 0.0f, 1.0f })
        for (const auto x : { 0.0f, 1.0f })
            add (l.at (x, d, 0.0f));

    const juce::Rectangle<float> box (minX, minY, maxX - minX, maxY - minY);
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto root3 = std::sqrt (3.0f);
    // Shrinks the radius so that each edge moves 4 px inwards: the distance from centre to edge is
    // r times half of root 3.
    const auto r = juce::jmin (h / root3, w * 0.5f) - 4.0f / (root3 * 0.5f);
    const auto centre = box.getCentre();
    auto low = 0.0f, high = 4.0f;
    // Bisection between 0 and 4: low holds a scale that fits, high one that does not or the upper
    // limit.
    for (int step = 0; step < 24; ++step)
    {
        const auto s = (low + high) * 0.5f;
        const auto dx = juce::jmax (std::abs (box.getX() - centre.x), std::abs (box.getRight() - centre.x)) * s;
        const auto dy = juce::jmax (std::abs (box.getY() - centre.y), std::abs (box.getBottom() - centre.y)) * s;
        // The box's corners are the extreme points for both of the hexagon's conditions.
        if (dy <= r * root3 * 0.5f && root3 * dx + dy <= root3 * r)
            low = s;
        else
            high = s;
    }
    // The lower bound keeps 1 / fitScale finite in drawPass when nothing fits, as in a tiny view.
    fitScale = juce::jmax (low, 0.001f);
    fitTransform = juce::AffineTransform::translation (-centre.x, -centre.y).scaled (fitScale).translated (w * 0.5f, h * 0.5f);
    // One box height below the box, in untransformed coordinates, because drawTerrainRows works
    // under fitTransform.
    fitBaseline = box.getY() + 2.0f * box.getHeight();
}

void ForgeLiveTerrainView::drawTerrainRows (juce::Graphics& g, const Layout& l, float baseline, float t, bool withMarkers) const
{
    std::array<float, 16> drawable {};
    int count = 0;
    if (withMarkers)
    {
        const auto p = currentPosition();
        for (int i = 0; i < juce::jlimit (0, 16, knobCache.markerCount); ++i)
        {
            const auto m = juce::jlimit (0.0f, 1.0f, knobCache.markers[(size_t) i]);
            if (std::abs (m - p) >= kMarkerClearance)
                drawable[(size_t) count++] = m;
        }
        // Descending, to be consumed in step with the back-to-front loop over the rows.
        std::sort (drawable.begin(), drawable.begin() + count, std::greater<>());
    }

    const auto markerColour = accentColour.brighter (0.5f).withAlpha (0.6f);
    int next = 0;
    auto strokeMarker = [&] (float m)
    {
        g.setColour (markerColour);
        g.strokePath (makeRowPath (l, m), juce::PathStrokeType (1.3f * t));
    };

    for (int r = kRows - 1; r >= 0; --r)
    {
        const auto d = (float) r / 31.0f;
        // Slots each marker between its neighbouring rows. One at 0.5 is stroked after row 16
        // (0.516) and before row 15 (0.484), whose fill then covers whatever part lies behind it.
        while (next < count && drawable[(size_t) next] > d)
            strokeMarker (drawable[(size_t) next++]);

        juce::Path line, fill;
        const auto* frame = result->frames.data() + r * kRowSamples;
        for (int k = 0; k < kRowSamples; ++k)
        {
            const auto p = l.at ((float) k / 255.0f, d, frame[k]);
            if (k == 0)
            {
                line.startNewSubPath (p);
                fill.startNewSubPath (p.x, baseline);
            }
            else
            {
                line.lineTo (p);
            }
            fill.lineTo (p);
        }
        // The same x as the row's last sample, so the fill closes straight down to the baseline.
        fill.lineTo (d * l.depthShiftX + l.rowWidth + l.originX, baseline);
        fill.closeSubPath();

        // Fill before stroke: the fill erases the rows behind, and the line must stay on top of
        // it.
        g.setColour (backgroundColour);
        g.fillPath (fill);
        // Alpha falls from 0.4 at the front row to 0.205 at the back.
        g.setColour (accentColour.withAlpha (((1.0f - d) * 0.65f + 0.35f) * 0.3f + 0.1f));
        g.strokePath (line, juce::PathStrokeType (t));
    }
    // What remains are markers at exactly 0, which are not greater than the front row's depth.
    while (next < count)
        strokeMarker (drawable[(size_t) next++]);
}

void ForgeLiveTerrainView::drawPositionLine (juce::Graphics& g, const Layout& l, float t) const
{
    const auto p = currentPosition();
    juce::Path path;
    const auto n = (int) result->current.size();
    // When the shown position is the result's own, the wave supplied for it is drawn; otherwise
    // the line is blended from the frames, so it can follow a moving control before a new result
    // arrives.
    if (std::abs (p - result->position) < kSameValue && n > 1)
    {
        for (int i = 0; i < n; i += 4)
        {
            const auto pt = l.at ((float) i / (float) (n - 1), result->position, result->current[(size_t) i]);
            i == 0 ? path.startNewSubPath (pt) : path.lineTo (pt);
        }
    }
    else
    {
        path = makeRowPath (l, p);
    }
    g.setColour (accentColour.brighter (0.7f).withAlpha (0.35f));
    g.strokePath (path, juce::PathStrokeType (4.0f * t));
    g.setColour (juce::Colour (0xfffff27a));
    g.strokePath (path, juce::PathStrokeType (1.8f * t));
}

void ForgeLiveTerrainView::drawReadout (juce::Graphics& g, const Layout& l) const
{
    g.setColour (textColour);
    g.setFont (ombrix::makeRajdhaniFont (fontSize));
    // Sits below the front row's swing, but is held 14 px above the bottom so the text fits. An
    // inner height of 100 with origin 8 gives 102, capped to 94.
    const auto y = juce::jmin (l.originY + 0.7f * l.height + 6.0f + 0.18f * l.height, l.height + l.originY - 14.0f);
    g.drawText ("POSITION 0", juce::Rectangle<float> (l.originX, y, 90.0f, 14.0f), juce::Justification::centredLeft, true);
    g.drawText ("1", juce::Rectangle<float> (l.originX + l.rowWidth + l.depthShiftX - 30.0f, l.originY + 0.7f * l.height - l.depthRiseY - 17.0f, 30.0f, 14.0f),
                juce::Justification::centredRight, true);
}

void ForgeLiveTerrainView::drawPass (juce::Graphics& g, Pass pass)
{
    juce::Graphics::ScopedSaveState state (g);
    const auto l = makeLayout();
    auto t = 1.0f, baseline = (float) getHeight();
    if (hexMode)
    {
        // The clip comes before the transform because the hexagon is in view coordinates, while
        // the terrain is in layout coordinates.
        g.reduceClipRegion (makeHexagonPath());
        g.addTransform (fitTransform);
        // Cancels the scale of fitTransform, so strokes keep their pixel width.
        t = 1.0f / fitScale;
        baseline = fitBaseline;
    }
    else
    {
        g.reduceClipRegion (getLocalBounds());
    }
    // Markers are drawn in the full pass alone; the terrain pass goes into the cached image and
    // must not freeze them there.
    if (pass != Pass::positionLineOnly)
        drawTerrainRows (g, l, baseline, t, pass == Pass::full);
    if (pass != Pass::terrainOnly)
        drawPositionLine (g, l, t);
    if (! hexMode && showPositionReadout && pass != Pass::positionLineOnly)
        drawReadout (g, l);
}

void ForgeLiveTerrainView::drawMessage (juce::Graphics& g)
{
    g.setColour (textColour);
    g.setFont (ombrix::makeRajdhaniFont (fontSize + 2.0f));
    if (hexMode)
    {
        const auto hexagon = makeHexagonPath();
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (hexagon);
        const auto b = hexagon.getBounds().getSmallestIntegerContainer();
        g.drawFittedText (message, b.reduced (b.getWidth() / 8, 0), juce::Justification::centred, 2, 1.0f);
        return;
    }
    g.drawFittedText (message, { 10, 8, juce::jmax (getWidth() - 20, 0), juce::jmax (getHeight() - 16, 0) }, juce::Justification::centred, 2, 1.0f);
}

void ForgeLiveTerrainView::paint (juce::Graphics& g)
{
    if (! hasTerrain (result))
        return drawMessage (g);

    if (hexMode)
        updateHexFit();

    // Markers lie between rows, so they cannot be laid over a finished image; the whole terrain is
    // redrawn instead.
    if (countVisibleMarkers() > 0)
        return drawPass (g, Pass::full);

    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const ImageKey key { result->version, getLocalBounds(), scale, accentColour, backgroundColour, showPositionReadout };
    if (! terrainImage.isValid() || ! (key == imageKey))
    {
        imageKey = key;
        // Sized in physical pixels: a view of 300 by 200 at scale 1.5 gets 450 by 300. The scale
        // transform below lets drawPass keep working in view coordinates.
        terrainImage = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * scale)),
                                    juce::jmax (1, juce::roundToInt ((float) getHeight() * scale)), true);
        juce::Graphics ig (terrainImage);
        ig.addTransform (juce::AffineTransform::scale (scale));
        drawPass (ig, Pass::terrainOnly);
        ++terrainRenders;
    }
    g.drawImage (terrainImage, getLocalBounds().toFloat());
    drawPass (g, Pass::positionLineOnly);
}
} // namespace obfl::ui
