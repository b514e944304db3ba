/*
    The two static tables that describe the Forge parent donors: one row per
    recipe or generator (its stable id, the display name given to the recipe
    factory, and the flags Diver Uror reads), and one row per discrete
    generator parameter with its choice labels. Both are built once, before
    first use, and never change, so any thread may read them.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace OMBRIX::Generators
{
/** One Forge parent donor. */
struct ForgeParentSpec
{
    juce::String id;          ///< stable id; Diver Uror's engine id is "forge." + id
    juce::String displayName; ///< the name given to makeGeneratorForRecipe
    int nativeEngine = 0;     ///< 1: served by a native Diver Uror engine, left out of the donor list
    int cachedFrameMode = 0;  ///< 1: the material builder renders a first frame at once
    juce::String tier;
    juce::String morphDescription; ///< what the morph position moves
    juce::String note;
    float defaultPosition = 0.5f; ///< default material position 0..1
    uint8_t controlClass = 0;     ///< 1: the generator's controls get flags value 3 instead of 2
};

/** The 23 donors in table order. */
const std::vector<ForgeParentSpec>& forgeParentTable();

/** The first row whose id equals the text, or null. */
const ForgeParentSpec* findForgeParentById (const juce::String& id);

/** The first row whose display name equals the text, or null. */
const ForgeParentSpec* findForgeParentByDisplayName (const juce::String& displayName);

/** A discrete generator parameter of a donor; its labels name the values 0 .. count - 1. */
struct ForgeParentChoiceParam
{
    juce::String donorId;
    juce::String parameterName;
    juce::StringArray choiceLabels; ///< possibly empty
};

/** The 15 discrete parameters in table order. */
const std::vector<ForgeParentChoiceParam>& forgeParentChoiceTable();
} // namespace OMBRIX::Generators
