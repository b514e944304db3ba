/*
    The records that Diver Uror's realtime DNA engines exchange with the
    coordinator, the material runtime, the preview service and the voices:
    an engine's descriptor and control specs, the block's control values with
    their mutation block, a note's description and one voice render's
    context, and the per-voice state arena every engine must fit.

    Control values are a fixed-size record copied by value (64 floats and the
    mutation block), so handing them to jobs, slots and voices never
    allocates. Descriptors are made once, with the engine, and never change.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace obdna
{
class Material;

//==============================================================================
/** Most controls an engine takes part in Diver Uror with (entries of RdnaControlValues). */
constexpr int kRdnaMaxControls = 64;

/** Bytes of one voice-state arena; an engine needing more is refused. */
constexpr std::size_t kRdnaVoiceArenaBytes = 4096;

/** Alignment of a voice-state arena in bytes; an engine needing more is refused. */
constexpr std::size_t kRdnaVoiceArenaAlign = 64;

/** Descriptor kind of an engine that renders every voice straight from the controls. */
constexpr std::int32_t kRdnaNativeVoiceEngine = 1;

/** Descriptor kind of an engine that renders voices from a shared material built on workers. */
constexpr std::int32_t kRdnaMaterialEngine = 0;

/** Control kinds: a render-time control reaches the voices only and never rebuilds a material. */
constexpr std::int32_t kRdnaRenderTimeControl = 0;

/** Control kinds: a structural control is never modulated; a change rebuilds urgently on every worker.
    Any kind other than these two is a material control. */
constexpr std::int32_t kRdnaStructuralControl = 3;

//==============================================================================
/** One control of an engine. */
struct RdnaControlSpec
{
    juce::String id;           ///< control id
    juce::String label;        ///< display label
    float minValue = 0.0f;     ///< plain minimum
    float maxValue = 1.0f;     ///< plain maximum
    float defaultValue = 0.0f; ///< plain default
    juce::StringArray choices; ///< labels of a choice control; empty for a continuous one
    std::int32_t kind = 0;     ///< kRdnaRenderTimeControl, kRdnaStructuralControl, or any other value for a material control
    juce::String unit;         ///< unit text shown after the value, may be empty
    bool integer = false;      ///< plain values are whole numbers

    /** The plain value as 0..1: a choice's index over (choices - 1), a continuous value over its range. */
    float toNormalised (float plain) const noexcept;

    /** The plain value of 0..1 (non-finite or negative as 0): a choice index, or a value of the range
        (rounded when integer). */
    float fromNormalised (float normalised) const noexcept;
};

/** A continuous control spec with its range, default and kind (no choices, no unit). */
inline RdnaControlSpec makeRdnaControlSpec (const juce::String& id, const juce::String& label, float minValue, float maxValue,
                                            float defaultValue, std::int32_t kind)
{
    RdnaControlSpec spec;
    spec.id = id;
    spec.label = label;
    spec.minValue = minValue;
    spec.maxValue = maxValue;
    spec.defaultValue = defaultValue;
    spec.kind = kind;
    return spec;
}

/** What an engine is and needs; owned by the engine and immutable after its construction. */
struct RdnaEngineDescriptor
{
    juce::String id;                         ///< engine id
    juce::String name;                       ///< display name
    std::int32_t kind = kRdnaMaterialEngine; ///< kRdnaNativeVoiceEngine or kRdnaMaterialEngine
    std::vector<RdnaControlSpec> controls;   ///< control i is entry i of every RdnaControlValues
    std::size_t voiceStateBytes = 0;         ///< per-voice state the engine needs, bytes
    std::size_t voiceStateAlign = 1;         ///< alignment of the per-voice state, bytes
    bool perVoiceModulation = false;         ///< per-voice sources may drive the controls
    bool supportsMutation = false;           ///< the engine applies Mutate and DNA Flux

    /** Index of the first control with that id, or -1. */
    int indexOfControl (const juce::String& controlId) const noexcept;
};

/** Index of the engine's morph position: the first control whose id ends with ".position" and that
    has no choices; -1 when there is none or the descriptor is null. */
int findPositionControl (const RdnaEngineDescriptor* descriptor) noexcept;

/** True when the engine's per-voice state fits one voice-state arena (at most 4096 bytes, alignment at most 64). */
inline bool fitsVoiceArena (const RdnaEngineDescriptor& descriptor) noexcept
{
    return descriptor.voiceStateBytes <= kRdnaVoiceArenaBytes && descriptor.voiceStateAlign <= kRdnaVoiceArenaAlign;
}

//==============================================================================
struct RdnaMutationBlock;

/** Mutates frameCount consecutive frames of frameSize samples in place; true when it changed them. */
using RdnaMutateFn = bool (*) (float* frames, int frameCount, int frameSize, const RdnaMutationBlock& block);

/** The mutation a material engine applies to the frames it builds. Zero-filled before it is filled,
    so the fields a mutation does not use are zero. */
