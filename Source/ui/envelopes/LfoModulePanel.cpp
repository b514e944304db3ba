#include "ui/envelopes/LfoModulePanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "ui/envelopes/EnvelopeSkinColours.h"
#include "ui/modulation/BlittedComponentImage.h"
#include "ui/modulation/ModulatableKnob.h"

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
constexpr int kFirstRateDestination = ModulationDestinations::lfo1Rate;
/** A gap between two frames longer than this means the frames paused: the clock rested or the panel was hidden. */
constexpr double kResumedAfterMs = 100.0;

juce::StringArray choicesOf (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (id));
    return choice != nullptr ? choice->choices : juce::StringArray();
}
} // namespace

LfoModulePanel::LfoModulePanel (const GlobalLfoBank* lfos, juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders,
                                ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons, const juce::String& name,
                                const std::array<juce::String, 6>& ids, int index, bool isCompact, ActivityClock& activity)
    : PanelBase (state, sliders, comboBoxes, buttons), lfoIndex (index), compact (isCompact), display (lfos, state, ids[0], ids[4], ids[5], index),
      clock (activity)
{
    title.setText (name, juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centredLeft);
    title.setFont (juce::Font (14.0f, juce::Font::bold));
    title.setColour (juce::Label::textColourId, juce::Colour (0xfff5f5f5));
    title.setInterceptsMouseClicks (false, false);
    // The title lies over the display, whose moving marker repaints the strip under it with every
    // frame: it is drawn once into an image of its own and laid from that until it changes.
    title.setCachedComponentImage (new BlittedComponentImage (title));
    addAndMakeVisible (display);
    addAndMakeVisible (title);

    shapeBox.addItemList (choicesOf (state, ids[0]), 1);
    addAndMakeVisible (shapeBox);
    rateKnob = std::make_unique<ModulatableKnob> (state, kFirstRateDestination + lfoIndex, -1, juce::String(), juce::String(), 0);
    styleControlSlider (*rateKnob, false);
    styleControlLabel (rateLabel, "Rate");
    rateKnob->setParameterId (ids[1], "Rate");
    addAndMakeVisible (*rateKnob);
    addAndMakeVisible (rateLabel);

    const std::array<std::pair<juce::ToggleButton*, int>, 3> toggles { { { &syncToggle, 2 }, { &envelopeToggle, 5 }, { &bipolarToggle, 4 } } };
    envelopeToggle.setButtonText (compact ? "ENV" : "Env");
    bipolarToggle.setButtonText (compact ? "BIP" : "Bipolar");

    for (const auto& [toggle, slot] : toggles)
        addAndMakeVisible (*toggle);

    // The attachment sets the toggle with a notification, so automation, presets and undo swap the
    // rate controls as a click does.
    syncToggle.addListener (this);
    divisionBox.addItemList (choicesOf (state, ids[3]), 1);
    addAndMakeVisible (divisionBox);
    if (compact)
        divisionBox.getProperties().set ("ombrixNarrowestText", 0.6f);
    parameterIds = ids;
    attachControls (false);

    // LFO 1-4 are sources 1..4, LFO 5-8 sources 9..12 (the envelopes sit between them). Added last, the
    // handle lies above the display.
    sourceHandle = makeModSourceComponent();
    sourceHandle->setSourceIndex (lfoIndex < 4 ? lfoIndex + 1 : lfoIndex + 5);
    addAndMakeVisible (*sourceHandle);

    const auto prefix = name + ": ";
    setTooltip (prefix + (compact ? "compact low-frequency modulation module." : "low-frequency modulation module."));
    display.setTooltip (prefix + "live waveform preview and modulation activity display.");
    shapeBox.setTooltip (prefix + "select the LFO waveform shape.");
    rateKnob->setTooltip (prefix + "free-running LFO rate. Enable SYNC to use musical divisions.");
    syncToggle.setTooltip ("SYNC: lock this LFO to the host tempo and use musical note divisions.");
    divisionBox.setTooltip (prefix + "tempo-synced rate division used when SYNC is enabled.");
    sourceHandle->setTooltip (prefix + "drag this orb to a destination to create a modulation route.");

    updateRateVisibility();
    frames = clock.subscribe (*this, kFrameIntervalMs, [this]
                              { frame(); });
}

LfoModulePanel::~LfoModulePanel()
{
    frames.reset();
    syncToggle.removeListener (this);
    ownSliders.clear();
    ownComboBoxes.clear();
    ownButtons.clear();
}

