/*
    The interfaces of Diver Uror's realtime DNA engines.

    An engine (obdna::Engine) renders one oscillator's voices block by block
    on the audio thread. It is one of two kinds, which its descriptor names
    and a run-time type test confirms:

    - A native-voice engine (NativeVoiceEngine) gets the block's control
      values once per block (setControls) and renders every voice from a
      small per-voice state.
    - A material engine (MaterialEngine) splits the work into an expensive
      shared Material, built away from the audio thread by MaterialBuilders
      on worker threads (see RdnaMaterialRuntime), and a cheap per-voice
      render that reads the current material and crossfades from the one it
      replaces.

    Order of calls. Per voice: initVoice on a zero-filled arena, then
    renderVoice any number of times in chunks of at most 64 samples; a
    native-voice engine's setControls precedes every block's renders. Per
    material runtime: createMaterial 14 times, createBuilder once for the
    initial build, createBuilder once per worker, build any number of times,
    then the destructors.

    Threads. initVoice, renderVoice and setControls run on the audio thread
    (or on the preview thread, on an engine of the preview's own) and must
    not allocate, lock or wait. build and renderPreview may allocate and take
    as long as they need, so each first checks isRealtimeSection() and does
    nothing when it is set. Engines, materials and builders are owned by
    whoever created them.
*/
#pragma once

#include "engine/forge/RdnaRecords.h"

#include <memory>

namespace obdna
{
/** Engine-specific shared state of a material engine (prepared tables and the like). */
class Material
{
public:
    virtual ~Material() = default;
};

class Engine
{
public:
    virtual ~Engine() = default;

    /** The engine's descriptor; constant and valid for the engine's lifetime. */
    virtual const RdnaEngineDescriptor& descriptor() const noexcept = 0;

    /** Initialises a voice's state in a zero-filled arena of at least descriptor().voiceStateBytes. */
    virtual void initVoice (void* voiceState, const RdnaNoteInfo& note) noexcept = 0;

    /** Writes numSamples mono samples of one voice into output (overwriting). */
    virtual void renderVoice (const RdnaRenderContext& context, void* voiceState, float* output, int numSamples) noexcept = 0;
};

class NativeVoiceEngine : public Engine
{
public:
    /** The oscillator's control values for the coming block of numSamples at sampleRate (Hz). */
    virtual void setControls (const RdnaControlValues& values, double sampleRate, int numSamples) noexcept = 0;
};

class MaterialBuilder
{
public:
    virtual ~MaterialBuilder() = default;

    /** Fills the target completely from the values, applying their mutation when its apply is set.
        Worker threads (and once the message thread when a runtime starts); nothing while isRealtimeSection(). */
    virtual void build (const RdnaControlValues& values, Material& target) = 0;

    /** Renders frameCount single-cycle frames of frameLength samples, frame i at morphPositions[i]
        clamped to 0..1, one after another into output; false on failure (and while isRealtimeSection()). */
    virtual bool renderPreview (const RdnaControlValues& values, const float* morphPositions, int frameCount,
                                int frameLength, float* output) = 0;
};

class MaterialEngine : public Engine
{
public:
    /** A new, empty material owned by the caller. */
    virtual std::unique_ptr<Material> createMaterial() = 0;

    /** A new builder owned by the caller. */
    virtual std::unique_ptr<MaterialBuilder> createBuilder() = 0;
};
} // namespace obdna
