// What the panel draws under its children: the frame and header, then the
// welcome, or the prompt box, heard chips, candidate cards and status strip.
#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include "ui/zovodev/GenesisCandidateLabels.h"
#include "ui/lookandfeel/GlyphLibrary.h"
#include "ui/zovodev/GenesisPanelDrawing.h"

namespace ombrix::intent
{
namespace
{
using namespace genesis_tones;

const char* const kWelcomeTitle = "Zovodev grows with every sound.";
const char* const kWelcomeText = "Describe a sound in your own words, and Zovodev builds it, ready to play and edit. "
                                 "Zovodev learns from how musicians generate, choose, and refine. If you share your "
                                 "sessions, they help shape better results for the whole OMBRIX community.";
const char* const kWelcomePrivacy = "Zovodev runs on this computer. Sharing your sessions is off unless you turn it on.";
const char* const kSharingOffNotice = "Sharing off: sessions stay here";

// Passed as the contrast argument for the 18-point bold welcome title; the other readableOnPanel
// calls here leave it at its default.
constexpr auto kLarge = OMBRIX::UI::kLargeTextContrast;
constexpr auto kSmallest = OMBRIX::UI::kSmallestTextHeight;
// These four fills each serve twice: painted as a ground, and given to readableOnPanel as the
// ground to pick the text colour for. Keep both uses on the same constant, or text is matched to a
// colour that is not behind it.
const auto candidatesFill = juce::Colour::fromFloatRGBA (0.006f, 0.01f, 0.015f, 0.34f);
const auto actionsFill = juce::Colour::fromFloatRGBA (0.014f, 0.018f, 0.024f, 0.5f);
const auto chipFill = juce::Colour::fromFloatRGBA (0.018f, 0.036f, 0.044f, 0.64f);
const auto stripFill = juce::Colour::fromFloatRGBA (0.006f, 0.011f, 0.017f, 0.36f);

// An empty slot gets the fainter fill. The slot number's colour is worked out from this same
// function, so a change here carries over to it.
juce::Colour cardFill (bool present)
{
    return juce::Colour::fromFloatRGBA (0.01f, 0.014f, 0.019f, present ? 0.62f : 0.36f);
}

bool hasFocusInside (const juce::Component& c)
{
    // The true argument also counts focus held by a child of c.
    return c.hasKeyboardFocus (true);
}
} // namespace

// The prompt's colours follow the skin it is shown in.
void OmbrixDevIntentPanel::lookAndFeelChanged()
{
    makePromptReadable (promptEditor, mutedText.withAlpha (0.48f), lightText.withAlpha (0.88f));
}

void OmbrixDevIntentPanel::parentHierarchyChanged()
{
    // A component with no look-and-feel of its own takes it from its parents, so moving the panel
    // to another parent can change its skin. Running the handler again recolours the prompt for
    // the new one.
    lookAndFeelChanged();
}

// Paints from back to front: the frame, the header, then either the welcome or the working
// sections. Each section reads areas laid out beforehand, and the child components are drawn on
// top once this returns.
void OmbrixDevIntentPanel::paint (juce::Graphics& g)
{
    // The palette is fetched anew in each paint method that needs it, so no colour is stored that
    // a change of skin could leave stale.
    const auto pal = GenesisPalette::of (this);
    const auto W = (float) getWidth(), H = (float) getHeight();

    // The gradient runs straight down, since both ends share the x of W / 2. The third stop below
    // sits at 26% of the height.
    juce::ColourGradient background (alphaSet (pal.panelTop, 242), W / 2.0f, 0.0f, alphaSet (pal.panelBottom, 247), W / 2.0f, H, false);
    background.addColour (0.26, alphaSet (pal.surfaceDeep, 242));
    g.setGradientFill (background);
    // The jmax calls keep the sizes from going negative when the panel is narrower or lower than
    // its insets, for example before its first layout.
    g.fillRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, W - 1.0f), juce::jmax (0.0f, H - 1.0f), 13.0f);
    g.setColour (alphaTimes (pal.hairline, 0.92f));
    // The inset keeps the whole stroke inside the bounds. With W = 400 the right edge lies at 0.7
    // + 398.6 = 399.3, and half the 1.0 stroke takes it to 399.8.
    g.drawRoundedRectangle (0.7f, 0.7f, juce::jmax (0.0f, W - 1.4f), juce::jmax (0.0f, H - 1.4f), 13.0f, 1.0f);
    g.setColour (alphaTimes (pal.sheen, 0.76f));
    g.drawRoundedRectangle (2.4f, 2.4f, juce::jmax (0.0f, W - 4.8f), juce::jmax (0.0f, H - 4.8f), 10.5f, 0.8f);

    g.setColour (alphaTimes (pal.hairline, 0.62f));
    g.drawLine (12.0f, 38.0f, W - 12.0f, 38.0f, 0.7f);
    g.setColour (alphaSet (pal.divider, 140));
    // A brighter stretch over the header rule, starting at the same x of 48 as the title above it.
    g.drawLine (48.0f, 38.0f, 108.0f, 38.0f, 1.0f);

    drawGenesisEmblem (g, { 12.0f, 6.0f, 28.0f, 28.0f }, pal);
    g.setColour (pal.readableOnPanel (alphaSet (pal.textBright, 240)));
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    // The width leaves 256 clear on the right: 48 + (W - 304) = W - 256. That is the x where
    // paintSharingOffNotice begins, so change the two together or they overlap.
    g.drawText ("OMBRIX GENESIS", juce::Rectangle<float> (48.0f, 7.0f, W - 304.0f, 16.0f), juce::Justification::centredLeft, false);
    if (! isGated() && modeDecisionText.isNotEmpty())
    {
        g.setColour (pal.readableOnPanel (alphaSet (pal.textDim, 184)));
        g.setFont (juce::Font (9.0f));
        g.drawText (modeDecisionText, juce::Rectangle<float> (48.0f, 23.0f, W - 304.0f, 11.0f), juce::Justification::centredLeft, false);
    }

    // The welcome stands in for all the working sections. Returning here matches
    // updateGateVisibility, which hides their child components while the panel is gated.
    if (isGated())
    {
        paintWelcomeNotice (g);
        return;
    }

    if (! participationEnabled)
        paintSharingOffNotice (g);
    paintPromptBox (g);
    paintHeardChips (g);
    paintCandidateCards (g);
    paintStatusStrip (g);

    if (technicalDetailsShown)
    {
        // The outline is taken from the editor's own bounds, so it follows wherever the layout
        // puts the editor.
        const auto d = detailsEditor.getBounds().toFloat();
        g.setColour (alphaTimes (pal.hairline, 0.76f));
        g.drawRoundedRectangle (d.getX() + 0.5f, d.getY() + 0.5f, juce::jmax (0.0f, d.getWidth() - 1.0f),
                                juce::jmax (0.0f, d.getHeight() - 1.0f), 8.0f, 0.8f);
    }
}

