/*
 * Turns a parameter's plain value into display text by testing its id against an ordered chain of
 * rules, where the first match wins. formatParameterValue trims and lower-cases the id, picks a
 * formatter by unit, and hands whatever is left to rangeRule, which looks at the id's ending and
 * the numeric range together. Most formatters clamp or snap the value before the digits are
 * written. An empty result means that no rule applied and leaves the choice of text to the caller.
 * Nothing is kept between calls.
 */
#include "ui/controls/ParameterValueFormatting.h"

#include <charconv>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
bool nearIntegral (float v)
{
    return std::abs (v - std::round (v)) < 0.005f;
}

/** Nearest integer, ties to even. */
int rounded (float v)
{
    return (int) std::nearbyint (v);
}

juce::String number (float v, int decimals)
{
    return formatNumber ((double) v, decimals);
}

juce::String autoDecimals (float v, int fractionDecimals)
{
    // Drops the decimals for whole values, so 3 reads "3" and 2.5 with one decimal reads "2.5".
    return number (v, nearIntegral (v) ? 0 : fractionDecimals);
}

bool near (float a, float b)
{
    // Range limits are floats, so they are compared with a small tolerance instead of exactly.
    return std::abs (a - b) < 0.0005f;
}

bool endsWithAny (const juce::String& id, std::initializer_list<const char*> names)
{
    for (const auto* name : names)
        if (paramIdMatches (id, name))
            return true;
    return false;
}

/** The range the curve and range rules read: the parameter's, else the slider's. */
bool readRange (const juce::RangedAudioParameter* parameter, const juce::Slider* slider, float& start, float& end)
{
    if (parameter != nullptr)
    {
        const auto& range = parameter->getNormalisableRange();
        start = range.start;
        end = range.end;
        return true;
    }
    if (slider != nullptr)
    {
        start = (float) slider->getMinimum();
        // Keeps the end from falling below the start.
        end = (float) juce::jmax (slider->getMaximum(), slider->getMinimum());
        return true;
    }
    return false;
}

/** An envelope curve on a 0..1 or 0..100 control, brought to -1..1. */
float curveValue (float value, const juce::RangedAudioParameter* parameter, const juce::Slider* slider)
{
    float start = 0.0f, end = 0.0f;
    // Without a parameter the slider's current value replaces the one passed in.
    if (parameter == nullptr && slider != nullptr)
        value = (float) slider->getValue();
    // A range that does not start at 0 is taken as already bipolar, and the value passes through
    // unchanged.
    if (! readRange (parameter, slider, start, end) || ! near (start, 0.0f))
        return value;
    // The middle of the range is a straight curve: on 0..1, 0.75 gives 0.5, and on 0..100, 25
    // gives -0.5.
    if (near (end, 1.0f))
        return (value - 0.5f) * 2.0f;
    if (near (end, 100.0f))
        return (value - 50.0f) / 50.0f;
    return value;
}

juce::String panText (float value)
{
    // Expects -1..1 with 0 in the centre, unlike formatPan, which takes 0..1. For example, -0.25
    // reads "L 25%".
    const auto v = juce::jlimit (-1.0f, 1.0f, value);
    if (std::abs (v) < 0.005f)
        return "Center";
    return juce::String (v < 0.0f ? "L " : "R ") + juce::String (rounded (std::abs (v) * 100.0f)) + "%";
}

juce::String roundedPercent (float value)
{
    // Does not clamp, so 1.5 reads "150%", where formatPercent would stop at 100%.
    return juce::String (rounded (value * 100.0f)) + "%";
}

FormattedParameterValue handled (juce::String text)
{
    return { true, std::move (text) };
}

