/*
    The labels of the DNA inspector's parameter rows. A graph recipe's
    parameters carry dot-path keys ("a.carrier.ratio", "b.pulsewidth"): a
    few recipes name theirs by hand (a bell's partials, a drone's sub), the
    rest are read off the path (a and b are the two oscillators, a path of
    only a and b counts voices in binary). Also the one-line report of
    parameters that would show twice because they share an identity.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <vector>

namespace OMBRIX::UI
{
/** The recipe's hand-written label for the key, or empty when it has none. */
juce::String lookupRecipeParameterLabel (const juce::String& recipe, const juce::String& key);

/** "Osc A", "Osc B", "Carrier", "Modulator", "FM" for a, b, carrier, modulator, fm; any other token as it is. */
juce::String pathTokenLabel (const juce::String& token);

/** The label of the inspector row for the parameter of a generator of the recipe. */
juce::String makeParameterLabel (const juce::String& recipe, const Generators::ParamInfo& parameter);

/** The parameter's key, or "legacy:" and its id when the key is empty: what makes two rows the same. */
juce::String forgeParameterIdentity (const Generators::ParamInfo& parameter);

/** A report of the identities more than one parameter shares, for the log; empty when none do. */
juce::String describeDuplicateParameterIdentities (const juce::String& recipe, int corner,
                                                   const std::vector<Generators::ParamInfo>& parameters);
} // namespace OMBRIX::UI
