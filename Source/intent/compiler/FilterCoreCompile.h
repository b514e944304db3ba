/*
    The FILTER CORE compile: settles a candidate's FILTER CORE plan into the
    filter section's parameters. It checks the plan's model tokens, brings
    the plan into canonical form, chooses the dual-filter architecture (a
    strategy id and the balance between the stages), refuses a plan the
    synthesizer cannot honour, turns a linked Filter-B into the link amount
    the synthesizer stores in FILTER2_CUTOFF, and writes everything through
    the approved write gate. What it leaves is the effective plan, which
    validation's FILTER CORE contract examines.

    In the linked modes FILTER2_CUTOFF carries the link amount on a
    20 Hz..20 kHz scale: a band window's spread (0..60 semitones), or a
    colour offset (-48..48 semitones), not a frequency.

    ensureBrightnessHeadroom runs first, on a patch generated from init: a
    brightness macro can only move a cutoff audibly if the static cutoff
    leaves room above it, so it lowers a planned cutoff by a bounded,
    sound-family-safe amount when no other route of the macro can serve and
    the prompt does not ask for brightness itself. It judges on a trial
    compile into a private copy of the tree.

    Inside one compile, on the compile's thread.
*/
#pragma once

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/PerformancePlan.h"

namespace ombrix::intent
{
/** Compiles the plan into the writer's tree; the effective plan is left in `effective`. Every rejection is an
    error starting "FILTER CORE plan rejected: " and ends the pass before any write. */
void compileFilterCore (ApprovedWrites& writes, const FilterCorePlan& input, FilterCorePlan& effective);

/** True when the slot is inactive or its model token is known; else reports the rejection for the label
    ("Filter-A", "Filter-B"). */
bool checkFilterSlotModel (CompileReport& report, const FilterSlotPlan& slot, const juce::String& label);

/** Adds "FILTER CORE plan rejected: " + reason to the errors. */
void rejectFilterCorePlan (CompileReport& report, const juce::String& reason);

/** Lowers a planned cutoff of the working plan where a brightness macro of the performance plan would have no
    audible headroom; its lines go to the writer's report. `candidate` is the writer's tree as it stands. */
void ensureBrightnessHeadroom (const PromptIntent& intent, const PerformancePlan& performance, FilterCorePlan& working,
                               ApprovedWrites& writes, const IndexedStateTree& seed, const juce::String& seedMode);
} // namespace ombrix::intent
