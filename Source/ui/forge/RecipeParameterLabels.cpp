/*
 * Turns a parameter's dot-path key into the text of its row. makeParameterLabel asks the
 * hand-written table first; failing that, it splits the key at its dots, words the last token
 * through leafLabel and the tokens before it through pathPrefix, and joins the two. Identity is a
 * separate matter from the label: it rests on the raw key or the id, and the duplicate report
 * groups parameters by it.
 */
#include "ui/forge/RecipeParameterLabels.h"

#include <map>

namespace OMBRIX::UI
{
namespace
{
using LabelTable = std::map<juce::String, std::map<juce::String, juce::String>>;

// The table is a function-local static, so its first use builds it exactly once even with several
// threads, and it is only read afterwards. The reference stays valid until the program shuts down.
const LabelTable& recipeLabels()
{
    static const LabelTable table = []
    {
        const std::map<juce::String, juce::String> fm { { "carrier.ratio", "Carrier Ratio" },
                                                        { "modulator.ratio", "Modulator Ratio" },
                                                        { "fm.index", "FM Index" } };
        LabelTable t;
        t["Metallic Bell"] = { { "a.a.ratio", "Bell Fundamental" },
                               { "a.b.ratio", "Bell Partial 1" },
                               { "b.a.ratio", "Bell Partial 2" },
                               { "b.b.ratio", "Bell Partial 3" } };
        t["Harmonic Drone"] = { { "a.carrier.ratio", "Carrier Ratio" },
                                { "a.modulator.ratio", "Modulator Ratio" },
                                { "a.fm.index", "FM Index" },
                                { "b.ratio", "Sub Ratio" } };
        t["Pulse Width Detune"] = { { "a.ratio", "Pulse A Ratio" },
                                    { "a.pulsewidth", "Pulse A PWM" },
                                    { "b.ratio", "Pulse B Ratio" },
                                    { "b.pulsewidth", "Pulse B PWM" } };
        t["Dirty Sub"] = { { "a.ratio", "Square Ratio" }, { "a.pulsewidth", "Square PWM" }, { "b.ratio", "Sub Ratio" } };
        t["Gritty PWM"] = { { "a.ratio", "Saw Ratio" }, { "b.ratio", "PWM Ratio" }, { "b.pulsewidth", "PWM Width" } };
        t["Vowel Morph"] = { { "a.ratio", "Morph A Ratio" }, { "b.ratio", "Morph B Ratio" } };
        // These four get the same three labels, each as its own copy of the map.
        for (const auto* recipe : { "Digital Aggression", "FM Growl", "Glassy Pad", "Buzzy Reed" })
            t[recipe] = fm;
        return t;
    }();
    return table;
}

/** The prefix a key's path gives: voices for paths of only a and b, token labels otherwise. */
juce::String pathPrefix (const juce::StringArray& path)
{
    // A key of one token, such as "ratio", leaves no path, so its row shows the leaf text alone.
    if (path.isEmpty())
        return {};
    if (path.size() == 1)
        return pathTokenLabel (path[0]);
    // Directly under a, the operator name stands without its oscillator: "a.carrier.ratio" reads
    // "Carrier Ratio". Under b the case falls through to the joined labels, so "b.carrier.ratio"
    // reads "Osc B Carrier Ratio".
    if (path.size() == 2 && path[0] == "a")
    {
        if (path[1] == "carrier")
            return "Carrier";
        if (path[1] == "modulator")
            return "Modulator";
        if (path[1] == "fm")
            return "FM";
    }

    // Reads the path as a binary number with a as 0, b as 1 and the first token highest: "b.a"
    // gives 2 and so "Voice 3". A token other than a or b counts as 0 here, but then onlyVoices is
    // false and the number goes unused.
    int voice = 0;
    bool onlyVoices = true;
    for (const auto& token : path)
    {
        onlyVoices = onlyVoices && (token == "a" || token == "b");
        voice = voice * 2 + (token == "b" ? 1 : 0);
    }
    if (onlyVoices)
        return "Voice " + juce::String (voice + 1);

    juce::StringArray labels;
    for (const auto& token : path)
        labels.add (pathTokenLabel (token));
    return labels.joinIntoString (" ");
}

// An empty result means the leaf is not known here, and the caller falls back to the parameter's
// own label.
juce::String leafLabel (const juce::String& leaf)
{
    if (leaf == "ratio")
        return "Ratio";
    if (leaf == "pulsewidth")
        return "PWM";
    if (leaf == "index")
        return "Index";
    return {};
}
} // namespace

// An unknown recipe and an unknown key both end in an empty string. The lookups use find because
// operator[] would insert missing entries and cannot be used on the const table.
juce::String lookupRecipeParameterLabel (const juce::String& recipe, const juce::String& key)
{
    const auto& table = recipeLabels();
    const auto labels = table.find (recipe);
    if (labels == table.end())
        return {};
    const auto label = labels->second.find (key);
    return label == labels->second.end() ? juce::String() : label->second;
}

juce::String pathTokenLabel (const juce::String& token)
{
    if (token == "a")
        return "Osc A";
    if (token == "b")
        return "Osc B";
    if (token == "carrier")
        return "Carrier";
    if (token == "modulator")
        return "Modulator";
    if (token == "fm")
        return "FM";
    return token;
}

juce::String makeParameterLabel (const juce::String& recipe, const Generators::ParamInfo& parameter)
{
    // Without a key there is no path to read. Returning here also ensures that the split below
    // yields at least one token, which the leaf needs.
    if (parameter.key.isEmpty())
        return parameter.label;
    // The hand-written label wins over the path: "b.ratio" of "Dirty Sub" becomes "Sub Ratio",
    // where the path alone would give "Osc B Ratio".
    if (auto label = lookupRecipeParameterLabel (recipe, parameter.key); label.isNotEmpty())
        return label;

    // Empty tokens count: "a..ratio" has three, "a." ends in an empty leaf.
    auto path = juce::StringArray::fromTokens (parameter.key, ".", {});
    // The leaf is copied out before its token is removed; a reference into the array would dangle
    // after the removal.
    const auto leaf = path[path.size() - 1];
    path.remove (path.size() - 1);

    auto leafText = leafLabel (leaf);
    // A key "a.cutoff" with the label "Cutoff" thus reads "Osc A Cutoff".
    if (leafText.isEmpty())
        leafText = parameter.label;
    const auto prefix = pathPrefix (path);
    return prefix.isEmpty() ? leafText : prefix + " " + leafText;
}

// A parameter with no key and the id 7 becomes "legacy:7", so parameters without keys are still
// told apart by their ids.
juce::String forgeParameterIdentity (const Generators::ParamInfo& parameter)
{
    return parameter.key.isNotEmpty() ? parameter.key : "legacy:" + juce::String (parameter.id);
}

juce::String describeDuplicateParameterIdentities (const juce::String& recipe, int corner,
                                                   const std::vector<Generators::ParamInfo>& parameters)
{
    // std::map orders the identities by their text, as the report lists them.
    std::map<juce::String, juce::StringArray> labelsByIdentity;
    for (const auto& parameter : parameters)
        labelsByIdentity[forgeParameterIdentity (parameter)].add (parameter.label);

    // Only groups of two or more are reported. Two parameters with the key "a.ratio", labelled
    // "Ratio" and "Tune", give "identity=a.ratio x2 names=[Ratio|Tune]".
    juce::StringArray entries;
    for (const auto& [identity, labels] : labelsByIdentity)
        if (labels.size() >= 2)
            entries.add ("identity=" + identity + " x" + juce::String (labels.size()) + " names=[" + labels.joinIntoString ("|") + "]");
    if (entries.isEmpty())
        return {};
    return "ForgePanel duplicate parameter identities hidden | recipe=" + recipe + " | corner=" + juce::String (corner)
           + " | collisions=" + entries.joinIntoString (", ");
}
} // namespace OMBRIX::UI
