/*
    Writes ADDRESSING_MAP.json, the performance page's address map, from the
    processor's own parameter layout: one record per automatable parameter
    with its region, display name, control type, range and default. The
    build runs this tool before it embeds the resources, so the embedded map
    always follows the layout; the map is never edited by hand.

    Usage: ombrix_addressing_map <output file>
    The file is written to a temporary name beside it and then moved.
*/
#include "processor/TarnwickAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>
#include <map>

using namespace OMBRIX::Processor;

namespace
{
/** A processor that holds only the parameter tree, so the layout can be read as the plug-in builds it. */
class LayoutHolder final : public juce::AudioProcessor
{
public:
    LayoutHolder() : state (*this, nullptr, "PARAMS_V2", TarnwickAudioProcessor::createParameterLayout()) {}

    const juce::String getName() const override { return "AddressingMapLayout"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState state;
};

bool startsWithDigitsThenUnderscore (const juce::String& text, int from)
{
    int i = from;
    while (i < text.length() && juce::CharacterFunctions::isDigit (text[i]))
        ++i;
    return i > from && i < text.length() && text[i] == '_';
}

bool isOneOf (const juce::String& id, std::initializer_list<const char*> names)
{
    for (const auto* name : names)
        if (id == name)
            return true;
    return false;
}

/** The region of a parameter id; empty when the id belongs to no known family. */
juce::String regionFor (const juce::String& id)
{
    if (id.startsWith ("vavavovuz_"))
        return "VAVAVOVUZ";
    if (id.startsWith ("OSC1_") || id.startsWith ("OSC2_") || id.startsWith ("osc1_") || id.startsWith ("osc2_")
        || id.startsWith ("FL_A_P") || id.startsWith ("FL_B_P"))
        return "OSC";
    if (isOneOf (id, { "SUB_WAVE", "SUB_LEVEL", "NOISE_LEVEL", "NOISE_COLOR", "MIX", "PAN", "OSC_SYNC" }))
        return "MIXER";
    if (isOneOf (id, { "FM_AMOUNT", "DELTA_WAVE", "DELTA_RATIO", "DELTA_FEEDBACK", "DELTA_LEVEL", "DELTA_AMOUNT", "FM_ALGO",
                       "FM_DEPTH_A_B", "FM_DEPTH_D_A", "FM_DEPTH_D_B", "FM_DEPTH_B_A", "SYNC_MODE", "SYNC_AMOUNT" }))
        return "DELTA_FM";
    if (isOneOf (id, { "ATTACK", "DECAY", "SUSTAIN", "RELEASE", "AMP_DELAY", "AMP_HOLD", "AMP_CURVE", "AMP_MODE_SWITCH",
                       "AMP_MSEG_PLAY_MODE", "AMP_MSEG_LOOP_ENABLE", "AMP_MSEG_RATE_SYNC", "MSEG_TIME_SCALE", "AMP_MSEG_TIME",
                       "AMP_MSEG_RELEASE_TIME" }))
        return "ENV_MSEG";
    if (id.startsWith ("FILTER") || id == "KEYTRACK")
        return "FILTER";
    if (id.startsWith ("MOD") && startsWithDigitsThenUnderscore (id, 3))
        return "MOD_MATRIX";
    if (id.startsWith ("LFO") && startsWithDigitsThenUnderscore (id, 3))
        return "LFO";
    if (id.startsWith ("ARP_") || id.startsWith ("arpStep"))
        return "ARP";
    if (id.startsWith ("DELAY_TAP_"))
        return "DELAY";
    for (const auto* prefix : { "DIST_", "EQ_", "DELAY_", "REVERB_", "CHORUS_", "PHASER_", "PARALLAX_", "FRACTURE_", "PRISM_" })
        if (id.startsWith (prefix))
            return "FX";
    if (isOneOf (id, { "VOICES", "GLIDE_TIME", "MASTER_LEVEL", "OVERSAMPLING", "GLOBAL_WT_QUALITY" }))
        return "GLOBAL";
    if (isOneOf (id, { "ADVANCED_VISUALIZATION", "VISUALIZATION_MODE" }))
        return "UI";
    if (id.startsWith ("MACRO") && id.length() == 6 && id.getLastCharacter() >= '1' && id.getLastCharacter() <= '8')
        return "MACRO";
    return {};
}

/** The owner word of a record: the oscillator, lane or region it belongs to. */
juce::String scopeFor (const juce::String& id, const juce::String& region)
{
    if (id.startsWithIgnoreCase ("osc1_"))
        return "osc1";
    if (id.startsWithIgnoreCase ("osc2_"))
        return "osc2";
    if (region == "VAVAVOVUZ")
        return "lane" + id.fromFirstOccurrenceOf ("vavavovuz_", false, false).upToFirstOccurrenceOf ("_", false, false);
    return region.toLowerCase();
}

/** Decibel levels, thresholds and drives shown over their whole range although their minimum is negative. */
bool isLevelInDecibels (const juce::String& id)
{
    if (id == "MASTER_LEVEL")
        return true;
    if (! id.startsWith ("vavavovuz_"))
        return false;
    const auto suffix = id.fromFirstOccurrenceOf ("vavavovuz_", false, false).fromFirstOccurrenceOf ("_", false, false);
    if (isOneOf (suffix, { "dyn_drive", "dyn_threshold", "dyn_makeup", "dyn_output", "dyn_ceiling", "oeq_output" }))
        return true;
    return suffix.startsWith ("oeq_b") && suffix.endsWith ("_dyn_thresh");
}

juce::String numberText (float value)
{
    return juce::String (value, 4).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}

struct Record
{
    juce::String type, controlType, rangeOrChoices, defaultText;
};

Record describe (juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    const auto defaultValue = range.convertFrom0to1 (parameter.getDefaultValue());
    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return { "Bool", "toggle", {}, defaultValue >= 0.5f ? "true" : "false" };
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return { "Choice", "stepped_enum", "{" + choice->choices.joinIntoString ("|") + "}", juce::String (juce::roundToInt (defaultValue)) };
    if (dynamic_cast<juce::AudioParameterInt*> (&parameter) != nullptr)
        return { "Int", "stepped_int", numberText (range.start) + ".." + numberText (range.end), juce::String (juce::roundToInt (defaultValue)) };

    auto rangeText = numberText (range.start) + ".." + numberText (range.end);
    if (range.interval > 0.0f)
        rangeText << "; step " << numberText (range.interval);
    if (range.skew != 1.0f)
        rangeText << "; skew " << numberText (range.skew) << (range.symmetricSkew ? " symmetric" : "");
    const auto controlType = isLevelInDecibels (parameter.paramID)               ? "level_db"
                             : (range.start < 0.0f && range.start == -range.end) ? "bipolar"
                                                                                 : "unipolar";
    return { "Float", controlType, rangeText, numberText (defaultValue) };
}

juce::var countsObject (const std::map<juce::String, int>& counts)
{
    auto* object = new juce::DynamicObject();
    for (const auto& [name, count] : counts)
        object->setProperty (name, count);
    return object;
}

juce::var legend()
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("toggle", "An on/off switch.");
    object->setProperty ("stepped_enum", "A choice among named entries.");
    object->setProperty ("stepped_int", "A whole number within its range.");
    object->setProperty ("bipolar", "A value centred on zero, as far below as above.");
    object->setProperty ("level_db", "A level, threshold or drive in decibels, shown over its whole range.");
    object->setProperty ("unipolar", "A value running from its minimum up to its maximum.");
    return object;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: ombrix_addressing_map <output file>\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto target = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    LayoutHolder holder;
    juce::Array<juce::var> parameters;
    juce::StringArray unplaced, seen, duplicates;
    std::map<juce::String, int> regionCounts, controlTypeCounts;
    for (auto* base : holder.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        if (parameter == nullptr || ! parameter->isAutomatable())
            continue;
        const auto& id = parameter->paramID;
        const auto region = regionFor (id);
        if (region.isEmpty())
        {
            unplaced.add (id);
            continue;
        }
        if (seen.contains (id))
            duplicates.add (id);
        seen.add (id);
        const auto record = describe (*parameter);
        auto* object = new juce::DynamicObject();
        object->setProperty ("id", id);
        object->setProperty ("display", parameter->getName (128));
        object->setProperty ("region", region);
        object->setProperty ("scope", scopeFor (id, region));
        object->setProperty ("family", region);
        object->setProperty ("type", record.type);
        object->setProperty ("control_type", record.controlType);
        object->setProperty ("range_or_choices", record.rangeOrChoices);
        object->setProperty ("default", record.defaultText);
        object->setProperty ("role", "automatable");
        object->setProperty ("source_line", juce::String (parameters.size() + 1));
        parameters.add (object);
        ++regionCounts[region];
        ++controlTypeCounts[record.controlType];
    }

