/*
 * Confines the concrete class headers to this one place: callers receive an owning IGenerator
 * pointer and need not see the nine classes built here. Each maker only default-constructs its
 * class, so a generator's starting values come from its own constructor and member initialisers.
 * The Genesis generator's maker sits beside its class instead, because it also prepares a donor
 * frame before handing the object over.
 */
#include "engine/generators/GeneratorMakers.h"

#include "engine/generators/AethericGlass.h"
#include "engine/generators/ChaosCore.h"
#include "engine/generators/CrystallineFormant.h"
#include "engine/generators/FractalFM.h"
#include "engine/generators/GranularHybrid.h"
#include "engine/generators/HarmonicManifoldEngine.h"
#include "engine/generators/PhaseScatter.h"
#include "engine/generators/SpectralLatticeResonator.h"
#include "engine/generators/SpectralModalGenerator.h"

namespace OMBRIX::Generators
{
std::unique_ptr<IGenerator> makeAethericGlass() { return std::make_unique<AethericGlass>(); }
std::unique_ptr<IGenerator> makeCrystallineFormant() { return std::make_unique<CrystallineFormant>(); }
std::unique_ptr<IGenerator> makeFractalFM() { return std::make_unique<FractalFM>(); }
std::unique_ptr<IGenerator> makePhaseScatter() { return std::make_unique<PhaseScatter>(); }
std::unique_ptr<IGenerator> makeGranularHybrid() { return std::make_unique<GranularHybrid>(); }
std::unique_ptr<IGenerator> makeSpectralModalGenerator() { return std::make_unique<SpectralModalGenerator>(); }
std::unique_ptr<IGenerator> makeChaosCore() { return std::make_unique<ChaosCore>(); }
std::unique_ptr<IGenerator> makeSpectralLatticeResonator() { return std::make_unique<SpectralLatticeResonator>(); }
std::unique_ptr<IGenerator> makeHarmonicManifoldEngine() { return std::make_unique<HarmonicManifoldEngine>(); }
} // namespace OMBRIX::Generators
