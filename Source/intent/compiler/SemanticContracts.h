/*
    The semantic contracts validation checks after the range check: each
    turns one promise of the compile into findings. A modulation route is
    written whole or not at all; a dry, no-reverb or no-chorus plan leaves
    none of that effect audible; an arpeggio recipe really switches the
    arpeggiator on; an explicit delay or reverb plan changes more than its
    mix; an analog classics recipe stays on the virtual analog engine; a
    FILTER CORE plan is consistent; every performance macro owns audible
    routes, placed where the plan says.

    They read the compiled tree, the report's lists and the recipe, never
    write parameters, and record every finding through addVerdict (a
    HardReject unless said otherwise). On the validating thread.
*/
#pragma once

#include "intent/compiler/CandidateInfo.h"
#include "intent/compiler/CandidateRecipe.h"
#include "intent/compiler/CompiledPatch.h"

namespace ombrix::intent
{
/** Every written slot of MOD1..MOD8 and MOD30..MOD32 is owned by a complete route action. */
void checkRouteOwnershipContract (const CompileReport& report, CandidateInfo& info);

/** The no-delay, no-reverb/no-space and no-chorus contracts the plan switches on. */
void checkDryContracts (const CandidateRecipe& recipe, const CompileReport& report, CandidateInfo& info);

/** An Arp recipe ends with ARP_ON set and no arpeggiator write skipped by its families. */
void checkArpContract (const CandidateRecipe& recipe, const CompiledPatch& patch, CandidateInfo& info);

/** An explicit delay or reverb plan that changed its family changed a secondary control too. */
void checkFxSecondaryControlContract (const CandidateRecipe& recipe, const CompileReport& report, CandidateInfo& info);

/** An analog classics candidate keeps both oscillators on virtual analog, without warp, with valid waves and
    pulse widths. */
void checkAnalogClassicsContract (const CompiledPatch& patch, CandidateInfo& info);

/** The FILTER CORE plan's consistency before and after normalising it; the plan stays normalised. */
void checkFilterCoreContract (FilterCorePlan& plan, CandidateInfo& info);

/** Every materialised macro has a valid identity and ownership record, owns audible routes within the depth
    policy, repeats no other macro, and its slots in the compiled state hold exactly what the plan says. */
void checkPerformanceMacroContract (const CompiledPatch& patch, const juce::ValueTree& seedState, const juce::String& seedMode,
                                    const FilterCorePlan& filterCore, const PerformancePlan& performance, CandidateInfo& info);
} // namespace ombrix::intent
