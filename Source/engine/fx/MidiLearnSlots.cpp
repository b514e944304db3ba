/*
 * Decides whether a parameter id may be driven by a learned MIDI controller, and whether as a
 * continuous or a stepped value. Two constant lists hold the allowed ids: one has whole instrument
 * parameter ids, the other only the part of an FX lane id after the lane prefix, so one row serves
 * all eight lanes. On the first call midiLearnSlotForParamId turns both lists into hash tables,
 * and later calls only read them. A query tries the whole id first, then strips a well-formed lane
 * prefix and tries the rest; whatever matches neither list is reported as kNotLearnable.
 */
#include "engine/fx/MidiLearnSlots.h"

#include <unordered_map>

namespace OMBRIX::Fx
{
namespace
{
// One row of either list. The rows are brace-initialised by position, so swapping or inserting
// fields here means changing every row with them.
struct Entry
{
    // Points at a string literal, which lives as long as the program, so the row owns nothing. In
    // kFixedIds it is the complete parameter id; in kLaneSuffixes it is only the tail, so
    // "delay_mix" there stands for "vavavovuz_0_delay_mix" to "vavavovuz_7_delay_mix".
    const char* id;
    // Handed back unchanged to the caller of midiLearnSlotForParamId. A row must not use
    // kNotLearnable here, because a lookup could then not tell it from a missing id. The stepped
    // rows are the two semitone and two unison voice parameters, DELTA_WAVE and the lane suffix
    // delay_rhythm.
    int kind;
};

// The instrument parameters a controller may move.
const Entry kFixedIds[] = {
    { "OSC1_WT_POSITION", kLearnContinuous },
    { "OSC1_SAMPLE_START", kLearnContinuous },
    { "OSC1_SEMITONE", kLearnStepped },
    { "OSC1_FINE", kLearnContinuous },
    { "OSC1_LEVEL", kLearnContinuous },
    { "OSC1_PW", kLearnContinuous },
    { "OSC1_UNISON_DETUNE", kLearnContinuous },
    { "OSC1_UNISON_SPREAD", kLearnContinuous },
    { "OSC1_UNISON_BLEND", kLearnContinuous },
    { "OSC1_UNISON_DRIFT", kLearnContinuous },
    { "OSC1_SAMPLE_GAIN", kLearnContinuous },
    { "OSC1_SAMPLE_LOOP_XFADE_MS", kLearnContinuous },
    { "OSC1_SAMPLE_START_RANDOM", kLearnContinuous },
    { "OSC1_WARP_AMOUNT", kLearnContinuous },
    { "OSC1_DNAFLUX_AMOUNT", kLearnContinuous },
    { "OSC2_WT_POSITION", kLearnContinuous },
    { "OSC2_SAMPLE_START", kLearnContinuous },
    { "OSC2_SEMITONE", kLearnStepped },
    { "OSC2_FINE", kLearnContinuous },
    { "OSC2_LEVEL", kLearnContinuous },
    { "OSC2_PW", kLearnContinuous },
    { "OSC2_UNISON_DETUNE", kLearnContinuous },
    { "OSC2_UNISON_SPREAD", kLearnContinuous },
    { "OSC2_UNISON_BLEND", kLearnContinuous },
    { "OSC2_UNISON_DRIFT", kLearnContinuous },
    { "OSC2_SAMPLE_GAIN", kLearnContinuous },
    { "OSC2_SAMPLE_LOOP_XFADE_MS", kLearnContinuous },
    { "OSC2_SAMPLE_START_RANDOM", kLearnContinuous },
    { "OSC2_WARP_AMOUNT", kLearnContinuous },
    { "OSC2_DNAFLUX_AMOUNT", kLearnContinuous },
    { "OSC1_GRAIN_POSITION", kLearnContinuous },
    { "OSC1_GRAIN_SCAN_RATE", kLearnContinuous },
    { "OSC1_GRAIN_SIZE_MS", kLearnContinuous },
    { "OSC1_GRAIN_DENSITY", kLearnContinuous },
    { "OSC1_GRAIN_SPRAY", kLearnContinuous },
    { "OSC1_GRAIN_PITCH_SPREAD", kLearnContinuous },
    { "OSC1_GRAIN_COHERENCE", kLearnContinuous },
    { "OSC1_GRAIN_STEREO_FIELD", kLearnContinuous },
    { "OSC1_GRAIN_ANCHOR", kLearnContinuous },
    { "OSC2_GRAIN_POSITION", kLearnContinuous },
    { "OSC2_GRAIN_SCAN_RATE", kLearnContinuous },
    { "OSC2_GRAIN_SIZE_MS", kLearnContinuous },
    { "OSC2_GRAIN_DENSITY", kLearnContinuous },
    { "OSC2_GRAIN_SPRAY", kLearnContinuous },
    { "OSC2_GRAIN_PITCH_SPREAD", kLearnContinuous },
    { "OSC2_GRAIN_COHERENCE", kLearnContinuous },
    { "OSC2_GRAIN_STEREO_FIELD", kLearnContinuous },
    { "OSC2_GRAIN_ANCHOR", kLearnContinuous },
    { "FILTER1_CUTOFF", kLearnContinuous },
    { "FILTER1_RESONANCE", kLearnContinuous },
    { "FILTER1_DRIVE", kLearnContinuous },
    { "FILTER2_CUTOFF", kLearnContinuous },
    { "FILTER2_RESONANCE", kLearnContinuous },
    { "FILTER2_DRIVE", kLearnContinuous },
    { "FILTER_BALANCE", kLearnContinuous },
    { "FILTER1_ENV_AMOUNT", kLearnContinuous },
    { "FILTER2_ENV_AMOUNT", kLearnContinuous },
    { "KEYTRACK", kLearnContinuous },
    { "DELTA_RATIO", kLearnContinuous },
    { "DELTA_AMOUNT", kLearnContinuous },
    { "DELTA_FEEDBACK", kLearnContinuous },
    { "DELTA_LEVEL", kLearnContinuous },
    { "FM_DEPTH_A_B", kLearnContinuous },
    { "FM_DEPTH_B_A", kLearnContinuous },
    { "FM_DEPTH_D_A", kLearnContinuous },
    { "FM_DEPTH_D_B", kLearnContinuous },
    { "SYNC_AMOUNT", kLearnContinuous },
    { "MIX", kLearnContinuous },
    { "PAN", kLearnContinuous },
    { "SUB_LEVEL", kLearnContinuous },
    { "NOISE_LEVEL", kLearnContinuous },
    { "NOISE_COLOR", kLearnContinuous },
    { "MACRO1", kLearnContinuous },
    { "MACRO2", kLearnContinuous },
    { "MACRO3", kLearnContinuous },
    { "MACRO4", kLearnContinuous },
    { "MACRO5", kLearnContinuous },
    { "MACRO6", kLearnContinuous },
    { "MACRO7", kLearnContinuous },
    { "MACRO8", kLearnContinuous },
    { "LFO1_RATE", kLearnContinuous },
    { "LFO2_RATE", kLearnContinuous },
    { "LFO3_RATE", kLearnContinuous },
    { "LFO4_RATE", kLearnContinuous },
    { "LFO5_RATE", kLearnContinuous },
    { "LFO6_RATE", kLearnContinuous },
    { "LFO7_RATE", kLearnContinuous },
    { "LFO8_RATE", kLearnContinuous },
    { "AMP_DELAY", kLearnContinuous },
    { "ATTACK", kLearnContinuous },
    { "AMP_HOLD", kLearnContinuous },
    { "DECAY", kLearnContinuous },
    { "SUSTAIN", kLearnContinuous },
    { "RELEASE", kLearnContinuous },
    { "AMP_CURVE", kLearnContinuous },
    { "AMP_MSEG_TIME", kLearnContinuous },
    { "AMP_MSEG_RELEASE_TIME", kLearnContinuous },
    { "FILTER_DELAY", kLearnContinuous },
    { "FILTER_ATTACK", kLearnContinuous },
    { "FILTER_HOLD", kLearnContinuous },
    { "FILTER_DECAY", kLearnContinuous },
    { "FILTER_SUSTAIN", kLearnContinuous },
    { "FILTER_RELEASE", kLearnContinuous },
    { "FILTER_CURVE", kLearnContinuous },
    { "FILTER_MSEG_TIME", kLearnContinuous },
    { "FILTER_MSEG_RELEASE_TIME", kLearnContinuous },
    { "MOD1_DELAY", kLearnContinuous },
    { "MOD1_ATTACK", kLearnContinuous },
    { "MOD1_HOLD", kLearnContinuous },
    { "MOD1_DECAY", kLearnContinuous },
    { "MOD1_SUSTAIN", kLearnContinuous },
    { "MOD1_RELEASE", kLearnContinuous },
    { "MOD1_CURVE", kLearnContinuous },
    { "MOD1_MSEG_TIME", kLearnContinuous },
    { "MOD1_MSEG_RELEASE_TIME", kLearnContinuous },
    { "MOD2_DELAY", kLearnContinuous },
    { "MOD2_ATTACK", kLearnContinuous },
    { "MOD2_HOLD", kLearnContinuous },
    { "MOD2_DECAY", kLearnContinuous },
    { "MOD2_SUSTAIN", kLearnContinuous },
    { "MOD2_RELEASE", kLearnContinuous },
    { "MOD2_CURVE", kLearnContinuous },
    { "MOD2_MSEG_TIME", kLearnContinuous },
    { "MOD2_MSEG_RELEASE_TIME", kLearnContinuous },
    { "DELTA_WAVE", kLearnStepped },
    { "OSC1_UNISON_VOICES", kLearnStepped },
    { "OSC2_UNISON_VOICES", kLearnStepped },
};

// The FX lane parameters, by the suffix after "vavavovuz_<lane>_".
const Entry kLaneSuffixes[] = {
    { "dist_drive", kLearnContinuous },
    { "dist_tone", kLearnContinuous },
    { "dist_mix", kLearnContinuous },
    { "eq_low_gain", kLearnContinuous },
    { "eq_mid_freq", kLearnContinuous },
    { "eq_mid_gain", kLearnContinuous },
    { "eq_mid_q", kLearnContinuous },
    { "eq_high_gain", kLearnContinuous },
    { "delay_time", kLearnContinuous },
    { "delay_feedback", kLearnContinuous },
    { "delay_mix", kLearnContinuous },
    { "delay_tone", kLearnContinuous },
    { "delay_rhythm", kLearnStepped },
    { "delay_spread", kLearnContinuous },
    { "delay_character", kLearnContinuous },
    { "reverb_size", kLearnContinuous },
    { "reverb_tone", kLearnContinuous },
    { "reverb_mix", kLearnContinuous },
    { "reverb_pre_delay", kLearnContinuous },
    { "reverb_width", kLearnContinuous },
    { "reverb_low_decay", kLearnContinuous },
    { "reverb_character", kLearnContinuous },
    { "chorus_rate", kLearnContinuous },
    { "chorus_depth", kLearnContinuous },
    { "chorus_feedback", kLearnContinuous },
    { "chorus_centre_delay", kLearnContinuous },
    { "chorus_mix", kLearnContinuous },
    { "phaser_rate", kLearnContinuous },
    { "phaser_depth", kLearnContinuous },
    { "phaser_feedback", kLearnContinuous },
    { "phaser_centre_freq", kLearnContinuous },
    { "phaser_mix", kLearnContinuous },
    { "parallax_width", kLearnContinuous },
    { "parallax_depth", kLearnContinuous },
    { "parallax_mix", kLearnContinuous },
    { "parallax_bloom", kLearnContinuous },
    { "parallax_air", kLearnContinuous },
    { "parallax_skew", kLearnContinuous },
    { "parallax_center_lock", kLearnContinuous },
    { "parallax_precedence", kLearnContinuous },
    { "parallax_anchor", kLearnContinuous },
    { "fracture_rate", kLearnContinuous },
    { "fracture_slice", kLearnContinuous },
    { "fracture_gate", kLearnContinuous },
    { "fracture_chance", kLearnContinuous },
    { "fracture_swing", kLearnContinuous },
    { "fracture_jitter", kLearnContinuous },
    { "fracture_reverse", kLearnContinuous },
    { "fracture_spread", kLearnContinuous },
    { "fracture_mix", kLearnContinuous },
    { "prism_focus", kLearnContinuous },
    { "prism_span", kLearnContinuous },
    { "prism_warp", kLearnContinuous },
    { "prism_diffuse", kLearnContinuous },
    { "prism_memory", kLearnContinuous },
    { "prism_tilt", kLearnContinuous },
    { "prism_split", kLearnContinuous },
    { "prism_mix", kLearnContinuous },
    { "dyn_threshold", kLearnContinuous },
    { "dyn_amount", kLearnContinuous },
    { "dyn_mix", kLearnContinuous },
    { "dyn_drive", kLearnContinuous },
    { "dyn_ratio", kLearnContinuous },
    { "dyn_attack", kLearnContinuous },
    { "dyn_release", kLearnContinuous },
    { "dyn_output", kLearnContinuous },
    { "dyn_knee", kLearnContinuous },
    { "dyn_sc_hpf", kLearnContinuous },
    { "dyn_updown_balance", kLearnContinuous },
    { "dyn_ceiling", kLearnContinuous },
    { "dyn_makeup", kLearnContinuous },
    { "oeq_b1_freq", kLearnContinuous },
    { "oeq_b1_q", kLearnContinuous },
    { "oeq_b1_gain", kLearnContinuous },
    { "oeq_b1_dyn_thresh", kLearnContinuous },
    { "oeq_b1_dyn_amt", kLearnContinuous },
    { "oeq_b2_freq", kLearnContinuous },
    { "oeq_b2_q", kLearnContinuous },
    { "oeq_b2_gain", kLearnContinuous },
    { "oeq_b2_dyn_thresh", kLearnContinuous },
    { "oeq_b2_dyn_amt", kLearnContinuous },
    { "oeq_b3_freq", kLearnContinuous },
    { "oeq_b3_q", kLearnContinuous },
    { "oeq_b3_gain", kLearnContinuous },
    { "oeq_b3_dyn_thresh", kLearnContinuous },
    { "oeq_b3_dyn_amt", kLearnContinuous },
    { "oeq_b4_freq", kLearnContinuous },
    { "oeq_b4_q", kLearnContinuous },
    { "oeq_b4_gain", kLearnContinuous },
    { "oeq_b4_dyn_thresh", kLearnContinuous },
    { "oeq_b4_dyn_amt", kLearnContinuous },
    { "oeq_b5_freq", kLearnContinuous },
    { "oeq_b5_q", kLearnContinuous },
    { "oeq_b5_gain", kLearnContinuous },
    { "oeq_b5_dyn_thresh", kLearnContinuous },
    { "oeq_b5_dyn_amt", kLearnContinuous },
    { "oeq_b6_freq", kLearnContinuous },
    { "oeq_b6_q", kLearnContinuous },
    { "oeq_b6_gain", kLearnContinuous },
    { "oeq_b6_dyn_thresh", kLearnContinuous },
    { "oeq_b6_dyn_amt", kLearnContinuous },
    { "oeq_output", kLearnContinuous },
};

using KindTable = std::unordered_map<std::string, int>;

// Copies a list into a hash table so that a query does not have to compare against every row. The
// caller passes the row count because the array has decayed to a pointer here; with std::size at
// the call, a new row is picked up without a number to update.
KindTable makeTable (const Entry* entries, size_t count)
{
    // The keys are std::string copies of the literals, so they compare by content. With const
    // char* keys the map would compare addresses and miss an equal id built at run time.
    KindTable table;

    // emplace leaves an existing key alone, so if an id were listed twice the first row would
    // decide its kind and the later one would be ignored without notice.
    for (size_t i = 0; i < count; ++i)
        table.emplace (entries[i].id, entries[i].kind);

    return table;
}

// Looks up one key in either table and turns a miss into kNotLearnable, so callers need only one
// comparison. The match is exact and case-sensitive: "MACRO1" is found, "macro1" is not.
int findKind (const KindTable& table, const juce::String& key)
{
    // The table is keyed by std::string, so each lookup converts the JUCE string first. That may
    // allocate, which matters if a caller runs on a real-time thread.
    const auto found = table.find (key.toStdString());
    return found != table.end() ? found->second : kNotLearnable;
}
} // namespace

// Returns the kind of the parameter, not an index: every continuous parameter gives the same
// value, so the result cannot identify one. For "vavavovuz_3_delay_rhythm" the whole id misses,
// character 10 is '3' and character 11 is '_', so the tail from character 12, "delay_rhythm", is
// looked up and gives kLearnStepped. An empty id gives kNotLearnable.
int midiLearnSlotForParamId (const juce::String& parameterId)
{
    // Function-local statics are built once, on the first call, and C++ makes that initialisation
    // safe when several threads arrive together. The first call therefore carries the cost of
    // building both tables. Being const afterwards, they can be read concurrently without a lock.
    static const auto fixed = makeTable (kFixedIds, std::size (kFixedIds));
    // Kept apart from the fixed table so that a bare suffix is refused: "dist_drive" without its
    // lane prefix is searched only among the fixed ids and misses.
    static const auto lanes = makeTable (kLaneSuffixes, std::size (kLaneSuffixes));

    // A hit ends the query here; a miss only means that the id may still be a lane parameter. In
    // the lane test below, the length check comes first so that characters 10 and 11 exist before
    // they are read. The digit check is needed beside the '7' limit, since characters such as '/'
    // or '-' also sort below '7'.
    if (const auto kind = findKind (fixed, parameterId); kind != kNotLearnable)
        return kind;

    // "vavavovuz_" + a lane digit + "_" + a suffix of at least one character.
    if (parameterId.length() >= 13 && parameterId.startsWith ("vavavovuz_")
        && juce::CharacterFunctions::isDigit (parameterId[10]) && parameterId[10] <= '7' && parameterId[11] == '_')
        return findKind (lanes, parameterId.substring (12));

    // Reached when the id does not have the lane form. "vavavovuz_8_delay_mix" ends here because
    // lanes stop at 7, and "vavavovuz_12_delay_mix" because character 11 is '2' instead of '_'. A
    // well-formed prefix with an unlisted suffix has already returned the same value through
    // findKind.
    return kNotLearnable;
}
} // namespace OMBRIX::Fx
