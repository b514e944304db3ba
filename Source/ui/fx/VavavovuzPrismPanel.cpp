/*
 * Shows a spectral module's telemetry above a set of lane knobs and keeps the picture in step with
 * the knobs when no telemetry arrives. The constructor fills knobs, attachments and lane
 * parameters in one loop, so a single index reaches all that belongs to a control. Each tick
 * passes on a new frame or, once the module has gone quiet, the last frame with the lane's present
 * values written over it. The panel also ends knob gestures when it stops showing, which it learns
 * in several ways because a hidden parent does not change its own visibility flag.
 */
#include "ui/fx/VavavovuzPrismPanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "engine/fx/modules/SpectralPrism.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/controls/ShowingThisFrame.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/FxPanelCells.h"
#include "ui/fx/LaneModuleLookup.h"
#include "ui/fx/PrismSpectralVisualizer.h"
#include "ui/fx/RackSliderAttachment.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/modulation/ModulatableKnob.h"

namespace Vavavovuz
{
namespace
{
struct PrismKnob
{
    const char* globalId;
    int destination;
    const char* name;
    bool primary; ///< shown in the compact layout, with a value popup in the legacy readout mode
};

// The rows have to stay in the order of the Knob values, since layoutContent and withLaneSettings
// use those values as indices into the arrays built from this table. A row out of place would put
// a knob under another one's position and feed its value into the wrong field.
const PrismKnob kKnobs[VavavovuzPrismPanel::numKnobs] = {
    { "PRISM_FOCUS", OMBRIX::ModulationDestinations::mxPrismFocus, "Focus", true },
    { "PRISM_SPAN", OMBRIX::ModulationDestinations::mxPrismSpan, "Span", false },
    { "PRISM_WARP", OMBRIX::ModulationDestinations::mxPrismWarp, "Warp", true },
    { "PRISM_DIFFUSE", OMBRIX::ModulationDestinations::mxPrismDiffuse, "Diffuse", false },
    { "PRISM_MEMORY", OMBRIX::ModulationDestinations::mxPrismMemory, "Memory", false },
    { "PRISM_TILT", OMBRIX::ModulationDestinations::mxPrismTilt, "Tilt", false },
    { "PRISM_SPLIT", OMBRIX::ModulationDestinations::mxPrismSplit, "Split", false },
    { "PRISM_MIX", OMBRIX::ModulationDestinations::mxPrismMix, "Mix", true },
};

const juce::Colour kCyan (0xff6ae7ff);
const juce::Colour kIce (0xffb7f8ff);
const juce::Colour kEdge (0xff162c36);

void styleBoldCaption (juce::Label& label, juce::Justification justification, juce::Colour colour)
{
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, colour);
    label.setFont (juce::Font (10.0f, juce::Font::bold));
    label.setInterceptsMouseClicks (false, false);
}
} // namespace

VavavovuzPrismPanel::VavavovuzPrismPanel (const FxPanelContext& context, int l)
    : VavavovuzFXModuleBase (context.editor, "PRISM", "Prism", l), chain (context.chain), frames (context.activity),
      showing (*this, [this] (bool nowShowing)
               { showingChanged (nowShowing); })
{
    showsTypeName = false;
    titleLabel.setTooltip ("PRISM spectral texturing. Focus chooses where the transformation lives, Warp reshapes the band, and Mix places it in the chain.");

    visualizer = std::make_unique<PrismSpectralVisualizer> (context.activity);
    visualizer->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*visualizer);

    captionLabel.setText ("SPECTRAL FIELD", juce::dontSendNotification);
    styleBoldCaption (captionLabel, juce::Justification::centredLeft, kIce.withAlpha ((juce::uint8) 0xeb));
    captionLabel.setTooltip ("Compact mode shows the active spectral band and processed bloom. Expanded mode adds separate input/output traces, warp contour, and stereo split energy.");
    addAndMakeVisible (captionLabel);

    // Value popups appear only in the legacy mode, and only on the primary knobs. There the panel
    // is their parent; otherwise none is given.
    const bool legacyReadout = OMBRIX::UI::OmbrixNativeReadoutOverlay::readoutMode == OMBRIX::UI::ReadoutMode::Legacy;
    for (size_t i = 0; i < (size_t) numKnobs; ++i)
    {
        const auto& spec = kKnobs[i];
        knobs[i] = makeLaneKnob (*this, context.parameters, "Prism ", spec.destination, spec.globalId, spec.name);
        auto& knob = *knobs[i];
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        const bool popup = legacyReadout && spec.primary;
        knob.setPopupDisplayEnabled (popup, popup, legacyReadout ? this : nullptr, 2000);
        // A drag of 190 pixels covers the knob's full range.
        knob.setMouseDragSensitivity (190);
        knob.setColour (juce::Slider::rotarySliderFillColourId, kCyan.withAlpha ((juce::uint8) 0xbf));
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, kEdge.withAlpha ((juce::uint8) 0xf2));
        knob.setColour (juce::Slider::thumbColourId, kIce.withAlpha ((juce::uint8) 0xf0));
        knob.setTooltip (juce::String (spec.name) + " modulation target for PRISM lane " + juce::String (lane + 1) + ".");
        addAndMakeVisible (knob);
        attachments[i] = std::make_unique<RackSliderAttachment> (context.parameters, knob.getParameterId(), knob);
        // Kept for withLaneSettings, which reads the lane's values without going through the
        // sliders.
        laneParameters[i] = context.parameters.getParameter (knob.getParameterId());

        captions[i].setText (juce::String (spec.name).toUpperCase(), juce::dontSendNotification);
        styleBoldCaption (captions[i], juce::Justification::centred, juce::Colours::white.withAlpha ((juce::uint8) 0xc2));
        addAndMakeVisible (captions[i]);
    }
    // Needed here as well as in the layout, because a panel that has no size yet returns from
    // layoutContent before it reaches this step.
    applyVisibility();
    feed = context.activity.subscribe (*this, 33, [this]
                                       { tick(); });
}

