/*
    The analog classics pass: the first main writer of a candidate. When the
    prompt names an analog classic it sets both oscillators to the virtual
    analog engine and writes the recipe's variation: for a new patch the
    whole voice (voices and glide, both oscillators, sub and noise, the
    amplitude envelope, the filter, unison on both oscillators, chorus,
    reverb, delay and distortion), for a candidate that reshapes the loaded
    patch only the parameters that carry the recipe's character, never
    lowering a drive, resonance, envelope amount or glide it already has.

    Every write is first offered to the prompt's suppression wording, then
    goes through the approved write gate. The report line says what the
    tree holds afterwards: whether both engines are virtual analog and
    static warp is off, not merely that they were asked for.

    On the compile's thread, once per candidate; no state of its own.
*/
#pragma once

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/CandidateRecipe.h"

namespace ombrix::intent
{
/** The recipe variation of an attempt index: the index modulo 4, 0 for a negative index. */
int analogVariation (int attemptIndex) noexcept;

/** True when the prompt names an analog classic and its writes were made (each write's outcome is in the
    report); false, with nothing written or reported, when it names none. */
bool applyAnalogClassics (ApprovedWrites& writes, const CandidateRecipe& recipe, const PromptIntent& intent);
} // namespace ombrix::intent