struct RdnaMutationBlock
{
    RdnaMutateFn apply = nullptr;       ///< the mutation, or null for none
    std::int32_t mode = 0;              ///< mutation mode 0..7
    std::uint64_t seed = 0;             ///< mutation seed
    float amount = 0.0f;                ///< 0..1 (1 for DNA Flux)
    float density = 0.0f;               ///< SMF density 0..1
    float decay = 0.0f;                 ///< SMF decay 0..1
    float gain = 0.0f;                  ///< SMF gain 0..1
    float mutateAmount = 0.0f;          ///< amount of a nested Mutate pass (DNA Flux only)
    float mutateDensity = 0.0f;         ///< SMF density of the nested pass
    float mutateDecay = 0.0f;           ///< SMF decay of the nested pass
    float mutateGain = 0.0f;            ///< SMF gain of the nested pass
    std::int32_t mutateModePlusOne = 0; ///< mode of the nested pass plus one; 0 = no nested pass
    std::uint64_t mutateSeed = 0;       ///< seed of the nested pass
};

/** The control state of one oscillator (or one voice) as every Diver Uror part exchanges it. */
struct RdnaControlValues
{
    std::array<float, kRdnaMaxControls> values {}; ///< plain values in the order of the descriptor's controls
    std::int32_t count = 0;                        ///< valid entries of values (0..64)
    RdnaMutationBlock mutation;                    ///< empty when mutation.apply is null
};

/** The note a voice starts to render. */
struct RdnaNoteInfo
{
    std::int32_t midiNote = 60;                  ///< MIDI note number
    float velocity = 1.0f;                       ///< 0..1
    std::uint32_t voiceSeed = 0;                 ///< distinct per voice and unison sub-voice
    const RdnaControlValues* controls = nullptr; ///< the values in force for this voice
};

/** The oscillator's phase warp: the warped phase (0..1) of a phase in cycles for a mode and amount. */
using RdnaWarpPhaseFn = float (*) (float phase, int mode, float amount) noexcept;

/** How many times wider a warp mode and amount make the spectrum (1 for no warp). */
using RdnaWarpBandwidthFn = float (*) (int mode, float amount) noexcept;

/** One call's description of a voice render. Within a call the weight of the current material at
    sample n is min (1, (fadePosition + n + 1) / fadeLength), the fading one gets the rest; the same
    holds for the DNA Flux pair. A native-voice engine reads only frequency, frequencyHeld, sampleRate,
    controls and voiceControls. */
struct RdnaRenderContext
{
    const float* frequency = nullptr;             ///< per-sample oscillator frequency in Hz (only frequency[0] when frequencyHeld)
    bool frequencyHeld = false;                   ///< every sample of the call has frequency[0]'s frequency
    double sampleRate = 48000.0;                  ///< rate the voice renders at, Hz
    const RdnaControlValues* controls = nullptr;  ///< the voice's own values when voiceControls, else the block's
    std::int32_t midiNote = 60;                   ///< as in RdnaNoteInfo
    float velocity = 1.0f;                        ///< as in RdnaNoteInfo
    std::uint32_t voiceSeed = 0;                  ///< as in RdnaNoteInfo
    const Material* material = nullptr;           ///< current material (material engines)
    const Material* fadingMaterial = nullptr;     ///< material being faded out, or null
    std::int32_t fadePosition = 0;                ///< crossfade samples done at this call's first sample
    std::int32_t fadeLength = 1;                  ///< crossfade length in samples, at least 1
    bool voiceControls = false;                   ///< controls are this voice's own (per-voice modulation)
    const float* phaseModulation = nullptr;       ///< per-sample phase offset in cycles, or null
    RdnaWarpPhaseFn warpPhase = nullptr;          ///< the warp mode's phase function, or null
    RdnaWarpBandwidthFn warpBandwidth = nullptr;  ///< the warp's spectrum widening, or null
    std::uint32_t warpMode = 0;                   ///< warp mode, 0 = off
    const float* warpAmount = nullptr;            ///< per-sample warp amount; warping needs warpPhase, warpMode and this
    const Material* fluxMaterial = nullptr;       ///< current DNA Flux material, or null
    const Material* fluxFadingMaterial = nullptr; ///< DNA Flux material being faded out, or null
    std::int32_t fluxFadePosition = 0;            ///< as fadePosition, for the DNA Flux pair
    std::int32_t fluxFadeLength = 1;              ///< as fadeLength, at least 1
    const float* fluxMix = nullptr;               ///< per-sample mix 0..1 towards the DNA Flux output; null = none

    /** The oscillator frequency at a sample of the call, in Hz. */
    float frequencyAt (int sample) const noexcept { return frequency[frequencyHeld ? 0 : sample]; }
};

//==============================================================================
/** One voice-state arena: the only place an engine keeps a voice's state. Each voice owns two per
    oscillator, so it can finish the previous engine in one while it starts the new one in the other. */
struct alignas (kRdnaVoiceArenaAlign) RdnaVoiceArena
{
    std::array<std::byte, kRdnaVoiceArenaBytes> bytes {};

    /** Zero-fills the arena, as it is before every initVoice. */
    void clear() noexcept { bytes.fill (std::byte { 0 }); }

    /** The start of the arena, to hand to initVoice and renderVoice. */
    void* data() noexcept { return bytes.data(); }
};
} // namespace obdna
