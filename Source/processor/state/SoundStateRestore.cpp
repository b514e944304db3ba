/*
    SoundState's restore pipeline: the one road by which a whole sound replaces the
    live one (host restores, queued host blobs, preset loads, undo and redo,
    the intent engine's whole-preset steps).

    It turns the blob into a tree and prepares that tree (the session
    children taken out, missing parameters filled in, the EQ lanes made to
    agree; a tree this instance captured itself, an undo step's, needs none
    of that and goes in as it is), runs every check that can fail on it
    while the live sound is still untouched (the Note DNA publication, the
    sample publications),
    and only then changes the processor: the session children and the
    cutoff law are taken over, the parameter tree is replaced, every
    parameter is set to exactly the value the tree stores, and the engines
    are brought in line in a fixed order of named stages. After every stage
    that can take time it checks whether a newer host restore superseded it
    and, if so, stops. A restore that stops after it changed the live sound,
    failed or superseded, puts the sound from before it back whole (it was
    copied before anything changed, and goes back through the same stages),
    so a restore is whole or not at all; the stage and its sentence stay
    recorded.

    Message thread (or a host thread holding the authority); the audio
    thread keeps running: the FX lane registry's update hold keeps it on its
    last good route bindings, the Note DNA table swaps in one publication,
    and the parameter tree is replaced under its own lock.
*/
#include "processor/state/SoundState.h"

#include "engine/EngineConstants.h"
#include "processor/fx/FxParameterAccess.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "processor/notedna/NoteDnaController.h"
#include "processor/ParameterServices.h"
#include "processor/state/HostStateBlob.h"
#include "processor/state/LegacyStateImport.h"
#include "processor/state/ModulationRouteMigration.h"
#include "processor/state/ParameterValueChange.h"
#include "processor/state/SoundStateParticipants.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace OMBRIX;

namespace OMBRIX::Processor
{
using namespace Vavavovuz;

namespace
{
const juce::Identifier kCutoffEnvLawVersionProperty { "cutoffEnvLawVersion" };
const juce::Identifier kLaneParamsMarker { "__r22_loaded_had_lane_params" };
const juce::Identifier kParamType { "PARAM" };
const juce::Identifier kIdProperty { "id" };
const juce::Identifier kValueProperty { "value" };
const juce::Identifier kDiverUrorStateType { "OBFL_RDNA" }; ///< Diver Uror's engines, which hand over with a crossfade of their own

const char* const kSupersededMessage = "Preset load was superseded by newer session state.";

// The lane parameters that only states made since the FX lanes exist carry.
const char* const kLaneParameterIds[] = { "vavavovuz_0_dist_drive", "vavavovuz_1_eq_low_gain", "vavavovuz_2_delay_time",
                                          "vavavovuz_3_reverb_size", "vavavovuz_4_chorus_rate", "vavavovuz_5_phaser_rate",
                                          "vavavovuz_6_parallax_width" };

// An element mentions an id when its tag is the id, its "id" or "ID" attribute is the id, it has an
// attribute of that name, or one of its descendants mentions it. One walk of the tree answers for every id
// at once: bit i of the result is set when ids[i] is mentioned.
std::uint32_t mentionedIds (const juce::XmlElement& element, const std::vector<juce::String>& ids)
{
    const auto& idAttribute = element.getStringAttribute ("id");
    const auto& upperIdAttribute = element.getStringAttribute ("ID");
    std::uint32_t found = 0;

    for (size_t i = 0; i < ids.size(); ++i)
        if (element.hasTagName (ids[i]) || idAttribute == ids[i] || upperIdAttribute == ids[i] || element.hasAttribute (ids[i]))
            found |= 1u << i;

    for (const auto* child : element.getChildIterator())
        found |= mentionedIds (*child, ids);

    return found;
}

// The same question asked of a tree, whose types and properties its XML would carry as tags and
// attributes (tags compare as XmlElement::hasTagName compares them, ignoring case). A tree has thousands
// of entries of a handful of types: ids are found by hash and what each type mentions is worked out once.
class TreeMentions
{
public:
    explicit TreeMentions (const std::vector<juce::String>& idsToFind) : ids (idsToFind)
    {
        for (size_t i = 0; i < ids.size(); ++i)
        {
            bits[ids[i]] |= 1u << i;
            names.emplace_back (ids[i], 1u << i);
            all |= 1u << i;
        }
    }

