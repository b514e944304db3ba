/*
 * Draws and dismisses a card that floats beside an anchor rectangle and hosts the large controls.
 * The layout step turns anchorBounds into the card, close button and control rectangles, and
 * painting and hit testing reuse them, so the anchor has to be set before the layout that is meant
 * to use it. The sample's name and the summary line are read again on each paint, while the hosted
 * controls keep themselves current. The close button, a click outside the card and Escape all end
 * in close.
 */
#include "ui/sampleeditor/PitchTimePopup.h"

#include "processor/samples/OscillatorSamples.h"
#include "ui/common/Fonts.h"
#include "ui/sampleeditor/PitchTimeColours.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
// The dot is spelled as UTF-8 bytes and wrapped in CharPointer_UTF8 because a juce::String built
// from a plain char pointer expects ASCII.
const juce::String& separator()
{
    static const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    return dot;
}
} // namespace

// The controls are given the normalised member, not n, which works because oscillator is declared
// before controls and so is initialised first.
PitchTimePopup::PitchTimePopup (OscillatorSamples& s, const juce::AudioProcessorValueTreeState& p, int n, ActivityClock& activity)
    : samples (s), parameters (p), oscillator (n == 2 ? 2 : 1), controls (s, oscillator, 1, activity)
{
    addAndMakeVisible (controls);
    // Lets the popup take keyboard focus, without which Escape would not reach keyPressed
    // directly.
    setWantsKeyboardFocus (true);
}

PitchTimePopup::~PitchTimePopup() = default;

void PitchTimePopup::close()
{
    setVisible (false);
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
    if (onClose)
    {
        // The callback is moved out and the member cleared before posting, so a second close posts
        // nothing. Posting lets the mouse or key handler that called close return before the owner
        // destroys the popup.
        auto callback = std::move (onClose);
        onClose = nullptr;
        juce::MessageManager::callAsync (std::move (callback));
    }
}

juce::String PitchTimePopup::buildSubtitle() const
{
    // A missing parameter reads as 0, and so does any mode other than 1 or 2 in effect: all of
    // them show "One Shot".
    const auto* mode = parameters.getRawParameterValue (oscillator == 2 ? "OSC2_SAMPLE_MODE" : "OSC1_SAMPLE_MODE");
    const auto m = mode != nullptr ? juce::roundToInt (mode->load()) : 0;
    auto text = juce::String (m == 2 ? "Loop" : (m == 1 ? "Gate" : "One Shot")) + separator() + (oscillator == 2 ? "OSC B" : "OSC A");

    const auto* record = samples.findSampleRecord (oscillator);
    // Without a finite, positive tempo the line ends after the oscillator. With mode 2, oscillator
    // 2, provenance 1 and 120 BPM it reads "Loop · OSC B · grid tempo 120 BPM".
    if (record != nullptr && std::isfinite (record->tempo.sourceBpm) && record->tempo.sourceBpm > 0.0)
    {
        const auto n = PitchTimeControls::formatTempo (record->tempo.sourceBpm);
        switch (record->tempo.tempoProvenance)
        {
            case 1: text << separator() << "grid tempo " << n << " BPM"; break;
            case 2: text << separator() << "detected tempo " << n << " BPM (estimated)"; break;
            default: text << separator() << "tempo " << n << " BPM"; break;
        }
    }
    return text;
}

void PitchTimePopup::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto cw = juce::jmin (w - 24, 470), ch = juce::jmin (h - 24, 404);

    // The card goes right of the anchor, flips to the left if it would pass the 12 px margin, and
    // is then clamped. In a 1000 px wide popup with an anchor from 500 to 800, x starts at 812,
    // 812 + 470 exceeds 988, and the flip gives 18.
    auto x = anchorBounds.getRight() + 12;
    if (x + cw > w - 12)
        x = anchorBounds.getX() - cw - 12;
    x = x < 12 ? 12 : juce::jmin (x, w - cw - 12);
    // Centred on the anchor's middle, then held inside the margins, even where the card must then
    // sit off centre.
    auto y = anchorBounds.getY() + anchorBounds.getHeight() / 2 - ch / 2;
    y = y < 12 ? 12 : juce::jmin (y, h - ch - 12);

    cardBounds = { x, y, cw, ch };
    closeButtonBounds = { x + cw - 40, y + 14, 28, 28 };
    // The top 118 px belong to the header and text lines, and 18 px stay free below: a 470 by 404
    // card leaves 430 by 268 for the controls.
    controls.setBounds (x + 20, y + 118, juce::jmax (0, cw - 40), juce::jmax (0, ch - 136));
}

void PitchTimePopup::mouseDown (const juce::MouseEvent& e)
{
    // Clicks on the controls go to that child, so only the card's bare areas and the surroundings
    // arrive here. A press on a bare area is swallowed.
    if (closeButtonBounds.contains (e.x, e.y) || ! cardBounds.contains (e.x, e.y))
        close();
}

bool PitchTimePopup::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Escape with Shift, Ctrl or Alt held is left unhandled, so JUCE can offer it to a parent.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        close();
        return true;
    }
    return false;
}

