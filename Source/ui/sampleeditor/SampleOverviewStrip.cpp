/*
 * Paints the rail from back to front and turns drags into view ranges. Each change of the view,
 * from the owner or the mouse, goes through setViewRange, so the limits of takeViewRange hold for
 * both. The peaks are not kept in step with the cache: its change message only asks for a repaint,
 * and paint then copies the level that fits the current width. The cache must outlive the strip,
 * whose destructor still unregisters from it.
 */
#include "ui/sampleeditor/SampleOverviewStrip.h"

#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleChrome.h"
#include "ui/sampleeditor/SamplePeakCache.h"

#include <cmath>
#include <utility>

namespace OMBRIX::UI
{
namespace
{
enum : int
{
    backgroundDeep = 21,
    chromeTop = 28,
    accentBright = 30,
    accentSecondary = 31
};

// The alpha (0 to 255) replaces the entry's own.
juce::Colour named (int entry, int alphaByte)
{
    return chromeColour (entry).withAlpha ((juce::uint8) alphaByte);
}
} // namespace

SampleOverviewStrip::SampleOverviewStrip (SamplePeakCache& peakCache) : cache (peakCache)
{
    cache.addChangeListener (this);
}

SampleOverviewStrip::~SampleOverviewStrip()
{
    cache.removeChangeListener (this);
}

void SampleOverviewStrip::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint();
}

void SampleOverviewStrip::setMarkers (float s, float e, float ls, float le)
{
    // Exact comparison: the smallest change of a marker repaints, unlike the view range with its
    // 1e-5 threshold.
    if (s == start && e == end && ls == loopStart && le == loopEnd)
        return;
    start = s;
    end = e;
    loopStart = ls;
    loopEnd = le;
    repaint();
}

void SampleOverviewStrip::setActive (bool shouldBeActive)
{
    // exchange stores the new state and hands back the old one, so only a real flip repaints.
    if (std::exchange (active, shouldBeActive) != shouldBeActive)
        repaint();
}

void SampleOverviewStrip::setViewRange (float s, float e, bool notify)
{
    // The callback receives the stored, clamped range, not the arguments. With notify false an
    // owner can pass on a range it got elsewhere without being called back.
    if (! takeViewRange (viewStart, viewEnd, s, e))
        return;
    if (notify && onViewRangeChanged)
        onViewRangeChanged (viewStart, viewEnd);
    repaint();
}

float SampleOverviewStrip::valueToX (float v) const noexcept
{
    // At width 204, 0.25 lies at 0.25 * 200 + 2 = 52. Values outside 0..1 land on the ends, and
    // below a width of 4 everything lands at 2.
    return juce::jlimit (0.0f, 1.0f, v) * (float) juce::jmax (getWidth() - 4, 0) + 2.0f;
}

void SampleOverviewStrip::mouseDown (const juce::MouseEvent& e)
{
    dragging = true;
    // The drag is measured from the press, not from the last move, so distance lost while the
    // window rests against an end does not add up.
    pressX = e.position.x;
    pressViewStart = viewStart;
    pressViewEnd = viewEnd;
}

void SampleOverviewStrip::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    const auto span = pressViewEnd - pressViewStart;
    // Limiting the start to 1 - span keeps the width; otherwise setViewRange would cut the end at
    // 1 and shrink the window. At width 200, a view of 0.2..0.5 dragged 50 pixels right becomes
    // 0.45..0.75, and its start stops at 0.7.
    const auto s = juce::jlimit (0.0f, juce::jmax (0.0f, 1.0f - span), (e.position.x - pressX) / (float) juce::jmax (getWidth(), 1) + pressViewStart);
    setViewRange (s, s + span, true);
}

void SampleOverviewStrip::mouseDoubleClick (const juce::MouseEvent&)
{
    setViewRange (0.0f, 1.0f, true);
    // Runs even when the view was already whole, in which case setViewRange notifies nobody.
    if (onResetView)
        onResetView();
}

