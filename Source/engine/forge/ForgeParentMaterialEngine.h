/*
    obdna::forge::ForgeParentMaterialEngine: Diver Uror's material engine for
    one Forge parent ("donor"), so that any Forge recipe plays as a live
    oscillator whose recipe parameters move while notes sound.

    The donor's generator graph becomes the engine's sound source; its
    parameters become the engine's controls after a material position and a
    key level compensation. A material (ForgeRangeMaterial) is a 32-frame
    table of the graph across its whole morph range, each frame stored at 11
    band-limited levels (level j keeps harmonics 1 .. 1024 >> j) with a gain
    per level; builders (ForgeBuilder) make them on the material runtime's
    workers. A voice reads the current material at its own phase, choosing
    the two levels whose harmonics fit below Nyquist and blending them,
    gliding its position linearly across each call, and crossfades from a
    fading material and towards a DNA Flux material when the context gives
    them.

    The donor registry is the Forge parent table: a donor is named by its
    stable id; rows served by a native engine are excluded.

    Threads. createForgeParentEngine builds and destroys a generator graph:
    message or background thread only. initVoice and renderVoice run on the
    audio thread, read the engine and the materials, and write only the
    voice state and the output.
*/
#pragma once

#include "engine/forge/RdnaEngine.h"
#include "engine/generators/ForgeParentTables.h"
#include "engine/generators/IGenerator.h"

#include <array>
#include <memory>
#include <vector>

namespace obdna::forge
{
/** Frames of a range material, across the donor's morph range (frame f at position f / 31). */
constexpr int kForgeMaterialFrames = 32;

/** Band-limited levels of each frame. */
constexpr int kForgeMaterialLevels = 11;

/** Samples of the full frames the builder renders. */
constexpr int kForgeFrameSamples = 2048;

/** Floats one frame's 11 levels with their guard points take. */
constexpr int kForgeFrameFloats = 6184;

/** Most controls of an engine (donor parameters + 2). */
constexpr int kMaxEngineParams = 64;

/** A donor of the registry: a row of the Forge parent table. */
using ForgeDonorRecord = OMBRIX::Generators::ForgeParentSpec;

/** The row whose stable id is exactly the name, or null. */
const ForgeDonorRecord* findForgeDonor (const juce::String& donorName) noexcept;

/** True when the donor is served by a native engine and refused as a material engine. */
inline bool isExcludedDonor (const ForgeDonorRecord& donor) noexcept { return donor.nativeEngine != 0; }

/** True when a builder keeps the donor's generator between builds (its graph caches a whole table). */
inline bool donorKeepsGenerator (const ForgeDonorRecord& donor) noexcept { return donor.cachedFrameMode != 0; }

/** True when the donor's parameters are structural controls. */
inline bool donorHasStructuralParameters (const ForgeDonorRecord& donor) noexcept { return donor.controlClass != 0; }

/** Samples of level j (0..10): min (4096 >> j, 2048). */
constexpr int forgeLevelLength (int level) noexcept { return (4096 >> level) < 2048 ? (4096 >> level) : 2048; }

/** Offset of level j's table inside a frame. */
int forgeLevelOffset (int level) noexcept;

//==============================================================================
/** One donor parameter exposed as an engine control. */
struct ForgeAdapterControl
{
    int legacyId = 0;      ///< the generator's parameter id
    juce::String key;      ///< the generator's parameter key, may be empty
    juce::String stableId; ///< the key, or an identity made from the label
    juce::String controlId;
    juce::String label;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float defaultValue = 0.0f;
};

/** The label's ASCII words joined in lower camel case ("Sim Rate (Pitch)" gives "simRatePitch"). */
juce::String makeStableIdentity (const juce::String& label);

/** The adapters of a donor's parameters, or false with the reason in error. */
bool buildForgeAdapterControls (const juce::String& donorName, const std::vector<OMBRIX::Generators::ParamInfo>& parameters,
                                std::vector<ForgeAdapterControl>& adapters, juce::String& error);

//==============================================================================
/** The material: 32 frames × 11 band-limited levels with guard points, and a gain per frame and level. */
class ForgeRangeMaterial final : public Material
{
public:
    ForgeRangeMaterial();

