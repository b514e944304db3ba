// The value texts of the readouts: one table runs every rule of
// formatParameterValue in its order (with the edges where rules meet or
// clamp), and the number formatters' own edges, with a decimal point in
// every locale.
#include "ui/controls/ParameterValueFormatting.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>

namespace
{
using namespace OMBRIX::UI;

enum class Context
{
    none,
    unitParameter,    ///< a float parameter 0..1
    bipolarParameter, ///< a float parameter -1..1
    percentParameter, ///< a float parameter 0..100
    hzParameter,      ///< a float parameter 20..20000
    unitSlider,       ///< no parameter, a 0..1 slider at 0.75
};

struct Case
{
    const char* id;
    float value;
    Context context;
    const char* expected; ///< nullptr: no rule applies
};

std::unique_ptr<juce::AudioParameterFloat> makeParameter (Context context)
{
    switch (context)
    {
        case Context::unitParameter: return std::make_unique<juce::AudioParameterFloat> ("p", "p", 0.0f, 1.0f, 0.5f);
        case Context::bipolarParameter: return std::make_unique<juce::AudioParameterFloat> ("p", "p", -1.0f, 1.0f, 0.0f);
        case Context::percentParameter: return std::make_unique<juce::AudioParameterFloat> ("p", "p", 0.0f, 100.0f, 50.0f);
        case Context::hzParameter: return std::make_unique<juce::AudioParameterFloat> ("p", "p", 20.0f, 20000.0f, 440.0f);
        default: return nullptr;
    }
}

const Case cases[] = {
    // 1 oscillator mix (equality only)
    { "MIX", 0.25f, Context::none, "O1 75% / O2 25%" },
    { "MIX", 0.004f, Context::none, "OSC1 100%" },
    { "MIX", 0.5f, Context::none, "50/50" },
    { "MIX", 0.999f, Context::none, "OSC2 100%" },
    // 2 pan
    { "FILTER1_PAN", -0.4f, Context::none, "L 40%" },
    { "FILTER1_PAN", 0.003f, Context::none, "Center" },
    { "PAN", 2.0f, Context::none, "R 100%" },
    // 3 glide (equality only: a prefixed id falls through to the range rule)
    { "GLIDE_TIME", 250.0f, Context::none, "250 ms" },
    { "X_GLIDE_TIME", 250.0f, Context::unitParameter, nullptr },
    // 4 levels: trimmed, any case, any prefix, but the name must end the id
    { "Osc1_Level ", 0.5f, Context::none, "50%" },
    { "MY_OSC1_LEVEL", 0.5f, Context::none, "50%" },
    { "OSC1_LEVEL_X", 0.5f, Context::none, nullptr },
    // 5 mutate fields up to 400%
    { "OSC1_MUTATE_SMF_DENSITY", 4.5f, Context::none, "400%" },
    { "OSC1_MUTATE_SMF_DENSITY", 1.234f, Context::none, "123.4%" },
    // 6 envelope curves on either range
    { "AMP_CURVE", 0.75f, Context::unitParameter, "+50%" },
    { "AMP_CURVE", 0.75f, Context::bipolarParameter, "+75%" },
    { "MOD1_CURVE", 25.0f, Context::percentParameter, "-50%" },
    { "FILTER_CURVE", 0.1f, Context::unitSlider, "+50%" }, // the slider's own value (0.75) counts
    // 7 filter balance
    { "FILTER_BALANCE", 0.3f, Context::none, "F1 40%" },
    { "FILTER_BALANCE", 0.8f, Context::none, "F2 60%" },
    { "FILTER_BALANCE", 0.502f, Context::none, "Center" },
    // 8 octaves
    { "ARP_OCTAVES", 1.0f, Context::none, "1 octave" },
    { "ARP_OCTAVES", 3.0f, Context::none, "3 octaves" },
    // 9, 11 percentages
    { "ARP_GATE", 0.125f, Context::none, "12.5%" },
    { "OSC2_SAMPLE_START_RANDOM", 1.5f, Context::none, "100%" },
    // 10 crossfade time
    { "OSC1_SAMPLE_LOOP_XFADE_MS", 12.5f, Context::none, "12.5 ms" },
    // 12 sample gain: neither clamped nor signed
    { "OSC1_SAMPLE_GAIN", 1.5f, Context::none, "150%" },
    // 13 root note, clamped to the MIDI range
    { "OSC2_SAMPLE_ROOT_NOTE", 60.0f, Context::none, "C4" },
    { "OSC2_SAMPLE_ROOT_NOTE", 200.0f, Context::none, "G9" },
    { "OSC2_SAMPLE_ROOT_NOTE", 0.0f, Context::none, "C-1" },
    // 14-16 FX
    { "CHORUS_FEEDBACK", 0.3f, Context::none, "30%" },
    { "CHORUS_CENTRE_DELAY", 7.0f, Context::none, "7 ms" },
    { "PHASER_CENTRE_FREQ", 1234.0f, Context::none, "1.2 kHz" },
    // 17 warp, signed and clamped
    { "OSC1_WARP_AMOUNT", -1.5f, Context::none, "-100%" },
    // 18
    { "OSC2_DNAFLUX_AMOUNT", 0.42f, Context::none, "42%" },
    // 19 EQ gains from 0..1
    { "EQ_MID_GAIN", 0.75f, Context::none, "+6 dB" },
    { "EQ_MID_GAIN", 0.5f, Context::none, "0 dB" },
    { "EQ_LOW_GAIN", 0.6f, Context::none, "+2.4 dB" },
    { "EQ_HIGH_GAIN", 0.25f, Context::none, "-6 dB" },
    // 20 EQ mid frequency
    { "EQ_MID_FREQ", 0.0f, Context::none, "200 Hz" },
    { "EQ_MID_FREQ", 1.0f, Context::none, "5 kHz" },
    // 21 Q, clamped to 0.1..8
    { "EQ_MID_Q", 9.5f, Context::none, "Q 8" },
    { "EQ_MID_Q", 0.707f, Context::none, "Q 0.71" },
    // 22 key tracking shows any value
    { "KEYTRACK", 1.5f, Context::none, "150%" },
    // 23 envelope amount in Hz, signed
    { "FILTER1_ENV_AMOUNT", -2500.0f, Context::none, "-2.5 kHz" },
    { "FILTER1_ENV_AMOUNT", 0.0001f, Context::none, "0 Hz" },
    { "FILTER2_ENV_AMOUNT", 440.0f, Context::none, "+440 Hz" },
    // 24 filter character without a choice parameter
    { "FILTER2_CHARACTER", 1.0f, Context::none, "Mode 2" },
    // 25
    { "FILTER1_DRIVE", 0.5f, Context::none, "50%" },
    // 26 the range rule
    { "OSC1_FEEDBACK", 0.3f, Context::unitParameter, "30%" },
    { "LFO3_DEPTH", 0.3f, Context::unitSlider, "30%" },
    { "FM_AMOUNT", -0.25f, Context::bipolarParameter, "-25%" },
    { "FILTER1_CUTOFF", 0.3f, Context::unitParameter, nullptr },
    { "FILTER1_CUTOFF", 440.0f, Context::hzParameter, nullptr },
    { "OSC1_FEEDBACK", 0.3f, Context::none, nullptr },
    { "", 0.3f, Context::unitParameter, nullptr },
};

class FormatParameterValue : public ::testing::TestWithParam<Case>
{
};

TEST_P (FormatParameterValue, PicksTheFirstRuleThatMatchesTheId)
{
    const auto& c = GetParam();
    auto parameter = makeParameter (c.context);
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    slider.setValue (0.75, juce::dontSendNotification);

    const auto result = formatParameterValue (c.id, c.value, parameter.get(), c.context == Context::unitSlider ? &slider : nullptr);
    if (c.expected == nullptr)
    {
        EXPECT_FALSE (result.handled) << result.text;
        EXPECT_TRUE (result.text.isEmpty());
    }
    else
    {
        EXPECT_TRUE (result.handled);
        EXPECT_EQ (result.text, juce::String::fromUTF8 (c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P (Rules, FormatParameterValue, ::testing::ValuesIn (cases));

TEST (FormatParameterValue, AChoiceCharacterShowsItsChoiceText)
{
    juce::AudioParameterChoice character ("FILTER1_CHARACTER", "Character", { "Clean", "Soft", "Tube", "Hard" }, 0);
    EXPECT_EQ (formatParameterValue ("FILTER1_CHARACTER", 2.0f, &character).text, "Tube");
    EXPECT_EQ (formatParameterValue ("FILTER1_CHARACTER", 9.0f, &character).text, "Hard") << "clamped to the last choice";
    EXPECT_EQ (choiceParameterText (nullptr, 1.0f), "");
}

TEST (NumberFormatters, KeepTheirEdges)
{
    EXPECT_EQ (formatMilliseconds (1500000.0f), "1.5e+06 ms") << "d = 0 keeps the default notation";
    EXPECT_EQ (formatMilliseconds (0.004f), "0 ms");
    EXPECT_EQ (formatSignedPercent (0.0001f, 0), "0%");
    EXPECT_EQ (formatSignedPercent (-0.125f, 1), "-12.5%");
    EXPECT_EQ (formatSignedValue (-0.0001f, 2), "0.00");
    EXPECT_EQ (formatDecibels (-2.5f), "-2.5 dB");
    EXPECT_EQ (formatFrequency (-440.0f, false), "-440 Hz");
    EXPECT_EQ (formatFrequency (12000.0f, false), "12 kHz");
    EXPECT_EQ (formatQ (2.0f), "Q 2");
    EXPECT_EQ (formatNoteName (127), "G9");
    EXPECT_EQ (formatNoteName (-5), "C-1");
    EXPECT_EQ (formatEqMidQ ("EQ_MID_Q", 9.5f), "Clamped from Q 9.50");
    EXPECT_EQ (formatEqMidQ ("EQ_MID_Q", 8.0f), "");
    EXPECT_EQ (formatEqMidQ ("EQ_MID_GAIN", 9.5f), "");
}
} // namespace

TEST (NumberFormatters, WriteNumbersAsJuceDoesButWithAPointInEveryLocale)
{
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } cases[] = { { 25.0, 0, "25" }, { 33.3333, 0, "33.3333" }, { 1234567.0, 0, "1.23457e+06" }, { -0.5, 0, "-0.5" }, { 0.4, 2, "0.40" }, { -3.004, 1, "-3.0" }, { 12.5, 1, "12.5" }, { 1.0e-7, 0, "1e-07" }, { 1.0e30, 2, "1000000000000000019884624838656.00" } };

    // A C++ locale with a decimal comma, as a German one writes numbers; juce::String's own conversion follows it.
    struct DecimalComma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (formatNumber (c.value, c.decimals), c.text);
        EXPECT_EQ (formatNumber (c.value, c.decimals), juce::String (c.value, c.decimals));
    }

    const auto previous = std::locale::global (std::locale (std::locale::classic(), new DecimalComma));

    for (const auto& c : cases)
        EXPECT_EQ (formatNumber (c.value, c.decimals), c.text);

    EXPECT_EQ (formatSignedValue (0.25f, 2), "+0.25");
    EXPECT_EQ (formatEqMidQ ("EQ_MID_Q", 9.5f), "Clamped from Q 9.50");
    std::locale::global (previous);
}