FormattedParameterValue rangeRule (const juce::String& id, float value, const juce::RangedAudioParameter* parameter,
                                   const juce::Slider* slider)
{
    float start = 0.0f, end = 0.0f;
    if (! readRange (parameter, slider, start, end))
        return {};
    // An ending alone is too weak a hint, so the range must agree too. An "amount" running over
    // some other range is left unformatted here.
    if (near (start, 0.0f) && near (end, 1.0f)
        && endsWithAny (id, { "depth", "amount", "mix", "feedback", "tone", "width", "spread", "balance" }))
        return handled (formatPercent (value));
    if (near (start, -1.0f) && near (end, 1.0f) && endsWithAny (id, { "pan", "curve", "fm_amount" }))
        return handled (formatSignedPercent (juce::jlimit (-1.0f, 1.0f, value), 0));
    return {};
}
} // namespace

juce::String formatNumber (double value, int decimals)
{
    // juce::String's own conversion writes through a stream that takes the process's C++ locale, so a host
    // that sets a German one would get decimal commas; these texts are the same in every locale.
    char text[400];
    const auto end = text + sizeof (text);
    // Only a positive decimals gives a fixed count, so 3.14159 with 2 reads "3.14". With 0 the
    // general format keeps up to six significant digits, so 12.5 stays "12.5" and is not rounded
    // to a whole number.
    auto written = decimals > 0 ? std::to_chars (text, end, value, std::chars_format::fixed, decimals)
                                : std::to_chars (text, end, value, std::chars_format::general, 6);

    // A fixed text too long for the buffer is written again in the general format, which always
    // fits.
    if (written.ec != std::errc())
        written = std::to_chars (text, end, value, std::chars_format::general, 6);

    // to_chars adds no terminating zero, so the length comes from the end pointer.
    return juce::String (text, (size_t) (written.ptr - text));
}

bool paramIdMatches (const juce::String& normalisedId, const juce::String& name)
{
    // Only the name is lower-cased here, so the id must already be in lower case. Comparing
    // endings lets an id with a prefix match too.
    return normalisedId.endsWith (name.toLowerCase());
}

juce::String formatSignedValue (float v, int decimals)
{
    // Snapping tiny values to zero avoids a sign on what is effectively nothing.
    if (std::abs (v) < 0.0005f)
        v = 0.0f;
    return (v > 0.0f ? "+" : "") + number (v, decimals);
}

juce::String formatPercent (float v)
{
    v = juce::jlimit (0.0f, 1.0f, v);
    if (std::abs (v) < 0.0005f)
        v = 0.0f;
    return number (v * 100.0f, 0) + "%";
}

juce::String formatSignedPercent (float v, int decimals)
{
    // Snapped before scaling as well, because 0.0004 becomes 0.04 after it and would pass the
    // check in formatSignedValue.
    if (std::abs (v) < 0.0005f)
        v = 0.0f;
    return formatSignedValue (v * 100.0f, decimals) + "%";
}

juce::String formatDecibels (float dB)
{
    if (std::abs (dB) < 0.005f)
        return "0 dB";
    return formatSignedValue (dB, nearIntegral (dB) ? 0 : 1) + " dB";
}

juce::String formatFrequency (float hz, bool isSigned)
{
    const auto a = std::abs (hz);
    // Zero returns early because the sign choice below would give it a minus.
    if (isSigned && a < 0.0005f)
        return "0 Hz";

    // The unit is chosen from the magnitude, so -1500 also switches to kHz and reads "-1.5 kHz".
    const auto text = a >= 1000.0f ? autoDecimals (a / 1000.0f, 1) + " kHz" : autoDecimals (a, 1) + " Hz";
    if (isSigned)
        return (hz > 0.0f ? "+" : "-") + text;
    return (hz < 0.0f ? "-" : "") + text;
}

juce::String formatQ (float q)
{
    return "Q " + autoDecimals (q, 2);
}

juce::String formatMilliseconds (float ms)
{
    if (std::abs (ms) < 0.005f)
        ms = 0.0f;
    return autoDecimals (ms, 1) + " ms";
}

juce::String formatNoteName (int note)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // The clamp also keeps the remainder from going negative. Note 60 gives "C4", 0 gives "C-1"
    // and 127 gives "G9".
    note = juce::jlimit (0, 127, note);
    return juce::String (names[note % 12]) + juce::String (note / 12 - 1);
}