    /** The level table of frame f, level j: entry 0 = sample n - 1, entries 1..n = samples, then samples 0, 1, 2. */
    float* levelTable (int frame, int level) noexcept;
    const float* levelTable (int frame, int level) const noexcept;

    float& gain (int frame, int level) noexcept { return gains[(size_t) (frame * kForgeMaterialLevels + level)]; }
    float gain (int frame, int level) const noexcept { return gains[(size_t) (frame * kForgeMaterialLevels + level)]; }

private:
    std::vector<float> levels;
    std::vector<float> gains;
};

/** The level pair and weight for a read frequency g in Hz at Nyquist nyquist. */
struct ForgeLevelChoice
{
    int level = 0;
    int level2 = 0;
    float weight = 1.0f; ///< weight of level; level2 gets the rest
};

/** A voice's state in its arena. */
struct ForgeVoiceState
{
    double phase;   ///< 0..1
    float position; ///< material position reached at the end of the last call
    std::int32_t positionValid;
    float lastPhaseOffset;
    std::int32_t lastPhaseOffsetValid;
    float levelsNyquist;   ///< Nyquist in Hz of the last call's level pair
    float levelsFrequency; ///< read frequency in Hz of the last call's level pair
    ForgeLevelChoice levels;
    std::int32_t levelsValid;
    double increment;         ///< phase increment in cycles per sample of incrementFrequency at incrementRate
    double incrementRate;     ///< sample rate in Hz the increment was made for; 0 where none was
    float incrementFrequency; ///< frequency in Hz the increment was made for
};

/** The value of a material at position p, levels l and l2 blended by w (1 = l alone), phase r. */
float forgeMaterialValue (const ForgeRangeMaterial& material, float position, int level, int level2, float weight, float phase) noexcept;

ForgeLevelChoice chooseForgeLevels (float nyquist, float readFrequency) noexcept;

/** A voice's phase over numSamples samples at one increment (cycles per sample): each sample takes
    (float) phase, then the phase adds the increment and at 1 or more drops its whole cycles. Returns
    the phase after the last sample; the phases are those of that sum taken sample by sample, to the bit. */
double advanceForgePhase (double phase, double increment, float* phases, int numSamples) noexcept;

//==============================================================================
class ForgeParentMaterialEngine final : public MaterialEngine
{
public:
    ForgeParentMaterialEngine (const ForgeDonorRecord& donor, std::vector<ForgeAdapterControl> adapters);

    const RdnaEngineDescriptor& descriptor() const noexcept override { return engineDescriptor; }
    void initVoice (void* voiceState, const RdnaNoteInfo& note) noexcept override;
    void renderVoice (const RdnaRenderContext& context, void* voiceState, float* output, int numSamples) noexcept override;
    std::unique_ptr<Material> createMaterial() override;
    std::unique_ptr<MaterialBuilder> createBuilder() override;

    /** The donor's registry row. */
    const ForgeDonorRecord& getDonor() const noexcept { return donor; }

    /** Donor parameter i as control 2 + i. */
    const std::vector<ForgeAdapterControl>& getAdapters() const noexcept { return adapters; }

private:
    const ForgeDonorRecord& donor;
    std::vector<ForgeAdapterControl> adapters;
    RdnaEngineDescriptor engineDescriptor;

    JUCE_DECLARE_NON_COPYABLE (ForgeParentMaterialEngine) // the descriptor cache keeps one until the program ends
};

/** The engine of a donor, or null with the reason in error (unknown donor, excluded donor, a donor
    graph that is the Sine fallback, unusable parameters, choice labels that disagree with a range). */
std::unique_ptr<Engine> createForgeParentEngine (const juce::String& donorName, juce::String& error);
} // namespace obdna::forge
