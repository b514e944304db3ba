/*
    What each row of the sound-type voicing says it writes, written out apart
    from the tables themselves for the test that reads them row by row: one
    table per sound type, one row a line, "parameter | base | offsets |
    limits", in the order the rows are written.

    The base is a number, a blend of the descriptor values by name ("0.2 +
    0.16 formant - 0.1 pluckiness"), "-" for a row whose four offsets are its
    values, "cutoff narrow (x)" or "cutoff wide (x)" for the brightness
    curves (180 + 4800 x or 520 + 6200 x, x clamped to 0..1, plus 120, -320,
    700 or 420 by variation), "delay mix (b)" or "reverb mix (b)" for the
    planned mixes, "round (x)" for the nearest whole number (halves away from
    zero), or "a when c, else b" with c a name or "name exceeds n". The
    names: brightness, motion, aggression, width, wetness, sustain,
    pluckiness, warmth, digital, metallic, formant, noisiness (clamped to
    0..1), raw noisiness, acid and mono (1 or 0) and glide (the recipe's, in
    ms). The offsets are those of variations 0 / 1 / 2 / 3, added to the
    base; the limits ("0..1", "+-1", "at least n", "n to m") come after them.
    A row whose base starts "only when c:" is written only then; a "route"
    row names a modulation route and its depth.
*/
#pragma once

namespace OMBRIX::Testing::VoicingTableRows
{
// clang-format off
inline constexpr const char* kBass = R"(VOICES | 1 | |
GLIDE_TIME | glide | 0 / -35 / 10 / 80 |
ATTACK | 0.003 | |
DECAY | - | 0.26 / 0.2 / 0.3 / 0.29 |
SUSTAIN | 0.64 + 0.18 sustain | 0 / 0.08 / -0.05 / -0.1 |
RELEASE | - | 0.07 / 0.05 / 0.1 / 0.07 |
FILTER1_CUTOFF | cutoff narrow (brightness) | |
FILTER1_RESONANCE | 0.2 + 0.16 formant | 0 / 0.04 / 0 / 0.09 |
FILTER1_DRIVE | 0.16 + 0.45 aggression | 0 / 0.08 / -0.04 / 0.16 | 0..1
DIST_DRIVE | 3.5 + 19 aggression | 0 / 2.5 / -1.5 / 7 |
DIST_MIX | 0.14 + 0.42 aggression | 0 / 0.08 / -0.04 / 0.18 | 0..1
OSC1_WT_POSITION | 0.22 + 0.28 brightness + 0.18 formant | | 0..1
OSC1_MUTATE_AMOUNT | 0.34 aggression + 0.1 motion | 0.04 / 0.02 / 0 / 0.22 | 0..1
OSC1_WARP_AMOUNT | 0.22 formant + 0.2 aggression | 0.04 / 0.03 / 0 / 0.2 | +-1
REVERB_MIX | reverb mix (0.01) | |
DELAY_MIX | 0.01 | |
OSC1_UNISON_VOICES | only when width exceeds 0.4: round (2 + 4 width) | |
OSC1_UNISON_DETUNE | only when width exceeds 0.4: 0.1 + 0.22 width | | 0..1
OSC1_UNISON_SPREAD | only when width exceeds 0.4: 0.18 + 0.3 width | | 0..1)";

inline constexpr const char* kLead = R"(VOICES | 1 when mono, else 4 | |
GLIDE_TIME | glide | 0 / -10 / 10 / 35 |
ATTACK | - | 0.01 / 0.006 / 0.014 / 0.01 |
DECAY | 0.32 - 0.18 pluckiness | 0 / -0.08 / 0.08 / 0.04 | at least 0.02
SUSTAIN | 0.58 + 0.28 sustain - 0.35 pluckiness | 0 / -0.08 / 0.06 / -0.04 |
RELEASE | 0.26 + 0.25 wetness | 0 / -0.08 / 0.18 / 0.04 |
OSC1_UNISON_VOICES | 3 when width exceeds 0.55, else 1 | 0 / 0 / 2 / 1 |
OSC1_UNISON_DETUNE | 0.06 + 0.08 width | 0 / -0.02 / 0.08 / 0.04 | 0..1
OSC1_UNISON_SPREAD | 0.28 + 0.42 width | 0 / -0.1 / 0.18 / 0.08 | 0..1
FILTER1_CUTOFF | cutoff wide (brightness) | |
FILTER1_RESONANCE | 0.18 + 0.14 acid + 0.16 formant | 0 / 0.04 / 0.02 / 0.08 | 0..1
FILTER1_DRIVE | 0.08 + 0.28 aggression | | 0..1
OSC1_WT_POSITION | 0.24 + 0.42 brightness + 0.14 digital | | 0..1
OSC1_WARP_AMOUNT | 0.04 + 0.22 formant + 0.12 metallic | | +-1
OSC1_MUTATE_AMOUNT | 0.02 + 0.14 motion + 0.18 metallic | | 0..1
DELAY_MIX | delay mix (0.05) | 0 / -0.02 / 0.08 / 0.03 |
REVERB_MIX | reverb mix (0.04) | 0 / -0.02 / 0.1 / 0.04 |)";