// Draws the welcome card and shares out its height from top to bottom. Each row takes what it
// wants from a common budget, so in a low panel the rows taken last are the first to shrink.
void OmbrixDevIntentPanel::paintWelcomeNotice (juce::Graphics& g)
{
    const auto pal = GenesisPalette::of (this);
    const auto W = (float) getWidth(), H = (float) getHeight();
    const juce::Rectangle<float> card (18.0f, 48.0f, juce::jmax (0.0f, W - 36.0f), juce::jmax (0.0f, H - 96.0f));
    const auto cardGround = alphaSet (pal.surfaceDeep, 224);
    g.setColour (cardGround);
    g.fillRoundedRectangle (card, 11.0f);
    g.setColour (alphaTimes (pal.hairline, 0.86f));
    g.drawRoundedRectangle (card.reduced (0.5f), 11.0f, 1.0f);
    g.setColour (alphaSet (cyan, 133));
    g.fillRoundedRectangle (30.0f, 49.0f, 54.0f, 1.0f, 0.5f);

    // The title keeps its row; the paragraph and then the local-only line give way first.
    const auto x = 34.0f, w = W - 68.0f;
    auto y = 62.0f;
    // The text starts at 62 and may run to H - 62, which is 14 above the card's bottom edge. The
    // rows want at most 24 + 6 + 98 + 4 + 34 = 166, so from H = 290 upwards nothing is cut. At H =
    // 260 the budget is 136, and after a 98-high paragraph the last line gets 4.
    auto budget = juce::jmax (0.0f, H - 124.0f);
    // Hands out the next piece of height and moves y and budget on, so the calls must come in
    // screen order. Once the budget is spent it returns a height of zero. The gaps are taken the
    // same way, with their result ignored.
    const auto take = [&budget, &y] (float wanted)
    {
        const auto h = juce::jmin (budget, wanted);
        budget -= h;
        const auto top = y;
        y += h;
        return std::pair<float, float> (top, h);
    };

    const auto [titleY, titleH] = take (24.0f);
    g.setColour (pal.readableOnPanel (alphaSet (lightText, 240), cardGround, kLarge));
    g.setFont (juce::Font (18.0f, juce::Font::bold));
    g.drawText (kWelcomeTitle, juce::Rectangle<float> (x, titleY, w, titleH), juce::Justification::centredLeft, false);
    take (6.0f);
    // The paragraph takes the rows it fills, so the line on what stays local keeps its room.
    const auto paragraphRows = (float) wrapTextLines (kWelcomeText, wrapLimitFor (w, 12.0f)).size();
    const auto [textY, textH] = take (juce::jmin (98.0f, paragraphRows * 16.0f));
    drawWrappedText (g, kWelcomeText, { x, textY, w, textH }, 12.0f, pal.readableOnPanel (alphaSet (lightText, 194), cardGround));
    take (4.0f);
    const auto [noteY, noteH] = take (34.0f);
    drawWrappedText (g, kWelcomePrivacy, { x, noteY, w, noteH }, 10.5f, pal.readableOnPanel (alphaSet (mutedText, 194), cardGround));
}