    std::uint32_t of (const juce::ValueTree& tree)
    {
        auto found = ofType (tree.getType()) | ofIdValue (tree.getPropertyPointer (idName))
                     | ofIdValue (tree.getPropertyPointer (upperIdName));

        for (const auto& [name, bit] : names)
            if (tree.hasProperty (name))
                found |= bit;

        // Once every id is found, the rest of the tree cannot add one.
        for (int i = 0; i < tree.getNumChildren() && found != all; ++i)
            found |= of (tree.getChild (i));

        return found;
    }

private:
    std::uint32_t ofIdValue (const juce::var* value) const
    {
        if (value == nullptr)
            return 0;

        const auto match = bits.find (value->toString());
        return match != bits.end() ? match->second : 0;
    }

    std::uint32_t ofType (const juce::Identifier& type)
    {
        for (const auto& [known, mentioned] : types)
            if (known == type)
                return mentioned;

        std::uint32_t mentioned = 0;

        for (size_t i = 0; i < ids.size(); ++i)
            if (type.toString().equalsIgnoreCase (ids[i]))
                mentioned |= 1u << i;

        types.emplace_back (type, mentioned);
        return mentioned;
    }

    const juce::Identifier idName { "id" }, upperIdName { "ID" };
    const std::vector<juce::String>& ids;
    std::unordered_map<juce::String, std::uint32_t> bits;
    std::uint32_t all = 0;
    std::vector<std::pair<juce::Identifier, std::uint32_t>> names;
    std::vector<std::pair<juce::Identifier, std::uint32_t>> types;
};

// The ids whose mention tells a sound's age: the sync ids first, then the lane parameters.
const std::vector<juce::String>& ageIds()
{
    static const std::vector<juce::String> ids = []
    {
        std::vector<juce::String> list { "SYNC_MODE", "OSC_SYNC" };

        for (const auto* id : kLaneParameterIds)
            list.emplace_back (id);

        return list;
    }();

    return ids;
}

void readAge (std::uint32_t mentioned, bool& hadSyncMode, bool& hadOscSync, bool& hadLaneParams)
{
    hadSyncMode = (mentioned & 1u) != 0;
    hadOscSync = (mentioned & 2u) != 0;
    hadLaneParams = (mentioned >> 2) != 0;
}

// Releases the FX lane registry's update hold however the pipeline returns.
struct LaneHold
{
    explicit LaneHold (SoundStateParticipants::FxSteps& chainToHold) : chain (chainToHold) { chain.beginFxLaneUpdate(); }

    ~LaneHold() { chain.endFxLaneUpdate(); }

    SoundStateParticipants::FxSteps& chain;
};

// Lets an FX chain faded out for the restore play again however the pipeline returns, once what it queued
// runs.
struct ChainRelease
{
    explicit ChainRelease (SoundStateParticipants::HostSteps& hostToTell) : host (hostToTell) {}

    ~ChainRelease() { host.releaseFadedChain(); }

