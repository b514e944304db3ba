/*
 * Converts a PromptIntent to JSON and back, and answers keyword queries on it. Two tables pair
 * each JSON name with a pointer to its member, and both writer and reader loop over them, so the
 * two directions cannot disagree on a name. Enumerations travel as texts and are found again by
 * comparing with the name functions. The reader starts from a default intent and overwrites what
 * it can use, so damaged input still yields a complete value.
 */
#include "intent/prompt/PromptIntent.h"

#include "intent/prompt/PromptText.h"

#include <array>

namespace ombrix::intent
{
namespace
{
// The targets by their JSON names, in the intent's order.
using TargetMember = float IntentTargets::*;
// A target missing from this table would be neither written nor read. The size is spelled out, so
// it has to grow along with the entries.
constexpr std::array<std::pair<const char*, TargetMember>, 14> kTargetMembers { {
    { "brightness", &IntentTargets::brightness },
    { "movement", &IntentTargets::movement },
    { "bassEnergy", &IntentTargets::bassEnergy },
    { "noisiness", &IntentTargets::noisiness },
    { "width", &IntentTargets::width },
    { "aggression", &IntentTargets::aggression },
    { "warmth", &IntentTargets::warmth },
    { "wetness", &IntentTargets::wetness },
    { "pluckiness", &IntentTargets::pluckiness },
    { "sustain", &IntentTargets::sustain },
    { "analog", &IntentTargets::analog },
    { "digital", &IntentTargets::digital },
    { "metallic", &IntentTargets::metallic },
    { "formant", &IntentTargets::formant },
} };

// The lists by their JSON names, in the order they are written.
using ListMember = juce::StringArray PromptIntent::*;
// Row order sets the order of the lists in the JSON output. The labels are stored like the other
// lists, so reading restores them as written and does not derive them from the targets again.
constexpr std::array<std::pair<const char*, ListMember>, 7> kListMembers { {
    { "descriptors", &PromptIntent::descriptors },
    { "performanceDescriptors", &PromptIntent::performanceDescriptors },
    { "fxDescriptors", &PromptIntent::fxDescriptors },
    { "genreContext", &PromptIntent::genreContext },
    { "fallbackNotes", &PromptIntent::fallbackNotes },
    { "canonicalIntents", &PromptIntent::canonicalIntents },
    { "descriptorLabels", &PromptIntent::descriptorLabels },
} };

// The code whose name is the text, or the fallback when none is.
template <typename Enumeration, typename NameOf>
Enumeration enumerationNamed (const juce::var& text, int count, NameOf nameOf, Enumeration fallback)
{
    // The comparison is exact, so "Bass" does not find "bass" and gives the fallback. The count
    // has to match the enumeration: codes beyond it are never tried, and a text found there would
    // be lost on reading.
    if (text.isString())
        for (int code = 0; code < count; ++code)
            if (nameOf ((Enumeration) code) == text.toString())
                return (Enumeration) code;

    return fallback;
}

// A value that is not an array gives an empty list, and items that are not strings are skipped
// without disturbing the order of the rest.
juce::StringArray textsOf (const juce::var& array)
{
    juce::StringArray texts;

    if (const auto* items = array.getArray())
        for (const auto& item : *items)
            if (item.isString())
                texts.add (item.toString());

    return texts;
}
} // namespace

juce::String cpuBudgetName (int code)
{
    switch (code)
    {
        case 0: return "eco";
        case 2: return "high";
        // Code 1 shares this branch with unknown codes, so writing an out-of-range budget and
        // reading it back gives 1.
        default: return "normal";
    }
}

// Entries are compared whole, so "dark" does not match an entry "dark pad". Fallback notes,
// canonical intents and display labels are not searched.
bool PromptIntent::hasKeyword (const juce::String& word) const
{
    for (const auto* list : { &descriptors, &performanceDescriptors, &fxDescriptors, &genreContext })
        for (const auto& entry : *list)
            if (equalsIgnoringPromptCase (entry, word))
                return true;

    return false;
}

juce::var promptIntentToJson (const PromptIntent& intent)
{
    // DynamicObject is reference counted: wrapping the raw pointer in a juce::var further down
    // takes ownership, so no delete is needed. An early return before that point would leak it.
    auto* targets = new juce::DynamicObject();

    for (const auto& [name, member] : kTargetMembers)
        targets->setProperty (name, (double) (intent.targets.*member));

    auto* constraints = new juce::DynamicObject();
    constraints->setProperty ("maxCpu", cpuBudgetName (intent.constraints.maxCpu));

    auto* json = new juce::DynamicObject();
    json->setProperty ("version", intent.version);
    json->setProperty ("soundType", soundTypeName (intent.soundType));
    json->setProperty ("polyphony", polyphonyName (intent.polyphony));
    json->setProperty ("targets", juce::var (targets));

    for (const auto& [name, member] : kListMembers)
        json->setProperty (name, stringListToVar (intent.*member));

    json->setProperty ("constraints", juce::var (constraints));
    json->setProperty ("redactedPrompt", intent.redactedPrompt);
    json->setProperty ("promptHash", intent.promptHash);
    return juce::var (json);
}

PromptIntent promptIntentFromJson (const juce::var& json)
{
    PromptIntent intent;

    // Looking up a name in a value that is not an object, or that lacks the name, gives a void
    // var. It fails the type tests here and below, so even a JSON number or null reads as a
    // default intent.
    if (json["version"].isString())
        intent.version = json["version"].toString();

    intent.soundType = enumerationNamed (json["soundType"], kNumSoundTypes, soundTypeName, intent.soundType);
    intent.polyphony = enumerationNamed (json["polyphony"], 3, polyphonyName, intent.polyphony);

    const auto targets = json["targets"];

    for (const auto& [name, member] : kTargetMembers)
    {
        const auto value = targets[name];

        // Bounded before the conversion, which is undefined for a double no float can hold.
        if (value.isDouble() || value.isInt() || value.isInt64())
            intent.targets.*member = (float) juce::jlimit (-1.0e6, 1.0e6, (double) value);
    }

    for (const auto& [name, member] : kListMembers)
        intent.*member = textsOf (json[name]);

    const auto maxCpu = json["constraints"]["maxCpu"];

    // The three codes have distinct names, so at most one matches; "eco" gives 0, and an unknown
    // name leaves the default of 1.
    for (int code = 0; code < 3; ++code)
        if (maxCpu.isString() && maxCpu.toString() == cpuBudgetName (code))
            intent.constraints.maxCpu = code;

    if (json["redactedPrompt"].isString())
        intent.redactedPrompt = json["redactedPrompt"].toString();

    if (json["promptHash"].isString())
        intent.promptHash = json["promptHash"].toString();

    return intent;
}
} // namespace ombrix::intent
