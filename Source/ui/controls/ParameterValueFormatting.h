/*
    The one service that turns a parameter id and a plain value into the
    text the value readouts show (+3 dB, 1.2 kHz, C4, L 40%, Mode 2): the
    number formatters, the choice-text lookup and formatParameterValue,
    which picks a formatter from the id. Stateless free functions; they
    allocate only the strings they return.

    Number texts (formatNumber): d > 0 decimals give fixed notation, d = 0
    the general notation with up to six significant digits (12, 12.3,
    1.5e+06), as juce::String's double conversion writes them, but with a
    decimal point in every locale.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** What formatParameterValue made of a value; handled is false when no rule applied. */
struct FormattedParameterValue
{
    bool handled = false;
    juce::String text;
};

/** value with d decimals (d = 0: general notation, up to six significant digits), always with a decimal point. */
juce::String formatNumber (double value, int decimals);

/** True when the normalised (trimmed, lower-cased) id ends with the lower-cased name. */
bool paramIdMatches (const juce::String& normalisedId, const juce::String& name);

/** v with d decimals (d = 0: default notation), "+" in front of a positive value; |v| < 0.0005 is 0. */
juce::String formatSignedValue (float v, int decimals);

/** v clamped to 0..1 as a percentage (50%, 12.5%). */
juce::String formatPercent (float v);

/** v * 100 with a sign and decimals, then "%" (+50%, -12.5%, 0%). */
juce::String formatSignedPercent (float v, int decimals);

/** A gain in dB with a sign (+3 dB, -2.5 dB, 0 dB). */
juce::String formatDecibels (float dB);

/** Hertz or kilohertz; signed puts "+" or "-" in front (and 0 Hz for a near-zero value). */
juce::String formatFrequency (float hz, bool isSigned);

/** "Q " and the value (Q 2, Q 0.71). */
juce::String formatQ (float q);

/** Milliseconds (250 ms, 12.5 ms, 1.5e+06 ms). */
juce::String formatMilliseconds (float ms);

/** The note's name with its octave (C-1 for 0, C4 for 60, G9 for 127). */
juce::String formatNoteName (int note);

/** The balance between filter 1 and filter 2 (F1 40%, Center, F2 60%). */
juce::String formatPan (float v);

/** The mix between the two oscillators (O1 75% / O2 25%, 50/50, OSC1 100%). */
juce::String formatOscMix (float v);

/** The choice text at the rounded value of a choice parameter; empty otherwise. */
juce::String choiceParameterText (const juce::RangedAudioParameter* parameter, float v);

/** The display text of a control's plain value for the parameter id, by the id's rule. */
FormattedParameterValue formatParameterValue (const juce::String& parameterId, float value,
                                              const juce::RangedAudioParameter* parameter = nullptr,
                                              const juce::Slider* slider = nullptr);

/** The EQ mid band's note that a Q above 8 was clamped ("Clamped from Q 9.50"); empty otherwise. */
juce::String formatEqMidQ (const juce::String& parameterId, float value);
} // namespace OMBRIX::UI
