/*
    The layout as the builder states it, and the one way each parameter kind
    is created. The families append one ParameterSpec per parameter; the
    specs are made once per process (ParameterLayoutTables) and every
    instance creates its own parameters from them, sharing their id, name
    and choice strings. Every parameter gets a ParameterID with version hint
    0 and JUCE's default attributes: no unit label, generic category,
    automatable, and JUCE's own value-to-text conversions.
*/
#pragma once

#include "processor/parameters/ParameterRanges.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** One parameter of the layout: what creates it, the same for every instance. */
struct ParameterSpec
{
    enum class Kind
    {
        floating,
        integer,
        choice,
        boolean
    };

    Kind kind = Kind::floating;
    juce::String id;
    juce::String name;
    RangeSpec range = RangeSpec::continuous (0.0f, 1.0f); ///< floating: the range
    float defaultValue = 0.0f;                            ///< floating: the default, in the range's unit
    int minimum = 0;                                      ///< integer: the lowest value
    int maximum = 0;                                      ///< integer: the highest value
    int defaultIndex = 0;                                 ///< integer: the default value; choice: the 0-based default entry
    juce::StringArray choices;                            ///< choice: the entries
    bool defaultOn = false;                               ///< boolean: the default
};

/** The layout's specs under construction, in creation order. */
using ParameterSpecList = std::vector<ParameterSpec>;

/** Parameters created from the specs, in the same order. */
using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

/** Appends a float parameter with the given range and default (in the range's unit). */
void addFloatParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                        const RangeSpec& range, float defaultValue);

/** Appends an int parameter over minimum..maximum in whole numbers. */
void addIntParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                      int minimum, int maximum, int defaultValue);

/** Appends a choice parameter holding its own copy of the entries; the default is a 0-based index. */
void addChoiceParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                         const juce::StringArray& choices, int defaultIndex);

/** Appends an on/off parameter. */
void addBoolParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name, bool defaultOn);

/** A new parameter object built from its description. */
std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterSpec& spec);

/** New parameter objects for every spec, in order. */
ParameterList createParameters (const ParameterSpecList& specs);
