/*
 * Turns raw values and ids into the short texts the Korrin views show. The formatters that take a
 * double deal with non-finite input first and then clamp, so a bad number still yields a readable
 * text. describeKorrinResult combines the class, note and flag helpers into one line, and nothing
 * here keeps state beyond constant tables.
 */
#include "ui/korrin/KorrinFormats.h"

#include "services/korrin/KorrinSampleClasses.h"

#include <cmath>

namespace ombrix::korrin
{
namespace
{
const juce::String kDot = juce::String::fromUTF8 ("  \xc2\xb7  ");
} // namespace

juce::String formatKorrinSeconds (double seconds)
{
    const auto s = std::isfinite (seconds) ? juce::jlimit (0.5, 120.0, seconds) : 4.0;
    // Whole values lose their decimal only from 10 upwards: 30 gives "30 s", 4 gives "4.0 s" and
    // 12.5 gives "12.5 s".
    const bool whole = std::abs (s - std::round (s)) < 1e-9 && s >= 10.0;
    return (whole ? juce::String ((int) std::round (s)) : juce::String (s, 1)) + " s";
}

juce::String formatKorrinBpm (double bpm)
{
    const auto b = std::isfinite (bpm) ? juce::jlimit (40.0, 300.0, bpm) : 120.0;
    // A tempo within 0.05 of a whole number drops its decimal: 127.96 gives "128", 127.5 stays
    // "127.5".
    return std::abs (b - std::round (b)) <= 0.05 ? juce::String ((int) std::round (b)) : juce::String (b, 1);
}

juce::String formatKorrinSampleClass (const juce::String& id)
{
    if (id.isEmpty())
        return "Auto";
    for (const auto& row : korrinSampleClasses())
        if (row.id == id)
            return row.label;
    // An id missing from the table is still made readable: "new_kind" would become "New kind".
    const auto words = id.replaceCharacter ('_', ' ');
    return words.substring (0, 1).toUpperCase() + words.substring (1);
}

juce::String formatKorrinStrength (double strength)
{
    if (! std::isfinite (strength))
        return "Base";
    const auto s = juce::jlimit (0.0, 2.0, strength);
    return s == 0.0 ? juce::String ("Base") : juce::String (s, 2);
}

juce::String korrinNoteName (int note)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const auto n = juce::jlimit (0, 127, note);
    // Note 60 is C3 in this numbering (60 / 12 - 2), and the range runs from C-2 to G8.
    return juce::String (names[n % 12]) + juce::String (n / 12 - 2);
}

const std::vector<double>& korrinLengthPresets()
{
    static const std::vector<double> presets { 0.5, 1, 2, 3, 4, 6, 8, 12, 16, 20, 30, 45, 60, 90, 120 };
    return presets;
}

juce::String korrinQualityFlagLabel (const juce::String& flag)
{
    static const std::pair<const char*, const char*> labels[] = {
        { "pitch_off", "Not fully in tune" },
        { "truncated_tail", "Tail cut short" },
        { "click_start", "Click at start" },
        { "click_end", "Click at end" },
        { "clipping", "Clipping" },
        { "silence", "Silent" },
        { "near_copy", "Close to a training sample" },
        { "nan", "Audio fault" },
        { "dc_offset", "Audio fault" },
    };
    for (const auto& [name, label] : labels)
        if (flag == name)
            return label;
    // Unlisted flags are shown too, with spaces for underscores, rather than dropped.
    return flag.replaceCharacter ('_', ' ');
}

juce::String describeKorrinResult (const KorrinCandidate& slot)
{
    const auto& artifact = slot.artifact;
    juce::StringArray parts { formatKorrinSampleClass (artifact.sampleClass) };
    if (slot.loop)
        parts.add ("Loop");
    if (artifact.hasRoot)
    {
        // Halves to even, so 0.5 cents reads as in tune.
        const auto cents = (int) std::nearbyint (artifact.rootCents);
        // Negative cents bring their own minus sign, so only positive ones get a plus: note 57 at
        // -12.4 cents reads "A2 -12 cents".
        auto pitch = korrinNoteName (artifact.rootMidi);
        if (cents != 0)
            pitch << (cents > 0 ? " +" : " ") << cents << " cents";
        parts.add (pitch);
    }
    else
        parts.add (artifact.rootIgnored ? "Note ignored (not a tonal sound)" : "Unpitched");
    for (const auto& flag : artifact.qcFlags)
        parts.add (korrinQualityFlagLabel (flag));
    return parts.joinIntoString (kDot);
}
} // namespace ombrix::korrin
