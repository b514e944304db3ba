// Every row of every sound type's voicing, checked against what the row says
// it writes (VoicingTableRows.h, written apart from the tables): the same
// parameters in the same order, each with its base, its offset for each of
// the four variations and its limits, over descriptor values that set each
// name apart from the others, below and above the width thresholds and with
// the delay, reverb and space that the planned mixes ask about.
#include <gtest/gtest.h>

#include "IntentFixtures.h"
#include "VoicingTableRows.h"
#include "intent/compiler/VoicingTables.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
/** What the rows are evaluated over: the descriptor values and the variation. */
struct Inputs
{
    // A reference, so the descriptor values must outlive this struct; the test builds it as a
    // temporary for one call.
    const DescriptorValues& d;
    // Must be 0 to 3, since it indexes the four offsets of a row and of the cutoff curves.
    int variation;
};

float clampUnit (float x) { return juce::jlimit (0.0f, 1.0f, x); }

/** A name of the rows' language, as its value. */
float named (const juce::String& name, const Inputs& in)
{
    const auto& d = in.d;
    const std::pair<const char*, float> names[] = {
        { "brightness", d.brightness },
        { "motion", d.motion },
        { "aggression", d.aggression },
        { "width", d.width },
        { "wetness", d.wetness },
        { "sustain", d.sustain },
        { "pluckiness", d.pluckiness },
        { "warmth", d.warmth },
        { "digital", d.digital },
        { "metallic", d.metallic },
        { "formant", d.formant },
        { "noisiness", clampUnit (d.noisiness) },
        { "raw noisiness", d.noisiness },
        { "acid", d.acid ? 1.0f : 0.0f },
        { "mono", d.mono ? 1.0f : 0.0f },
        { "glide", d.glideMs },
    };
    for (const auto& [n, value] : names)
        if (name == n)
            return value;
    // A misspelt name in the rows fails the test here instead of counting silently as zero; the
    // returned 0 merely lets the evaluation go on.
    ADD_FAILURE() << "no such name in the rows: " << name;
    return 0.0f;
}

/** The text after a leading word and its parenthesis, "word (inner)" -> inner; empty when it is not so. */
std::optional<juce::String> insideOf (const juce::String& text, const char* word)
{
    // The space and the parenthesis belong to the match, so "round (2 + 4 width)" gives "2 + 4
    // width" for the word "round", while a plain blend gives nothing.
    const auto head = juce::String (word) + " (";
    if (! text.startsWith (head) || ! text.endsWithChar (')'))
        return std::nullopt;
    return text.substring (head.length(), text.length() - 1).trim();
}

/** Splits at the first " when " and ", else " outside parentheses: "a when c, else b". */
bool splitCondition (const juce::String& text, juce::String& a, juce::String& c, juce::String& b)
{
    auto depth = 0;
    for (int i = 0; i < text.length(); ++i)
    {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1
                                                     : 0;
        // Skips a condition inside parentheses. In "delay mix (0.1 when acid, else 0.04)" the "
        // when " sits at depth 1, so the text is left whole; evaluate takes the parenthesis off
        // first and splits the inner text on its next call.
        if (depth == 0 && text.substring (i).startsWith (" when "))
        {
            a = text.substring (0, i).trim();
            const auto rest = text.substring (i + 6);
            c = rest.upToFirstOccurrenceOf (", else ", false, false).trim();
            b = rest.fromFirstOccurrenceOf (", else ", false, false).trim();
            return true;
        }
    }
    return false;
}

float evaluate (const juce::String& expression, const Inputs& in);

bool holds (const juce::String& condition, const Inputs& in)
{
    // The comparison is strict: a width of exactly 0.6 does not exceed 0.6.
    if (condition.contains (" exceeds "))
        return named (condition.upToFirstOccurrenceOf (" exceeds ", false, false).trim(), in)
               > condition.fromFirstOccurrenceOf (" exceeds ", false, false).getFloatValue();
    // A bare name is a flag such as acid or mono, valued 1 or 0, so halfway separates the two.
    return named (condition, in) > 0.5f;
}

