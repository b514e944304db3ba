/*
 * Binds a rotary knob to one host parameter of the section's slot and draws the label and value
 * text under it. Value changes, from the pointer or from the host through the attachment, reach
 * updateValueText, which repaints only on a new text. The knob borrows its look from the section,
 * so the section must outlive this component.
 */
#include "ui/forge/ForgeLivePrimaryKnob.h"

#include "engine/parameters/DiverUrorParameters.h"
#include "ui/common/Fonts.h"
#include "ui/forge/ForgeLiveColours.h"
#include "ui/forge/ForgeLiveControlText.h"
#include "ui/forge/ForgeLiveShapingSection.h"

using namespace OMBRIX::Parameters;

namespace OMBRIX::UI
{
ForgeLivePrimaryKnob::ForgeLivePrimaryKnob (ForgeLiveShapingSection& owner, const obdna::RdnaControlSpec& controlSpec, int controlIndex)
    : section (owner), spec (controlSpec), index (controlIndex)
{
    const auto slot = section.getSlot();
    const auto parameterId = forgeLiveParameterId (slot == 1, index);
    auto& parameters = section.getParameters();
    knob = std::make_unique<ModulatableKnob> (parameters, 0, -1, parameterId,
                                              "DIVER UROR " + juce::String (slot == 0 ? "A" : "B") + " / " + spec.label, 0);
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob->setLookAndFeel (&section.getKnobLook());
    knob->setName (spec.label.toUpperCase());
    knob->setTooltip (forgeLiveControlTooltip (spec) + "\nDouble-click or Ctrl+Shift+click: default");
    // The knob works in normalised values; the lambda keeps its own copy of the spec to turn them
    // into plain ones for display.
    knob->setTextFromValueFunction ([s = spec] (float v)
                                    { return formatForgeLiveControlValue (s, s.fromNormalised (v)); });

    // Slot 1, index 3 gives 1 x 24 + 3 = 27, stored as 28; a place outside both slots is stored as
    // 0.
    const auto destination = slot * kNumForgeLiveControlsPerSlot + index;
    if (spec.kind == obdna::kRdnaStructuralControl)
        knob->acceptsModulation = false; // a reshape takes a while: it is never modulated
    else
    {
        knob->forgeLiveDestination = destination < 2 * kNumForgeLiveControlsPerSlot ? destination + 1 : 0;
        knob->refreshRoutes();
        knob->repaint();
    }

    // Without the parameter the knob still shows but edits nothing. The attachment installs a
    // double-click value of its own, so the control's default has to be set after it.
    if (parameters.getParameter (parameterId) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, parameterId, *knob);
    // Window managers take Alt+click for themselves, so Ctrl+Shift+click resets as well as a double-click.
    knob->setDoubleClickReturnValue (true, spec.toNormalised (spec.defaultValue),
                                     juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier));
    knob->onValueChange = [this]
    { updateValueText(); };
    addAndMakeVisible (*knob);
    // The attachment set the first value before onValueChange was in place, so the text is filled
    // in by hand.
    updateValueText();
}

ForgeLivePrimaryKnob::~ForgeLivePrimaryKnob()
{
    // An engine change (a preset load, an undo) can take the knob away while the pointer drags it:
    // the edit the host saw begin ends with it.
    const auto dragging = attachment != nullptr && knob->isMouseButtonDown() && knob->getActiveRoute() < 0;
    // Once the attachment is gone the knob's drag end no longer reaches the parameter, hence the
    // explicit end below. The drag test has to come first, since it asks whether there is an
    // attachment.
    attachment.reset();
    if (dragging)
        if (auto* parameter = section.getParameters().getParameter (knob->getParameterId()))
            parameter->endChangeGesture();
    knob->setLookAndFeel (nullptr);
}

void ForgeLivePrimaryKnob::updateValueText()
{
    const auto text = formatForgeLiveControlValue (spec, spec.fromNormalised ((float) knob->getValue()));
    if (text == valueText)
        return;
    valueText = text;
    repaint();
}

void ForgeLivePrimaryKnob::resized()
{
    // Space is taken from the bottom up: a 99 x 108 cell at scale 1 gives 14 to the value and 15
    // to the label, leaving a dial 79 square at x = 10.
    const auto scale = section.getUiScale();
    const auto w = getWidth();
    const auto h = getHeight();
    const auto c = std::min (h, juce::roundToInt (14.0f * scale));
    valueBounds = { 0, h - c, w, c };
    const auto d = std::min (h - c, juce::roundToInt (15.0f * scale));
    labelBounds = { 0, h - c - d, w, d };
    const auto dialHeight = h - c - d;
    const auto m = std::max (0, std::min (w, dialHeight));
    knob->setBounds ((w - m) / 2, (dialHeight - m) / 2, m, m);
}

void ForgeLivePrimaryKnob::paint (juce::Graphics& g)
{
    const auto scale = section.getUiScale();
    g.setColour (kForgeLiveText.withAlpha ((juce::uint8) 0xd9));
    g.setFont (forgeLiveFont (11.0f * scale));
    g.drawFittedText (spec.label, labelBounds, juce::Justification::centred, 1);
    g.setColour (kForgeLiveText);
    g.setFont (forgeLiveFont (12.0f * scale));
    g.drawText (valueText, valueBounds, juce::Justification::centred, true);
}
} // namespace OMBRIX::UI
