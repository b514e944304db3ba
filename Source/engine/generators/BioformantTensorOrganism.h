/*
    Bioformant Tensor Organism: a vocal tract as a frame generator. A species
    gives the tract's shape, a vowel path moves it across the table, and the
    exciter, tissue and breath controls colour the sound. From its 17
    parameters the organism builds a table of 64 single-cycle frames in one go
    (tract geometry per frame, harmonics 1..900 with a breath layer, phase
    tracks made continuous across frames, then waveform, tissue saturator and
    level) and answers every renderFrame by interpolating between neighbouring
    frames of that table.

    The table is rebuilt lazily, on the first renderFrame after a parameter
    actually changed value, under the instance's rebuild lock with the dirty
    flag tested twice. It runs on the worker thread that renders (the Forge,
    Mutate, previews, material builders), never on the audio thread. The
    instance holds its tables inline (about 1 MB), so it is always made on the
    heap through makeBioformantTensorOrganism.
*/
#pragma once

#include "engine/generators/IGenerator.h"
#include "engine/generators/TableRebuild.h"
#include "engine/generators/bioformant/OrganismInputs.h"
#include "engine/generators/bioformant/OrganismTables.h"

#include <memory>

namespace OMBRIX::Generators
{
class BioformantTensorOrganism : public IGenerator
{
public:
    /** Defaults, zeroed tables and the dirty flag set. */
    BioformantTensorOrganism();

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

    Bioformant::ParameterValues values {};
    Bioformant::OrganismTables tables;
    TableRebuild rebuild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BioformantTensorOrganism)
};

/** A new organism with its defaults, its table built on the first render. */
std::unique_ptr<IGenerator> makeBioformantTensorOrganism();
} // namespace OMBRIX::Generators
