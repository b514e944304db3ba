/*
    obdna::forge::ForgeBuilder: the material builder of a Forge parent
    engine. A build drives the donor's generator graph with the donor
    parameters of the controls, renders 32 frames across the graph's morph
    range, optionally mutates them (the controls' mutation block), conditions
    each (DC removal, RMS normalisation to 0.2, a soft knee above 0.98) and
    splits each frame by FFT into the 11 band-limited levels of a
    ForgeRangeMaterial, lifting each narrower level by the energy it lost
    (up to 8 times) raised to the key level compensation.

    It also renders plain single-cycle previews (neither band-limited nor
    level-compensated) for the Diver Uror panels.

    A builder is used by one thread at a time (a runtime worker or the
    preview thread). It keeps its generator graph between calls for donors
    that cache a whole table, setting only the parameters that changed; other
    donors get a fresh graph on every call. Both operations refuse to run
    while the calling thread is in a realtime section.
*/
#pragma once

#include "engine/forge/ForgeParentMaterialEngine.h"
#include "platform/RealtimeFft.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace obdna::forge
{
/** Conditions a 2048-sample frame in place: mean removed, RMS brought to 0.2 (at most ×8, only when above
    0.001), and every sample above 0.98 in magnitude bent by a tanh knee. */
void conditionForgeFrame (float* frame) noexcept;

class ForgeBuilder final : public MaterialBuilder
{
public:
    explicit ForgeBuilder (const ForgeParentMaterialEngine& engine);
    ~ForgeBuilder() override;

    void build (const RdnaControlValues& values, Material& target) override;
    bool renderPreview (const RdnaControlValues& values, const float* morphPositions, int frameCount, int frameLength,
                        float* output) override;

    /** Generator graphs created so far (for tests of the keep-or-recreate rule). */
    int getGeneratorCreations() const noexcept { return generatorCreations; }

private:
    void createGenerator();
    void applyDonorParameters (const RdnaControlValues& values);
    void renderConditionedFrame (float morph);
    void renderMutatedTable (const RdnaControlValues& values);
    void buildForgeRangeFrame (ForgeRangeMaterial& material, int frame, float exponent) noexcept;

    const ForgeParentMaterialEngine& engine;
    std::unique_ptr<OMBRIX::Generators::IGenerator> generator;
    std::array<float, kMaxEngineParams> appliedValues {};
    juce::AudioBuffer<float> renderBuffer;
    OMBRIX::Platform::RealtimeFft fft;
    std::vector<float> workFrame;
    std::vector<float> spectrum;
    std::vector<float> frameTable;
    std::vector<float> frameTableBackup;
    int generatorCreations = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeBuilder)
};
} // namespace obdna::forge
