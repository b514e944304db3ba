/*
    The Transform lane: refines the loaded sound instead of building a new
    one. Each attempt of a request gets one of four variants and a strength,
    so the candidates differ in which controls move and by how much. A
    removal request ("no delay", "remove reverb", "no arp", ...) is an
    atomic cleanup that writes only its own parameters. Otherwise the cue
    groups the prompt triggers move their controls relative to the current
    values, then the descriptor fallbacks, the broad fallbacks and a repair
    and fill step keep a too-small change from passing for a refinement;
    when nothing changed at all the user is told, in words, what to try.

    Runs in place of the Create writers for a Transform candidate, after the
    suppressor pre-pass. Inside one compile, on the compile's thread.
*/
#pragma once

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/CandidateRecipe.h"

namespace ombrix::intent
{
/** Refines the writer's tree for the recipe's attempt; sets the report's zeroChangeTransform when nothing moved. */
void compileTransformLane (ApprovedWrites& writes, const CandidateRecipe& recipe, const PromptIntent& intent);
} // namespace ombrix::intent
