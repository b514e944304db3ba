/*
    IntentTransactions: the exact restore, the full-preset preview, and the
    restore and acceptance of a preview. The candidate preview itself is in
    IntentCandidatePreview.cpp.

    Every restore goes through the sound state's restore pipeline: a kept
    sound of this instance through its own-snapshot road, a whole candidate
    preset and the blob kept before it through the blob road. Each restore
    that brings a kept sound back is proved by comparing the state hashes of
    the kept sound and the live one (hashRestoredSound), everything compared
    exactly but two things: the ids of FX modules a restore had to create
    anew (the engine never gives an id twice), and the last bits a
    parameter's conversions to and from 0..1 round away (see settled()).
    The restore itself writes the stored values back bit for bit.
*/
#include "processor/intent/IntentTransactions.h"

#include "engine/fx/FxLaneParamMaps.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "processor/intent/IntentParameterWrites.h"
#include "processor/intent/IntentStateTree.h"
#include "processor/intent/IntentTransactionGuards.h"
#include "processor/state/HostStateBlob.h"
#include "processor/state/SoundState.h"

using namespace Vavavovuz;

using namespace OMBRIX::Processor;

namespace ombrix::intent
{
namespace
{
using Kind = StateAuthority::OperationKind;
using detail::answer;
using detail::IntentUndoPause;
using detail::kSupersededReportText;
using detail::onMessageThread;

const char* const kNoSnapshotText = "No intent preview snapshot is available to restore.";

// A parameter's value as its range settles it: the value the parameter reads back after being set to it,
// again until it stays. Sounds compare as the parameters hold them, so a value and its rounding through the
// host's 0..1 (the release time's fresh 0.049999997 reads back as 0.049999975 once set) read as one sound,
// whichever of the two a knob, a host or a restore left behind.
float settled (const juce::RangedAudioParameter& parameter, float value)
{
    for (int i = 0; i < 8; ++i)
    {
        const auto next = parameter.convertFrom0to1 (parameter.convertTo0to1 (value));

        if (next == value)
            break;

        value = next;
    }

    return value;
}

bool holdsNumber (const juce::var& value)
{
    if (value.isDouble() || value.isInt() || value.isInt64())
        return true;

    // A tree read back from XML holds its numbers as text.
    const auto text = value.toString();
    return value.isString() && text.isNotEmpty() && text.containsOnly ("0123456789.-+eE");
}

using ParametersById = std::unordered_map<juce::String, juce::RangedAudioParameter*>;

juce::RangedAudioParameter* parameterNamed (const ParametersById& parameters, const juce::String& id)
{
    const auto found = parameters.find (id);
    return found != parameters.end() ? found->second : nullptr;
}

void settleParameterValues (juce::ValueTree node, const ParametersById& parameters)
{
    static const juce::Identifier paramType ("PARAM"), idProperty ("id"), valueProperty ("value");

    const auto settleAs = [&node] (juce::RangedAudioParameter* parameter, const juce::Identifier& property)
    {
        if (parameter != nullptr)
            if (const auto* value = node.getPropertyPointer (property); value != nullptr && holdsNumber (*value))
                node.setProperty (property, (double) settled (*parameter, (float) *value), nullptr);
    };

    // A PARAM entry's value, and every property named by a parameter id (the module states keep the lanes'
    // values under their global ids).
    if (node.hasType (paramType))
        settleAs (parameterNamed (parameters, node.getProperty (idProperty).toString()), valueProperty);

    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        settleAs (parameterNamed (parameters, name.toString()), name);
    }

    for (auto child : node)
        settleParameterValues (child, parameters);
}

// The FX engine never gives a module id twice, so a module a restore had to create anew has a new id: each
// VavavovuzChain Slot's and VavavovuzModuleStates ModuleState's "id" is read as the module's type and its
// ordinal among the modules of its type.
void namePositionally (juce::ValueTree list, const char* entryType)
{
    juce::StringArray types;
    juce::Array<int> counts;

    for (auto entry : list)
    {
        if (! entry.hasType (entryType) || ! entry.hasProperty ("id"))
            continue;

        const auto type = entry.getProperty ("type").toString();
        auto index = types.indexOf (type);

        if (index < 0)
        {
            index = types.size();
            types.add (type);
            counts.add (0);
        }

        entry.setProperty ("id", type + "#" + juce::String (counts[index]), nullptr);
        counts.set (index, counts[index] + 1);
    }
}

juce::String exactRestoreLine (const juce::String& expected, const juce::String& actual)
{
    return "Exact APVTS transaction restore expectedHash=" + expected + "; actualHash=" + actual
           + "; passed=" + (expected == actual ? "true" : "false") + ".";
}

// The restore pipeline's own account of a restore that stopped: the stage and its sentence.
juce::String pipelineFailure (const juce::String& operation, const RestoreStageRecord& record)
{
    if (record.stage == RestoreStage::noteDnaPrepareSync)
        return operation + " Note DNA preflight failed: " + record.message;

    if (record.stage == RestoreStage::noteDnaPublicationCommit)
        return operation + " Note DNA publication commit failed.";

    return operation + " failed at " + restoreStageName (record.stage)
           + (record.message.isNotEmpty() ? ": " + record.message : juce::String ("."));
}
} // namespace

