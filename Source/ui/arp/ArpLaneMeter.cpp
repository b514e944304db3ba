/*
 * Paints a lane meter in two passes that each work out the same geometry from the row rectangle.
 * The still pass lays the grounds, ticks and labels; the moving pass puts the bar, handle and
 * value text on top. Both must be given the same row, and the still pass must come first, or the
 * parts will not line up or will be painted over.
 */
#include "ui/arp/ArpLaneMeter.h"

#include "ui/arp/ArpDrawing.h"
#include "ui/arp/ArpFont.h"
#include "ui/common/ColourHelpers.h"

namespace OMBRIX::UI
{
namespace
{
using E = ArpPalette::Entry;
} // namespace

// The result is the track's length: the row less 8 px of margin, up to 25 px for the value box and
// 10 px of spacing. A row of 100 gives 92 - 25 - 10 = 57, and rows of 43 or less give 0.
// MeterGeometry then keeps the handle's centre 4 px inside each end, so 57 leaves it 49 px to
// move.
float laneMeterTravel (float rowHeight) noexcept
{
    const auto t0 = juce::jmax (0.0f, rowHeight - 8.0f);
    return juce::jmax (0.0f, t0 - juce::jmin (t0, 25.0f) - 10.0f);
}

namespace
{
struct MeterGeometry
{
    // In an 80 by 100 row at the origin the 9 px track starts at x 35.5, which centres it on 40,
    // and runs from y 9 to 66. The handle's centre moves between top 13 and bottom 62, with the
    // middle at 37.5. The row must be taller than 51 for bottom to lie below top.
    explicit MeterGeometry (juce::Rectangle<float> r)
        : well (r.getX() + 3.5f, r.getY() + 2.0f, juce::jmax (0.0f, r.getWidth() - 7.0f), juce::jmax (0.0f, r.getHeight() - 4.0f)),
          tx (r.getX() + 4.0f + juce::jmax (0.0f, r.getWidth() - 8.0f) * 0.5f - 4.5f),
          ty (r.getY() + 9.0f),
          t0 (juce::jmax (0.0f, r.getHeight() - 8.0f)),
          travel (laneMeterTravel (r.getHeight())),
          top (ty + 4.0f),
          bottom (ty + travel - 4.0f),
          middle ((top + bottom) * 0.5f)
    {
        // The box is placed up from the foot of the row: at height 100 it spans y 74.5 to 94.5,
        // below the track's end at 66.
        const auto boxHeight = juce::jmin (t0, 23.0f);
        box = { r.getX() + 5.0f, r.getY() + 5.5f + t0 - boxHeight, juce::jmax (0.0f, juce::jmax (0.0f, r.getWidth() - 8.0f) - 2.0f),
                juce::jmax (0.0f, boxHeight - 3.0f) };
    }

