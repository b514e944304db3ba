// Candidate names, labels, colours and glyphs, and the heard chips.
#include <gtest/gtest.h>

#include "ui/zovodev/GenesisCandidateLabels.h"

using namespace ombrix::intent;

namespace
{
// Turns pairs of preset name and candidate document into a passed result, whose slots the label
// functions then read by index. Cleaning of names and tags is tested first on bare strings, since
// the display names lean on it when a document gives no name. The later tests read whole results:
// names and labels per slot, the badge for the focused slot, and the chips, which change once a
// result is resolved. Ids count from candidate_0, as each takes the list's size before it is
// added.
GenerationResult resultWith (std::initializer_list<std::pair<const char*, const char*>> candidates)
{
    GenerationResult result;
    result.passed = true;
    for (const auto& [presetName, json] : candidates)
    {
        GenesisCandidate c;
        c.id = "candidate_" + juce::String (result.candidates.size());
        c.preset.name = presetName;
        c.candidateInfoJson = json;
        result.candidates.add (c);
    }
    return result;
}
} // namespace

TEST (GenesisCandidateLabels, CleansNamesAndTags)
{
    // At most two words come back, and a hyphen ends a word, so "Glassy lead-line version two"
    // gives "Glassy lead". The quoted phrase stands as one word, which leaves "big room" and stab
    // whole. Capitals are not simply added: "lead" stays small while "safe core" is raised.
    const struct
    {
        const char* text;
        const char* cleaned;
    } names[] = {
        { "Zovodev Candidate: Richer Body motion", "Richer Body" },
        { "Intent Candidate/Warm Pad", "" },
        { "Glassy lead-line version two", "Glassy lead" },
        { "  safe core bass ", "Safe Core" },
        { "Solo", "Solo" },
        { "\"big room\" stab", "\"big room\" stab" },
        { "   ", "" },
    };
    for (const auto& c : names)
        EXPECT_EQ (cleanCandidateName (c.text), c.cleaned) << c.text;

    // Underscores, hyphens and runs of spaces part the words, and each word gets one capital with
    // the rest made small. SafeNoMutation has no separator, so it stays one word and loses its
    // inner capitals.
    const struct
    {
        const char* tag;
        const char* chip;
    } tags[] = {
        { "bass_punch", "Bass Punch" },
        { "high-tech", "High Tech" },
        { "__", "" },
        { "SafeNoMutation", "Safenomutation" },
        { "DARK  wide", "Dark Wide" },
    };
    for (const auto& c : tags)
        EXPECT_EQ (humaniseTag (c.tag), c.chip) << c.tag;
}

TEST (GenesisCandidateLabels, NamesFromTheDocumentThenThePresetThenTheAxis)
{
    // Three levels of fallback: the first slot has a name in its document, the second only an
    // axis, the third an empty document and a usable preset name.
    const auto result = resultWith ({ { "Safe Core Bass", R"({"variationName": "Safe Core", "variationAxis": "SafeCore"})" },
                                      { "Intent Candidate/Warm Pad", R"({"variationAxis": "fxdepth"})" },
                                      { "Glassy lead-line version two", "" } });

    EXPECT_EQ (candidateDisplayName (result, 0), "Safe Core");
    EXPECT_EQ (candidateDescription (result, 0), "Candidate 1 - Safe Core (Core)") << "the preset name holds the display name";
    // The axis is matched without regard to capitals: "fxdepth" in the document gives 3.
    EXPECT_EQ (candidateVariationAxis (result, 1), 3);
    // The preset name here cleans to nothing, as the table of names above shows, so the axis's own
    // label stands in.
    EXPECT_EQ (candidateDisplayName (result, 1), "Space");
    EXPECT_EQ (candidateShortLabel (result, 1), "Space");
    EXPECT_EQ (variationAxisColour (candidateVariationAxis (result, 1)), juce::Colour (0xffb66bff));
    // With no document the axis falls back to the one labelled Core.
    EXPECT_EQ (candidateDescription (result, 2), "Candidate 3 - Glassy lead (Core)");
    // Slot 3 is past the three candidates. It still gets a name and a short label, numbered from
    // one, but no description.
    EXPECT_EQ (candidateDisplayName (result, 3), "Candidate 4");
    EXPECT_EQ (candidateShortLabel (result, 3), "Core");
    EXPECT_EQ (candidateDescription (result, 3), "");
    // An axis number outside the known ones is not taken for Core.
    EXPECT_EQ (variationAxisShortLabel (9), "Variant");
    EXPECT_EQ (candidateGlyph (SoundType::Bass, 0), 5);
    EXPECT_EQ (candidateGlyph (SoundType::Texture, 3), 11);
    EXPECT_EQ (candidateGlyph ((SoundType) 11, 1), 14);
}

