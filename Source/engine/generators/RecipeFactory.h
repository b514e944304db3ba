/*
    Generators by recipe name. The eleven classic recipes are small graphs of
    basic oscillators, FM and mixer combiners with fixed constants; the twelve
    generator display names give one generator each through its maker. Every
    call builds a new, independent generator that the caller owns, so the
    factory may run on any thread.

    Callers choose their own answer to a name that is neither:
    makeGeneratorForRecipe falls back to a plain sine named "Sine" (which the
    Diver Uror donor registry takes as "not recognised"); the Forge's builder
    uses makeRecognisedRecipe and falls back to a saw.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <memory>

namespace OMBRIX::Generators
{
/** The generator a recipe name or generator display name stands for (exact, case-sensitive
    comparison), or null when the name is neither. */
std::unique_ptr<IGenerator> makeRecognisedRecipe (const juce::String& name);

/** As makeRecognisedRecipe, but never null: any other name (the empty one included) gives a
    sine at ratio 1 with pulse widths 0.5, named "Sine". */
std::unique_ptr<IGenerator> makeGeneratorForRecipe (const juce::String& name);
} // namespace OMBRIX::Generators
