/*
    The records that carry one oscillator's Diver Uror engine from its
    activation on the message thread to the voices on the audio thread.

    An RdnaEngineInstance is built completely on the message thread (engine
    created, runtimes started, initial material built) and then owned by
    exactly one side at a time: the coordinator's pending hand-over, the
    audio thread's RdnaAudioSlot (active, then fading), the retired
    hand-back, and finally the message thread again, which deletes it.

    RdnaOscOutput is what the voices render from in the current sub-block;
    the audio thread rewrites it every block (and every sub-block for the
    material fields). Voices tell instances apart by their serial, never by
    address, so an address reused by a later instance cannot be mistaken
    for an engine a voice still holds state for.
*/
#pragma once

#include "engine/forge/RdnaEngine.h"
#include "engine/forge/RdnaMaterialRuntime.h"

#include <cstdint>
#include <memory>

namespace obfl
{
/** One oscillator's Diver Uror slot as the state tree holds it. */
struct RdnaSlotState
{
    bool live = false;
    juce::String engineId;
    std::int32_t controlCount = 0;
    bool dnaFlux = false;
};

/** One activated engine of one oscillator. */
struct RdnaEngineInstance
{
    std::uint64_t serial = 0; ///< 1 for the coordinator's first instance
    juce::String engineId;
    std::unique_ptr<obdna::Engine> engine;
    obdna::MaterialEngine* materialEngine = nullptr;         ///< engine as a material engine, or null
    obdna::NativeVoiceEngine* nativeEngine = nullptr;        ///< engine as a native-voice engine, or null
    std::unique_ptr<obdna::RdnaMaterialRuntime> runtime;     ///< material engines only
    std::unique_ptr<obdna::RdnaMaterialRuntime> fluxRuntime; ///< the DNA Flux variant, or null
    obdna::RdnaControlValues initialControls;
    double sampleRate = 48000.0;
    std::int32_t positionIndex = -1;
    std::uint64_t idHash = 0; ///< hashEngineId (engineId)

    /** The engine's descriptor. */
    const obdna::RdnaEngineDescriptor& descriptor() const noexcept { return engine->descriptor(); }

    /** Runtimes stop (joining their workers) and go before the engine they build for. */
    ~RdnaEngineInstance()
    {
        fluxRuntime.reset();
        runtime.reset();
    }
};

/** The fixed address that, placed in the hand-over, tells the audio thread to drop an oscillator's
    instance; never an instance itself. */
RdnaEngineInstance* rdnaRemoveMarker() noexcept;

/** The audio thread's ownership of one oscillator's instances. */
struct RdnaAudioSlot
{
    std::unique_ptr<RdnaEngineInstance> activeInstance;
    std::unique_ptr<RdnaEngineInstance> fadingInstance; ///< the replaced or removed one, while voices fade it out
    std::int32_t retireCountdown = 0;                   ///< samples the fading instance must still live
    obdna::RdnaControlValues controls;                  ///< this block's values
    obdna::RdnaControlValues fadingControls;            ///< the fading instance's values of its last block
};

/** What the voices render one oscillator from. */
struct RdnaOscOutput
{
    RdnaEngineInstance* instance = nullptr; ///< the active instance; null: the oscillator is not live
    const obdna::RdnaControlValues* controls = nullptr;
    const obdna::Material* material = nullptr;
    const obdna::Material* fadingMaterial = nullptr;
    std::int32_t fadePosition = 0;
    std::int32_t fadeLength = 1;
    std::int32_t blockOffset = 0;                               ///< offset in the block of the sub-block the material fields are for
    RdnaEngineInstance* previousInstance = nullptr;             ///< the fading-out instance (with or without an active one), or null
    const obdna::RdnaControlValues* previousControls = nullptr; ///< the fading instance's last values
    const obdna::Material* fluxMaterial = nullptr;
    const obdna::Material* fluxFadingMaterial = nullptr;
    std::int32_t fluxFadePosition = 0;
    std::int32_t fluxFadeLength = 1;
    bool voiceModulation = false; ///< voices apply their own per-voice Diver Uror modulation
};
} // namespace obfl