void SampleOverviewStrip::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    const juce::Rectangle<float> b (2, 2, (float) juce::jmax (getWidth() - 4, 0), (float) juce::jmax (getHeight() - 4, 0));
    drawChromePanel (g, b, chromeColour (active ? accentBright : accentSecondary), active, 5);

    const juce::Rectangle<float> inner (b.getX() + 5, b.getY() + 4, juce::jmax (b.getWidth() - 10, 0.0f), juce::jmax (b.getHeight() - 8, 0.0f));
    g.setGradientFill (juce::ColourGradient (named (chromeTop, 0x80), 0, inner.getY(), named (backgroundDeep, 0xe6), 0, inner.getBottom(), false));
    g.fillRoundedRectangle (inner, 4);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x05));
    for (int i = 1; i <= 7; ++i)
        g.fillRect ((float) juce::roundToInt ((float) i * inner.getWidth() / 8 + inner.getX()), inner.getY(), 1.0f, inner.getHeight());

    const auto xls = valueToX (loopStart), xle = valueToX (loopEnd);
    // An empty or reversed loop gets no fill, though its two marker lines are still drawn below.
    if (xls < xle)
    {
        g.setColour (named (accentSecondary, 0x13));
        g.fillRoundedRectangle (xls, inner.getY(), xle - xls, inner.getHeight(), 3);
        g.setColour (named (accentSecondary, 0x33));
        g.drawLine (xls, inner.getCentreY(), xle, inner.getCentreY(), 1);
    }

    // One bucket per pixel is the aim. The vector is a member so that its storage can be reused by
    // the next paint.
    cache.copyLevel ((int) inner.getWidth(), buckets);
    if (! buckets.empty())
    {
        const auto count = (float) buckets.size();
        const auto m = inner.getCentreY(), a = 0.42f * inner.getHeight();
        g.setColour (atAlpha (chromeColour (accentSecondary), active ? 0.52f : 0.34f));
        for (size_t i = 0; i < buckets.size(); ++i)
        {
            const auto& bucket = buckets[i];
            // Both channels share one envelope: the higher maximum and the lower minimum. Y grows
            // downwards, so the maximum gives the top; a bucket with no extent draws nothing.
            const auto top = m - a * juce::jmax (bucket.max0, bucket.max1), bottom = m - a * juce::jmin (bucket.min0, bucket.min1);
            if (bottom > top)
                g.fillRect ((float) juce::roundToInt ((float) i / count * inner.getWidth() + inner.getX()), top, 1.0f, bottom - top);
        }
    }

    g.setColour (named (accentBright, 0xb8));
    // The direction turns the bracket arms inwards: right from the start, left from the end.
    for (const auto& [value, direction] : { std::pair { start, 1.0f }, std::pair { end, -1.0f } })
    {
        const auto x = (float) juce::roundToInt (valueToX (value));
        g.fillRect (x, b.getY() + 4, 1.0f, juce::jmax (0.0f, b.getHeight() - 8));
        g.drawLine (x, b.getY() + 4, x + 7 * direction, b.getY() + 4, 1.1f);
        g.drawLine (x, b.getBottom() - 4, x + 7 * direction, b.getBottom() - 4, 1.1f);
    }
    g.setColour (named (accentSecondary, 0x94));
    for (const auto v : { loopStart, loopEnd })
        g.fillRect ((float) juce::roundToInt (valueToX (v)), b.getY() + 5, 1.0f, juce::jmax (0.0f, b.getHeight() - 10));

    const auto r0 = valueToX (viewStart), r1 = valueToX (viewEnd);
    const juce::Rectangle<float> window (r0, b.getY() + 2, juce::jmax (0.0f, r1 - r0), juce::jmax (0.0f, b.getHeight() - 4));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0d));
    g.fillRoundedRectangle (window, 3);
    g.setColour (atAlpha (active ? chromeColour (accentBright) : juce::Colours::white, active ? 0.58f : 0.22f));
    g.drawRoundedRectangle (window, 3, active ? 1.15f : 0.9f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0b));
    g.drawLine (window.getX() + 3, window.getY() + 1, window.getRight() - 3, window.getY() + 1, 1);
}
} // namespace OMBRIX::UI
