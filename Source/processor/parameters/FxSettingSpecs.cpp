/*
    The rows of the FX settings. Times are in milliseconds, frequencies in
    Hz, gains of the dynamics in dB; the classic modules' 0..1 settings are
    read by the modules as proportions.
*/
#include "processor/parameters/FxSettingSpecs.h"

namespace
{
using K = FxParameterKind;
using C = FxChoiceList;

// The default is in the units of the range, not a 0..1 knob position: DELAY_TIME passes 250.0f on
// a range of 1 to 2000.
constexpr FxSettingSpec floatRow (const char* id, const char* name, RangeSpec range, float defaultValue)
{
    return { id, name, K::floating, range, defaultValue, C::none };
}

// The default index travels as a float because every kind of row shares one default field;
// FxParameterFactory::add rounds it back, so 5 becomes 5.0f and then 5 again. The 0..1 range only
// fills the field, as add does not read it for a choice, and it does not limit the index.
constexpr FxSettingSpec choiceRow (const char* id, const char* name, C choices, int defaultIndex)
{
    return { id, name, K::choice, RangeSpec::continuous (0.0f, 1.0f), (float) defaultIndex, choices };
}

// On and off are stored as 1 and 0, which add tells apart at 0.5. The range is a filler here too.
constexpr FxSettingSpec boolRow (const char* id, const char* name, bool defaultOn)
{
    return { id, name, K::boolean, RangeSpec::continuous (0.0f, 1.0f), defaultOn ? 1.0f : 0.0f, C::none };
}

// The 01 stands for the step of 0.01, not for a range of 0 to 1: a and b are the ends, as in 0 to
// 36 for DIST_DRIVE.
constexpr RangeSpec step01 (float a, float b) { return RangeSpec::stepped (a, b, 0.01f); }
} // namespace

