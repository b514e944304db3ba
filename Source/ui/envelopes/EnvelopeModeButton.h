/*
    The envelope panel's one-letter buttons (DAHDSR and MSEG, labels, the
    envelope swap). The look draws their face; the button draws its text
    itself across its whole width, since the look's text indents leave a
    16 px button too little room for its letter ("M" would be squeezed or
    cut), in the nearest shade of the look's colour that reads on the face.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class EnvelopeModeButton : public juce::TextButton
{
public:
    /** Room kept clear of the text on each side, px. */
    static constexpr int kTextInset = 2;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};
} // namespace OMBRIX::UI
