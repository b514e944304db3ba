/*
 * Turns a recipe into one JSON object, with an array of layer objects and the plan's object nested
 * inside it. Members are copied as they stand, without checking ranges or the schema version, so
 * an unusual recipe is written just as it is held.
 */
#include "intent/compiler/CandidateRecipe.h"

namespace ombrix::intent
{
juce::var RecipeLayer::toJson() const
{
    auto* json = new juce::DynamicObject();
    json->setProperty ("engine", engine);
    json->setProperty ("forgeAlias", forgeAlias);
    json->setProperty ("timbreTag", timbreTag);
    json->setProperty ("formantMode", formantMode);
    json->setProperty ("spectralMode", spectralMode);
    json->setProperty ("layerLevel", (double) layerLevel);
    return juce::var (json);
}

juce::var CandidateRecipe::toJson() const
{
    // Layers are converted first, in recipe order, so index 0 of the JSON array is the first
    // layer. A recipe without layers still gets the key, with an empty array.
    juce::Array<juce::var> layerObjects;

    for (const auto& layer : layers)
        layerObjects.add (layer.toJson());

    auto* json = new juce::DynamicObject();
    json->setProperty ("schemaVersion", schemaVersion);
    json->setProperty ("seedMode", seedMode);
    json->setProperty ("seedSourceName", seedSourceName);
    json->setProperty ("loadedPatchIndependent", loadedPatchIndependent);
    json->setProperty ("seedReference", seedReference);
    json->setProperty ("mono", mono);
    json->setProperty ("unisonVoices", unisonVoices);
    json->setProperty ("unisonDetune", (double) unisonDetune);
    json->setProperty ("glideMs", (double) glideMs);
    // The var copies the array, but its elements go on sharing the layer objects made above
    // through their reference counts, so the local array may go out of scope.
    json->setProperty ("layers", layerObjects);
    json->setProperty ("ampShape", ampShape);
    json->setProperty ("articulation", articulation);
    json->setProperty ("movement", (double) movement);
    json->setProperty ("modRouteAliases", stringListToVar (modRouteAliases));
    json->setProperty ("spaceShape", spaceShape);
    json->setProperty ("drive", (double) drive);
    json->setProperty ("delaySend", (double) delaySend);
    json->setProperty ("reverbSend", (double) reverbSend);
    json->setProperty ("width", (double) width);
    json->setProperty ("controlHints", stringListToVar (controlHints));
    json->setProperty ("requestedCapabilities", stringListToVar (requestedCapabilities));
    json->setProperty ("requestedAxis", requestedAxis);
    json->setProperty ("transformLane", transformLane);
    json->setProperty ("variationAxis", variationAxisName (variationAxis));
    // This is the recipe's own plan. The filter and performance parts settled by compiling are
    // held in the CompiledPatch, and validation merges them into the CandidateInfo's copy, not
    // into this one.
    json->setProperty ("plan", plan.toJson());
    json->setProperty ("variationName", variationName);
    json->setProperty ("recipeClass", recipeClass);
    json->setProperty ("routingNote", routingNote);
    json->setProperty ("redactedPrompt", redactedPrompt);
    json->setProperty ("descriptors", stringListToVar (descriptors));
    json->setProperty ("canonicalIntents", stringListToVar (canonicalIntents));
    json->setProperty ("displayName", displayName);

    // Each tag group keeps its own key, so a tag present in two groups is written twice.
    json->setProperty ("typeTags", stringListToVar (typeTags));
    json->setProperty ("genreTags", stringListToVar (genreTags));
    json->setProperty ("characterTags", stringListToVar (characterTags));
    json->setProperty ("engineTags", stringListToVar (engineTags));
    json->setProperty ("freeformTags", stringListToVar (freeformTags));
    return juce::var (json);
}
} // namespace ombrix::intent