    SoundStateParticipants::HostSteps& host;
};
} // namespace

//==============================================================================
// A sound taken apart for the pipeline: its parameter tree with the session children taken out, and what
// it said about the older states it may come from.
struct SoundState::PreparedSound
{
    juce::ValueTree tree;
    juce::ValueTree midiLearnMap;
    juce::ValueTree korrinState;
    int lawVersion = 1;
    bool hadSyncMode = false;
    bool hadOscSync = false;
    bool hadLaneParams = false;
    bool sharesTree = false; ///< the tree is a snapshot kept elsewhere, which the live sound must not become
};

bool SoundState::restoreStateWithAuthority (const void* data, size_t size, const StateAuthorityToken& token)
{
    return restoreUnderAuthority (token, [&]
                                  { return restoreCanonicalState (data, size, token); });
}

bool SoundState::restoreOwnSnapshotWithAuthority (const juce::ValueTree& snapshot, const juce::ValueTree& liveState,
                                                  const StateAuthorityToken& token)
{
    return restoreUnderAuthority (token, [&]
                                  {
                                      auto incoming = prepareOwnSnapshot (snapshot);
                                      return restoreSound (incoming, &liveState, token); });
}

bool SoundState::restoreUnderAuthority (const StateAuthorityToken& token, const std::function<bool()>& restore)
{
    setRestoreStage (RestoreStage::stateAuthorityBegin, {});

    if (stateAuthority == nullptr || ! stateAuthority->markRestoreStarted (token, 0))
    {
        setRestoreStage (RestoreStage::stateAuthorityBegin, "Canonical restore could not begin its state-authority substep.");
        return false;
    }

    const auto finished = restore();
    stateAuthority->markRestoreFinished (token);

    if (isStateTokenSuperseded (token))
    {
        setRestoreStage (RestoreStage::stateAuthoritySuperseded, kSupersededMessage);
        return false;
    }

    if (! finished)
        return false;

    setRestoreStage (RestoreStage::success, {});
    return true;
}

//==============================================================================
bool SoundState::restoreCanonicalState (const void* data, size_t size, const StateAuthorityToken& token)
{
    setRestoreStage (RestoreStage::binaryStateConversion, {});

    const auto xml = ombrix::readHostStateXml (data, size);

    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType().toString()))
    {
        setRestoreStage (RestoreStage::binaryStateConversion,
                         "Preset binary state could not be converted to the expected APVTS XML root.");
        return false;
    }

    auto incoming = prepareSound (*xml);
    return restoreSound (incoming, nullptr, token);
}

bool SoundState::restoreSound (PreparedSound& incoming, const juce::ValueTree* liveState, const StateAuthorityToken& token)
{
    stateLoadInProgress = true;
    const LaneHold laneHold (*participants.fx);
    const ChainRelease chainRelease (*participants.host);
    const auto previous = captureRollbackSnapshot (liveState);

    switch (applySound (incoming, &token))
    {
        case ApplyOutcome::finished:
            finishRestore();
            return true;

        case ApplyOutcome::untouched:
            abandonRestore();
            return false;

        case ApplyOutcome::failed:
        case ApplyOutcome::superseded:
            break;
    }

    // The restore changed the live sound and stopped: the sound from before it comes back whole, engines,
    // tree and displays alike, and the stage that stopped it stays recorded.
    const auto stopped = getRestoreStage();
    putBack (previous, token);
    abandonRestore();
    participants.host->announceStateChange();
    setRestoreStage (stopped.stage, stopped.message);
    return false;
}

SoundState::PreparedSound SoundState::prepareSound (const juce::XmlElement& xml) const
{
    PreparedSound sound;
    readAge (mentionedIds (xml, ageIds()), sound.hadSyncMode, sound.hadOscSync, sound.hadLaneParams);

    sound.tree = juce::ValueTree::fromXml (xml);
    sound.midiLearnMap = sound.tree.getChildWithName ("MidiLearnMap");
    sound.tree.removeChild (sound.midiLearnMap, nullptr);
    sound.korrinState = sound.tree.getChildWithName ("KorrinSession");
    sound.tree.removeChild (sound.korrinState, nullptr);

    // A state saved before the law had a version plays the earlier law.
    sound.lawVersion = (int) sound.tree.getProperty (kCutoffEnvLawVersionProperty, 1);

    ombrix::fillMissingLegacyParameters (sound.tree);
    participants.fx->reconcileOeqLaneParams (sound.tree);
    return sound;
}

