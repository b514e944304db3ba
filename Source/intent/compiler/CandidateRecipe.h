/*
    CandidateRecipe: one candidate attempt's recipe, the record that passes
    from the compiler's analysis stage (IntentAnalysisStage.h) to its compile
    and validation stages. The analysis fills it from the analysed prompt,
    candidate generation then sets its seed fields and its Transform-lane
    flag, and the later stages only read it.

    A plain value, copied member by member; any thread.
*/
#pragma once

#include "intent/compiler/CandidatePlan.h"
#include "intent/prompt/IntentEnumerations.h"

namespace ombrix::intent
{
/** One oscillator layer of a recipe. */
struct RecipeLayer
{
    juce::String engine { "wavetable" }; ///< "wavetable" or "forge"
    juce::String forgeAlias;             ///< the Forge alias a "forge" layer names, resolved by the compile stage
    juce::String timbreTag;              ///< "digital_bright", "analog_dark" or "analog_warm"
    juce::String formantMode;            ///< "formant_shift" or empty
    juce::String spectralMode;           ///< "spectral_character" or empty
    float layerLevel = 0.0f;             ///< the layer's level, 0..1

    /** The layer as a JSON object, members in declaration order. */
    juce::var toJson() const;
};

struct CandidateRecipe
{
    juce::String schemaVersion { "1.0.0" }; ///< the compile stage refuses any other
    juce::String seedMode { "CreateFromInit" };
    juce::String seedSourceName { "unset" };
    bool loadedPatchIndependent = true;
    juce::String seedReference; ///< "current_state", the seed source name, or empty
    bool mono = true;
    int unisonVoices = 1;
    float unisonDetune = 0.0f;
    float glideMs = 0.0f; ///< glide time in milliseconds
    juce::Array<RecipeLayer> layers;
    juce::String ampShape { "organ_flat" };
    juce::String articulation { "none" };
    float movement = 0.0f;             ///< 0..1
    juce::StringArray modRouteAliases; ///< "motion_to_wavetable_position", ...
    juce::String spaceShape;
    float drive = 0.0f;
    float delaySend = 0.0f;  ///< 0..1
    float reverbSend = 0.0f; ///< 0..1
    float width = 0.0f;      ///< 0..1
    juce::StringArray controlHints;
    juce::StringArray requestedCapabilities; ///< generated capability ids the compile stage must resolve
    int requestedAxis = 0;                   ///< the attempt index
    bool transformLane = false;
    VariationAxis variationAxis = VariationAxis::SafeCore;
    CandidatePlan plan;
    juce::String variationName;
    juce::String recipeClass; ///< the name of the effective sound type
    juce::String routingNote;
    juce::String redactedPrompt;
    juce::StringArray descriptors;
    juce::StringArray canonicalIntents;
    juce::String displayName;
    juce::StringArray typeTags, genreTags, characterTags, engineTags, freeformTags;

    /** The recipe as a JSON object, members in declaration order, the axis by its name and the plan by its own
        writer. */
    juce::var toJson() const;
};
} // namespace ombrix::intent
