// What the medium pane draws under its children: the shell and header, the
// wells behind its sections, the heard strip, the status strip, and the
// veil with the welcome while Zovodev is locked.
#include "ui/zovodev/GenesisMediumPanel.h"

#include "ui/zovodev/GenesisPanelDrawing.h"

namespace ombrix::intent
{
namespace
{
using namespace genesis_tones;

// Colours the text of an error status; the accent under that strip uses the stronger failure tone
// instead.
const juce::Colour lightRed { 0xffff6a5c };
const char* const kLocalNote = "Zovodev makes a patch from a sound you describe in words. It runs on this computer; "
                               "sharing your sessions is off unless you turn it on.";
const char* const kSharingOffNotice = "Sharing off: sessions stay here";

/** The text colour, or the nearest shade that reads on the header band, wherever its gradient
    over the shell lands. */
juce::Colour readableOnHeader (const GenesisPalette& pal, juce::Colour text)
{
    // Text may land over any of the three shell stops, seen through either end of the band's
    // gradient, which makes six grounds to read on. The alphas 209 and 158 are those paintBody
    // fills the band with, so the two must change together.
    const auto top = alphaSet (pal.surfaceRaised, 209), bottom = alphaSet (pal.panelBottom, 158);
    return OMBRIX::UI::readableOver (text, { pal.panelTop.overlaidWith (top), pal.surfaceDeep.overlaidWith (top), pal.panelBottom.overlaidWith (top),
                                             pal.panelTop.overlaidWith (bottom), pal.surfaceDeep.overlaidWith (bottom),
                                             pal.panelBottom.overlaidWith (bottom) });
}
} // namespace

// At alpha 0.78 about a fifth of the pane still shows through. drawLockVeil also passes this
// colour as the fill when it picks its text shades, so they are judged against the veiled panel.
juce::Colour GenesisMediumPanel::lockVeilColour()
{
    return juce::Colour::fromFloatRGBA (0.002f, 0.005f, 0.008f, 0.78f);
}

juce::Colour GenesisMediumPanel::headerBandAt (const GenesisPalette& pal, float y)
{
    // The band runs from y = 8 to 54, as in paintBody: y = 31 gives (31 - 8) / 46 = 0.5, and
    // heights outside the band take the nearer end. The result is still translucent.
    return alphaSet (pal.surfaceRaised, 209).interpolatedWith (alphaSet (pal.panelBottom, 158), juce::jlimit (0.0f, 1.0f, (y - 8.0f) / 46.0f));
}

// The prompt's colours follow the skin it is shown in.
void GenesisMediumPanel::lookAndFeelChanged()
{
    makePromptReadable (promptEditor, juce::Colours::grey.withAlpha ((juce::uint8) 140), lightText.withAlpha (0.94f));
}

void GenesisMediumPanel::parentHierarchyChanged()
{
    // The skin is looked up through the component, so a new parent can bring another one. The
    // prompt stores its colours rather than reading them at paint, so they have to be set again.
    lookAndFeelChanged();
}

void GenesisMediumPanel::paint (juce::Graphics& g)
{
    // The pane floats over views that animate while a note sounds: every frame they repaint under
    // it, the window paints the pane again over them, and its own drawing (gradients, wells, text)
    // is the same every time. It is kept in layers that blend as the drawing does.
    if (! paintsThroughLayers)
        return paintBody (g);
    // The callback must draw with the graphics it is handed, not with g, or the drawing would miss
    // the layer.
    bodyLayers.paint (g, getLocalBounds(), bodyKey(), [this] (juce::Graphics& layer)
                      { paintBody (layer); });
}

// Whatever paintBody or a helper starts to read has to be added here too; otherwise a change in it
// alone would leave the old drawing on screen.
const OMBRIX::UI::CachedLayer::Key& GenesisMediumPanel::bodyKey()
{
    // Everything paintBody reads: the skin's colours, the layout, the prompt's focus and the view
    // model's words and states. The size is the stack's own.
    const auto pal = GenesisPalette::of (this);
    const auto& state = viewModel.state;
    auto& key = bodyLayerKey;
    // The key is a member reused at every paint, so the last paint's entries must go first. The
    // returned reference holds this content until the next call.
    key.clear();
    key.addColours (pal.all());
    key.add (state.title).add (state.subtitle).add (state.baseLabel).add (state.statusText);
    key.add (state.learningOffNoticeShown).add (state.welcomeNoticeShown).add (state.technicalDetailsShown).add (state.interactive);
    key.add (state.statusIsError).add (state.statusIsNotice).add (promptEditor.hasKeyboardFocus (true));
    // The count goes before the chips because their number varies. All of them are added though
    // drawHeardStrip shows at most five, so a change to a sixth also changes the key.
    key.add (state.chips.size());
    for (const auto& chip : state.chips)
        key.add (chip);
    for (const auto area : { promptArea, heardArea, statusArea, actionsArea, detailsArea })
        key.add (area);
    return key;
}

// Draws from back to front, so the order of the calls is the stacking order.
void GenesisMediumPanel::paintBody (juce::Graphics& g)
{
    const auto pal = GenesisPalette::of (this);
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto& state = viewModel.state;

    // The middle stop sits 34% down, at y = 170 in a pane 500 high. These three colours are the
    // grounds readableOnPanel tests text against.
    juce::ColourGradient shell (alphaSet (pal.panelTop, 251), 0.0f, 0.0f, alphaSet (pal.panelBottom, 253), 0.0f, h, false);
    shell.addColour (0.34, alphaSet (pal.surfaceDeep, 251));
    g.setGradientFill (shell);
    g.fillRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 12.0f);
    g.setColour (alphaTimes (pal.hairline, 0.92f));
    // Strokes are centred on their rectangle, so the inset keeps them inside the pane: 0.75 in
    // with a width of 1 covers 0.25 to 1.25.
    g.drawRoundedRectangle (0.75f, 0.75f, w - 1.5f, h - 1.5f, 12.0f, 1.0f);
    g.setColour (alphaTimes (pal.sheen, 0.76f));
    g.drawRoundedRectangle (2.4f, 2.4f, w - 4.8f, h - 4.8f, 9.5f, 0.8f);

