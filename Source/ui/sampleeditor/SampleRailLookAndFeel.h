/*
    The look of a sample bay's buttons: compact chamfered chrome faces in the
    sample editor's colours. Two component properties choose a face:
    "ombrixPrimary" (bool) draws it active in the accent even when not
    toggled, and "ombrixRole" "danger" gives it the error accent whatever
    its state. It takes its colours from the chrome the bay published for
    its paint and is no themed look of its own (the editor's theme reaches
    every themed look of its tree), so it stands on JUCE's.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class SampleRailLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
};

/** Gives a bay button the rail look (unless it has it), its primary flag, its role (when not empty)
    and its colours. */
void styleRailButton (SampleRailLookAndFeel& look, juce::Button& button, bool primary, const juce::String& role);
} // namespace OMBRIX::UI