inline constexpr const char* kPad = R"(VOICES | 7 + 3 width | 0 / -2 / 2 / 0 |
ATTACK | 0.62 + 0.5 sustain - 0.55 pluckiness | 0 / -0.2 / 0.25 / 0.05 | at least 0.002
DECAY | 0.9 + 0.6 sustain - 0.4 pluckiness | 0 / -0.25 / 0.35 / 0.1 | at least 0.02
SUSTAIN | 0.78 + 0.18 sustain - 0.42 pluckiness | 0 / -0.08 / 0.05 / 0 |
RELEASE | 1.3 + 1.1 sustain - 0.9 pluckiness | 0 / -0.35 / 0.7 / 0.2 | at least 0.01
OSC1_UNISON_VOICES | 4 + 5 width | 0 / -2 / 3 / 1 |
OSC1_UNISON_DETUNE | 0.12 + 0.12 width | 0 / -0.04 / 0.1 / 0.04 | 0..1
OSC1_UNISON_SPREAD | 0.45 + 0.42 width | 0 / -0.18 / 0.12 / 0.08 | 0..1
FILTER1_CUTOFF | cutoff wide (brightness) | |
FILTER1_RESONANCE | 0.08 + 0.12 digital + 0.1 metallic | | 0..1
FILTER1_DRIVE | 0.24 aggression | | 0..1
OSC1_WT_POSITION | 0.28 + 0.32 brightness + 0.18 motion + 0.12 digital - 0.12 warmth | | 0..1
OSC1_WARP_AMOUNT | 0.03 + 0.1 formant | 0.01 / 0 / 0.03 / 0.14 | +-1
OSC1_MUTATE_AMOUNT | 0.12 metallic + 0.18 motion | 0.02 / 0 / 0.04 / 0.12 | 0..1
REVERB_MIX | reverb mix (0.24) | 0 / -0.1 / 0.2 / 0.08 |
REVERB_SIZE | 0.64 + 0.18 wetness | 0 / -0.14 / 0.18 / 0.1 |
REVERB_WIDTH | 0.72 + 0.2 width | 0 / -0.18 / 0.1 / 0.08 |
DELAY_MIX | delay mix (0.03) | 0 / -0.03 / 0.09 / 0.03 |
DELAY_SPREAD | 0.35 + 0.28 width | 0 / -0.2 / 0.35 / 0.15 |)";

inline constexpr const char* kPluck = R"(ATTACK | - | 0.0035 / 0.0015 / 0.003 / 0.0025 |
DECAY | 0.12 - 0.04 pluckiness | 0 / -0.04 / 0.03 / 0.01 |
SUSTAIN | 0.13 - 0.08 pluckiness | 0.03 / -0.05 / 0.02 / 0 |
RELEASE | - | 0.14 / 0.09 / 0.23 / 0.16 |
FILTER1_CUTOFF | cutoff wide (brightness) | |
FILTER1_RESONANCE | 0.34 + 0.18 acid | 0 / 0.08 / 0.03 / 0.1 | 0..1
FILTER1_ENV_AMOUNT | 2600 + 684 acid | 100 / 300 / 800 / 1100 |
OSC1_WT_POSITION | 0.18 + 0.42 brightness + 0.12 motion + 0.1 digital | | 0..1
OSC1_WARP_AMOUNT | 0.04 + 0.16 formant | 0.02 / 0 / 0.03 / 0.18 | +-1
OSC1_MUTATE_AMOUNT | 0.03 + 0.15 metallic | 0.01 / 0 / 0.02 / 0.14 | 0..1
DELAY_MIX | delay mix (0.1 when acid, else 0.04) | 0 / -0.02 / 0.08 / 0.02 |
DELAY_FEEDBACK | 0.26 when acid, else 0.18 | 0 / -0.05 / 0.12 / 0.04 |
REVERB_MIX | reverb mix (0.02) | 0 / -0.02 / 0.13 / 0.04 |
REVERB_SIZE | - | 0.38 / 0.3 / 0.66 / 0.48 |)";

