/*
    FxRack: the processor's FX chain and what hangs off it. It owns the FX
    engine (VavavovuzEngine) and edits its chain as the ModularFXEngine the
    FX panel is handed, the EQ analyser service, the latency reporter, the
    EQ lanes' parameter bindings and the FX lane registry whose instance and
    route entries the audio thread reads. Its EQ instances keep five things
    consistent: the chain Slot and ModuleState, the registry's instance
    entry, the analyser slot of the lane, the EQ module's own analyser
    binding and the routes aimed at the EQ's bands (which it finds through
    the modulation routes' slot ids, asked through FxRouteKeys). It also
    carries the FX steps of saving and restoring the sound.

    Threads. Everything is for the message thread, except prepareToPlay (the
    host's prepare call) and the engine, the lane bindings and the registry,
    which the audio callback reads through their accessors without a lock.
*/
#pragma once

#include "engine/fx/FxLaneRegistry.h"
#include "engine/fx/ModularFXEngine.h"
#include "engine/fx/OmbrixEQAnalyzerService.h"
#include "platform/MessageThreadTicks.h"
#include "processor/fx/FxLatencyReporter.h"
#include "processor/fx/OeqLaneBindings.h"
#include "processor/fx/VavavovuzModuleStates.h"
#include "processor/modulation/ModulationSlotIds.h"
#include "processor/state/SoundStateParticipants.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace OMBRIX::Processor
{
class ParameterLayoutTables;
}
namespace Vavavovuz
{
class VavavovuzEngine;
}

namespace OMBRIX::DSP
{
class OmbrixEQ;
}

namespace Vavavovuz
{
/** What the FX rack reads of the modulation routes: each route slot's parameter ids and the state keys of
    its EQ binding, to clear and label the routes aimed at an EQ instance. The modulation routes, which are
    built from the rack, implement it; their owner connects them to the rack once both are built. */
class FxRouteKeys
{
public:
    virtual ~FxRouteKeys() = default;