SoundState::PreparedSound SoundState::prepareOwnSnapshot (const juce::ValueTree& snapshot) const
{
    // A copyCurrentState of this instance holds every parameter's entry, filled in and reconciled when
    // its sound was restored and kept legal by the parameters since, and no session children: it goes
    // in as it is, shared, and the live sound gets a copy of it.
    jassert (! snapshot.getChildWithName ("MidiLearnMap").isValid() && ! snapshot.getChildWithName ("KorrinSession").isValid());

    PreparedSound sound;
    readAge (TreeMentions (ageIds()).of (snapshot), sound.hadSyncMode, sound.hadOscSync, sound.hadLaneParams);
    sound.tree = snapshot;
    sound.sharesTree = true;
    sound.lawVersion = (int) sound.tree.getProperty (kCutoffEnvLawVersionProperty, 1);
    return sound;
}

SoundState::Rollback SoundState::captureRollbackSnapshot (const juce::ValueTree* liveState)
{
    // The MIDI bindings are not in it: a restore changes them only when its operation ends.
    return { liveState != nullptr ? *liveState : copyCurrentState(), participants.host->createKorrinStateTree() };
}

void SoundState::putBack (const Rollback& previous, const StateAuthorityToken& token)
{
    // The bindings stay as they are when the operation ends.
    if (stateAuthority != nullptr)
        stateAuthority->stashMidiLearnMap (token, false, {});

    auto sound = prepareOwnSnapshot (previous.state);
    sound.korrinState = previous.korrinState;

    if (applySound (sound, nullptr) != ApplyOutcome::finished)
        juce::Logger::writeToLog ("The sound from before a failed restore could not be put back at "
                                  + restoreStageName (getRestoreStage().stage));
}

void SoundState::fadeOutBeforeReplacing (bool chainChanges)
{
    participants.host->fadeOutSound (chainChanges);
}

void SoundState::releaseFadedChain()
{
    participants.host->releaseFadedChain();
}