inline constexpr const char* kKeys = R"(VOICES | 8 | |
ATTACK | 0.018 - 0.012 pluckiness | 0 / -0.006 / 0.008 / 0 | at least 0.002
DECAY | 0.42 - 0.25 pluckiness | 0 / -0.12 / 0.16 / 0.04 | at least 0.03
SUSTAIN | 0.52 + 0.18 sustain - 0.38 pluckiness | 0 / -0.08 / 0.06 / -0.02 |
RELEASE | 0.36 + 0.32 wetness - 0.22 pluckiness | 0 / -0.1 / 0.18 / 0.05 | at least 0.02
OSC1_UNISON_VOICES | 3 when width exceeds 0.6, else 1 | |
OSC1_UNISON_DETUNE | 0.06 when width exceeds 0.6, else 0.01 | |
OSC1_UNISON_SPREAD | 0.2 + 0.44 width | | 0..1
FILTER1_CUTOFF | cutoff wide (0.86 brightness + 0.08 warmth) | | 20 to 20000
FILTER1_RESONANCE | 0.12 + 0.14 acid | |
FILTER1_DRIVE | 0.04 + 0.08 warmth + 0.16 aggression | | 0..1
OSC1_WT_POSITION | 0.26 + 0.28 brightness + 0.1 warmth | | 0..1
OSC1_WARP_AMOUNT | 0.02 + 0.12 digital + 0.1 metallic | | +-1
DELAY_MIX | delay mix (0.02) | 0 / -0.01 / 0.07 / 0.02 |
REVERB_MIX | reverb mix (0.05) | 0 / -0.02 / 0.1 / 0.02 |)";

/** With none of the words that change it: no "down", "fast", "slow", "halftime" or "staccato". */
inline constexpr const char* kArp = R"(ARP_ON | 1 | |
ARP_MODE | 2 when motion exceeds 0.45, else 0 | |
ARP_OCTAVES | round (1 + 2 width) | | 1 to 4
ARP_RATE_SYNC | 12 | |
ARP_GATE | 0.5 + 0.2 sustain | | 0.1 to 1
VOICES | 4 | |
ATTACK | 0.004 | |
DECAY | - | 0.14 / 0.09 / 0.18 / 0.14 |
SUSTAIN | - | 0.18 / 0.11 / 0.23 / 0.15 |
RELEASE | - | 0.12 / 0.08 / 0.22 / 0.14 |
OSC1_UNISON_VOICES | 3 when width exceeds 0.6, else 1 | |
OSC1_UNISON_DETUNE | 0.08 when width exceeds 0.6, else 0.02 | |
OSC1_UNISON_SPREAD | 0.25 + 0.48 width | | 0..1
FILTER1_CUTOFF | cutoff wide (brightness) | |
FILTER1_RESONANCE | 0.3 + 0.12 acid | 0 / 0.06 / 0.04 / 0.08 |
FILTER1_ENV_AMOUNT | - | 1900 / 2250 / 2600 / 2800 |
OSC1_WT_POSITION | 0.2 + 0.42 brightness + 0.16 motion | | 0..1
DELAY_MIX | delay mix (0.1) | 0 / -0.03 / 0.1 / 0.04 |
DELAY_FEEDBACK | - | 0.24 / 0.19 / 0.4 / 0.32 |
REVERB_MIX | reverb mix (0.03) | 0 / -0.02 / 0.08 / 0.04 |)";

