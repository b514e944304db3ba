/*
 * Builds the reverb rack panel, lays it out in a compact or expanded form, paints its body and
 * feeds its display. The constructor makes the knobs, then the captions, and only then calls
 * updateEngineCaptions, which dereferences the knobs. From there a change of engine or of the
 * tooltip toggle runs that method again. On the clock's side, tick drains the lane's reverb frames
 * and passes the newest on with the knob values, while visualizerWasShowing, cleared by tick or
 * showingChanged, marks a return from hiding. Layout uses the base's expanded flag to choose which
 * controls are visible and where they sit.
 */
#include "ui/fx/VavavovuzReverbPanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "engine/fx/modules/OmbrixReverb.h"
#include "ui/controls/ShowingThisFrame.h"
#include "ui/editor/EditorServices.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/FxPanelCells.h"
#include "ui/fx/LaneModuleLookup.h"
#include "ui/fx/RackSliderAttachment.h"
#include "ui/fx/ReverbNebulaVisualizer.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

namespace Vavavovuz
{
namespace
{
// One knob's fixed data: globalId and destination go to makeLaneKnob, which builds the lane's
// knob, and caption is the text shown until an engine's words replace it.
struct ReverbKnob
{
    const char* globalId;
    int destination;
    const char* name;
    const char* caption;
};

// Indexed by the Knob enum, so the rows must keep its order: row 3 is preDelay, for example. A row
// out of place would bind a knob to another knob's parameter, and a dropped row would leave null
// strings.
const ReverbKnob kKnobs[VavavovuzReverbPanel::numKnobs] = {
    { "REVERB_SIZE", OMBRIX::ModulationDestinations::mxReverbSize, "Size", "SIZE" },
    { "REVERB_TONE", OMBRIX::ModulationDestinations::mxReverbTone, "Tone", "TONE" },
    { "REVERB_MIX", OMBRIX::ModulationDestinations::mxReverbMix, "Mix", "MIX" },
    { "REVERB_PRE_DELAY", OMBRIX::ModulationDestinations::mxReverbPre, "Pre Delay", "PRE" },
    { "REVERB_WIDTH", OMBRIX::ModulationDestinations::mxReverbWidth, "Width", "WIDTH" },
    { "REVERB_LOW_DECAY", OMBRIX::ModulationDestinations::mxReverbLowDecay, "Low Decay", "LOW D" },
    { "REVERB_CHARACTER", OMBRIX::ModulationDestinations::mxReverbChar, "Character", "CHAR" },
};

/** What the engine calls Size, Tone and Character, and what those knobs do in it. */
struct EngineWords
{
    const char* sizeCaption;
    const char* sizeTip;
    const char* toneCaption;
    const char* toneTip;
    const char* characterCaption;
    const char* characterTip;
};

// Indexed by the engine box's zero-based item index, so the rows follow the order of addItemList:
// choosing Prism gives index 2 and the caption Crystal Size.
const EngineWords kEngineWords[] = {
    { "Room Size", "Classic room size (legacy reverb)", "Damping", "High-frequency damping", "Color", "Extra color and density" },
    { "Event Size", "FDN decay and size macro for Event Horizon", "Spectrum", "Spectral tilt from dark to bright", "Warp", "Warp the internal feedback character" },
    { "Crystal Size", "Crystal-like space size", "Sheen", "High-frequency sheen of the tail", "Shift", "Shimmer pitch macro inside the feedback loop" },
    { "Gravity", "Gravity of the blackhole-style tail", "Event Color", "Tone and color of the singularity field", "Orbit", "Orbit and movement of the tail" },
};

const juce::Colour kAccent (0xff384272);
// Built from kAccent, which must stay defined above it, as constants in one file initialise in
// order. The mix lies 40% of the way to the second colour, roughly 34, 128, 170 in RGB.
const juce::Colour kAccentGlow = kAccent.interpolatedWith (juce::Colour (0xff00dcff), 0.4f);
} // namespace

VavavovuzReverbPanel::VavavovuzReverbPanel (const FxPanelContext& context, int l)
    : VavavovuzFXModuleBase (context.editor, "Reverb", "Reverb", l), chain (context.chain),
      showing (*this, [this] (bool nowShowing)
               { showingChanged (nowShowing); })
{
    showsTypeName = false;
    menuLookAndFeel.applyTheme (context.editor.getActiveTheme());

    visualizer = std::make_unique<ReverbNebulaVisualizer>();
    addAndMakeVisible (*visualizer);

    for (size_t i = 0; i < (size_t) numKnobs; ++i)
    {
        const auto& spec = kKnobs[i];
        knobs[i] = makeLaneKnob (*this, context.parameters, "Reverb ", spec.destination, spec.globalId, spec.name);
        auto& knob = *knobs[i];
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        addAndMakeVisible (knob);
        // The id is read back from the finished knob, so knob and attachment cannot name different
        // parameters.
        attachments[i] = std::make_unique<RackSliderAttachment> (context.parameters, knob.getParameterId(), knob);
    }

    engineBox.setLookAndFeel (&menuLookAndFeel);
    // Item ids start at 1 because JUCE keeps 0 for no selection. The list is filled before the
    // attachment is made, since the attachment scales the parameter by the number of items: with
    // four, a normalised value of 1/3 selects index 1.
    engineBox.addItemList ({ "Legacy", "Event Horizon", "Prism", "Singularity" }, 1);
    engineBox.setTextWhenNothingSelected ("ALGO");
    engineBox.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (engineBox);
    // Without such a parameter the box stays unbound, yet choosing an engine still renames the
    // captions.
    if (const auto id = laneParamId ("REVERB_ALGORITHM"); context.parameters.getParameter (id) != nullptr)
        engineAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (context.parameters, id, engineBox);
    // Set after the attachment, so the attachment's first selection does not reach this callback;
    // the call at the end of the constructor covers it.
    engineBox.onChange = [this]
    { updateEngineCaptions (engineBox.getSelectedItemIndex()); };

    freezeButton.setClickingTogglesState (true);
    addAndMakeVisible (freezeButton);
    if (const auto id = laneParamId ("REVERB_FREEZE"); context.parameters.getParameter (id) != nullptr)
        freezeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (context.parameters, id, freezeButton);

    for (size_t i = 0; i < (size_t) numKnobs; ++i)
        styleDelayCaption (*this, captions[i], kKnobs[i].caption);

    panelTitle.setText (juce::String (juce::CharPointer_UTF8 ("E.H.R  //  EVENT HORIZON REVERB")), juce::dontSendNotification);
    panelTitle.setJustificationType (juce::Justification::centred);
    panelTitle.setColour (juce::Label::textColourId, juce::Colour (0xffb0b5c2));
    panelTitle.setFont (orbitronFont (13.0f, true));
    // Added hidden, as the tooltip toggle is; layoutContent shows it in the expanded form.
    addChildComponent (panelTitle);

    tooltipToggle.setClickingTogglesState (true);
    tooltipToggle.onClick = [this]
    {
        tooltipsEnabled = tooltipToggle.getToggleState();
        updateEngineCaptions (engineBox.getSelectedItemIndex());
    };
    addChildComponent (tooltipToggle);

    // Needs the knobs and the captions in place. It replaces the generic SIZE, TONE and CHAR with
    // the selected engine's words, and leaves them if nothing is selected.
    updateEngineCaptions (engineBox.getSelectedItemIndex());
    feed = context.activity.subscribe (*this, 33, [this]
                                       { tick(); });
}

VavavovuzReverbPanel::~VavavovuzReverbPanel()
{
    // The box lets go of the look and feel while both still exist; JUCE expects no component to be
    // using one when it is destroyed.
    engineBox.setLookAndFeel (nullptr);
    // The subscription goes before the knobs and the display, because tick reads both.
    feed.reset();
    freezeAttachment.reset();
    engineAttachment.reset();
    // Each attachment was built on a knob, so the attachments go first.
    for (auto& a : attachments)
        a.reset();
    for (auto& k : knobs)
        k.reset();
    visualizer.reset();
}

void VavavovuzReverbPanel::applyTheme (const OMBRIX::UI::ThemeEntry& entry)
{
    VavavovuzFXModuleBase::applyTheme (entry);
    // The look and feel takes the new theme before the box is told of the change, so whatever the
    // box rereads is already the new theme's.
    menuLookAndFeel.applyTheme (entry);
    engineBox.sendLookAndFeelChange();
    engineBox.repaint();
}

void VavavovuzReverbPanel::updateEngineCaptions (int engineIndex)
{
    // With tooltips off this yields an empty string, which clears a tip set earlier; that is why
    // the toggle reruns the whole method.
    const auto tip = [this] (const char* text)
    { return tooltipsEnabled ? juce::String (text) : juce::String(); };
    // An index of -1, meaning no selection, must not reach the table; the three engine-dependent
    // captions then keep their last text.
    if (engineIndex >= 0 && engineIndex < (int) std::size (kEngineWords))
    {
        const auto& words = kEngineWords[engineIndex];
        captions[size].setText (words.sizeCaption, juce::dontSendNotification);
        captions[tone].setText (words.toneCaption, juce::dontSendNotification);
        captions[character].setText (words.characterCaption, juce::dontSendNotification);
        knobs[size]->setTooltip (tip (words.sizeTip));
        knobs[tone]->setTooltip (tip (words.toneTip));
        knobs[character]->setTooltip (tip (words.characterTip));
    }
    knobs[preDelay]->setTooltip (tip ("Pre-delay in milliseconds before the reverb field"));
    knobs[lowDecay]->setTooltip (tip ("Low-frequency decay emphasis"));
    knobs[mix]->setTooltip (tip ("Dry and wet balance for the reverb"));
    knobs[width]->setTooltip (tip ("Stereo width of the reverb field"));
}

void VavavovuzReverbPanel::layoutContent()
{
    const int W = getWidth(), H = getHeight();
    const int hdr = juce::jmin (H, kHeaderHeight);
    const int cw = juce::jmax (0, W - 16), ch = juce::jmax (0, H - hdr - 12);
    // With no room inside the margins nothing is touched, so bounds and visibility stay as the
    // last full layout left them.
    if (cw == 0 || ch == 0 || visualizer == nullptr)
        return;
    const auto place = [this] (Knob k, int x, int y, int w, int h)
    { placeKnobWithCaptionBelow (*knobs[(size_t) k], captions[(size_t) k], { x, y, w, h }); };

    for (auto k : { preDelay, width, lowDecay, character })
    {
        knobs[(size_t) k]->setVisible (expanded);
        captions[(size_t) k].setVisible (expanded);
    }
    panelTitle.setVisible (expanded);
    engineBox.setVisible (expanded);
    freezeButton.setVisible (expanded);
    visualizer->setExpandedView (expanded);

    if (expanded)
    {
        tooltipToggle.setVisible (true);
        // The title takes two thirds and the chooser and toggle the rest. With cw 800 the title
        // gets 533, the box runs from 545 to 774 and the toggle from 780 to 806, just inside the
        // card's right edge at 808.
        const int titleW = juce::jmin (cw, 2 * cw / 3);
        const int rowH = juce::jmin (ch, 22), rest = ch - rowH, y0 = hdr + 6 + rowH, sideW = cw - titleW;
        panelTitle.setBounds (14, hdr + 6, juce::jmax (0, titleW - 12), rowH);
        engineBox.setBounds (titleW + 12, hdr + 7, juce::jmax (0, sideW - 38), juce::jmax (0, rowH - 2));
        tooltipToggle.setBounds (cw - 20, hdr + 8, 26, juce::jmax (0, rowH - 4));

        const int visH = juce::jmin (rest, (int) (rest * 0.65)), visW = juce::jmax (0, cw - 16);
        visualizer->setBounds (16, y0 + 8, visW, juce::jmax (0, visH - 16));

        const int y = y0 + visH + 11, rowAvail = juce::jmax (0, rest - visH - 12);
        // The knob height stops growing at 68, however tall the row. With rest 400 the display's
        // share is 260, which leaves rowAvail 128 and knobs of 68.
        const int knobH = juce::jmax (0, juce::jmin (rowAvail, 78) - 10);
        const int knobsW = juce::jmin (visW, (int) (visW * 0.7)), cell = knobsW / 6;
        int x = 21, remaining = knobsW;
        const Knob row[] = { preDelay, size, tone, lowDecay, character, width };
        for (int i = 0; i < 6; ++i)
        {
            // The last cell takes what the division by six left over: knobsW 548 gives five cells
            // of 91 and a last one of 93, so the row fills its width exactly.
            const int cellW = i < 5 ? juce::jmin (remaining, cell) : remaining;
            place (row[i], x, y, juce::jmax (0, cellW - 10), knobH);
            x += cellW;
            remaining -= cellW;
        }
        // The strip right of the six knobs holds Mix and, at its far end, the freeze button. With
        // visW 784 it is 236 wide: Mix spans 594 to 720 and freeze 755 to 795.
        const int sideArea = visW - knobsW, fw = juce::jmin (sideArea, 50);
        freezeButton.setBounds (visW + 21 - fw, y, juce::jmax (0, fw - 10), juce::jmax (0, rowAvail - 10));
        place (mix, knobsW + 46, y0 + visH + 36, juce::jmax (0, sideArea - fw - 60), juce::jmax (0, rowAvail - 60));
    }
    else
    {
        const int avail = juce::jmax (0, ch - 12);
        const int visH = juce::jmin (avail, (int) (avail * 0.55)), visW = juce::jmax (0, juce::jmax (0, cw - 16) - 8);
        visualizer->setBounds (20, hdr + 16, visW, juce::jmax (0, visH - 8));
        const int y = hdr + 20 + visH;
        const int knobH = juce::jmax (0, juce::jmax (0, juce::jmin (juce::jmax (0, avail - visH - 8) - 16, 70)) - 8);
        // Mix takes the remainder of the division: visW 278 gives Size and Tone 92 each and Mix
        // 94, before the gap of 8 is taken off each.
        const int third = visW / 3, c1 = juce::jmin (visW, third), c2 = juce::jmin (visW - c1, third);
        place (size, 24, y, juce::jmax (0, c1 - 8), knobH);
        place (tone, c1 + 24, y, juce::jmax (0, c2 - 8), knobH);
        place (mix, c1 + c2 + 24, y, juce::jmax (0, visW - c1 - c2 - 8), knobH);
    }
}

void VavavovuzReverbPanel::paint (juce::Graphics& g)
{
    // The nebula over the body repaints at its frame rate while the sound plays, and each of its frames repaints the
    // body beneath it: the body is kept as an image.
    auto key = bodyKey();
    // Expanding can move the display without resizing the panel, so its bounds are part of what
    // tells one kept image from another.
    key.add (visualizer->getBounds());
    paintKeptBody (g, key, [this] (juce::Graphics& target)
                   { paintBody (target); });
}

void VavavovuzReverbPanel::paintBody (juce::Graphics& g)
{
    VavavovuzFXModuleBase::paint (g);
    const int W = getWidth(), H = getHeight();
    const int hdr = juce::jmin (H, kHeaderHeight);
    const float cw = (float) juce::jmax (0, W - 16), ch = (float) juce::jmax (0, H - hdr - 12);
    const juce::Rectangle<float> card (8.0f, (float) hdr + 6.0f, cw, ch);
    if (card.isEmpty())
        return;
    // A light skin gets the themed well alone; the dark card and its glow below are not drawn over
    // it.
    if (skinPalette().isLight())
    {
        drawThemedContentWell (g, card, kAccentGlow);
        return;
    }
    juce::Path body;
    body.addRoundedRectangle (card, 7.0f);
    // The nebula over the card repaints it with each new frame: the shadow's blur is kept as an image.
    cardShadow.drawForRoundedRectangle (g, card, 7.0f, juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0xb2), 7, { 0, 4 }));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff08090c), card.getTopLeft(), juce::Colour (0xff020305), card.getBottomRight(), false));
    g.fillPath (body);
    g.setColour (kAccent.withAlpha ((juce::uint8) 0x8c));
    g.strokePath (body, juce::PathStrokeType (1.1f));

    const juce::Rectangle<float> inner (11.0f, (float) hdr + 9.0f, juce::jmax (0.0f, cw - 6.0f), juce::jmax (0.0f, ch - 6.0f));
    g.setColour (juce::Colour (0xff05060a));
    g.fillRoundedRectangle (inner, 6.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.drawRoundedRectangle (inner, 6.0f, 0.9f);

    auto belowHeader = inner.withTrimmedTop (juce::jmin (22.0f, inner.getHeight()));
    // The last two pixels of the inner card, below a 22 pixel band at its top. An inner card of 22
    // or less leaves the strip empty, and no glow is drawn.
    const auto strip = belowHeader.removeFromBottom (juce::jmin (2.0f, belowHeader.getHeight()));
    if (strip.isEmpty())
        return;
    // The glow rises from clear at the left edge to 0x73 alpha at the middle and, as JUCE extends
    // a gradient's end colour, stays at that strength to the right edge.
    g.setGradientFill (juce::ColourGradient (kAccentGlow.withAlpha ((juce::uint8) 0), 11.0f, strip.getY(), kAccentGlow.withAlpha ((juce::uint8) 0x73),
                                             11.0f + inner.getWidth() / 2.0f, strip.getCentreY(), false));
    g.fillRoundedRectangle (strip, 1.0f);
}