void OmbrixDevIntentPanel::paintSharingOffNotice (juce::Graphics& g)
{
    // One line under the opt-in: sharing off is a fact to show, not a lock.
    g.setColour (GenesisPalette::of (this).readableOnPanel (alphaSet (mutedText, 184)));
    g.setFont (juce::Font (9.0f));
    // Spans W - 256 to W - 112 on the same row as the mode decision text, whose box ends where
    // this one starts. The text is squeezed to no less than 0.8 of its width to stay on one line.
    g.drawFittedText (kSharingOffNotice, juce::roundToInt ((float) getWidth() - 256.0f), 23, 144, 11, juce::Justification::centred, 1, 0.8f);
}

void OmbrixDevIntentPanel::paintPromptBox (juce::Graphics& g)
{
    const auto a = promptArea;
    if (a.isEmpty())
        return;
    const auto pal = GenesisPalette::of (this);
    // Focus is read at paint time, so a change shows at the next repaint. It strengthens the top
    // of the fill and the outline, and adds the cyan underline.
    const auto focused = hasFocusInside (promptEditor);
    // The alpha is given on a 0 to 255 scale: 0.82 becomes 209 with focus, 0.72 becomes 184
    // without.
    g.setGradientFill (juce::ColourGradient (alphaSet (pal.panelTop, juce::roundToInt ((focused ? 0.82f : 0.72f) * 255.0f)), a.getX(), a.getY(),
                                             alphaSet (pal.panelBottom, 230), a.getX(), a.getBottom(), false));
    g.fillRoundedRectangle (a, 7.0f);
    g.setColour (alphaTimes (pal.hairline, focused ? 0.92f : 0.72f));
    g.drawRoundedRectangle (a.reduced (0.5f), 7.0f, 0.85f);
    g.setColour (alphaTimes (pal.sheen, 0.64f));
    g.drawLine (a.getX() + 6.0f, a.getY() + 1.0f, a.getRight() - 6.0f, a.getY() + 1.0f, 0.6f);
    if (focused)
    {
        g.setColour (alphaSet (cyan, 148));
        g.fillRoundedRectangle (a.getX() + 8.0f, a.getBottom() - 1.7f, 72.0f, 0.9f, 0.45f);
    }
}