inline constexpr const char* kDrone = R"(VOICES | 6 | 0 / -2 / 3 / 1 |
ATTACK | 1.4 | 0 / -0.3 / 0.4 / 0.2 |
DECAY | 1.8 | 0 / -0.3 / 0.5 / 0.3 |
SUSTAIN | 0.92 | 0 / -0.12 / 0.04 / -0.04 |
RELEASE | 2.7 | 0 / -0.45 / 0.7 / 0.4 |
OSC1_UNISON_VOICES | 3 + 5 width | 0 / -2 / 3 / 1 |
OSC1_UNISON_DETUNE | 0.1 + 0.1 width + 0.04 motion | 0 / -0.04 / 0.08 / 0.08 | 0..1
OSC1_UNISON_SPREAD | 0.48 + 0.42 width | 0 / -0.18 / 0.12 / 0.08 | 0..1
FILTER1_CUTOFF | cutoff wide (brightness) | |
FILTER1_RESONANCE | 0.1 + 0.18 metallic + 0.12 formant | | 0..1
OSC1_WT_POSITION | 0.3 + 0.26 brightness + 0.26 motion + 0.1 digital | | 0..1
OSC1_WARP_AMOUNT | 0.03 + 0.16 formant + 0.1 metallic | 0.01 / 0 / 0.04 / 0.18 | +-1
OSC1_MUTATE_AMOUNT | 0.05 + 0.22 motion + 0.12 raw noisiness | 0.02 / 0 / 0.06 / 0.16 | 0..1
REVERB_MIX | reverb mix (0.32) | 0 / -0.1 / 0.18 / 0.08 |
REVERB_SIZE | 0.82 | 0 / -0.16 / 0.14 / 0.08 |
REVERB_WIDTH | 0.7 + 0.22 width | 0 / -0.16 / 0.1 / 0.08 |
DELAY_MIX | delay mix (0.04) | 0 / -0.03 / 0.08 / 0.04 |
DELAY_SPREAD | 0.35 + 0.35 width | 0 / -0.2 / 0.3 / 0.14 |)";

inline constexpr const char* kTexture = R"(VOICES | 5 | 0 / -2 / 3 / 1 |
ATTACK | 0.9 | 0 / -0.3 / 0.4 / 0.2 |
DECAY | 1.1 | 0 / -0.3 / 0.5 / 0.3 |
SUSTAIN | 0.72 | 0 / -0.12 / 0.04 / -0.04 |
RELEASE | 1.5 | 0 / -0.45 / 0.7 / 0.4 |
OSC1_UNISON_VOICES | 3 + 5 width | 0 / -2 / 3 / 1 |
OSC1_UNISON_DETUNE | 0.1 + 0.1 width + 0.04 motion | 0 / -0.04 / 0.08 / 0.08 | 0..1
OSC1_UNISON_SPREAD | 0.48 + 0.42 width | 0 / -0.18 / 0.12 / 0.08 | 0..1
FILTER1_CUTOFF | cutoff wide (brightness) | |
FILTER1_RESONANCE | 0.1 + 0.18 metallic + 0.12 formant | | 0..1
OSC1_WT_POSITION | 0.3 + 0.26 brightness + 0.26 motion + 0.1 digital | | 0..1
OSC1_WARP_AMOUNT | 0.03 + 0.16 formant + 0.1 metallic | 0.01 / 0 / 0.04 / 0.18 | +-1
OSC1_MUTATE_AMOUNT | 0.05 + 0.22 motion + 0.12 raw noisiness | 0.02 / 0 / 0.06 / 0.16 | 0..1
REVERB_MIX | reverb mix (0.2) | 0 / -0.1 / 0.18 / 0.08 |
REVERB_SIZE | 0.68 | 0 / -0.16 / 0.14 / 0.08 |
REVERB_WIDTH | 0.7 + 0.22 width | 0 / -0.16 / 0.1 / 0.08 |
DELAY_MIX | delay mix (0.06) | 0 / -0.03 / 0.08 / 0.04 |
DELAY_SPREAD | 0.35 + 0.35 width | 0 / -0.2 / 0.3 / 0.14 |)";