/** A blend: terms "n" or "n name", joined by " + " and " - ". */
float blend (const juce::String& text, const Inputs& in)
{
    // Adds the terms from left to right. "0.32 - 0.18 pluckiness" with pluckiness 0.68 gives 0.32,
    // then subtracts 0.1224, for 0.1976.
    auto total = 0.0f;
    auto sign = 1.0f;
    auto rest = text.trim();
    while (rest.isNotEmpty())
    {
        // The operators are matched with their spaces, so a blend in the rows must have a space on
        // both sides of its plus or minus.
        const auto plus = rest.indexOf (" + "), minus = rest.indexOf (" - ");
        const auto end = plus < 0 ? minus : minus < 0 ? plus
                                                      : juce::jmin (plus, minus);
        const auto term = (end < 0 ? rest : rest.substring (0, end)).trim();
        const auto first = term.upToFirstOccurrenceOf (" ", false, false);
        // A leading number is the factor and all the text after it is the name, which lets "0.12
        // raw noisiness" work with a name of two words.
        if (first.containsOnly ("0123456789."))
        {
            const auto name = term.fromFirstOccurrenceOf (" ", false, false).trim();
            total += sign * first.getFloatValue() * (name.isEmpty() ? 1.0f : named (name, in));
        }
        else
        {
            total += sign * named (term, in); // a name alone
        }
        if (end < 0)
            break;
        sign = end == minus ? -1.0f : 1.0f;
        // Steps over the three characters of the operator; its sign was kept for the term that
        // follows.
        rest = rest.substring (end + 3);
    }
    return total;
}

float evaluate (const juce::String& expression, const Inputs& in)
{
    const auto& d = in.d;
    juce::String a, c, b;
    // The condition is split off before the function words are tried, so each branch may itself be
    // a function or a blend. Text that matches none of the forms below is read as a blend.
    if (splitCondition (expression, a, c, b))
        return holds (c, in) ? evaluate (a, in) : evaluate (b, in);
    constexpr float kCutoffOffsets[] = { 120.0f, -320.0f, 700.0f, 420.0f };
    // With brightness 0.37 and variation 1 this is 180 + 1776 - 320 = 1636.
    if (const auto x = insideOf (expression, "cutoff narrow"))
        return 180.0f + 4800.0f * clampUnit (evaluate (*x, in)) + kCutoffOffsets[in.variation];
    if (const auto x = insideOf (expression, "cutoff wide"))
        return 520.0f + 6200.0f * clampUnit (evaluate (*x, in)) + kCutoffOffsets[in.variation];
    // Zero when delay is suppressed or neither delay nor space is wanted. Otherwise, for "delay
    // mix (0.05)" with wetness 0.62 and a send of 0.15: 0.1364 + 0.05 + 0.06 = 0.2464. The row's
    // offset is added later, outside this clamp, so an unwanted delay can be expected at -0.02.
    if (const auto x = insideOf (expression, "delay mix"))
        return d.suppression.delay || ! (d.delayWanted || d.spaceWanted) ? 0.0f : clampUnit (d.wetness * 0.22f + evaluate (*x, in) + d.delaySend * 0.4f);
    if (const auto x = insideOf (expression, "reverb mix"))
        return d.suppression.reverb || ! (d.reverbWanted || d.spaceWanted) ? 0.0f : clampUnit (d.wetness * 0.28f + evaluate (*x, in) + d.reverbSend * 0.42f);
    if (const auto x = insideOf (expression, "round"))
    {
        const auto v = evaluate (*x, in);
        // floor alone would round -2.5 to -2 after adding a half; mirroring negatives gives -3, as
        // 2.5 gives 3.
        return v < 0.0f ? -std::floor (-v + 0.5f) : std::floor (v + 0.5f);
    }
    return blend (expression, in);
}