VavavovuzPrismPanel::~VavavovuzPrismPanel()
{
    // The feed stops first so that no tick reaches a visualiser that is gone, and each attachment
    // ends before the knob it was given.
    feed.reset();
    for (auto& a : attachments)
        a.reset();
    for (auto& k : knobs)
        k.reset();
    visualizer.reset();
}

void VavavovuzPrismPanel::applyVisibility()
{
    for (size_t i = 0; i < (size_t) numKnobs; ++i)
    {
        const bool visible = kKnobs[i].primary || expanded;
        knobs[i]->setVisible (visible);
        captions[i].setVisible (visible);
    }
}

// Gives the visualiser 56 percent of the content height when compact and 62 percent when expanded;
// the knobs share the rest.
void VavavovuzPrismPanel::layoutContent()
{
    const int W = getWidth(), H = getHeight();
    const int hdr = juce::jmin (H, kHeaderHeight);
    const int cw = juce::jmax (0, W - 16), ch = juce::jmax (0, H - hdr - 12);
    // With no room for content the last bounds and visibility stay as they are.
    if (cw < 1 || ch < 1 || visualizer == nullptr)
        return;
    visualizer->setExpandedView (expanded);
    captionLabel.setText (expanded ? "PRISM SPECTRUM" : "SPECTRAL FIELD", juce::dontSendNotification);
    applyVisibility();

    const auto place = [this] (Knob k, int x, int y, int w, int h, int labelHeight)
    { placeKnobWithBottomCaption (*knobs[(size_t) k], captions[(size_t) k], { x, y, w, h }, labelHeight); };
    const int inner = juce::jmax (0, cw - 10), rw = juce::jmax (0, cw - 12);

    if (! expanded)
    {
        // With ch at 260, top is 146, the caption and visualiser share 138, and the knob row gets
        // 110.
        const int top = juce::jmin (ch, juce::roundToInt (ch * 0.56)), topArea = juce::jmax (0, top - 8), capH = juce::jmin (topArea, 18);
        captionLabel.setBounds (13, hdr + 10, juce::jmin (inner, 124), capH);
        visualizer->setBounds (14, hdr + 10 + capH, juce::jmax (0, inner - 2), juce::jmax (0, topArea - capH));
        const int y = hdr + 8 + top, h = juce::jmax (0, ch - top - 4);
        // The third column takes what rounding leaves over: an rw of 212 gives 70, 70 and 72.
        const int third = rw / 3, c1 = juce::jmin (rw, third), c2 = juce::jmin (rw - c1, third), c3 = rw - c1 - c2;
        place (focus, 18, y, juce::jmax (0, c1 - 8), h, 15);
        place (warp, c1 + 18, y, juce::jmax (0, c2 - 8), h, 15);
        place (mix, c1 + c2 + 18, y, juce::jmax (0, c3 - 8), h, 15);
        return;
    }

    const int top = juce::jmin (ch, juce::roundToInt (ch * 0.62)), topArea = juce::jmax (0, top - 6), capH = juce::jmin (topArea, 18);
    captionLabel.setBounds (13, hdr + 9, juce::jmin (inner, 138), capH);
    visualizer->setBounds (14, hdr + 9 + capH, juce::jmax (0, inner - 2), juce::jmax (0, topArea - capH));
    const int y1 = hdr + 8 + top, rows = juce::jmax (0, ch - top - 4);
    // Two rows with a gap of 1 between them. With ch at 400, top is 248 and rows is 148, so the
    // first row is 74 high and the second 72.
    const int h1 = juce::jmin (rows, juce::roundToInt (rows * 0.5)), y2 = y1 + h1 + 1, h2 = juce::jmax (0, rows - h1 - 2);
    const int quarter = rw / 4;
    // The last of the four cells takes the remainder. An rw of 214 gives cells of 53, 53, 53 and
    // 55, starting at 17, 70, 123 and 176, with each knob 6 narrower than its cell.
    const auto row = [&] (std::array<Knob, 4> ks, int y, int h)
    {
        int x = 17, remaining = rw;
        for (int i = 0; i < 4; ++i)
        {
            const int cell = i < 3 ? juce::jmin (remaining, quarter) : remaining;
            place (ks[(size_t) i], x, y, juce::jmax (0, cell - 6), h, 16);
            x += cell;
            remaining -= cell;
        }
    };
    row ({ focus, span, warp, diffuse }, y1, h1);
    row ({ memory, tilt, split, mix }, y2, h2);
}

