/*
    The two knobs of the Fracture panel with texts of their own.

    FractureRateKnob: the modulatable Rate knob. In sync mode it reads as
    the musical division its value selects, and a user's drag moves only
    between the sixteen division positions (i / 15). Only drags snap: the
    value a project or the host set stays as it is, so opening the panel
    never writes the parameter (0.42 stays 0.42 and reads "1/4"). Free, it
    reads as hertz.

    FractureRepeatKnob: the repeat count, eight detents from "1 cycle" to
    "8 cycles"; a double click (or an Alt click) returns it to 3 cycles.
*/
#pragma once

#include "ui/modulation/ModulatableKnob.h"

namespace Vavavovuz
{
class FractureRateKnob : public OMBRIX::UI::ModulatableKnob
{
public:
    using ModulatableKnob::ModulatableKnob;

    /** A plain store; the panel repaints the knob. */
    void setSyncMode (bool sync) noexcept { syncMode = sync; }
    bool isSyncMode() const noexcept { return syncMode; }

    juce::String getTextFromValue (double value) override;
    double snapValue (double attemptedValue, DragMode dragMode) override;

private:
    bool syncMode = false;
};

class FractureRepeatKnob : public juce::Slider
{
public:
    /** The repeat choice the double click returns to ("3 cycles"). */
    static constexpr double kDefaultRepeat = 2.0;

    FractureRepeatKnob();

    juce::String getTextFromValue (double value) override;
};
} // namespace Vavavovuz