// Lays the chips out from left to right after the label, stopping at four or at the first that
// would pass the right edge. Four of the widest chips need 82 + 4 * 86 + 3 * 5 = 441 of width.
void OmbrixDevIntentPanel::paintHeardChips (juce::Graphics& g)
{
    const auto a = heardArea;
    if (a.isEmpty())
        return;
    const auto pal = GenesisPalette::of (this);
    g.setColour (pal.readableOnPanel (alphaSet (mutedText, 158)));
    g.setFont (juce::Font (9.2f, juce::Font::bold));
    g.drawText ("OMBRIX heard", juce::Rectangle<float> (a.getX(), a.getY(), 76.0f, a.getHeight()), juce::Justification::centredLeft, false);

    auto cx = a.getX() + 82.0f;
    // Centres the 18-high chips in the row: in an area 22 high, 2 are left above and 2 below.
    const auto top = a.getY() + a.getHeight() / 2.0f - 9.0f;
    for (int i = 0; i < juce::jmin (4, heardChips.size()); ++i)
    {
        const auto& term = heardChips[i];
        // The width is estimated from the letter count, not measured. Five letters give 40, raised
        // to 44; ten give 67; fourteen give 88.6, cut to 86.
        const auto w = juce::jlimit (44.0f, 86.0f, (float) term.length() * 5.4f + 13.0f);
        // Stops rather than skips, so a shorter term further on is not pulled forward out of its
        // order.
        if (cx + w > a.getRight())
            break;
        g.setColour (chipFill);
        g.fillRoundedRectangle (cx, top, w, 18.0f, 5.5f);
        g.setColour (alphaSet (cyan, 71));
        g.drawRoundedRectangle (cx + 0.4f, top + 0.4f, w - 0.8f, 17.2f, 5.5f, 0.8f);
        g.setColour (pal.readableOnPanel (alphaSet (cyan, 219), chipFill));
        g.setFont (juce::Font (kSmallest, juce::Font::bold));
        g.drawFittedText (term, juce::Rectangle<float> (cx + 5.0f, top, w - 10.0f, 18.0f).toNearestInt(), juce::Justification::centred, 1, 0.78f);
        cx += w + 5.0f;
    }
}