void VavavovuzReverbPanel::visibilityChanged()
{
    if (! isVisible())
        endOpenGestures();
}

void VavavovuzReverbPanel::showingChanged (bool nowShowing)
{
    if (nowShowing)
        return;
    visualizerWasShowing = false;
    endOpenGestures(); // a parent that hid the panel tells it nothing else
}

void VavavovuzReverbPanel::endOpenGestures()
{
    // An attachment can be null here once the destructor has reset it, while the showing watch
    // still exists.
    for (auto& a : attachments)
        if (a != nullptr)
            a->endGesture();
}

void VavavovuzReverbPanel::tick()
{
    if (! OMBRIX::UI::isShowingThisFrame (*this) || visualizer == nullptr || ! OMBRIX::UI::isShowingThisFrame (*visualizer))
    {
        visualizerWasShowing = false;
        endOpenGestures(); // a parent that hid the panel tells it nothing else
        return;
    }

    ReverbTelemetryFrame newest;
    int popped = 0;
    // The module is looked up on each tick and may be absent; popped then stays 0 and the display
    // keeps its last frame.
    if (auto* reverb = findModuleOnLane<OmbrixReverb> (chain, moduleType, lane))
        while (reverb->getTelemetryRing().pop (newest))
            ++popped;

    // If five frames wait on the first tick back, all five are dropped; if three wait on the next,
    // only the third is pushed. With none waiting, newest is just a default frame and must not be
    // shown.
    if (! visualizerWasShowing)
        visualizerWasShowing = true;
    else if (popped > 0)
        visualizer->pushTelemetryFrame (newest);

    // The macros come from the knobs and not from the frames, so the display follows an edit even
    // when the reverb sends nothing. Values are clamped to the range 0 to 1.
    const auto macro = [this] (Knob k)
    { return juce::jlimit (0.0f, 1.0f, (float) knobs[(size_t) k]->getValue()); };
    visualizer->setMacroValues (macro (size), macro (tone), macro (mix));
    visualizer->setBypassed (bypassButton.getToggleState());
}
} // namespace Vavavovuz
