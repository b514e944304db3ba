/*
    Helpers for the host state tests: saving and restoring a processor's
    state, reading a blob's XML and writing XML back into a blob, reading and
    setting one parameter's plain value, setting every parameter to a
    value of its kind the way a host does, and writing the FX chain's tree.
*/
#pragma once

#include "processor/fx/VavavovuzChainWriter.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace OMBRIX::Testing
{
/** The processor's host state blob. */
inline juce::MemoryBlock saveState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

/** Restores the processor from a host state blob. */
inline void restore (OMBRIX::Processor::TarnwickAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

/** A parameter's current plain value, read from the tree. */
inline float plainValue (OMBRIX::Processor::TarnwickAudioProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

/** Sets a parameter to a plain value through its host interface. */
inline void setPlain (OMBRIX::Processor::TarnwickAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** The XML of a blob (JUCE's own reader); null when it does not parse. */
inline std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& blob)
{
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

/** A blob of the XML. */
inline juce::MemoryBlock blobOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (xml, blob);
    return blob;
}

/** A copy of a blob whose XML has been edited. */
inline juce::MemoryBlock editedBlob (const juce::MemoryBlock& blob, const std::function<void (juce::XmlElement&)>& edit)
{
    auto xml = xmlOf (blob);
    edit (*xml);
    return blobOf (*xml);
}

/** Whether a state's XML holds a child of the name: asserted before a test reads or edits the child,
    so a state without it fails the test instead of crashing it. */
inline ::testing::AssertionResult hasChild (const juce::XmlElement& state, const juce::String& name)
{
    if (state.getChildByName (name) != nullptr)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the state has no \"" << name << "\" child";
}

/** The stored plain value of a parameter in a state's XML; NaN when absent. */
inline double storedValue (const juce::XmlElement& state, const juce::String& parameterId)
{
    for (const auto* child : state.getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == parameterId)
            return child->getDoubleAttribute ("value");

    return std::numeric_limits<double>::quiet_NaN();
}

/** True for a parameter whose values lie on a grid (toggles, choices, stepped ranges). */
inline bool isOnAGrid (const juce::AudioProcessorParameter& parameter)
{
    const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (&parameter);
    return parameter.isDiscrete() || parameter.isBoolean() || (ranged != nullptr && ranged->getNormalisableRange().interval > 0.0f);
}

/** Sets every parameter, through its host interface, to a legal value other than its default: the next
    step of a grid, or a spread of in-range values. */
inline void setEveryParameterAwayFromItsDefault (juce::AudioProcessor& processor)
{
    const auto& parameters = processor.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* parameter = parameters[i];
        const auto steps = parameter->getNumSteps();
        auto value = 0.0f;

        if (isOnAGrid (*parameter) && steps > 1 && steps < 100000)
        {
            const auto defaultStep = juce::roundToInt (parameter->getDefaultValue() * (float) (steps - 1));
            value = (float) ((defaultStep + 1 + i % juce::jmax (1, steps - 1)) % steps) / (float) (steps - 1);
        }
        else
        {
            value = std::fmod (0.137f + 0.61803f * (float) i, 1.0f);
        }

        parameter->setValueNotifyingHost (value);
    }
}

/** Sets every parameter's raw value to one between its legal values (0.3 and the like), as a host or
    automation may leave it. */
inline void setEveryParameterToARawInBetweenValue (juce::AudioProcessor& processor)
{
    const auto& parameters = processor.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost (0.3f + 0.0371f * (float) (i % 11));
}

/** Every parameter entry of the state whose stored value is not the very same number, bit for bit, in the other
    state ("RELEASE 0.04999999701976776 -> 0.04999997466802597"), or that the other lacks. Values compare as the
    single-precision numbers the parameters hold: a state read back from text holds each as the double its text
    gives, which is the same number. The entries compared are counted into compared when given. */
inline juce::StringArray storedValuesNotKept (const juce::ValueTree& before, const juce::ValueTree& after, int* compared = nullptr)
{
    std::map<juce::String, float> afterValues;

    for (const auto& child : after)
        if (child.hasType ("PARAM"))
            afterValues[child.getProperty ("id").toString()] = (float) (double) child.getProperty ("value");

    juce::StringArray changed;
    auto count = 0;

    for (const auto& child : before)
    {
        if (! child.hasType ("PARAM"))
            continue;

        ++count;
        const auto id = child.getProperty ("id").toString();
        const auto was = (float) (double) child.getProperty ("value");
        const auto found = afterValues.find (id);

        if (found == afterValues.end())
            changed.add (id + " missing");
        else if (std::memcmp (&was, &found->second, sizeof (float)) != 0)
            changed.add (id + " " + juce::String ((double) was, 17) + " -> " + juce::String ((double) found->second, 17));
    }

    if (compared != nullptr)
        *compared = count;

    return changed;
}

/** An intent candidate as the patch compiler makes one: the listed plain values as properties of the tree itself. */
inline juce::ValueTree intentCandidate (std::initializer_list<std::pair<const char*, float>> values)
{
    juce::ValueTree candidate ("PARAMS_V2");

    for (const auto& [id, value] : values)
        candidate.setProperty (id, value, nullptr);

    return candidate;
}

/** Writes the FX engine's chain into "VavavovuzChain", as every chain edit through the rack does. */
inline void writeChainTree (OMBRIX::Processor::TarnwickAudioProcessor& processor)
{
    Vavavovuz::writeChainState (processor.parameters.state, *processor.getFxRack().getFxEngine());
}
} // namespace OMBRIX::Testing