// Draws the two blocks with their headings, then the four cards. Card states come from the view
// model that refreshView fills, while hover and failed previews are read from the panel's own
// fields. A new state therefore needs refreshView before a repaint shows it; a new hover needs the
// repaint alone.
void OmbrixDevIntentPanel::paintCandidateCards (juce::Graphics& g)
{
    const auto pal = GenesisPalette::of (this);
    const auto block = [&g, &pal] (juce::Rectangle<float> r, juce::Colour fill, float outline)
    {
        if (r.isEmpty())
            return;
        g.setColour (fill);
        g.fillRoundedRectangle (r, 10.0f);
        g.setColour (alphaTimes (pal.hairline, outline));
        g.drawRoundedRectangle (r.reduced (0.5f), 10.0f, 0.8f);
    };
    block (candidatesArea, candidatesFill, 0.68f);
    block (actionsArea, actionsFill, 0.72f);

    g.setFont (juce::Font (kSmallest, juce::Font::bold));
    // Both headings use the top of the candidates block, which keeps them on one line.
    const auto headY = candidatesArea.getY() + 3.0f;
    g.setColour (pal.readableOnPanel (mutedText.withAlpha (0.56f), candidatesFill));
    g.drawText ("Candidates", juce::Rectangle<float> (candidatesArea.getX() + 10.0f, headY, 78.0f, 12.0f), juce::Justification::centredLeft, false);
    g.setColour (pal.readableOnPanel (mutedText.withAlpha (0.44f), candidatesFill));
    g.drawText ("4 previews", juce::Rectangle<float> (candidatesArea.getRight() - 84.0f, headY, 74.0f, 12.0f), juce::Justification::centredRight, false);
    // The block lambda skips an empty area by itself, but the heading needs its own test.
    if (! actionsArea.isEmpty())
    {
        g.setColour (pal.readableOnPanel (mutedText.withAlpha (0.56f), actionsFill));
        g.drawText ("Actions", juce::Rectangle<float> (actionsArea.getX() + 10.0f, headY, 74.0f, 12.0f), juce::Justification::centredLeft, false);
    }

    for (int i = 0; i < 4; ++i)
    {
        const auto u = cardBounds[(size_t) i];
        const auto& card = viewModel.state.cards[(size_t) i];
        const auto present = card.hasCandidate;
        const auto current = card.state == GenesisCardState::current;
        const auto previewing = card.state == GenesisCardState::previewing;
        // Read from the panel directly, so it can be newer than card.state. If a card is marked
        // both current and failed, the orange of current wins in the colours below.
        const auto failed = previewFailed[(size_t) i] && present;
        const auto hovered = i == hoveredCandidateIndex && present;
        const auto dim = present ? 1.0f : 0.34f;
        const auto accent = card.accentColour;
        // The ring colour is used for the tint over the card. Failure comes before hover, so a
        // hovered failed card is tinted in danger and not in its accent.
        const auto ring = current ? orange : failed                ? danger
                                         : (previewing || hovered) ? accent
                                                                   : cyan;
        const auto glyphColour = current ? orange : failed ? danger
                                                           : accent;

        g.setColour (cardFill (present));
        g.fillRoundedRectangle (u, 8.0f);
        // An empty slot's outline is dimmed as well: 0.66 * 0.34 gives about 0.22.
        g.setColour (alphaTimes (pal.hairline, (current || previewing ? 0.94f : hovered ? 0.82f
                                                                                        : 0.66f)
                                                   * dim));
        g.drawRoundedRectangle (u.reduced (0.5f), 8.0f, current ? 1.15f : previewing ? 1.05f
                                                                                     : 0.9f);

        if (present && ! failed)
        {
            const auto p = current ? 0.68f : previewing ? 0.76f
                                         : hovered      ? 0.7f
                                                        : 0.34f;
            // The bar is 18 wide unless the card is narrower than 30; a card of 24 gets a bar of
            // 12.
            const auto bw = juce::jmin (u.getWidth() - 12.0f, 18.0f);
            const juce::Rectangle<float> bar (u.getCentreX() - bw / 2.0f, u.getBottom() - 5.0f, bw, 1.5f);
            // The 0.34 is the resting strength chosen above, and comparing floats works because
            // both are the same literal. Change them together, or resting cards gain the glow too.
            if (p != 0.34f)
            {
                g.setColour (accent.withAlpha (p * 0.2f * dim));
                g.fillRoundedRectangle (bar.getX() - 3.5f, bar.getY() - 1.4f, bar.getWidth() + 7.0f, 4.3f, 0.75f);
            }
            g.setColour (accent.withAlpha (p * dim));
            g.fillRoundedRectangle (bar, 0.75f);
        }

        const auto tint = current ? 0.18f : previewing ? 0.13f
                                        : hovered      ? 0.07f
                                                       : 0.0f;
        if (tint > 0.0f)
        {
            g.setColour (ring.withAlpha (tint * dim));
            g.fillRoundedRectangle (u.reduced (3.0f), 6.5f);
        }

        OMBRIX::UI::drawGlyph (g, u.reduced (8.0f), card.glyphId, glyphColour, present ? 0.86f : 0.26f, 0.0f);

        // The card's fill is translucent and lies over the candidates block, so the number's
        // colour is picked for the two fills combined.
        g.setColour (pal.readableOnPanel (lightText.withAlpha (present ? 0.78f : 0.28f), candidatesFill.overlaidWith (cardFill (present))));
        g.setFont (juce::Font (kSmallest, juce::Font::bold));
        g.drawText (juce::String (i + 1), u.reduced (4.0f), juce::Justification::topLeft, false);

        const auto r = u.getRight(), top = u.getY();
        // One mark per card: a triangle at the top right while previewing, otherwise a tick for
        // current or a cross for failed at the bottom right.
        if (previewing)
        {
            juce::Path mark;
            mark.addTriangle (r - 9.5f, top + 2.0f, r - 9.5f, top + 7.5f, r - 4.0f, top + 4.75f);
            g.setColour (alphaSet (cyan, 235));
            g.fillPath (mark);
        }
        else if (current || failed)
        {
            const auto right = r - 5.0f, bottom = u.getBottom() - 5.0f;
            juce::Path mark;
            if (current)
            {
                mark.startNewSubPath (right - 10.0f, bottom - 4.0f);
                mark.lineTo (right - 6.0f, bottom);
                mark.lineTo (right, bottom - 8.0f);
                g.setColour (orange.withAlpha (0.96f));
            }
            else
            {
                mark.startNewSubPath (right - 9.0f, bottom - 9.0f);
                mark.lineTo (right, bottom);
                // Starts a second stroke of the cross; a lineTo here would join the two diagonals
                // along the side.
                mark.startNewSubPath (right, bottom - 9.0f);
                mark.lineTo (right - 9.0f, bottom);
                g.setColour (danger.withAlpha (0.92f));
            }
            g.strokePath (mark, juce::PathStrokeType (1.4f));
        }
    }
}