// One row per setting, found by id through findFxSettingSpec, so ids must be unique: a second row
// with the same id would never be reached. Lanes reuse these rows, so a changed range or default
// reaches the lane twins as well. The _MIX rows all start at 0, while the EQ, which has no mix,
// starts with its gains at the middle of their range. Adding a setting means raising the array
// size here, and giving it a lane twin means adding its id to kFxLaneSettingOrder too.
const std::array<FxSettingSpec, 73> kFxSettingSpecs { {
    choiceRow ("DIST_ALGO", "Dist Algo", C::distAlgos, 0),
    floatRow ("DIST_DRIVE", "Dist Drive", step01 (0.0f, 36.0f), 0.0f),
    floatRow ("DIST_TONE", "Dist Tone", step01 (0.0f, 1.0f), 0.5f),
    floatRow ("DIST_MIX", "Dist Mix", step01 (0.0f, 1.0f), 0.0f),
    floatRow ("DIST_BITDEPTH", "Dist Bits", RangeSpec::centred (4.0f, 16.0f, 6.0f, 1.0f), 16.0f),
    floatRow ("DIST_RATEREDUCE", "Dist Rate", step01 (0.0f, 1.0f), 0.0f),
    floatRow ("DIST_DOWNSAMPLE", "Dist Downsample", step01 (0.0f, 1.0f), 0.0f),

    floatRow ("EQ_LOW_GAIN", "EQ Low", step01 (0.0f, 1.0f), 0.5f),
    floatRow ("EQ_MID_FREQ", "EQ Mid F", step01 (0.0f, 1.0f), 0.5f),
    floatRow ("EQ_MID_GAIN", "EQ Mid G", step01 (0.0f, 1.0f), 0.5f),
    floatRow ("EQ_MID_Q", "EQ Mid Q", RangeSpec::skewed (0.1f, 18.0f, 0.01f, 0.5f), 1.0f),
    floatRow ("EQ_HIGH_GAIN", "EQ High", step01 (0.0f, 1.0f), 0.5f),

    floatRow ("DELAY_TIME", "Delay Time", RangeSpec::skewed (1.0f, 2000.0f, 1.0f, 0.3f), 250.0f),
    choiceRow ("DELAY_RATE_SYNC", "Delay Rate Sync", C::syncChoices, 5),
    boolRow ("DELAY_SYNC", "Delay Sync", false),
    boolRow ("DELAY_PING_PONG", "Delay Ping Pong", false),
    floatRow ("DELAY_FEEDBACK", "Delay Feedback", step01 (0.0f, 0.99f), 0.25f),
    floatRow ("DELAY_TONE", "Delay Tone", step01 (0.0f, 1.0f), 0.5f),
    floatRow ("DELAY_MOD_RATE", "Delay Mod Rate", step01 (0.01f, 10.0f), 0.5f),
    floatRow ("DELAY_MOD_DEPTH", "Delay Mod Depth", step01 (0.0f, 1.0f), 0.0f),
    floatRow ("DELAY_MIX", "Delay Mix", step01 (0.0f, 1.0f), 0.0f),
    floatRow ("DELAY_RHYTHM", "Delay Rhythm", RangeSpec::stepped (0.0f, 1.0f, 0.25f), 0.0f),
    floatRow ("DELAY_SPREAD", "Delay Spread", step01 (0.0f, 1.0f), 0.0f),
    floatRow ("DELAY_CHARACTER", "Delay Character", RangeSpec::centred (0.0f, 1.0f, 0.65f), 0.0f),

    floatRow ("REVERB_SIZE", "Reverb Size", step01 (0.0f, 1.0f), 0.5f),
    choiceRow ("REVERB_ALGORITHM", "Reverb Algorithm", C::reverbAlgorithms, 0),
    floatRow ("REVERB_TONE", "Reverb Tone", step01 (0.0f, 1.0f), 0.5f),
    floatRow ("REVERB_LOW_DECAY", "Reverb Low Decay", step01 (0.0f, 1.0f), 0.5f),
    floatRow ("REVERB_CHARACTER", "Reverb Character", step01 (0.0f, 1.0f), 0.0f),
    boolRow ("REVERB_FREEZE", "Reverb Freeze", false),
    floatRow ("REVERB_DUCKING", "Reverb Ducking", step01 (0.0f, 1.0f), 0.0f),
    floatRow ("REVERB_PRE_DELAY", "Reverb Pre Delay", step01 (0.0f, 250.0f), 0.0f),
    floatRow ("REVERB_WIDTH", "Reverb Width", step01 (0.0f, 1.0f), 1.0f),
    floatRow ("REVERB_MIX", "Reverb Mix", step01 (0.0f, 1.0f), 0.0f),
    boolRow ("REVERB_BYPASS", "Reverb Bypass", false),

    floatRow ("CHORUS_RATE", "Chorus Rate", step01 (0.01f, 20.0f), 0.5f),
    floatRow ("CHORUS_DEPTH", "Chorus Depth", step01 (0.0f, 1.0f), 0.35f),
    floatRow ("CHORUS_FEEDBACK", "Chorus Feedback", step01 (0.0f, 0.95f), 0.0f),
    floatRow ("CHORUS_CENTRE_DELAY", "Chorus Centre Delay", step01 (1.0f, 100.0f), 7.0f),
    floatRow ("CHORUS_MIX", "Chorus Mix", step01 (0.0f, 1.0f), 0.0f),

    floatRow ("PHASER_RATE", "Phaser Rate", step01 (0.01f, 20.0f), 1.0f),
    floatRow ("PHASER_DEPTH", "Phaser Depth", step01 (0.0f, 1.0f), 0.5f),
    floatRow ("PHASER_FEEDBACK", "Phaser Feedback", step01 (0.0f, 0.95f), 0.0f),
    floatRow ("PHASER_CENTRE_FREQ", "Phaser Centre Freq", RangeSpec::skewed (20.0f, 20000.0f, 1.0f, 0.3f), 1000.0f),
    floatRow ("PHASER_MIX", "Phaser Mix", step01 (0.0f, 1.0f), 0.0f),

    floatRow ("PARALLAX_WIDTH", "Parallax Width", RangeSpec::centred (0.5f, 2.0f, 1.0f, 0.01f), 1.2f),
    floatRow ("PARALLAX_DEPTH", "Parallax Depth", step01 (0.0f, 1.0f), 0.24f),
    floatRow ("PARALLAX_BLOOM", "Parallax Bloom", step01 (0.0f, 1.0f), 0.22f),
    floatRow ("PARALLAX_CENTER_LOCK", "Parallax Center Lock", step01 (0.0f, 1.0f), 0.72f),
    floatRow ("PARALLAX_SKEW", "Parallax Skew", step01 (-1.0f, 1.0f), 0.0f),
    floatRow ("PARALLAX_PRECEDENCE", "Parallax Precedence", step01 (0.0f, 25.0f), 6.0f),
    floatRow ("PARALLAX_AIR", "Parallax Air", step01 (0.0f, 1.0f), 0.18f),
    floatRow ("PARALLAX_ANCHOR", "Parallax Anchor", RangeSpec::centred (60.0f, 300.0f, 140.0f, 1.0f), 140.0f),
    floatRow ("PARALLAX_MIX", "Parallax Mix", step01 (0.0f, 1.0f), 0.0f),

    floatRow ("FRACTURE_RATE", "Fracture Rate", step01 (0.0f, 1.0f), 0.42f),
    boolRow ("FRACTURE_SYNC", "Fracture Sync", true),
    floatRow ("FRACTURE_SWING", "Fracture Swing", step01 (50.0f, 75.0f), 56.0f),
    floatRow ("FRACTURE_SLICE", "Fracture Slice", step01 (10.0f, 220.0f), 72.0f),
    choiceRow ("FRACTURE_REPEAT", "Fracture Repeat", C::fractureRepeats, 2),
    floatRow ("FRACTURE_GATE", "Fracture Gate", step01 (0.1f, 1.0f), 0.74f),
    floatRow ("FRACTURE_CHANCE", "Fracture Chance", step01 (0.0f, 1.0f), 0.65f),
    floatRow ("FRACTURE_JITTER", "Fracture Jitter", step01 (0.0f, 1.0f), 0.18f),
    floatRow ("FRACTURE_REVERSE", "Fracture Reverse", step01 (0.0f, 1.0f), 0.12f),
    floatRow ("FRACTURE_SPREAD", "Fracture Spread", step01 (0.0f, 1.0f), 0.25f),
    floatRow ("FRACTURE_MIX", "Fracture Mix", step01 (0.0f, 1.0f), 0.0f),

    floatRow ("PRISM_FOCUS", "Prism Focus", RangeSpec::centred (120.0f, 12000.0f, 2600.0f, 1.0f), 2600.0f),
    floatRow ("PRISM_SPAN", "Prism Span", step01 (0.5f, 5.0f), 2.0f),
    floatRow ("PRISM_WARP", "Prism Warp", step01 (-1.0f, 1.0f), 0.1f),
    floatRow ("PRISM_DIFFUSE", "Prism Diffuse", step01 (0.0f, 1.0f), 0.25f),
    floatRow ("PRISM_MEMORY", "Prism Memory", step01 (0.0f, 1.0f), 0.2f),
    floatRow ("PRISM_TILT", "Prism Tilt", step01 (-12.0f, 12.0f), 1.5f),
    floatRow ("PRISM_SPLIT", "Prism Split", step01 (0.0f, 1.0f), 0.25f),
    floatRow ("PRISM_MIX", "Prism Mix", step01 (0.0f, 1.0f), 0.0f),
} };

