/*
    The makers of the family's twelve procedural generators: each returns a
    new instance with its initial values, owned by the caller. They keep no
    state, so any thread may call them at any time. The recipe factory and the
    Forge's own builder make generators through them.
*/
#pragma once

#include "engine/generators/AionMorphogeneticFieldEngine.h"
#include "engine/generators/BioformantTensorOrganism.h"
#include "engine/generators/GenesisSpectralRecombinator.h"

namespace OMBRIX::Generators
{
std::unique_ptr<IGenerator> makeAethericGlass();
std::unique_ptr<IGenerator> makeCrystallineFormant();
std::unique_ptr<IGenerator> makeFractalFM();
std::unique_ptr<IGenerator> makePhaseScatter();
std::unique_ptr<IGenerator> makeGranularHybrid();
std::unique_ptr<IGenerator> makeSpectralModalGenerator();

/** A Chaos Core with its own starting values (Lorenz model), named "Chaos Core: Lorenz". */
std::unique_ptr<IGenerator> makeChaosCore();

std::unique_ptr<IGenerator> makeSpectralLatticeResonator();
std::unique_ptr<IGenerator> makeHarmonicManifoldEngine();
} // namespace OMBRIX::Generators
