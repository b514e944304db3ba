/*
    The builders of the 33 procedural factory tables, one per table in slot
    order (slots 2 to 34). Each resizes the flat vector it is given to 64
    frames of 2048 samples and fills it with finished frames; any state a
    builder carries from frame to frame lives in its own locals, so every build
    gives the same frames.
*/
#pragma once

#include <vector>

namespace OMBRIX::Wavetable::FactoryBuilders
{
void evolvingAnalog (std::vector<float>& flat);
void digitalAggression (std::vector<float>& flat);
void acousticHybrids (std::vector<float>& flat);
void junoChorusPad (std::vector<float>& flat);
void moogBassMorph (std::vector<float>& flat);
void acidScreamer (std::vector<float>& flat);
void polyphonicBrass (std::vector<float>& flat);
void softSyncLead (std::vector<float>& flat);
void neuroBassFormant (std::vector<float>& flat);
void glassyWavescanner (std::vector<float>& flat);
void wavefolderMayhem (std::vector<float>& flat);
void glitchAndStutter (std::vector<float>& flat);
void fmGrowlMachine (std::vector<float>& flat);
void metallicBell (std::vector<float>& flat);
void humanChoir (std::vector<float>& flat);
void crystalSpires (std::vector<float>& flat);
void resonantFeedback (std::vector<float>& flat);
void phasedInterference (std::vector<float>& flat);
void recursiveDistortion (std::vector<float>& flat);
void harmonicManifold (std::vector<float>& flat);
void goldenChoir (std::vector<float>& flat);
void phiSupersaw (std::vector<float>& flat);
void tamedChaos (std::vector<float>& flat);
void bioMechanicalVoice (std::vector<float>& flat);
void lorenzAttractorTrace (std::vector<float>& flat);
void cryogenicBuckling (std::vector<float>& flat);
void recursiveFoldDistort (std::vector<float>& flat);
void quantumQuantizer (std::vector<float>& flat);
void shepardRissetSpiral (std::vector<float>& flat);
void plasmaInteraction (std::vector<float>& flat);
void hyperCombFeedback (std::vector<float>& flat);
void tchebyshevMorph (std::vector<float>& flat);
void voidTextureScramble (std::vector<float>& flat);
} // namespace OMBRIX::Wavetable::FactoryBuilders
