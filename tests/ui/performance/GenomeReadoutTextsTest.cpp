// What the performance page's readout says for an entry: choices by name and number, the cutoff's
// fixed range, the map's range text, and the fallbacks when nothing else applies.
#include "ui/performance/GenomeReadoutTexts.h"

#include "support/ParameterHost.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI::Performance;
using OMBRIX::UI::Genome::GenomeParameterEntry;
using OMBRIX::UI::Genome::GenomeValueSample;

// The defaults describe a plain 0 to 1 entry without a range text, which is what the "a unit
// range" case relies on to read as percent.
GenomeParameterEntry entryOf (const char* id, const char* controlType = "unipolar", const char* range = "", float start = 0, float end = 1)
{
    GenomeParameterEntry e;
    e.paramId = id;
    e.controlType = controlType;
    e.rangeOrChoices = range;
    e.rangeStart = start;
    e.rangeEnd = end;
    return e;
}

// With no text given, the readout has to make its value from the number alone: 3.0 becomes
// "3.000".
GenomeValueSample sampleOf (float value, const char* text = "")
{
    GenomeValueSample s;
    s.value = value;
    s.text = text;
    return s;
}

TEST (GenomeReadoutTexts, EachEntryReadsByItsOwnRuleFirst)
{
    // The host owns the parameter that mode points to, so it has to live as long as the cases do.
    OMBRIX::Testing::ParameterHost host;
    auto* mode = host.state.getParameter ("MODE");
    // A null value means that the case pins no exact text; a null parameter means that the entry
    // and the sample are all the readout has to go on.
    const struct
    {
        const char* what;
        GenomeParameterEntry entry;
        GenomeValueSample sample;
        const juce::RangedAudioParameter* parameter;
        const char *value, *range;
    } cases[] = {
        { "a choice", entryOf ("MODE", "stepped_enum"), sampleOf (2.2f), mode, "High", "Choice 3 / 3" },
        { "a choice past its end", entryOf ("MODE", "stepped_enum"), sampleOf (9.0f), mode, "High", "Choice 3 / 3" },
        { "the cutoff", entryOf ("FILTER1_CUTOFF"), sampleOf (1000.0f), nullptr, nullptr, "20 Hz - 20 kHz" },
        { "the envelope amount", entryOf ("FILTER1_ENV_AMOUNT", "bipolar", "", -1, 1), sampleOf (0.0f, "0"), nullptr, nullptr, "-10 kHz - +10 kHz" },
        { "the map's range", entryOf ("SOME_LEVEL", "level_db", "-60 dB - 0 dB", -60, 0), sampleOf (-6.0f, "-6 dB"), nullptr, nullptr, "-60 dB - 0 dB" },
        { "a unit range", entryOf ("SOME_AMOUNT_X"), sampleOf (0.25f, "0.25"), nullptr, nullptr, "0% - 100%" },
        { "nothing but the type", entryOf ("SOME_THING_X", "stepped_int", "", 0, 8), sampleOf (3.0f), nullptr, "3.000", "stepped_int" },
    };
    for (const auto& c : cases)
    {
        // For the choice, 2.2 selects index 2, the third of three, and 9.0 is held at that same
        // last one. The cutoff and the envelope amount keep their Hz texts although their entries
        // say 0 to 1 and -1 to 1, so there the id decides before the range does.
        const auto texts = genomeReadoutTexts (c.entry, c.sample, c.parameter);
        if (c.value != nullptr)
        {
            EXPECT_EQ (texts.value, c.value) << c.what;
        }
        // Holds for the cases without a pinned value too: whichever rule applies, the readout must
        // not be blank.
        EXPECT_FALSE (texts.value.isEmpty()) << c.what;
        // The last case has no range text and runs 0 to 8, not 0 to 1, so its control type stands
        // in for the range.
        EXPECT_EQ (texts.range, c.range) << c.what;
    }
}
} // namespace
