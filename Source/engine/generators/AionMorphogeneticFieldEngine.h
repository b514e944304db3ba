/*
    AION Morphogenetic Field: a generator that grows a whole table of 64
    single-cycle frames (the field Z) from its 22 parameters and answers every
    renderFrame by reading that table at the morph position. Nine worlds, each
    a family of spectral characters with its own constants, and a 24-bit
    genome variant seed a deterministic pipeline: genome and world tables, a
    five-layer morphogenetic field folded into envelope prototypes and
    transported across the frames, magnitude spectra blended with a per-world
    bin model, world colouring, band balance and a phase law, then inverse
    transforms and conditioning (crest repair, alignment, levelling,
    projection, and a harmonic fallback for any broken frame).

    The table is rebuilt lazily on the first renderFrame after a parameter
    actually changed, under the instance's rebuild lock with the dirty flag
    tested twice; it runs on the worker thread that renders, never on the
    audio thread. The engine holds all its tables inline (about 1.6 MB), so
    it is always made on the heap through makeAionMorphogeneticFieldEngine.
*/
#pragma once

#include "engine/generators/IGenerator.h"
#include "engine/generators/TableRebuild.h"
#include "engine/generators/aion/AionState.h"

#include <memory>

namespace OMBRIX::Generators
{
class AionMorphogeneticFieldEngine : public IGenerator
{
public:
    /** Defaults, genome and world derived for them, the table built on the first render. */
    AionMorphogeneticFieldEngine();

    void renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer) override;
    juce::String getName() const override;
    void mutate (float amount) override;
    std::vector<ParamInfo> getParameters() const override;
    void setParameter (const juce::String& name, float value) override;
    void setParameter (int id, float value) override;
    float getParameter (const juce::String& name) const override;
    float getParameter (int id) const override;
    std::vector<ParameterSnapshot> getParameterSnapshots() const override;
    void setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots) override;

    /** True until the next renderFrame has rebuilt the table for the current values. */
    bool needsRebuild() const noexcept { return rebuild.needsRebuild(); }

private:
    void storeIfChanged (int id, float value);

    Aion::AionState state;
    TableRebuild rebuild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AionMorphogeneticFieldEngine)
};

/** A new engine with its defaults, its table built on the first render. */
std::unique_ptr<IGenerator> makeAionMorphogeneticFieldEngine();
} // namespace OMBRIX::Generators