// The order in which each lane creates its settings. It holds the same 73 ids as kFxSettingSpecs
// but arranges the delay and reverb groups differently: DELAY_FEEDBACK follows DELAY_TIME here,
// while DELAY_RATE_SYNC does so there. Each entry must match a row's id exactly, because the lane
// loop dereferences what the lookup returns. The id in kFxSettingBeforeDelayTaps must stay in this
// list, since the lane taps are created only when the loop meets it. An array size larger than the
// number of entries would still compile and leave null pointers at the end.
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

// Each row describes one setting of every tap, and the tap number, counted from 1, is appended to
// its prefixes: tap 3 of the second row has the lane key delay_tap_level_3. With eight taps the
// four rows give 32 parameters per lane. The lane loop recognises the feedback row by comparing
// its lane prefix with "delay_tap_feedback_", so renaming that prefix here alone would make the
// lane taps fall back to the 0.5 of this table.
const std::array<FxDelayTapSpec, 4> kFxDelayTapSpecs { {
    { "DELAY_TAP_TIME_", "delay_tap_time_mult_", "Delay Tap Time ", RangeSpec::skewed (0.125f, 4.0f, 0.01f, 0.5f), 1.0f },
    { "DELAY_TAP_LEVEL_", "delay_tap_level_", "Delay Tap Level ", step01 (0.0f, 1.0f), 0.5f },
    { "DELAY_TAP_PAN_", "delay_tap_pan_", "Delay Tap Pan ", step01 (-1.0f, 1.0f), 0.0f },
    { "DELAY_TAP_FB_", "delay_tap_feedback_", "Delay Tap Feedback ", step01 (0.0f, 1.0f), 0.5f },
} };

