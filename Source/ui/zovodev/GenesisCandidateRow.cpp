/*
 * Draws one candidate card and reports a click on it. Everything shown comes from the index, the
 * card held in view, the enabled state, the mouse and the palette; paint() gathers those into a
 * key for the layer stack and leaves the drawing to paintCard(). Anything new that paintCard()
 * reads has to go into that key as well, or a kept layer could go on showing the old value.
 */
#include "ui/zovodev/GenesisCandidateRow.h"

#include "ui/lookandfeel/GlyphLibrary.h"
#include "ui/zovodev/GenesisPalette.h"

namespace ombrix::intent
{
using namespace genesis_tones;

GenesisCandidateRow::GenesisCandidateRow()
{
    // The hover colours depend on isMouseOver(), and without this the row would not repaint when
    // the mouse enters or leaves.
    setRepaintsOnMouseActivity (true);
}

GenesisCandidateRow::~GenesisCandidateRow() = default;

juce::String GenesisCandidateRow::statusWord (const GenesisCandidateCard& card)
{
    switch (card.state)
    {
        case GenesisCardState::current: return "CURRENT";
        case GenesisCardState::previewing: return "PREVIEWING";
        case GenesisCardState::failed: return "FAILED";
        default: return card.hasCandidate ? "IDLE" : "UNAVAILABLE";
    }
}

juce::Colour GenesisCandidateRow::cardFillAt (float fraction, bool hovered)
{
    // Hovering changes only the opacity of the top end, from 0.78 to 0.92; the bottom end is the
    // same either way, so paintCard() asks for it without the hover flag.
    const auto top = juce::Colour::fromFloatRGBA (0.026f, 0.034f, 0.043f, hovered ? 0.92f : 0.78f);
    const auto bottom = juce::Colour::fromFloatRGBA (0.005f, 0.009f, 0.014f, 0.92f);
    return top.interpolatedWith (bottom, juce::jlimit (0.0f, 1.0f, fraction));
}

juce::Rectangle<float> GenesisCandidateRow::glyphBounds() const
{
    // The badge column is 54 wide, as in paintCard(), and both must change together; a row at
    // least that wide gives a glyph box from x = 14 to 40.
    const auto bw = juce::jmin (54.0f, (float) getWidth());
    return { 14.0f, 11.0f, bw - 28.0f, (float) getHeight() - 22.0f };
}

// JUCE delivers mouse events to disabled components too, so the enabled state is tested here. An
// empty onClick is skipped, since calling it would throw.
void GenesisCandidateRow::mouseUp (const juce::MouseEvent& event)
{
    // A release off the row cancels the click.
    if (isEnabled() && getLocalBounds().contains (event.getPosition()) && onClick)
        onClick();
}

void GenesisCandidateRow::paint (juce::Graphics& g)
{
    if (! paintsThroughLayers)
        return paintCard (g);
    // Everything the card reads but its size, which is the stack's own.
    layerKey.clear();
    layerKey.addColours (GenesisPalette::of (this).all());
    layerKey.add (index).add ((int) view.state).add (view.hasCandidate).add (view.accentColour).add (view.glyphId);
    layerKey.add (view.displayName).add (view.shortLabel).add (isEnabled()).add (isMouseOver());
    layers.paint (g, getLocalBounds(), layerKey, [this] (juce::Graphics& layer)
                  { paintCard (layer); });
}

void GenesisCandidateRow::paintCard (juce::Graphics& g)
{
    const auto pal = GenesisPalette::of (this);
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto s = view.state;
    const auto available = view.hasCandidate;
    const auto emphasised = s == GenesisCardState::previewing || s == GenesisCardState::current;
    const auto hovered = isMouseOver() && isEnabled();
    // The current and failed states override the candidate's own axis colour, for the badge, pill
    // and level bar alike.
    const auto accent = s == GenesisCardState::current ? orange : s == GenesisCardState::failed ? failure
                                                                                                : view.accentColour;

    const auto cardTop = cardFillAt (0.0f, hovered), cardBottom = cardFillAt (1.0f);
    g.setGradientFill (juce::ColourGradient (cardTop, 0.0f, 0.0f, cardBottom, 0.0f, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 7.0f);
    g.setColour (alphaTimes (pal.hairline, emphasised ? 0.94f : hovered ? 0.82f
                                                                        : 0.66f));
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 7.0f, emphasised ? 1.05f : 0.8f);
    g.setColour (alphaTimes (pal.sheen, hovered ? 0.78f : 0.54f));
    g.drawLine (8.0f, 1.0f, w - 8.0f, 1.0f, 0.7f);

    // Words read on the card wherever it lies over the panel; a disabled row's down to the disabled rule.
    const auto ratio = isEnabled() ? OMBRIX::UI::kReadableContrast : OMBRIX::UI::kLargeTextContrast;
    // The card's fill is a gradient, so a text colour is adjusted for its top and then for its
    // bottom. The second argument must repeat the tint painted under the words: alpha 33 or 18 for
    // the badge, 26 or 14 for the pill.
    const auto readable = [&] (juce::Colour text, juce::Colour fill = juce::Colours::transparentBlack)
    { return pal.readableOnPanel (pal.readableOnPanel (text, cardTop.overlaidWith (fill), ratio), cardBottom.overlaidWith (fill), ratio); };

    const auto bw = juce::jmin (54.0f, w);
    g.setColour (alphaSet (accent, emphasised ? 33 : 18));
    g.fillRoundedRectangle (6.0f, 5.0f, bw - 12.0f, h - 10.0f, 6.0f);
    g.setColour (alphaSet (accent, emphasised ? 117 : 51));
    g.drawRoundedRectangle (6.5f, 5.5f, bw - 13.0f, h - 11.0f, 6.0f, 0.8f);
    // The glyph's strokes are made at every paint, also when the clip leaves none of it: a frame of
    // the views under the pane that reaches only the row's words.
    const auto glyph = glyphBounds();
    if (g.clipRegionIntersects (glyph.expanded (kGlyphReach).getSmallestIntegerContainer()))
        OMBRIX::UI::drawGlyph (g, glyph, view.glyphId, accent, available ? 0.86f : 0.26f, 0.0f);

    g.setColour (readable (alphaSet (lightText, available ? 184 : 66), alphaSet (accent, emphasised ? 33 : 18)));
    g.setFont (juce::Font (OMBRIX::UI::kSmallestTextHeight, juce::Font::bold));
    g.drawText (juce::String (index + 1), juce::Rectangle<float> (8.0f, 6.0f, 12.0f, 10.0f), juce::Justification::centred, false);

    // A row 484 wide leaves tw = 484 - 54 - 104 - 14 = 312, so the words span x = 61 to 373 and
    // the pill starts at 387.
    const auto pw = juce::jmin (104.0f, w - bw);
    const auto tw = (w - bw) - pw - 14.0f;
    // The title takes up to 19 of the height and the label the rest: at h = 41 that is 19 and 12.
    const auto th = juce::jmin (19.0f, h - 10.0f);
    const auto title = view.displayName.isNotEmpty() ? view.displayName : "Candidate " + juce::String (index + 1);
    g.setColour (readable (alphaSet (lightText, available ? 230 : 87)));
    g.setFont (juce::Font (12.0f, juce::Font::bold));
    g.drawText (title, juce::Rectangle<float> (bw + 7.0f, 5.0f, tw, th), juce::Justification::centredLeft, true);
    g.setColour (readable (alphaSet (mutedText, available ? 184 : 87)));
    g.setFont (juce::Font (10.0f));
    g.drawText (view.shortLabel, juce::Rectangle<float> (bw + 7.0f, th + 5.0f, tw, h - 10.0f - th), juce::Justification::centredLeft, true);

    const juce::Rectangle<float> pill (w - pw + 7.0f, 9.0f, pw - 14.0f, h - 18.0f);
    g.setColour (alphaSet (accent, emphasised ? 26 : 14));
    g.fillRoundedRectangle (pill, 5.0f);
    g.setColour (alphaSet (accent, emphasised ? 87 : 36));
    g.drawRoundedRectangle (pill.getX() + 0.5f, pill.getY() + 0.5f, pill.getWidth() - 1.0f, pill.getHeight() - 1.0f, 5.0f, 0.7f);
    g.setColour (readable (alphaSet (accent, available ? 235 : 92), alphaSet (accent, emphasised ? 26 : 14)));
    g.setFont (juce::Font (9.5f, juce::Font::bold));
    g.drawText (statusWord (view), pill, juce::Justification::centred, false);

    if (available && s != GenesisCardState::failed)
    {
        // The bar ends at w - 118, short of the pill at w - 97, until the minimum of 24 takes over
        // in a narrow row.
        const auto bw2 = juce::jmax (24.0f, w - 178.0f);
        const auto yb = h - 4.2f;
        // The level shows the state and is not a measurement; 0.24 is the resting value, and the
        // test below gives a glow only to levels above it.
        const auto level = s == GenesisCardState::current ? 0.72f : s == GenesisCardState::previewing ? 0.68f
                                                                : hovered                             ? 0.62f
                                                                                                      : 0.24f;
        if (level > 0.24f)
        {
            g.setColour (accent.withAlpha (level * 0.2f));
            g.fillRoundedRectangle (55.0f, yb - 1.7f, bw2 + 10.0f, 4.8f, 1.8f);
        }
        g.setColour (accent.withAlpha (level));
        g.fillRoundedRectangle (60.0f, yb, bw2, 1.4f, 0.7f);
    }
}
} // namespace ombrix::intent