    auto* meta = new juce::DynamicObject();
    meta->setProperty ("generator", "ombrix_addressing_map");
    meta->setProperty ("source", "TarnwickAudioProcessor::createParameterLayout");
    meta->setProperty ("note", "Generated at build time; do not edit.");
    auto* validation = new juce::DynamicObject();
    validation->setProperty ("PASS", unplaced.isEmpty() && duplicates.isEmpty());
    validation->setProperty ("parameter_count", parameters.size());
    validation->setProperty ("unplaced_ids", unplaced);
    validation->setProperty ("duplicate_ids", duplicates);

    auto* root = new juce::DynamicObject();
    root->setProperty ("_meta", meta);
    root->setProperty ("validation", validation);
    root->setProperty ("region_counts", countsObject (regionCounts));
    root->setProperty ("control_type_counts", countsObject (controlTypeCounts));
    root->setProperty ("control_type_legend", legend());
    root->setProperty ("parameters", parameters);

    if (! unplaced.isEmpty() || ! duplicates.isEmpty())
    {
        std::cerr << "ombrix_addressing_map: ids without a region: " << unplaced.joinIntoString (", ") << "\n"
                  << "duplicate ids: " << duplicates.joinIntoString (", ") << "\n";
        return 1;
    }

    const auto temporary = target.getSiblingFile (target.getFileName() + ".partial");
    if (! temporary.replaceWithText (juce::JSON::toString (juce::var (root), false) + "\n", false, false, "\n")
        || ! temporary.moveFileTo (target))
    {
        std::cerr << "ombrix_addressing_map: cannot write " << target.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