juce::String formatPan (float v)
{
    v = juce::jlimit (0.0f, 1.0f, v);
    if (std::abs (v - 0.5f) < 0.005f)
        return "Center";
    // Shows the distance from the centre as a share of that half: 0.25 reads "F1 50%" and 0.75
    // reads "F2 50%".
    if (v < 0.5f)
        return "F1 " + juce::String (rounded ((1.0f - 2.0f * v) * 100.0f)) + "%";
    return "F2 " + juce::String (rounded ((v - 0.5f) * 200.0f)) + "%";
}

juce::String formatOscMix (float v)
{
    v = juce::jlimit (0.0f, 1.0f, v);
    const auto b = rounded (v * 100.0f);
    if (std::abs (v - 0.5f) < 0.005f)
        return "50/50";
    if (v <= 0.005f)
        return "OSC1 100%";
    if (v >= 0.995f)
        return "OSC2 100%";
    // The first share is derived from the rounded second one, so the two always add up to 100: 0.3
    // reads "O1 70% / O2 30%".
    return "O1 " + juce::String (100 - b) + "% / O2 " + juce::String (b) + "%";
}

juce::String choiceParameterText (const juce::RangedAudioParameter* parameter, float v)
{
    const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter);
    if (choice == nullptr || choice->choices.isEmpty())
        return {};
    // The value is a plain choice index, not a normalised position. With three choices, 5 is
    // clamped to index 2.
    return choice->choices[juce::jlimit (0, choice->choices.size() - 1, rounded (v))];
}

