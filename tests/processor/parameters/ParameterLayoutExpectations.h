/*
    Shared checks for the parameter family tests: the built parameter list
    (made once per test binary), lookups by id and position, and a row
    record that states a parameter exactly as the catalogue gives it, so
    each family test is a table of such rows.
*/
#pragma once

#include "processor/parameters/ParameterLayoutBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace ParameterLayoutExpectations
{
/** The full list, built once and never modified by the tests. */
inline const OMBRIX::Processor::ParameterList& layout()
{
    static const OMBRIX::Processor::ParameterList list = OMBRIX::Processor::buildParameterList();
    return list;
}

/** Position of the id in the layout, or -1. */
inline int positionOf (const juce::String& id)
{
    static const std::map<juce::String, int> positions = []
    {
        std::map<juce::String, int> result;
        const auto& list = layout();

        for (size_t i = 0; i < list.size(); ++i)
            result.emplace (list[i]->getParameterID(), (int) i);

        return result;
    }();

    const auto found = positions.find (id);
    return found == positions.end() ? -1 : found->second;
}

/** The parameter with the id, or nullptr. */
inline juce::RangedAudioParameter* find (const juce::String& id)
{
    const auto position = positionOf (id);
    return position < 0 ? nullptr : layout()[(size_t) position].get();
}

/** Id of the parameter at a position. */
inline juce::String idAt (int position)
{
    return layout()[(size_t) position]->getParameterID();
}

enum class Kind
{
    floating,
    integer,
    choice,
    boolean
};

/** A parameter as the catalogue states it. Unused numbers are ignored for the kinds that have none. */
struct Row
{
    int position; ///< index in the layout
    const char* id;
    const char* name;
    Kind kind;
    float min = 0.0f; ///< float/int range
    float max = 0.0f;
    float interval = 0.0f;     ///< float step; 0 for continuous
    float skew = 1.0f;         ///< float skew
    float defaultValue = 0.0f; ///< plain default; choice index; bool 0 or 1
    int choiceCount = 0;       ///< number of choice entries
};

inline Row floatRow (int position, const char* id, const char* name, float min, float max,
                     float interval, float skew, float defaultValue)
{
    return { position, id, name, Kind::floating, min, max, interval, skew, defaultValue, 0 };
}

inline Row intRow (int position, const char* id, const char* name, int min, int max, int defaultValue)
{
    return { position, id, name, Kind::integer, (float) min, (float) max, 1.0f, 1.0f, (float) defaultValue, 0 };
}

inline Row choiceRow (int position, const char* id, const char* name, int choiceCount, int defaultIndex)
{
    return { position, id, name, Kind::choice, 0.0f, 0.0f, 0.0f, 1.0f, (float) defaultIndex, choiceCount };
}

inline Row boolRow (int position, const char* id, const char* name, bool defaultOn)
{
    return { position, id, name, Kind::boolean, 0.0f, 0.0f, 0.0f, 1.0f, defaultOn ? 1.0f : 0.0f, 0 };
}

/** Plain default of a parameter as created (float value, int value, choice index, bool 0/1).
        A float is read as the value it was created with: JUCE snaps the normalised default to the
        range's steps, and a few defaults lie between two steps. The tests never change the shared
        list's float values, so a float's current value is still its created default. */
inline float plainDefault (const juce::RangedAudioParameter& parameter)
{
    if (auto* floating = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
        return floating->get();

    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

/** Checks every stated property of the row against the layout. */
inline void expectRow (const Row& row)
{
    SCOPED_TRACE (row.id);
    ASSERT_LT (row.position, (int) layout().size());

    const auto& parameter = *layout()[(size_t) row.position];
    EXPECT_EQ (parameter.getParameterID(), juce::String (row.id));
    EXPECT_EQ (parameter.getName (1024), juce::String (row.name));

    const auto& range = parameter.getNormalisableRange();
    const auto tolerance = [] (float reference)
    { return 1.0e-5f * std::max (1.0f, std::abs (reference)); };

    switch (row.kind)
    {
        case Kind::floating:
            ASSERT_NE (dynamic_cast<const juce::AudioParameterFloat*> (&parameter), nullptr);
            EXPECT_FLOAT_EQ (range.start, row.min);
            EXPECT_FLOAT_EQ (range.end, row.max);
            EXPECT_FLOAT_EQ (range.interval, row.interval);
            EXPECT_NEAR (range.skew, row.skew, 1.0e-4f);
            EXPECT_FALSE (range.symmetricSkew);
            EXPECT_NEAR (plainDefault (parameter), row.defaultValue, tolerance (row.defaultValue));
            break;

        case Kind::integer:
            ASSERT_NE (dynamic_cast<const juce::AudioParameterInt*> (&parameter), nullptr);
            EXPECT_FLOAT_EQ (range.start, row.min);
            EXPECT_FLOAT_EQ (range.end, row.max);
            EXPECT_FLOAT_EQ (plainDefault (parameter), row.defaultValue);
            break;

        case Kind::choice:
        {
            const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter);
            ASSERT_NE (choice, nullptr);
            EXPECT_EQ (choice->choices.size(), row.choiceCount);
            EXPECT_FLOAT_EQ (plainDefault (parameter), row.defaultValue);
            break;
        }

        case Kind::boolean:
            ASSERT_NE (dynamic_cast<const juce::AudioParameterBool*> (&parameter), nullptr);
            EXPECT_FLOAT_EQ (parameter.getDefaultValue(), row.defaultValue);
            break;
    }
}

/** The choice entries of a choice parameter. */
inline juce::StringArray choicesOf (const juce::String& id)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (find (id)))
        return choice->choices;

    ADD_FAILURE() << "no choice parameter " << id;
    return {};
}

/** Plain value at a normalised position. */
inline float valueAt (const juce::String& id, float normalised)
{
    auto* parameter = find (id);

    if (parameter == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        return 0.0f;
    }

    return parameter->convertFrom0to1 (normalised);
}

/** The skew that puts the centre value at normalised 0.5 (in double precision). */
inline float skewForCentre (double start, double end, double centre)
{
    return (float) (std::log (0.5) / std::log ((centre - start) / (end - start)));
}
} // namespace ParameterLayoutExpectations