void LfoModulePanel::attachControls (bool attach)
{
    ownSliders.clear();
    ownComboBoxes.clear();
    ownButtons.clear();
    controlsAttached = attach;

    // Only a panel on the screen holds attachments: each one posts a message for every automated change
    // the audio thread makes, and the hub shows two or four of its eight panels at a time.
    if (! attach)
        return;

    const auto parameter = [this] (size_t slot)
    { return parameterState.getParameter (parameterIds[slot]); };

    if (auto* p = parameter (0))
        ownComboBoxes.push_back (std::make_unique<PolledComboBoxAttachment> (*p, shapeBox));
    if (auto* p = parameter (1))
        ownSliders.push_back (std::make_unique<PolledSliderAttachment> (*p, *rateKnob));
    if (auto* p = parameter (3))
        ownComboBoxes.push_back (std::make_unique<PolledComboBoxAttachment> (*p, divisionBox));

    for (const auto& [toggle, slot] : { std::pair { &syncToggle, (size_t) 2 }, std::pair { &bipolarToggle, (size_t) 4 }, std::pair { &envelopeToggle, (size_t) 5 } })
        if (auto* p = parameter (slot))
            ownButtons.push_back (std::make_unique<PolledButtonAttachment> (*p, *toggle));

    updateRateVisibility();
}

void LfoModulePanel::updateRateVisibility()
{
    const auto synced = syncToggle.getToggleState();
    rateKnob->setVisible (! synced);
    rateLabel.setVisible (! synced);
    divisionBox.setVisible (synced);
}

void LfoModulePanel::buttonClicked (juce::Button* button)
{
    if (button == &syncToggle)
        updateRateVisibility();
}

void LfoModulePanel::frame()
{
    // The clock runs the frames only while the panel is on the screen.
    if (! controlsAttached)
        attachControls (true);

    for (auto& a : ownSliders)
        a->poll();
    for (auto& a : ownComboBoxes)
        a->poll();
    for (auto& a : ownButtons)
        a->poll();

    // An LFO that does not move (no audio, a finished one-shot, the editor at rest) costs no repaint.
    const auto now = clock.getWallMs();
    const auto resumed = now - lastFrameMs > kResumedAfterMs;
    lastFrameMs = now;
    display.refresh (clock.getLiveness(), resumed);
}

void LfoModulePanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto iw = juce::jmax (juce::jmax (w - 8, 0) - 16, 0);
    const auto ih = juce::jmax (juce::jmax (h - 6, 0) - 8, 0);
    const auto dh = juce::jmin (ih, juce::roundToInt (ih * 0.68));
    auto r = ih - dh;
    display.setBounds (12, 7, iw, dh);
    sourceHandle->setBounds (iw - 12, 13, 18, 18);
    title.setBounds (16, 9, juce::jmax (0, iw - 40), 16);
    const auto gap = juce::jmin (r, 6);
    r -= gap;
    const auto y0 = 7 + dh + gap;

    const auto layOutToggles = [this] (int x, int y, int width, int height)
    {
        const auto third = width / 3;
        const auto w1 = juce::jmin (width, third), w2 = juce::jmin (width - w1, third), w3 = width - w1 - w2;
        syncToggle.setBounds (x, y, juce::jmax (w1 - 4, 0), height);
        bipolarToggle.setBounds (x + w1, y, juce::jmax (w2 - 4, 0), height);
        envelopeToggle.setBounds (x + w1 + w2, y, juce::jmax (w3 - 4, 0), height);
    };

    if (! compact)
    {
        const auto kw = juce::jmin (iw, iw / 2), rw = iw - kw;
        const juce::Rectangle<int> knob (19, y0 + 7, juce::jmax (kw - 14, 0), juce::jmax (r - 14, 0));
        rateKnob->setBounds (knob);
        rateLabel.setBounds (knob.getX(), knob.getY() - 14, knob.getWidth(), 14);
        rateLabel.setJustificationType (juce::Justification::centredBottom);
        divisionBox.setBounds (knob.getX(), knob.getY() + 10, knob.getWidth(), juce::jmax (knob.getHeight() - 20, 0));
        const auto rh = juce::jmin (r, r / 2);
        shapeBox.setBounds (kw + 17, y0 + 5, juce::jmax (rw - 10, 0), juce::jmax (rh - 10, 0));
        layOutToggles (kw + 14, y0 + 2 + rh, rw, juce::jmax (r - rh - 4, 0));
        return;
    }

    const auto l = juce::jlimit (46, 58, juce::roundToInt (iw * 0.3));
    const auto kw = juce::jmin (iw, l), gx = juce::jmin (iw - kw, 6), rw = iw - kw - gx, rx = 12 + kw + gx;
    const auto lh = juce::jmin (r, 13);
    rateLabel.setBounds (12, y0, kw, lh);
    auto r2 = r - lh;
    const auto g2 = juce::jmin (r2, 1);
    r2 -= g2;
    const auto ky = y0 + lh + g2;
    const auto s = juce::jlimit (1, 40, juce::jmin (kw - 8, r2));
    rateKnob->setBounds (12 + (kw - s) / 2, ky + (r2 - s) / 2, s, s);
    // Its choice narrows to fit: "2 Bars" or "1/16T" ended "1..." in it.
    const auto cw = juce::jmax (l - 2, 40), ch = juce::jlimit (18, 22, r2);
    divisionBox.setBounds (12 + (kw - cw) / 2, ky + (r2 - ch) / 2, cw, ch);
    const auto sh = juce::jmin (r, 22);
    shapeBox.setBounds (rx + 2, y0 + 1, juce::jmax (rw - 4, 0), juce::jmax (sh - 2, 0));
    auto r3 = r - sh;
    const auto g3 = juce::jmin (r3, 3);
    r3 -= g3;
    layOutToggles (rx + 2, y0 + 1 + sh + g3, rw, juce::jmax (juce::jmin (r3, 22) - 2, 0));
}