FormattedParameterValue formatParameterValue (const juce::String& parameterId, float value,
                                              const juce::RangedAudioParameter* parameter, const juce::Slider* slider)
{
    const auto id = parameterId.trim().toLowerCase();
    if (id.isEmpty())
        return {};

    // Matches the whole id only. A longer id ending in "mix" can still reach rangeRule and read as
    // a percentage.
    if (id == "mix")
        return handled (formatOscMix (value));
    if (id == "pan" || id.endsWith ("_pan"))
        return handled (panText (value));
    if (id == "glide_time")
        return handled (formatMilliseconds (value));
    if (endsWithAny (id, { "OSC1_LEVEL", "OSC2_LEVEL", "OSC1_UNISON_DETUNE", "OSC2_UNISON_DETUNE" }))
        return handled (formatPercent (value));
    if (endsWithAny (id, { "OSC1_MUTATE_SMF_DENSITY", "OSC1_MUTATE_SMF_DECAY", "OSC1_MUTATE_SMF_GAIN", "OSC2_MUTATE_SMF_DENSITY",
                           "OSC2_MUTATE_SMF_DECAY", "OSC2_MUTATE_SMF_GAIN", "OSC1_DNAFLUX_SMF_DENSITY", "OSC1_DNAFLUX_SMF_DECAY",
                           "OSC1_DNAFLUX_SMF_GAIN", "OSC2_DNAFLUX_SMF_DENSITY", "OSC2_DNAFLUX_SMF_DECAY", "OSC2_DNAFLUX_SMF_GAIN" }))
        return handled (autoDecimals (juce::jlimit (0.0f, 4.0f, value) * 100.0f, 1) + "%");
    if (endsWithAny (id, { "AMP_CURVE", "FILTER_CURVE", "MOD1_CURVE", "MOD2_CURVE" }))
        return handled (formatSignedPercent (juce::jlimit (-1.0f, 1.0f, curveValue (value, parameter, slider)), 0));
    if (paramIdMatches (id, "FILTER_BALANCE"))
        return handled (formatPan (value));
    if (paramIdMatches (id, "ARP_OCTAVES"))
    {
        const auto n = rounded (value);
        return handled (juce::String (n) + (n == 1 ? " octave" : " octaves"));
    }
    if (endsWithAny (id, { "ARP_GATE", "ARP_SWING", "OSC1_SAMPLE_START", "OSC2_SAMPLE_START", "OSC1_SAMPLE_END", "OSC2_SAMPLE_END",
                           "OSC1_SAMPLE_LOOP_START", "OSC2_SAMPLE_LOOP_START", "OSC1_SAMPLE_LOOP_END", "OSC2_SAMPLE_LOOP_END" }))
        return handled (formatPercent (value));
    if (endsWithAny (id, { "OSC1_SAMPLE_LOOP_XFADE_MS", "OSC2_SAMPLE_LOOP_XFADE_MS" }))
        return handled (formatMilliseconds (value));
    if (endsWithAny (id, { "OSC1_SAMPLE_START_RANDOM", "OSC2_SAMPLE_START_RANDOM" }))
        return handled (formatPercent (value));
    if (endsWithAny (id, { "OSC1_SAMPLE_GAIN", "OSC2_SAMPLE_GAIN" }))
        return handled (roundedPercent (value));
    if (endsWithAny (id, { "OSC1_SAMPLE_ROOT_NOTE", "OSC2_SAMPLE_ROOT_NOTE" }))
        return handled (formatNoteName (rounded (value)));
    if (endsWithAny (id, { "CHORUS_FEEDBACK", "PHASER_FEEDBACK" }))
        return handled (formatPercent (value));
    if (paramIdMatches (id, "CHORUS_CENTRE_DELAY"))
        return handled (formatMilliseconds (value));
    if (paramIdMatches (id, "PHASER_CENTRE_FREQ"))
        return handled (formatFrequency (value, false));
    if (endsWithAny (id, { "OSC1_WARP_AMOUNT", "OSC2_WARP_AMOUNT" }))
        return handled (formatSignedPercent (juce::jlimit (-1.0f, 1.0f, value), 0));
    if (endsWithAny (id, { "OSC1_MUTATE_AMOUNT", "OSC2_MUTATE_AMOUNT", "OSC1_DNAFLUX_AMOUNT", "OSC2_DNAFLUX_AMOUNT" }))
        return handled (formatPercent (value));
    // Maps 0..1 onto -12..+12 dB with 0.5 as flat, so 0.75 reads "+6 dB".
    if (endsWithAny (id, { "EQ_LOW_GAIN", "EQ_MID_GAIN", "EQ_HIGH_GAIN" }))
        return handled (formatDecibels ((juce::jlimit (0.0f, 1.0f, value) - 0.5f) * 24.0f));
    // An exponential sweep from 200 Hz to 5 kHz, where 0.5 gives 200 * 5 and reads "1 kHz".
    if (paramIdMatches (id, "EQ_MID_FREQ"))
        return handled (formatFrequency (200.0f * std::pow (25.0f, juce::jlimit (0.0f, 1.0f, value)), false));
    if (paramIdMatches (id, "EQ_MID_Q"))
        return handled (formatQ (juce::jlimit (0.1f, 8.0f, value)));
    if (paramIdMatches (id, "KEYTRACK"))
        return handled (roundedPercent (value));
    // Must come before rangeRule, whose "amount" ending would also match these ids and could show
    // a percentage.
    if (endsWithAny (id, { "FILTER1_ENV_AMOUNT", "FILTER2_ENV_AMOUNT" }))
        return handled (formatFrequency (value, true));
    if (endsWithAny (id, { "FILTER1_CHARACTER", "FILTER2_CHARACTER" }))
    {
        const auto text = choiceParameterText (parameter, value);
        // Without a choice parameter the index is shown counting from one, so 0 reads "Mode 1".
        return handled (text.isNotEmpty() ? text : "Mode " + juce::String (rounded (value) + 1));
    }
    if (endsWithAny (id, { "FILTER1_DRIVE", "FILTER2_DRIVE" }))
        return handled (formatPercent (value));

    return rangeRule (id, value, parameter, slider);
}

juce::String formatEqMidQ (const juce::String& parameterId, float value)
{
    // Complements the Q rule in formatParameterValue, which stops at 8. A value of 12 reads "Q 8"
    // there and "Clamped from Q 12.00" here.
    if (paramIdMatches (parameterId.trim().toLowerCase(), "eq_mid_q") && value > 8.0f)
        return "Clamped from Q " + formatNumber ((double) value, 2);
    return {};
}
} // namespace OMBRIX::UI
