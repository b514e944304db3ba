/*
    The approved write gate: the one path by which the patch compiler puts a
    value into a candidate's state tree. It takes only parameters the approved
    catalogue lists, snaps a switch to 0 or 1, picks a usable wavetable
    slot for a table parameter (or refuses), clamps to the approved range and
    rounds a whole-number parameter (halves to even), keeps the context's
    picture of the oscillators current, finds or creates the parameter's
    storage and writes one change line per real change. Whatever it does not
    write it reports: a refusal always leaves a line and returns false, a
    value it moved is still written.

    In front of it each pass writes through an id-keyed writer
    (ApprovedWrites) that looks the id up in the catalogue and reports an id
    outside it with that pass's own line.

    A table slot written here also names the slot's table by its stable id
    in the root's OSCn_WT_STABLE_ID (and drops the content hash saved beside
    it): a restore chooses a table by that id before the slot, so without it
    a previewed or accepted candidate would play the seed's table.

    Inside one compile, on the compile's thread; no state of its own.
*/
#pragma once

#include "intent/compiler/CompiledPatch.h"
#include "intent/compiler/CompilerStateTree.h"
#include "processor/intent/ApprovedParameterCatalog.h"

namespace ombrix::intent
{
/** Writes one value through the gate; true when the parameter now holds the shaped value (written, injected
    or already equal), false when the write was refused. */
bool applyApprovedWrites (PatchCompilerContext& context, IndexedStateTree& state, const ApprovedParameterSpec& spec,
                          float value, CompileReport& report);

/** The behaviour model of a wavetable slot: by the stable id of the slot's catalogue entry when it has one,
    else by slot; null without wavetable data or models. */
const OMBRIX::Wavetable::WavetableBehaviorModel* findBehaviourModelForSlot (const PatchCompilerContext& context, int slot);

/** The id-keyed writers of the passes: each looks the id up in the catalogue and writes through the gate, or
    reports the id as its pass does and returns false. */
class ApprovedWrites
{
public:
    ApprovedWrites (const ApprovedParameterCatalog& catalogue, PatchCompilerContext& context, IndexedStateTree& state,
                    CompileReport& report) noexcept
        : catalogue (catalogue), context (context), state (state), report (report)
    {
    }

    /** The oscillator body pass's writer: an id outside the catalogue is an error. */
    bool writeBodyCorrection (const juce::String& id, float value);

    /** The suppressor pre-pass's writer: an id outside the catalogue is skipped. */
    bool writeSuppressorParameter (const juce::String& id, float value);

    /** The ordinary passes' writer: an id outside the catalogue is skipped. */
    bool writeApprovedParameter (const juce::String& id, float value);

    /** The analog classics' writer: an id outside the catalogue is skipped with that pass's line. */
    bool writeAnalogClassicsParameter (const juce::String& id, float value);

    /** The FILTER CORE pass's writer: an id outside the catalogue rejects the plan with an error. */
    bool writeFilterCoreParameter (const juce::String& id, float value);

    const ApprovedParameterCatalog& getCatalogue() const noexcept { return catalogue; }
    PatchCompilerContext& getContext() noexcept { return context; }
    CompileReport& getReport() noexcept { return report; }
    IndexedStateTree& getState() noexcept { return state; }

private:
    template <typename Refuse>
    bool write (const juce::String& id, float value, Refuse&& refuse);

    const ApprovedParameterCatalog& catalogue;
    PatchCompilerContext& context;
    IndexedStateTree& state;
    CompileReport& report;
};
} // namespace ombrix::intent
