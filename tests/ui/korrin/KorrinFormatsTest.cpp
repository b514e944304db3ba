// The texts the Korrin views show for settings and results.
#include <gtest/gtest.h>

#include "ui/korrin/KorrinFormats.h"

#include <limits>

using namespace ombrix::korrin;

// These tests pin the display texts for settings and for a loaded result, calling the formatters
// directly with no session or view. Tables pair an input with its text, including out-of-range and
// NaN values, which must still give a usable text. The result report is built from a candidate
// filled in field by field, and its parts appear in a fixed order: class, loop, note, quality
// flags.
TEST (KorrinFormats, LengthsTemposClassesStrengthsAndNotes)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // Values are held to 0.5 to 120 s, and NaN reads as 4 s. A whole number keeps its decimal at 4
    // but not at 12.
    const std::pair<double, const char*> seconds[] = { { 4, "4.0 s" }, { 12, "12 s" }, { 12.5, "12.5 s" }, { 0.2, "0.5 s" }, { 500, "120 s" }, { nan, "4.0 s" } };
    for (const auto& [value, text] : seconds)
        EXPECT_EQ (formatKorrinSeconds (value), text) << value;
    // 120.04 rounds to 120.0 at one decimal, and the zero is dropped.
    const std::pair<double, const char*> tempos[] = { { 120, "120" }, { 120.04, "120" }, { 99.5, "99.5" }, { 20, "40" }, { nan, "120" } };
    for (const auto& [value, text] : tempos)
        EXPECT_EQ (formatKorrinBpm (value), text) << value;
    const std::pair<const char*, const char*> classes[] = { { "", "Auto" }, { "pad", "Pad" }, { "laser_zap", "Laser / zap" }, { "my_class", "My class" } };
    for (const auto& [id, text] : classes)
        EXPECT_EQ (formatKorrinSampleClass (id), text) << id;
    const std::pair<double, const char*> strengths[] = { { 0, "Base" }, { -1, "Base" }, { 1, "1.00" }, { 3, "2.00" }, { nan, "Base" } };
    for (const auto& [value, text] : strengths)
        EXPECT_EQ (formatKorrinStrength (value), text) << value;
    // Note 60 is C3, as 60 / 12 - 2 = 3. Notes are held to 0 to 127, the ends being C-2 and G8.
    const std::pair<int, const char*> notes[] = { { 61, "C#3" }, { 60, "C3" }, { -5, "C-2" }, { 200, "G8" } };
    for (const auto& [value, text] : notes)
        EXPECT_EQ (korrinNoteName (value), text) << value;
    EXPECT_EQ (korrinLengthPresets().size(), 15u);
}

TEST (KorrinFormats, TheReportOfALoadedResult)
{
    const auto slotWith = [] (const char* sampleClass, bool loop, bool hasRoot, int root, double cents, bool ignored,
                              juce::StringArray flags)
    {
        KorrinCandidate slot;
        slot.loop = loop;
        slot.artifact.sampleClass = sampleClass;
        slot.artifact.hasRoot = hasRoot;
        slot.artifact.rootMidi = root;
        slot.artifact.rootCents = cents;
        slot.artifact.rootIgnored = ignored;
        slot.artifact.qcFlags = flags;
        return describeKorrinResult (slot);
    };
    const auto dot = juce::String::fromUTF8 ("  \xc2\xb7  ");
    // 57 = 4 * 12 + 9 gives A in octave 4 - 2 = 2, and 12.4 cents round to +12.
    EXPECT_EQ (slotWith ("pad", false, true, 57, 12.4, false, { "clipping", "dc_offset" }),
               "Pad" + dot + "A2 +12 cents" + dot + "Clipping" + dot + "Audio fault");
    EXPECT_EQ (slotWith ("", true, false, 60, 0, true, {}), "Auto" + dot + "Loop" + dot + "Note ignored (not a tonal sound)");
    EXPECT_EQ (slotWith ("impact", false, false, 60, 0, false, {}), "Impact" + dot + "Unpitched");
    // Cents that round to 0 are left out. Halves go to the even number: 0.5 gives 0, while 1.5
    // below gives 2.
    for (const auto cents : { 0.4, 0.5, -0.5 })
        EXPECT_EQ (slotWith ("warm_pad", false, true, 60, cents, false, {}), "Warm pad" + dot + "C3") << cents;
    EXPECT_EQ (slotWith ("pad", false, true, 60, 1.5, false, {}), "Pad" + dot + "C3 +2 cents");
    EXPECT_EQ (slotWith ("pad", false, true, 60, -7.2, false, {}), "Pad" + dot + "C3 -7 cents");
    EXPECT_EQ (korrinQualityFlagLabel ("low_level"), "low level");
    // Labels are matched by exact case, so this is not the known "clipping" flag and passes
    // through unchanged.
    EXPECT_EQ (korrinQualityFlagLabel ("CLIPPING"), "CLIPPING");
}
