/*
    The growing list of owned parameters that the layout builder fills block
    by block, and the one way each parameter kind is created. Every parameter
    gets a ParameterID with version hint 0 and JUCE's default attributes: no
    unit label, generic category, automatable, and JUCE's own value-to-text
    conversions.
*/
#pragma once

#include "processor/parameters/ParameterRanges.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** The layout under construction, in creation order. */
using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

/** Appends a float parameter with the given range and default (in the range's unit). */
void addFloatParameter (ParameterList& list, const juce::String& id, const juce::String& name,
                        const RangeSpec& range, float defaultValue);

/** Appends an int parameter over minimum..maximum in whole numbers. */
void addIntParameter (ParameterList& list, const juce::String& id, const juce::String& name,
                      int minimum, int maximum, int defaultValue);

/** Appends a choice parameter holding its own copy of the entries; the default is a 0-based index. */
void addChoiceParameter (ParameterList& list, const juce::String& id, const juce::String& name,
                         const juce::StringArray& choices, int defaultIndex);

/** Appends an on/off parameter. */
void addBoolParameter (ParameterList& list, const juce::String& id, const juce::String& name, bool defaultOn);