// Draws the base label with a message under it, or the label alone when there is no message. The
// message is worked out here from the panel's fields, not taken from the view model's statusText.
void OmbrixDevIntentPanel::paintStatusStrip (juce::Graphics& g)
{
    const auto a = statusArea;
    if (a.getWidth() <= 0.0f || a.getHeight() <= 0.0f)
        return;
    // An error outranks a notice when both flags are set.
    const auto tone = statusIsError ? danger : statusIsNotice ? orange
                                                              : cyan;
    const auto base = baseShortLabel();
    // The card in focus speaks in place of the status, unless the status reports a failure.
    auto message = compactStatusText (statusText);
    if (const auto focus = focusBadgeText (generationResult, hoveredCandidateIndex, activePreviewCandidateIndex, currentCandidateIndex);
        focus.isNotEmpty() && ! statusIsError)
        message = focus;

    const juce::Rectangle<float> strip (a.getX(), a.getY() + 1.0f, a.getWidth(), a.getHeight() - 2.0f);
    const auto pal = GenesisPalette::of (this);
    const auto headline = pal.readableOnPanel (alphaSet (tone, 194), stripFill);
    g.setColour (stripFill);
    g.fillRoundedRectangle (strip, 8.0f);
    g.setColour (alphaSet (tone, 36));
    g.drawRoundedRectangle (strip.reduced (0.5f), 8.0f, 0.8f);

    auto text = juce::Rectangle<float> (a.getX() + 8.0f, a.getY() + 3.0f, juce::jmax (0.0f, a.getWidth() - 16.0f), juce::jmax (0.0f, a.getHeight() - 6.0f));
    // With no message the label has the full height of the strip and a slightly larger font.
    if (message.isEmpty())
    {
        g.setColour (headline);
        g.setFont (juce::Font (9.2f, juce::Font::bold));
        g.drawFittedText (base, text.toNearestInt(), juce::Justification::centredLeft, 1, 0.76f);
        return;
    }
    g.setColour (headline);
    g.setFont (juce::Font (kSmallest, juce::Font::bold));
    // removeFromTop also cuts the row off text, so the message below gets what remains. An area 30
    // high leaves 24 for text, split 12 and 12; one 14 high leaves 8, all taken by the label.
    g.drawFittedText (base, text.removeFromTop (juce::jmin (text.getHeight(), 12.0f)).toNearestInt(), juce::Justification::centredLeft, 1, 0.76f);
    g.setColour (pal.readableOnPanel (lightText.withAlpha (statusIsError ? 0.78f : 0.66f), stripFill));
    g.setFont (juce::Font (kSmallest));
    g.drawFittedText (message, text.toNearestInt(), juce::Justification::centredLeft, 1, 0.72f);
}
} // namespace ombrix::intent
