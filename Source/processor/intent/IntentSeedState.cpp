/*
 * Tries a factory file first and falls back to the live processor's parameter defaults, so the
 * seed has one of two shapes. A file gives a tree with child nodes, whose envelope entries are
 * then rewritten; the fallback gives a childless root with one property per parameter and keeps
 * the default envelope modes. No write here records an undo step.
 */
#include "processor/intent/IntentSeedState.h"

#include "processor/state/PresetFile.h"

namespace ombrix::intent
{
namespace
{
// Decides only whether a note is added: a seed with 63 parameters still succeeds, one with none
// fails.
constexpr int kExpectedParameterCount = 64;

const char* const kModeSwitches[] = { "AMP_MODE_SWITCH", "FILTER_MODE_SWITCH", "MOD1_MODE_SWITCH", "MOD2_MODE_SWITCH" };
const char* const kMsegShapes[] = { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" };

juce::ValueTree readFactoryInit (const PresetInfo& record)
{
    // The preset file reader refuses what is not a regular file, is too large or declares entities.
    if (record.file == juce::File())
        return {};

    return loadPresetStateTree (record.file);
}
} // namespace

SeedStateResult buildInitSeedState (const std::vector<PresetInfo>& indexRecords, juce::AudioProcessorValueTreeState& parameters)
{
    SeedStateResult result;

    for (const auto& record : indexRecords)
    {
        if (record.sourceType != PresetSourceType::Factory || ! record.name.equalsIgnoreCase ("INIT"))
            continue;

        auto tree = readFactoryInit (record);

        // An unreadable or childless file doesn't end the search, since a later matching record
        // may still serve.
        if (! tree.isValid() || tree.getNumChildren() == 0)
            continue;

        forceDahdsrEnvelopes (tree);
        result.ok = true;
        result.state = tree;
        result.source = "factory_init_preset_dahdsr";
        return result;
    }

    result.source = "processor_parameter_defaults_from_createLayout";
    const auto liveType = parameters.state.getType();
    // Taking the live root's type matters because the full-preset preview refuses a candidate
    // whose root type differs from it.
    juce::ValueTree seed (liveType.isValid() && liveType.toString().isNotEmpty() ? liveType : juce::Identifier ("PARAMS_V2"));
    auto written = 0;

    for (auto* parameter : parameters.processor.getParameters())
    {
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            continue;

        const auto id = ranged->getParameterID().trim();

        if (id.isEmpty())
            continue;

        const auto& range = ranged->getNormalisableRange();
        // The default is held as 0..1 and must become a plain value. In a linear range of 0 to 10
        // with interval 1, 0.52 converts to 5.2 and snaps to 5.
        const auto value = range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, ranged->getDefaultValue())));
        seed.setProperty (juce::Identifier (id), (double) value, nullptr);
        ++written;
    }

    if (written == 0)
    {
        result.error = "Could not construct init state from processor parameter defaults.";
        return result;
    }

    if (written < kExpectedParameterCount)
        result.notes.add ("Init state contains fewer parameters than expected; verify build registration and APVTS layout.");

    result.ok = true;
    result.state = seed;
    result.notes.add ("Init state was built from processor parameter default values, not from the loaded patch.");
    return result;
}

void forceDahdsrEnvelopes (juce::ValueTree& seed)
{
    // Switches are looked up among the children and shapes among the root's own properties;
    // whichever is absent is passed over silently.
    for (const auto* id : kModeSwitches)
        setChildParameterValue (seed, id, 0.0f);

    for (const auto* property : kMsegShapes)
        seed.removeProperty (property, nullptr);
}

void setChildParameterValue (juce::ValueTree& tree, const juce::String& parameterId, float value)
{
    for (auto child : tree)
    {
        if (child.getProperty ("id").toString() != parameterId && child.getProperty ("ID").toString() != parameterId)
            continue;

        // With both spellings present only "value" changes, the one IntentStateTree's lookup also
        // prefers.
        const juce::Identifier property (child.hasProperty ("value") || ! child.hasProperty ("Value") ? "value" : "Value");
        child.setProperty (property, (double) value, nullptr);
        return;
    }
}
} // namespace ombrix::intent
