// Constants shared by the filter models, the dual filter unit and the filter
// display: the filter type numbering (the choice index of FILTER1_TYPE and
// FILTER2_TYPE), the slot count and the cutoff limits.
#pragma once

namespace OMBRIXFilters
{

/** The thirteen filter types, numbered as the filter type parameters count them. */
enum FilterType : int
{
    lp24Ladder = 0,
    lp12 = 1,
    hp12 = 2,
    bp12 = 3,
    notch = 4,
    peak = 5,
    formant = 6,
    comb = 7,
    morph = 8,
    vowel = 9,
    phaseFilter = 10,
    sem = 11,
    varislopeLpf = 12
};

/** Number of filter types; valid types are 0 .. kNumFilterTypes - 1. */
constexpr int kNumFilterTypes = 13;

/** Number of filter slots in a dual filter unit (Filter 1 and Filter 2). */
constexpr int kNumFilterSlots = 2;

/** Lowest cutoff of every filter, in Hz. */
constexpr float kMinCutoffHz = 20.0f;

/** Highest cutoff of every filter at high sample rates, in Hz. */
constexpr float kMaxCutoffHz = 20000.0f;

/** Highest frequency any filter model designs for, as a fraction of the sample
    rate (cutoffs, formants, all-pass corners, comb pitches), so that the
    bilinear and trapezoidal designs stay well below Nyquist at 22.05 and
    32 kHz host rates. Every model limits through limitCutoffHz (FilterMath). */
constexpr double kMaxCutoffFractionOfSampleRate = 0.45;

/** Frequency in Hz of the note that the filter display and the response graph
    assume (middle C). */
constexpr float kDisplayKeyFrequencyHz = 261.63f;

} // namespace OMBRIXFilters