    /** The slot parameter ids and the state keys of every route. */
    virtual const OMBRIX::Processor::ModulationSlotIdTable& getSlotIds() const noexcept = 0;
};

class FxRack : public Vavavovuz::ModularFXEngine,
               public OMBRIX::Processor::SoundStateParticipants::FxSteps
{
public:
    /** Works on the processor (latency, callback lock) and its parameter tree and tells the editor through
        the broadcaster; snapshotParameters refills the engine settings after a module state change. None of
        them is touched until the first call. */
    FxRack (juce::AudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters,
            juce::ChangeBroadcaster& editorNotifier, std::function<void()> snapshotParameters);
    ~FxRack() override;

    /** Connects the routes whose keys the EQ instances' edits and the route labels read; once, before any
        call but the constructor's. */
    void connectRoutes (const FxRouteKeys& routesToAsk) noexcept { routes = &routesToAsk; }

    /** Creates the engine under the processor's callback lock, follows its latency and writes the chain's
        state children; once, in the processor's constructor. */
    void createEngine();

    /** Points each EQ lane row at its lane parameter; once, before the first snapshot. */
    void bindOeqLaneParameters (const OMBRIX::Processor::ParameterLayoutTables& tables);

    /** Prepares the engine, reports its latency and sets the analyser's rate; the host's prepare call. */
    void prepareToPlay (const juce::dsp::ProcessSpec& spec);

    //==============================================================================
    // Chain edits, forwarded to the engine. Each is one undo step that also writes "VavavovuzChain" from
    // the engine's slot table, so a save, an undo and a preset load see the chain the engine plays.

    /** Open and close the undo step of a chain edit; set by the owner, either may be empty. */
    std::function<void (const juce::String& label)> beginChainEdit;
    std::function<void()> endChainEdit;

    juce::String addModule (int position, const juce::String& typeName) override;

    /** Adds a module of the type at the position on the preferred lane when it is free (else the lowest free
        one); its id, or empty when the chain is full or the type unknown. */
    juce::String addModuleAt (int position, const juce::String& typeName, int preferredLane);

    void removeModule (const juce::String& moduleId) override;
    void moveModule (int fromPosition, int toPosition) override;
    void setModuleBypassed (const juce::String& moduleId, bool shouldBeBypassed) override;
    void syncChain() override;

    /** The FX engine, for the chain's lookups (active instances, the first Chorus or Phaser, the EQ on a
        lane) and the audio callback's render; null before createEngine. */
    Vavavovuz::VavavovuzEngine* getFxEngine() const noexcept { return fxEngine.get(); }

    /** The EQ analyser service, whose slots the EQ instances of the chain bind to. */
    OMBRIX::DSP::OmbrixEQAnalyzerService& getEqAnalyzer() noexcept { return eqAnalyzer; }

    /** The FX lane registry whose route entries the audio thread reads. */
    Vavavovuz::FxLaneRegistry& getFxLaneRegistry() noexcept { return fxLaneRegistry; }
    const Vavavovuz::FxLaneRegistry& getFxLaneRegistry() const noexcept { return fxLaneRegistry; }

    /** The EQ lanes' parameter bindings, which the audio callback's snapshot reads. */
    Vavavovuz::OeqLaneBindings& getOeqLaneBindings() noexcept { return oeqLaneBindings; }

    //==============================================================================
    // EQ instances and the analyser slots the EQ panel drives

    /** Adds an EQ instance's Slot at the position on the free lane, registers it and binds its analyser
        slot; its id, or empty when the lane is taken, the chain is full or the registry refuses it. */
    juce::String insertOeqInstance (int position, int lane);

    /** Removes the instance: its analyser slot, the EQ destinations of the routes aimed at it, its registry
        entry and its Slot and ModuleState. False for an id not exactly once in the state. */
    bool removeOeqInstance (const juce::String& instanceId);

    /** Moves the instance's Slot to the position and the instance to the free lane; its routes follow. */
    bool moveOeqInstance (const juce::String& instanceId, int position, int newLane);

    /** The instance's analyser binding: slot (its lane), owner (its serial), token (the generation). */
    bool resolveOeqAnalyzerSlot (const juce::String& instanceId, int& slot, std::uint64_t& owner, std::uint64_t& token) const;

    /** Binds the module and its analyser slot to the instance; clears the module's binding when the id
        does not resolve. */
    bool bindOeqAnalyzerForPanel (OMBRIX::DSP::OmbrixEQ& module, const juce::String& instanceId);

    /** The panel's switches of the instance's analyser slot; false unless the slot is bound to it. */
    bool setOeqAnalyzerEnabled (const juce::String& instanceId, bool enabled);
    bool setOeqAnalyzerVisible (const juce::String& instanceId, int visibleCount);
    bool setOeqAnalyzerBypassed (const juce::String& instanceId, bool bypassed);

    /** The latest analyser frame of the instance's active slot. */
    bool readOeqAnalyzerFrame (const juce::String& instanceId, OMBRIX::DSP::OeqAnalyzerFrame& frame) const;

    //==============================================================================
    // The FX steps of saving and restoring the sound (SoundStateParticipants::FxSteps)

    /** Before a save: stores every FX module's state in the tree's FX chain children. */
    void captureFxModuleStates() override;

    /** Before a save: rewrites the labels of the routes aimed at an EQ band from the registry. */
    void refreshOeqRouteLabels() override;

    /** Around every state-changing operation: the lane registry's update hold, which keeps the audio
        thread on its last good routes, taken and released. */
    void beginFxLaneUpdate() override { fxLaneRegistry.beginUpdate(); }
    void endFxLaneUpdate() override { fxLaneRegistry.endUpdate(); }

    /** On the incoming tree: makes each lane's EQ entries complete and legal. */
    void reconcileOeqLaneParams (juce::ValueTree& state) override;

    /** A state from before the FX lanes that has a chain: seeds each slot's lane from the global FX parameters. */
    void seedLaneParamsFromLegacy() override;

    /** A state from before the FX chain: the six-module legacy chain, its lanes seeded from the globals. */
    void installLegacyFxChain() override;

    /** Whether the chain the tree asks for has another structure than the engine's. */
    bool changesChainStructure (const juce::ValueTree& incoming) const override;

    /** Rebuilds the engine's chain from "VavavovuzChain" and applies the saved module states; the chain
        and the bay's cards then name each module by the id the engine gave it. */
    void rebuildFxChainFromState() override;

    /** The modulation targets of the current chain; empty before createEngine. */
    std::vector<Vavavovuz::FxModTarget> collectFxModulationTargets() const override;

    /** The parameter state, the FX engine and the parameter snapshot, for the FX chain's state operations. */
    Vavavovuz::ModuleStateContext fxModuleStateContext();

private:
    /** After a rebuild: "VavavovuzChain" and the cards of "VavavovuzUI" take the engine's module ids (the
        rebuild gives every module a new one), so the tree, the engine and the saved module states agree. */
    void adoptEngineModuleIds();
    void editChain (const juce::String& label, const std::function<void (Vavavovuz::VavavovuzEngine&)>& edit);
    bool setOeqAnalyzerFlag (const juce::String& instanceId, bool bypassedFlag, bool value);
    void clearStaleOeqRouteLabel (const juce::Identifier& paramIdKey, const juce::Identifier& displayKey);
    float readParameter (const juce::String& parameterId) const;
    const OMBRIX::Processor::ModulationSlotIdTable& routeSlotIds() const noexcept;

    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    juce::ChangeBroadcaster& editorNotifier;
    std::function<void()> snapshotParameters;
    const FxRouteKeys* routes = nullptr;

    OMBRIX::DSP::OmbrixEQAnalyzerService eqAnalyzer;
    std::unique_ptr<Vavavovuz::VavavovuzEngine> fxEngine;
    std::unique_ptr<OMBRIX::Platform::MessageThreadTicks> fxEngineTicks; ///< the engine's clock while an edit is under way
    Vavavovuz::FxLatencyReporter fxLatencyReporter { processor };
    Vavavovuz::OeqLaneBindings oeqLaneBindings;
    Vavavovuz::FxLaneRegistry fxLaneRegistry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxRack)
};
} // namespace Vavavovuz
