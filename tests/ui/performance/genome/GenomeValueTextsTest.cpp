// The genome's value texts: the ids with rules of their own, the readout's
// range and value texts, and the fall-backs to the parameter's text and
// to four decimals.
#include "ui/performance/genome/GenomeValueTexts.h"

#include "engine/wavetable/WavetableCatalogEntry.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Wavetable;

namespace
{
using namespace OMBRIX::UI::Genome;

/** A float parameter whose own text is empty. */
struct TextlessParameter : juce::AudioParameterFloat
{
    TextlessParameter() : juce::AudioParameterFloat (juce::ParameterID { "ZZ_TEXTLESS", 1 }, "Textless", 0.0f, 1.0f, 0.0f) {}
    // The empty text forces genomeSampleText past the parameter to its last resort, the four
    // decimals.
    juce::String getText (float, int) const override { return {}; }
};

TEST (GenomeValueTexts, IdsWithRulesOfTheirOwn)
{
    juce::AudioParameterInt slots (juce::ParameterID { "OSC1_WT_TABLE", 1 }, "Table", 1, 64, 1);
    struct Case
    {
        const char* id;
        float value;
        const juce::RangedAudioParameter* parameter;
        // A null sample skips the sample text check for that row, leaving only the range text.
        const char* sample;
        const char* range;
    };
    // The unison value acts as an index, held to the last of 7 modes when it is 9. The rhythm
    // value runs from 0 to 1 across 5 patterns: 0.25 * 4 = 1, which is the second. A slot above
    // the parameter's maximum raises the total, 80 / 80, a slot of 0 shows as 1, and without a
    // parameter the total is 4096.
    const Case cases[] {
        { "OSC2_UNISON_MODE", 9.0f, nullptr, "Fifth", "Mode 7 / 7" },
        { "OSC1_UNISON_MODE", 0.0f, nullptr, "Classic", "Mode 1 / 7" },
        { "DELAY_RHYTHM", 0.25f, nullptr, "Eighth notes", "Pattern 2 / 5" },
        { "DELAY_RHYTHM", 1.0f, nullptr, "Gallop", "Pattern 5 / 5" },
        { "vavavovuz_4_DELAY_RHYTHM", 0.0f, nullptr, "Quarter notes / linear", "Pattern 1 / 5" },
        { "OSC1_WT_TABLE", 80.0f, &slots, nullptr, "Slot 80 / 80" },
        { "OSC1_WT_TABLE", 0.0f, &slots, nullptr, "Slot 1 / 64" },
        { "OSC2_WT_TABLE", 7.0f, nullptr, nullptr, "Slot 7 / 4096" },
    };
    for (const auto& c : cases)
    {
        if (c.sample != nullptr)
        {
            // The first number stays 0 for every row, so the expected names can only come from the
            // second one, the plain value.
            EXPECT_EQ (genomeSampleText (c.id, 0.0f, c.value, c.parameter, {}), c.sample) << c.id << " " << c.value;
        }
        EXPECT_EQ (readoutRangeText (c.id, c.value, c.parameter), c.range) << c.id << " " << c.value;
    }
    // An id without a range rule gives an empty text, not a made-up range.
    EXPECT_EQ (readoutRangeText ("OSC1_PITCH", 3.0f, nullptr), "");
}

TEST (GenomeValueTexts, WavetableSlotsAskTheProvider)
{
    juce::AudioParameterInt slots (juce::ParameterID { "OSC1_WT_TABLE", 1 }, "Table", 1, 64, 1);
    // The provider echoes its arguments, which shows that it receives the id and the plain value
    // 7, not the normalised 0.1.
    const GenomeValueTextProvider provider = [] (const juce::String& id, float value)
    { return id + " #" + juce::String (juce::roundToInt (value)); };
    EXPECT_EQ (genomeSampleText ("OSC1_WT_TABLE", 0.1f, 7.0f, &slots, provider), "OSC1_WT_TABLE #7");
    // After an empty answer the parameter's own getText is asked, this time with the normalised
    // 0.1 and a limit of 96 characters.
    EXPECT_EQ (genomeSampleText ("OSC1_WT_TABLE", 0.1f, 7.0f, &slots, [] (const juce::String&, float)
                                 { return juce::String(); }),
               static_cast<const juce::AudioProcessorParameter&> (slots).getText (0.1f, 96))
        << "an empty answer falls through";

    WavetableCatalogEntry entry;
    // With no display name the label is the last part of the stable id after the slash, with the
    // trailing space trimmed.
    entry.stableId = "factory/basic/Saw Stack ";
    EXPECT_EQ (wavetableSlotLabel (entry), "Saw Stack");
    entry.displayName = "Glass";
    EXPECT_EQ (wavetableSlotLabel (entry), "Glass");
}

TEST (GenomeValueTexts, FallBacksAndReadoutValues)
{
    TextlessParameter textless;
    EXPECT_EQ (genomeSampleText ("ZZ_TEXTLESS", 0.5f, 0.5f, &textless, {}), "0.5000");
    EXPECT_EQ (genomeSampleText ("ZZ_UNKNOWN", 0.25f, 0.25f, nullptr, {}), "0.2500");
    juce::AudioParameterChoice choice (juce::ParameterID { "ZZ_CHOICE", 1 }, "Choice", juce::StringArray { "Up", "Down" }, 0);
    // The choice parameter reads the normalised value, so 1.0 is its last entry.
    EXPECT_EQ (genomeSampleText ("ZZ_CHOICE", 1.0f, 1.0f, &choice, {}), "Down");

    // Ids match after trimming, without regard to case and with a module prefix allowed, but not
    // with a suffix. Bit depths are held to 1 to 32 before they are printed.
    EXPECT_EQ (readoutValueText (" DIST_BITDEPTH ", 40.0f), "32 bits");
    EXPECT_EQ (readoutValueText ("DIST_BITDEPTH", 0.0f), "1 bits");
    EXPECT_EQ (readoutValueText ("vavavovuz_3_dist_bitdepth", 8.0f), "8 bits");
    EXPECT_EQ (readoutValueText ("OSC2_UNISON_DRIFT", 0.25f), "25%");
    EXPECT_EQ (readoutValueText ("OSC2_PITCH", 0.25f), "");
    EXPECT_TRUE (idMatches ("vavavovuz_3_dist_bitdepth", "DIST_BITDEPTH"));
    EXPECT_FALSE (idMatches ("DIST_BITDEPTH_X", "DIST_BITDEPTH"));

    EXPECT_EQ (percentLabel (1.7f), "100%");
    EXPECT_EQ (percentLabel (-0.2f), "0%");
    // 12.5 lies midway and goes to the even 12, while 13.5 below goes to the even 14. Plain
    // rounding up would give 13 here.
    EXPECT_EQ (percentLabel (0.125f), "12%") << "halves to even";
    EXPECT_EQ (percentLabel (0.135f), "14%");
}
} // namespace
