/*
 * Paints the strip from back to front: shadow, body, well, cell dividers, hover outline, selection
 * and voice pips. Position, colours, voice count and pulse are read from the slider when it is a
 * UnisonModeStrip; for another slider, fixed values stand in and the pips are left out. The
 * drawing keeps no state of its own, so motion comes from the strip changing its values and
 * repainting. Shapes are built by one helper, and the layers inside the well share one clip.
 */
#include "ui/oscillators/UnisonModeStripLookAndFeel.h"

#include "ui/oscillators/UnisonModeStrip.h"

namespace OMBRIX::UI
{
namespace
{
// Builds a six-sided bar with its points at mid-height on the left and right. The cut is held to
// half the height and 45% of the width, so the top and bottom edges never cross: a 20 by 30 bar
// with cut 20 gets 9. A cut of zero or less gives a plain rectangle.
juce::Path pointedBar (juce::Rectangle<float> b, float cut)
{
    const auto d = cut < 0.0f ? 0.0f : juce::jmin (cut, b.getHeight() / 2.0f, 0.45f * b.getWidth());
    juce::Path p;
    p.startNewSubPath (b.getX() + d, b.getY());
    p.lineTo (b.getRight() - d, b.getY());
    p.lineTo (b.getRight(), b.getCentreY());
    p.lineTo (b.getRight() - d, b.getBottom());
    p.lineTo (b.getX() + d, b.getBottom());
    p.lineTo (b.getX(), b.getCentreY());
    p.closeSubPath();
    return p;
}
} // namespace

void UnisonModeStripLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                                   juce::Slider::SliderStyle, juce::Slider& slider)
{
    // One pixel less than the bounds, with a half-pixel offset below, keeps the 1 px outline
    // inside the area. Sides that come out under 10 draw nothing.
    const auto W = (float) juce::jmax (width - 1, 0), H = (float) juce::jmax (height - 1, 0);
    if (W < 10.0f || H < 10.0f)
        return;

    const auto* strip = dynamic_cast<const UnisonModeStrip*> (&slider);
    // The strip's gliding position may lie between cells; other sliders use their rounded value.
    // The slider positions JUCE passes in are ignored.
    const auto position = juce::jlimit (0.0f, 6.0f, strip != nullptr ? strip->getSmoothedPosition() : (float) std::round (slider.getValue()));
    const auto colourOf = [strip] (int mode)
    { return strip != nullptr ? strip->modeColour (mode) : juce::Colour (0xff3cc8ff); };
    const auto low = (int) std::floor (position);
    // At position 2.25 this is mode 2's colour moved a quarter of the way to mode 3's. At 6 both
    // ends are mode 6, so the index stays in range.
    const auto mix = colourOf (low).interpolatedWith (colourOf (juce::jmin (low + 1, 6)), position - (float) low);
    const auto voices = strip != nullptr ? strip->getVoiceCount() : 1;
    // Scales the voice count to 0..1 for the opacities: 1 voice gives 0, 4 give 0.2 and 16 give 1.
    const auto vn = (float) (voices - 1) / 15.0f;
    const auto pulse = strip != nullptr ? strip->getPulse() : 0.0f;
    const auto cell = (float) width / 7.0f;
    const auto r = juce::jmin (0.2f * W, 0.55f * H);

    const juce::Rectangle<float> outer ((float) x + 0.5f, (float) y + 0.5f, W, H);
    const auto well = outer.reduced (2.0f);
    const auto outerShape = pointedBar (outer, r), wellShape = pointedBar (well, juce::jmax (r - 2.0f, 0.0f));

    g.setColour (juce::Colours::black.withAlpha (0.38f));
    g.fillPath (outerShape, juce::AffineTransform::translation (0.0f, 1.6f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0b0d12).brighter (0.14f), outer.getTopLeft(), juce::Colour (0xff0b0d12).darker (0.14f),
                                             outer.getBottomRight(), false));
    g.fillPath (outerShape);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1f));
    g.strokePath (outerShape, juce::PathStrokeType (1.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha ((juce::uint8) 0xf2), well.getTopLeft(), juce::Colour (0xff111317),
                                             well.getBottomRight(), false));
    g.fillPath (wellShape);

    const auto labelHeight = juce::jmin (0.22f * well.getHeight(), 7.0f);
    // The lane holds the cells above the pip band. At height 41 the well is 36 high, the band
    // takes its 7 px limit and the lane gets 25.2.
    const auto lane = juce::jmax (well.getHeight() - labelHeight - 3.8f, 0.0f);

    // The clip lasts until the function returns, so dividers, selection and pips are all cut to
    // the well's slanted ends.
    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (wellShape);
    // Six dividers part seven cells; a dark line with a faint light one a pixel to its right reads
    // as a groove.
    for (int i = 1; i < 7; ++i)
    {
        const auto X = (float) x + (float) i * cell;
        g.setColour (juce::Colours::black.withAlpha (0.34f));
        g.drawLine (X, well.getY() + 2.4f, X, well.getY() + lane - 2.4f);
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        g.drawLine (X + 1.0f, well.getY() + 2.4f, X + 1.0f, well.getY() + lane - 2.4f);
    }

    const auto cut = juce::jmin ((float) width / 4.0f, 0.55f * (float) height);
    const auto hovered = strip != nullptr ? strip->getHoveredMode() : -1;
    // Compared with the slider's value, not the gliding position, so the cell being glided to gets
    // no hover outline.
    if (hovered >= 0 && hovered != (int) std::round (slider.getValue()))
    {
        g.setColour (colourOf (hovered).withAlpha (0.42f));
        g.strokePath (pointedBar ({ (float) x + (float) hovered * cell + 2.0f, well.getY() + 1.6f, juce::jmax (cell - 4.0f, 0.0f), juce::jmax (lane - 3.2f, 0.0f) }, cut),
                      juce::PathStrokeType (1.0f));
    }

    // With 30 px cells, position 2.5 puts the left edge 77 px in and makes the bar 26 px wide,
    // leaving 2 px free at either side.
    const juce::Rectangle<float> selection ((float) x + position * cell + 2.0f, well.getY() + 1.6f, juce::jmax (cell - 4.0f, 0.0f), juce::jmax (lane - 3.2f, 0.0f));
    const auto selectionShape = pointedBar (selection, cut);
    // The top opacity grows with voices and pulse, from about 0.77 for one voice at rest to 0.94
    // for sixteen at the peak.
    g.setGradientFill (juce::ColourGradient (mix.withAlpha ((0.84f + 0.1f * vn) * (0.92f + 0.08f * pulse)), selection.getTopLeft(),
                                             mix.darker (0.7f).withAlpha (0.95f), selection.getBottomLeft(), false));
    g.fillPath (selectionShape);
    g.setColour (mix.withAlpha (0.65f));
    g.strokePath (selectionShape, juce::PathStrokeType (1.0f));

    if (strip == nullptr)
        return;
    // Sixteen equal slots fill the well less 3 px at each end. A 198 px well gives a 12 px pitch
    // and 11.3 px pips, with the 0.7 px gap split evenly around each.
    const auto pitch = juce::jmax (well.getWidth() - 6.0f, 0.0f) / 16.0f;
    const auto pipWidth = juce::jmax (pitch - 0.7f, 0.0f), bandHeight = juce::jmax (labelHeight - 1.2f, 0.0f);
    const auto bandTop = well.getBottom() - labelHeight - 1.6f + 0.6f;
    for (int j = 0; j < 16; ++j)
    {
        const auto pip = pointedBar ({ well.getX() + 3.0f + (float) j * pitch + 0.35f, bandTop, pipWidth, bandHeight }, juce::jmin (bandHeight / 2.0f, 0.3f * pipWidth));
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x66));
        g.fillPath (pip);
        g.setColour (j < voices ? mix.withAlpha ((0.64f + 0.3f * vn) * (0.92f + 0.25f * pulse)) : juce::Colours::white.withAlpha ((juce::uint8) 0x14));
        if (j < voices)
            g.fillPath (pip);
        else
            g.strokePath (pip, juce::PathStrokeType (1.0f));
    }
}
} // namespace OMBRIX::UI