//==============================================================================
IntentTransactions::IntentTransactions (SoundState& soundToUse, juce::AudioProcessorValueTreeState& parametersToUse,
                                        FxRack& fxToUse, std::function<void()> refreshEngineSettingsToUse)
    : sound (soundToUse),
      parameters (parametersToUse),
      fx (fxToUse),
      refreshEngineSettings (std::move (refreshEngineSettingsToUse))
{
    sound.onIntentPreviewDiscarded = [this]
    { discardPreview(); };
}

IntentTransactions::~IntentTransactions()
{
    sound.onIntentPreviewDiscarded = nullptr;
}

void IntentTransactions::discardPreview() noexcept
{
    preview.clear();
}

juce::String IntentTransactions::hashIntentState (const juce::ValueTree& tree) const
{
    return computeIntentStateHash (tree);
}

juce::String IntentTransactions::hashRestoredSound (const juce::ValueTree& tree) const
{
    return computeIntentStateHash (restoredSoundForm (tree));
}

juce::ValueTree IntentTransactions::restoredSoundForm (const juce::ValueTree& tree) const
{
    if (! tree.isValid())
        return tree;

    if (parametersById.empty())
        for (auto* parameter : parameters.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                if (parameters.getParameter (ranged->getParameterID()) == ranged)
                    parametersById.emplace (ranged->getParameterID(), ranged);

    auto copy = tree.createCopy();
    settleParameterValues (copy, parametersById);
    namePositionally (copy.getChildWithName ("VavavovuzChain"), "Slot");
    namePositionally (copy.getChildWithName ("VavavovuzModuleStates"), "ModuleState");
    return copy;
}

//==============================================================================
bool IntentTransactions::restoreIntentTransaction (const juce::ValueTree& snapshot, juce::String* message)
{
    if (! onMessageThread())
        return answer (message, "Intent transaction restore must run on the message thread.", false);

    if (! snapshot.isValid() || snapshot.getType() != parameters.state.getType())
        return answer (message, "Intent transaction snapshot is invalid or has an unexpected root type.", false);

    const IntentUndoPause undoPause (sound.getUndoHistory());
    const auto token = sound.beginStateTransaction (Kind::intentNestedStep);

    if (! token.isGranted())
        return answer (message, "Intent transaction restore could not acquire state authority.", false);

    const auto outcome = restoreExactly (snapshot, token);
    sound.endStateTransaction (token);
    return answer (message, outcome.message, outcome.passed);
}

IntentTransactions::RestoreOutcome IntentTransactions::restoreExactly (const juce::ValueTree& snapshot,
                                                                       const StateAuthorityToken& token)
{
    const auto expected = hashRestoredSound (snapshot);
    const auto restored = sound.restoreOwnSnapshotWithAuthority (snapshot, sound.copyCurrentState(), token);
    return proveRestore ("Intent transaction restore", restored, expected, token);
}

IntentTransactions::RestoreOutcome IntentTransactions::proveRestore (const juce::String& operation, bool restored,
                                                                     const juce::String& expectedHash,
                                                                     const StateAuthorityToken& token)
{
    if (! restored)
    {
        if (sound.isStateTokenSuperseded (token))
            return { false, operation + " superseded by newer session state." };

        return { false, pipelineFailure (operation, sound.getRestoreStage()) };
    }

    if (refreshEngineSettings)
        refreshEngineSettings();

    const auto actual = hashRestoredSound (sound.copyCurrentState());
    return { expectedHash == actual, exactRestoreLine (expectedHash, actual) };
}

//==============================================================================
bool IntentTransactions::previewIntentFullPreset (const juce::ValueTree& candidate, juce::String* message)
{
    if (! onMessageThread())
        return answer (message, "Intent full-preset preview must run on the message thread.", false);

    if (! candidate.isValid() || candidate.getType() != parameters.state.getType())
        return answer (message, "Intent full candidate state is invalid or has an unexpected root type.", false);

    // Checked before anything is taken, so a candidate that cannot be written changes nothing.
    if (candidate.createXml() == nullptr)
        return answer (message, "Intent full candidate state could not be serialized.", false);

    juce::MemoryBlock candidateBlob;
    ombrix::writeHostStateBlob (candidate, candidateBlob);

    const IntentUndoPause undoPause (sound.getUndoHistory());
    const auto token = sound.beginStateTransaction (Kind::intentFullPresetPreview);

    if (! token.isGranted())
        return answer (message, "Intent full-preset preview could not acquire state authority.", false);

    const auto before = preview;

    if (! preview.active)
    {
        preview.clear();
        sound.captureStateBinary (preview.baseBinary);
    }
    else if (! preview.fullPreset && preview.baseBinary.isEmpty())
    {
        // A candidate preview's series goes on as a full-preset one: its base is the sound to return to.
        ombrix::writeHostStateBlob (preview.baseState, preview.baseBinary);
    }

    const auto restored = sound.restoreStateWithAuthority (candidateBlob.getData(), candidateBlob.getSize(), token);

    if (restored && sound.isStateTokenCurrent (token))
    {
        preview.active = true;
        preview.fullPreset = true;
        sound.endStateTransaction (token);
        return answer (message,
                       "Loaded full candidate preset via the controlled canonical SOUND state path. All FX, wavetables "
                       "and Forge content are live and audible.",
                       true);
    }

    if (sound.isStateTokenSuperseded (token))
    {
        // The newer sound stands; nothing of the preview is left to return to.
        preview.clear();
        sound.endStateTransaction (token);
        return answer (message, "Intent full-preset preview superseded by newer session state.", false);
    }

    // The pipeline put the sound from before the call back whole: what was in force then still is.
    const auto failure = pipelineFailure ("Intent full-preset preview", sound.getRestoreStage());
    preview = before;
    sound.endStateTransaction (token);
    return answer (message, failure + " The sound from before the preview is kept.", false);
}

//==============================================================================
bool IntentTransactions::restoreIntentPreview (juce::String* message, IntentPreviewReport* report)
{
    if (report != nullptr)
        report->reset();

    if (! onMessageThread())
        return answer (message, "Intent preview restore must run on the message thread.", false);

    if (! preview.active)
        return answer (message, kNoSnapshotText, false);

    return preview.fullPreset ? restoreFullPresetPreview (message, report) : restoreCandidatePreview (message, report);
}

bool IntentTransactions::restoreCandidatePreview (juce::String* message, IntentPreviewReport* report)
{
    if (! preview.baseState.isValid())
        return answer (message, kNoSnapshotText, false);

    const IntentUndoPause undoPause (sound.getUndoHistory());
    const auto touched = preview.writtenIds.size();
    juce::String restoreMessage;
    const auto base = preview.baseState;
    const auto restored = restoreIntentTransaction (base, &restoreMessage);

    // A failed restore leaves the preview in force, to be tried again; one a host restore overtook found the
    // preview dropped when the host's sound came in.
    if (restored)
    {
        removeMaterialisedModules();
        preview.clear();
    }

    if (report != nullptr)
    {
        report->previewApplyPassed = report->previewApplyVerified = restored;
        report->previewApplyTouchedParamCount = touched;
        report->candidatePreviewStateCleared = ! preview.active;
        report->postPreviewSnapshotHash = computeIntentStateHash (sound.copyCurrentState());

        if (! restored)
            report->previewApplyFirstFailure = restoreMessage;
    }

    return answer (message, restoreMessage, restored);
}

bool IntentTransactions::restoreFullPresetPreview (juce::String* message, IntentPreviewReport* report)
{
    const IntentUndoPause undoPause (sound.getUndoHistory());
    const auto token = sound.beginStateTransaction (Kind::intentFullPresetRestore);

    if (! token.isGranted())
        return answer (message, "Intent full-preview restore could not acquire state authority.", false);

    const auto outcome = restoreFullPresetBase (token);
    const auto superseded = ! outcome.passed && sound.isStateTokenSuperseded (token);

    // The base goes only once the restore proved exact, or when a newer sound replaced everything.
    if (outcome.passed || superseded)
        preview.clear();

    if (report != nullptr)
    {
        report->previewApplyPassed = report->previewApplyVerified = outcome.passed;
        report->candidatePreviewStateCleared = ! preview.active;
        report->postPreviewSnapshotHash = computeIntentStateHash (sound.copyCurrentState());

        if (superseded)
            report->previewApplyFirstFailure = kSupersededReportText;
        else if (! outcome.passed)
            report->previewApplyFirstFailure = outcome.message;
    }

    sound.endStateTransaction (token);

    if (outcome.passed)
        return answer (message, "Restored the full pre-preview plugin SOUND state.", true);

    return answer (message, superseded ? juce::String ("Intent full-preview restore superseded by newer session state.") : outcome.message,
                   false);
}

IntentTransactions::RestoreOutcome IntentTransactions::restoreFullPresetBase (const StateAuthorityToken& token)
{
    const auto& blob = preview.baseBinary;
    const auto xml = ombrix::readHostStateXml (blob.getData(), blob.getSize());

    if (xml == nullptr)
        return { false, kNoSnapshotText };

    const auto expected = hashRestoredSound (juce::ValueTree::fromXml (*xml));
    const auto restored = sound.restoreStateWithAuthority (blob.getData(), blob.getSize(), token);
    return proveRestore ("Intent full-preview restore", restored, expected, token);
}

//==============================================================================
bool IntentTransactions::acceptIntentPreview (juce::String* message)
{
    if (! onMessageThread())
        return answer (message, "Intent preview accept must run on the message thread.", false);

    if (! preview.active)
        return answer (message, "No active intent preview can be accepted.", false);

    // Accepting changes nothing of the live sound: it takes the authority as a save does, so that it never
    // runs inside another whole-state operation and a host restore waits for it.
    auto* authority = sound.getStateAuthority();
    const auto token = authority != nullptr ? authority->begin (Kind::save) : StateAuthorityToken {};

    if (! token.isGranted())
        return answer (message, "Intent preview accept could not acquire state authority.", false);

    // The one undo step of the preview: back to the sound before it.
    auto& history = sound.getUndoHistory();
    history.commitPendingSnapshot();
    history.pushSnapshot (preview.fullPreset ? UndoSnapshot::of (preview.baseBinary) : UndoSnapshot::ofTree (preview.baseState));

    const auto fullPreset = preview.fullPreset;
    preview.clear();
    authority->end (token);

    return answer (message,
                   fullPreset ? "Intent preview accepted (full preset). Current loaded state is kept."
                              : "Intent preview accepted. Snapshot cleared; current live APVTS state is kept.",
                   true);
}

//==============================================================================
void IntentTransactions::removeMaterialisedModules()
{
    if (! onMessageThread())
        return;

    const auto ids = preview.materialisedModuleIds;
    preview.materialisedModuleIds.clear();

    if (auto* engine = fx.getFxEngine())
        for (const auto& id : ids)
            if (engine->indexOfModule (id) >= 0)
                fx.removeModule (id);
}

juce::ValueTree IntentTransactions::addVavavovuzLaneValues()
{
    // The copy brings the live tree's derived entries up to date, which only the message thread may write.
    if (! onMessageThread())
        return {};

    auto copy = sound.copyCurrentState();
    const auto* engine = fx.getFxEngine();

    if (engine == nullptr)
        return copy;

    for (const auto* type : { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser" })
    {
        const auto active = engine->getActiveModuleId (type);
        auto lane = -1;
        auto firstLane = -1;

        for (int i = 0; i < engine->getNumModules(); ++i)
        {
            const auto& slot = engine->getSlot (i);

            if (slot.type != type)
                continue;

            if (firstLane < 0)
                firstLane = slot.lane;

            if (slot.id == active)
            {
                lane = slot.lane;
                break;
            }
        }

        if (lane < 0)
            lane = firstLane;

        if (lane < 0)
            continue;

        for (const auto& pair : Vavavovuz::fxModuleParameterMap (type))
        {
            const auto laneId = Vavavovuz::makeLaneParamId (lane, type, pair.suffix);
            float value = 0.0f;
            juce::String error;

            if (laneId.isNotEmpty() && readLiveParameterValue (parameters, laneId, value, error))
                writeParameterToState (copy, pair.globalId, value);
        }
    }

    return copy;
}
} // namespace ombrix::intent