SoundState::ApplyOutcome SoundState::applySound (PreparedSound& sound, const StateAuthorityToken* token)
{
    //==============================================================================
    // Voices started in one sound crack, and can clip, when another takes over under them: they fade out
    // before anything of the live sound changes. An edit of a few values (an undo of a knob) plays on
    // under the notes, as the knob itself did, and so does a new Diver Uror engine, which crossfades
    // from the one it replaces under the notes itself. A chain of another structure would cut off the
    // old one's tail: that fades out with them.
    const auto chainChanges = participants.fx->changesChainStructure (sound.tree);

    if (chainChanges || ! ombrix::differsOnlyInParameterValues (parameters.state, sound.tree, kDiverUrorStateType)
        || countDifferingParameterValues (readStoredParameterValues (sound.tree)) > kValuesChangedUnderSoundingVoices)
        participants.host->fadeOutSound (chainChanges);

    //==============================================================================
    // Every check that can fail on the new sound runs while the live one is untouched.
    NoteDnaPreparedPublication noteDnaPublication;

    if (participants.noteDna->hasController())
    {
        juce::String error;
        noteDnaPublication = participants.noteDna->prepareStatePublication (sound.tree, &error);

        if (! noteDnaPublication.isValid())
        {
            setRestoreStage (RestoreStage::noteDnaPrepareSync, error.isNotEmpty() ? error : "NOTE DNA state preparation failed.");
            return ApplyOutcome::untouched;
        }
    }

    if (! participants.samples->clearSamplePublications (sound.tree))
    {
        // Whatever was cleared is published again from the live tree, which still holds the previous sound.
        participants.samples->restoreSampleAssets();
        setRestoreStage (RestoreStage::samplePublicationClear, "Sample publication could not be cleared for canonical restore.");
        return ApplyOutcome::untouched;
    }

    //==============================================================================
    // The live tree replaced.
    setRestoreStage (RestoreStage::apvtsReplaceState, {});
    participants.host->stopListeningToState();
    replaceLiveState (sound.tree, sound.sharesTree);
    participants.host->applyDiverUrorState();

    if (participants.noteDna->hasController() && ! noteDnaPublication.commitAndUnlock())
    {
        participants.host->listenToState();
        setRestoreStage (RestoreStage::noteDnaPublicationCommit, "Prepared NOTE DNA runtime publication commit failed.");
        return ApplyOutcome::failed;
    }

    // The whole lock store was replaced: editors drop a running write and reload their note map.
    if (participants.noteDna->hasController())
        participants.noteDna->markLockStoreReplaced();

    // The session children and the law of the new sound are taken over.
    if (stateAuthority != nullptr && token != nullptr)
        stateAuthority->stashMidiLearnMap (*token, sound.midiLearnMap.isValid(), sound.midiLearnMap);

    if (sound.korrinState.isValid())
        participants.host->restoreKorrinStateTree (sound.korrinState);

    cutoffEnvLawVersion.store (sound.lawVersion, std::memory_order_relaxed);
    participants.forge->advanceForgeGenerationEpoch();

    parameters.state.setProperty (kCutoffEnvLawVersionProperty, sound.lawVersion, nullptr);
    parameters.state.setProperty (kLaneParamsMarker, sound.hadLaneParams, nullptr);
    participants.host->listenToState();

    if (isRestoreSuperseded (token))
        return ApplyOutcome::superseded;

    //==============================================================================
    // Migrations of older sounds, then the engines in their fixed order.
    if (! sound.hadLaneParams)
    {
        if (parameters.state.getChildWithName ("VavavovuzChain").isValid())
            participants.fx->seedLaneParamsFromLegacy();
        else
            participants.fx->installLegacyFxChain();
    }

    if (isRestoreSuperseded (token))
        return ApplyOutcome::superseded;

    const auto syncMode = Vavavovuz::readIntParameterOr (parameters, "SYNC_MODE", 0);

    if (! sound.hadSyncMode && sound.hadOscSync && isParameterOn (parameters, "OSC_SYNC") && syncMode == 0)
    {
        // A sound from before the sync modes: its sync switch meant the legacy mode.
        setParameterValueClamped (parameters, "SYNC_MODE", 1.0f);

        if (isRestoreSuperseded (token))
            return ApplyOutcome::superseded;

        setParameterValueClamped (parameters, "OSC_SYNC", 1.0f);
    }
    else
    {
        setParameterValueClamped (parameters, "OSC_SYNC", syncMode > 0 ? 1.0f : 0.0f);
    }

    if (isRestoreSuperseded (token))
        return ApplyOutcome::superseded;

    using Stage = void (*) (const SoundStateParticipants&);
    const std::pair<RestoreStage, Stage> stages[] = {
        { RestoreStage::msegSync, [] (const SoundStateParticipants& parts)
          { parts.msegs->syncMsegsFromState(); } },
        { RestoreStage::forgeSync, [] (const SoundStateParticipants& parts)
          { parts.forge->syncForgeJsonFromState(); } },
        { RestoreStage::awcSync, [] (const SoundStateParticipants& parts)
          { parts.mutation->syncMutateStateFromState(); } },
        { RestoreStage::generatedWtSync, [] (const SoundStateParticipants& parts)
          { parts.generatedTables->restoreGeneratedWavetableAssignments(); } },
        { RestoreStage::wtStableIdHydration, [] (const SoundStateParticipants& parts)
          { parts.selection->resolveWavetableSelectionsFromStableIds(); } },
        { RestoreStage::sampleSync, [] (const SoundStateParticipants& parts)
          { parts.samples->restoreSampleAssets(); } },
        { RestoreStage::vavavovuzRebuild, [] (const SoundStateParticipants& parts)
          { parts.fx->rebuildFxChainFromState(); } },
    };

    for (const auto& [stage, run] : stages)
    {
        setRestoreStage (stage, {});
        run (participants);

        if (isRestoreSuperseded (token))
            return ApplyOutcome::superseded;
    }

    setRestoreStage (RestoreStage::modRouteMigration, {});

    if (! migrateModulationRoutes (token))
        return ApplyOutcome::superseded;

    participants.routing->rebuildModulationRouting();

    if (isRestoreSuperseded (token))
        return ApplyOutcome::superseded;

    return ApplyOutcome::finished;
}

void SoundState::finishRestore()
{
    parameters.state.removeProperty (kLaneParamsMarker, nullptr);
    ++stateRestoreCount;
    markHostStateChanged();
    participants.host->announceStateChange();
    deferredStateLoadClear.triggerAsyncUpdate();
}