void VavavovuzPrismPanel::paint (juce::Graphics& g)
{
    // The spectrum over the body repaints at its frame rate while the sound plays, and each of its frames repaints the
    // body beneath it: the body is kept as an image.
    auto key = bodyKey();
    // The body contains a halo drawn around the visualiser, so its bounds are part of the key;
    // otherwise a moved visualiser would leave the halo behind in the kept image.
    key.add (visualizer->getBounds());
    paintKeptBody (g, key, [this] (juce::Graphics& target)
                   { paintBody (target); });
}

void VavavovuzPrismPanel::paintBody (juce::Graphics& g)
{
    VavavovuzFXModuleBase::paint (g);
    const int W = getWidth(), H = getHeight();
    const float bw = (float) juce::jmax (0, W - 2), bh = (float) juce::jmax (0, H - 2);
    if (bw <= 0.0f || bh <= 0.0f)
        return;
    const int hdr = juce::jmin (H, kHeaderHeight);
    const float cw = (float) juce::jmax (0, W - 16), ch = (float) juce::jmax (0, H - hdr - 12);
    // A light skin gets only the base body and a themed well. All the fixed dark colours below are
    // left out.
    if (skinPalette().isLight())
    {
        drawThemedContentWell (g, { 7.0f, (float) hdr + 5.0f, cw + 2.0f, ch + 2.0f }, kIce);
        return;
    }

    const juce::Rectangle<float> body (1.0f, 1.0f, bw, bh);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff07151b), 1.0f, 1.0f, juce::Colour (0xff03090d), bw + 1.0f, bh + 1.0f, false));
    g.fillRoundedRectangle (body, 8.5f);

    // The inner body keeps a margin of 2.8 on each side: the 3.6 taken off here and the 2 already
    // missing from bw make up both margins.
    const float iw = juce::jmax (0.0f, bw - 3.6f), ih = juce::jmax (0.0f, bh - 3.6f);
    const juce::Rectangle<float> innerBody (2.8f, 2.8f, iw, ih);
    const float midX = 2.8f + iw / 2.0f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0d1c25).withAlpha ((juce::uint8) 0xfa), midX, 2.8f,
                                             juce::Colour (0xff071219).withAlpha ((juce::uint8) 0xfc), midX, 2.8f + ih, false));
    g.fillRoundedRectangle (innerBody, 7.4f);
    const float sh = juce::jmin (ih, expanded ? 43.0f : 39.0f);
    g.setGradientFill (juce::ColourGradient (kCyan.withAlpha ((juce::uint8) 0x1a), 0.0f, 2.8f, kCyan.withAlpha ((juce::uint8) 0), 0.0f, 2.8f + sh, false));
    g.fillRoundedRectangle (innerBody.withHeight (sh), 7.0f);

    const float lw = (float) juce::jmax (0, W - 22);
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentWhite, 11.0f, 29.0f, kCyan.withAlpha ((juce::uint8) 0x2e), 11.0f + lw / 2.0f, 29.0f, true));
    g.fillRect (juce::Rectangle<float> (11.0f, 29.0f, lw, 1.0f));

    // The glow fills the lower 45 percent of the content area and is a little stronger when
    // expanded.
    const float gw = juce::jmax (0.0f, cw - 4.0f), gh0 = juce::jmax (0.0f, ch - 4.0f), y0 = (float) hdr + 8.0f;
    if (gw > 0.0f && gh0 > 0.0f)
    {
        const float gy = y0 + 0.55f * gh0, gh = juce::jmax (0.0f, y0 + gh0 - gy);
        g.setGradientFill (juce::ColourGradient (kCyan.withAlpha ((juce::uint8) 0), 10.0f, gy, kCyan.withAlpha (expanded ? 0.1f : 0.07f), 10.0f + gw / 2.0f, gy + gh, false));
        g.fillRect (juce::Rectangle<float> (10.0f, gy, gw, gh));
    }

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0a));
    g.drawRoundedRectangle (body, 8.5f, 1.0f);
    g.setColour (kEdge.withAlpha ((juce::uint8) 0xd1));
    g.drawRoundedRectangle ({ 3.0f, 3.0f, juce::jmax (0.0f, bw - 4.0f), juce::jmax (0.0f, bh - 4.0f) }, 7.5f, 1.0f);

    // The halo reaches further up and down than sideways: compact, a visualiser of 212 x 120 gets
    // one of 220 x 132. It is drawn beneath the visualiser, which is a child component and paints
    // afterwards.
    const auto halo = visualizer->getBounds().toFloat().expanded (expanded ? 5.0f : 4.0f, expanded ? 8.0f : 6.0f);
    if (halo.getWidth() > 0.0f && halo.getHeight() > 0.0f)
    {
        const float corner = expanded ? 11.0f : 9.0f;
        // The share is turned into a byte: 0.085 becomes 22 and 0.07 becomes 18. The gradient ends
        // in the same colour at zero alpha, so only its strength changes on the way down.
        const auto top = kIce.withAlpha ((juce::uint8) juce::roundToInt ((expanded ? 0.085f : 0.07f) * 255.0f));
        g.setGradientFill (juce::ColourGradient (top, halo.getCentreX(), halo.getY(), top.withAlpha ((juce::uint8) 0), halo.getCentreX(), halo.getBottom(), false));
        g.fillRoundedRectangle (halo, corner);
        g.setColour (kCyan.withAlpha ((juce::uint8) juce::roundToInt ((expanded ? 0.18f : 0.15f) * 255.0f)));
        g.drawRoundedRectangle (halo, corner, 1.0f);
    }
}

