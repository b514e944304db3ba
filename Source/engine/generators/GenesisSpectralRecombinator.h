/*
    The Zovodev Engine: renders a sweep of 64 single-cycle frames and answers
    each renderFrame with the sweep frame the morph position selects. The sweep
    comes from a procedural harmonic donor whose spectrum is shifted in
    frequency, blended with a seeded procedural spectrum, reduced to a sparse
    list of partials, reshuffled, given per-partial decays and resynthesised
    frame by frame (with per-frame jitter when instability is up).

    The recombination is also reachable without an instance through static
    operations on plain buffers (Mutate's recombination mode and the Prism
    core's mutation preview). Those may run on several threads at once: the
    transform and window are shared read-only, and every working buffer and
    the sweep cache of renderMorphFrame are per thread.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>
#include <cstdint>
#include <memory>

namespace OMBRIX::Generators
{
class GenesisSpectralRecombinator : public IGenerator
{
public:
    /** Defaults, an unbuilt donor and an empty sweep; use makeGenesisSpectralRecombinator. */
    GenesisSpectralRecombinator();

    void renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer) override;
    juce::String getName() const override;
    void mutate (float amount) override;
    std::vector<ParamInfo> getParameters() const override;
    using IGenerator::setParameter;
    using IGenerator::getParameter;
    void setParameter (int id, float value) override;
    float getParameter (int id) const override;
    std::vector<ParameterSnapshot> getParameterSnapshots() const override;
    void setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots) override;

    enum ParameterId
    {
        geneShiftId = 0,
        hybridBlendId,
        bodyStiffnessId,
        procShapeId,
        instabilityId
    };

    static constexpr int kSweepFrames = 64;
    static constexpr uint32_t kDefaultSeed = 0x1234abcdu;

    /** Writes the harmonic donor frame (odd harmonics at 1/k, even ones scaled by 1 - shape). */
    static void buildProceduralDonor (juce::AudioBuffer<float>& buffer, float shape);

    /** Recombines the donor's first 2048 samples (zero-padded) into max(1, frameCount) frames. */
    static void recombineWithDonor (const juce::AudioBuffer<float>& donor,
                                    std::vector<float>& out,
                                    int frameCount,
                                    float geneShift,
                                    float hybridBlend,
                                    float bodyStiffness,
                                    float procShape,
                                    float instability,
                                    uint32_t seed);

    /** Writes the frame nearest to position (0..1) of a 64-frame sweep of the source into out,
        reusing the calling thread's last sweep when source and settings are unchanged. */
    static void renderMorphFrame (const juce::AudioBuffer<float>& source,
                                  juce::AudioBuffer<float>& out,
                                  float position,
                                  float geneShift,
                                  float hybridBlend,
                                  float bodyStiffness,
                                  float procShape,
                                  float instability,
                                  uint32_t seed);

    /** The recombination core: frameCount frames of 2048 samples of the 2048-sample source. */
    static void renderRecombinedFrames (const float* source,
                                        int frameCount,
                                        std::vector<float>& out,
                                        float geneShift,
                                        float hybridBlend,
                                        float bodyStiffness,
                                        float procShape,
                                        float instability,
                                        uint32_t seed);

    /** FNV-1a over 64 evenly spaced samples' bit patterns (count >= 1). */
    static uint32_t hashSourceFrame (const float* samples, int count);

private:
    friend std::unique_ptr<IGenerator> makeGenesisSpectralRecombinator();

    std::array<float, 5> values;
    juce::AudioBuffer<float> donorFrame;
    std::vector<float> sweepFrames;
    bool dirty = true;
    int frameCount = kSweepFrames;
    const uint32_t seed = kDefaultSeed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenesisSpectralRecombinator)
};

/** A Zovodev Engine with its defaults and its donor built. */
std::unique_ptr<IGenerator> makeGenesisSpectralRecombinator();
} // namespace OMBRIX::Generators
