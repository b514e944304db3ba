// The bars of a step sequence under the curve: in the classic style a bar
// from each step's level down to the plot's floor, in the sequencer style a
// tile per step with a bar from the centre line, its number and its value.
// The marked steps, the hovered and the selected ones, and the alt preview
// of the level under the mouse stand out in both.
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include "engine/envelopes/SegmentShape.h"
#include "ui/envelopes/MsegEditorTexts.h"
#include "ui/visualisers/VisualColours.h"

namespace OMBRIX::Envelopes
{
namespace
{
// The side of the centre line a level lies on, which picks a step's colours. The sequencer style
// gives each value its own colour; the classic style has three fills but outlines down and centre
// alike.
enum class Family
{
    up,
    down,
    centre
};

// The middle band is 0.04 wide: 0.53 is up, 0.47 is down and 0.51 is centre. NaN fails both
// comparisons and so counts as centre.
Family familyOf (double level) noexcept
{
    return level > 0.52 ? Family::up : (level < 0.48 ? Family::down : Family::centre);
}

// A narrower test than the centre family: with a tolerance of 0.01, a level of 0.515 has the
// centre family's colour but is not at the centre.
bool atCentre (double level, double within) noexcept
{
    return std::abs (level - 0.5) <= within;
}
} // namespace

// Runs inside paintCurveLayer, so the result is kept in the cached picture. State read here or in
// the two step painters has to show up in curveLayerKey or in the curve's vertices; otherwise a
// change to it leaves the old bars on screen.
void GraphicalEnvelopeDisplay::paintStepVisuals (juce::Graphics& g, const Colours& colours) const
{
    // The loop reads the point after each segment, so there must be exactly one more point than
    // segments.
    if (! stepsShown() || ! editable || shape.points.size() < 2 || shape.segments.size() + 1 != shape.points.size())
        return;

    const auto w = (float) getWidth();

    for (int i = 0; i < (int) shape.segments.size(); ++i)
    {
        if (shape.segments[(size_t) i].shape != (int) SegmentShape::holdStart)
            continue;

        const auto left = (float) view.timeToX (shape.points[(size_t) i].t, getWidth());
        const auto right = (float) view.timeToX (shape.points[(size_t) i + 1].t, getWidth());

        if (right < 0.0f || left > w)
            continue;

        // The span is cut to the view, so a step from x = -40 to 60 is laid out from 0 to 60 and
        // its number and value stay within the visible part.
        const StepSpan span { i, juce::jmax (left, 0.0f), juce::jmin (right, w) };

        if (shape.stepVisualStyle == 1)
            paintSequencerStep (g, colours, span);
        else
            paintClassicStep (g, colours, span);
    }
}

// Shared by the step's own level and the alt preview, so both stand on the same floor 2 px above
// the bottom edge. At a height of 100, a top of 40 gives a bar 58 px high; a top below the floor
// gives an empty one.
juce::Rectangle<float> GraphicalEnvelopeDisplay::classicBar (const StepSpan& span, double level) const noexcept
{
    const auto top = MsegEditorView::levelToY (level, getHeight());
    return { span.left, top, juce::jmax (span.right - span.left, 0.0f), juce::jmax ((float) getHeight() - 2.0f - top, 0.0f) };
}

void GraphicalEnvelopeDisplay::paintClassicStep (juce::Graphics& g, const Colours& colours, const StepSpan& span) const
{
    const auto level = shape.points[(size_t) span.index].l;
    const auto selected = selectedSegments.contains (span.index);
    const auto hovered = span.index == hoverSegment && ! selected;
    const auto marked = markedSteps.contains (span.index);
    const auto bar = classicBar (span, level);

    if (! bar.isEmpty())
    {
        const auto family = familyOf (level);
        auto fill = family == Family::up     ? colours.accent.withAlpha (compact ? 0.26f : 0.3f)
                    : family == Family::down ? colours.accent.withMultipliedBrightness (0.75f).withAlpha (compact ? 0.3f : 0.34f)
                                             : colours.accent.withAlpha (compact ? 0.22f : 0.26f);

        // The argument of brighter() is not a factor: it moves each channel towards white, so a
        // channel of 100 becomes about 188 when selected and 183 when hovered. The outline tells
        // the two apart more clearly.
        if (selected)
            fill = fill.brighter (1.3f);
        else if (hovered)
            fill = fill.brighter (1.15f);

        g.setColour (fill);
        g.fillRoundedRectangle (bar, 2.5f);

        // The sheen grows with the bar: none up to about 5.8 px of height, and the full 1.5 px
        // from 12.5 px on.
        const auto sheen = juce::jlimit (0.6f, 1.5f, 0.12f * bar.getHeight());

        if (sheen > 0.7f)
        {
            g.setColour (juce::Colours::white.withAlpha (0.07f));
            g.fillRoundedRectangle (bar.withHeight (sheen), 1.75f);
        }

        // The order decides: marked or selected wins over hovered, and hovered over the family. A
        // marked step differs from a selected one by its thicker line.
        const auto outline = marked || selected     ? colours.highlight.withAlpha (0.95f)
                             : hovered              ? colours.highlight.withAlpha (0.75f)
                             : family == Family::up ? colours.accent.withAlpha (compact ? 0.8f : 0.9f)
                                                    : colours.accent.darker (0.4f).withAlpha (compact ? 0.85f : 0.95f);
        g.setColour (outline);
        g.drawRoundedRectangle (bar, 2.5f, marked ? 1.5f : 1.0f);
    }

    // Outside the test for an empty bar, so a step whose own bar has no height still shows the
    // preview.
    if (altStepHover && altStepIndex == span.index)
    {
        const auto preview = classicBar (span, altStepLevel);
        g.setColour (colours.highlight.withAlpha (0.25f));
        g.fillRoundedRectangle (preview, 2.5f);
        g.setColour (colours.highlight.withAlpha (0.85f));
        g.drawRoundedRectangle (preview, 2.5f, 1.3f);
    }
}

// Both ends are clamped to the tile, so the bar cannot leave it. Screen y grows downwards, hence
// the smaller y is the top: a centre at 50 and a level at 20 give a bar from 20 to 50.
juce::Rectangle<float> GraphicalEnvelopeDisplay::sequencerBar (juce::Rectangle<float> body, double level, double centreWithin) const noexcept
{
    const auto h = getHeight();
    const auto clampY = [body] (float y)
    { return juce::jlimit (body.getY(), body.getBottom(), y); };
    const auto centre = clampY (MsegEditorView::levelToY (0.5, h));
    const auto y = clampY (MsegEditorView::levelToY (level, h));
    const auto x = body.getX() + 1.0f;
    const auto width = juce::jmax (body.getWidth() - 4.0f, 0.0f);

    // A bar this short would vanish, so a 1.5 px line across the centre stands for it.
    if (atCentre (level, centreWithin) || std::abs (y - centre) < 1.5f)
        return { x, centre - 0.75f, width, 1.5f };

    return { x, juce::jmin (y, centre), width, std::abs (y - centre) };
}

void GraphicalEnvelopeDisplay::paintSequencerStep (juce::Graphics& g, const Colours& colours, const StepSpan& span) const
{
    using UI::VisualColours::hueShifted;

    const auto level = shape.points[(size_t) span.index].l;
    // The height less 12 px is shared out as 18% for the number and flag, 68% for the tile and 14%
    // for the value. At a height of 112, z is 100, the tile runs from 26 to 94 and the value's
    // text starts at 95.
    const auto z = juce::jmax ((float) getHeight() - 12.0f, 0.0f);
    const auto tileX = span.left + 1.0f;
    const auto tileWidth = juce::jmax (span.right - span.left - 2.0f, 0.0f);
    const juce::Rectangle<float> body (tileX, 8.0f + 0.18f * z, tileWidth, 0.68f * z);
    const auto selected = selectedSegments.contains (span.index);
    const auto marked = markedSteps.contains (span.index);

    const auto family = familyOf (level);
    const auto familyColour = family == Family::up     ? colours.accent.brighter (0.15f).withAlpha (compact ? 0.75f : 0.85f)
                              : family == Family::down ? hueShifted (colours.accent.darker (0.35f), 0.05f).withAlpha (compact ? 0.75f : 0.85f)
                                                       : colours.accent.withAlpha (compact ? 0.5f : 0.6f);
    auto intensity = atCentre (level, 0.01) ? 0.6f : 1.0f;

    if (marked)
        intensity *= 1.15f;
    if (span.index == hoverSegment && ! selected)
        intensity *= 1.1f;
    if (selected)
        intensity *= 1.25f;

    // Capped because the result scales an alpha. A centred step that is marked and selected
    // reaches 0.6 * 1.15 * 1.25 = 0.8625, while one off the centre starts at the cap.
    intensity = juce::jlimit (0.0f, 1.0f, intensity);

    g.setColour (colours.background.interpolatedWith (colours.accent.withAlpha (0.4f), 0.12f).withAlpha (0.9f));
    g.fillRoundedRectangle (body, 2.5f);

    const auto bar = sequencerBar (body, level, 0.01);
    g.setColour (familyColour.withMultipliedAlpha (intensity));
    g.fillRoundedRectangle (bar, 2.0f);
    g.setColour (familyColour.brighter (0.3f).withMultipliedAlpha (juce::jmin (0.8f * intensity, 1.0f)));
    g.drawRoundedRectangle (bar, 2.0f, marked ? 2.0f : 1.0f);

    if (marked)
    {
        juce::Path flag;
        // The flag stays above the tile, from y = 10 to 24 when z is 100, and at the left, since
        // the number is set to the right of the same band.
        flag.addTriangle (tileX + 1.0f, 10.0f, tileX + 7.0f, 8.0f + 0.09f * z, tileX + 1.0f, 6.0f + 0.18f * z);
        g.setColour (colours.highlight.withAlpha (0.9f));
        g.fillPath (flag);
    }

    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.setFont (juce::Font (9.0f));
    g.drawText (juce::String (span.index + 1),
                juce::Rectangle<float> (span.left + 2.0f, 10.0f, tileWidth - 4.0f, 0.18f * z - 4.0f).getSmallestIntegerContainer(),
                juce::Justification::centredRight, false);

    g.setColour (juce::Colours::white.withAlpha (atCentre (level, 0.01) ? 0.5f : 0.85f));
    g.setFont (juce::Font (8.0f));
    g.drawText (msegStepValueText (level), juce::Rectangle<float> (span.left + 1.0f, 9.0f + 0.86f * z, tileWidth - 2.0f, 0.14f * z - 2.0f),
                juce::Justification::centred, false);

    if (altStepHover && altStepIndex == span.index)
    {
        // The preview's centre tolerance is twice that of the step's own bar: 0.515 previews as
        // the centre line.
        const auto preview = sequencerBar (body, altStepLevel, 0.02);
        g.setColour (colours.highlight.withAlpha (0.25f));
        g.fillRoundedRectangle (preview, 2.0f);
        g.setColour (colours.highlight.withAlpha (0.85f));
        g.drawRoundedRectangle (preview, 2.0f, 1.3f);
    }
}
} // namespace OMBRIX::Envelopes
