/*
    Which analog classic a prompt names, if any: nine virtual-analog patch
    recipes (acid bass, PWM pad, classic saw lead...), picked from the
    intent's sound type and the prompt's whole-word cues. The cues that name
    a recipe outright (acid, juno, pulse width) beat every sound-type rule,
    so a bass prompt with "juno" gets the Juno pad and a pad prompt with
    "acid" the acid bass. A new arp never becomes an analog classic; a
    Transform-lane candidate with an analog cue always does.

    Pure; any thread.
*/
#pragma once

#include "intent/prompt/PromptIntent.h"

namespace ombrix::intent
{
/** The recipes; the numbers choose the recipe tables' columns. */
enum class AnalogRecipeKind
{
    none = 0,
    monoAnalogBass = 1,
    acidBass = 2,
    acidLead = 3,
    classicSawLead = 4,
    pwmLead = 5,
    pwmPad = 6,
    junoPad = 7,
    warmAnalogKeys = 8,
    detunedDualSaw = 9
};

struct AnalogRecipeChoice
{
    AnalogRecipeKind kind = AnalogRecipeKind::none;
    const char* recipeId = "none";
    const char* recipeFamily = "none";
};

/** The recipe the prompt names, or kind none. transformLane: the candidate reshapes the loaded patch. */
AnalogRecipeChoice selectAnalogRecipe (const PromptIntent& intent, bool transformLane);
} // namespace ombrix::intent
