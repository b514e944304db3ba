/*
 * Supplies the texts of the two Fracture knobs, the snapping of the synced rate and the fixed
 * setup of the repeat knob. Conversions go through the shared Fracture text functions, so knob and
 * monitor name a division alike.
 */
#include "ui/fx/FractureKnobs.h"

#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/fx/FractureTexts.h"

namespace Vavavovuz
{
juce::String FractureRateKnob::getTextFromValue (double value)
{
    return syncMode ? fractureDivisionName (fractureDivisionIndex (value)) : formatFreeRate (value);
}

double FractureRateKnob::snapValue (double attemptedValue, DragMode dragMode)
{
    // JUCE asks for a snap only on a user's edit (a drag, the wheel, the keys, typed text).
    if (! syncMode)
        return ModulatableKnob::snapValue (attemptedValue, dragMode);
    // Going to the index and back lands on the nearest position: 0.42 gives index 6 and so 0.4.
    return fractureDivisionValue (fractureDivisionIndex (attemptedValue));
}

FractureRepeatKnob::FractureRepeatKnob()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The value is a zero-based choice; the text adds one, so 2 reads as "3 cycles".
    setRange (0.0, 7.0, 1.0);
    setNumDecimalPlacesToDisplay (0);
    setDoubleClickReturnValue (true, kDefaultRepeat, juce::ModifierKeys::altModifier);
    // The slider's own popup is used in the legacy readout mode alone.
    const bool legacy = OMBRIX::UI::OmbrixNativeReadoutOverlay::readoutMode == OMBRIX::UI::ReadoutMode::Legacy;
    setPopupDisplayEnabled (legacy, legacy, nullptr, 2000);
    setMouseDragSensitivity (190);
    getProperties().set ("ombrixDiscreteSteps", 8);
    getProperties().set ("ombrixQuietDetentCrown", true);
}

juce::String FractureRepeatKnob::getTextFromValue (double value)
{
    return fractureRepeatText (value);
}
} // namespace Vavavovuz