// Applied to the sum of base and offset, so the offset cannot carry a value past its limit. The
// last return takes the "n to m" form, which makes it the fallback for text the earlier tests do
// not know.
float limited (float value, const juce::String& limit)
{
    if (limit.isEmpty())
        return value;
    if (limit == "0..1")
        return juce::jlimit (0.0f, 1.0f, value);
    if (limit == "+-1")
        return juce::jlimit (-1.0f, 1.0f, value);
    if (limit.startsWith ("at least "))
        return juce::jmax (limit.fromFirstOccurrenceOf ("at least ", false, false).getFloatValue(), value);
    return juce::jlimit (limit.upToFirstOccurrenceOf (" to ", false, false).getFloatValue(), limit.fromFirstOccurrenceOf (" to ", false, false).getFloatValue(), value);
}

/** A written row: its parameter (or the route's name) and its value. */
struct Written
{
    juce::String id;
    float value;
    bool route;
};

/** What the rows say is written, in their order. */
std::vector<Written> writtenByTheRows (const char* rows, const Inputs& in)
{
    std::vector<Written> written;
    for (const auto& line : juce::StringArray::fromLines (rows))
    {
        juce::StringArray cells;
        cells.addTokens (line, "|", {});
        cells.trim();
        // Pads the row so that the offsets and the limit can be read even when the line has no
        // such cells.
        while (cells.size() < 4)
            cells.add ({});
        auto base = cells[1];
        // A row whose condition fails is left out of the expected list altogether. The bass rows
        // give 16 writes at width 0.33 and 19 at 0.87, where the three unison rows join in.
        if (base.startsWith ("only when "))
        {
            if (! holds (base.fromFirstOccurrenceOf ("only when ", false, false).upToFirstOccurrenceOf (":", false, false), in))
                continue;
            base = base.fromFirstOccurrenceOf (":", false, false).trim();
        }
        juce::StringArray offsets;
        offsets.addTokens (cells[2], "/", {});
        offsets.trim();
        // An empty offsets cell splits into no entries and counts as 0 for all four variations.
        const auto offset = offsets.size() == 4 ? offsets[in.variation].getFloatValue() : 0.0f;
        // "-" has to be caught before evaluate, which would look it up as a name and fail. The
        // offset then is the value: bass DECAY in variation 2 is 0.3.
        const auto value = limited ((base == "-" ? 0.0f : evaluate (base, in)) + offset, cells[3]);
        const auto route = cells[0].startsWith ("route ");
        written.push_back ({ route ? cells[0].fromFirstOccurrenceOf ("route ", false, false) : cells[0], value, route });
    }
    return written;
}

/** What the voicing writes, routes by their name and depth; its lines left out. */
std::vector<Written> writtenByTheVoicing (const DescriptorValues& d)
{
    std::vector<Written> written;
    // Keeps the order of the steps, because the test compares by position. Steps with neither a
    // route nor an id write nothing and are skipped. No prompt is set on the fixture, in keeping
    // with the arp and fx rows, which assume none of the words that change them.
    for (const auto& step : voicingSteps (d, IntentFixture (d.ownType)))
    {
        if (step.route.has_value())
            written.push_back ({ step.route->routeName, step.route->depth, true });
        else if (step.id.isNotEmpty())
            written.push_back ({ step.id, step.value, false });
    }
    return written;
}