//==============================================================================
namespace
{
// The tree reads a parameter's value back through two conversions (0..1 to plain and back, then to plain
// again), which are not exact for skewed ranges, so the 0..1 value nearest the plain one may read back a
// rounding step away. Among the few 0..1 values around it, the one that reads back exactly is taken, so a
// restored state saves the very values it was restored from.
float normalisedValueReading (const juce::RangedAudioParameter& parameter, float plain, float nearest)
{
    const auto readBack = [&parameter] (float normalised)
    { return parameter.convertFrom0to1 (parameter.convertTo0to1 (parameter.convertFrom0to1 (normalised))); };

    if (readBack (nearest) == plain)
        return nearest;

    auto below = nearest;
    auto above = nearest;

    for (int step = 0; step < 16; ++step)
    {
        below = std::nextafter (below, 0.0f);
        above = std::nextafter (above, 1.0f);

        if (readBack (above) == plain)
            return above;

        if (readBack (below) == plain)
            return below;
    }

    return nearest;
}
} // namespace

void SoundState::replaceLiveState (const juce::ValueTree& newState, bool isShared)
{
    // The values are read before the replacement: the tree's connection to the parameters writes their
    // current values back into it as it is attached.
    const auto stored = readStoredParameterValues (newState);

    // Only values differ (an undo of a knob): they are written into the live tree, which the parameters
    // follow, instead of reconnecting every parameter to a new tree.
    if (ombrix::differsOnlyInParameterValues (parameters.state, newState))
        ombrix::writeDifferingParameterValues (parameters.state, newState);
    else
        parameters.replaceState (isShared ? newState.createCopy() : newState);

    applyParameterValues (stored);
}

const ombrix::ParameterLookup& SoundState::getParameterLookup()
{
    if (parameterLookup == nullptr || ! parameterLookup->matches (parameters.processor))
        parameterLookup = std::make_unique<ombrix::ParameterLookup> (parameters);

    return *parameterLookup;
}

std::vector<float> SoundState::readStoredParameterValues (const juce::ValueTree& state)
{
    // One value for each entry of the lookup; NaN where the tree stores none (or no number).
    const auto& lookup = getParameterLookup();
    std::vector<float> stored (lookup.getEntries().size(), std::numeric_limits<float>::quiet_NaN());

    for (const auto& child : state)
    {
        if (! child.hasType (kParamType))
            continue;

        const auto index = lookup.indexOf (child.getProperty (kIdProperty).toString());

        if (index < 0)
            continue;

        if (const auto* value = child.getPropertyPointer (kValueProperty))
            if (const auto number = (float) *value; std::isfinite (number))
                stored[(size_t) index] = number;
    }

    return stored;
}

template <typename OnDifference>
void SoundState::forEachDifferingParameterValue (const std::vector<float>& stored, OnDifference&& onDifference)
{
    const auto& entries = getParameterLookup().getEntries();
    jassert (stored.size() == entries.size());

    for (size_t i = 0; i < entries.size() && i < stored.size(); ++i)
    {
        const auto& [parameter, raw, discrete] = entries[i];
        const auto plain = std::isfinite (stored[i]) ? stored[i] : parameter->convertFrom0to1 (parameter->getDefaultValue());
        const auto target = parameter->convertTo0to1 (plain);

        // A value on a grid is compared as the host reads it. A continuous one is compared as the tree's
        // value, which the sound plays and the next save writes: its conversions to and from 0..1 are not
        // exact, so the host's reading of it may be a rounding step away either way.
        const auto differs = discrete ? parameter->getValue() != target : (raw == nullptr || raw->load() != plain);

        if (differs)
            onDifference (entries[i], plain, discrete ? target : normalisedValueReading (*parameter, plain, target));
    }
}

int SoundState::countDifferingParameterValues (const std::vector<float>& stored)
{
    auto count = 0;
    forEachDifferingParameterValue (stored, [&count] (const ombrix::ParameterLookup::Entry&, float, float)
                                    { ++count; });
    return count;
}

