/*
    The EQ modules of the FX chain as modulation targets: which EQ instances
    a route can address, and what one EQ destination number of one instance
    is (its lane parameter id and the text the editor shows). An EQ
    destination v = 1..30 is band (v - 1) / 5 and band parameter
    (v - 1) % 5. Message thread; nothing is cached, the chain is walked each
    time (it holds at most eight modules).
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace OMBRIX::UI
{
/** One addressable EQ module. */
struct OeqInstanceInfo
{
    juce::String oeqInstanceId;
    int lane = -1;
    juce::String display; ///< "Ombrix EQ <k> / L<lane + 1>", k counting the listed modules from 1
};

/** One band parameter of one EQ instance. */
struct OeqTarget
{
    juce::String oeqInstanceId;
    int lane = -1;
    juce::String instanceDisplay;
    int oeqDestination = 0;
    int band = -1;
    int bandParameter = -1;
    juce::String label;   ///< "Frequency", "Q", "Gain", "Dyn Threshold" or "Dyn Amount"
    juce::String paramId; ///< the band parameter's lane parameter id
    juce::String display; ///< e.g. "Ombrix EQ 1 / L3 / B2 Gain"
};

/** The EQ modules whose instance resolves in their own lane, in chain order. */
std::vector<OeqInstanceInfo> collectOeqInstances (const juce::ValueTree& state);

/** "b<band + 1>_<suffix>" of the EQ destination (b2_gain for 8); empty outside 1..30. */
juce::String oeqBandParamSuffix (int oeqDestination);

/** Fills the target of the instance's EQ destination; true when it has a parameter id. Outside 1..30 or for an
    instance that is not listed, false with the target untouched. */
bool resolveOeqTarget (const juce::ValueTree& state, const juce::String& instanceId, int oeqDestination,
                       OeqTarget& target);
} // namespace OMBRIX::UI