    // headerBandAt repeats these heights and alphas, and readableOnHeader the alphas; a change
    // here belongs in both.
    g.setGradientFill (juce::ColourGradient (alphaSet (pal.surfaceRaised, 209), 0.0f, 8.0f, alphaSet (pal.panelBottom, 158), 0.0f, 54.0f, false));
    g.fillRoundedRectangle (10.0f, 8.0f, w - 20.0f, 46.0f, 8.0f);
    g.setColour (alphaTimes (pal.hairline, 0.74f));
    g.drawRoundedRectangle (10.5f, 8.5f, w - 21.0f, 45.0f, 8.0f, 0.8f);
    g.setColour (alphaTimes (pal.sheen, 0.74f));
    g.drawLine (18.0f, 9.0f, w - 18.0f, 9.0f, 0.7f);

    drawGenesisEmblem (g, { 20.0f, 17.0f, 28.0f, 28.0f }, pal);
    g.setColour (readableOnHeader (pal, alphaSet (pal.textBright, 245)));
    g.setFont (juce::Font (16.0f, juce::Font::bold));
    // The title ends at w - 306, ten pixels short of the sharing notice at w - 296. In a pane 700
    // wide it spans 58 to 394 and the notice 404 to 558.
    g.drawText (state.title, juce::Rectangle<float> (58.0f, 13.0f, w - 364.0f, 22.0f), juce::Justification::centredLeft, false);
    g.setColour (readableOnHeader (pal, alphaSet (cyan, 194)));
    g.setFont (juce::Font (10.5f));
    g.drawText (state.subtitle, juce::Rectangle<float> (58.0f, 35.0f, w - 364.0f, 16.0f), juce::Justification::centredLeft, false);
    g.setColour (alphaSet (pal.divider, 133));
    g.drawLine (20.0f, 53.0f, 92.0f, 53.0f, 1.0f);