TEST (GenesisCandidateLabels, FocusTextNamesTheHoveredCardElseThePreviewedOne)
{
    const auto result = resultWith ({ { "Safe Core Bass", R"({"variationName": "Safe Core"})" },
                                      { "", R"({"variationName": "Richer Body"})" },
                                      { "", R"({"variationName": "Living Motion"})" } });
    // Slots count from 0 and -1 means none, while the text counts from 1. In { 1, 1, 1 } the
    // hovered slot is also the previewed one, so it gets the preview's wording, and that wording
    // stays "not Current" even though slot 1 is the current one.
    const struct
    {
        int hovered, previewed, current;
        const char* text;
    } cases[] = {
        { 2, 1, -1, "Candidate 3: Living Motion" },            // the hovered card wins over the previewed one
        { -1, 1, -1, "Preview 2: Richer Body - not Current" }, // nothing hovered: the preview
        { 1, 1, 1, "Preview 2: Richer Body - not Current" },   // previewing the accepted one again
        { 0, -1, 0, "Current 1: Safe Core" },                  // the accepted one, nothing previewed
        { 0, 2, 0, "Candidate 1: Safe Core" },                 // accepted, but another is previewed
        { 3, 1, -1, "" },                                      // a hovered empty slot says nothing
        { -1, -1, 0, "" },                                     // nothing hovered or previewed
    };
    for (const auto& c : cases)
        EXPECT_EQ (focusBadgeText (result, c.hovered, c.previewed, c.current), c.text) << c.hovered << " " << c.previewed << " " << c.current;
    EXPECT_EQ (focusBadgeText (GenerationResult(), 0, 0, 0), "") << "no run yet";
}

TEST (GenesisCandidateLabels, ChipsAreSixDistinctWordsAtMost)
{
    GenerationResult none;
    EXPECT_EQ (heardChipsFor (none), juce::StringArray ("Describe a sound"));

    auto passed = resultWith ({ { "a", "" } });
    passed.intent.soundType = SoundType::Bass;
    // "dark" and "Dark" become the same chip once tidied, so only one is kept. The sound type
    // comes first.
    passed.intent.descriptors = { "dark", "Dark", "wide" };
    EXPECT_EQ (heardChipsFor (passed), juce::StringArray ({ "Bass", "Dark", "Wide" }));

    // Seven descriptors and the sound type would make eight chips.
    passed.intent.descriptors = { "a1", "a2", "a3", "a4", "a5", "a6", "a7" };
    EXPECT_EQ (heardChipsFor (passed).size(), 6);

    // Once resolved, the outcome replaces the sound's words, although the type and the seven
    // descriptors are still set.
    passed.resolved = true;
    passed.userOutcomeKind = UserOutcomeKind::PreviewRestored;
    EXPECT_EQ (heardChipsFor (passed), juce::StringArray ("Preview restored"));

    GenerationResult refused;
    refused.resolved = true;
    refused.userOutcomeKind = UserOutcomeKind::SuggestCreate;
    EXPECT_EQ (heardChipsFor (refused), juce::StringArray ({ "Unchanged", "Use Create" }));
    // The outcome alone decides here: passed is still unset, yet Success reads as "Ready".
    refused.userOutcomeKind = UserOutcomeKind::Success;
    EXPECT_EQ (heardChipsFor (refused), juce::StringArray ("Ready"));
}
