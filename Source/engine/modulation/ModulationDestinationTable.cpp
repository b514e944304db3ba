/*
    The rows of the modulation destination table, in menu order. Later
    additions were given the next free ids and slotted into the group where a
    musician looks for them, which is why the ids jump inside a group (the
    reverb tone after the reverb mix, the delay rhythm after the delay depth).
    A main or oscillator destination names the output offset a route to it
    adds to and the factor that gives the offset in the parameter's own unit
    (cents, hertz, seconds): the matrix reads its field map from here, by id.
*/
#include "engine/modulation/ModulationDestinationTable.h"

#include "engine/modulation/ModulationOutput.h"

namespace OMBRIX::Modulation
{
namespace
{
namespace D = OMBRIX::ModulationDestinations;
namespace G = OMBRIX::ModulationDestinations::Group;
namespace S = OMBRIX::ModulationSection;
} // namespace

// Gives each modulation destination one row: id, menu name, group and, for main and oscillator
// destinations, output offset and unit factor; the functions below turn ids and group numbers into
// text and pick out the FX lanes. Row order is menu order, so a position says nothing about the id
// and lookups compare ids. A factor scales a route's sum: 0.25 on LFO1 Rate, factor 20, is 5 Hz.
// Rows that stop after the group, such as Off, the Mx run and the route depths, keep the defaults
// for the rest. Mix & Voice fills two separate runs, so gathering a group means scanning to the
// end.
const std::array<ModulationDestinationInfo, kNumModulationDestinations> modulationDestinationTable { {
    { D::off, "Off", G::none },

    // Pitch & Osc
    { D::pitch, "Pitch", G::pitchAndOscillators, S::oscillator + 1, 1.0f },
    { D::osc1Pitch, "Osc1 Pitch", G::pitchAndOscillators, S::oscillator + 2, 1.0f },
    { D::osc2Pitch, "Osc2 Pitch", G::pitchAndOscillators, S::oscillator + 3, 1.0f },
    { D::fineTune, "FineTune", G::pitchAndOscillators, S::oscillator + 0, 1.0f },
    { D::osc1Fine, "Osc1 Fine", G::pitchAndOscillators, S::oscillator + 4, 100.0f },
    { D::osc2Fine, "Osc2 Fine", G::pitchAndOscillators, S::oscillator + 5, 100.0f },
    { D::fmAmount, "FM Amt", G::pitchAndOscillators, S::main + 8, 1.0f },

    // Filter
    { D::cutoff1, "Cutoff 1", G::filter, S::main + 0, 1.0f },
    { D::reso1, "Reso 1", G::filter, S::main + 1, 1.0f },
    { D::drive1, "Drive 1", G::filter, S::main + 2, 1.0f },
    { D::cutoff2, "Cutoff 2", G::filter, S::main + 3, 1.0f },
    { D::reso2, "Reso 2", G::filter, S::main + 4, 1.0f },
    { D::drive2, "Drive 2", G::filter, S::main + 5, 1.0f },
    { D::filterBalance, "Filt Bal", G::filter, S::main + 6, 1.0f },

    // Mix & Voice
    { D::mix, "Mix", G::mixAndVoice, S::main + 7, 1.0f },
    { D::pulseWidth1, "PW1", G::mixAndVoice, S::oscillator + 18, 1.0f },
    { D::pulseWidth2, "PW2", G::mixAndVoice, S::oscillator + 19, 1.0f },
    { D::pan, "Pan", G::mixAndVoice, S::main + 9, 1.0f },
    { D::subLevel, "Sub Lvl", G::mixAndVoice, S::main + 10, 1.0f },
    { D::noiseLevel, "Noise Lvl", G::mixAndVoice, S::main + 11, 1.0f },
    { D::osc1Level, "Osc1 Level", G::mixAndVoice, S::oscillator + 6, 1.0f },
    { D::osc2Level, "Osc2 Level", G::mixAndVoice, S::oscillator + 7, 1.0f },
    { D::uni1Detune, "Uni1 Detune", G::mixAndVoice, S::oscillator + 8, 1.0f },
    { D::uni1Spread, "Uni1 Spread", G::mixAndVoice, S::oscillator + 9, 1.0f },
    { D::uni2Detune, "Uni2 Detune", G::mixAndVoice, S::oscillator + 10, 1.0f },
    { D::uni2Spread, "Uni2 Spread", G::mixAndVoice, S::oscillator + 11, 1.0f },
    { D::uni1Blend, "Uni1 Blend", G::mixAndVoice, S::oscillator + 12, 1.0f },
    { D::uni1PhaseRand, "Uni1 PhaseRand", G::mixAndVoice, S::oscillator + 13, 1.0f },
    { D::uni1Drift, "Uni1 Drift", G::mixAndVoice, S::oscillator + 14, 1.0f },
    { D::uni2Blend, "Uni2 Blend", G::mixAndVoice, S::oscillator + 15, 1.0f },
    { D::uni2PhaseRand, "Uni2 PhaseRand", G::mixAndVoice, S::oscillator + 16, 1.0f },
    { D::uni2Drift, "Uni2 Drift", G::mixAndVoice, S::oscillator + 17, 1.0f },
    { D::tablePosition1, "WT Pos 1", G::mixAndVoice, S::oscillator + 20, 1.0f },
    { D::tablePosition2, "WT Pos 2", G::mixAndVoice, S::oscillator + 21, 1.0f },
    { D::forge1Pos, "Forge1 Pos", G::mixAndVoice, S::oscillator + 22, 1.0f },
    { D::forge2Pos, "Forge2 Pos", G::mixAndVoice, S::oscillator + 23, 1.0f },
    { D::warp1Amt, "Warp1 Amt", G::mixAndVoice, S::oscillator + 24, 1.0f },
    { D::warp2Amt, "Warp2 Amt", G::mixAndVoice, S::oscillator + 25, 1.0f },
    { D::dnaFlux1, "DNA Flux 1", G::mixAndVoice, S::oscillator + 26, 1.0f },
    { D::dnaFlux2, "DNA Flux 2", G::mixAndVoice, S::oscillator + 27, 1.0f },

    // Distortion & EQ
    { D::distDrive, "DistDrive", G::distortionAndEq, S::main + 12, 1.0f },
    { D::distMix, "DistMix", G::distortionAndEq, S::main + 13, 1.0f },
    { D::distTone, "DistTone", G::distortionAndEq, S::main + 14, 1.0f },
    { D::eqLow, "EQLow", G::distortionAndEq, S::main + 15, 1.0f },
    { D::eqMidFreq, "EQMidF", G::distortionAndEq, S::main + 16, 1.0f },
    { D::eqMidGain, "EQMidG", G::distortionAndEq, S::main + 17, 1.0f },
    { D::eqHigh, "EQHigh", G::distortionAndEq, S::main + 18, 1.0f },

    // Delay & LFO
    { D::delayTime, "DelayTime", G::delayAndLfo, S::main + 19, 1.0f },
    { D::delayFdbk, "DelayFdbk", G::delayAndLfo, S::main + 20, 1.0f },
    { D::delayMix, "DelayMix", G::delayAndLfo, S::main + 21, 1.0f },
    { D::delayTone, "DelayTone", G::delayAndLfo, S::main + 22, 1.0f },
    { D::delayModRate, "DelayModRate", G::delayAndLfo, S::main + 23, 1.0f },
    { D::delayModDepth, "DelayModDepth", G::delayAndLfo, S::main + 24, 1.0f },
    { D::lfo1Rate, "LFO1 Rate", G::delayAndLfo, S::main + 85, 20.0f },
    { D::lfo2Rate, "LFO2 Rate", G::delayAndLfo, S::main + 86, 20.0f },
    { D::lfo3Rate, "LFO3 Rate", G::delayAndLfo, S::main + 87, 20.0f },
    { D::lfo4Rate, "LFO4 Rate", G::delayAndLfo, S::main + 88, 20.0f },
    { D::lfo5Rate, "LFO5 Rate", G::delayAndLfo, S::main + 89, 20.0f },
    { D::lfo6Rate, "LFO6 Rate", G::delayAndLfo, S::main + 90, 20.0f },
    { D::lfo7Rate, "LFO7 Rate", G::delayAndLfo, S::main + 91, 20.0f },
    { D::lfo8Rate, "LFO8 Rate", G::delayAndLfo, S::main + 92, 20.0f },

    // Reverb & Mod FX
    { D::reverbSize, "ReverbSize", G::reverbAndModulationFx, S::main + 25, 1.0f },
    { D::reverbMix, "ReverbMix", G::reverbAndModulationFx, S::main + 26, 1.0f },
    { D::reverbTone, "ReverbTone", G::reverbAndModulationFx, S::main + 27, 1.0f },
    { D::reverbPreDelay, "ReverbPreDelay", G::reverbAndModulationFx, S::main + 28, 1.0f },
    { D::reverbWidth, "ReverbWidth", G::reverbAndModulationFx, S::main + 29, 1.0f },
    { D::reverbLowDecay, "ReverbLowDecay", G::reverbAndModulationFx, S::main + 30, 1.0f },
    { D::reverbCharacter, "ReverbCharacter", G::reverbAndModulationFx, S::main + 31, 1.0f },
    { D::chorusRate, "ChorusRate", G::reverbAndModulationFx, S::main + 32, 1.0f },
    { D::chorusDepth, "ChorusDepth", G::reverbAndModulationFx, S::main + 33, 1.0f },
    { D::chorusMix, "ChorusMix", G::reverbAndModulationFx, S::main + 34, 1.0f },
    { D::phaserRate, "PhaserRate", G::reverbAndModulationFx, S::main + 35, 1.0f },
    { D::phaserDepth, "PhaserDepth", G::reverbAndModulationFx, S::main + 36, 1.0f },
    { D::phaserMix, "PhaserMix", G::reverbAndModulationFx, S::main + 37, 1.0f },
    { D::phaseFilt1Swp, "PhaseFilt1 Swp", G::reverbAndModulationFx, S::main + 38, 8000.0f },
    { D::phaseFilt2Swp, "PhaseFilt2 Swp", G::reverbAndModulationFx, S::main + 39, 8000.0f },

    // Envelopes & MSEG
    { D::msegTime, "MSEG Time", G::envelopesAndMseg, S::main + 40, 2.0f },
    { D::ampMsegTime, "Amp MSEG Time", G::envelopesAndMseg, S::main + 41, 2.0f },
    { D::filtMsegTime, "Filt MSEG Time", G::envelopesAndMseg, S::main + 42, 2.0f },
    { D::mod1MsegTime, "Mod1 MSEG Time", G::envelopesAndMseg, S::main + 43, 2.0f },
    { D::mod2MsegTime, "Mod2 MSEG Time", G::envelopesAndMseg, S::main + 44, 2.0f },
    { D::ampMsegRel, "Amp MSEG Rel", G::envelopesAndMseg, S::main + 45, 2.0f },
    { D::filtMsegRel, "Filt MSEG Rel", G::envelopesAndMseg, S::main + 46, 2.0f },
    { D::mod1MsegRel, "Mod1 MSEG Rel", G::envelopesAndMseg, S::main + 47, 2.0f },
    { D::mod2MsegRel, "Mod2 MSEG Rel", G::envelopesAndMseg, S::main + 48, 2.0f },
    { D::ampDly, "Amp Dly", G::envelopesAndMseg, S::main + 54, 2.0f },
    { D::ampAtk, "Amp Atk", G::envelopesAndMseg, S::main + 49, 2.0f },
    { D::ampHld, "Amp Hld", G::envelopesAndMseg, S::main + 50, 2.0f },
    { D::ampDec, "Amp Dec", G::envelopesAndMseg, S::main + 51, 2.0f },
    { D::ampSus, "Amp Sus", G::envelopesAndMseg, S::main + 52, 1.0f },
    { D::ampRel, "Amp Rel", G::envelopesAndMseg, S::main + 53, 2.0f },
    { D::ampCrv, "Amp Crv", G::envelopesAndMseg, S::main + 55, 1.0f },
    { D::filtDly, "Filt Dly", G::envelopesAndMseg, S::main + 61, 2.0f },
    { D::filtAtk, "Filt Atk", G::envelopesAndMseg, S::main + 56, 2.0f },
    { D::filtHld, "Filt Hld", G::envelopesAndMseg, S::main + 57, 2.0f },
    { D::filtDec, "Filt Dec", G::envelopesAndMseg, S::main + 58, 2.0f },
    { D::filtSus, "Filt Sus", G::envelopesAndMseg, S::main + 59, 1.0f },
    { D::filtRel, "Filt Rel", G::envelopesAndMseg, S::main + 60, 2.0f },
    { D::filtCrv, "Filt Crv", G::envelopesAndMseg, S::main + 62, 1.0f },
    { D::mod1Dly, "Mod1 Dly", G::envelopesAndMseg, S::main + 68, 2.0f },
    { D::mod1Atk, "Mod1 Atk", G::envelopesAndMseg, S::main + 63, 2.0f },
    { D::mod1Hld, "Mod1 Hld", G::envelopesAndMseg, S::main + 64, 2.0f },
    { D::mod1Dec, "Mod1 Dec", G::envelopesAndMseg, S::main + 65, 2.0f },
    { D::mod1Sus, "Mod1 Sus", G::envelopesAndMseg, S::main + 66, 1.0f },
    { D::mod1Rel, "Mod1 Rel", G::envelopesAndMseg, S::main + 67, 2.0f },
    { D::mod1Crv, "Mod1 Crv", G::envelopesAndMseg, S::main + 69, 1.0f },
    { D::mod2Dly, "Mod2 Dly", G::envelopesAndMseg, S::main + 75, 2.0f },
    { D::mod2Atk, "Mod2 Atk", G::envelopesAndMseg, S::main + 70, 2.0f },
    { D::mod2Hld, "Mod2 Hld", G::envelopesAndMseg, S::main + 71, 2.0f },
    { D::mod2Dec, "Mod2 Dec", G::envelopesAndMseg, S::main + 72, 2.0f },
    { D::mod2Sus, "Mod2 Sus", G::envelopesAndMseg, S::main + 73, 1.0f },
    { D::mod2Rel, "Mod2 Rel", G::envelopesAndMseg, S::main + 74, 2.0f },
    { D::mod2Crv, "Mod2 Crv", G::envelopesAndMseg, S::main + 76, 1.0f },

    // Macros
    { D::macro1Value, "Macro1 Value", G::macros, S::main + 77, 1.0f },
    { D::macro2Value, "Macro2 Value", G::macros, S::main + 78, 1.0f },
    { D::macro3Value, "Macro3 Value", G::macros, S::main + 79, 1.0f },
    { D::macro4Value, "Macro4 Value", G::macros, S::main + 80, 1.0f },
    { D::macro5Value, "Macro5 Value", G::macros, S::main + 81, 1.0f },
    { D::macro6Value, "Macro6 Value", G::macros, S::main + 82, 1.0f },
    { D::macro7Value, "Macro7 Value", G::macros, S::main + 83, 1.0f },
    { D::macro8Value, "Macro8 Value", G::macros, S::main + 84, 1.0f },

    // Vavavovuz: the FX-lane destinations; a row's place in this run is its FX-lane index
    { D::mxDelayTime, "Mx Delay Time", G::vavavovuz },
    { D::mxDelayFdbk, "Mx Delay Fdbk", G::vavavovuz },
    { D::mxDelayMix, "Mx Delay Mix", G::vavavovuz },
    { D::mxDelayTone, "Mx Delay Tone", G::vavavovuz },
    { D::mxDelayModRate, "Mx Delay ModRate", G::vavavovuz },
    { D::mxDelayModDepth, "Mx Delay ModDepth", G::vavavovuz },
    { D::mxDelayRhythm, "Mx Delay Rhythm", G::vavavovuz },
    { D::mxDelaySpread, "Mx Delay Spread", G::vavavovuz },
    { D::mxDelayCharacter, "Mx Delay Character", G::vavavovuz },
    { D::mxReverbSize, "Mx Reverb Size", G::vavavovuz },
    { D::mxReverbMix, "Mx Reverb Mix", G::vavavovuz },
    { D::mxReverbTone, "Mx Reverb Tone", G::vavavovuz },
    { D::mxReverbPre, "Mx Reverb Pre", G::vavavovuz },
    { D::mxReverbWidth, "Mx Reverb Width", G::vavavovuz },
    { D::mxReverbLowDecay, "Mx Reverb LowDecay", G::vavavovuz },
    { D::mxReverbChar, "Mx Reverb Char", G::vavavovuz },
    { D::mxChorusRate, "Mx Chorus Rate", G::vavavovuz },
    { D::mxChorusDepth, "Mx Chorus Depth", G::vavavovuz },
    { D::mxChorusFdbk, "Mx Chorus Fdbk", G::vavavovuz },
    { D::mxChorusDelay, "Mx Chorus Delay", G::vavavovuz },
    { D::mxChorusMix, "Mx Chorus Mix", G::vavavovuz },
    { D::mxPhaserRate, "Mx Phaser Rate", G::vavavovuz },
    { D::mxPhaserDepth, "Mx Phaser Depth", G::vavavovuz },
    { D::mxPhaserFdbk, "Mx Phaser Fdbk", G::vavavovuz },
    { D::mxPhaserCentre, "Mx Phaser Centre", G::vavavovuz },
    { D::mxPhaserMix, "Mx Phaser Mix", G::vavavovuz },
    { D::mxParallaxWidth, "Mx Parallax Width", G::vavavovuz },
    { D::mxParallaxDepth, "Mx Parallax Depth", G::vavavovuz },
    { D::mxParallaxBloom, "Mx Parallax Bloom", G::vavavovuz },
    { D::mxParallaxCenter, "Mx Parallax Center", G::vavavovuz },
    { D::mxParallaxSkew, "Mx Parallax Skew", G::vavavovuz },
    { D::mxParallaxPrec, "Mx Parallax Prec", G::vavavovuz },
    { D::mxParallaxAir, "Mx Parallax Air", G::vavavovuz },
    { D::mxParallaxAnchor, "Mx Parallax Anchor", G::vavavovuz },
    { D::mxParallaxMix, "Mx Parallax Mix", G::vavavovuz },
    { D::mxDistDrive, "Mx Dist Drive", G::vavavovuz },
    { D::mxDistMix, "Mx Dist Mix", G::vavavovuz },
    { D::mxDistTone, "Mx Dist Tone", G::vavavovuz },
    { D::mxEqLow, "Mx EQ Low", G::vavavovuz },
    { D::mxEqMidFreq, "Mx EQ Mid Freq", G::vavavovuz },
    { D::mxEqMidGain, "Mx EQ Mid Gain", G::vavavovuz },
    { D::mxEqMidQ, "Mx EQ Mid Q", G::vavavovuz },
    { D::mxEqHigh, "Mx EQ High", G::vavavovuz },
    { D::mxFractureRate, "Mx Fracture Rate", G::vavavovuz },
    { D::mxFractureSwing, "Mx Fracture Swing", G::vavavovuz },
    { D::mxFractureSlice, "Mx Fracture Slice", G::vavavovuz },
    { D::mxFractureGate, "Mx Fracture Gate", G::vavavovuz },
    { D::mxFractureChance, "Mx Fracture Chance", G::vavavovuz },
    { D::mxFractureJitter, "Mx Fracture Jitter", G::vavavovuz },
    { D::mxFractureReverse, "Mx Fracture Reverse", G::vavavovuz },
    { D::mxFractureSpread, "Mx Fracture Spread", G::vavavovuz },
    { D::mxFractureMix, "Mx Fracture Mix", G::vavavovuz },
    { D::mxPrismFocus, "Mx Prism Focus", G::vavavovuz },
    { D::mxPrismSpan, "Mx Prism Span", G::vavavovuz },
    { D::mxPrismWarp, "Mx Prism Warp", G::vavavovuz },
    { D::mxPrismDiffuse, "Mx Prism Diffuse", G::vavavovuz },
    { D::mxPrismMemory, "Mx Prism Memory", G::vavavovuz },
    { D::mxPrismTilt, "Mx Prism Tilt", G::vavavovuz },
    { D::mxPrismSplit, "Mx Prism Split", G::vavavovuz },
    { D::mxPrismMix, "Mx Prism Mix", G::vavavovuz },
    { D::mxDynDrive, "Mx Dyn Drive", G::vavavovuz },
    { D::mxDynThreshold, "Mx Dyn Threshold", G::vavavovuz },
    { D::mxDynRatio, "Mx Dyn Ratio", G::vavavovuz },
    { D::mxDynAmount, "Mx Dyn Amount", G::vavavovuz },
    { D::mxDynAttack, "Mx Dyn Attack", G::vavavovuz },
    { D::mxDynRelease, "Mx Dyn Release", G::vavavovuz },
    { D::mxDynKnee, "Mx Dyn Knee", G::vavavovuz },
    { D::mxDynMakeup, "Mx Dyn Makeup", G::vavavovuz },
    { D::mxDynOutput, "Mx Dyn Output", G::vavavovuz },
    { D::mxDynCeiling, "Mx Dyn Ceiling", G::vavavovuz },
    { D::mxDynMix, "Mx Dyn Mix", G::vavavovuz },
    { D::mxDynUpDown, "Mx Dyn Up/Down", G::vavavovuz },
    { D::mxDynScHpf, "Mx Dyn SC HPF", G::vavavovuz },

    // Vavaz
    { D::deltaRatio, "Delta Ratio", G::vavaz, S::main + 93, 1.0f },
    { D::deltaFdbk, "Delta Fdbk", G::vavaz, S::main + 94, 1.0f },
    { D::deltaLevel, "Delta Level", G::vavaz, S::main + 95, 1.0f },
    { D::fmAToB, "FM A->B", G::vavaz, S::main + 97, 4.0f },
    { D::fmDeltaToA, "FM D->A", G::vavaz, S::main + 98, 4.0f },
    { D::fmDeltaToB, "FM D->B", G::vavaz, S::main + 99, 4.0f },
    { D::fmBToA, "FM B->A", G::vavaz, S::main + 100, 4.0f },
    { D::deltaAmt, "Delta Amt", G::vavaz, S::main + 96, 1.0f },
    { D::syncAmt, "Sync Amt", G::vavaz, S::main + 101, 1.0f },

    // Mix & Voice: the sample settings
    { D::sample1Start, "Sample1 Start", G::mixAndVoice, S::oscillator + 28, 1.0f },
    { D::sample1Gain, "Sample1 Gain", G::mixAndVoice, S::oscillator + 29, 1.0f },
    { D::sample2Start, "Sample2 Start", G::mixAndVoice, S::oscillator + 30, 1.0f },
    { D::sample2Gain, "Sample2 Gain", G::mixAndVoice, S::oscillator + 31, 1.0f },
    { D::sample1XFade, "Sample1 XFade", G::mixAndVoice, S::oscillator + 32, 200.0f },
    { D::sample2XFade, "Sample2 XFade", G::mixAndVoice, S::oscillator + 33, 200.0f },
    { D::sample1Var, "Sample1 Var", G::mixAndVoice, S::oscillator + 34, 1.0f },
    { D::sample2Var, "Sample2 Var", G::mixAndVoice, S::oscillator + 35, 1.0f },

    // Route Depth: id 190 + n drives the depth of route n
    { D::route1Depth, "Route 1 Depth", G::routeDepth },
    { D::route2Depth, "Route 2 Depth", G::routeDepth },
    { D::route3Depth, "Route 3 Depth", G::routeDepth },
    { D::route4Depth, "Route 4 Depth", G::routeDepth },
    { D::route5Depth, "Route 5 Depth", G::routeDepth },
    { D::route6Depth, "Route 6 Depth", G::routeDepth },
    { D::route7Depth, "Route 7 Depth", G::routeDepth },
    { D::route8Depth, "Route 8 Depth", G::routeDepth },
    { D::route9Depth, "Route 9 Depth", G::routeDepth },
    { D::route10Depth, "Route 10 Depth", G::routeDepth },
    { D::route11Depth, "Route 11 Depth", G::routeDepth },
    { D::route12Depth, "Route 12 Depth", G::routeDepth },
    { D::route13Depth, "Route 13 Depth", G::routeDepth },
    { D::route14Depth, "Route 14 Depth", G::routeDepth },
    { D::route15Depth, "Route 15 Depth", G::routeDepth },
    { D::route16Depth, "Route 16 Depth", G::routeDepth },
    { D::route17Depth, "Route 17 Depth", G::routeDepth },
    { D::route18Depth, "Route 18 Depth", G::routeDepth },
    { D::route19Depth, "Route 19 Depth", G::routeDepth },
    { D::route20Depth, "Route 20 Depth", G::routeDepth },
    { D::route21Depth, "Route 21 Depth", G::routeDepth },
    { D::route22Depth, "Route 22 Depth", G::routeDepth },
    { D::route23Depth, "Route 23 Depth", G::routeDepth },
    { D::route24Depth, "Route 24 Depth", G::routeDepth },
    { D::route25Depth, "Route 25 Depth", G::routeDepth },
    { D::route26Depth, "Route 26 Depth", G::routeDepth },
    { D::route27Depth, "Route 27 Depth", G::routeDepth },
    { D::route28Depth, "Route 28 Depth", G::routeDepth },
    { D::route29Depth, "Route 29 Depth", G::routeDepth },
    { D::route30Depth, "Route 30 Depth", G::routeDepth },
    { D::route31Depth, "Route 31 Depth", G::routeDepth },
    { D::route32Depth, "Route 32 Depth", G::routeDepth },
} };

// Finds the menu name by comparing ids row by row, because the table is sorted for the menu and
// the id cannot serve as an index. The cost grows with the row's position, and an id that has no
// row costs a pass over the whole table. The result is a juce::String built for the caller, which
// makes this a lookup for menus and labels rather than for per-sample work. Off has a row of its
// own and so comes back as the text "Off", which keeps it distinct from an unknown id.
juce::String modulationDestinationName (int destinationId)
{
    // The first row with a matching id wins, so ids must stay unique: a second row with the same
    // id would never have its name returned. Moving a row to another place in the menu leaves the
    // result unchanged, since only the id is compared. For example, the row for D::mxDelayRhythm
    // sits directly after the one for D::mxDelayModDepth, whatever the distance between their ids,
    // and is still found. Rows are taken by const reference, so nothing is copied until the name
    // is returned.
    for (const auto& row : modulationDestinationTable)
        if (row.id == destinationId)
            return row.name;

    // Reached when no row carries the id, for instance a negative number or one beyond the ids in
    // use. The caller then gets an empty string instead of a placeholder, and can test for it with
    // isEmpty() to tell an unknown destination from a real one. This differs from the group label
    // lookup below, which answers an unknown number with visible text.
    return {};
}

// Turns a group number into its menu heading by indexing a fixed list, with no look at the
// destination table. It therefore takes the group stored in a row, not a destination id: passing
// an id by mistake would still return some text, either the heading that happens to sit at that
// index or the fallback. A name for one destination and the heading it belongs under are two
// separate lookups, this one and modulationDestinationName.
juce::String modulationDestinationGroupLabel (int group)
{
    // The position in this list is the group number, so the entries must stay in the numeric order
    // of the Group constants; inserting one in the middle would shift the heading of every group
    // after it. That order is not the order of the table, where the Vavavovuz rows come before the
    // Vavaz rows while here Vavaz is 9 and Vavavovuz is 10. Entry 0 is an empty heading. Being
    // static constexpr, the list is set up at compile time and shared by all calls instead of
    // being rebuilt on the stack.
    static constexpr const char* labels[] = { "", "Pitch & Osc", "Filter", "Mix & Voice", "Distortion & EQ", "Delay & LFO",
                                              "Reverb & Mod FX", "Envelopes & MSEG", "Macros", "Vavaz", "Vavavovuz", "Route Depth" };

    // Both bounds are tested before the array is read, and the && stops at a negative group, so no
    // index outside the list is ever used. The upper bound comes from the list itself, so a
    // heading added at the end is accepted without a change here. The cast keeps the comparison
    // between signed ints, as std::size gives an unsigned count. With the twelve entries above,
    // group 2 gives "Filter", group 11 gives "Route Depth", and 12 or -1 falls through to the
    // fallback.
    if (group >= 0 && group < (int) std::size (labels))
        return labels[group];

    // A group number outside the list still gets a readable heading, so a menu built from it has
    // no blank title. Group 0 does not come here: it is inside the list and returns its empty
    // entry, which means an empty result stands for entry 0 and "Other" for a number with no entry
    // at all. A new group constant shows up as "Other" until its heading is added to the list.
    return "Other";
}

// Decides from the id alone, without searching the table, so it costs a few integer comparisons,
// allocates nothing and gives the same answer however the menu rows are arranged. The price is
// that the ranges in the body and the ids have to agree: a new FX-lane destination whose id falls
// outside them is reported as false even when its row is in the Vavavovuz run, and any other
// destination given an id inside them is reported as true. An id with no row gets no special
// treatment.
bool isFxLaneModulationDestination (int destinationId)
{
    // Two inclusive id ranges are needed because the FX-lane ids were handed out in two blocks; a
    // single range from mxDelayTime to mxDelayCharacter would also accept whatever ids lie between
    // mxPrismMix and mxDynDrive. The ends are the first and last ids of each block, not neighbours
    // in the menu: mxDelayCharacter closes the second block by id, yet its row is the ninth of the
    // run, which makes its FX-lane index 8. When a later id extends the second block, the upper
    // end has to move with it.
    return (destinationId >= D::mxDelayTime && destinationId <= D::mxPrismMix)
           || (destinationId >= D::mxDynDrive && destinationId <= D::mxDelayCharacter);
}
} // namespace OMBRIX::Modulation
