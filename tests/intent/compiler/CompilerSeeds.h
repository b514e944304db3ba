/*
    Seeds for the compiler tests: the instrument's full parameter layout as a
    stored state holds it (a "PARAMS_V2" root with one PARAM child per
    parameter, id and default value), and small trees for single cases.
*/
#pragma once

#include "processor/parameters/ParameterLayoutBuilder.h"

#include <juce_data_structures/juce_data_structures.h>

namespace OMBRIX::Testing
{
/** A layout parameter's default in the units its PARAM child stores. */
inline float layoutDefault (const OMBRIX::Parameters::ParameterSpec& spec)
{
    switch (spec.kind)
    {
        case OMBRIX::Parameters::ParameterSpec::Kind::floating:
            return spec.defaultValue;
        case OMBRIX::Parameters::ParameterSpec::Kind::integer:
        case OMBRIX::Parameters::ParameterSpec::Kind::choice:
            return (float) spec.defaultIndex;
        case OMBRIX::Parameters::ParameterSpec::Kind::boolean:
            return spec.defaultOn ? 1.0f : 0.0f;
    }

    return 0.0f;
}

/** A fresh copy of the full-layout seed (2219 PARAM children at their defaults). */
inline juce::ValueTree makeLayoutSeed()
{
    static const auto seed = []
    {
        juce::ValueTree tree ("PARAMS_V2");

        for (const auto& spec : OMBRIX::Parameters::buildParameterSpecs())
        {
            juce::ValueTree param ("PARAM");
            param.setProperty ("id", spec.id, nullptr);
            param.setProperty ("value", (double) layoutDefault (spec), nullptr);
            tree.appendChild (param, nullptr);
        }

        return tree;
    }();

    return seed.createCopy();
}

/** Sets a PARAM child's value in a layout seed. */
inline void setSeedValue (juce::ValueTree& seed, const juce::String& id, double value)
{
    seed.getChildWithProperty ("id", id).setProperty ("value", value, nullptr);
}
} // namespace OMBRIX::Testing
