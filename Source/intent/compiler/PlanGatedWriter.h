/*
    The write gate of the Create lane's writers (the descriptor pass, its
    voicing tables, its modulation routes): a candidate's plan stays in
    charge. A prompt's suppression wording comes first; then a value outside
    the plan's primary parameter families is skipped with a line, and an
    effect the plan's FX styles own is left for the FX overlay to write from
    the plan. What is left is an ordinary approved write.

    Every write answers what actually happened, so a caller that needs
    several writes to land (a modulation route's source, destination and
    depth) claims the whole only when each landed.

    Inside one compile, on the compile's thread.
*/
#pragma once

#include "intent/compiler/CandidateRecipe.h"
#include "intent/compiler/GatedWrite.h"
#include "intent/compiler/Suppressors.h"

namespace ombrix::intent
{
/** Whether the plan's primary families admit the id: an empty list and VISUALIZATION_MODE always, the
    arpeggiator's five ids for an arp sound, else when one of the id's groups names a family of the list
    (compared exactly). */
bool isInPrimaryFamilies (const juce::StringArray& families, SoundType soundType, const juce::String& id);

/** Whether the plan's FX styles keep the id's effect for the FX overlay to write: a planned delay its DELAY_
    ids, a planned reverb its REVERB_ ids, an ensemble the CHORUS_ ids and a phaser the PHASER_ ids. */
bool ownedByFxPlan (const FxPlan& fx, const juce::String& id);

class PlanGatedWriter
{
public:
    PlanGatedWriter (ApprovedWrites& writes, const CandidateRecipe& recipe, const PromptIntent& intent);

    /** Suppression, then (unless bypassed) the family gate and FX ownership, then the approved write. */
    GatedWrite write (const juce::String& id, float value);

    /** While set, the family gate and FX ownership are passed over; suppression still applies. */
    bool planGateBypass = false;

    /** Set by the grammar overlay's first run for this candidate; it runs once. */
    bool grammarOverlayRan = false;

    const CandidateRecipe& getRecipe() const noexcept { return recipe; }
    const PromptIntent& getIntent() const noexcept { return intent; }
    ApprovedWrites& getWrites() noexcept { return writes; }
    CompileReport& getReport() noexcept { return writes.getReport(); }

private:
    ApprovedWrites& writes;
    const CandidateRecipe& recipe;
    const PromptIntent& intent;
    CloseDryFlags suppression;
};
} // namespace ombrix::intent
