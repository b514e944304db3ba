/*
    The analysis stage, the first of the patch compiler's three: from the
    analysed prompt and the attempt index, one candidate's recipe: its
    variation axis and label, its plan, a voicing (mono, unison, glide), one
    oscillator layer, three shape tags, delay and reverb sends, the
    capabilities and route aliases the compile stage must resolve, its names
    and the five tag lists its preset will carry.

    A pure function of its inputs: it reads no parameter state, keeps
    nothing between calls and cannot fail; two calls with the same intent
    and index give the same recipe. Any thread.
*/
#pragma once

#include "intent/compiler/CandidateRecipe.h"
#include "intent/prompt/PromptIntent.h"

namespace ombrix::intent
{
/** The recipe of attempt attemptIndex (0 for the first; a negative index counts as 0) for the intent. */
CandidateRecipe analyseCandidateIntent (const PromptIntent& intent, int attemptIndex);

/** The axis of an attempt: from index 4 on, the axis index modulo 6; below, by the effective sound type's
    schedule of four. */
VariationAxis chooseVariationAxis (const PromptIntent& intent, SoundType soundType, int attemptIndex);

/** The fourth attempt's axis for a bass, a lead or a texture, by the prompt's motion, aggression and dry cues. */
VariationAxis fallbackAxisForType (const PromptIntent& intent, SoundType soundType);

/** The axis label, alone or with " / " and the plan's focus (its route family's motion, a delay or reverb style,
    a modulation style, a texture family or its first primary family). */
juce::String buildVariationName (const juce::String& axisLabel, const CandidatePlan& plan);

/** Makes an active stage's unknown model "lp12"; an inactive stage and a known model are left alone. */
void normaliseFilterSlotModel (FilterSlotPlan& slot);
} // namespace ombrix::intent