// Indexed by tap number minus 1, so tap 3 starts at 0.72. These values replace the feedback row's
// default in the lanes only. The size follows kNumDelayTaps: with more taps than values, the extra
// ones would start at 0.
const std::array<float, kNumDelayTaps> kFxLaneTapFeedbackDefaults { { 1.0f, 0.85f, 0.72f, 0.61f, 0.52f, 0.44f, 0.37f, 0.31f } };

// Every lane gets these 24 settings after its classic settings and taps, in the order of the rows.
// With the 73 settings and 32 tap parameters before them, that makes 129 per lane. The ids are
// already in lower case and serve as lane keys unchanged. The crossover ranges do not overlap: the
// low one ends at 400 Hz and the high one begins at 800 Hz, so no pair of settings can swap the
// bands.
const std::array<FxSettingSpec, 24> kFxDynamicsSettingSpecs { {
    choiceRow ("dyn_mode", "Dynamics Mode", C::dynamicsModes, 0),
    floatRow ("dyn_drive", "Dynamics Drive", RangeSpec::stepped (-12.0f, 24.0f, 0.1f), 0.0f),
    floatRow ("dyn_threshold", "Dynamics Threshold", RangeSpec::stepped (-60.0f, 0.0f, 0.1f), -18.0f),
    floatRow ("dyn_ratio", "Dynamics Ratio", RangeSpec::centred (1.0f, 20.0f, 4.0f, 0.01f), 4.0f),
    floatRow ("dyn_amount", "Dynamics Amount", RangeSpec::stepped (0.0f, 1.0f, 0.001f), 0.5f),
    floatRow ("dyn_attack", "Dynamics Attack", RangeSpec::centred (0.1f, 100.0f, 10.0f, 0.01f), 10.0f),
    floatRow ("dyn_release", "Dynamics Release", RangeSpec::centred (10.0f, 1500.0f, 120.0f, 0.1f), 120.0f),
    floatRow ("dyn_knee", "Dynamics Knee", RangeSpec::stepped (0.0f, 24.0f, 0.1f), 6.0f),
    floatRow ("dyn_makeup", "Dynamics Makeup", RangeSpec::stepped (-24.0f, 24.0f, 0.1f), 0.0f),
    boolRow ("dyn_auto_makeup", "Dynamics Auto Makeup", true),
    floatRow ("dyn_output", "Dynamics Output", RangeSpec::stepped (-24.0f, 12.0f, 0.1f), 0.0f),
    floatRow ("dyn_ceiling", "Dynamics Ceiling", RangeSpec::stepped (-24.0f, 0.0f, 0.1f), -1.0f),
    floatRow ("dyn_mix", "Dynamics Mix", RangeSpec::stepped (0.0f, 1.0f, 0.001f), 1.0f),
    floatRow ("dyn_sc_hpf", "Dynamics SC HPF", RangeSpec::centred (20.0f, 300.0f, 80.0f, 1.0f), 80.0f),
    choiceRow ("dyn_detector", "Dynamics Detector", C::dynamicsDetectors, 2),
    floatRow ("dyn_updown_balance", "Dynamics Up/Down", RangeSpec::stepped (-1.0f, 1.0f, 0.001f), 0.0f),
    choiceRow ("dyn_band_mode", "Dynamics Band Mode", C::dynamicsBandModes, 0),
    floatRow ("dyn_low_xover", "Dynamics Low Xover", RangeSpec::centred (60.0f, 400.0f, 120.0f, 1.0f), 120.0f),
    floatRow ("dyn_high_xover", "Dynamics High Xover", RangeSpec::centred (800.0f, 8000.0f, 2500.0f, 1.0f), 2500.0f),
    floatRow ("dyn_low_trim", "Dynamics Low Trim", RangeSpec::stepped (-12.0f, 12.0f, 0.1f), 0.0f),
    floatRow ("dyn_mid_trim", "Dynamics Mid Trim", RangeSpec::stepped (-12.0f, 12.0f, 0.1f), 0.0f),
    floatRow ("dyn_high_trim", "Dynamics High Trim", RangeSpec::stepped (-12.0f, 12.0f, 0.1f), 0.0f),
    choiceRow ("dyn_clip", "Dynamics Clip", C::dynamicsClipModes, 1),
    choiceRow ("dyn_quality", "Dynamics Quality", C::dynamicsQualities, 1),
} };

