// The approved parameter catalogue: its 187 entries in their fixed order, as a
// golden table; the lookup by id; how a value is brought into an entry's
// domain; and every approved id in the processor's own layout, with a range
// the layout can hold.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/intent/ApprovedParameterCatalog.h"

#include <cmath>
#include <set>

using namespace OMBRIX::Processor;

using ombrix::intent::ApprovedParameterCatalog;
using ombrix::intent::buildApprovedParameterCatalog;

namespace
{
// One row of the expected catalogue. The rows are filled by position, so the order of these fields
// is the order of the columns; swapping two fields of the same type would still compile and
// silently change what each row means. The values are written out by hand and not taken from the
// catalogue, so a change to an approved entry has to be made in both places to pass.
struct GoldenSpec
{
    // Counts from 1, while the catalogue is indexed from 0: ATTACK at position 1 is entry 0 and
    // MIX at position 187 is entry 186. The test picks the entry by this number and not by the
    // row's place in the table, so a row that is moved must keep its number, and an entry put in
    // the middle shifts all the numbers after it.
    int position;
    // Must match the parameter id in the processor's layout letter for letter, since the same text
    // is used to look the parameter up there.
    const char* id;
    // Plain units, not the 0..1 form a host sees: seconds for ATTACK, Hz for FILTER1_CUTOFF. Both
    // bounds are allowed values, and some defaults sit right on one, such as the cutoff's 20000.
    // The bounds are those approved for writing and may be narrower than the parameter's own;
    // OSC1_ENGINE_TYPE stops at 1 to keep the Sample engine out.
    float minimum, maximum, defaultValue;
    // At most one of the two is set, and together they choose how a value is rounded. A discrete
    // entry goes to the nearest whole number, a toggle goes to 0 or 1, and with neither set the
    // value is only clamped. The difference matters even for two-valued entries: 0.5 gives 1 for
    // the toggle FILTER_LINK, but 0 for the discrete FILTER_ROUTING, because halves go to the even
    // number. OSC2_SEMITONE has neither flag, so fractions of a semitone are kept.
    bool discrete, toggle;
    // Compared as exact text, so a reworded description has to be changed here too. For selectors
    // it often carries the meaning of the numbers, such as 0=Saw, 1=Square.
    const char* description;
};

// Position, id, minimum, maximum, default, discrete, toggle, description.
const GoldenSpec kGoldenCatalogue[] = {
    { 1, "ATTACK", 0.0005f, 4.0f, 0.005f, false, false, "Amp envelope attack seconds." },
    { 2, "DECAY", 0.0005f, 4.0f, 0.1f, false, false, "Amp envelope decay seconds." },
    { 3, "SUSTAIN", 0.0f, 1.0f, 1.0f, false, false, "Amp envelope sustain level." },
    { 4, "RELEASE", 0.0005f, 4.0f, 0.05f, false, false, "Amp envelope release seconds." },
    { 5, "FILTER1_CUTOFF", 20.0f, 20000.0f, 20000.0f, false, false, "Primary filter cutoff in Hz." },
    { 6, "FILTER1_RESONANCE", 0.0f, 1.0f, 0.0f, false, false, "Primary filter resonance." },
    { 7, "FILTER1_DRIVE", 0.0f, 1.0f, 0.0f, false, false, "Primary filter drive." },
    { 8, "FILTER1_ENV_AMOUNT", -10000.0f, 10000.0f, 0.0f, false, false, "Primary filter envelope amount." },
    { 9, "FILTER1_TYPE", 0.0f, 12.0f, 1.0f, true, false, "Primary filter type selector." },
    { 10, "FILTER1_CHARACTER", 0.0f, 3.0f, 0.0f, true, false, "Primary filter Character selector." },
    { 11, "FILTER2_TYPE", 0.0f, 12.0f, 1.0f, true, false, "Secondary filter type selector." },
    { 12, "FILTER2_CUTOFF", 20.0f, 20000.0f, 20000.0f, false, false, "Secondary filter cutoff/native linked offset carrier." },
    { 13, "FILTER2_RESONANCE", 0.0f, 1.0f, 0.0f, false, false, "Secondary filter resonance." },
    { 14, "FILTER2_ENV_AMOUNT", -10000.0f, 10000.0f, 0.0f, false, false, "Secondary filter envelope amount." },
    { 15, "FILTER2_DRIVE", 0.0f, 1.0f, 0.0f, false, false, "Secondary filter drive." },
    { 16, "FILTER2_CHARACTER", 0.0f, 3.0f, 0.0f, true, false, "Secondary filter Character selector." },
    { 17, "FILTER_LINK", 0.0f, 1.0f, 0.0f, false, true, "Dual-filter Link switch." },
    { 18, "FILTER_ROUTING", 0.0f, 1.0f, 0.0f, true, false, "Dual-filter routing (0 serial, 1 parallel)." },
    { 19, "FILTER_BALANCE", 0.0f, 1.0f, 0.5f, false, false, "Dual-filter serial amount / parallel branch balance." },
    { 20, "KEYTRACK", 0.0f, 2.0f, 1.0f, false, false, "FILTER CORE keytrack multiplier." },
    { 21, "OSC1_ENGINE_TYPE", 0.0f, 1.0f, 1.0f, true, false, "Oscillator 1 engine (0=Virtual Analog, 1=Wavetable; Sample is not approved)." },
    { 22, "OSC2_ENGINE_TYPE", 0.0f, 1.0f, 1.0f, true, false, "Oscillator 2 engine (0=Virtual Analog, 1=Wavetable; Sample is not approved)." },
    { 23, "OSC1_WAVE", 0.0f, 3.0f, 0.0f, true, false, "Oscillator 1 VA wave (0=Saw, 1=Square, 2=Sine, 3=Triangle)." },
    { 24, "OSC2_WAVE", 0.0f, 3.0f, 0.0f, true, false, "Oscillator 2 VA wave (0=Saw, 1=Square, 2=Sine, 3=Triangle)." },
    { 25, "OSC1_PW", 0.05f, 0.95f, 0.5f, false, false, "Oscillator 1 VA pulse width." },
    { 26, "OSC2_PW", 0.05f, 0.95f, 0.5f, false, false, "Oscillator 2 VA pulse width." },
    { 27, "OSC1_UNISON_BLEND", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 1 unison center/side blend." },
    { 28, "OSC2_UNISON_BLEND", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 2 unison center/side blend." },
    { 29, "OSC1_UNISON_PHASE_RAND", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 1 unison phase randomness." },
    { 30, "OSC2_UNISON_PHASE_RAND", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 2 unison phase randomness." },
    { 31, "OSC1_UNISON_DRIFT", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 1 analog unison drift." },
    { 32, "OSC2_UNISON_DRIFT", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 2 analog unison drift." },
    { 33, "OSC1_WT_POSITION", 0.0f, 1.0f, 0.5f, false, false, "Oscillator 1 wavetable position." },
    { 34, "OSC1_LEVEL", 0.0f, 1.0f, 1.0f, false, false, "Oscillator 1 level." },
    { 35, "OSC1_UNISON_VOICES", 1.0f, 16.0f, 1.0f, true, false, "Oscillator 1 unison voice count." },
    { 36, "OSC1_UNISON_DETUNE", 0.0f, 1.0f, 0.2f, false, false, "Oscillator 1 unison detune." },
    { 37, "OSC1_UNISON_SPREAD", 0.0f, 1.0f, 0.5f, false, false, "Oscillator 1 unison stereo spread." },
    { 38, "OSC1_WARP_AMOUNT", -1.0f, 1.0f, 0.0f, false, false, "Oscillator 1 warp amount." },
    { 39, "OSC1_MUTATE_AMOUNT", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 1 mutation amount." },
    { 40, "VOICES", 1.0f, 16.0f, 8.0f, true, false, "Global voice count." },
    { 41, "GLIDE_TIME", 0.0f, 400.0f, 0.0f, false, false, "Global glide time in ms." },
    { 42, "DIST_DRIVE", 0.0f, 36.0f, 0.0f, false, false, "Distortion drive in dB/native units." },
    { 43, "DIST_MIX", 0.0f, 1.0f, 0.0f, false, false, "Distortion wet mix." },
    { 44, "DELAY_MIX", 0.0f, 1.0f, 0.0f, false, false, "Delay wet mix." },
    { 45, "DELAY_FEEDBACK", 0.0f, 0.99f, 0.25f, false, false, "Delay feedback." },
    { 46, "DELAY_SPREAD", 0.0f, 1.0f, 0.0f, false, false, "Delay stereo spread." },
    { 47, "REVERB_MIX", 0.0f, 1.0f, 0.0f, false, false, "Reverb wet mix." },
    { 48, "REVERB_SIZE", 0.0f, 1.0f, 0.5f, false, false, "Reverb size." },
    { 49, "REVERB_WIDTH", 0.0f, 1.0f, 1.0f, false, false, "Reverb stereo width." },
    { 50, "FM_ALGO", 0.0f, 7.0f, 0.0f, true, false, "FM algorithm selector." },
    { 51, "DIST_ALGO", 0.0f, 6.0f, 0.0f, true, false, "Distortion algorithm selector." },
    { 52, "DIST_TONE", 0.0f, 1.0f, 0.5f, false, false, "Distortion tone." },
    { 53, "DIST_BITDEPTH", 4.0f, 16.0f, 16.0f, false, false, "Distortion bit depth." },
    { 54, "DIST_RATEREDUCE", 0.0f, 1.0f, 0.0f, false, false, "Distortion rate reduction." },
    { 55, "DIST_DOWNSAMPLE", 0.0f, 1.0f, 0.0f, false, false, "Distortion downsample amount." },
    { 56, "DELAY_TIME", 1.0f, 2000.0f, 250.0f, false, false, "Delay time in ms." },
    { 57, "DELAY_RATE_SYNC", 0.0f, 15.0f, 5.0f, true, false, "Delay tempo division selector." },
    { 58, "DELAY_SYNC", 0.0f, 1.0f, 0.0f, false, true, "Delay tempo-sync on/off." },
    { 59, "DELAY_PING_PONG", 0.0f, 1.0f, 0.0f, false, true, "Delay ping-pong on/off." },
    { 60, "DELAY_TONE", 0.0f, 1.0f, 0.5f, false, false, "Delay tone." },
    { 61, "DELAY_MOD_RATE", 0.01f, 10.0f, 0.5f, false, false, "Delay modulation rate." },
    { 62, "DELAY_MOD_DEPTH", 0.0f, 1.0f, 0.0f, false, false, "Delay modulation depth." },
    { 63, "DELAY_RHYTHM", 0.0f, 1.0f, 0.0f, false, false, "Delay rhythm macro." },
    { 64, "DELAY_CHARACTER", 0.0f, 1.0f, 0.0f, false, false, "Delay character macro." },
    { 65, "REVERB_ALGORITHM", 0.0f, 3.0f, 0.0f, true, false, "Reverb algorithm selector." },
    { 66, "REVERB_TONE", 0.0f, 1.0f, 0.5f, false, false, "Reverb tone." },
    { 67, "REVERB_LOW_DECAY", 0.0f, 1.0f, 0.5f, false, false, "Reverb low decay." },
    { 68, "REVERB_CHARACTER", 0.0f, 1.0f, 0.0f, false, false, "Reverb character." },
    { 69, "REVERB_FREEZE", 0.0f, 1.0f, 0.0f, false, true, "Reverb freeze hold." },
    { 70, "REVERB_DUCKING", 0.0f, 1.0f, 0.0f, false, false, "Reverb ducking." },
    { 71, "REVERB_PRE_DELAY", 0.0f, 250.0f, 0.0f, false, false, "Reverb pre-delay in ms." },
    { 72, "REVERB_BYPASS", 0.0f, 1.0f, 0.0f, false, true, "Reverb bypass." },
    { 73, "PHASER_RATE", 0.01f, 20.0f, 1.0f, false, false, "Phaser rate." },
    { 74, "PHASER_DEPTH", 0.0f, 1.0f, 0.5f, false, false, "Phaser depth." },
    { 75, "PHASER_FEEDBACK", 0.0f, 0.95f, 0.0f, false, false, "Phaser feedback." },
    { 76, "PHASER_CENTRE_FREQ", 20.0f, 20000.0f, 1000.0f, false, false, "Phaser centre frequency." },
    { 77, "PHASER_MIX", 0.0f, 1.0f, 0.0f, false, false, "Phaser wet mix." },
    { 78, "LFO1_RATE_SYNC", 0.0f, 15.0f, 6.0f, true, false, "LFO1 tempo division selector." },
    { 79, "LFO2_RATE_SYNC", 0.0f, 15.0f, 6.0f, true, false, "LFO2 tempo division selector." },
    { 80, "LFO2_ENVELOPE", 0.0f, 1.0f, 0.0f, false, true, "LFO2 one-shot envelope mode." },
    { 81, "LFO3_SHAPE", 0.0f, 5.0f, 0.0f, true, false, "LFO3 shape (0=Sine..5)." },
    { 82, "LFO3_RATE", 0.01f, 30.0f, 0.5f, false, false, "LFO3 free-run rate (Hz)." },
    { 83, "LFO3_SYNC", 0.0f, 1.0f, 0.0f, false, true, "LFO3 tempo-sync on/off." },
    { 84, "LFO3_RATE_SYNC", 0.0f, 15.0f, 6.0f, true, false, "LFO3 tempo division selector." },
    { 85, "LFO3_BIPOLAR", 0.0f, 1.0f, 0.0f, false, true, "LFO3 bipolar on/off." },
    { 86, "LFO3_ENVELOPE", 0.0f, 1.0f, 0.0f, false, true, "LFO3 one-shot envelope mode." },
    { 87, "LFO4_SHAPE", 0.0f, 5.0f, 0.0f, true, false, "LFO4 shape (0=Sine..5)." },
    { 88, "LFO4_RATE", 0.01f, 30.0f, 0.5f, false, false, "LFO4 free-run rate (Hz)." },
    { 89, "LFO4_SYNC", 0.0f, 1.0f, 0.0f, false, true, "LFO4 tempo-sync on/off." },
    { 90, "LFO4_RATE_SYNC", 0.0f, 15.0f, 6.0f, true, false, "LFO4 tempo division selector." },
    { 91, "LFO4_BIPOLAR", 0.0f, 1.0f, 0.0f, false, true, "LFO4 bipolar on/off." },
    { 92, "LFO4_ENVELOPE", 0.0f, 1.0f, 0.0f, false, true, "LFO4 one-shot envelope mode." },
    { 93, "MOD1_SRC", 0.0f, 25.0f, 0.0f, true, false, "R3.2 P0 modulation route source." },
    { 94, "MOD1_DST", 0.0f, 246.0f, 0.0f, true, false, "R3.2 P0 modulation route destination." },
    { 95, "MOD1_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "R3.2 P0 modulation route depth." },
    { 96, "MOD2_SRC", 0.0f, 25.0f, 0.0f, true, false, "R3.2 P0 modulation route source." },
    { 97, "MOD2_DST", 0.0f, 246.0f, 0.0f, true, false, "R3.2 P0 modulation route destination." },
    { 98, "MOD2_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "R3.2 P0 modulation route depth." },
    { 99, "MOD3_SRC", 0.0f, 25.0f, 0.0f, true, false, "R3.2 P0 modulation route source." },
    { 100, "MOD3_DST", 0.0f, 246.0f, 0.0f, true, false, "R3.2 P0 modulation route destination." },
    { 101, "MOD3_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "R3.2 P0 modulation route depth." },
    { 102, "MOD4_SRC", 0.0f, 25.0f, 0.0f, true, false, "R3.2 P0 modulation route source." },
    { 103, "MOD4_DST", 0.0f, 246.0f, 0.0f, true, false, "R3.2 P0 modulation route destination." },
    { 104, "MOD4_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "R3.2 P0 modulation route depth." },
    { 105, "MOD5_SRC", 0.0f, 25.0f, 0.0f, true, false, "R3.2 P0 modulation route source." },
    { 106, "MOD5_DST", 0.0f, 246.0f, 0.0f, true, false, "R3.2 P0 modulation route destination." },
    { 107, "MOD5_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "R3.2 P0 modulation route depth." },
    { 108, "MOD6_SRC", 0.0f, 25.0f, 0.0f, true, false, "R3.2 P0 modulation route source." },
    { 109, "MOD6_DST", 0.0f, 246.0f, 0.0f, true, false, "R3.2 P0 modulation route destination." },
    { 110, "MOD6_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "R3.2 P0 modulation route depth." },
    { 111, "MOD7_SRC", 0.0f, 25.0f, 0.0f, true, false, "R3.2 P0 modulation route source." },
    { 112, "MOD7_DST", 0.0f, 246.0f, 0.0f, true, false, "R3.2 P0 modulation route destination." },
    { 113, "MOD7_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "R3.2 P0 modulation route depth." },
    { 114, "MOD8_SRC", 0.0f, 25.0f, 0.0f, true, false, "R3.2 P0 modulation route source." },
    { 115, "MOD8_DST", 0.0f, 246.0f, 0.0f, true, false, "R3.2 P0 modulation route destination." },
    { 116, "MOD8_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "R3.2 P0 modulation route depth." },
    { 117, "MOD9_SRC", 0.0f, 25.0f, 0.0f, true, false, "Zovodev semantic performance route source." },
    { 118, "MOD9_DST", 0.0f, 246.0f, 0.0f, true, false, "Zovodev semantic performance route destination." },
    { 119, "MOD9_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Zovodev semantic performance route depth." },
    { 120, "MOD10_SRC", 0.0f, 25.0f, 0.0f, true, false, "Zovodev semantic performance route source." },
    { 121, "MOD10_DST", 0.0f, 246.0f, 0.0f, true, false, "Zovodev semantic performance route destination." },
    { 122, "MOD10_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Zovodev semantic performance route depth." },
    { 123, "MOD11_SRC", 0.0f, 25.0f, 0.0f, true, false, "Zovodev semantic performance route source." },
    { 124, "MOD11_DST", 0.0f, 246.0f, 0.0f, true, false, "Zovodev semantic performance route destination." },
    { 125, "MOD11_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Zovodev semantic performance route depth." },
    { 126, "MOD12_SRC", 0.0f, 25.0f, 0.0f, true, false, "Zovodev semantic performance route source." },
    { 127, "MOD12_DST", 0.0f, 246.0f, 0.0f, true, false, "Zovodev semantic performance route destination." },
    { 128, "MOD12_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Zovodev semantic performance route depth." },
    { 129, "MOD13_SRC", 0.0f, 25.0f, 0.0f, true, false, "Zovodev semantic performance route source." },
    { 130, "MOD13_DST", 0.0f, 246.0f, 0.0f, true, false, "Zovodev semantic performance route destination." },
    { 131, "MOD13_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Zovodev semantic performance route depth." },
    { 132, "MOD14_SRC", 0.0f, 25.0f, 0.0f, true, false, "Zovodev semantic performance route source." },
    { 133, "MOD14_DST", 0.0f, 246.0f, 0.0f, true, false, "Zovodev semantic performance route destination." },
    { 134, "MOD14_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Zovodev semantic performance route depth." },
    { 135, "MOD15_SRC", 0.0f, 25.0f, 0.0f, true, false, "Zovodev semantic performance route source." },
    { 136, "MOD15_DST", 0.0f, 246.0f, 0.0f, true, false, "Zovodev semantic performance route destination." },
    { 137, "MOD15_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Zovodev semantic performance route depth." },
    { 138, "MOD16_SRC", 0.0f, 25.0f, 0.0f, true, false, "Zovodev semantic performance route source." },
    { 139, "MOD16_DST", 0.0f, 246.0f, 0.0f, true, false, "Zovodev semantic performance route destination." },
    { 140, "MOD16_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Zovodev semantic performance route depth." },
    { 141, "OSC2_LEVEL", 0.0f, 1.0f, 1.0f, false, false, "Oscillator 2 level." },
    { 142, "OSC2_WT_POSITION", 0.0f, 1.0f, 0.5f, false, false, "Oscillator 2 wavetable position." },
    { 143, "OSC2_WARP_AMOUNT", -1.0f, 1.0f, 0.0f, false, false, "Oscillator 2 warp amount." },
    { 144, "OSC2_MUTATE_AMOUNT", 0.0f, 1.0f, 0.0f, false, false, "Oscillator 2 mutation amount." },
    { 145, "OSC2_UNISON_VOICES", 1.0f, 16.0f, 1.0f, true, false, "Oscillator 2 unison voice count." },
    { 146, "OSC2_UNISON_DETUNE", 0.0f, 1.0f, 0.2f, false, false, "Oscillator 2 unison detune." },
    { 147, "OSC2_UNISON_SPREAD", 0.0f, 1.0f, 0.5f, false, false, "Oscillator 2 unison stereo spread." },
    { 148, "OSC2_SEMITONE", -48.0f, 48.0f, 0.0f, false, false, "Oscillator 2 pitch in semitones." },
    { 149, "OSC2_FINE", -100.0f, 100.0f, 7.0f, false, false, "Oscillator 2 fine tune in cents." },
    { 150, "SUB_LEVEL", 0.0f, 1.0f, 0.0f, false, false, "Sub oscillator level." },
    { 151, "NOISE_LEVEL", 0.0f, 1.0f, 0.0f, false, false, "Noise level." },
    { 152, "CHORUS_MIX", 0.0f, 1.0f, 0.0f, false, false, "Chorus wet mix." },
    { 153, "CHORUS_RATE", 0.01f, 20.0f, 0.5f, false, false, "Chorus rate in Hz." },
    { 154, "CHORUS_DEPTH", 0.0f, 1.0f, 0.35f, false, false, "Chorus depth." },
    { 155, "FM_AMOUNT", -1.0f, 1.0f, 0.0f, false, false, "Legacy FM amount (inert; kept approved)." },
    { 156, "FM_DEPTH_A_B", 0.0f, 4.0f, 0.0f, false, false, "Osc A->B FM/PM depth (the real FM knob)." },
    { 157, "OSC1_WARP_MODE", 0.0f, 7.0f, 0.0f, true, false, "Osc1 warp mode (0=Off..7)." },
    { 158, "OSC2_WARP_MODE", 0.0f, 7.0f, 0.0f, true, false, "Osc2 warp mode (0=Off..7)." },
    { 159, "OSC1_UNISON_MODE", 0.0f, 6.0f, 0.0f, true, false, "Osc1 unison topology (0..6)." },
    { 160, "OSC2_UNISON_MODE", 0.0f, 6.0f, 0.0f, true, false, "Osc2 unison topology (0..6)." },
    { 161, "LFO1_SHAPE", 0.0f, 5.0f, 0.0f, true, false, "LFO1 shape (0=Sine..5)." },
    { 162, "LFO1_RATE", 0.01f, 30.0f, 0.5f, false, false, "LFO1 free-run rate (Hz)." },
    { 163, "LFO1_SYNC", 0.0f, 1.0f, 0.0f, false, true, "LFO1 tempo-sync on/off." },
    { 164, "LFO1_BIPOLAR", 0.0f, 1.0f, 0.0f, false, true, "LFO1 bipolar on/off." },
    { 165, "LFO2_SHAPE", 0.0f, 5.0f, 0.0f, true, false, "LFO2 shape (0=Sine..5)." },
    { 166, "LFO2_RATE", 0.01f, 30.0f, 0.5f, false, false, "LFO2 free-run rate (Hz)." },
    { 167, "LFO2_SYNC", 0.0f, 1.0f, 0.0f, false, true, "LFO2 tempo-sync on/off." },
    { 168, "LFO2_BIPOLAR", 0.0f, 1.0f, 0.0f, false, true, "LFO2 bipolar on/off." },
    { 169, "MOD30_SRC", 0.0f, 25.0f, 0.0f, true, false, "Intent LFO route 1 source." },
    { 170, "MOD30_DST", 0.0f, 12.0f, 0.0f, true, false, "Intent LFO route 1 destination." },
    { 171, "MOD30_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Intent LFO route 1 depth." },
    { 172, "MOD31_SRC", 0.0f, 25.0f, 0.0f, true, false, "Intent LFO route 2 source." },
    { 173, "MOD31_DST", 0.0f, 12.0f, 0.0f, true, false, "Intent LFO route 2 destination." },
    { 174, "MOD31_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Intent LFO route 2 depth." },
    { 175, "MOD32_SRC", 0.0f, 25.0f, 0.0f, true, false, "Intent LFO route 3 source." },
    { 176, "MOD32_DST", 0.0f, 12.0f, 0.0f, true, false, "Intent LFO route 3 destination." },
    { 177, "MOD32_DEPTH", -1.0f, 1.0f, 0.0f, false, false, "Intent LFO route 3 depth." },
    { 178, "VISUALIZATION_MODE", 0.0f, 5.0f, 3.0f, true, false, "Oscillator visualizer mode (3=Orrery)." },
    { 179, "LFO1_ENVELOPE", 0.0f, 1.0f, 0.0f, false, true, "LFO1 one-shot envelope mode." },
    { 180, "ARP_ON", 0.0f, 1.0f, 0.0f, false, true, "Arpeggiator on/off." },
    { 181, "ARP_MODE", 0.0f, 3.0f, 0.0f, true, false, "Arp mode (0 Up,1 Down,2 Up/Down,3 Random)." },
    { 182, "ARP_RATE_SYNC", 0.0f, 15.0f, 12.0f, true, false, "Arp rate division (12=1/16)." },
    { 183, "ARP_OCTAVES", 1.0f, 4.0f, 1.0f, true, false, "Arp octave range." },
    { 184, "ARP_GATE", 0.01f, 1.0f, 0.5f, false, false, "Arp gate length." },
    { 185, "OSC1_WT_TABLE", 1.0f, 34.0f, 1.0f, true, false, "Osc1 wavetable slot (1=Basic..34, factory)." },
    { 186, "OSC2_WT_TABLE", 1.0f, 34.0f, 1.0f, true, false, "Osc2 wavetable slot (1=Basic..34, factory)." },
    { 187, "MIX", 0.0f, 1.0f, 0.5f, false, false, "Oscillator mix (0=OSC1, 1=OSC2)." },
};
} // namespace

TEST (ApprovedParameterCatalog, HoldsTheGoldenSpecsInTheirFixedOrder)
{
    const auto catalogue = buildApprovedParameterCatalog();
    // Has to hold before the loop, which indexes the catalogue by the positions in the table. An
    // assertion that fails here ends the test, so no entry past the end is read.
    ASSERT_EQ (catalogue.size(), 187);
    // The table's own length is pinned as well. The loop below walks the table and not the
    // catalogue, so a row lost from the table would otherwise leave one catalogue entry unchecked
    // without any failure.
    ASSERT_EQ ((int) std::size (kGoldenCatalogue), 187);

    // Collects the ids as they come from the catalogue. Besides finding two entries with one id,
    // this catches a position that is used twice in the table: the second visit reaches the same
    // entry, and its id is already in the set.
    std::set<juce::String> ids;

    for (const auto& golden : kGoldenCatalogue)
    {
        // Adds the row's id to every failure inside the loop, since the checks themselves report
        // only the two values that differ.
        SCOPED_TRACE (golden.id);
        // The position is one-based and the index zero-based. A reference is enough here because
        // the catalogue outlives the loop.
        const auto& spec = catalogue[golden.position - 1];
        EXPECT_EQ (spec.id, golden.id);
        // Exact comparison of floats is right for this and the next two checks. Both sides come
        // from constants and no arithmetic lies between them, so 0.0005f has to be the very same
        // float; a tolerance could hide a small change to a bound.
        EXPECT_EQ (spec.minimum, golden.minimum);
        EXPECT_EQ (spec.maximum, golden.maximum);
        EXPECT_EQ (spec.defaultValue, golden.defaultValue);
        EXPECT_EQ (spec.discrete, golden.discrete);
        EXPECT_EQ (spec.toggle, golden.toggle);
        // Compares the characters, because the left side is a juce::String; two plain char
        // pointers would be compared by address.
        EXPECT_EQ (spec.description, golden.description);
        // An entry with both flags would have two rounding rules that disagree at one half, so the
        // flags exclude each other. Both may be false, which means a continuous value.
        EXPECT_FALSE (spec.discrete && spec.toggle);
        // The second member of the insert result is false when the id was already in the set.
        EXPECT_TRUE (ids.insert (spec.id).second) << "ids are unique";
    }

    // Building is deterministic.
    const auto again = buildApprovedParameterCatalog();

    // The second catalogue is built on its own and compared place by place, so the same ids in a
    // different order would fail. Positions can therefore be relied on from one build to the next.
    for (int i = 0; i < again.size(); ++i)
        EXPECT_EQ (again[i].id, catalogue[i].id);
}

TEST (ApprovedParameterCatalog, FindTrimsTheKeyAndComparesExactly)
{
    const auto catalogue = buildApprovedParameterCatalog();

    // White space is removed from both ends of the key, here a space in front and a tab behind.
    // Nothing else about the key is changed before it is compared, as the lower-case lookup
    // further down shows.
    const auto attack = catalogue.find (" ATTACK\t");
    // The optional is dereferenced on the next line, which is undefined when it is empty, so this
    // has to be an assertion that leaves the test and not a mere expectation.
    ASSERT_TRUE (attack.has_value());
    EXPECT_EQ (attack->id, "ATTACK");

    EXPECT_FALSE (catalogue.find ("attack").has_value()) << "case matters";
    EXPECT_FALSE (catalogue.find ("").has_value());
    // A well-formed id is not enough. The approved routes are 1 to 16 and 30 to 32, so route 17 is
    // the first one past the run and has no entry.
    EXPECT_FALSE (catalogue.find ("MOD17_SRC").has_value());

    // The last depth of the first run of routes, at position 140. Its range is checked here
    // through the lookup, where the golden test reads entries by index, so both ways in must lead
    // to the same data. A depth runs from -1 to 1 with 0 as its neutral default.
    const auto depth = catalogue.find ("MOD16_DEPTH");
    ASSERT_TRUE (depth.has_value());
    EXPECT_EQ (depth->minimum, -1.0f);
    EXPECT_EQ (depth->maximum, 1.0f);
    EXPECT_EQ (depth->defaultValue, 0.0f);

    // A copy: changing it leaves the catalogue as it was.
    auto copy = *catalogue.find ("ATTACK");
    // The copy is held by value on purpose. The optional that find returns is a temporary that
    // ends with its statement, so a reference to its content would be left dangling. Writing 99
    // here changes only the local copy; the next lookup still reports 4 for ATTACK.
    copy.maximum = 99.0f;
    EXPECT_EQ (catalogue.find ("ATTACK")->maximum, 4.0f);
}

TEST (ApprovedParameterCatalog, ValuesAreBroughtIntoTheirDomainAndRouteIndicesAreNeverClamped)
{
    const auto catalogue = buildApprovedParameterCatalog();
    // NaN compares false against every bound, so a range check written as "below minimum or above
    // maximum" lets it through. It therefore needs a row of its own, which expects no value at
    // all.
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    // Each row gives an id, the value offered and the value that should come out. The rows are
    // grouped by rule: toggle, discrete, continuous, route index, and last a value that is not a
    // number. A new kind of entry in the catalogue should get rows on both sides of its bounds.
    const struct
    {
        // Has to be an approved id, because the loop asserts that the lookup succeeds before it
        // tries the value.
        const char* id;
        float value;
        // An optional is needed because no number could stand for a refusal: 0 and -1 are both
        // proper results, as the FILTER_LINK and OSC1_WARP_AMOUNT rows show.
        std::optional<float> expected; ///< empty: refused
    } cases[] = {
        { "FILTER_LINK", 0.49f, 0.0f }, // a toggle snaps at one half
        { "FILTER_LINK", 0.5f, 1.0f },
        { "FILTER_LINK", 7.0f, 1.0f },
        { "FILTER2_TYPE", 2.5f, 2.0f }, // discrete 0..12: halves to even
        { "FILTER2_TYPE", 3.5f, 4.0f },
        { "FILTER2_TYPE", 13.0f, 12.0f },
        { "FILTER1_TYPE", 13.7f, 12.0f },
        { "OSC1_UNISON_VOICES", 2.5f, 2.0f },
        { "OSC1_UNISON_VOICES", 3.5f, 4.0f },
        { "OSC2_UNISON_VOICES", -4.0f, 1.0f },
        { "OSC1_WARP_AMOUNT", -3.0f, -1.0f }, // continuous: clamped, not rounded
        { "OSC1_PW", 0.333f, 0.333f },
        { "OSC1_ENGINE_TYPE", 2.0f, 1.0f }, // the sample engine is never written
        { "MOD31_DST", 12.0f, 12.0f },
        { "MOD31_DST", 40.0f, std::nullopt }, // the intent LFO routes stop at 12
        { "MOD1_DST", 246.0f, 246.0f },
        { "MOD1_DST", 247.0f, std::nullopt },
        { "MOD5_SRC", -1.0f, std::nullopt },
        { "MOD5_SRC", 3.5f, 4.0f },   // inside the range a route index is rounded like any choice
        { "MOD1_DEPTH", 1.5f, 1.0f }, // a depth is no index: clamped
        { "ATTACK", nan, std::nullopt },
    };

    // Three outcomes are possible. A value in range is rounded by the entry's kind: 2.5 lies
    // between 2 and 3 and goes to the even 2, while 3.5 goes to 4. A value out of range is clamped
    // for ordinary entries, so 13.7 becomes 12 for FILTER1_TYPE. For a route's source or
    // destination it is refused, as each number names a different thing and the nearest one is not
    // a near match. The limit belongs to the route: 40 is refused for MOD31_DST, which ends at 12,
    // but lies inside the range of MOD1_DST, which ends at 246.
    for (const auto& c : cases)
    {
        // Several rows share an id, so the value is added to tell which of them failed.
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.value));
        const auto spec = catalogue.find (c.id);
        // A failed assertion leaves the whole test, not just this round of the loop, so the rows
        // after it are not tried.
        ASSERT_TRUE (spec.has_value());
        const auto normalised = spec->normalise (c.value);
        // Whether there is a result is settled before the result is read. If the two sides
        // disagree the test ends here, so the dereference below happens only when both hold a
        // value. A refused row passes at this point and has nothing more to compare.
        ASSERT_EQ (normalised.has_value(), c.expected.has_value());

        if (c.expected.has_value())
        {
            // Exact again, and deliberately so for the continuous rows: 0.333 has to come back as
            // the same float, which shows that a value in range is handed through untouched.
            EXPECT_EQ (*normalised, *c.expected);
            // For every accepted row the two methods agree, so clampValue does more than its name
            // says: it also rounds, turning 2.5 into 2 for FILTER2_TYPE, and snaps a toggle. They
            // differ only in what they do with a value that normalise refuses, which is why
            // refused rows are kept out of this check.
            EXPECT_EQ (spec->clampValue (c.value), *c.expected);
        }
    }

    // Shows where the two methods part. For the same 40, normalise gives nothing while clampValue
    // gives 12, a valid number for a destination nobody asked for. Code that writes a route's
    // source or destination should go through normalise and handle the empty result.
    EXPECT_EQ (catalogue.find ("MOD31_DST")->clampValue (40.0f), 12.0f) << "the plain clamp would name another destination";
}

TEST (ApprovedParameterCatalog, EveryApprovedIdIsALayoutParameterWhoseRangeHoldsTheSpec)
{
    // A whole processor is built so that the ids are looked up among the parameters it really
    // registers, not in a second list that could drift away from them. It has to outlive the
    // parameter pointers taken in the loop, which point into it.
    TarnwickAudioProcessor processor;
    // Counts all the parameters of the processor, of which the approved 187 are a small part.
    // Adding or removing any parameter changes this number, even one the catalogue does not
    // mention, so the figure has to be updated together with the layout.
    ASSERT_EQ (processor.getParameters().size(), 2219);

    // The catalogue is a temporary here. The range-for keeps it alive until the loop ends because
    // it is itself the range; calling a further method on it in this place and looping over a
    // reference into it would not give that guarantee.
    for (const auto& spec : buildApprovedParameterCatalog())
    {
        SCOPED_TRACE (spec.id);
        // The lookup gives a null pointer for an id the layout does not have, for instance after a
        // parameter is renamed in only one of the two places. The assertion below stops the test
        // before the pointer is used, and the trace names the id.
        const auto* parameter = processor.parameters.getParameter (spec.id);
        ASSERT_NE (parameter, nullptr);
        // The range is in plain units, as the bounds in the catalogue are, so the two can be
        // compared without converting either.
        const auto& range = parameter->getNormalisableRange();
        // The layout's range must enclose the approved one but need not equal it. A destination
        // that the layout lets run to 246 would pass for MOD31_DST, approved only up to 12, since
        // 246 is at least 12. The reverse would fail: an approved bound beyond the end of the
        // layout names a value that the parameter cannot hold.
        EXPECT_LE (range.start, spec.minimum);
        EXPECT_GE (range.end, spec.maximum);
        // The default must itself be an approved value. Equality is allowed at both ends, because
        // many defaults sit on a bound: DIST_BITDEPTH has 16 as both maximum and default, and the
        // mixes start at their minimum of 0.
        EXPECT_GE (spec.defaultValue, spec.minimum);
        EXPECT_LE (spec.defaultValue, spec.maximum);
    }
}
