/*
    The init sound: every parameter at its default, the envelopes in their
    first mode without shapes, both oscillators on a Forge snapshot of four
    "Classic Saw" corners, no stored layouts, wavetable identities,
    generated tables or samples, an empty FX chain, no Mutate state, the
    default macro labels, no Note DNA locks and the name "Init".

    Unlike a load it edits the live tree in place, step by step, under the
    state authority as an init, with one undo step back to the sound before
    it; what sounds when it starts fades out first, as under a load. It checks at fixed points that no newer state operation superseded
    it; whenever it stops, early or at the end, the processor brings the
    engine in line with whatever the tree then holds, so a stopped init
    never leaves the engine playing a sound the tree no longer describes.
*/
#include "processor/state/PresetManager.h"

#include "engine/forge/ForgeSnapshot.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/VavavovuzModuleStates.h"
#include "processor/fx/VavavovuzState.h"
#include "processor/TarnwickAudioProcessor.h"

namespace OMBRIX::Processor
{
using namespace OMBRIX::Forge;

namespace
{
const char* const kModeSwitches[] = { "AMP_MODE_SWITCH", "FILTER_MODE_SWITCH", "MOD1_MODE_SWITCH", "MOD2_MODE_SWITCH" };
const char* const kShapeProperties[] = { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" };
const char* const kOscillatorLayoutProperties[] = { "OSC1_PRISM_UI_JSON", "OSC2_PRISM_UI_JSON", "OSC1_WT_STABLE_ID",
                                                    "OSC2_WT_STABLE_ID", "OSC1_WT_CONTENT_HASH", "OSC2_WT_CONTENT_HASH" };
const char* const kMutateProperties[] = { "OSC1_IS_MUTATED", "OSC2_IS_MUTATED", "OSC1_MUTATE_SRC_TABLE",
                                          "OSC2_MUTATE_SRC_TABLE", "OSC1_MUTATE_SEED", "OSC2_MUTATE_SEED" };

juce::String initForgeJson()
{
    ForgeSnapshot snapshot;
    snapshot.presetName = "Init";
    snapshot.xyPadX = 0.5f;
    snapshot.xyPadY = 0.5f;

    for (auto& corner : snapshot.corners)
        corner.recipe = "Classic Saw";

    return juce::JSON::toString (snapshot.toJson());
}

void removeFirstChildOfType (juce::ValueTree& tree, const char* type)
{
    const auto child = tree.getChildWithName (type);

    if (child.isValid())
        tree.removeChild (child, nullptr);
}
} // namespace

void PresetManager::setParameterToPlainZero (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId)
{
    auto* parameter = parameters.getParameter (parameterId);

    if (parameter == nullptr)
        return;

    // 0 when the range holds it; else the value of the range nearest 0.
    const auto& range = parameter->getNormalisableRange();
    const auto plain = range.start > 0.0f ? range.start : juce::jmin (range.end, 0.0f);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

void PresetManager::removeFxChainChildren (juce::ValueTree& tree)
{
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);

        if (child.hasType ("VavavovuzChain") || child.hasType ("VavavovuzModuleStates") || child.hasType ("VavavovuzUI"))
            tree.removeChild (i, nullptr);
    }
}

bool PresetManager::loadInitPreset()
{
    auto* processor = findProcessor();
    StateAuthorityToken token;

    if (processor != nullptr)
    {
        token = processor->getSoundState().beginStateTransaction (StateAuthority::OperationKind::initPreset);

        if (! token.isGranted())
            return false;

        processor->getSoundState().getUndoHistory().pushCheckpoint();

        // A sound that sounds when the init replaces it fades out first, as under a load; a chain that
        // rings is faded too, since the init takes every module out.
        const auto* engine = processor->getFxRack().getFxEngine();
        processor->getSoundState().fadeOutBeforeReplacing (engine != nullptr && engine->getNumModules() > 0);
    }

    const auto superseded = [&]
    { return processor != nullptr && ! processor->getSoundState().isStateTokenCurrent (token); };
    auto resynchronised = false;

    // Every stop resynchronises the engine with the tree as far as the init got.
    const auto stop = [&]
    {
        if (! resynchronised && onStateReplaced)
            onStateReplaced();

        // The faded chain plays again however the init ends, once what it queued has run.
        if (processor != nullptr)
        {
            processor->getSoundState().releaseFadedChain();
            processor->getSoundState().endStateTransaction (token);
        }

        return false;
    };

    for (auto* parameter : treeState.processor.getParameters())
    {
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

        if (superseded())
            return stop();
    }

    for (const auto* id : kModeSwitches)
    {
        setParameterToPlainZero (treeState, id);

        if (superseded())
            return stop();
    }

    auto live = treeState.state;

    for (const auto* property : kShapeProperties)
        live.removeProperty (property, nullptr);

    const auto forgeJson = initForgeJson();
    live.setProperty ("OSC1_FORGE_JSON", forgeJson, nullptr);
    live.setProperty ("OSC2_FORGE_JSON", forgeJson, nullptr);

    for (const auto* property : kOscillatorLayoutProperties)
        live.removeProperty (property, nullptr);

    removeFirstChildOfType (live, "GeneratedWavetables");
    removeFirstChildOfType (live, "SampleAssets");

    auto* fxEngine = processor != nullptr ? processor->getFxRack().getFxEngine() : nullptr;

    if (fxEngine != nullptr)
        while (fxEngine->getNumModules() > 0 && fxEngine->getSlot (0).id.isNotEmpty())
            fxEngine->removeModule (fxEngine->getSlot (0).id);

    removeFxChainChildren (live);
    live.appendChild (Vavavovuz::makeDefaultVavavovuzChainState(), nullptr);
    live.appendChild (Vavavovuz::makeDefaultVavavovuzUiState(), nullptr);

    Vavavovuz::captureModuleStates ({ treeState, fxEngine });

    for (const auto* property : kMutateProperties)
        live.removeProperty (property, nullptr);

    for (int n = 1; n <= 8; ++n)
        live.setProperty ("MACRO" + juce::String (n) + "_LABEL", "MACRO " + juce::String (n), nullptr);

    if (processor != nullptr)
    {
        if (superseded() || ! processor->getNoteDnaLockStore().clearAllLocks (nullptr) || superseded())
            return stop();
    }

    live.setProperty ("uiPresetName", "Init", nullptr);

    if (onStateReplaced)
        onStateReplaced();

    resynchronised = true;

    if (superseded())
        return stop();

    currentPreset = {};
    currentPreset.name = "Init";
    currentPreset.sourceType = ombrix::PresetSourceType::User;

    const auto copy = treeState.copyState();
    history.push (copy, "Init");
    dirtyState.setBaseline (copy);
    dirtyState.setCurrent (copy);
    sendChangeMessage();

    if (processor != nullptr)
    {
        processor->getSoundState().releaseFadedChain();
        processor->getSoundState().endStateTransaction (token);
    }

    return true;
}
} // namespace OMBRIX::Processor