// Searches kFxSettingSpecs from the start and compares case-sensitively, so DIST_DRIVE is found
// but the lane key dist_drive is not. Tap and dynamics ids are not covered, as they live in tables
// of their own. The pointer refers to a row of the constant table, so it stays valid while the
// program runs and must not be deleted.
const FxSettingSpec* findFxSettingSpec (const juce::String& globalId)
{
    for (const auto& spec : kFxSettingSpecs)
        if (globalId == spec.id)
            return &spec;

    // An unknown id is reported by a null pointer, which the caller has to check before using the
    // row.
    return nullptr;
}

// Of the lists that choicesFor can return, only the distortion algorithms and the sync divisions
// come from sharedLists.
FxParameterFactory::FxParameterFactory (const SharedChoiceLists& sharedLists)
    : shared (sharedLists)
{
}

// Turns a row into one parameter at the end of the list. The id and name are passed in and those
// of the row are ignored, so one row can serve several parameters: the DIST_DRIVE row also makes
// vavavovuz_0_dist_drive, vavavovuz_1_dist_drive and so on.
void FxParameterFactory::add (ParameterSpecList& list, const FxSettingSpec& spec, const juce::String& id, const juce::String& name) const
{
    // There is no default case, so a new kind needs a case of its own here; without one its rows
    // would add nothing and the parameter count would come out short.
    switch (spec.kind)
    {
        case FxParameterKind::floating:
            // The only kind for which the row's range is used.
            addFloatParameter (list, id, name, spec.range, spec.defaultValue);
            break;

        case FxParameterKind::choice:
            // The index must lie inside the chosen list, so shortening or reordering a list also
            // calls for a look at the defaults of the rows that use it.
            addChoiceParameter (list, id, name, choicesFor (spec.choices), juce::roundToInt (spec.defaultValue));
            break;

        case FxParameterKind::boolean:
            addBoolParameter (list, id, name, spec.defaultValue >= 0.5f);
            break;
    }
}

// Maps the tag in a row to the actual texts, which lets the tables stay plain constants without
// any string arrays in them. The result is a reference to an existing list, not a copy.
const juce::StringArray& FxParameterFactory::choicesFor (FxChoiceList choices) const
{
    switch (choices)
    {
        case FxChoiceList::distAlgos: return shared.distAlgos;
        case FxChoiceList::syncChoices: return shared.syncChoices;
        case FxChoiceList::reverbAlgorithms: return reverbAlgorithms;
        case FxChoiceList::fractureRepeats: return fractureRepeats;
        case FxChoiceList::dynamicsModes: return dynamicsModes;
        case FxChoiceList::dynamicsDetectors: return dynamicsDetectors;
        case FxChoiceList::dynamicsBandModes: return dynamicsBandModes;
        case FxChoiceList::dynamicsClipModes: return dynamicsClipModes;
        case FxChoiceList::dynamicsQualities: return dynamicsQualities;
        // Leaves the switch for the assertion below, since only floating and boolean rows carry
        // this tag and add does not ask for their choices.
        case FxChoiceList::none: break;
    }

    jassertfalse; // every choice row names its list
    // Static because the function returns a reference: a local array would be gone by the time the
    // caller read it. Where assertions are compiled out, a choice row without a list therefore
    // gets an empty one.
    static const juce::StringArray noChoices;
    return noChoices;
}