    if (state.learningOffNoticeShown && ! state.welcomeNoticeShown)
    {
        g.setColour (readableOnHeader (pal, alphaSet (mutedText, 184)));
        g.setFont (juce::Font (9.0f));
        g.drawFittedText (kSharingOffNotice, (int) w - 296, 38, 154, 12, juce::Justification::centred, 1, 0.8f);
    }

    // A fully transparent accent is how drawWell is told to leave out the coloured mark.
    drawWell (g, promptArea, promptEditor.hasKeyboardFocus (true) ? cyan : juce::Colours::transparentBlack);
    drawWell (g, heardArea, juce::Colours::transparentBlack);
    drawWell (g, actionsArea, juce::Colours::transparentBlack);
    if (state.technicalDetailsShown && state.interactive)
        drawWell (g, detailsArea, juce::Colours::transparentBlack);
    drawHeardStrip (g);
    drawStatusStrip (g);
    // The veil comes last to dim everything drawn here. Child components paint after their parent,
    // so it cannot cover one that is still visible.
    if (! state.interactive)
        drawLockVeil (g);
}

void GenesisMediumPanel::drawWell (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour accent) const
{
    if (r.isEmpty())
        return;
    const auto pal = GenesisPalette::of (this);
    g.setGradientFill (juce::ColourGradient (alphaSet (pal.panelTop, 194), 0.0f, r.getY(), alphaSet (pal.panelBottom, 224), 0.0f, r.getBottom(), false));
    g.fillRoundedRectangle (r, 7.0f);
    g.setColour (alphaTimes (pal.hairline, 0.72f));
    g.drawRoundedRectangle (r.reduced (0.5f), 7.0f, 0.8f);
    g.setColour (alphaTimes (pal.sheen, 0.68f));
    g.drawLine (r.getX() + 7.0f, r.getY() + 1.0f, r.getRight() - 7.0f, r.getY() + 1.0f, 0.6f);
    // Only zero or non-zero counts here: alphaSet below replaces the accent's own alpha, so
    // without this test transparent black would show as a dark mark.
    if (accent.getAlpha() != 0)
    {
        g.setColour (alphaSet (accent, 46));
        // The mark grows with the well up to a cap: 200 wide gives 56, and from about 315 it stays
        // at 88.
        g.fillRoundedRectangle (r.getX() + 8.0f, r.getBottom() - 3.0f, juce::jmin (0.28f * r.getWidth(), 88.0f), 2.0f, 1.0f);
        g.setColour (alphaSet (accent, 163));
        g.fillRoundedRectangle (r.getX() + 9.0f, r.getBottom() - 1.5f, juce::jmin (0.24f * r.getWidth(), 70.0f), 0.8f, 0.4f);
    }
}

void GenesisMediumPanel::drawHeardStrip (juce::Graphics& g) const
{
    const auto a = heardArea;
    if (a.isEmpty())
        return;
    const auto pal = GenesisPalette::of (this);
    g.setColour (pal.readableOnPanel (alphaSet (cyan, 217)));
    g.setFont (juce::Font (10.5f, juce::Font::bold));
    const auto labelW = juce::jmin (92.0f, a.getWidth() - 20.0f);
    g.drawText ("OMBRIX heard", juce::Rectangle<float> (a.getX() + 10.0f, a.getY() + 7.0f, labelW, a.getHeight() - 14.0f), juce::Justification::centredLeft, false);

    // left is the free width and cx the next chip's start. They move in step, so cx + left stays
    // at the strip's right edge less 10, and the gap takes no more than is left, so left never
    // drops below zero.
    auto left = a.getWidth() - 20.0f - labelW;
    auto cx = a.getX() + 10.0f + labelW;
    const auto gap = [&left, &cx]
    {
        const auto d = juce::jmin (4.0f, left);
        left -= d;
        cx += d;
    };
    gap();
    const auto& terms = viewModel.state.chips;
    for (int i = 0; i < juce::jmin (5, terms.size()); ++i)
    {
        const auto& term = terms[i];
        // Width is estimated from the character count, not measured: 4 characters give 42, raised
        // to 58; 8 give 66; 16 give 114, cut to 110.
        const auto chipW = juce::jlimit (58.0f, 110.0f, 6.0f * (float) term.length() + 18.0f);
        // Stops at the first chip that does not fit, even if a later one is shorter, so the order
        // holds. A strip 400 wide has 284 free after the label and gap: four chips of 66 fit, the
        // fifth finds 4 left.
        if (left < chipW)
            break;
        const juce::Rectangle<float> box (cx + 2.0f, a.getY() + 14.0f, chipW - 4.0f, a.getHeight() - 28.0f);
        g.setColour (alphaSet (cyan, 20));
        g.fillRoundedRectangle (box, 5.0f);
        g.setColour (alphaSet (cyan, 107));
        g.drawRoundedRectangle (box, 5.0f, 0.8f);
        // The fill passed here must match the chip's own fill above, since the text is read
        // through it.
        g.setColour (pal.readableOnPanel (alphaSet (cyan, 235), alphaSet (cyan, 20)));
        g.setFont (juce::Font (9.0f, juce::Font::bold));
        g.drawText (term, juce::Rectangle<float> (cx + 7.0f, a.getY() + 14.0f, chipW - 14.0f, a.getHeight() - 28.0f), juce::Justification::centred, true);
        left -= chipW;
        cx += chipW;
        gap();
    }
}

