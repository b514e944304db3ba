/*
    GenomeHost: a small processor whose parameters and address map a genome
    test states itself. Each parameter is a float in GLOBAL unless given
    otherwise; the map is written to a file that OMBRIX_ADDRESSING_MAP_JSON
    names for the host's life, so a model built with developer overrides
    loads it.
*/
#pragma once

#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"
#include "support/SilentProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Testing
{
struct GenomeHostParameter
{
    juce::String id;
    juce::String region = "GLOBAL";
    juce::String controlType = "unipolar";
};

class GenomeHost : public SilentProcessor
{
public:
    explicit GenomeHost (const std::vector<GenomeHostParameter>& parameters, juce::AudioProcessorValueTreeState::ParameterLayout layout = {})
        : SilentProcessor ("genome"), state (*this, nullptr, "PARAMS", withFloats (std::move (layout), parameters)),
          mapVariable ("OMBRIX_ADDRESSING_MAP_JSON", writeMap (parameters)), dirVariable ("OMBRIX_LIVING_GENOME_DIR", "")
    {
    }

    GenomeHost (std::initializer_list<GenomeHostParameter> parameters) : GenomeHost (std::vector<GenomeHostParameter> (parameters)) {}

    /** A map of the parameters, one record each. */
    static juce::String mapText (const std::vector<GenomeHostParameter>& parameters)
    {
        juce::Array<juce::var> records;
        for (const auto& parameter : parameters)
        {
            auto* record = new juce::DynamicObject();
            record->setProperty ("id", parameter.id);
            record->setProperty ("display", parameter.id.toLowerCase());
            record->setProperty ("region", parameter.region);
            record->setProperty ("control_type", parameter.controlType);
            records.add (record);
        }
        auto* root = new juce::DynamicObject();
        root->setProperty ("parameters", records);
        return juce::JSON::toString (juce::var (root));
    }

    /** Sets a parameter to a plain value as a host does. */
    void set (const juce::String& id, float plainValue)
    {
        auto* parameter = state.getParameter (id);
        jassert (parameter != nullptr);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    juce::AudioProcessorValueTreeState state;

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout withFloats (juce::AudioProcessorValueTreeState::ParameterLayout layout,
                                                                           const std::vector<GenomeHostParameter>& parameters)
    {
        for (const auto& parameter : parameters)
            if (parameter.controlType == "unipolar")
                layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { parameter.id, 1 }, parameter.id, 0.0f, 1.0f, 0.25f));
        return layout;
    }

    juce::String writeMap (const std::vector<GenomeHostParameter>& parameters)
    {
        const auto file = folder / "ADDRESSING_MAP.json";
        file.replaceWithText (mapText (parameters));
        return file.getFullPathName();
    }

    ScopedTestFolder folder;
    ScopedEnvironment mapVariable, dirVariable;
};
} // namespace OMBRIX::Testing