void PitchTimePopup::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    const auto words = PitchTimeColours::current();
    const auto X = (float) cardBounds.getX(), Y = (float) cardBounds.getY(), W = (float) cardBounds.getWidth(),
               H = (float) cardBounds.getHeight();

    // The shadow is painted first; the card then covers all but a thin rim at the sides and a
    // deeper one below.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
    g.fillRoundedRectangle (X - 2.0f, Y + 2.0f, juce::jmax (0.0f, W + 4.0f), juce::jmax (0.0f, H + 4.0f), 12.0f);

    juce::ColourGradient card (words.chrome (PitchTimeColours::backgroundRaised), X + W / 2.0f, Y,
                               words.chrome (PitchTimeColours::backgroundDeep), X + W / 2.0f, Y + H, false);
    card.addColour (0.45, words.chrome (PitchTimeColours::backgroundPanel));
    g.setGradientFill (card);
    g.fillRoundedRectangle (X, Y, W, H, 10.0f);

    const auto accent = words.chrome (PitchTimeColours::accent);
    g.setColour (accent.withAlpha ((juce::uint8) 0xd9));
    g.drawRoundedRectangle (X + 0.75f, Y + 0.75f, juce::jmax (0.0f, W - 1.5f), juce::jmax (0.0f, H - 1.5f), 10.0f, 1.4f);

    // Header: a two-headed arrow, the title and the oscillator.
    const auto c = juce::jmax (0.0f, W - 44.0f);
    // Icon, gap and title each take from what is left of the width, so none turns negative. A 470
    // px card gives 28, 8 and 390; a 70 px one gives 26, 0 and 0.
    const auto ib = juce::jmin (c, 28.0f);
    const auto gap = juce::jmin (c - ib, 8.0f);
    const auto tx = X + 22.0f + ib + gap, tw = c - ib - gap;
    const auto a = X + 22.0f + (ib - 24.0f) / 2.0f, m = Y + 39.0f;
    juce::Path arrow;
    arrow.startNewSubPath (a + 3.0f, m);
    arrow.lineTo (a + 21.0f, m);
    arrow.startNewSubPath (a + 8.0f, m - 5.0f);
    arrow.lineTo (a + 3.0f, m);
    arrow.lineTo (a + 8.0f, m + 5.0f);
    arrow.startNewSubPath (a + 16.0f, m - 5.0f);
    arrow.lineTo (a + 21.0f, m);
    arrow.lineTo (a + 16.0f, m + 5.0f);
    g.setColour (accent);
    g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (words.text);
    g.setFont (ombrix::makeRajdhaniFont (20.0f, juce::Font::bold));
    g.drawText ("PITCH / TIME", juce::Rectangle<float> (tx, Y + 10.0f, tw, 32.0f), juce::Justification::bottomLeft, false);
    g.setColour (words.muted);
    g.setFont (ombrix::makeRajdhaniFont (10.5f));
    g.drawText (juce::String (oscillator == 2 ? "OSC B" : "OSC A") + separator() + "SAMPLE", juce::Rectangle<float> (tx, Y + 42.0f, tw, 26.0f),
                juce::Justification::topLeft, false);

    // Close button.
    const auto cb = closeButtonBounds.toFloat();
    g.setColour (words.chrome (PitchTimeColours::backgroundPanel));
    g.fillRoundedRectangle (cb, 4.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1f));
    g.drawRoundedRectangle (cb.getX() + 0.5f, cb.getY() + 0.5f, juce::jmax (0.0f, cb.getWidth() - 1.0f), juce::jmax (0.0f, cb.getHeight() - 1.0f),
                            4.0f, 0.8f);
    // The cross is inset 9 px on each side, which makes it 10 px wide in the 28 px button.
    const auto cx = cb.getX() + 9.0f, cy = cb.getY() + 9.0f;
    const auto dx = juce::jmax (0.0f, cb.getWidth() - 18.0f), dy = juce::jmax (0.0f, cb.getHeight() - 18.0f);
    g.setColour (words.text);
    g.drawLine (cx, cy, cx + dx, cy + dy, 1.6f);
    g.drawLine (cx + dx, cy, cx, cy + dy, 1.6f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.fillRect (X + 18.0f, Y + 70.0f, juce::jmax (0.0f, W - 36.0f), 1.0f);

    auto name = samples.getOscillatorSampleInfo (oscillator).displayName;
    g.setColour (words.text);
    g.setFont (ombrix::makeRajdhaniFont (14.0f, juce::Font::bold));
    g.drawText (name.isNotEmpty() ? name : "No sample", juce::Rectangle<float> (X + 20.0f, Y + 80.0f, W - 40.0f, 16.0f),
                juce::Justification::centredLeft, true);
    g.setColour (words.muted);
    g.setFont (ombrix::makeRajdhaniFont (10.5f));
    g.drawText (buildSubtitle(), juce::Rectangle<float> (X + 20.0f, Y + 96.0f, W - 40.0f, 14.0f), juce::Justification::centredLeft, true);
}
} // namespace OMBRIX::UI
