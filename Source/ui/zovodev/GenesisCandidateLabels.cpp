/*
 * Turns one generation result and a slot number into the text, colour and glyph number shown for a
 * candidate, and a run's tags into chips. Raw text from the candidate's JSON or preset goes
 * through cleanCandidateName(), candidateDisplayName() takes the first usable answer, and the
 * short label, description and badge text build on that. An axis number from 0 to 5 indexes the
 * label and colour tables alike, so their order has to agree. Nothing is kept between calls.
 */
#include "ui/zovodev/GenesisCandidateLabels.h"

namespace ombrix::intent
{
namespace
{
// The position is the axis number: candidateShortLabel() passes the index of a match to
// variationAxisShortLabel(), so "Richer Body" at 1 must pair with "Body" at 1.
const char* const kDisplayLabels[] = { "Safe Core", "Richer Body", "Living Motion", "Polished Space", "Playable Shape", "Character Edge" };

bool isValidSlot (const GenerationResult& result, int index)
{
    return index >= 0 && index < result.candidates.size();
}

/** Splits at blanks, "-", "_", "/" and "|", keeping quoted and bracketed text whole. */
juce::StringArray nameTokens (const juce::String& text)
{
    juce::StringArray tokens;
    juce::String token;
    juce::juce_wchar closing = 0;

    for (auto c : text)
    {
        // Inside a group, separators are ordinary characters. Groups do not nest, as the first
        // matching closer ends one, and an unclosed group runs to the end of the text.
        if (closing != 0)
        {
            token += c;
            if (c == closing)
                closing = 0;
            continue;
        }

        if (c == '"' || c == '\'')
            closing = c;
        else if (c == '(')
            closing = ')';
        else if (c == '[')
            closing = ']';
        else if (c == '{')
            closing = '}';

        if (closing == 0 && (c == ' ' || c == '-' || c == '_' || c == '/' || c == '|'))
        {
            if (token.isNotEmpty())
                tokens.add (token);
            token.clear();
            continue;
        }

        token += c;
    }

    if (token.isNotEmpty())
        tokens.add (token);
    return tokens;
}

juce::String removeIgnoringCase (juce::String text, const juce::String& word)
{
    // Each search starts over on the shortened text, so a match formed by joining the two halves
    // goes too. The word must not be empty: the loop ends only because each pass shortens the
    // text.
    for (auto at = text.indexOfIgnoreCase (word); at >= 0; at = text.indexOfIgnoreCase (word))
        text = text.substring (0, at) + text.substring (at + word.length());
    return text;
}
} // namespace

juce::String readCandidateInfoText (const juce::String& json, const juce::String& key)
{
    if (json.trim().isEmpty())
        return {};

    const auto parsed = juce::JSON::parse (json);
    if (auto* object = parsed.getDynamicObject())
        if (object->hasProperty (key))
            return object->getProperty (key).toString().trim();
    return {};
}

int candidateVariationAxis (const GenerationResult& result, int index)
{
    if (! isValidSlot (result, index))
        return 0;

    const auto axis = readCandidateInfoText (result.candidates[index].candidateInfoJson, "variationAxis");
    // These are axes 1 to 5, hence the + 1 below: "fxdepth" matches at i = 2 and gives 3. Axis 0
    // has no entry and doubles as the answer for an unknown name.
    const char* const names[] = { "HarmonicBody", "MotionMatrix", "FXDepth", "PerformanceShape", "ExperimentalEdge" };
    for (int i = 0; i < 5; ++i)
        if (axis.equalsIgnoreCase (names[i]))
            return i + 1;
    return 0;
}

juce::String variationAxisShortLabel (int axis)
{
    const char* const labels[] = { "Core", "Body", "Motion", "Space", "Play", "Edge" };
    return axis >= 0 && axis < 6 ? juce::String (labels[axis]) : juce::String ("Variant");
}

juce::Colour variationAxisColour (int axis)
{
    const juce::uint32 colours[] = { 0xff14c7e6, 0xffffb34a, 0xff3ba7ff, 0xffb66bff, 0xff42e6a4, 0xffff6a3d };
    return juce::Colour (axis >= 0 && axis < 6 ? colours[axis] : colours[0]);
}

juce::String cleanCandidateName (const juce::String& text)
{
    auto name = text.trim();
    if (name.isEmpty())
        return {};

    if (name.contains ("/"))
        name = name.upToFirstOccurrenceOf ("/", false, false).trim();

    // The longer phrase goes first: with "Candidate" removed before it, "Intent" would stay behind
    // in the name.
    for (const auto* word : { "Intent Candidate", "Zovodev", "Candidate" })
        name = removeIgnoringCase (name, word);
    name = name.trim();

    // The table's own spelling is returned, so "my richer body 2" becomes "Richer Body".
    for (const auto* label : kDisplayLabels)
        if (name.containsIgnoreCase (label))
            return label;

    const auto tokens = nameTokens (name);
    if (tokens.isEmpty())
        return {};
    if (tokens.size() == 1)
        return tokens[0].trim();
    // Removing a word can leave two blanks, which the tokens absorb: "Warm Candidate Pad" becomes
    // "Warm Pad".
    return (tokens[0] + " " + tokens[1]).trim();
}

juce::String candidateDisplayName (const GenerationResult& result, int index)
{
    if (! isValidSlot (result, index))
        return "Candidate " + juce::String (index + 1);

    const auto& candidate = result.candidates.getReference (index);
    if (auto n = cleanCandidateName (readCandidateInfoText (candidate.candidateInfoJson, "variationName")); n.isNotEmpty())
        return n;
    if (auto n = cleanCandidateName (candidate.preset.name); n.isNotEmpty())
        return n;
    return variationAxisShortLabel (candidateVariationAxis (result, index));
}

juce::String candidateShortLabel (const GenerationResult& result, int index)
{
    const auto display = candidateDisplayName (result, index);
    // The name outranks the axis: a candidate shown as "Polished Space" is labelled "Space"
    // whatever its variationAxis says.
    for (int i = 0; i < 6; ++i)
        if (display.containsIgnoreCase (kDisplayLabels[i]))
            return variationAxisShortLabel (i);
    return variationAxisShortLabel (candidateVariationAxis (result, index));
}

juce::String candidateDescription (const GenerationResult& result, int index)
{
    if (! isValidSlot (result, index))
        return {};

    const auto display = candidateDisplayName (result, index);
    auto text = "Candidate " + juce::String (index + 1) + " - " + display;
    if (const auto label = candidateShortLabel (result, index); label.isNotEmpty())
        text << " (" << label << ")";

    const auto& presetName = result.candidates.getReference (index).preset.name;
    // A preset name that already contains the shown name adds nothing: "Warm Glass Pad" is left
    // out under "Warm Glass".
    if (presetName.isNotEmpty() && ! presetName.containsIgnoreCase (display))
        text << "\n"
             << presetName;
    return text;
}

juce::String focusBadgeText (const GenerationResult& result, int hoveredSlot, int previewSlot, int currentSlot)
{
    const auto slot = hoveredSlot >= 0 ? hoveredSlot : previewSlot;
    if (! isValidSlot (result, slot))
        return {};
    const auto number = juce::String (slot + 1);
    const auto name = candidateDisplayName (result, slot);
    // The accepted card counts as current only while nothing is previewed: with slot 0 current and
    // slot 1 previewed, hovering slot 0 gives "Candidate 1: ...".
    if (slot == currentSlot && previewSlot < 0)
        return "Current " + number + ": " + name;
    if (slot == previewSlot)
        return "Preview " + number + ": " + name + " - not Current";
    return "Candidate " + number + ": " + name;
}

int candidateGlyph (SoundType soundType, int slot)
{
    static const int bass[] = { 5, 8, 0, 11 }, melodic[] = { 0, 9, 7, 14 }, effect[] = { 10, 12, 4, 9 },
                     ambient[] = { 7, 12, 3, 11 };
    // The tables hold four entries each, so a slot outside 0 to 3 must leave before it indexes
    // them.
    if (slot < 0 || slot > 3)
        return 14;

    switch (soundType)
    {
        case SoundType::Bass: return bass[slot];
        case SoundType::Lead:
        case SoundType::Pluck:
        case SoundType::Keys: return melodic[slot];
        case SoundType::Fx:
        case SoundType::Riser: return effect[slot];
        case SoundType::Pad:
        case SoundType::Arp:
        case SoundType::Drone:
        case SoundType::Texture:
        case SoundType::Stab: return ambient[slot];
    }
    return 14;
}

juce::String humaniseTag (const juce::String& text)
{
    const auto spaced = text.replaceCharacter ('_', ' ').replaceCharacter ('-', ' ').trim();
    if (spaced.isEmpty())
        return {};

    juce::StringArray words;
    // With no quote characters given, quotes are ordinary text. Repeated blanks produce empty
    // words, which the loop drops.
    words.addTokens (spaced, " ", {});
    juce::StringArray out;
    for (const auto& word : words)
        if (word.isNotEmpty())
            out.add (word.substring (0, 1).toUpperCase() + word.substring (1).toLowerCase());
    return out.joinIntoString (" ");
}

void addChip (juce::StringArray& chips, const juce::String& tag)
{
    const auto chip = humaniseTag (tag);
    // Comparing after humanising makes "warm_pad" and "Warm-Pad" one chip.
    if (chip.isNotEmpty() && ! chips.contains (chip, true) && chips.size() < 6)
        chips.add (chip);
}

juce::StringArray heardChipsFor (const GenerationResult& result)
{
    juce::StringArray chips;

    // Tested before passed, so a restored preview shows this one chip and no tags.
    if (result.resolved && result.userOutcomeKind == UserOutcomeKind::PreviewRestored)
    {
        chips.add ("Preview restored");
    }
    else if (result.passed)
    {
        // The sound type goes in first so that the limit of six cannot push it out; the fx
        // descriptors come last and are the first to be dropped.
        addChip (chips, soundTypeName (result.intent.soundType));
        for (const auto* list : { &result.intent.descriptors, &result.intent.performanceDescriptors, &result.intent.fxDescriptors })
            for (const auto& tag : *list)
                addChip (chips, tag);
    }
    else if (result.resolved)
    {
        if (result.userOutcomeKind == UserOutcomeKind::SafeNoMutation)
            chips.addArray ({ "Unchanged", "Needs direction" });
        else if (result.userOutcomeKind == UserOutcomeKind::SuggestCreate)
            chips.addArray ({ "Unchanged", "Use Create" });
        else if (result.userOutcomeKind == UserOutcomeKind::HardSafetyFailure)
            chips.add ("Unchanged");
    }

    // Outcomes without words of their own arrive here empty, so the caller always gets at least
    // one chip.
    if (chips.isEmpty())
        chips.add (result.resolved ? "Ready" : "Describe a sound");
    return chips;
}
} // namespace ombrix::intent