// Covers a change of the panel's own flag; a change further up the hierarchy arrives through
// showingChanged or is noticed by tick.
void VavavovuzPrismPanel::visibilityChanged()
{
    if (! isVisible())
        endOpenGestures();
}

void VavavovuzPrismPanel::showingChanged (bool nowShowing)
{
    if (! nowShowing)
        endOpenGestures(); // a parent that hid the panel tells it nothing else
}

// A knob hidden in the middle of a drag could otherwise leave its parameter gesture open, and a
// host would go on treating the parameter as held. The call goes to each attachment whether or not
// a gesture is open. The null test matters because the visibility callbacks can come before the
// constructor has filled the array or after the destructor has emptied it.
void VavavovuzPrismPanel::endOpenGestures()
{
    for (auto& a : attachments)
        if (a != nullptr)
            a->endGesture();
}

void VavavovuzPrismPanel::tick()
{
    if (! OMBRIX::UI::isShowingThisFrame (*this))
    {
        endOpenGestures(); // a parent that hid the panel tells it nothing else
        return;
    }
    // Set before the module is looked up, so the bypass state shows even on a lane where none is
    // found.
    visualizer->setBypassed (bypassButton.getToggleState());
    auto* prism = findModuleOnLane<SpectralPrism> (chain, moduleType, lane);
    if (prism == nullptr)
        return;
    SpectralPrismTelemetryFrame frame;
    if (prism->popTelemetry (frame))
    {
        frames.frameArrived();
        lastFrame = frame;
        visualizer->setFrame (frame);
    }
    else if (! frames.isLive())
    {
        visualizer->setFrame (withLaneSettings (lastFrame));
    }
}

// Works on a copy, so lastFrame keeps what the module sent. Only the fields assigned here are
// replaced, and each passes its present value as the fallback, so a setting that cannot be read
// stays as it was in the frame.
SpectralPrismTelemetryFrame VavavovuzPrismPanel::withLaneSettings (SpectralPrismTelemetryFrame frame) const
{
    const auto plain = [this] (Knob k, float fallback)
    { return lanePlainValue (laneParameters[(size_t) k], fallback); };
    frame.focus = plain (focus, frame.focus);
    frame.span = plain (span, frame.span);
    frame.warp = plain (warp, frame.warp);
    frame.diffuse = plain (diffuse, frame.diffuse);
    frame.memory = plain (memory, frame.memory);
    frame.split = plain (split, frame.split);
    return frame;
}
} // namespace Vavavovuz