void GenesisMediumPanel::drawStatusStrip (juce::Graphics& g) const
{
    const auto a = statusArea;
    if (a.isEmpty())
        return;
    const auto& state = viewModel.state;
    // An error outranks a notice when both are set.
    drawWell (g, a, state.statusIsError ? failure : state.statusIsNotice ? orange
                                                                         : cyan);

    const auto pal = GenesisPalette::of (this);
    // The first line takes up to 20 and the second the rest: a strip 44 high gives 20 and 14, one
    // of 30 leaves the second nothing.
    const auto line1 = juce::jmin (a.getHeight() - 10.0f, 20.0f);
    g.setColour (pal.readableOnPanel (alphaSet (state.statusIsNotice ? orange : cyan, 235)));
    g.setFont (juce::Font (10.5f, juce::Font::bold));
    g.drawText (state.baseLabel, juce::Rectangle<float> (a.getX() + 10.0f, a.getY() + 5.0f, a.getWidth() - 20.0f, line1), juce::Justification::centredLeft, true);
    g.setColour (pal.readableOnPanel (alphaSet (state.statusIsError ? lightRed : lightText, 184)));
    g.setFont (juce::Font (9.5f));
    g.drawText (state.statusText, juce::Rectangle<float> (a.getX() + 10.0f, a.getY() + 5.0f + line1, a.getWidth() - 20.0f, a.getHeight() - 10.0f - line1),
                juce::Justification::centredLeft, true);
}

void GenesisMediumPanel::drawLockVeil (juce::Graphics& g) const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto veil = veilArea();
    const auto veilColour = lockVeilColour();
    g.setColour (veilColour);
    g.fillRoundedRectangle (veil, 10.0f);

    // Locked only while the welcome waits; sharing off never locks.
    const auto pal = GenesisPalette::of (this);
    // The lower large-text ratio suits this bold 17-pixel heading; the note below keeps the
    // default.
    g.setColour (pal.readableOnPanel (alphaSet (lightText, 240), veilColour, OMBRIX::UI::kLargeTextContrast));
    g.setFont (juce::Font (17.0f, juce::Font::bold));
    g.drawText ("Welcome to Zovodev", juce::Rectangle<float> (36.0f, veil.getY() + 24.0f, w - 72.0f, juce::jmin (44.0f, h - 12.0f - veil.getY() - 48.0f)),
                juce::Justification::centred, true);
    // At font height 12 each row takes 16, so the 60-pixel area holds three rows and a fourth
    // would be dropped.
    if (viewModel.state.welcomeNoticeShown)
        drawWrappedText (g, kLocalNote, { 48.0f, veil.getY() + 80.0f, w - 96.0f, 60.0f }, 12.0f, pal.readableOnPanel (alphaSet (lightText, 194), veilColour));
}
} // namespace ombrix::intent