/** An fx prompt without "laser", "zap" or "hitech". */
inline constexpr const char* kFx = R"(VOICES | 3 when width exceeds 0.6, else 1 | |
ATTACK | 0.01 | |
DECAY | 0.28 | 0 / -0.04 / 0.08 / 0.12 |
SUSTAIN | 0.18 | 0 / -0.08 / 0.06 / 0.02 |
RELEASE | 0.42 | 0 / -0.06 / 0.18 / 0.12 |
OSC1_UNISON_VOICES | 3 when width exceeds 0.6, else 1 | |
OSC1_UNISON_DETUNE | 0.14 when width exceeds 0.6, else 0.02 | |
OSC1_UNISON_SPREAD | 0.25 + 0.52 width | | 0..1
FILTER1_CUTOFF | 2600 + 5200 brightness | 0 / -900 / 1200 / 2200 | 20 to 20000
FILTER1_RESONANCE | 0.36 | 0 / 0.06 / 0.04 / 0.12 | 0..1
FILTER1_ENV_AMOUNT | 2800 | 0 / 500 / 900 / 1800 |
FILTER1_DRIVE | 0.08 + 0.38 aggression | | 0..1
OSC1_WT_POSITION | 0.4 + 0.34 brightness + 0.18 digital | | 0..1
OSC1_WARP_AMOUNT | 0.1 + 0.24 motion + 0.16 formant | | +-1
OSC1_MUTATE_AMOUNT | 0.1 + 0.28 motion + 0.2 metallic | | 0..1
DIST_DRIVE | 2 + 14 aggression | |
DIST_MIX | 0.1 + 0.34 aggression | | 0..1
DELAY_MIX | delay mix (0.06) | 0 / -0.02 / 0.08 / 0.05 |
DELAY_FEEDBACK | 0.22 | 0 / -0.04 / 0.12 / 0.08 |
REVERB_MIX | reverb mix (0.06) | 0 / -0.03 / 0.1 / 0.06 |)";

inline constexpr const char* kRiser = R"(VOICES | 1 | |
ATTACK | 1.8 + 1.2 sustain | 0 / -0.6 / 0.8 / 0.3 | at least 0.05
DECAY | 0.6 | |
SUSTAIN | 0.95 | |
RELEASE | - | 0.7 / 0.5 / 1.3 / 0.9 |
OSC1_UNISON_VOICES | round (3 + 4 width) | | 1 to 7
OSC1_UNISON_DETUNE | 0.18 + 0.2 width | | 0..1
OSC1_UNISON_SPREAD | 0.55 + 0.35 width | | 0..1
FILTER1_CUTOFF | 700 + 1600 brightness | | 20 to 20000
FILTER1_RESONANCE | 0.28 + 0.12 acid | | 0..1
NOISE_LEVEL | 0.2 + 0.45 noisiness | | 0..1
OSC1_WT_POSITION | 0.3 + 0.3 brightness + 0.2 motion | | 0..1
LFO1_SHAPE | 1 | |
LFO1_SYNC | 0 | |
LFO1_BIPOLAR | 0 | |
LFO1_ENVELOPE | 1 | |
LFO1_RATE | 0.5 - 0.25 sustain | | 0.05 to 2
route riser_lfo_to_cutoff_p0 | 0.75 | |
route riser_lfo_to_pitch_p0 | 0.22 + 0.12 motion | | 0.1 to 0.4
REVERB_MIX | reverb mix (0.28) | |
REVERB_SIZE | 0.7 | |
DELAY_MIX | delay mix (0.14) | |)";

inline constexpr const char* kStab = R"(VOICES | 6 | |
ATTACK | 0.004 | |
DECAY | - | 0.22 / 0.15 / 0.3 / 0.25 |
SUSTAIN | - | 0.25 / 0.15 / 0.29 / 0.21 |
RELEASE | 0.24 + 0.28 wetness | 0 / -0.08 / 0.18 / 0.04 |
OSC1_UNISON_VOICES | 4 when width exceeds 0.55, else 2 | |
OSC1_UNISON_DETUNE | 0.08 when width exceeds 0.55, else 0.03 | |
OSC1_UNISON_SPREAD | 0.28 + 0.44 width | | 0..1
FILTER1_CUTOFF | cutoff wide (brightness) | |
FILTER1_RESONANCE | 0.24 + 0.12 acid | |
FILTER1_ENV_AMOUNT | 1600 | 0 / 400 / 600 / 800 |
OSC1_WT_POSITION | 0.24 + 0.36 brightness + 0.08 warmth | | 0..1
DELAY_MIX | delay mix (0.03) | 0 / -0.02 / 0.08 / 0.02 |
REVERB_MIX | reverb mix (0.04) | 0 / -0.02 / 0.12 / 0.03 |)";
// clang-format on
} // namespace OMBRIX::Testing::VoicingTableRows