void LfoModulePanel::applySkinPalette (const SkinPalette& newPalette)
{
    palette = newPalette;
    // The title keeps its light colour in every skin: it is drawn over the display, whose backdrop is
    // dark in the light skin too.
    display.setSkinPalette (palette);
    repaint();
}

void LfoModulePanel::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const LfoPanelSkin skin (takeSkinPaletteInEffect (*this, palette));
    const auto themed = skin.lightSkin;
    const auto e = themed ? skin.surfaceRaised : skin.surface;
    const auto body = juce::Rectangle<float> (4.0f, 3.0f, (float) juce::jmax (getWidth() - 8, 0), (float) juce::jmax (getHeight() - 6, 0));
    const auto well = juce::Rectangle<float> (7.0f, 6.0f, (float) juce::jmax (getWidth() - 14, 0), (float) juce::jmax (getHeight() - 12, 0));

    // The panel's body and well stay still while the display in them moves: kept as an image, with the
    // margins and rounded corners (where the hub shows through) drawn directly.
    CachedLayer::Key key;
    key.add (themed).add (e).add (skin.surfaceHighlight).add (skin.surfaceRaised).add (skin.surfaceSunken).add (skin.outline);
    const auto w = getWidth(), h = getHeight();
    juce::RectangleList<int> live (getLocalBounds());
    live.subtract ({ 5, 9, juce::jmax (w - 10, 0), juce::jmax (h - 18, 0) }); // the body but its corners and edge
    live.subtract ({ 10, 4, juce::jmax (w - 20, 0), juce::jmax (h - 8, 0) });

    const auto paintStill = [&] (juce::Graphics& layer)
    {
        layer.setGradientFill (juce::ColourGradient (themed ? skin.surfaceHighlight : e.darker (0.1f), body.getTopLeft(),
                                                     themed ? skin.surfaceRaised : e.darker (0.35f), body.getBottomRight(), false));
        layer.fillRoundedRectangle (body, 6.0f);
        layer.setColour (themed ? skin.outline.withAlpha ((juce::uint8) 0x73) : e.brighter (0.1f).withAlpha ((juce::uint8) 0x40));
        layer.drawRoundedRectangle (body, 6.0f, 1.0f);

        // The well the controls sit in.
        layer.setColour (skin.moduleWell());
        layer.fillRoundedRectangle (well, 5.0f);
        layer.setColour (themed ? skin.outline.withAlpha ((juce::uint8) 0x8c) : juce::Colours::white.withAlpha ((juce::uint8) 0x0f));
        layer.drawRoundedRectangle (well, 5.0f, 0.9f);
    };
    backgroundLayer.paint (g, getLocalBounds(), key, paintStill, live);
}
} // namespace OMBRIX::UI