void SoundState::applyParameterValues (const std::vector<float>& stored)
{
    // The tree's replacement skips a parameter whose value rounds to the stored one, and a toggle keeps
    // whatever raw value a host or automation wrote (0.3, say): every parameter is set here to exactly
    // the value the tree stores, and one the tree lacks (or stores as no number) to its default, so the
    // sound after a restore depends on the blob alone.
    std::unordered_map<juce::String, juce::ValueTree> entryOf; // the live tree's entries by id, made when first needed

    forEachDifferingParameterValue (stored, [this, &entryOf] (const ombrix::ParameterLookup::Entry& entry, float plain, float normalised)
                                    {
                                        entry.parameter->setValueNotifyingHost (normalised);

                                        // The stored value may be one that no 0..1 value reads back as (a fresh
                                        // default, which JUCE never rounded): the raw value the voices play and
                                        // the entry the next save writes (a listener may already have flushed
                                        // the rounded value into it) take the stored value itself.
                                        if (entry.raw == nullptr || ! ombrix::isRestoredExactly (*entry.parameter, plain))
                                            return;

                                        entry.raw->store (plain);
                                        if (entryOf.empty())
                                            for (auto child : parameters.state)
                                                if (child.hasType (kParamType))
                                                    entryOf.emplace (child.getProperty (kIdProperty).toString(), child);
                                        if (const auto found = entryOf.find (entry.parameter->paramID); found != entryOf.end())
                                            found->second.setProperty (kValueProperty, (double) plain, nullptr); });
}

bool SoundState::isRestoreSuperseded (const StateAuthorityToken* token)
{
    // Putting a sound back is never superseded: it always runs to the end.
    if (token == nullptr || ! isStateTokenSuperseded (*token))
        return false;

    setRestoreStage (RestoreStage::stateAuthoritySuperseded, kSupersededMessage);
    return true;
}

void SoundState::abandonRestore()
{
    if (parameters.state.hasProperty (kLaneParamsMarker))
        parameters.state.removeProperty (kLaneParamsMarker, nullptr);

    ++stateRestoreCount;
    deferredStateLoadClear.triggerAsyncUpdate();
}

void SoundState::setRestoreStage (RestoreStage stage, const juce::String& message)
{
    const juce::ScopedLock sl (restoreStageLock);
    restoreStage = stage;
    restoreStageMessage = message;
}

RestoreStageRecord SoundState::getRestoreStage() const
{
    const juce::ScopedLock sl (restoreStageLock);
    return { restoreStage, restoreStageMessage };
}

//==============================================================================
bool SoundState::migrateModulationRoutes (const StateAuthorityToken* token)
{
    const auto targets = participants.fx->collectFxModulationTargets();

    for (int route = 1; route <= kNumModulationSlots; ++route)
    {
        const auto prefix = "MOD" + juce::String (route);
        auto* destinationParameter = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (prefix + "_DST"));

        if (destinationParameter == nullptr)
            continue;

        const auto lane = (int) parameters.state.getProperty (prefix + "_LANE", -1);
        const auto parameterId = parameters.state.getProperty (prefix + "_PARAM_ID").toString();
        const auto plan = ombrix::planRouteMigration (destinationParameter->getIndex(), lane, parameterId, targets);

        if (plan.destinationMoved)
        {
            setParameterValueClamped (parameters, prefix + "_DST", (float) plan.destinationId);

            if (isRestoreSuperseded (token))
                return false;
        }

        if (plan.laneTarget.has_value())
        {
            parameters.state.setProperty (prefix + "_LANE", plan.laneTarget->lane, nullptr);
            parameters.state.setProperty (prefix + "_PARAM_ID", plan.laneTarget->laneParameterId, nullptr);
            parameters.state.setProperty (prefix + "_DISPLAY", plan.laneTarget->displayText, nullptr);
        }

        if (isRestoreSuperseded (token))
            return false;
    }

    return true;
}
} // namespace OMBRIX::Processor