    juce::Rectangle<float> well, box;
    // Members are initialised in the order declared here, not in the order of the constructor's
    // list: ty and travel must stay before top and bottom, and those before middle.
    float tx, ty, t0, travel, top, bottom, middle;
};
} // namespace

void drawArpLaneMeterStill (juce::Graphics& g, juce::Rectangle<float> r, bool bipolar, const LaneScaleLabels& labels, const ArpPalette& P)
{
    const MeterGeometry m (r);
    drawArpWell (g, m.well, P, 3.0f);
    const auto tx = m.tx, ty = m.ty, T = m.travel;
    g.setColour (alphaTimes (P[E::shadow], 0.82f));
    g.fillRoundedRectangle (tx - 2.0f, ty - 2.5f, 13.0f, juce::jmax (0.0f, T + 5.0f), 4.0f);
    g.setColour (P[E::wellDeep].darker (0.34f));
    g.fillRoundedRectangle (tx, ty, 9.0f, T, 3.2f);
    g.setColour (alphaTimes (P[E::shade], 0.86f));
    g.drawRoundedRectangle (tx + 0.5f, ty + 0.5f, 8.0f, juce::jmax (0.0f, T - 1.0f), 3.0f, 0.8f);

    g.setColour (alphaByte (P[E::accent], 51));
    g.fillRect (tx + 3.85f, m.top, 1.3f, m.bottom - m.top);

    // Nine ticks mark the eighths of the travel, with long ones at the top, middle and bottom. The
    // ticks use the same top and bottom as the handle's centre, so a value of one half sits
    // exactly on tick 4.
    for (int i = 0; i <= 8; ++i)
    {
        const auto y = m.top + (m.bottom - m.top) * (float) i / 8.0f;
        const bool major = i % 4 == 0;
        auto length = major ? 6.5f : 3.5f;
        auto colour = major ? alphaByte (P[E::text], 199) : alphaTimes (P[E::rule], 0.74f);
        // On bipolar lanes the middle tick marks the zero line: it is shorter and takes the
        // accent, but keeps the major thickness.
        if (bipolar && i == 4)
        {
            length = 4.5f;
            colour = alphaByte (P[E::accentLight], 230);
        }
        const auto thickness = major ? 0.85f : 0.55f;
        g.setColour (colour);
        g.drawLine (tx - length - 2.0f, y, tx - 2.0f, y, thickness);
        g.drawLine (tx + 11.0f, y, tx + 11.0f + length, y, thickness);
    }

    g.setFont (makeRajdhaniFontKerned (kSmallestTextHeight, juce::Font::bold, 0.0f));
    g.setColour (readableOnArpWell (alphaByte (P[E::textDim], 224), P));
    const auto labelWidth = juce::roundToInt (juce::jmax (10.0f, m.well.getRight() - tx - 20.0f));
    // The text starts at tx + 18, just past the longest tick's end at tx + 17.5. Starting 5 px
    // above the tick centres the 10 px high text on it.
    for (const auto& [text, at] : { std::pair { labels.top, m.top }, std::pair { labels.middle, m.middle }, std::pair { labels.bottom, m.bottom } })
        g.drawFittedText (text, juce::roundToInt (tx + 18.0f), juce::roundToInt (at - 5.0f), labelWidth, 10, juce::Justification::centredLeft, 1);

    g.setColour (alphaTimes (P[E::shadow], 0.78f));
    g.fillRoundedRectangle (m.box.expanded (1.0f), 2.5f);
    g.setColour (P[E::wellDeep].darker (0.2f));
    g.fillRoundedRectangle (m.box, 2.2f);
}

void drawArpLaneMeter (juce::Graphics& g, juce::Rectangle<float> r, const ArpLaneMeter& meter, const ArpPalette& P)
{
    const MeterGeometry m (r);
    const auto p = juce::jlimit (0.0f, 1.0f, meter.position);
    const auto tx = m.tx;
    // Y grows downwards, so a higher value moves d towards top. With bottom 62 and top 13,
    // position 0.25 gives 49.75.
    const auto d = m.bottom + (m.top - m.bottom) * p;
    const auto accent = meter.selected ? P[E::accentLight] : P[E::accent];

    // The smaller y has to be the bar's top whichever side of the middle the value is on. At d
    // 49.75 a bipolar bar runs from 37.5 to 49.75, a unipolar one from 49.75 to 62.
    const auto barTop = meter.bipolar ? juce::jmin (m.middle, d) : d;
    const auto barBottom = meter.bipolar ? juce::jmax (m.middle, d) : m.bottom;
    g.setColour (alphaByte (accent, 199));
    g.fillRect (tx + 3.6f, barTop, 1.8f, juce::jmax (1.0f, barBottom - barTop));

    // The handle is centred on the track and reaches 9 px either side of d. In a 100 px row it
    // spans y 4 to 22 at full value and 53 to 71 at zero, clear of the value box at 74.5.
    const juce::Rectangle<float> handle (tx - 7.5f, d - 9.0f, 24.0f, 18.0f);
    const auto hx = handle.getX(), hy = handle.getY();
    g.setColour (alphaTimes (P[E::shadow], 0.86f));
    g.fillPath (makeArpChamferPath ({ hx - 1.2f, hy + 1.0f, 26.4f, 20.0f }, 3.2f));
    const auto body = makeArpChamferPath (handle, 3.0f);
    juce::ColourGradient fill (P[E::surface].brighter (0.06f), hx + 12.0f, hy, P[E::surfaceDeep].darker (0.08f), hx + 12.0f, hy + 18.0f, false);
    fill.addColour (0.46, P[E::surface].interpolatedWith (P[E::surfaceDeep], 0.34f));
    g.setGradientFill (fill);
    g.fillPath (body);
    g.setColour (alphaTimes (P[E::bevelLight], meter.hovered || meter.dragging ? 0.98f : 0.86f));
    g.strokePath (body, juce::PathStrokeType (meter.dragging ? 1.05f : 0.75f));
    g.setColour (alphaTimes (P[E::sheen], 0.92f));
    g.drawLine (hx + 5.0f, hy + 2.0f, hx + 19.0f, hy + 2.0f, 0.75f);
    g.setColour (accent.withAlpha (meter.selected || meter.dragging ? 0.98f : meter.hovered ? 0.95f
                                                                                            : 0.9f));
    g.fillRoundedRectangle (hx + 4.0f, hy + 7.6f, 16.0f, 2.8f, 1.2f);
    if (meter.dragging)
    {
        g.setColour (alphaByte (accent, 56));
        g.drawRoundedRectangle (hx - 2.0f, hy - 1.5f, 28.0f, 21.0f, 3.5f, 1.0f);
    }

    const auto& box = m.box;
    g.setColour (meter.selected ? alphaByte (P[E::accentLight], 209) : alphaTimes (P[E::hairline], 0.88f));
    g.drawRoundedRectangle (box, 2.2f, meter.selected ? 0.95f : 0.65f);
    g.setFont (makeRajdhaniFontKerned (9.0f, juce::Font::bold, 0.015f));
    // The value sits on the well's deep ground: the nearest readable shade of the accent.
    g.setColour (readableOn (alphaByte (P[E::accentLight], meter.selected ? 250 : 240), P[E::wellDeep].darker (0.34f)));
    // The text keeps 2 px free at each side of the box; the limits stop a very narrow row from
    // giving a negative width.
    g.drawFittedText (meter.valueText, juce::roundToInt (box.getX()) + 2, juce::roundToInt (box.getY()),
                      juce::jmax (0, juce::roundToInt (box.getWidth()) - 4), juce::jmax (0, juce::roundToInt (box.getHeight())),
                      juce::Justification::centred, 1);

    if (meter.selected)
    {
        const auto& w = m.well;
        g.setColour (alphaByte (P[E::accentLight], 87));
        g.drawRoundedRectangle (w.getX() + 0.5f, w.getY() + 0.5f, juce::jmax (0.0f, w.getWidth() - 1.0f), juce::jmax (0.0f, w.getHeight() - 1.0f),
                                3.0f, 0.8f);
    }
}
} // namespace OMBRIX::UI
