/*
    The values the descriptor pass derives once from a Create candidate's
    intent and recipe, and which its voicing tables blend: the clamped
    descriptor targets (some raised by the recipe's own movement, drive and
    width), the variation index that spreads a prompt's four candidates, and
    what the prompt wants of delay, reverb and space.

    Pure values; any thread.
*/
#pragma once

#include "intent/compiler/CandidateRecipe.h"
#include "intent/compiler/PromptCueTests.h"

namespace ombrix::intent
{
struct DescriptorValues
{
    SoundType ownType = SoundType::Texture; ///< the intent's sound type
    SoundType type = SoundType::Texture;    ///< the effective type: a riser is voiced from the fx class
    int variation = 0;                      ///< the recipe's requested axis modulo 4, 0..3
    float brightness = 0, motion = 0, aggression = 0, width = 0, wetness = 0, sustain = 0, pluckiness = 0, warmth = 0,
          digital = 0, metallic = 0, formant = 0;
    float bassEnergy = 0, noisiness = 0; ///< as the targets hold them; clamped where used
    bool acid = false;
    float glideMs = 0;
    bool mono = false;
    float delaySend = 0, reverbSend = 0;
    CloseDryFlags suppression;
    bool delayWanted = false, reverbWanted = false, spaceWanted = false;

    /** 0 when delay is suppressed or neither delay nor space is wanted; else the type's base raised by the
        wetness and the recipe's delay send, 0..1. */
    float plannedDelayMix (float base) const;

    /** As plannedDelayMix, for reverb and the recipe's reverb send. */
    float plannedReverbMix (float base) const;
};

DescriptorValues deriveDescriptorValues (const CandidateRecipe& recipe, const PromptIntent& intent);

/** Half a step or more goes to the whole number further from zero (2.5 -> 3), the rule of the Create lane's
    tables; the approved write gate itself rounds halves to even. */
float roundHalfAwayFromZero (float value);
} // namespace ombrix::intent
