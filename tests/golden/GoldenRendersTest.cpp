// Golden renders: each case plays a short score through the whole processor
// with fixed seeds and compares every sample with its stored render. A case is
// exact unless it states a tolerance in dB relative to the golden's peak, which
// a change may use only where it means to reorder floating-point work.
// OMBRIX_REGENERATE_GOLDENS=1 writes the renders instead, and the manifest
// then asks why they changed (see the README).
#include <gtest/gtest.h>

#include "engine/wavetable/WavetableConstants.h"
#include "engine/wavetable/WavetableSet.h"
#include "support/GoldenRenderCase.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Testing;

namespace
{
constexpr int samples (double seconds) { return goldenSamples (seconds); }

/** Oscillator 1 alone: oscillator 2 is mixed out. */
void oscillatorOneAlone (Patch& p)
{
    p.set ("MIX", 0.0f);
}

/** Oscillator 1 alone on the virtual-analog engine (a fresh patch plays the wavetable engine). */
void virtualAnalogAlone (Patch& p)
{
    oscillatorOneAlone (p);
    p.set ("OSC1_ENGINE_TYPE", 0.0f);
}

void virtualAnalogWave (Patch& p, int wave, double seconds)
{
    virtualAnalogAlone (p);
    p.set ("OSC1_WAVE", (float) wave);
    p.score.parameter (samples (seconds * 0.4), "OSC1_PW", 0.25f);
    heldNote (p, seconds);
}

/** A factory table (slot 1 is "Basic Shapes") swept through its frames. */
void wavetable (Patch& p, int slot, double seconds)
{
    oscillatorOneAlone (p);
    p.set ("OSC1_ENGINE_TYPE", 1.0f).set ("OSC1_WT_TABLE", (float) slot).set ("OSC1_WT_POSITION", 0.0f);

    for (int step = 1; step <= 4; ++step)
        p.score.parameter (samples (seconds * step / 5.0), "OSC1_WT_POSITION", (float) step / 4.0f);

    heldNote (p, seconds);
}

/** A two-frame table of its own, from a sine to a bright pulse, as the Forge would hand over. */
std::shared_ptr<WavetableSet> forgeTable()
{
    const auto size = (size_t) OMBRIX::kWavetableFrameSize;
    std::vector<float> frames (2 * size);

    for (size_t i = 0; i < size; ++i)
    {
        const auto x = (float) i / (float) size;
        frames[i] = std::sin (juce::MathConstants<float>::twoPi * x);
        frames[size + i] = x < 0.3f ? 0.8f : -0.4f;
    }

    auto table = std::make_shared<WavetableSet>();
    table->assignFrames (frames, "Golden Forge");
    return table;
}

void unison (Patch& p, int layout, float detune)
{
    virtualAnalogAlone (p);
    p.set ("OSC1_UNISON_VOICES", 7.0f).set ("OSC1_UNISON_MODE", (float) layout).set ("OSC1_UNISON_DETUNE", detune);
    p.set ("OSC1_UNISON_SPREAD", 0.8f).set ("OSC1_UNISON_PHASE_RAND", 0.5f).set ("OSC1_UNISON_DRIFT", 0.3f);
    p.set ("OSC1_UNISON_BLEND", 0.4f);
    heldNote (p, 0.25, 52);
}

/** Filter 1 of a type on a bright saw, resonant, at three cutoffs in turn. */
void filterType (Patch& p, int type)
{
    p.set ("FILTER1_TYPE", (float) type).set ("FILTER1_RESONANCE", 0.6f).set ("FILTER1_CUTOFF", 300.0f);
    p.score.parameter (samples (0.12), "FILTER1_CUTOFF", 1500.0f);
    p.score.parameter (samples (0.24), "FILTER1_CUTOFF", 6000.0f);
    p.score.noteOn (0, 40, 0.9f).noteOff (samples (0.33), 40);
}

/** Both virtual-analog oscillators high up, B frequency-modulated by A, so aliasing is in the sound. */
void oversampling (Patch& p, int factorIndex)
{
    p.set ("OSC1_ENGINE_TYPE", 0.0f).set ("OSC2_ENGINE_TYPE", 0.0f);
    p.set ("OVERSAMPLING", (float) factorIndex).set ("FM_AMOUNT", 0.6f);
    p.set ("FILTER1_CUTOFF", 9000.0f).set ("FILTER1_RESONANCE", 0.3f).set ("FILTER1_DRIVE", 0.5f);
    heldNote (p, 0.25, 84);
}

// Modulation table ids used below.
constexpr int kSourceLfo1 = 1, kSourceMacro1 = 16, kSourceModWheel = 25;
constexpr int kDestinationOsc1Pitch = 2, kDestinationCutoff1 = 8;

const char* const kFilterNames[] = { "filter_ladder_lp24", "filter_lp12", "filter_hp12", "filter_bp12",
                                     "filter_notch", "filter_peak", "filter_formant", "filter_comb",
                                     "filter_morph", "filter_vowel", "filter_phase", "filter_sem",
                                     "filter_varislope" };

std::vector<GoldenCase> makeCases()
{
    std::vector<GoldenCase> cases;

    cases.push_back ({ "default_patch_chord", 0.5, [] (Patch& p)
                       {
                           for (const int note : { 60, 64, 67 })
                               p.score.noteOn (0, note, 0.8f).noteOff (samples (0.35), note);
                       } });

    const char* const waves[] = { "va_saw", "va_square", "va_sine", "va_triangle" };

    for (int wave = 0; wave < 4; ++wave)
        cases.push_back ({ waves[wave], 0.25, [wave] (Patch& p)
                           { virtualAnalogWave (p, wave, 0.25); } });

    const std::pair<const char*, int> tables[] = { { "wavetable_basic_shapes", 1 },
                                                   { "wavetable_evolving_analog", 2 },
                                                   { "wavetable_moog_bass_morph", 6 },
                                                   { "wavetable_metallic_bell", 15 },
                                                   { "wavetable_phi_supersaw", 23 } };

    for (const auto& [name, slot] : tables)
        cases.push_back ({ name, 0.25, [slot = slot] (Patch& p)
                           { wavetable (p, slot, 0.25); } });

    cases.push_back ({ "forge_table", 0.25, [] (Patch& p)
                       {
                           oscillatorOneAlone (p);
                           p.set ("OSC1_ENGINE_TYPE", 1.0f);
                           p.harness.getProcessor().getOscillatorTables().installLiveForgeWavetables (forgeTable(), 1);
                           p.set ("osc1_forge_mode", 1.0f).set ("OSC1_WT_POSITION", 0.0f);
                           p.score.parameter (samples (0.1), "OSC1_WT_POSITION", 1.0f);
                           heldNote (p, 0.25);
                       } });

    cases.push_back ({ "delta_fm_and_level", 0.25, [] (Patch& p)
                       {
                           virtualAnalogAlone (p);
                           p.set ("DELTA_LEVEL", 0.5f).set ("DELTA_RATIO", 2.0f).set ("DELTA_FEEDBACK", 0.3f);
                           p.set ("FM_DEPTH_D_A", 1.5f);
                           heldNote (p, 0.25);
                       } });

    cases.push_back ({ "delta_noise_and_mixer_noise", 0.25, [] (Patch& p)
                       {
                           virtualAnalogAlone (p);
                           p.set ("DELTA_WAVE", 4.0f).set ("DELTA_LEVEL", 0.4f).set ("NOISE_LEVEL", 0.3f);
                           p.set ("SUB_LEVEL", 0.5f);
                           heldNote (p, 0.25);
                       } });

    const char* const layouts[] = { "unison_classic", "unison_hyper", "unison_diffused", "unison_binaural",
                                    "unison_chaos", "unison_shadow", "unison_fifth" };

    for (int layout = 0; layout < 7; ++layout)
        cases.push_back ({ layouts[layout], 0.25, [layout] (Patch& p)
                           { unison (p, layout, 0.5f); } });

    cases.push_back ({ "unison_fixed_beat_law", 0.25, [] (Patch& p)
                       { unison (p, 0, 0.15f); } });
    cases.push_back ({ "unison_cents_law", 0.25, [] (Patch& p)
                       { unison (p, 0, 0.9f); } });

    for (int type = 0; type < 13; ++type)
        cases.push_back ({ kFilterNames[type], 0.36, [type] (Patch& p)
                           { filterType (p, type); } });

    cases.push_back ({ "dahdsr_amp_and_filter", 0.4, [] (Patch& p)
                       {
                           p.set ("AMP_MODE_SWITCH", 0.0f).set ("AMP_DELAY", 0.02f).set ("ATTACK", 0.03f);
                           p.set ("AMP_HOLD", 0.02f).set ("DECAY", 0.1f).set ("SUSTAIN", 0.5f).set ("RELEASE", 0.08f);
                           p.set ("AMP_CURVE", 0.4f);
                           p.set ("FILTER_MODE_SWITCH", 0.0f).set ("FILTER_ATTACK", 0.05f).set ("FILTER_DECAY", 0.15f);
                           p.set ("FILTER_SUSTAIN", 0.2f).set ("FILTER1_CUTOFF", 400.0f).set ("FILTER1_ENV_AMOUNT", 5000.0f);
                           p.score.noteOn (0, 45, 0.8f).noteOff (samples (0.28), 45);
                       } });

    cases.push_back ({ "mseg_amp_and_filter", 0.4, [] (Patch& p)
                       {
                           auto& state = p.harness.getProcessor().parameters.state;
                           state.setProperty ("AMP_MSEG_JSON",
                                              R"({"points":[{"t":0,"l":0},{"t":0.05,"l":1,"c":0.5},{"t":0.12,"l":0.3},{"t":0.2,"l":0.8,"c":-0.7},{"t":0.3,"l":0.6}],"segments":[2,5,0,3]})",
                                              nullptr);
                           p.set ("FILTER_MODE_SWITCH", 1.0f);
                           state.setProperty ("FILTER_MSEG_JSON",
                                              R"({"points":[{"t":0,"l":1},{"t":0.1,"l":0.2},{"t":0.25,"l":0.7}],"segments":[4,1]})",
                                              nullptr);
                           p.set ("FILTER1_CUTOFF", 300.0f).set ("FILTER1_ENV_AMOUNT", 4000.0f);
                           p.score.noteOn (0, 45, 0.8f).noteOff (samples (0.3), 45);
                       } });

    // This case and the next move the cutoff with a route, whose segments take
    // the ladder's drive gain from a polynomial logarithm and their cutoffs
    // from a polynomial power instead of the library's (-118.1 dB here,
    // -134.8 dB in the next against the library's renders, which were kept
    // until the DC blocker before the FX chain changed every render).
    cases.push_back ({ "lfo1_to_cutoff", 0.3, [] (Patch& p)
                       {
                           p.set ("LFO1_RATE", 9.0f).set ("LFO1_SHAPE", 3.0f).set ("FILTER1_CUTOFF", 900.0f);
                           p.set ("FILTER1_RESONANCE", 0.4f);
                           route (p, 1, kSourceLfo1, kDestinationCutoff1, 0.6f);
                           heldNote (p, 0.3);
                       } });

    cases.push_back ({ "macro1_to_osc1_pitch", 0.3, [] (Patch& p)
                       {
                           oscillatorOneAlone (p);
                           route (p, 1, kSourceMacro1, kDestinationOsc1Pitch, 0.5f);
                           p.score.parameter (samples (0.08), "MACRO1", 0.3f);
                           p.score.parameter (samples (0.16), "MACRO1", 1.0f);
                           heldNote (p, 0.3);
                       } });

    cases.push_back ({ "wheels_and_pitch_bend", 0.3, [] (Patch& p)
                       {
                           p.set ("FILTER1_CUTOFF", 700.0f);
                           route (p, 1, kSourceModWheel, kDestinationCutoff1, 0.7f);
                           p.score.controller (0, 1, 20);
                           heldNote (p, 0.3, 50);
                           p.score.pitchBend (samples (0.05), 12000).pitchBend (samples (0.1), 16383);
                           p.score.controller (samples (0.12), 1, 110).pitchBend (samples (0.15), 2000);
                       } });

    const char* const factors[] = { "oversampling_1x", "oversampling_2x", "oversampling_4x" };

    for (int factor = 0; factor < 3; ++factor)
        cases.push_back ({ factors[factor], 0.25, [factor] (Patch& p)
                           { oversampling (p, factor); } });

    cases.push_back ({ "glide", 0.5, [] (Patch& p)
                       {
                           p.set ("GLIDE_TIME", 120.0f);
                           p.score.noteOn (0, 48, 0.8f).noteOn (samples (0.12), 60, 0.7f).noteOff (samples (0.14), 48);
                           p.score.noteOn (samples (0.25), 55, 0.9f).noteOff (samples (0.27), 60).noteOff (samples (0.4), 55);
                       } });

    // Sixteen notes under the default limit of eight voices, then two more: from
    // the ninth note on, each takes a sounding voice.
    cases.push_back ({ "voice_steal", 0.45, [] (Patch& p)
                       {
                           for (int voice = 0; voice < 16; ++voice)
                               p.score.noteOn (voice * 64, 36 + 3 * voice, 0.3f).noteOff (samples (0.35), 36 + 3 * voice);

                           p.score.noteOn (samples (0.1), 90, 0.8f).noteOn (samples (0.2), 93, 0.8f);
                           p.score.noteOff (samples (0.35), 90).noteOff (samples (0.35), 93);
                       } });

    // Sixteen unison voices of a bright table through the "Bend" warp, whose
    // power runs on polynomials, at a positive and then a negative amount
    // (their shorter chain than the Horner form rounded -116.8 dB apart from
    // it, whose render was kept until the DC blocker before the FX chain
    // changed every render).
    cases.push_back ({ "wavetable_unison_bend", 0.25, [] (Patch& p)
                       {
                           oscillatorOneAlone (p);
                           p.set ("OSC1_ENGINE_TYPE", 1.0f).set ("OSC1_WT_TABLE", 23.0f).set ("OSC1_WT_POSITION", 0.3f);
                           p.set ("OSC1_UNISON_VOICES", 16.0f).set ("OSC1_UNISON_DETUNE", 0.3f).set ("OSC1_UNISON_DRIFT", 0.3f);
                           p.set ("OSC1_WARP_MODE", 1.0f).set ("OSC1_WARP_AMOUNT", 0.4f);
                           p.score.parameter (samples (0.12), "OSC1_WARP_AMOUNT", -0.7f);

                           for (const int note : { 45, 57, 64 })
                               p.score.noteOn (0, note, 0.8f).noteOff (samples (0.2), note);
                       } });

    for (auto&& group : { fxGoldenCases(), sourceGoldenCases(), movingGoldenCases() })
        cases.insert (cases.end(), group.begin(), group.end());

    return cases;
}

const std::vector<GoldenCase>& goldenCases()
{
    static const auto cases = makeCases();
    return cases;
}

class GoldenRenders : public ::testing::TestWithParam<size_t>
{
};
} // namespace

TEST_P (GoldenRenders, MatchTheirStoredRender)
{
    const auto& goldenCase = goldenCases()[GetParam()];

    RenderHarness harness;
    RenderScore score;
    Patch patch { harness, score };
    goldenCase.build (patch);

    for (const auto& event : score.sortedEvents())
        if (event.isParameter)
        {
            ASSERT_NE (harness.getProcessor().parameters.getParameter (event.parameterId), nullptr) << event.parameterId;
        }

    const auto render = harness.render (score, samples (goldenCase.seconds));
    checkGoldenRender (goldenCase.name, render, kGoldenRate, goldenCase.toleranceDb, goldenCase.keptFromOldCode);
}

INSTANTIATE_TEST_SUITE_P (Cases, GoldenRenders, ::testing::Range<size_t> (0, goldenCases().size()),
                          [] (const ::testing::TestParamInfo<size_t>& info)
                          { return std::string (goldenCases()[info.param].name); });