/** Descriptor values that tell each name apart, the width on one side of every threshold or the other. */
DescriptorValues descriptors (SoundType type, bool wide, bool wantsSpace)
{
    DescriptorValues d;
    d.ownType = type;
    // A riser keeps its own type but is described as Fx; for the other types the two are equal.
    d.type = type == SoundType::Riser ? SoundType::Fx : type;
    d.brightness = wide ? 0.83f : 0.37f;
    // Runs against the width on purpose of the arp mode row: 0.52 is over its 0.45 threshold in
    // the narrow set and 0.31 is under it in the wide one.
    d.motion = wide ? 0.31f : 0.52f;
    d.aggression = wide ? 0.74f : 0.21f;
    // The width thresholds in the rows are 0.4, 0.55 and 0.6, so 0.33 is below them all and 0.87
    // above.
    d.width = wide ? 0.87f : 0.33f;
    d.wetness = wide ? 0.62f : 0.44f;
    d.sustain = wide ? 0.19f : 0.71f;
    d.pluckiness = wide ? 0.68f : 0.23f;
    d.warmth = wide ? 0.27f : 0.58f;
    d.digital = wide ? 0.91f : 0.29f;
    d.metallic = wide ? 0.13f : 0.66f;
    d.formant = wide ? 0.56f : 0.47f;
    // 1.6 separates the clamped name from the raw one: the riser's noise level counts it as 1 and
    // expects 0.65, while the drone's mutate amount uses the full 1.6.
    d.noisiness = wide ? 1.6f : 0.35f;
    d.glideMs = wide ? 140.0f : 40.0f;
    d.delaySend = wide ? 0.15f : 0.0f;
    d.reverbSend = wide ? 0.2f : 0.0f;
    // The narrow set asks for delay and reverb by their own flags and the wide set by space alone,
    // so both ways of wanting a mix are exercised.
    d.delayWanted = wantsSpace && ! wide;
    d.reverbWanted = wantsSpace && ! wide;
    d.spaceWanted = wantsSpace && wide;
    return d;
}
} // namespace

TEST (VoicingTables, EveryRowOfEveryTypeWritesWhatItSaysInItsOrder)
{
    namespace Rows = OMBRIX::Testing::VoicingTableRows;
    const std::pair<SoundType, const char*> tables[] = {
        { SoundType::Bass, Rows::kBass },
        { SoundType::Lead, Rows::kLead },
        { SoundType::Pad, Rows::kPad },
        { SoundType::Pluck, Rows::kPluck },
        { SoundType::Keys, Rows::kKeys },
        { SoundType::Arp, Rows::kArp },
        { SoundType::Drone, Rows::kDrone },
        { SoundType::Texture, Rows::kTexture },
        { SoundType::Fx, Rows::kFx },
        { SoundType::Riser, Rows::kRiser },
        { SoundType::Stab, Rows::kStab },
    };
    for (const auto& [type, rows] : tables)
    {
        for (const auto wide : { false, true })
        {
            for (const auto wantsSpace : { false, true })
            {
                for (int variation = 0; variation < 4; ++variation)
                {
                    auto d = descriptors (type, wide, wantsSpace);
                    // The variation goes in twice: here for the voicing, and in the Inputs below
                    // for the rows. The two must match.
                    d.variation = variation;
                    SCOPED_TRACE ("type " + juce::String ((int) type) + (wide ? ", the wide values" : ", the narrow values")
                                  + (wantsSpace ? ", space wanted" : ", no space") + ", variation " + juce::String (variation));
                    const auto expected = writtenByTheRows (rows, { d, variation });
                    const auto actual = writtenByTheVoicing (d);
                    // Stops the test on a differing count, because the loop below indexes both
                    // lists by the expected size.
                    ASSERT_EQ (actual.size(), expected.size());
                    for (size_t i = 0; i < expected.size(); ++i)
                    {
                        EXPECT_EQ (actual[i].id, expected[i].id) << "row " << i + 1;
                        EXPECT_EQ (actual[i].route, expected[i].route) << expected[i].id;
                        // The tolerance grows with the value: 0.0001 for a mix, about 0.64 for a
                        // cutoff of 6366.
                        EXPECT_NEAR (actual[i].value, expected[i].value, 1.0e-4f * juce::jmax (1.0f, std::abs (expected[i].value))) << expected[i].id;
                    }
                }
            }
        }
    }
}
