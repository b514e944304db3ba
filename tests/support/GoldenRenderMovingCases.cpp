// Patches that move while their notes hold: LFOs and the filter envelope on
// the filter cutoffs of a supersaw and of the default patch's chord, and the
// wavetable warps over sixteen unison voices, their amount moved half way:
// what the segment-by-segment paths of the voice and its filters must keep.
#include "support/GoldenRenderCase.h"

namespace OMBRIX::Testing
{
namespace
{
// Modulation table ids used below.
constexpr int kSourceLfo1 = 1, kSourceLfo2 = 2;
constexpr int kDestinationCutoff1 = 8, kDestinationResonance1 = 9, kDestinationCutoff2 = 11;

/** Eight notes of two virtual-analog saws of seven unison voices into Filter 1 alone (LP24). */
void supersaw (Patch& p)
{
    p.set ("FILTER1_TYPE", 0.0f).set ("FILTER1_CUTOFF", 3000.0f).set ("FILTER1_RESONANCE", 0.3f);
    p.set ("FILTER_BALANCE", 0.0f);

    for (const juce::String osc : { "OSC1_", "OSC2_" })
    {
        p.set (osc + "ENGINE_TYPE", 0.0f).set (osc + "WAVE", 0.0f).set (osc + "UNISON_VOICES", 7.0f);
        p.set (osc + "UNISON_DETUNE", 0.3f).set (osc + "UNISON_SPREAD", 0.8f);
    }

    for (int n = 0; n < 8; ++n)
        p.score.noteOn (0, 40 + 3 * n, 0.8f).noteOff (goldenSamples (0.25), 40 + 3 * n);
}

/** The default patch's six-note chord with LFO1 on Cutoff 1 and a saw on LFO2 on Cutoff 2 and Resonance 1. */
void chordWithLfos (Patch& p, float lfo1Rate, float lfo2Rate, double seconds)
{
    p.set ("LFO1_RATE", lfo1Rate).set ("LFO2_RATE", lfo2Rate).set ("LFO2_SHAPE", 1.0f).set ("FILTER1_CUTOFF", 1200.0f);
    route (p, 1, kSourceLfo1, kDestinationCutoff1, 0.4f);
    route (p, 2, kSourceLfo2, kDestinationCutoff2, 0.3f);
    route (p, 3, kSourceLfo2, kDestinationResonance1, 0.2f);

    for (const int note : { 48, 52, 55, 60, 64, 67 })
        p.score.noteOn (0, note, 0.8f).noteOff (goldenSamples (seconds), note);
}

/** Every envelope at its sustain within 25 ms, so that the rest of the render holds but for the routes. */
void quickEnvelopes (Patch& p)
{
    for (const juce::String envelope : { "", "FILTER_", "MOD1_", "MOD2_" })
        p.set (envelope + "ATTACK", 0.002f).set (envelope + "DECAY", 0.02f).set (envelope + "SUSTAIN", 0.6f);
}

/** Sixteen unison voices of a bright table through a warp whose amount moves, on a three-note chord. */
void wavetableWarp (Patch& p, int warpMode)
{
    p.set ("MIX", 0.0f);
    p.set ("OSC1_ENGINE_TYPE", 1.0f).set ("OSC1_WT_TABLE", 23.0f).set ("OSC1_WT_POSITION", 0.3f);
    p.set ("OSC1_UNISON_VOICES", 16.0f).set ("OSC1_UNISON_DETUNE", 0.3f).set ("OSC1_UNISON_DRIFT", 0.3f);
    p.set ("OSC1_WARP_MODE", (float) warpMode).set ("OSC1_WARP_AMOUNT", 0.4f);

    p.score.parameter (goldenSamples (0.08), "OSC1_WARP_AMOUNT", 0.8f);

    for (const int note : { 45, 57, 64 })
        p.score.noteOn (0, note, 0.8f).noteOff (goldenSamples (0.12), note);
}
} // namespace

std::vector<GoldenCase> movingGoldenCases()
{
    std::vector<GoldenCase> cases;

    // The routes' segments take the ladder's drive gain from a polynomial
    // logarithm and their cutoffs from a polynomial power (four segments at
    // a time), and the sine LFO they read its values from a polynomial sine,
    // instead of the library's: the four route cases below came -133.7,
    // -129.5, -133.5 and -129.3 dB from the library's renders, which were
    // kept until the DC blocker before the FX chain changed every render.

    cases.push_back ({ "supersaw_lfo1_to_cutoff", 0.3, [] (Patch& p)
                       {
                           supersaw (p);
                           p.set ("LFO1_RATE", 3.0f);
                           route (p, 1, kSourceLfo1, kDestinationCutoff1, 0.5f);
                       } });

    cases.push_back ({ "default_chord_lfos_and_filter_envelope", 0.4, [] (Patch& p)
                       {
                           p.set ("FILTER1_ENV_AMOUNT", 3000.0f).set ("FILTER_DECAY", 0.2f).set ("FILTER_SUSTAIN", 0.3f);
                           chordWithLfos (p, 2.0f, 5.0f, 0.3);
                       } });

    // The same routes once every envelope holds: only the routes move the sound.
    cases.push_back ({ "supersaw_lfo1_to_cutoff_sustained", 0.3, [] (Patch& p)
                       {
                           supersaw (p);
                           quickEnvelopes (p);
                           p.set ("LFO1_RATE", 7.0f).set ("FILTER1_ENV_AMOUNT", 800.0f);
                           route (p, 1, kSourceLfo1, kDestinationCutoff1, 0.5f);
                       } });

    cases.push_back ({ "default_chord_lfos_sustained", 0.3, [] (Patch& p)
                       {
                           quickEnvelopes (p);
                           p.set ("FILTER_BALANCE", 0.5f);
                           chordWithLfos (p, 4.0f, 9.0f, 0.25);
                       } });

    const char* const warps[] = { "wavetable_warp_sync", "wavetable_warp_mirror", "wavetable_warp_fm",
                                  "wavetable_warp_quantize", "wavetable_warp_formant_shift", "wavetable_warp_soft_sync" };

    for (int mode = 2; mode <= 7; ++mode)
        cases.push_back ({ warps[mode - 2], 0.16, [mode] (Patch& p)
                           { wavetableWarp (p, mode); } });

    return cases;
}
} // namespace OMBRIX::Testing
