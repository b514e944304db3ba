/*
    The named recipes of the Create lane: when the prompt's keywords name an
    archetype (a reese bass, a glass pad) or, failing that, an instrument
    (an electric piano, a marimba), its row of target values is written over
    what the descriptor pass made. A value the row leaves unset keeps the
    descriptor pass's value.

    On the first attempt the two wavetable slots are kept among the plain
    tables (1, 2, 3, 5, 6, 7), so the safe candidate never starts from an
    exotic table; later attempts use the row's own.

    Each write is first offered to the prompt's suppression wording, then
    left alone when the plan's own FX styles own the effect (the FX overlay
    writes it from the plan), then goes through the approved write gate.

    On the compile's thread, once per candidate; no state of its own.
*/
#pragma once

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/CandidateRecipe.h"
#include "intent/compiler/NamedRecipeTables.h"

#include <utility>

namespace ombrix::intent
{
/** The first archetype row, in table order, whose keyword the intent holds (any case); null for none. */
const ArchetypeRecipe* findArchetypeRecipe (const PromptIntent& intent);

/** The first instrument row whose keyword the intent holds; null for none. */
const InstrumentRecipe* findInstrumentRecipe (const PromptIntent& intent);

/** The slots a row writes. On attempt 0 both must be plain tables: an illegal second slot becomes 1, an illegal
    first takes the second when that is legal, and both become 1 when neither is. */
std::pair<int, int> recipeTableSlots (int slot1, int slot2, int attemptIndex);

/** Writes the archetype the intent names; false, with nothing written, when it names none. */
bool applyArchetypeRecipe (ApprovedWrites& writes, const CandidateRecipe& recipe, const PromptIntent& intent);

/** Writes the instrument the intent names; false, with nothing written, when it names none. */
bool applyInstrumentRecipe (ApprovedWrites& writes, const CandidateRecipe& recipe, const PromptIntent& intent);
} // namespace ombrix::intent
