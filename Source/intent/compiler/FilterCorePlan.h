/*
    The FILTER CORE plan of a candidate: which model each of the voice's two
    filter stages runs, whether the second takes part, how the two are routed
    and balanced, and each stage's cutoff, resonance, drive, envelope amount
    and character. The compiler's analysis builds a first plan per candidate
    (FilterPlanning.h), its compile stage settles it into parameter writes,
    and the candidate document writes it out.

    normalise brings a plan into its one canonical form, so that two plans
    that mean the same compare and hash equal. Plain values; any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::intent
{
/** The number of filter models; a model's token index is the choice index of FILTER1_TYPE and FILTER2_TYPE. */
constexpr int kNumFilterModels = 13;

/** The index 0..12 of a model token ("lp24_ladder" 0 .. "varislope_lpf" 12), the text trimmed and compared
    exactly; -1 for any other text. */
int filterModelTokenIndex (const juce::String& token);

/** The token of an index 0..12; "lp12" for any other index. */
juce::String filterModelToken (int index);

/** One filter stage. */
struct FilterSlotPlan
{
    bool active = false;
    juce::String role { "none" };                  ///< the stage's semantic role, "body_containment", "highpass_cleanup", ...
    juce::String model { "lp12" };                 ///< a model token
    juce::String cutoffSemantic { "absolute_hz" }; ///< "absolute_hz", "linked_offset_semitones" or "linked_spread_semitones"
    float cutoffHz = 20000.0f;                     ///< cutoff in Hz, 20..20000
    float linkedOffsetSemitones = 0.0f;            ///< Filter-B's offset from Filter-A's cutoff, -48..48
    float linkedSpreadSemitones = 0.0f;            ///< width of a band window, 0..60
    float resonance = 0.0f;                        ///< 0..1
    float drive = 0.0f;                            ///< 0..1
    float envAmount = 0.0f;                        ///< filter envelope amount, -10000..10000
    int character = 0;                             ///< the model's character variant, 0..3

    /** The canonical form: a known model (else "lp12"); an inactive stage reset to its neutral values; an active
        one's values clamped into their ranges, non-finite ones to their defaults; no character for "morph". */
    void normalise();

    /** The stage as a JSON object, members in declaration order. */
    juce::var toJson() const;
};

struct FilterCorePlan
{
    bool enabled = false;
    juce::String strategyId { "none" };
    FilterSlotPlan filterA;
    FilterSlotPlan filterB;
    juce::String routing { "serial" }; ///< "serial" or "parallel"
    float balance = 0.0f;              ///< between the stages, 0..1
    bool link = false;                 ///< Filter-B's cutoff follows Filter-A's
    float keytrack = 1.0f;             ///< keyboard tracking of the cutoffs, 0..2

    /** The canonical form (both stages normalised, routing, balance, keytrack and link made consistent); running
        it twice gives the plan once normalised. */
    void normalise();

    /** True when the plan is enabled and linked, both stages are active, Filter-A is "lp24_ladder" or "lp12"
        and Filter-B is "hp12" (models trimmed, any case): a linked band window. Reads the plan as it is. */
    bool supportsLinkedBandWindow() const;

    /** True when both stages of an enabled plan take part and the balance lies in the window a balance route
        may reach: 0.12..0.6 behind a high-pass cleanup stage, 0.12..0.82 otherwise. */
    bool balanceWithinPolicy (float value) const;

    /** The plan as a JSON object, members in declaration order, written without normalising it first. */
    juce::var toJson() const;
};
} // namespace ombrix::intent
