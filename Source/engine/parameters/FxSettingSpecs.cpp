/*
    The rows of the FX settings. Times are in milliseconds, frequencies in
    Hz, gains of the dynamics in dB; the classic modules' 0..1 settings are
    read by the modules as proportions.
*/
#include "engine/parameters/FxSettingSpecs.h"

#include "engine/AudibleBand.h"

#include "engine/EngineSettings.h"

namespace OMBRIX::Parameters
{
namespace
{
using K = FxParameterKind;
using C = FxChoiceList;
namespace D = OMBRIX::ModulationDestinations;

// Builds the row of a continuous setting. It names no choice list, which is fine because the
// factory asks for one only when the kind is choice.
constexpr FxSettingSpec floatRow (const char* id, const char* name, RangeSpec range, float defaultValue, FxSettingBinding binding)
{
    // The values are positional, so their order must follow the members of FxSettingSpec. The lane
    // taps in forEachLaneSetting build the same struct by position, so a reordered member has to
    // be changed there and in all three row helpers.
    return { id, name, K::floating, range, defaultValue, C::none, binding };
}

// Builds the row of a setting picked from a list. The default is an index into that list, counted
// from 0, and has to be a valid index of the list named by choices; nothing here compares the two.
constexpr FxSettingSpec choiceRow (const char* id, const char* name, C choices, int defaultIndex, FxSettingBinding binding)
{
    // The index is stored as a float because all kinds share one default field: 5 for
    // DELAY_RATE_SYNC becomes 5.0f, and the factory rounds it back to 5. The 0 to 1 range only
    // fills the member, as the factory does not read it for a choice.
    return { id, name, K::choice, RangeSpec::continuous (0.0f, 1.0f), (float) defaultIndex, choices, binding };
}

// Builds the row of an on/off setting.
constexpr FxSettingSpec boolRow (const char* id, const char* name, bool defaultOn, FxSettingBinding binding)
{
    // On is stored as 1.0f and off as 0.0f, and the factory turns the value back into a bool by
    // comparing it with 0.5. As with choices, the range is a filler that the factory ignores.
    return { id, name, K::boolean, RangeSpec::continuous (0.0f, 1.0f), defaultOn ? 1.0f : 0.0f, C::none, binding };
}

// Where a setting lands: the global module's field, and the field of the lane's array.
#define GLOBAL_FIELD(field) [] { return SettingsField::of (settingsLayout().field); }
// Both macros make a lambda without captures, which converts to the plain function pointer held by
// the binding. settingsLayout() therefore runs when a caller asks for the field, not while the
// tables are being built. The lane counts from 0 and indexes the field's array directly, so
// callers must keep it below the number of lanes, as the loop in addFxLaneParameters does.
#define LANE_FIELD(field) [] (int lane) { return SettingsField::of (settingsLayout().field[(size_t) lane]); }

// A linear range in steps of 0.01. The 01 in the name is the step, not the limits: step01 (0.0f,
// 36.0f) runs from 0 to 36.
constexpr RangeSpec step01 (float a, float b)
{
    return RangeSpec::stepped (a, b, 0.01f);
}
} // namespace

// One row per classic setting, used twice: addFxParameters walks the table in this order for the
// global parameters, and the lanes look rows up by id. Moving a row therefore moves a host
// parameter. Each binding holds the global destination, the lane destination, the global field and
// the lane field. A global field may be nullptr, which addFxParameters tests for, but the lane
// field is called whenever it is set. The centre given to RangeSpec::centred is not always the
// default: DIST_BITDEPTH is centred on 6 and starts at 16.
const std::array<FxSettingSpec, 73> kFxSettingSpecs { {
    choiceRow ("DIST_ALGO", "Dist Algo", C::distAlgos, 0, { D::off, D::off, GLOBAL_FIELD (distAlgo), LANE_FIELD (laneDistAlgo) }),
    floatRow ("DIST_DRIVE", "Dist Drive", step01 (0.0f, 36.0f), 0.0f, { D::distDrive, D::mxDistDrive, GLOBAL_FIELD (distDrive), LANE_FIELD (laneDistDrive) }),
    floatRow ("DIST_TONE", "Dist Tone", step01 (0.0f, 1.0f), 0.5f, { D::distTone, D::mxDistTone, GLOBAL_FIELD (distTone), LANE_FIELD (laneDistTone) }),
    floatRow ("DIST_MIX", "Dist Mix", step01 (0.0f, 1.0f), 0.0f, { D::distMix, D::mxDistMix, GLOBAL_FIELD (distMix), LANE_FIELD (laneDistMix) }),
    floatRow ("DIST_BITDEPTH", "Dist Bits", RangeSpec::centred (4.0f, 16.0f, 6.0f, 1.0f), 16.0f, { D::off, D::off, GLOBAL_FIELD (distBitdepth), LANE_FIELD (laneDistBitdepth) }),
    floatRow ("DIST_RATEREDUCE", "Dist Rate", step01 (0.0f, 1.0f), 0.0f, { D::off, D::off, GLOBAL_FIELD (distRatereduce), LANE_FIELD (laneDistRatereduce) }),
    floatRow ("DIST_DOWNSAMPLE", "Dist Downsample", step01 (0.0f, 1.0f), 0.0f, { D::off, D::off, GLOBAL_FIELD (distDownsample), LANE_FIELD (laneDistDownsample) }),

    floatRow ("EQ_LOW_GAIN", "EQ Low", step01 (0.0f, 1.0f), 0.5f, { D::eqLow, D::mxEqLow, GLOBAL_FIELD (eqLowGain), LANE_FIELD (laneEqLowGain) }),
    floatRow ("EQ_MID_FREQ", "EQ Mid F", step01 (0.0f, 1.0f), 0.5f, { D::eqMidFreq, D::mxEqMidFreq, GLOBAL_FIELD (eqMidFreq), LANE_FIELD (laneEqMidFreq) }),
    floatRow ("EQ_MID_GAIN", "EQ Mid G", step01 (0.0f, 1.0f), 0.5f, { D::eqMidGain, D::mxEqMidGain, GLOBAL_FIELD (eqMidGain), LANE_FIELD (laneEqMidGain) }),
    floatRow ("EQ_MID_Q", "EQ Mid Q", RangeSpec::skewed (0.1f, 18.0f, 0.01f, 0.5f), 1.0f, { D::off, D::mxEqMidQ, GLOBAL_FIELD (eqMidQ), LANE_FIELD (laneEqMidQ) }),
    floatRow ("EQ_HIGH_GAIN", "EQ High", step01 (0.0f, 1.0f), 0.5f, { D::eqHigh, D::mxEqHigh, GLOBAL_FIELD (eqHighGain), LANE_FIELD (laneEqHighGain) }),

    floatRow ("DELAY_TIME", "Delay Time", RangeSpec::skewed (1.0f, 2000.0f, 1.0f, 0.3f), 250.0f, { D::delayTime, D::mxDelayTime, GLOBAL_FIELD (delayTime), LANE_FIELD (laneDelayTime) }),
    choiceRow ("DELAY_RATE_SYNC", "Delay Rate Sync", C::syncChoices, 5, { D::off, D::off, GLOBAL_FIELD (delayRateSync), LANE_FIELD (laneDelayRateSync) }),
    boolRow ("DELAY_SYNC", "Delay Sync", false, { D::off, D::off, GLOBAL_FIELD (delaySync), LANE_FIELD (laneDelaySync) }),
    boolRow ("DELAY_PING_PONG", "Delay Ping Pong", false, { D::off, D::off, GLOBAL_FIELD (delayPingPong), LANE_FIELD (laneDelayPingPong) }),
    floatRow ("DELAY_FEEDBACK", "Delay Feedback", step01 (0.0f, 0.99f), 0.25f, { D::delayFdbk, D::mxDelayFdbk, GLOBAL_FIELD (delayFeedback), LANE_FIELD (laneDelayFeedback) }),
    floatRow ("DELAY_TONE", "Delay Tone", step01 (0.0f, 1.0f), 0.5f, { D::delayTone, D::mxDelayTone, GLOBAL_FIELD (delayTone), LANE_FIELD (laneDelayTone) }),
    floatRow ("DELAY_MOD_RATE", "Delay Mod Rate", step01 (0.01f, 10.0f), 0.5f, { D::delayModRate, D::mxDelayModRate, GLOBAL_FIELD (delayModRate), LANE_FIELD (laneDelayModRate) }),
    floatRow ("DELAY_MOD_DEPTH", "Delay Mod Depth", step01 (0.0f, 1.0f), 0.0f, { D::delayModDepth, D::mxDelayModDepth, GLOBAL_FIELD (delayModDepth), LANE_FIELD (laneDelayModDepth) }),
    floatRow ("DELAY_MIX", "Delay Mix", step01 (0.0f, 1.0f), 0.0f, { D::delayMix, D::mxDelayMix, GLOBAL_FIELD (delayMix), LANE_FIELD (laneDelayMix) }),
    floatRow ("DELAY_RHYTHM", "Delay Rhythm", RangeSpec::stepped (0.0f, 1.0f, 0.25f), 0.0f, { D::off, D::mxDelayRhythm, nullptr, LANE_FIELD (laneDelayRhythm) }),
    floatRow ("DELAY_SPREAD", "Delay Spread", step01 (0.0f, 1.0f), 0.0f, { D::off, D::mxDelaySpread, nullptr, LANE_FIELD (laneDelaySpread) }),
    floatRow ("DELAY_CHARACTER", "Delay Character", RangeSpec::centred (0.0f, 1.0f, 0.65f), 0.0f, { D::off, D::mxDelayCharacter, nullptr, LANE_FIELD (laneDelayCharacter) }),

    floatRow ("REVERB_SIZE", "Reverb Size", step01 (0.0f, 1.0f), 0.5f, { D::reverbSize, D::mxReverbSize, GLOBAL_FIELD (reverbSize), LANE_FIELD (laneReverbSize) }),
    choiceRow ("REVERB_ALGORITHM", "Reverb Algorithm", C::reverbAlgorithms, 0, { D::off, D::off, GLOBAL_FIELD (reverbAlgorithm), LANE_FIELD (laneReverbAlgorithm) }),
    floatRow ("REVERB_TONE", "Reverb Tone", step01 (0.0f, 1.0f), 0.5f, { D::reverbTone, D::mxReverbTone, GLOBAL_FIELD (reverbTone), LANE_FIELD (laneReverbTone) }),
    floatRow ("REVERB_LOW_DECAY", "Reverb Low Decay", step01 (0.0f, 1.0f), 0.5f, { D::reverbLowDecay, D::mxReverbLowDecay, GLOBAL_FIELD (reverbLowDecay), LANE_FIELD (laneReverbLowDecay) }),
    floatRow ("REVERB_CHARACTER", "Reverb Character", step01 (0.0f, 1.0f), 0.0f, { D::reverbCharacter, D::mxReverbChar, GLOBAL_FIELD (reverbCharacter), LANE_FIELD (laneReverbCharacter) }),
    boolRow ("REVERB_FREEZE", "Reverb Freeze", false, { D::off, D::off, GLOBAL_FIELD (reverbFreeze), LANE_FIELD (laneReverbFreeze) }),
    floatRow ("REVERB_DUCKING", "Reverb Ducking", step01 (0.0f, 1.0f), 0.0f, { D::off, D::off, GLOBAL_FIELD (reverbDucking), LANE_FIELD (laneReverbDucking) }),
    floatRow ("REVERB_PRE_DELAY", "Reverb Pre Delay", step01 (0.0f, 250.0f), 0.0f, { D::reverbPreDelay, D::mxReverbPre, GLOBAL_FIELD (reverbPreDelay), LANE_FIELD (laneReverbPreDelay) }),
    floatRow ("REVERB_WIDTH", "Reverb Width", step01 (0.0f, 1.0f), 1.0f, { D::reverbWidth, D::mxReverbWidth, GLOBAL_FIELD (reverbWidth), LANE_FIELD (laneReverbWidth) }),
    floatRow ("REVERB_MIX", "Reverb Mix", step01 (0.0f, 1.0f), 0.0f, { D::reverbMix, D::mxReverbMix, GLOBAL_FIELD (reverbMix), LANE_FIELD (laneReverbMix) }),
    boolRow ("REVERB_BYPASS", "Reverb Bypass", false, { D::off, D::off, GLOBAL_FIELD (reverbBypass), LANE_FIELD (laneReverbBypass) }),

    floatRow ("CHORUS_RATE", "Chorus Rate", step01 (0.01f, 20.0f), 0.5f, { D::chorusRate, D::mxChorusRate, GLOBAL_FIELD (chorusRate), LANE_FIELD (laneChorusRate) }),
    floatRow ("CHORUS_DEPTH", "Chorus Depth", step01 (0.0f, 1.0f), 0.35f, { D::chorusDepth, D::mxChorusDepth, GLOBAL_FIELD (chorusDepth), LANE_FIELD (laneChorusDepth) }),
    floatRow ("CHORUS_FEEDBACK", "Chorus Feedback", step01 (0.0f, 0.95f), 0.0f, { D::off, D::mxChorusFdbk, GLOBAL_FIELD (chorusFeedback), LANE_FIELD (laneChorusFeedback) }),
    floatRow ("CHORUS_CENTRE_DELAY", "Chorus Centre Delay", step01 (1.0f, 100.0f), 7.0f, { D::off, D::mxChorusDelay, GLOBAL_FIELD (chorusCentreDelay), LANE_FIELD (laneChorusCentreDelay) }),
    floatRow ("CHORUS_MIX", "Chorus Mix", step01 (0.0f, 1.0f), 0.0f, { D::chorusMix, D::mxChorusMix, GLOBAL_FIELD (chorusMix), LANE_FIELD (laneChorusMix) }),

    floatRow ("PHASER_RATE", "Phaser Rate", step01 (0.01f, 20.0f), 1.0f, { D::phaserRate, D::mxPhaserRate, GLOBAL_FIELD (phaserRate), LANE_FIELD (lanePhaserRate) }),
    floatRow ("PHASER_DEPTH", "Phaser Depth", step01 (0.0f, 1.0f), 0.5f, { D::phaserDepth, D::mxPhaserDepth, GLOBAL_FIELD (phaserDepth), LANE_FIELD (lanePhaserDepth) }),
    floatRow ("PHASER_FEEDBACK", "Phaser Feedback", step01 (0.0f, 0.95f), 0.0f, { D::off, D::mxPhaserFdbk, GLOBAL_FIELD (phaserFeedback), LANE_FIELD (lanePhaserFeedback) }),
    floatRow ("PHASER_CENTRE_FREQ", "Phaser Centre Freq", RangeSpec::skewed (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, 1.0f, 0.3f), 1000.0f, { D::off, D::mxPhaserCentre, GLOBAL_FIELD (phaserCentreFreq), LANE_FIELD (lanePhaserCentreFreq) }),
    floatRow ("PHASER_MIX", "Phaser Mix", step01 (0.0f, 1.0f), 0.0f, { D::phaserMix, D::mxPhaserMix, GLOBAL_FIELD (phaserMix), LANE_FIELD (lanePhaserMix) }),

    floatRow ("PARALLAX_WIDTH", "Parallax Width", RangeSpec::centred (0.5f, 2.0f, 1.0f, 0.01f), 1.2f, { D::off, D::mxParallaxWidth, GLOBAL_FIELD (parallaxWidth), LANE_FIELD (laneParallaxWidth) }),
    floatRow ("PARALLAX_DEPTH", "Parallax Depth", step01 (0.0f, 1.0f), 0.24f, { D::off, D::mxParallaxDepth, GLOBAL_FIELD (parallaxDepth), LANE_FIELD (laneParallaxDepth) }),
    floatRow ("PARALLAX_BLOOM", "Parallax Bloom", step01 (0.0f, 1.0f), 0.22f, { D::off, D::mxParallaxBloom, GLOBAL_FIELD (parallaxBloom), LANE_FIELD (laneParallaxBloom) }),
    floatRow ("PARALLAX_CENTER_LOCK", "Parallax Center Lock", step01 (0.0f, 1.0f), 0.72f, { D::off, D::mxParallaxCenter, GLOBAL_FIELD (parallaxCenterLock), LANE_FIELD (laneParallaxCenterLock) }),
    floatRow ("PARALLAX_SKEW", "Parallax Skew", step01 (-1.0f, 1.0f), 0.0f, { D::off, D::mxParallaxSkew, GLOBAL_FIELD (parallaxSkew), LANE_FIELD (laneParallaxSkew) }),
    floatRow ("PARALLAX_PRECEDENCE", "Parallax Precedence", step01 (0.0f, 25.0f), 6.0f, { D::off, D::mxParallaxPrec, GLOBAL_FIELD (parallaxPrecedence), LANE_FIELD (laneParallaxPrecedence) }),
    floatRow ("PARALLAX_AIR", "Parallax Air", step01 (0.0f, 1.0f), 0.18f, { D::off, D::mxParallaxAir, GLOBAL_FIELD (parallaxAir), LANE_FIELD (laneParallaxAir) }),
    floatRow ("PARALLAX_ANCHOR", "Parallax Anchor", RangeSpec::centred (60.0f, 300.0f, 140.0f, 1.0f), 140.0f, { D::off, D::mxParallaxAnchor, GLOBAL_FIELD (parallaxAnchor), LANE_FIELD (laneParallaxAnchor) }),
    floatRow ("PARALLAX_MIX", "Parallax Mix", step01 (0.0f, 1.0f), 0.0f, { D::off, D::mxParallaxMix, GLOBAL_FIELD (parallaxMix), LANE_FIELD (laneParallaxMix) }),

    floatRow ("FRACTURE_RATE", "Fracture Rate", step01 (0.0f, 1.0f), 0.42f, { D::off, D::mxFractureRate, GLOBAL_FIELD (fractureRate), LANE_FIELD (laneFractureRate) }),
    boolRow ("FRACTURE_SYNC", "Fracture Sync", true, { D::off, D::off, GLOBAL_FIELD (fractureSync), LANE_FIELD (laneFractureSync) }),
    floatRow ("FRACTURE_SWING", "Fracture Swing", step01 (50.0f, 75.0f), 56.0f, { D::off, D::mxFractureSwing, GLOBAL_FIELD (fractureSwing), LANE_FIELD (laneFractureSwing) }),
    floatRow ("FRACTURE_SLICE", "Fracture Slice", step01 (10.0f, 220.0f), 72.0f, { D::off, D::mxFractureSlice, GLOBAL_FIELD (fractureSlice), LANE_FIELD (laneFractureSlice) }),
    choiceRow ("FRACTURE_REPEAT", "Fracture Repeat", C::fractureRepeats, 2, { D::off, D::off, GLOBAL_FIELD (fractureRepeat), LANE_FIELD (laneFractureRepeat) }),
    floatRow ("FRACTURE_GATE", "Fracture Gate", step01 (0.1f, 1.0f), 0.74f, { D::off, D::mxFractureGate, GLOBAL_FIELD (fractureGate), LANE_FIELD (laneFractureGate) }),
    floatRow ("FRACTURE_CHANCE", "Fracture Chance", step01 (0.0f, 1.0f), 0.65f, { D::off, D::mxFractureChance, GLOBAL_FIELD (fractureChance), LANE_FIELD (laneFractureChance) }),
    floatRow ("FRACTURE_JITTER", "Fracture Jitter", step01 (0.0f, 1.0f), 0.18f, { D::off, D::mxFractureJitter, GLOBAL_FIELD (fractureJitter), LANE_FIELD (laneFractureJitter) }),
    floatRow ("FRACTURE_REVERSE", "Fracture Reverse", step01 (0.0f, 1.0f), 0.12f, { D::off, D::mxFractureReverse, GLOBAL_FIELD (fractureReverse), LANE_FIELD (laneFractureReverse) }),
    floatRow ("FRACTURE_SPREAD", "Fracture Spread", step01 (0.0f, 1.0f), 0.25f, { D::off, D::mxFractureSpread, GLOBAL_FIELD (fractureSpread), LANE_FIELD (laneFractureSpread) }),
    floatRow ("FRACTURE_MIX", "Fracture Mix", step01 (0.0f, 1.0f), 0.0f, { D::off, D::mxFractureMix, GLOBAL_FIELD (fractureMix), LANE_FIELD (laneFractureMix) }),

    floatRow ("PRISM_FOCUS", "Prism Focus", RangeSpec::centred (120.0f, 12000.0f, 2600.0f, 1.0f), 2600.0f, { D::off, D::mxPrismFocus, GLOBAL_FIELD (prismFocus), LANE_FIELD (lanePrismFocus) }),
    floatRow ("PRISM_SPAN", "Prism Span", step01 (0.5f, 5.0f), 2.0f, { D::off, D::mxPrismSpan, GLOBAL_FIELD (prismSpan), LANE_FIELD (lanePrismSpan) }),
    floatRow ("PRISM_WARP", "Prism Warp", step01 (-1.0f, 1.0f), 0.1f, { D::off, D::mxPrismWarp, GLOBAL_FIELD (prismWarp), LANE_FIELD (lanePrismWarp) }),
    floatRow ("PRISM_DIFFUSE", "Prism Diffuse", step01 (0.0f, 1.0f), 0.25f, { D::off, D::mxPrismDiffuse, GLOBAL_FIELD (prismDiffuse), LANE_FIELD (lanePrismDiffuse) }),
    floatRow ("PRISM_MEMORY", "Prism Memory", step01 (0.0f, 1.0f), 0.2f, { D::off, D::mxPrismMemory, GLOBAL_FIELD (prismMemory), LANE_FIELD (lanePrismMemory) }),
    floatRow ("PRISM_TILT", "Prism Tilt", step01 (-12.0f, 12.0f), 1.5f, { D::off, D::mxPrismTilt, GLOBAL_FIELD (prismTilt), LANE_FIELD (lanePrismTilt) }),
    floatRow ("PRISM_SPLIT", "Prism Split", step01 (0.0f, 1.0f), 0.25f, { D::off, D::mxPrismSplit, GLOBAL_FIELD (prismSplit), LANE_FIELD (lanePrismSplit) }),
    floatRow ("PRISM_MIX", "Prism Mix", step01 (0.0f, 1.0f), 0.0f, { D::off, D::mxPrismMix, GLOBAL_FIELD (prismMix), LANE_FIELD (lanePrismMix) }),
} };

#undef GLOBAL_FIELD

// The order of the classic settings inside a lane. It holds the same 73 ids as the table above,
// but the delay and reverb groups are arranged differently: here DELAY_FEEDBACK follows
// DELAY_TIME, while the global block has DELAY_RATE_SYNC there. Each id must match a row exactly,
// since forEachLaneSetting dereferences the row it finds. A new setting needs an entry in both
// arrays and a larger size in both; too few entries still compile and leave null pointers at the
// end. With 32 tap settings and 24 dynamics settings, the 73 make the 129 keys per lane.
const std::array<const char*, 73> kFxLaneSettingOrder { {
    "DIST_ALGO",
    "DIST_DRIVE",
    "DIST_TONE",
    "DIST_MIX",
    "DIST_BITDEPTH",
    "DIST_RATEREDUCE",
    "DIST_DOWNSAMPLE",
    "EQ_LOW_GAIN",
    "EQ_MID_FREQ",
    "EQ_MID_GAIN",
    "EQ_MID_Q",
    "EQ_HIGH_GAIN",
    "DELAY_TIME",
    "DELAY_FEEDBACK",
    "DELAY_MIX",
    "DELAY_TONE",
    "DELAY_MOD_RATE",
    "DELAY_MOD_DEPTH",
    "DELAY_RATE_SYNC",
    "DELAY_SYNC",
    "DELAY_PING_PONG",
    "DELAY_RHYTHM",
    "DELAY_SPREAD",
    "DELAY_CHARACTER",
    "REVERB_SIZE",
    "REVERB_TONE",
    "REVERB_PRE_DELAY",
    "REVERB_WIDTH",
    "REVERB_MIX",
    "REVERB_ALGORITHM",
    "REVERB_LOW_DECAY",
    "REVERB_CHARACTER",
    "REVERB_FREEZE",
    "REVERB_DUCKING",
    "REVERB_BYPASS",
    "CHORUS_RATE",
    "CHORUS_DEPTH",
    "CHORUS_FEEDBACK",
    "CHORUS_CENTRE_DELAY",
    "CHORUS_MIX",
    "PHASER_RATE",
    "PHASER_DEPTH",
    "PHASER_FEEDBACK",
    "PHASER_CENTRE_FREQ",
    "PHASER_MIX",
    "PARALLAX_WIDTH",
    "PARALLAX_DEPTH",
    "PARALLAX_BLOOM",
    "PARALLAX_CENTER_LOCK",
    "PARALLAX_SKEW",
    "PARALLAX_PRECEDENCE",
    "PARALLAX_AIR",
    "PARALLAX_ANCHOR",
    "PARALLAX_MIX",
    "FRACTURE_RATE",
    "FRACTURE_SYNC",
    "FRACTURE_SWING",
    "FRACTURE_SLICE",
    "FRACTURE_REPEAT",
    "FRACTURE_GATE",
    "FRACTURE_CHANCE",
    "FRACTURE_JITTER",
    "FRACTURE_REVERSE",
    "FRACTURE_SPREAD",
    "FRACTURE_MIX",
    "PRISM_FOCUS",
    "PRISM_SPAN",
    "PRISM_WARP",
    "PRISM_DIFFUSE",
    "PRISM_MEMORY",
    "PRISM_TILT",
    "PRISM_SPLIT",
    "PRISM_MIX",
} };

// Only the lanes' taps land in the settings: the global taps play the fixed pattern.
#define TAP_FIELD(field) [] (int lane, int tap) { return SettingsField::of (settingsLayout().field[(size_t) lane][(size_t) tap - 1]); }

// The four settings of a delay tap, each repeated for every tap. Both builders loop over the taps
// outside and these rows inside, so all four settings of tap 1 come before those of tap 2. The tap
// number, counted from 1, is appended to the prefixes: the first row gives DELAY_TAP_TIME_1
// globally and delay_tap_time_mult_1 in a lane. TAP_FIELD subtracts 1 to index the array.
// forEachLaneSetting recognises the feedback row by comparing its lane prefix with a literal, so
// changing that prefix here alone would give the lane taps the 0.5 default instead of the falling
// ones below.
const std::array<FxDelayTapSpec, 4> kFxDelayTapSpecs { {
    { "DELAY_TAP_TIME_", "delay_tap_time_mult_", "Delay Tap Time ", RangeSpec::skewed (0.125f, 4.0f, 0.01f, 0.5f), 1.0f,
      TAP_FIELD (laneDelayTapTimeMultiplier) },
    { "DELAY_TAP_LEVEL_", "delay_tap_level_", "Delay Tap Level ", step01 (0.0f, 1.0f), 0.5f, TAP_FIELD (laneDelayTapLevel) },
    { "DELAY_TAP_PAN_", "delay_tap_pan_", "Delay Tap Pan ", step01 (-1.0f, 1.0f), 0.0f, TAP_FIELD (laneDelayTapPan) },
    { "DELAY_TAP_FB_", "delay_tap_feedback_", "Delay Tap Feedback ", step01 (0.0f, 1.0f), 0.5f, TAP_FIELD (laneDelayTapFeedback) },
} };

#undef TAP_FIELD

// Indexed by tap - 1. Each value is 0.85 times the one before, rounded to two decimals: 0.85 x
// 0.85 = 0.7225 gives 0.72, then 0.72 x 0.85 = 0.612 gives 0.61, down to 0.31 for tap 8. They
// replace the row's globalDefault for lanes only.
const std::array<float, kNumDelayTaps> kFxLaneTapFeedbackDefaults { { 1.0f, 0.85f, 0.72f, 0.61f, 0.52f, 0.44f, 0.37f, 0.31f } };

// The dynamics exist only in lanes, so every row has no global destination and no global field,
// and addFxParameters never visits this table. The ids are already in lower case because they
// serve as lane keys unchanged, and they follow the classic settings and taps in each lane.
// forEachLaneSetting calls laneField here without a null test, so every row must supply one. In
// the centred rows the centre equals the default, such as 4 for the ratio. The crossover ranges do
// not meet: the low one ends at 400 Hz and the high one begins at 800 Hz.
const std::array<FxSettingSpec, 24> kFxDynamicsSettingSpecs { {
    choiceRow ("dyn_mode", "Dynamics Mode", C::dynamicsModes, 0, { D::off, D::off, nullptr, LANE_FIELD (laneDynMode) }),
    floatRow ("dyn_drive", "Dynamics Drive", RangeSpec::stepped (-12.0f, 24.0f, 0.1f), 0.0f, { D::off, D::mxDynDrive, nullptr, LANE_FIELD (laneDynDrive) }),
    floatRow ("dyn_threshold", "Dynamics Threshold", RangeSpec::stepped (-60.0f, 0.0f, 0.1f), -18.0f, { D::off, D::mxDynThreshold, nullptr, LANE_FIELD (laneDynThreshold) }),
    floatRow ("dyn_ratio", "Dynamics Ratio", RangeSpec::centred (1.0f, 20.0f, 4.0f, 0.01f), 4.0f, { D::off, D::mxDynRatio, nullptr, LANE_FIELD (laneDynRatio) }),
    floatRow ("dyn_amount", "Dynamics Amount", RangeSpec::stepped (0.0f, 1.0f, 0.001f), 0.5f, { D::off, D::mxDynAmount, nullptr, LANE_FIELD (laneDynAmount) }),
    floatRow ("dyn_attack", "Dynamics Attack", RangeSpec::centred (0.1f, 100.0f, 10.0f, 0.01f), 10.0f, { D::off, D::mxDynAttack, nullptr, LANE_FIELD (laneDynAttack) }),
    floatRow ("dyn_release", "Dynamics Release", RangeSpec::centred (10.0f, 1500.0f, 120.0f, 0.1f), 120.0f, { D::off, D::mxDynRelease, nullptr, LANE_FIELD (laneDynRelease) }),
    floatRow ("dyn_knee", "Dynamics Knee", RangeSpec::stepped (0.0f, 24.0f, 0.1f), 6.0f, { D::off, D::mxDynKnee, nullptr, LANE_FIELD (laneDynKnee) }),
    floatRow ("dyn_makeup", "Dynamics Makeup", RangeSpec::stepped (-24.0f, 24.0f, 0.1f), 0.0f, { D::off, D::mxDynMakeup, nullptr, LANE_FIELD (laneDynMakeup) }),
    boolRow ("dyn_auto_makeup", "Dynamics Auto Makeup", true, { D::off, D::off, nullptr, LANE_FIELD (laneDynAutoMakeup) }),
    floatRow ("dyn_output", "Dynamics Output", RangeSpec::stepped (-24.0f, 12.0f, 0.1f), 0.0f, { D::off, D::mxDynOutput, nullptr, LANE_FIELD (laneDynOutput) }),
    floatRow ("dyn_ceiling", "Dynamics Ceiling", RangeSpec::stepped (-24.0f, 0.0f, 0.1f), -1.0f, { D::off, D::mxDynCeiling, nullptr, LANE_FIELD (laneDynCeiling) }),
    floatRow ("dyn_mix", "Dynamics Mix", RangeSpec::stepped (0.0f, 1.0f, 0.001f), 1.0f, { D::off, D::mxDynMix, nullptr, LANE_FIELD (laneDynMix) }),
    floatRow ("dyn_sc_hpf", "Dynamics SC HPF", RangeSpec::centred (20.0f, 300.0f, 80.0f, 1.0f), 80.0f, { D::off, D::mxDynScHpf, nullptr, LANE_FIELD (laneDynScHpf) }),
    choiceRow ("dyn_detector", "Dynamics Detector", C::dynamicsDetectors, 2, { D::off, D::off, nullptr, LANE_FIELD (laneDynDetector) }),
    floatRow ("dyn_updown_balance", "Dynamics Up/Down", RangeSpec::stepped (-1.0f, 1.0f, 0.001f), 0.0f, { D::off, D::mxDynUpDown, nullptr, LANE_FIELD (laneDynUpdownBalance) }),
    choiceRow ("dyn_band_mode", "Dynamics Band Mode", C::dynamicsBandModes, 0, { D::off, D::off, nullptr, LANE_FIELD (laneDynBandMode) }),
    floatRow ("dyn_low_xover", "Dynamics Low Xover", RangeSpec::centred (60.0f, 400.0f, 120.0f, 1.0f), 120.0f, { D::off, D::off, nullptr, LANE_FIELD (laneDynLowXover) }),
    floatRow ("dyn_high_xover", "Dynamics High Xover", RangeSpec::centred (800.0f, 8000.0f, 2500.0f, 1.0f), 2500.0f, { D::off, D::off, nullptr, LANE_FIELD (laneDynHighXover) }),
    floatRow ("dyn_low_trim", "Dynamics Low Trim", RangeSpec::stepped (-12.0f, 12.0f, 0.1f), 0.0f, { D::off, D::off, nullptr, LANE_FIELD (laneDynLowTrim) }),
    floatRow ("dyn_mid_trim", "Dynamics Mid Trim", RangeSpec::stepped (-12.0f, 12.0f, 0.1f), 0.0f, { D::off, D::off, nullptr, LANE_FIELD (laneDynMidTrim) }),
    floatRow ("dyn_high_trim", "Dynamics High Trim", RangeSpec::stepped (-12.0f, 12.0f, 0.1f), 0.0f, { D::off, D::off, nullptr, LANE_FIELD (laneDynHighTrim) }),
    choiceRow ("dyn_clip", "Dynamics Clip", C::dynamicsClipModes, 1, { D::off, D::off, nullptr, LANE_FIELD (laneDynClip) }),
    choiceRow ("dyn_quality", "Dynamics Quality", C::dynamicsQualities, 1, { D::off, D::off, nullptr, LANE_FIELD (laneDynQuality) }),
} };

#undef LANE_FIELD

// Finds a classic setting by its global id with a linear, case-sensitive search. The pointer
// refers to the static table, so it stays valid while the program runs and the caller does not own
// it.
const FxSettingSpec* findFxSettingSpec (const juce::String& globalId)
{
    // Only the 73 classic rows are searched. Ids have to be unique, as the first match wins and a
    // second row with the same id could never be found.
    for (const auto& spec : kFxSettingSpecs)
        if (globalId == spec.id)
            return &spec;

    // Reached for an unknown id, and also for a lane key such as dist_drive, a tap id such as
    // DELAY_TAP_TIME_1 or a dynamics id such as dyn_mode. Callers must check for null or be sure
    // that the id has a row.
    return nullptr;
}

// Both parameter blocks create one factory before their loop and use it for every row, so the
// eight lanes draw their choices from the same lists.
FxParameterFactory::FxParameterFactory (const SharedChoiceLists& sharedLists)
    : shared (sharedLists)
{
}

// Appends one parameter built from a row. The id and name come from the caller, because one row
// serves the global parameter and its eight lane twins: DIST_DRIVE is added under its own id, and
// for lane 3 as vavavovuz_3_dist_drive. The binding is not applied here, since only the caller
// knows whether the global or the lane half is wanted; it chains landsIn and movedBy on the
// returned reference. Finish with that reference before appending again, as addFxParameters does
// by setting the field before it adds the taps.
ParameterSpec& FxParameterFactory::add (ParameterSpecList& list, const FxSettingSpec& spec, const juce::String& id,
                                        const juce::String& name) const
{
    // All kinds are listed and there is no default label, so a compiler that warns about unhandled
    // enumerators will point here when a kind is added.
    switch (spec.kind)
    {
        case FxParameterKind::choice:
            // The range is left out, as the list sets the possible values. Rounding rather than
            // truncating keeps a stored 2.0f at index 2.
            return addChoiceParameter (list, id, name, choicesFor (spec.choices), juce::roundToInt (spec.defaultValue));

        case FxParameterKind::boolean:
            // The rows store exactly 0 or 1, so 0.5 separates them with room on both sides.
            return addBoolParameter (list, id, name, spec.defaultValue >= 0.5f);

        case FxParameterKind::floating:
            // Leaves the switch for the float case below, which also gives the function a return
            // value on every path.
            break;
    }

    // Range and default pass through in the setting's own unit: DELAY_TIME gets 1 to 2000 with a
    // default of 250 in milliseconds, not a value scaled to 0..1.
    return addFloatParameter (list, id, name, spec.range, spec.defaultValue);
}

// Translates the list named in a row into the actual strings. Rows carry an enumerator instead of
// the strings, so the tables stay plain data and need no lists when they are built. A new list
// needs an enumerator and a case here.
const juce::StringArray& FxParameterFactory::choicesFor (FxChoiceList choices) const
{
    switch (choices)
    {
        // This list and the sync choices come from the lists passed to the constructor; the
        // remaining ones are read without going through shared.
        case FxChoiceList::distAlgos: return shared.distAlgos;
        case FxChoiceList::syncChoices: return shared.syncChoices;
        case FxChoiceList::reverbAlgorithms: return reverbAlgorithms;
        case FxChoiceList::fractureRepeats: return fractureRepeats;
        case FxChoiceList::dynamicsModes: return dynamicsModes;
        case FxChoiceList::dynamicsDetectors: return dynamicsDetectors;
        case FxChoiceList::dynamicsBandModes: return dynamicsBandModes;
        case FxChoiceList::dynamicsClipModes: return dynamicsClipModes;
        case FxChoiceList::dynamicsQualities: return dynamicsQualities;
        // Float and boolean rows carry this value, but add never asks for their list. Only a
        // choice row that names no list gets here.
        case FxChoiceList::none: break;
    }

    // Stops a debug build under a debugger; in a release build the assertion does nothing by
    // default and the empty list below is returned.
    jassertfalse; // every choice row names its list
    // Static because the function returns a reference: a plain local would be destroyed on return
    // and leave the caller with a dangling one.
    static const juce::StringArray noChoices;
    return noChoices;
}
} // namespace OMBRIX::Parameters
