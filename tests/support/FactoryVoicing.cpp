/*
 * Turns a table of sound recipes into the factory presets, their side-cars and the sample some of
 * them play. voiceFactoryLibrary empties the folder and gives each recipe a fresh instrument:
 * setUpVoice applies sample, parameters, effects, Forge engine and Note DNA locks in that order
 * and sets the output level from a rendered chord, then saveVoice reads the engine tags from that
 * instrument and stores the preset. The small functions at the top return parameter lists that
 * recipes join with +, where a later entry overrides an earlier one. recordFactoryVersions digests
 * files already in the folder, so it belongs after they have been written.
 */
#include "support/FactoryVoicing.h"

#include "support/FactoryTags.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/fx/FxLaneParamMaps.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/notedna/NoteDnaController.h"
#include "engine/notedna/NoteDnaTargetCatalog.h"
#include "engine/samples/SampleAsset.h"
#include "engine/samples/SampleCache.h"
#include "processor/fx/FxRack.h"
#include "processor/state/FactoryPresetInstall.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/StateTestHelpers.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::Testing
{
namespace
{
using Params = std::vector<std::pair<const char*, float>>;

// Appends without looking for duplicates. setUpVoice applies the list from front to back, so the
// last value for an id wins: Music Box gets OSC2_SEMITONE 12 from analog() and then 36 from the
// list added after it, and plays 36. Swapping the operands of a + can therefore change a sound.
Params operator+ (Params a, const Params& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// Oscillator choices: the engine (0 virtual analog, 1 wavetable) and the analog wave.
enum Wave
{
    // The numbers go into the wave parameters as they are, so they have to follow the order of the
    // instrument's wave list.
    Saw = 0,
    Square = 1,
    Sine = 2,
    Triangle = 3
};

// Filter types, in the filter list's order.
enum Filter
{
    // Gaps in the numbers are list positions that no recipe names. The value is cast straight into
    // the filter type parameter, so a type inserted into the middle of the list would quietly give
    // these recipes another filter.
    Ladder = 0,
    Lp12 = 1,
    Hp12 = 2,
    Bp12 = 3,
    Formant = 6,
    Comb = 7,
    Vowel = 9,
    Sem = 11
};

// Tempo divisions, in the sync list's order.
enum Division
{
    // Used for the arpeggiator's rate. Fracture takes its rate as a 0..1 value instead and has
    // index constants of its own below.
    Quarter = 6,
    Eighth = 9,
    EighthDotted = 10,
    Sixteenth = 12,
    SixteenthTriplet = 14
};

// Modulation sources and destinations, by id.
enum ModSource
{
    // Passed as the source of a modulation slot. These are stable ids rather than a running count,
    // hence the jump from 2 to 7.
    Lfo1 = 1,
    Lfo2 = 2,
    ModEnv1 = 7,
    Velocity = 13
};

// Passed as the destination of a modulation slot. The depth's effect depends on the destination:
// 0.02 on Pitch is a gentle vibrato in Square Whistle, while Deep Reese needs 0.15 on Cutoff1 for
// a slow filter movement.
enum ModDestination
{
    Pitch = 1,
    FmAmount = 7,
    Cutoff1 = 8,
    Resonance1 = 9,
    OscMix = 15,
    PulseWidth1 = 16,
    Pan = 18,
    WtPosition1 = 33
};

// Puts both oscillators on the analog engine. A mix of 0 leaves the first oscillator alone and 1
// the second, so Acid Line, with mix 0, never lets its second saw be heard. The semitone and fine
// offsets apply to the second oscillator; a recipe that moves the first adds OSC1_SEMITONE itself.
Params analog (int wave1, int wave2, float mix, float semitone2 = 0.0f, float fine2 = 0.0f)
{
    return { { "OSC1_ENGINE_TYPE", 0.0f }, { "OSC2_ENGINE_TYPE", 0.0f }, { "OSC1_WAVE", (float) wave1 }, { "OSC2_WAVE", (float) wave2 }, { "MIX", mix }, { "OSC2_SEMITONE", semitone2 }, { "OSC2_FINE", fine2 } };
}

// The same layout as analog() with table positions in place of waves. It names no table, so the
// oscillators scan the ones a new instance starts with.
Params wavetable (float position1, float position2, float mix, float semitone2 = 0.0f, float fine2 = 0.0f)
{
    return { { "OSC1_ENGINE_TYPE", 1.0f }, { "OSC2_ENGINE_TYPE", 1.0f }, { "OSC1_WT_POSITION", position1 }, { "OSC2_WT_POSITION", position2 }, { "MIX", mix }, { "OSC2_SEMITONE", semitone2 }, { "OSC2_FINE", fine2 } };
}

// Times are in seconds and sustain is a level from 0 to 1. The values take effect because
// setUpVoice first switches the amp envelope to the mode that reads them.
Params amp (float attack, float decay, float sustain, float release)
{
    return { { "ATTACK", attack }, { "DECAY", decay }, { "SUSTAIN", sustain }, { "RELEASE", release } };
}

// The cutoff is in Hz, and the envelope amount is no 0..1 share either: the recipes that use it
// give 900 to 6000. Those recipes also add filterEnv(), without which the amount would follow
// whatever envelope a new instance has.
Params filter (int type, float cutoff, float resonance, float envAmount = 0.0f, float drive = 0.0f)
{
    return { { "FILTER1_TYPE", (float) type }, { "FILTER1_CUTOFF", cutoff }, { "FILTER1_RESONANCE", resonance }, { "FILTER1_ENV_AMOUNT", envAmount }, { "FILTER1_DRIVE", drive } };
}

Params filterEnv (float attack, float decay, float sustain, float release)
{
    return { { "FILTER_ATTACK", attack }, { "FILTER_DECAY", decay }, { "FILTER_SUSTAIN", sustain }, { "FILTER_RELEASE", release } };
}

// Gives both oscillators the same stack, so the voice count doubles per note when both are heard:
// Fat Unison Lead's 7 means 14 saws for one key.
Params unison (int voices, float detune, float spread = 0.7f)
{
    return { { "OSC1_UNISON_VOICES", (float) voices }, { "OSC1_UNISON_DETUNE", detune }, { "OSC1_UNISON_SPREAD", spread }, { "OSC2_UNISON_VOICES", (float) voices }, { "OSC2_UNISON_DETUNE", detune }, { "OSC2_UNISON_SPREAD", spread } };
}

/** The Vowel filter pans its five formants across the field, its strongest to the left: a voice panned
    this far right sits centred. */
Params centredVowels() { return { { "PAN", 0.2f } }; }

// An LFO alone changes nothing in the sound; a recipe that sets one also routes it with route1()
// or route2().
Params lfo1 (float rateHz, int shape = 0) { return { { "LFO1_RATE", rateHz }, { "LFO1_SHAPE", (float) shape } }; }
Params lfo2 (float rateHz, int shape = 0) { return { { "LFO2_RATE", rateHz }, { "LFO2_SHAPE", (float) shape } }; }

// Writes modulation slot 1. Calling it twice in a recipe would leave just the second route, so
// another route has to go through route2(). A negative depth pulls the destination down.
Params route1 (int source, int destination, float depth)
{
    return { { "MOD1_SRC", (float) source }, { "MOD1_DST", (float) destination }, { "MOD1_DEPTH", depth } };
}

Params route2 (int source, int destination, float depth)
{
    return { { "MOD2_SRC", (float) source }, { "MOD2_DST", (float) destination }, { "MOD2_DEPTH", depth } };
}

// With one voice the four-note audition chord also sounds one note at a time, and the recipe's
// output level is set from that.
Params mono (float glideMs) { return { { "VOICES", 1.0f }, { "GLIDE_TIME", glideMs } }; }

// The recipes use mode 0 for rising, 1 for falling, 2 for up and down and 3 for random order. The
// gate is the part of a step for which the note is held.
Params arp (int mode, int octaves, int division, float gate)
{
    return { { "ARP_ON", 1.0f }, { "ARP_MODE", (float) mode }, { "ARP_OCTAVES", (float) octaves }, { "ARP_RATE_SYNC", (float) division }, { "ARP_GATE", gate } };
}

// Each effect helper returns a module type and its settings by suffix. setUpVoice builds the full
// parameter id from lane, type and suffix, so a misspelt suffix fails the voicing with a message
// instead of being dropped.
FactoryFxModule reverb (float size, float mix, float preDelayMs = 10.0f)
{
    return { "Reverb", { { "size", size }, { "mix", mix }, { "pre_delay", preDelayMs } } };
}

// The time is in milliseconds. The 375 ms found in many recipes is a dotted eighth at 120 BPM: a
// quarter lasts 500 ms, and three quarters of that is 375.
FactoryFxModule delay (float timeMs, float feedback, float mix)
{
    return { "Delay", { { "time", timeMs }, { "feedback", feedback }, { "mix", mix } } };
}

FactoryFxModule chorus (float rate, float depth, float mix)
{
    return { "Chorus", { { "rate", rate }, { "depth", depth }, { "mix", mix } } };
}

FactoryFxModule phaser (float rate, float depth, float feedback, float mix)
{
    return { "Phaser", { { "rate", rate }, { "depth", depth }, { "feedback", feedback }, { "mix", mix } } };
}

// The module's type name is Distortion; the type string, not the helper's name, selects the
// effect.
FactoryFxModule drive (float driveAmount, float tone, float mix)
{
    return { "Distortion", { { "drive", driveAmount }, { "tone", tone }, { "mix", mix } } };
}

// The recipes give 1.4 to 1.9 here, so the amount is a factor and not a 0..1 share.
FactoryFxModule width (float amount, float mix) { return { "Parallax", { { "width", amount }, { "mix", mix } } }; }

FactoryFxModule prism (float focusHz, float span, float mix)
{
    return { "Prism", { { "focus", focusHz }, { "span", span }, { "mix", mix } } };
}

// The mix is fixed at 1, so the compressed signal fully replaces the dry one and no uncompressed
// peaks are blended back in.
FactoryFxModule squeeze (float thresholdDb, float ratio)
{
    return { "Dynamics", { { "threshold", thresholdDb }, { "ratio", ratio }, { "mix", 1.0f } } };
}

FactoryFxModule eq (float lowDb, float midHz, float midDb, float midQ, float highDb)
{
    // The three-band EQ takes its gains as 0..1 for -12..+12 dB and its middle as 0..1 for 200 Hz..5 kHz.
    const auto gain = [] (float db)
    { return juce::jlimit (0.0f, 1.0f, 0.5f + db / 24.0f); };
    // The frequency is placed on a log scale, and 25 is 5000 / 200. For 500 Hz this gives ln 2.5 /
    // ln 25, about 0.285; anything below 200 Hz or above 5 kHz stops at 0 or 1.
    const auto middle = juce::jlimit (0.0f, 1.0f, (float) (std::log (midHz / 200.0) / std::log (25.0)));
    // The gains go through the lambda: -6 dB becomes 0.25, 0 dB becomes 0.5 and +3 dB becomes
    // 0.625. The Q is passed on unchanged.
    return { "EQ", { { "low_gain", gain (lowDb) }, { "mid_freq", middle }, { "mid_gain", gain (midDb) }, { "mid_q", midQ }, { "high_gain", gain (highDb) } } };
}

// OmbrixEQ band types, in its list's order.
enum OeqBand
{
    // The values are written to a band's type setting, so they must keep to the equaliser's own
    // order.
    OeqHighPass = 1,
    OeqLowShelf = 2,
    OeqPeak = 4
};

struct OeqBandSetting
{
    // Picks the band and becomes part of the setting's name. Two entries with one band number
    // would overwrite each other.
    int band;
    int type;
    float hz;
    float q;
    // Gain in dB as it stands, unlike the three-band EQ's 0..1. Top Octave Bass gives its
    // high-pass band 0.
    float db;
};

// Each entry becomes five settings, so Deep Reese's two bands give ten. Bands that are not listed
// are left as a new module has them.
FactoryFxModule ombrixEq (std::vector<OeqBandSetting> bands)
{
    FactoryFxModule module { "OmbrixEQ", {} };
    // Joins the pieces of a setting's name: band 3 with "freq" gives "b3_freq".
    const auto add = [&module] (int band, const char* setting, float value)
    { module.settings.emplace_back ("b" + juce::String (band) + "_" + setting, value); };
    for (const auto& b : bands)
    {
        add (b.band, "type", (float) b.type);
        add (b.band, "freq", b.hz);
        add (b.band, "q", b.q);
        add (b.band, "gain", b.db);
        // Listing a band is what turns it on, so a recipe needs no separate switch.
        add (b.band, "on", 1.0f);
    }
    return module;
}

/** The slicer always cutting (chance 1, no reversal, jitter or spread), so a render is the same every time. */
FactoryFxModule fracture (int rateIndex, float sliceMs, float gate, float mix)
{
    // Scales the list index to 0..1 over the last index, 15: an eighth is 9 / 15 = 0.6 and a
    // sixteenth 12 / 15 = 0.8. The cast comes first, as dividing whole numbers would give 0.
    return { "Fracture", { { "rate", (float) rateIndex / 15.0f }, { "sync", 1.0f }, { "slice", sliceMs }, { "gate", gate }, { "chance", 1.0f }, { "jitter", 0.0f }, { "reverse", 0.0f }, { "spread", 0.0f }, { "mix", mix } } };
}

// Fracture's synced rates by index.
constexpr int kFractureEighth = 9;
// Has to stay within 0 to 15, the span that fracture() divides by.
constexpr int kFractureSixteenth = 12;

/** An absolute Note DNA lock given in the target's own units. */
FactoryDnaLock lockPlain (int note, const char* parameterId, float plainValue)
{
    // Looks the target up by parameter id, so recipes can name a parameter and need not know the
    // catalogue's numbers.
    const auto* target = findNoteDnaTargetByParameterId (parameterId);
    if (target == nullptr)
        return { note, -1, 0.0f }; // refused when the recipe is voiced, naming the lock
    const auto& range = target->range;
    // A lock stores a 0..1 position, so the plain value is first held within the target's range
    // and then converted by that same range, its skew included. A value past either end becomes a
    // lock at that end and is not reported.
    return { note, (int) target->id, range.convertTo0to1 (juce::jlimit (range.start, range.end, plainValue)) };
}

/** A drum of the Note DNA kit: the pitch it sounds at whatever the key, and its tone and length. */
struct KitDrum
{
    // The MIDI key that plays the drum and that its locks are stored for, 36 to 60 in the kit.
    int key;
    int pitch;        ///< the MIDI note the oscillators play
    float noise;      ///< noise level
    float lowPassHz;  ///< filter 1
    float highPassHz; ///< filter 2
    float resonance;  ///< filter 1
    float decay;      ///< amp decay, s
    float drop;       ///< depth of the pitch drop
    float mix;        ///< sine to triangle
};

// Makes ten locks for each of the 25 keys from 36 to 60, 250 in all. Several of them lean on the
// DNA Drum Kit recipe: the high-pass value needs its second filter, and the drop needs its route
// from the modulation envelope to pitch. Keys outside the range play the recipe's plain sound.
std::vector<FactoryDnaLock> kitLocks()
{
    // A kit over C1..C3 laid out as drummers know it: kick, rim, snares and clap at the bottom, toms
    // between the hats, cymbals, cowbell and a bongo at the top.
    const KitDrum drums[] = {
        { 36, 31, 0.0f, 600.0f, 20.0f, 0.0f, 0.35f, 0.6f, 0.0f },       // kick
        { 37, 79, 0.3f, 6000.0f, 1500.0f, 0.3f, 0.035f, 0.05f, 0.6f },  // rim
        { 38, 55, 0.85f, 7000.0f, 250.0f, 0.1f, 0.2f, 0.15f, 0.5f },    // snare
        { 39, 60, 1.0f, 2800.0f, 900.0f, 0.5f, 0.14f, 0.0f, 0.0f },     // clap
        { 40, 58, 0.45f, 10000.0f, 600.0f, 0.2f, 0.07f, 0.1f, 0.6f },   // tight snare
        { 41, 40, 0.08f, 1500.0f, 40.0f, 0.1f, 0.45f, 0.22f, 0.3f },    // low tom
        { 42, 96, 1.0f, 16000.0f, 7000.0f, 0.2f, 0.05f, 0.0f, 0.0f },   // closed hat
        { 43, 43, 0.08f, 1500.0f, 40.0f, 0.1f, 0.42f, 0.22f, 0.3f },    // low-mid tom
        { 44, 96, 1.0f, 12000.0f, 6000.0f, 0.3f, 0.09f, 0.0f, 0.0f },   // pedal hat
        { 45, 47, 0.08f, 1600.0f, 50.0f, 0.1f, 0.38f, 0.22f, 0.3f },    // mid tom
        { 46, 96, 1.0f, 16000.0f, 6500.0f, 0.2f, 0.45f, 0.0f, 0.0f },   // open hat
        { 47, 50, 0.08f, 1700.0f, 60.0f, 0.1f, 0.34f, 0.22f, 0.3f },    // high-mid tom
        { 48, 53, 0.08f, 1800.0f, 70.0f, 0.1f, 0.32f, 0.22f, 0.3f },    // high tom
        { 49, 90, 1.0f, 18000.0f, 3500.0f, 0.1f, 1.4f, 0.0f, 0.0f },    // crash
        { 50, 57, 0.08f, 2000.0f, 80.0f, 0.1f, 0.3f, 0.22f, 0.3f },     // top tom
        { 51, 100, 0.55f, 14000.0f, 5000.0f, 0.35f, 0.9f, 0.0f, 0.5f }, // ride
        { 52, 85, 1.0f, 6000.0f, 2500.0f, 0.7f, 1.6f, 0.0f, 0.0f },     // china
        { 53, 88, 0.25f, 10000.0f, 2000.0f, 0.4f, 0.6f, 0.0f, 0.7f },   // ride bell
        { 54, 100, 1.0f, 14000.0f, 8500.0f, 0.5f, 0.16f, 0.0f, 0.0f },  // tambourine
        { 55, 92, 1.0f, 16000.0f, 5000.0f, 0.2f, 0.6f, 0.0f, 0.0f },    // splash
        { 56, 80, 0.0f, 4000.0f, 600.0f, 0.55f, 0.22f, 0.0f, 0.8f },    // cowbell
        { 57, 94, 1.0f, 15000.0f, 4500.0f, 0.3f, 1.8f, 0.0f, 0.0f },    // second crash
        { 58, 84, 0.05f, 8000.0f, 200.0f, 0.5f, 0.25f, 0.9f, 0.2f },    // zap
        { 59, 103, 0.5f, 12000.0f, 5500.0f, 0.45f, 0.7f, 0.0f, 0.4f },  // second ride
        { 60, 64, 0.05f, 3000.0f, 100.0f, 0.2f, 0.16f, 0.12f, 0.2f },   // bongo
    };

    std::vector<FactoryDnaLock> locks;
    for (const auto& d : drums)
    {
        // The oscillators follow the key, so the drum's pitch is reached by an offset: the kick on
        // key 36 sounds note 31 through -5 semitones, and the closed hat on key 42 sounds 96
        // through +54, as far as the parameter's range allows.
        const auto shift = (float) (d.pitch - d.key);
        // Both oscillators get the same shift, or the tone would split into two pitches. The
        // release is 0.6 of the decay, so a short tap keeps the drum's character: 0.21 s for the
        // kick and 0.84 s for the first crash.
        for (const auto& lock : { lockPlain (d.key, "OSC1_SEMITONE", shift), lockPlain (d.key, "OSC2_SEMITONE", shift),
                                  lockPlain (d.key, "NOISE_LEVEL", d.noise), lockPlain (d.key, "FILTER1_CUTOFF", d.lowPassHz),
                                  lockPlain (d.key, "FILTER2_CUTOFF", d.highPassHz), lockPlain (d.key, "FILTER1_RESONANCE", d.resonance),
                                  lockPlain (d.key, "DECAY", d.decay), lockPlain (d.key, "RELEASE", 0.6f * d.decay),
                                  lockPlain (d.key, "MOD1_DEPTH", d.drop), lockPlain (d.key, "MIX", d.mix) })
            locks.push_back (lock);
    }
    return locks;
}

// Covers notes 24 to 96 with six locks each, 438 in all. Notes beyond either end fall back to the
// recipe's own values, such as its 1600 Hz cutoff.
std::vector<FactoryDnaLock> splitLocks()
{
    // Below middle C a dark, slowly swelling pad with a long release; from middle C up a bright, quick
    // one that settles lower and lets go sooner.
    std::vector<FactoryDnaLock> locks;
    for (int note = 24; note <= 96; ++note)
    {
        // Middle C itself belongs to the bright half: note 59 gets the 500 Hz cutoff and note 60
        // the 9000 Hz one.
        const auto low = note < 60;
        // Both halves lock the same six parameters, so no key keeps half of the recipe's base
        // sound. The mix leans on the triangle an octave up below the split (0.75) and on the saw
        // above it (0.15).
        for (const auto& lock : { lockPlain (note, "FILTER1_CUTOFF", low ? 500.0f : 9000.0f),
                                  lockPlain (note, "FILTER1_RESONANCE", low ? 0.35f : 0.1f),
                                  lockPlain (note, "ATTACK", low ? 0.9f : 0.03f), lockPlain (note, "SUSTAIN", low ? 0.95f : 0.55f),
                                  lockPlain (note, "RELEASE", low ? 2.2f : 0.6f), lockPlain (note, "MIX", low ? 0.75f : 0.15f) })
            locks.push_back (lock);
    }
    return locks;
}

// Sixteen notes with four locks each, 64 in all. Other keys keep the recipe's 1400 Hz cutoff and
// 0.35 s decay.
std::vector<FactoryDnaLock> everyFifthKeyLocks()
{
    // Every fifth key rings out brighter and longer, so a run up the keys has an accent that wanders
    // against the beat.
    std::vector<FactoryDnaLock> locks;
    // Five and twelve share no factor, so the accents visit all twelve pitch classes before one
    // returns: 25, 30, 35 and 40 are C sharp, F sharp, B and E, and C sharp comes back at 85.
    for (int note = 25; note <= 100; note += 5)
        for (const auto& lock : { lockPlain (note, "FILTER1_CUTOFF", 4200.0f), lockPlain (note, "FILTER1_RESONANCE", 0.55f),
                                  lockPlain (note, "DECAY", 0.8f), lockPlain (note, "NOISE_LEVEL", 0.12f) })
            locks.push_back (lock);
    return locks;
}

// Twelve notes with three locks each. The cutoff jumps from the recipe's 450 Hz to 2400 Hz at note
// 48 and falls back above note 59, so the change is a step at both edges, not a fade.
std::vector<FactoryDnaLock> topOctaveLocks()
{
    // The top octave of a bass line (C3..B3) opens up and bites, so a fill up there cuts through.
    std::vector<FactoryDnaLock> locks;
    for (int note = 48; note <= 59; ++note)
        for (const auto& lock : { lockPlain (note, "FILTER1_CUTOFF", 2400.0f), lockPlain (note, "FILTER1_RESONANCE", 0.45f),
                                  lockPlain (note, "FILTER1_DRIVE", 0.4f) })
            locks.push_back (lock);
    return locks;
}

// A recipe lists, in order, its name, category, character words, free tags, description,
// parameters, effects, Forge engine, Note DNA locks and sample file. Trailing fields may be left
// off, but one in the middle needs a placeholder (nullptr or {}) to reach a later one. The name
// has to match an entry of factoryTags() and be unique in the table. Parameters that a recipe does
// not mention keep a new instance's values.
std::vector<FactoryVoice> makeVoices()
{
    std::vector<FactoryVoice> v;

    //==============================================================================
    // Bass
    v.push_back ({ "Round Sub Bass", "Bass", { "warm", "deep" }, { "sub" }, "A round, solid bass with a short filter bite.", amp (0.002f, 0.3f, 0.85f, 0.12f) + filter (Ladder, 300.0f, 0.1f, 900.0f) + filterEnv (0.005f, 0.25f, 0.1f, 0.2f) });
    v.push_back ({ "Rubber Mono", "Bass", { "punchy", "round" }, { "mono", "glide" }, "A bouncy monophonic square bass that glides between notes.", analog (Square, Saw, 0.3f, -12.0f) + mono (60.0f) + amp (0.001f, 0.4f, 0.6f, 0.08f) + filter (Ladder, 220.0f, 0.45f, 2600.0f) + filterEnv (0.001f, 0.18f, 0.05f, 0.1f) });
    // Mix 0 leaves a single saw, so the engine tags read from it are Analog and FX Rack, with no
    // Hybrid. Short decay, zero filter sustain and high resonance make the filter close again on
    // each note.
    v.push_back ({ "Acid Line", "Bass", { "squelchy", "resonant" }, { "acid", "mono" }, "A resonant saw bass whose filter snaps on every note.", analog (Saw, Saw, 0.0f) + mono (25.0f) + amp (0.001f, 0.25f, 0.7f, 0.06f) + filter (Ladder, 260.0f, 0.78f, 4200.0f, 0.3f) + filterEnv (0.001f, 0.15f, 0.0f, 0.08f), { drive (9.0f, 0.45f, 0.4f) } });
    // Two kinds of detuning add up here: the offset of 18 between the oscillators and the unison
    // spread inside each. The EQ lifts 70 Hz by 3 dB and takes 4 dB out at 700 Hz.
    v.push_back ({ "Deep Reese", "Bass", { "dark", "wide" }, { "reese", "detuned" }, "Two detuned saws beating slowly under a low filter.", analog (Saw, Saw, 0.5f, 0.0f, 18.0f) + unison (3, 0.25f, 0.5f) + amp (0.01f, 0.5f, 1.0f, 0.2f) + filter (Ladder, 480.0f, 0.2f) + lfo1 (0.25f, 3) + route1 (Lfo1, Cutoff1, 0.15f), { ombrixEq ({ { 1, OeqLowShelf, 70.0f, 0.707f, 3.0f }, { 3, OeqPeak, 700.0f, 1.2f, -4.0f } }) } });
    v.push_back ({ "Pluck Bass", "Bass", { "tight", "short" }, { "funk" }, "A short, plucked bass that sits under a groove.", analog (Saw, Square, 0.4f, -12.0f) + amp (0.001f, 0.22f, 0.0f, 0.1f) + filter (Lp12, 350.0f, 0.3f, 3000.0f) + filterEnv (0.001f, 0.12f, 0.0f, 0.1f) });
    // The sub oscillator has no helper, so its level and wave are added as a plain list after the
    // rest.
    v.push_back ({ "Sine Sub", "Bass", { "pure", "deep" }, { "sub", "808-like" }, "A clean sine sub with a soft start, for the lowest octave.", analog (Sine, Triangle, 0.15f, -12.0f) + amp (0.004f, 0.6f, 0.9f, 0.25f) + filter (Ladder, 1200.0f, 0.0f) + Params { { "SUB_LEVEL", 0.5f }, { "SUB_WAVE", 0.0f } } });
    // The first three parameters are shared by the Forge recipes: oscillator 1 on engine type 1,
    // its Forge mode on, and mix 0 so that the second oscillator stays out. The engine id near the
    // end is applied later, once the parameters are in.
    v.push_back ({ "Growl Bass", "Bass", { "aggressive", "gritty" }, { "fm", "forge" }, "A Forge FM growl with a slow wobble in the filter.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "MIX", 0.0f } } + amp (0.003f, 0.5f, 0.9f, 0.15f) + filter (Ladder, 700.0f, 0.35f, 1200.0f, 0.4f) + filterEnv (0.001f, 0.3f, 0.3f, 0.2f) + lfo1 (2.0f, 0) + route1 (Lfo1, Cutoff1, 0.25f), { drive (12.0f, 0.4f, 0.5f) }, "forge.fm_growl" });
    // The negative depth pulls the table position down as the note starts; as the envelope decays
    // to its sustain of 0, the position returns to 0.8 within about 0.3 s.
    v.push_back ({ "Wavetable Bass", "Bass", { "bright", "modern" }, { "wavetable" }, "A wavetable bass whose position sweeps with the envelope.", wavetable (0.8f, 0.4f, 0.3f, -12.0f) + amp (0.002f, 0.4f, 0.75f, 0.12f) + filter (Ladder, 900.0f, 0.25f, 2000.0f) + filterEnv (0.001f, 0.25f, 0.2f, 0.15f) + Params { { "MOD1_ATTACK", 0.001f }, { "MOD1_DECAY", 0.3f }, { "MOD1_SUSTAIN", 0.0f } } + route1 (ModEnv1, WtPosition1, -0.5f) });
    v.push_back ({ "Dirty Sub", "Bass", { "dark", "saturated" }, { "forge" }, "The Forge dirty sub, driven and compressed.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "MIX", 0.0f } } + amp (0.002f, 0.4f, 0.9f, 0.12f) + filter (Ladder, 600.0f, 0.15f), { drive (15.0f, 0.3f, 0.6f), squeeze (-24.0f, 4.0f) }, "forge.dirty_sub" });
    // The two oscillators use different engines, so neither analog() nor wavetable() fits and the
    // list is written out. The nullptr fills the Forge field, so that the locks land in their own.
    v.push_back ({ "Top Octave Bass", "Bass", { "punchy", "bright" }, { "note dna", "hybrid" }, "A square and wavetable bass shaped by the six-band EQ; its top octave, C3 to B3, is locked brighter and driven, so a fill up there cuts through.", Params { { "OSC1_ENGINE_TYPE", 0.0f }, { "OSC2_ENGINE_TYPE", 1.0f }, { "OSC1_WAVE", (float) Square }, { "OSC2_WT_POSITION", 0.3f }, { "MIX", 0.35f }, { "OSC2_SEMITONE", -12.0f } } + amp (0.002f, 0.35f, 0.8f, 0.12f) + filter (Ladder, 450.0f, 0.25f, 900.0f) + filterEnv (0.001f, 0.2f, 0.2f, 0.15f), { ombrixEq ({ { 1, OeqLowShelf, 80.0f, 0.707f, 3.0f }, { 2, OeqPeak, 300.0f, 1.4f, -5.0f }, { 4, OeqPeak, 2500.0f, 1.0f, 3.0f }, { 6, OeqHighPass, 30.0f, 0.707f, 0.0f } }) }, nullptr, topOctaveLocks() });

    //==============================================================================
    // Lead
    v.push_back ({ "Sharp Saw Lead", "Lead", { "bright", "cutting" }, { "mono", "glide" }, "A bright saw lead with glide and a touch of delay.", analog (Saw, Saw, 0.5f, 0.0f, 9.0f) + mono (45.0f) + amp (0.003f, 0.3f, 0.85f, 0.2f) + filter (Ladder, 4200.0f, 0.2f, 1800.0f) + filterEnv (0.001f, 0.3f, 0.4f, 0.2f), { delay (330.0f, 0.3f, 0.2f) } });
    v.push_back ({ "Square Whistle", "Lead", { "hollow", "soft" }, { "vibrato" }, "A hollow square lead with a gentle vibrato.", analog (Square, Triangle, 0.35f, 12.0f) + amp (0.02f, 0.2f, 0.9f, 0.25f) + filter (Lp12, 3000.0f, 0.1f) + lfo1 (5.5f, 0) + route1 (Lfo1, Pitch, 0.02f) });
    // The envelope settles at 0.2 and not at 0, so a held note stays slightly raised after the
    // sweep.
    v.push_back ({ "Sync Scream", "Lead", { "aggressive", "bright" }, { "sync" }, "A hard-synced lead whose sync sweep screams on each note.", analog (Saw, Saw, 0.8f, 7.0f) + Params { { "OSC_SYNC", 1.0f } } + amp (0.002f, 0.3f, 0.8f, 0.15f) + filter (Ladder, 6000.0f, 0.2f) + Params { { "MOD1_ATTACK", 0.001f }, { "MOD1_DECAY", 0.5f }, { "MOD1_SUSTAIN", 0.2f } } + route1 (ModEnv1, Pitch, 0.3f), { drive (6.0f, 0.6f, 0.3f) } });
    v.push_back ({ "Soft Flute Lead", "Lead", { "breathy", "soft" }, { "flute-like" }, "A sine lead with breath noise and a slow vibrato.", analog (Sine, Triangle, 0.3f, 12.0f) + amp (0.06f, 0.2f, 0.85f, 0.3f) + filter (Lp12, 2500.0f, 0.1f) + Params { { "NOISE_LEVEL", 0.12f }, { "NOISE_COLOR", 0.6f } } + lfo1 (4.8f, 0) + route1 (Lfo1, Pitch, 0.012f), { reverb (0.45f, 0.2f) } });
    v.push_back ({ "Fat Unison Lead", "Lead", { "big", "wide" }, { "unison", "supersaw" }, "Seven detuned saws per oscillator for a big anthem lead.", analog (Saw, Saw, 0.5f, 12.0f) + unison (7, 0.35f, 0.9f) + amp (0.005f, 0.4f, 0.8f, 0.3f) + filter (Ladder, 5000.0f, 0.1f), { chorus (0.4f, 0.3f, 0.25f), reverb (0.5f, 0.2f) } });
    // The empty braces stand for no effects. They are needed to reach the Forge field, and they
    // also keep the FX Rack tag off.
    v.push_back ({ "Reed Lead", "Lead", { "nasal", "vintage" }, { "forge", "reed" }, "The Forge buzzy reed through a formant filter.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "MIX", 0.0f } } + amp (0.015f, 0.3f, 0.85f, 0.2f) + filter (Formant, 1200.0f, 0.4f) + lfo1 (5.0f, 0) + route1 (Lfo1, Pitch, 0.01f), {}, "forge.buzzy_reed" });
    v.push_back ({ "Warp Lead", "Lead", { "digital", "edgy" }, { "wavetable", "warp" }, "A wavetable lead with its phase bent by the warp.", wavetable (0.6f, 0.9f, 0.4f, 0.0f, -6.0f) + Params { { "OSC1_WARP_MODE", 1.0f }, { "OSC1_WARP_AMOUNT", 0.45f } } + amp (0.003f, 0.3f, 0.8f, 0.2f) + filter (Ladder, 5000.0f, 0.25f) + lfo1 (0.3f, 3) + route1 (Lfo1, WtPosition1, 0.3f), { delay (250.0f, 0.35f, 0.18f) } });
    v.push_back ({ "Glide Sine Lead", "Lead", { "smooth", "pure" }, { "mono", "glide" }, "A pure sine lead that slides slowly between notes.", analog (Sine, Sine, 0.2f, 12.0f) + mono (180.0f) + amp (0.01f, 0.3f, 0.9f, 0.3f) + filter (Ladder, 8000.0f, 0.0f), { reverb (0.4f, 0.25f) } });

    //==============================================================================
    // Pad
    v.push_back ({ "Warm Analog Pad", "Pad", { "warm", "lush" }, { "analog" }, "A slow, warm saw pad with a breathing filter.", analog (Saw, Saw, 0.5f, 0.0f, 12.0f) + unison (3, 0.2f, 0.8f) + amp (0.6f, 1.0f, 0.85f, 1.2f) + filter (Ladder, 1400.0f, 0.15f) + lfo1 (0.2f, 3) + route1 (Lfo1, Cutoff1, 0.2f), { chorus (0.3f, 0.4f, 0.35f), reverb (0.7f, 0.35f) } });
    // This sound gets the FM tag from its engine id, which contains "glassy", not from the
    // FM_AMOUNT parameter.
    v.push_back ({ "Glass Pad", "Pad", { "glassy", "airy" }, { "forge", "fm" }, "The Forge glassy FM material as a slow, shimmering pad.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "MIX", 0.0f } } + amp (0.5f, 1.0f, 0.8f, 1.5f) + filter (Ladder, 6000.0f, 0.1f), { reverb (0.8f, 0.4f, 30.0f) }, "forge.glassy_pad" });
    v.push_back ({ "Dark Drone Pad", "Pad", { "dark", "ominous" }, { "drone" }, "A low, dark pad of square waves beating under a closed filter.", analog (Square, Saw, 0.5f, -12.0f, 6.0f) + amp (1.0f, 1.0f, 1.0f, 2.0f) + filter (Ladder, 450.0f, 0.3f) + lfo1 (0.08f, 0) + route1 (Lfo1, Cutoff1, 0.25f), { reverb (0.9f, 0.45f) } });
    v.push_back ({ "String Pad", "Pad", { "soft", "orchestral" }, { "strings-like" }, "A soft ensemble pad with a slow bow and chorus.", analog (Saw, Saw, 0.5f, 0.0f, -8.0f) + unison (4, 0.15f, 0.9f) + amp (0.35f, 0.8f, 0.9f, 0.9f) + filter (Lp12, 2600.0f, 0.05f), { eq (-5.0f, 350.0f, -3.0f, 1.0f, 0.0f), chorus (0.5f, 0.6f, 0.45f), reverb (0.65f, 0.3f) } });
    // The pan of centredVowels() belongs with the Vowel filter type; changing the filter means
    // taking it out again, or the pad would sit to the right.
    v.push_back ({ "Vowel Pad", "Pad", { "vocal", "moving" }, { "choir-like", "formant" }, "A pad whose vowel filter drifts from one vowel to the next.", analog (Saw, Square, 0.4f, 0.0f, 5.0f) + amp (0.4f, 1.0f, 0.9f, 1.0f) + filter (Vowel, 900.0f, 0.5f) + lfo1 (0.15f, 3) + route1 (Lfo1, Cutoff1, 0.35f) + centredVowels(), { reverb (0.7f, 0.35f) } });
    // At 0.1 Hz one pass through the table and back lasts 10 s, so the one-second audition hears a
    // tenth of it.
    v.push_back ({ "Wavetable Sweep Pad", "Pad", { "evolving", "bright" }, { "wavetable" }, "A wavetable pad that scans slowly through its table.", wavetable (0.1f, 0.7f, 0.5f, 12.0f, 4.0f) + unison (3, 0.18f, 0.8f) + amp (0.8f, 1.0f, 0.9f, 1.5f) + filter (Ladder, 3500.0f, 0.15f) + lfo1 (0.1f, 3) + route1 (Lfo1, WtPosition1, 0.6f), { width (1.6f, 0.6f), reverb (0.75f, 0.35f) } });
    v.push_back ({ "Phase Pad", "Pad", { "swirling", "retro" }, { "phaser" }, "A square pad swirled by a slow phaser.", analog (Square, Square, 0.5f, 12.0f, 7.0f) + amp (0.3f, 0.8f, 0.85f, 1.0f) + filter (Lp12, 3000.0f, 0.1f), { phaser (0.25f, 0.8f, 0.5f, 0.6f), reverb (0.6f, 0.3f) } });
    // The engine id has no "forge." prefix. The tags still say Forge, as they test whether an
    // engine is set and not how it is spelt.
    v.push_back ({ "Manifold Pad", "Pad", { "rich", "evolving" }, { "forge", "harmonic" }, "The Harmonic Manifold engine as a moving harmonic pad.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "MIX", 0.0f } } + amp (0.7f, 1.0f, 0.85f, 1.4f) + filter (Ladder, 4000.0f, 0.1f), { chorus (0.2f, 0.5f, 0.3f), reverb (0.8f, 0.4f) }, "hme" });
    v.push_back ({ "Note DNA Split Pad", "Pad", { "layered", "split" }, { "note dna", "split" }, "A split at middle C: a dark pad that swells slowly and lingers below, a bright, quicker one above.", analog (Saw, Triangle, 0.5f, 12.0f) + unison (2, 0.15f) + amp (0.4f, 1.0f, 0.9f, 1.2f) + filter (Ladder, 1600.0f, 0.2f), { reverb (0.65f, 0.3f) }, nullptr, splitLocks() });
    // Its EQ settings arrive as 0.25 for -6 dB, about 0.285 for 500 Hz, about 0.29 for -5 dB and
    // 0.625 for +3 dB.
    v.push_back ({ "Carved Glass Pad", "Pad", { "wide", "glassy" }, { "eq", "hybrid" }, "A wide wavetable and saw pad with its low middle carved out by the EQ, leaving room for a bass and a voice.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "OSC2_ENGINE_TYPE", 0.0f }, { "OSC1_WT_POSITION", 0.45f }, { "OSC2_WAVE", (float) Saw }, { "MIX", 0.45f }, { "OSC2_SEMITONE", 12.0f }, { "OSC2_FINE", 6.0f } } + unison (3, 0.18f, 0.8f) + amp (0.6f, 1.0f, 0.9f, 1.4f) + filter (Ladder, 6000.0f, 0.1f), { eq (-6.0f, 500.0f, -5.0f, 1.2f, 3.0f), prism (3000.0f, 2.0f, 0.3f), reverb (0.75f, 0.35f) } });

    // Engine type 2 plays the sample. Root note 60 matches the middle C it is computed at, so key
    // 60 plays it untransposed. Taken as shares of its 1.6 s, the loop runs from 0.4 s to 1.28 s:
    // after the vibrato has reached full depth at 0.4 s and before the fade-out begins at 1.45 s,
    // so no loop pass dips in level.
    v.push_back ({ "Vowel Sample Pad", "Pad", { "vocal", "soft" }, { "sampled", "choir-like" }, "A sung vowel sample, looped into a soft pad.", Params { { "OSC1_ENGINE_TYPE", 2.0f }, { "MIX", 0.0f }, { "OSC1_SAMPLE_ROOT_NOTE", 60.0f }, { "OSC1_SAMPLE_MODE", 2.0f }, { "OSC1_SAMPLE_LOOP_START", 0.25f }, { "OSC1_SAMPLE_LOOP_END", 0.8f }, { "OSC1_SAMPLE_LOOP_XFADE_MS", 40.0f } } + amp (0.25f, 1.0f, 0.9f, 1.0f) + filter (Lp12, 5000.0f, 0.05f), { chorus (0.3f, 0.4f, 0.3f), reverb (0.7f, 0.35f) }, nullptr, {}, "Glass_Vowel.wav" });

    //==============================================================================
    // Keys
    v.push_back ({ "Velvet Keys", "Keys", { "warm", "soft" }, { "electric piano", "pluck" }, "A soft, rounded keyboard with a gentle filter pluck on every note.", amp (0.003f, 1.2f, 0.35f, 0.5f) + filter (Ladder, 900.0f, 0.15f, 2500.0f) + filterEnv (0.002f, 0.6f, 0.2f, 0.4f) + Params { { "MASTER_LEVEL", -8.0f } } });
    // The envelope adds FM on top of the steady 0.35 and decays to 0 in 0.4 s, which leaves the
    // bright tine on the attack and a plainer tone after it.
    v.push_back ({ "Tine Piano", "Keys", { "bell-like", "clear" }, { "electric piano", "fm" }, "An FM electric piano with a bright tine on the attack.", analog (Sine, Sine, 0.35f, 12.0f) + Params { { "FM_AMOUNT", 0.35f } } + amp (0.001f, 1.6f, 0.2f, 0.5f) + filter (Ladder, 5000.0f, 0.0f) + Params { { "MOD1_ATTACK", 0.001f }, { "MOD1_DECAY", 0.4f }, { "MOD1_SUSTAIN", 0.0f } } + route1 (ModEnv1, FmAmount, 0.5f), { chorus (0.6f, 0.3f, 0.3f) } });
    v.push_back ({ "Drawbar Organ", "Keys", { "vintage", "steady" }, { "organ" }, "An organ of sine drawbars an octave apart with a fast chorus.", analog (Sine, Sine, 0.5f, 12.0f) + amp (0.004f, 0.1f, 1.0f, 0.06f) + filter (Ladder, 9000.0f, 0.0f) + Params { { "SUB_LEVEL", 0.5f }, { "SUB_WAVE", 0.0f } }, { chorus (5.5f, 0.3f, 0.5f) } });
    v.push_back ({ "Clav Funk", "Keys", { "percussive", "bright" }, { "clavinet-like" }, "A bright, percussive pulse keyboard for funk parts.", analog (Square, Saw, 0.3f) + Params { { "OSC1_PW", 0.2f } } + amp (0.001f, 0.35f, 0.15f, 0.08f) + filter (Bp12, 1400.0f, 0.4f, 2500.0f) + filterEnv (0.001f, 0.15f, 0.0f, 0.05f) });
    v.push_back ({ "Soft Felt Piano", "Keys", { "intimate", "muted" }, { "piano-like" }, "A muted, felted piano-like tone with a short tail.", analog (Triangle, Sine, 0.3f, 12.0f) + amp (0.002f, 1.8f, 0.0f, 0.6f) + filter (Lp12, 1200.0f, 0.05f, 1500.0f) + filterEnv (0.001f, 0.8f, 0.0f, 0.4f), { reverb (0.4f, 0.2f) } });
    v.push_back ({ "Wurly Drive", "Keys", { "gritty", "warm" }, { "electric piano" }, "A reedy electric piano pushed into a tube-like drive.", analog (Triangle, Square, 0.25f) + amp (0.002f, 1.0f, 0.3f, 0.3f) + filter (Ladder, 1800.0f, 0.2f, 1500.0f) + filterEnv (0.001f, 0.5f, 0.2f, 0.3f) + lfo1 (5.0f, 0) + route1 (Lfo1, OscMix, 0.08f), { drive (8.0f, 0.5f, 0.5f) } });
    v.push_back ({ "Glass Keys", "Keys", { "crystalline", "bright" }, { "wavetable" }, "A glassy wavetable keyboard with a quick shine.", wavetable (0.35f, 0.65f, 0.4f, 12.0f) + amp (0.002f, 1.0f, 0.4f, 0.6f) + filter (Ladder, 7000.0f, 0.15f), { delay (375.0f, 0.25f, 0.15f), reverb (0.5f, 0.25f) } });
    // Wavetable and analog oscillators are both heard at mix 0.5, which earns the Hybrid tag.
    // Fracture comes first in the chain, so chorus and reverb smooth the cut edges instead of
    // being cut themselves.
    v.push_back ({ "Stutter Keys", "Keys", { "rhythmic", "bright" }, { "fracture", "hybrid" }, "Wavetable and sine keys whose chords Fracture repeats in eighths, a stutter that follows the tempo.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "OSC2_ENGINE_TYPE", 0.0f }, { "OSC1_WT_POSITION", 0.2f }, { "OSC2_WAVE", (float) Sine }, { "MIX", 0.5f }, { "OSC2_SEMITONE", 12.0f } } + amp (0.002f, 1.0f, 0.4f, 0.4f) + filter (Ladder, 3500.0f, 0.15f, 1500.0f) + filterEnv (0.001f, 0.4f, 0.3f, 0.3f), { fracture (kFractureEighth, 120.0f, 0.8f, 0.45f), chorus (0.5f, 0.3f, 0.25f), reverb (0.5f, 0.25f) } });

    //==============================================================================
    // Pluck
    v.push_back ({ "Bright Pluck", "Pluck", { "bright", "short" }, { "house" }, "A bright saw pluck with a snappy filter.", analog (Saw, Saw, 0.5f, 0.0f, 10.0f) + amp (0.001f, 0.3f, 0.0f, 0.2f) + filter (Ladder, 700.0f, 0.3f, 6000.0f) + filterEnv (0.001f, 0.18f, 0.0f, 0.15f), { reverb (0.4f, 0.2f) } });
    v.push_back ({ "Koto Pluck", "Pluck", { "woody", "plucked" }, { "koto-like" }, "A plucked string with a resonant bite.", analog (Saw, Triangle, 0.3f, 12.0f) + amp (0.001f, 0.8f, 0.0f, 0.4f) + filter (Lp12, 900.0f, 0.55f, 4000.0f) + filterEnv (0.001f, 0.25f, 0.0f, 0.2f) });
    // The noise gives the comb filter a broad spectrum to ring on; the short amp decay with zero
    // sustain turns it into a pluck.
    v.push_back ({ "Comb Pluck", "Pluck", { "metallic", "resonant" }, { "comb" }, "Noise and a saw through a comb filter, like a plucked wire.", analog (Saw, Square, 0.2f) + amp (0.001f, 0.6f, 0.0f, 0.3f) + filter (Comb, 800.0f, 0.75f) + Params { { "NOISE_LEVEL", 0.4f } } });
    v.push_back ({ "Echo Pluck", "Pluck", { "spacious", "rhythmic" }, { "delay" }, "A sine and square pluck echoing in dotted eighths.", analog (Square, Sine, 0.5f, 12.0f) + amp (0.001f, 0.25f, 0.0f, 0.15f) + filter (Ladder, 1500.0f, 0.2f, 3000.0f) + filterEnv (0.001f, 0.12f, 0.0f, 0.1f), { delay (375.0f, 0.5f, 0.35f), reverb (0.5f, 0.2f) } });
    v.push_back ({ "Harp Pluck", "Pluck", { "gentle", "bright" }, { "harp-like" }, "A triangle pluck with a long ringing tail.", analog (Triangle, Triangle, 0.4f, 12.0f, 3.0f) + amp (0.001f, 1.5f, 0.0f, 1.0f) + filter (Ladder, 3000.0f, 0.05f, 2000.0f) + filterEnv (0.001f, 0.4f, 0.0f, 0.5f), { reverb (0.6f, 0.3f) } });
    v.push_back ({ "Digital Pluck", "Pluck", { "digital", "crisp" }, { "wavetable" }, "A wavetable pluck with a fast scan down its table.", wavetable (0.9f, 0.5f, 0.3f) + amp (0.001f, 0.35f, 0.0f, 0.2f) + filter (Ladder, 6000.0f, 0.1f) + Params { { "MOD1_ATTACK", 0.001f }, { "MOD1_DECAY", 0.15f }, { "MOD1_SUSTAIN", 0.0f } } + route1 (ModEnv1, WtPosition1, -0.7f) });
    v.push_back ({ "Mallet Pluck", "Pluck", { "soft", "wooden" }, { "marimba-like" }, "A soft mallet-like pluck of sine and triangle.", analog (Sine, Triangle, 0.3f, 24.0f) + amp (0.001f, 0.5f, 0.0f, 0.3f) + filter (Ladder, 2500.0f, 0.0f) });
    // Locked keys rise to 4200 Hz and a 0.8 s decay from the values given here, so editing the
    // base sound also changes how strongly the accents stand out.
    v.push_back ({ "Accent Five Pluck", "Pluck", { "plucked", "rhythmic" }, { "note dna", "hybrid" }, "A wavetable and saw pluck in which every fifth key rings brighter and longer, an accent that wanders against the beat.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "OSC2_ENGINE_TYPE", 0.0f }, { "OSC1_WT_POSITION", 0.5f }, { "OSC2_WAVE", (float) Saw }, { "MIX", 0.4f }, { "OSC2_FINE", 8.0f } } + amp (0.001f, 0.35f, 0.0f, 0.25f) + filter (Ladder, 1400.0f, 0.3f, 2500.0f) + filterEnv (0.001f, 0.2f, 0.0f, 0.15f), { delay (375.0f, 0.3f, 0.2f), reverb (0.4f, 0.2f) }, nullptr, everyFifthKeyLocks() });

    //==============================================================================
    // Bell
    v.push_back ({ "Crystal Bell", "Bell", { "bright", "ringing" }, { "fm" }, "An FM bell with an inharmonic shimmer.", analog (Sine, Sine, 0.4f, 19.0f, 35.0f) + Params { { "FM_AMOUNT", 0.6f } } + amp (0.001f, 2.5f, 0.0f, 2.0f) + filter (Ladder, 12000.0f, 0.0f), { reverb (0.7f, 0.35f) } });
    v.push_back ({ "Metal Bell", "Bell", { "metallic", "cold" }, { "forge" }, "The Forge metallic bell with its inharmonic ratios.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "MIX", 0.0f } } + amp (0.001f, 2.0f, 0.0f, 1.5f) + filter (Ladder, 9000.0f, 0.0f), { reverb (0.6f, 0.3f) }, "forge.metallic_bell" });
    // The second list replaces the offset of 12 that analog() set. The oscillators end up 24 and
    // 36 semitones above the key, still an octave apart.
    v.push_back ({ "Music Box", "Bell", { "delicate", "sweet" }, { "toy" }, "A small, sweet music-box tone two octaves up.", analog (Sine, Triangle, 0.25f, 12.0f) + Params { { "OSC1_SEMITONE", 24.0f }, { "OSC2_SEMITONE", 36.0f } } + amp (0.001f, 1.2f, 0.0f, 0.8f) + filter (Ladder, 9000.0f, 0.0f), { reverb (0.5f, 0.3f) } });
    v.push_back ({ "Temple Bell", "Bell", { "deep", "long" }, { "gong-like" }, "A deep bell with a long, beating decay.", analog (Sine, Triangle, 0.45f, 7.0f, 14.0f) + Params { { "FM_AMOUNT", 0.3f } } + amp (0.002f, 4.0f, 0.0f, 3.0f) + filter (Ladder, 4000.0f, 0.1f), { reverb (0.85f, 0.4f) } });
    // The engine id contains "glass" but not "glassy", so it does not by itself earn the FM tag
    // that Glass Pad gets.
    v.push_back ({ "Aether Chime", "Bell", { "airy", "glassy" }, { "forge" }, "The Forge aetheric glass as a soft chime.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "MIX", 0.0f } } + amp (0.002f, 1.8f, 0.1f, 1.5f) + filter (Ladder, 8000.0f, 0.1f), { delay (500.0f, 0.3f, 0.2f), reverb (0.7f, 0.35f) }, "forge.aetheric_glass" });

    //==============================================================================
    // Brass and strings
    v.push_back ({ "Brass Stab", "Brass", { "punchy", "bold" }, { "brass-like", "stab" }, "A brassy saw stab whose filter swells open.", analog (Saw, Saw, 0.5f, 0.0f, 6.0f) + amp (0.02f, 0.4f, 0.7f, 0.2f) + filter (Ladder, 900.0f, 0.15f, 3000.0f) + filterEnv (0.05f, 0.3f, 0.5f, 0.2f) });
    v.push_back ({ "Soft Horns", "Brass", { "warm", "mellow" }, { "brass-like", "horn" }, "Mellow horns with a slow swell.", analog (Saw, Square, 0.35f, 0.0f, -5.0f) + amp (0.12f, 0.5f, 0.85f, 0.35f) + filter (Lp12, 1100.0f, 0.1f, 1200.0f) + filterEnv (0.15f, 0.5f, 0.6f, 0.3f), { reverb (0.5f, 0.2f) } });
    v.push_back ({ "Synth Brass", "Brass", { "bright", "retro" }, { "brass-like", "unison" }, "Bright eighties synth brass with unison.", analog (Saw, Saw, 0.5f, 12.0f, 4.0f) + unison (3, 0.2f) + amp (0.03f, 0.5f, 0.8f, 0.25f) + filter (Ladder, 1500.0f, 0.2f, 3500.0f) + filterEnv (0.04f, 0.4f, 0.4f, 0.25f), { chorus (0.5f, 0.3f, 0.2f) } });
    v.push_back ({ "Brass Section", "Brass", { "full", "wide" }, { "brass-like", "ensemble" }, "A wide brass section of SEM-filtered saws.", analog (Saw, Saw, 0.5f, -12.0f, 8.0f) + unison (2, 0.25f) + amp (0.05f, 0.6f, 0.85f, 0.3f) + filter (Sem, 1300.0f, 0.2f, 2500.0f) + filterEnv (0.08f, 0.5f, 0.5f, 0.3f), { width (1.4f, 0.5f), reverb (0.55f, 0.2f) } });
    v.push_back ({ "Chamber Strings", "Strings", { "warm", "orchestral" }, { "strings-like" }, "A chamber string ensemble with a slow bow.", analog (Saw, Saw, 0.5f, 0.0f, 10.0f) + unison (5, 0.15f, 0.9f) + amp (0.25f, 0.8f, 0.9f, 0.7f) + filter (Lp12, 3500.0f, 0.05f) + lfo1 (5.0f, 0) + route1 (Lfo1, Pitch, 0.006f), { chorus (0.3f, 0.5f, 0.4f), reverb (0.7f, 0.35f) } });
    v.push_back ({ "Pizzicato", "Strings", { "short", "plucked" }, { "strings-like", "pizzicato" }, "Plucked strings, short and wooden.", analog (Saw, Triangle, 0.4f, 12.0f) + amp (0.001f, 0.3f, 0.0f, 0.25f) + filter (Lp12, 1200.0f, 0.2f, 2500.0f) + filterEnv (0.001f, 0.1f, 0.0f, 0.1f), { reverb (0.55f, 0.3f) } });
    v.push_back ({ "Solo Cello", "Strings", { "expressive", "dark" }, { "strings-like", "vibrato" }, "A low bowed solo line with vibrato.", analog (Saw, Square, 0.25f, -12.0f) + mono (40.0f) + amp (0.15f, 0.4f, 0.9f, 0.4f) + filter (Ladder, 1400.0f, 0.25f) + lfo1 (5.2f, 0) + route1 (Lfo1, Pitch, 0.01f), { reverb (0.6f, 0.25f) } });
    // One LFO feeds two destinations, so both slots are used. Mix and cutoff move in step at 8 Hz,
    // which reads as one trembling motion.
    v.push_back ({ "Tremolo Strings", "Strings", { "tense", "cinematic" }, { "strings-like", "tremolo" }, "Strings trembling at a fast bow.", analog (Saw, Saw, 0.5f, 0.0f, -9.0f) + unison (3, 0.15f) + amp (0.1f, 0.5f, 0.9f, 0.5f) + filter (Lp12, 3000.0f, 0.1f) + lfo2 (8.0f, 3) + route1 (Lfo2, OscMix, 0.3f) + route2 (Lfo2, Cutoff1, 0.1f), { reverb (0.7f, 0.35f) } });

    //==============================================================================
    // Arpeggiated
    v.push_back ({ "Up Arp", "Arp", { "bright", "driving" }, { "arpeggiator", "sequence" }, "A bright pluck climbing the held chord in sixteenths.", analog (Saw, Square, 0.4f, 12.0f) + arp (0, 2, Sixteenth, 0.5f) + amp (0.001f, 0.2f, 0.2f, 0.1f) + filter (Ladder, 1800.0f, 0.3f, 3000.0f) + filterEnv (0.001f, 0.12f, 0.0f, 0.1f), { delay (375.0f, 0.3f, 0.2f) } });
    v.push_back ({ "Down Arp", "Arp", { "dark", "hypnotic" }, { "arpeggiator" }, "A dark square arpeggio falling through two octaves.", analog (Square, Saw, 0.3f, -12.0f) + arp (1, 2, Sixteenth, 0.4f) + amp (0.001f, 0.18f, 0.1f, 0.08f) + filter (Ladder, 900.0f, 0.4f, 2000.0f) + filterEnv (0.001f, 0.1f, 0.0f, 0.08f) });
    // A sixteenth triplet is a third of an eighth, so the run over three octaves goes by in groups
    // of three.
    v.push_back ({ "Bounce Arp", "Arp", { "playful", "bouncy" }, { "arpeggiator", "up/down" }, "A sine arpeggio bouncing up and down in triplets.", analog (Sine, Triangle, 0.4f, 12.0f) + arp (2, 3, SixteenthTriplet, 0.5f) + amp (0.001f, 0.25f, 0.0f, 0.15f) + filter (Ladder, 6000.0f, 0.0f), { reverb (0.5f, 0.25f) } });
    v.push_back ({ "Random Arp", "Arp", { "glitchy", "random" }, { "arpeggiator" }, "A bell-like arpeggio that picks its notes at random.", analog (Sine, Sine, 0.4f, 19.0f) + Params { { "FM_AMOUNT", 0.4f } } + arp (3, 2, Sixteenth, 0.4f) + amp (0.001f, 0.3f, 0.0f, 0.2f) + filter (Ladder, 8000.0f, 0.0f), { delay (250.0f, 0.4f, 0.25f) } });
    v.push_back ({ "Eighth Pulse Arp", "Arp", { "steady", "warm" }, { "arpeggiator", "pulse" }, "A warm pulse arpeggio in eighths with a long gate.", analog (Square, Square, 0.5f, 0.0f, 8.0f) + Params { { "OSC1_PW", 0.3f } } + arp (0, 1, Eighth, 0.8f) + amp (0.005f, 0.3f, 0.6f, 0.15f) + filter (Lp12, 1400.0f, 0.2f), { chorus (0.4f, 0.4f, 0.3f) } });
    v.push_back ({ "Acid Arp", "Arp", { "squelchy", "driving" }, { "arpeggiator", "acid" }, "A resonant acid line played by the arpeggiator.", analog (Saw, Saw, 0.0f) + arp (2, 2, Sixteenth, 0.35f) + amp (0.001f, 0.2f, 0.3f, 0.06f) + filter (Ladder, 400.0f, 0.75f, 3500.0f, 0.3f) + filterEnv (0.001f, 0.12f, 0.0f, 0.06f), { drive (8.0f, 0.5f, 0.35f), delay (375.0f, 0.35f, 0.2f) } });
    v.push_back ({ "Forge Arp", "Arp", { "digital", "glassy" }, { "arpeggiator", "forge" }, "The Forge crystalline formant material as a quick arpeggio.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "MIX", 0.0f } } + arp (0, 3, Sixteenth, 0.45f) + amp (0.001f, 0.25f, 0.1f, 0.12f) + filter (Ladder, 7000.0f, 0.1f), { delay (333.0f, 0.35f, 0.2f), reverb (0.5f, 0.2f) }, "forge.crystalline_formant" });

    //==============================================================================
    // Texture and FX
    v.push_back ({ "Wind Texture", "FX", { "airy", "ambient" }, { "noise", "texture" }, "Filtered wind that swells and moves across the stereo field.", analog (Sine, Sine, 0.5f) + Params { { "OSC1_LEVEL", 0.0f }, { "OSC2_LEVEL", 0.0f }, { "NOISE_LEVEL", 0.8f }, { "NOISE_COLOR", 0.4f } } + amp (0.8f, 1.0f, 1.0f, 1.5f) + filter (Bp12, 1200.0f, 0.6f) + lfo1 (0.15f, 3) + route1 (Lfo1, Cutoff1, 0.4f), { reverb (0.85f, 0.45f) } });
    v.push_back ({ "Spectral Haze", "FX", { "hazy", "shimmering" }, { "prism", "texture" }, "A pad smeared into a spectral haze.", analog (Saw, Triangle, 0.5f, 7.0f) + amp (0.5f, 1.0f, 0.9f, 1.5f) + filter (Ladder, 3000.0f, 0.2f), { prism (2000.0f, 3.0f, 0.7f), reverb (0.8f, 0.4f) } });
    // Filter and pitch envelopes both take 1 s to rise and then hold at full, so the climb ends
    // together. The audition lets go after 0.8 s and so measures the rise, not the top.
    v.push_back ({ "Riser", "FX", { "tense", "building" }, { "sweep", "noise" }, "A noise and saw riser whose pitch and filter climb.", analog (Saw, Saw, 0.5f, 0.0f, 20.0f) + Params { { "NOISE_LEVEL", 0.5f } } + amp (0.5f, 1.0f, 1.0f, 0.8f) + filter (Ladder, 500.0f, 0.4f, 6000.0f) + filterEnv (1.0f, 1.0f, 1.0f, 0.5f) + Params { { "MOD1_ATTACK", 1.0f }, { "MOD1_DECAY", 1.0f }, { "MOD1_SUSTAIN", 1.0f } } + route1 (ModEnv1, Pitch, 0.15f), { reverb (0.7f, 0.35f) } });
    v.push_back ({ "Harmonic Drone", "FX", { "hypnotic", "dark" }, { "forge", "drone" }, "The Forge harmonic drone, filtered and phased.", Params { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "MIX", 0.0f } } + amp (0.6f, 1.0f, 1.0f, 1.5f) + filter (Ladder, 2500.0f, 0.3f) + lfo1 (0.2f, 4) + route1 (Lfo1, Cutoff1, 0.3f), { phaser (0.1f, 0.7f, 0.4f, 0.5f), reverb (0.8f, 0.4f) }, "forge.harmonic_drone" });
    v.push_back ({ "Laser Zap", "FX", { "sci-fi", "short" }, { "zap" }, "A fast pitch-dropping zap.", analog (Square, Saw, 0.3f, 12.0f) + amp (0.001f, 0.3f, 0.0f, 0.2f) + filter (Ladder, 5000.0f, 0.5f) + Params { { "MOD1_ATTACK", 0.001f }, { "MOD1_DECAY", 0.2f }, { "MOD1_SUSTAIN", 0.0f } } + route1 (ModEnv1, Pitch, 0.8f), { delay (180.0f, 0.45f, 0.3f) } });
    // Both oscillators are set an octave above the key, one through analog() and the other through
    // the list after it, and are kept apart by the fine offset of 7.
    v.push_back ({ "Wide Shimmer", "FX", { "wide", "airy" }, { "parallax", "texture" }, "A high sine shimmer spread wide by the parallax stage.", analog (Sine, Triangle, 0.5f, 12.0f, 7.0f) + Params { { "OSC1_SEMITONE", 12.0f } } + amp (0.4f, 1.0f, 0.9f, 1.5f) + filter (Hp12, 400.0f, 0.1f) + lfo1 (3.0f, 3) + route1 (Lfo1, Pan, 0.5f), { width (1.9f, 0.8f), delay (420.0f, 0.5f, 0.3f), reverb (0.85f, 0.45f) } });

    // A set seed is part of the recipe, so the spray of grains belongs to the preset's state. The
    // enable switch in this list is what later earns the Grain tag.
    v.push_back ({ "Grain Cloud", "FX", { "granular", "drifting" }, { "grains", "texture" }, "A cloud of short grains sprayed from a sung vowel.", Params { { "OSC1_ENGINE_TYPE", 2.0f }, { "MIX", 0.0f }, { "OSC1_SAMPLE_ROOT_NOTE", 60.0f }, { "OSC1_SAMPLE_MODE", 2.0f }, { "OSC1_ZEROZIZODA_ENABLE", 1.0f }, { "OSC1_GRAIN_SEED", 1234.0f }, { "OSC1_GRAIN_SIZE_MS", 70.0f }, { "OSC1_GRAIN_DENSITY", 20.0f }, { "OSC1_GRAIN_SPRAY", 0.35f }, { "OSC1_GRAIN_PITCH_SPREAD", 0.25f }, { "OSC1_GRAIN_POSITION", 0.45f }, { "OSC1_GRAIN_STEREO_FIELD", 0.9f } } + amp (0.3f, 1.0f, 0.9f, 1.2f) + filter (Ladder, 6000.0f, 0.1f), { delay (300.0f, 0.4f, 0.25f), reverb (0.8f, 0.4f) }, nullptr, {}, "Glass_Vowel.wav" });
    // The sample uses the same loop points as Vowel Sample Pad. It is mixed with an analog square,
    // so the kinds are Sample and Analog and the sound is tagged Hybrid.
    v.push_back ({ "Fracture Loop", "FX", { "glitchy", "rhythmic" }, { "fracture", "texture", "hybrid" }, "A sung vowel and a square wave arpeggiated in sixteenths and cut into repeating slices by Fracture.", Params { { "OSC1_ENGINE_TYPE", 2.0f }, { "OSC2_ENGINE_TYPE", 0.0f }, { "OSC2_WAVE", (float) Square }, { "MIX", 0.4f }, { "OSC1_SAMPLE_ROOT_NOTE", 60.0f }, { "OSC1_SAMPLE_MODE", 2.0f }, { "OSC1_SAMPLE_LOOP_START", 0.25f }, { "OSC1_SAMPLE_LOOP_END", 0.8f }, { "OSC1_SAMPLE_LOOP_XFADE_MS", 40.0f } } + arp (0, 2, Sixteenth, 0.6f) + amp (0.005f, 0.3f, 0.5f, 0.15f) + filter (Ladder, 3200.0f, 0.3f), { fracture (kFractureSixteenth, 90.0f, 0.6f, 0.7f), delay (375.0f, 0.35f, 0.2f), reverb (0.6f, 0.3f) }, nullptr, {}, "Glass_Vowel.wav" });

    //==============================================================================
    // Percussion
    v.push_back ({ "Sine Kick", "Percussion", { "punchy", "deep" }, { "kick", "drum" }, "A kick drum of a sine whose pitch drops fast.", analog (Sine, Sine, 0.0f) + Params { { "OSC1_SEMITONE", -12.0f } } + amp (0.001f, 0.3f, 0.0f, 0.1f) + filter (Ladder, 3000.0f, 0.0f) + Params { { "MOD1_ATTACK", 0.001f }, { "MOD1_DECAY", 0.06f }, { "MOD1_SUSTAIN", 0.0f } } + route1 (ModEnv1, Pitch, 0.5f), { squeeze (-20.0f, 4.0f) } });
    v.push_back ({ "Noise Snare", "Percussion", { "snappy", "bright" }, { "snare", "drum" }, "A snare of noise and a short tone.", analog (Triangle, Sine, 0.5f, 7.0f) + Params { { "NOISE_LEVEL", 0.9f }, { "NOISE_COLOR", 0.7f } } + amp (0.001f, 0.18f, 0.0f, 0.12f) + filter (Hp12, 900.0f, 0.2f) });
    // The oscillators are turned down to 0.2 against noise at full level, leaving just a trace of
    // pitch under the hiss.
    v.push_back ({ "Closed Hat", "Percussion", { "crisp", "short" }, { "hi-hat", "drum" }, "A short, crisp hi-hat of high-passed noise.", analog (Square, Square, 0.5f, 31.0f) + Params { { "OSC1_LEVEL", 0.2f }, { "OSC2_LEVEL", 0.2f }, { "NOISE_LEVEL", 1.0f }, { "NOISE_COLOR", 1.0f } } + amp (0.001f, 0.12f, 0.0f, 0.05f) + filter (Hp12, 7000.0f, 0.3f) });
    v.push_back ({ "Tom Drop", "Percussion", { "round", "tuned" }, { "tom", "drum" }, "A tuned tom whose pitch drops as it rings.", analog (Sine, Triangle, 0.2f) + amp (0.001f, 0.45f, 0.0f, 0.2f) + filter (Ladder, 2000.0f, 0.1f) + Params { { "MOD1_ATTACK", 0.001f }, { "MOD1_DECAY", 0.15f }, { "MOD1_SUSTAIN", 0.0f } } + route1 (ModEnv1, Pitch, 0.2f) });
    // Key tracking is off, so a locked cutoff means the same on each key. The second filter is set
    // to high-pass at 20 Hz to give the locks something to move, and route1() supplies the pitch
    // drop whose depth they change. The audition chord strikes the high tom (48), the splash (55),
    // the bongo (60) and the unlocked key 64, and the kit's level is set from those four.
    v.push_back ({ "DNA Drum Kit", "Percussion", { "kit", "varied" }, { "note dna", "drum" }, "A drum kit over C1 to C3, every key its own drum by its Note DNA locks: kick, rim, snares, clap, toms, hats, cymbals, cowbell, a zap and a bongo.", analog (Sine, Triangle, 0.3f) + Params { { "NOISE_LEVEL", 0.5f }, { "KEYTRACK", 0.0f }, { "FILTER2_TYPE", (float) Hp12 }, { "FILTER2_CUTOFF", 20.0f } } + amp (0.001f, 0.25f, 0.0f, 0.15f) + filter (Ladder, 2500.0f, 0.2f) + Params { { "MOD1_ATTACK", 0.001f }, { "MOD1_DECAY", 0.08f }, { "MOD1_SUSTAIN", 0.0f } } + route1 (ModEnv1, Pitch, 0.3f), {}, nullptr, kitLocks() });
    v.push_back ({ "Metal Perc", "Percussion", { "metallic", "clangy" }, { "cowbell-like", "drum" }, "A clangy metallic hit of two detuned squares.", analog (Square, Square, 0.5f, 7.0f, 40.0f) + amp (0.001f, 0.25f, 0.0f, 0.15f) + filter (Bp12, 2000.0f, 0.5f) });

    return v;
}

/** RMS and peak over the whole buffer, in dBFS; silence gives -200. */
std::pair<double, double> measureLevels (const juce::AudioBuffer<float>& buffer)
{
    // Channels are pooled: one sum and one peak for all of them, so a sound in a single channel of
    // two reads 3 dB lower in RMS than the same sound in both.
    double sum = 0.0, peak = 0.0;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = (double) buffer.getSample (channel, i);
            sum += x * x;
            peak = std::max (peak, std::abs (x));
        }

    // At least 1, so an empty buffer gives 0 / 1 and reads as silence instead of dividing by zero.
    const auto count = (double) std::max (1, buffer.getNumChannels() * buffer.getNumSamples());
    const auto toDb = [] (double x)
    {
        // The floor fits the formula, as 1e-10 is itself -200 dB, and it keeps the logarithm away
        // from zero. An amplitude of 0.5 gives about -6.
        return x > 1.0e-10 ? 20.0 * std::log10 (x) : -200.0;
    };
    return { toDb (std::sqrt (sum / count)), toDb (peak) };
}

// The RMS in dBFS that the audition is brought to, so that presets are about equally loud when
// browsed.
constexpr double kTargetRmsDb = -18.0;
// Highest peak in dBFS that the level setting may aim for. It wins over the RMS target, so a sound
// with sharp transients ends up below -18 dB RMS.
constexpr double kCeilingDb = -3.0;

// The rate the sample is computed, hashed and written at, whatever rate the instrument renders at.
// One constant serves all three, since the asset and its file must agree.
constexpr double kFactorySampleRate = 44100.0;

/** The sample as a loaded asset that names its cache file by content hash, as a load from the file would. */
std::shared_ptr<const OMBRIX::Sampling::SampleAsset> factorySampleAsset (const juce::String& fileName)
{
    auto sample = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    // The buffer has to be filled first: the lengths, hash, peak and RMS below are all read from
    // it.
    sample->buffer = makeFactorySample (fileName);
    sample->numChannels = sample->buffer.getNumChannels();
    sample->lengthSamples = sample->buffer.getNumSamples();
    sample->sampleRate = kFactorySampleRate;
    sample->assetId = sample->contentHash = OMBRIX::Sampling::computeSampleContentHash (sample->buffer, kFactorySampleRate);
    // "Glass_Vowel.wav" is shown as "Glass Vowel".
    sample->displayName = fileName.upToLastOccurrenceOf (".", false, false).replaceCharacter ('_', ' ');
    // A bare file name without a folder, so nothing of the building machine's paths gets into the
    // asset.
    sample->cachePath = fileName;
    sample->peak = sample->buffer.getMagnitude (0, sample->buffer.getNumSamples());
    // Read from the first channel alone, which is the whole of a mono factory sample.
    sample->rms = sample->buffer.getRMSLevel (0, 0, sample->buffer.getNumSamples());
    return sample;
}

// Brings a new instance to the recipe's sound and ends by setting its level. The level comes last,
// since anything changed after the measurement would make it wrong. The first failure returns a
// message that starts with the recipe's name and leaves the instance partly set up, so the caller
// has to discard it.
juce::Result setUpVoice (RenderHarness& harness, const FactoryVoice& voice)
{
    auto& processor = harness.getProcessor();

    // Slot 1 is the first oscillator. The asset is handed over as a finished load, so there is no
    // background load to wait for before rendering.
    if (voice.sample != nullptr)
        processor.getOscillatorSamples().onSampleLoadFinished (1, factorySampleAsset (voice.sample), nullptr);

    // The recipes' envelopes are DAHDSRs: a new instance starts the amp and filter envelopes on the
    // MSEG, whose default shape holds a note at full level while it is held.
    for (const auto* modeSwitch : { "AMP_MODE_SWITCH", "FILTER_MODE_SWITCH" })
        if (! harness.setParameter (modeSwitch, 0.0f))
            return juce::Result::fail (juce::String (voice.name) + ": no parameter " + modeSwitch);

    // Runs in list order, which is what lets later entries of a recipe override earlier ones. An
    // id that the instrument does not know stops the recipe here.
    for (const auto& [id, value] : voice.parameters)
        if (! harness.setParameter (id, value))
            return juce::Result::fail (juce::String (voice.name) + ": no parameter " + id);

    // Module n of the chain plays the settings of lane n.
    for (size_t position = 0; position < voice.fx.size(); ++position)
    {
        const auto& module = voice.fx[position];
        // Position and lane are the same number, so a recipe's order of effects is their order in
        // the chain, and two modules of one type still have separate settings.
        const auto lane = (int) position;

        for (const auto& [suffix, value] : module.settings)
            if (! harness.setParameter (Vavavovuz::makeLaneParamId (lane, module.typeName, suffix), value))
                return juce::Result::fail (juce::String (voice.name) + ": no " + module.typeName + " setting " + suffix);

        // The new module's id comes back; an empty one means that the type was not accepted.
        if (processor.getFxRack().getFxEngine()->addModuleAt (lane, module.typeName, lane).isEmpty())
            return juce::Result::fail (juce::String (voice.name) + ": no " + module.typeName + " module");
    }

    writeChainTree (processor);

    if (voice.forgeEngine != nullptr)
    {
        // A ValueTree is a handle to shared data, so the calls below work on the instrument's own
        // state and not on a copy.
        auto state = processor.parameters.state;
        auto& forge = processor.getDiverUrorCoordinator();

        // Index 0 is the first oscillator, though the sample slot above counts from 1. The engine
        // is chosen before live play is turned on, and a refused engine skips the second call.
        if (! forge.selectEngine (state, 0, voice.forgeEngine) || ! forge.setOscLiveEnabled (state, 0, true))
            return juce::Result::fail (juce::String (voice.name) + ": Forge engine " + voice.forgeEngine + " refused");
    }

    for (const auto& lock : voice.dnaLocks)
    {
        juce::String error;

        // A parameter that lockPlain() did not find arrives here with target -1 and is turned
        // away, which fails the recipe with the reason in the message.
        if (! processor.getNoteDnaLockStore().getController().setLock (lock.note, lock.targetId, 1, lock.value, &error))
            return juce::Result::fail (juce::String (voice.name) + ": Note DNA lock refused: " + error);
    }

    // The output level is set from the audition: the chord's RMS at the target, its peak below the ceiling.
    harness.render ({}, (int) harness.getSetup().sampleRate / 4);
    // The quarter second rendered just before holds no notes and its result is dropped, so
    // start-up settling stays out of the measurement. The measured second includes the attack and
    // the first 0.2 s after release, so changing either envelope stage can change the output
    // level.
    const auto [rmsDb, peakDb] = measureLevels (harness.render (factoryAuditionScore(), factoryAuditionLength (harness.getSetup())));

    // True silence reads -200 dB. Without this check the gain would come out as 182 dB and be
    // clamped to the top of the range, and a mute preset would be saved as if it were fine.
    if (rmsDb < -150.0)
        return juce::Result::fail (juce::String (voice.name) + " is silent");

    // The level in force during the audition, which the gain is added to. A MASTER_LEVEL in a
    // recipe, like Velvet Keys' -8, is therefore a starting point and not the final value.
    const auto level = harness.getParameter ("MASTER_LEVEL");
    // The smaller of the two wishes wins. With RMS -24 and peak -8, the target asks for +6 dB and
    // the ceiling allows +5, so the gain is 5.
    const auto gain = std::min (kTargetRmsDb - rmsDb, kCeilingDb - peakDb);
    // From a level of -6, that gain of 5 gives -1.0. The result is rounded to a tenth of a dB and
    // kept within -48 to +6, so a very quiet sound may stay below the target.
    harness.setParameter ("MASTER_LEVEL", (float) juce::jlimit (-48.0, 6.0, std::round ((level + gain) * 10.0) / 10.0));
    return juce::Result::ok();
}

/** The engine tags of a voiced sound, read from what it plays: the kind of each oscillator that sounds,
    FM, a mix of kinds (Hybrid), and the FX rack, Note DNA, sample and grain parts it uses. */
juce::StringArray engineTagsOf (const RenderHarness& harness, const FactoryVoice& voice)
{
    juce::StringArray tags;
    // Read from the instrument rather than the recipe, so values the recipe left alone count too.
    // This needs setUpVoice to have run.
    const auto mix = harness.getParameter ("MIX");
    juce::StringArray kinds;

    for (const int osc : { 1, 2 })
    {
        const auto prefix = "OSC" + juce::String (osc) + "_";
        // An oscillator counts when the mix does not shut it out and its level is above 0. With
        // mix 0 just the first one passes and with 0.5 both do. Wind Texture turns both levels to
        // 0, so it gets no oscillator kind at all.
        const auto heard = (osc == 1 ? mix < 0.99f : mix > 0.01f) && harness.getParameter (prefix + "LEVEL") > 0.0f;
        if (! heard)
            continue;

        const auto type = juce::roundToInt (harness.getParameter (prefix + "ENGINE_TYPE"));
        // The recipe decides here, since the engine type parameter reads 1 for a Forge sound and
        // would be taken for Wavetable.
        if (osc == 1 && voice.forgeEngine != nullptr)
            kinds.addIfNotAlreadyThere ("Forge");
        else
            kinds.addIfNotAlreadyThere (type == 0 ? "Analog" : type == 1 ? "Wavetable"
                                                                         : "Sample");
    }

    // Kinds were added without repeats, so two saws give one Analog tag.
    tags.addArray (kinds);
    const juce::String forge (voice.forgeEngine != nullptr ? voice.forgeEngine : "");
    // "forge.fm_growl" qualifies through "fm_" and "forge.glassy_pad" through "glassy"; other
    // sounds need a non-zero FM_AMOUNT, as Tine Piano has.
    if (std::abs (harness.getParameter ("FM_AMOUNT")) > 0.0f || forge.contains ("fm_") || forge.contains ("glassy"))
        tags.add ("FM");
    // Means two different kinds, not two oscillators: a pair of analog waves is not a hybrid.
    if (kinds.size() > 1)
        tags.add ("Hybrid");
    if (! voice.fx.empty())
        tags.add ("FX Rack");
    if (! voice.dnaLocks.empty())
        tags.add ("Note DNA");
    // The tag is usually there already from the oscillator's kind, so a plain add could list it
    // twice.
    if (voice.sample != nullptr)
        tags.addIfNotAlreadyThere ("Sample");
    if (harness.getParameter ("OSC1_ZEROZIZODA_ENABLE") > 0.5f)
        tags.add ("Grain");
    return tags;
}

// Saves through the preset manager, as a user's save would go, then moves the result: it reads the
// side-car, copies the preset into the library folder, removes both originals and writes a new
// side-car beside the copy. The instance must still hold the sound that setUpVoice made.
juce::Result saveVoice (RenderHarness& harness, const FactoryVoice& voice, const juce::File& folder)
{
    // Checked before anything is saved, so a recipe without tags leaves no stray preset in the
    // manager's folder.
    const auto* tags = findFactoryTags (voice.name);
    if (tags == nullptr)
        return juce::Result::fail (juce::String (voice.name) + " has no genre tags");

    ombrix::PresetDescriptors descriptors;
    descriptors.type.add (voice.category);
    for (const auto* genre : tags->genres)
        descriptors.genre.add (genre);
    for (const auto* tag : voice.character)
        descriptors.character.add (tag);
    // The order of the words is the recipe's own, then the listed extras, then the category's
    // word. Acid Line ends up with squelchy, resonant, aggressive and low.
    for (const auto* tag : tags->characterAdd)
        descriptors.character.addIfNotAlreadyThere (tag);
    // Koto Pluck already says "plucked", its category's word, so the check for repeats keeps it
    // single.
    descriptors.character.addIfNotAlreadyThere (categoryCharacter (voice.category));
    for (const auto* tag : voice.freeform)
        descriptors.freeform.add (tag);
    descriptors.engine = engineTagsOf (harness, voice);

    // Filled in by the callback through a reference and read straight after the call, so the
    // callback has to run before saveNewPreset returns.
    PresetManager::SaveResult saved;
    harness.getProcessor().getPresetManager().saveNewPreset (voice.name, descriptors, "OMBRIX Factory", voice.description,
                                                             [&saved] (const PresetManager::SaveResult& result)
                                                             { saved = result; });

    // A save under another name counts as a failure too, because the file name and the entry in
    // factoryTags() both go by the recipe's name.
    if (saved.status != PresetManager::Saved || saved.presetName != voice.name)
        return juce::Result::fail (juce::String (voice.name) + " was not saved: " + saved.message);

    const auto target = folder.getChildFile (saved.file.getFileName());
    // Has to be read now, because the side-car it comes from is deleted three lines further on.
    auto info = ombrix::readPresetMetadata (saved.file);
    const auto copied = saved.file.copyFileTo (target);
    // Removed whether or not the copy worked, so the manager's folder is left as it was found and
    // the name is free for the next run. The copy's result is looked at afterwards.
    saved.file.deleteFile();
    ombrix::presetMetadataFileFor (saved.file).deleteFile();

    if (! copied)
        return juce::Result::fail ("Could not write " + target.getFullPathName());

    // The factory's own record: one fixed date, so a regeneration changes only what the recipes change.
    const auto released = juce::Time (2026, 11, 28, 8, 0, 0, 0, false).toMilliseconds();
    // The record still points to the deleted originals; without these two lines the side-car would
    // be written next to them and not into the library.
    info.file = target;
    info.metaFile = ombrix::presetMetadataFileFor (target);
    info.sourceType = ombrix::PresetSourceType::Factory;
    info.packId = "FactoryCore";
    // Both stamps are the same UTC instant, so they depend neither on the clock nor on the time
    // zone of the machine.
    info.createdUtc = info.modifiedUtc = released;
    // Known from the recipe, so it is set without a measurement. The values that need a render are
    // not filled in here.
    info.analysis.forgeUsed = voice.forgeEngine != nullptr;

    return ombrix::writePresetMetadata (info) ? juce::Result::ok()
                                              : juce::Result::fail ("Could not write the side-car of " + target.getFullPathName());
}
} // namespace

// Computes the sample from nothing but constants and a seeded random generator, so repeated calls
// give the same samples and the same content hash. The asset and the cache file are made by
// separate calls and rely on that.
juce::AudioBuffer<float> makeFactorySample (const juce::String& fileName)
{
    // One name is known; others get an empty buffer, so a new sample needs its own branch here.
    if (fileName != "Glass_Vowel.wav")
        return {};

    // A sung "ah" on middle C: forty harmonics shaped by three vowel formants, a slow vibrato, a little
    // breath, a soft start and end. Everything is computed, nothing is recorded, so it is ours to ship.
    const auto length = (int) (1.6 * kFactorySampleRate);
    // Middle C in Hz, the pitch that the recipes state as root note 60. Changing one without the
    // other would put the sample out of tune.
    const double fundamental = 261.63;
    // Each row is a centre in Hz, a width in Hz and a strength.
    const double formants[][3] = { { 730.0, 110.0, 1.0 }, { 1090.0, 140.0, 0.6 }, { 2440.0, 220.0, 0.3 } };
    juce::AudioBuffer<float> buffer (1, length);
    // One running phase per harmonic. The fortieth lies near 10.5 kHz, well below half the sample
    // rate, so nothing folds back.
    std::vector<double> phases (40, 0.0);
    juce::Random breath (53);
    double lowPassed = 0.0;

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / kFactorySampleRate;
        // The pitch swings by 0.4 %, about 7 cents, 5.2 times a second. The swing grows from
        // nothing over the first 0.4 s, like a singer settling on a note.
        const auto vibrato = 1.0 + 0.004 * std::sin (juce::MathConstants<double>::twoPi * 5.2 * t) * std::min (1.0, t / 0.4);
        double value = 0.0;

        for (size_t k = 1; k <= phases.size(); ++k)
        {
            const auto frequency = fundamental * (double) k;
            // A small floor keeps the harmonics between and above the formants faintly present
            // instead of cutting them out.
            double weight = 0.05;
            // Adds a bell curve around each formant. The third harmonic, 784.9 Hz, is half a width
            // from the 730 Hz centre and gains about 0.78; with the floor and a trace of the
            // second formant it weighs about 0.835.
            for (const auto& formant : formants)
                weight += formant[2] * std::exp (-std::pow ((frequency - formant[0]) / formant[1], 2.0));

            // The phase is summed step by step because the frequency changes with the vibrato.
            // Multiplying the changing frequency by the time instead would make the pitch swing
            // grow wider as the sample goes on.
            phases[k - 1] += juce::MathConstants<double>::twoPi * frequency * vibrato / kFactorySampleRate;
            // Dividing by the root of the harmonic's number darkens the tone: the third harmonic's
            // 0.835 becomes about 0.48.
            value += weight / std::sqrt ((double) k) * std::sin (phases[k - 1]);
        }

        // A one-pole low-pass over white noise from -1 to 1. It moves a fifth of the way to each
        // new value, which takes the hiss out and leaves breath. Its state has to survive from one
        // sample to the next, so it lives outside the loop.
        lowPassed += 0.2 * ((breath.nextDouble() * 2.0 - 1.0) - lowPassed);
        // Rises over the first 0.06 s and falls over the last 0.15 s. The time stays below 1.6 s,
        // so the second factor never turns negative, and the sample starts and ends at or near
        // zero without a click.
        const auto envelope = std::min (1.0, t / 0.06) * std::min (1.0, (1.6 - t) / 0.15);
        buffer.setSample (0, i, (float) (envelope * (0.25 * value + 0.04 * lowPassed)));
    }

    // Scales the peak to 0.8. The lower bound on the divisor covers a silent buffer, which would
    // otherwise divide by zero.
    buffer.applyGain (0.8f / std::max (1.0e-6f, buffer.getMagnitude (0, length)));
    return buffer;
}

// The chord C3, G3, C4 and E4, struck together and let go after 0.8 s. It reaches both sides of
// middle C, so the split pad is measured with its dark and its bright half sounding.
RenderScore factoryAuditionScore()
{
    RenderScore score;
    // Counted at the default setup's sample rate, while the length below uses the rate it is
    // given; the two fit when the harness runs at the default rate, as it does in
    // voiceFactoryLibrary.
    const auto release = (int) (0.8 * RenderSetup().sampleRate);
    for (const auto note : { 48, 55, 60, 64 })
        score.noteOn (0, note, 0.8f).noteOff (release, note);
    return score;
}

// One second: the held chord and 0.2 s of its release.
int factoryAuditionLength (const RenderSetup& setup) { return (int) (1.0 * setup.sampleRate); }

const std::vector<FactoryVoice>& factoryVoices()
{
    // Built on the first call and kept, so the lock tables are computed once and callers may hold
    // on to the reference.
    static const auto voices = makeVoices();
    return voices;
}

// Rebuilds the folder from the recipes and stops at the first failure. Since the old files are
// cleared first, a failed run leaves just the presets made before the error, and the whole run has
// to be repeated.
juce::Result voiceFactoryLibrary (const juce::File& folder)
{
    // Clearing by pattern also removes presets whose recipe was renamed or dropped. The version
    // list has another ending and subfolders are not searched, so that record survives.
    for (const auto& stale : folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + ombrix::kPresetFileExtension))
    {
        stale.deleteFile();
        // The side-car's path is derived from the preset's path, so this works although the preset
        // is already gone. A side-car without a preset beside it is not found.
        ombrix::presetMetadataFileFor (stale).deleteFile();
    }

    const auto samples = folder.getChildFile ("samples");
    samples.createDirectory();
    // Must go before the loop below, which writes a sample only when its file is absent; a
    // leftover would be kept even if the synthesis had changed.
    for (const auto& stale : samples.findChildFiles (juce::File::findFiles, false, "*.wav"))
        stale.deleteFile();

    for (const auto& voice : factoryVoices())
    {
        // Three recipes share Glass_Vowel.wav. The first of them writes it and the others find it
        // in place.
        if (voice.sample != nullptr && ! samples.getChildFile (voice.sample).existsAsFile())
        {
            juce::String error;
            if (! OMBRIX::Sampling::writeSampleCacheWav (samples.getChildFile (voice.sample), makeFactorySample (voice.sample),
                                                         kFactorySampleRate, error))
                return juce::Result::fail (juce::String (voice.sample) + ": " + error);
        }

        // A new instance for each recipe, so no parameter, effect, lock or sample from the last
        // sound carries over into values the next recipe leaves unset.
        RenderHarness harness;

        // Returns before saveVoice, so a sound that could not be set up, or that is silent, never
        // becomes a file.
        if (const auto made = setUpVoice (harness, voice); made.failed())
            return made;

        if (const auto saved = saveVoice (harness, voice, folder); saved.failed())
            return saved;
    }

    return juce::Result::ok();
}
// Adds the digests of the files now in the folder to the ones already listed and drops none, so
// older versions stay recognisable. It digests side-cars too, so it has to run after the last step
// that writes to them.
juce::Result recordFactoryVersions (const juce::File& folder)
{
    // A list that does not exist reads as empty text, so the first run starts from nothing.
    const auto list = folder.getChildFile ("FactoryVersions.list");
    auto versions = ombrix::parseFactoryVersions (list.loadFileAsString());

    // Two patterns are needed because a side-car's name ends in .meta.json and does not match the
    // first. Samples are not recorded.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.obxpreset;*.obxpreset.meta.json"))
    {
        juce::MemoryBlock bytes;
        // Gives up before the list is touched, so an unreadable file leaves the old list whole.
        if (! file.loadFileAsData (bytes))
            return juce::Result::fail ("Could not read " + file.getFullPathName());
        // A name seen for the first time gets its entry here; for a known one the digest joins the
        // earlier ones.
        versions[file.getFileName()].insert (ombrix::factoryFileDigest (bytes.getData(), bytes.getSize()));
    }

    // The text is built anew, heading included, and not appended to the old file.
    juce::String text ("# Every version of every factory file shipped so far: the SHA-256 of its bytes and its name.\n"
                       "# An installed file that holds one of these is replaced by the version the program carries.\n");
    // One line per digest, so a file with three known versions takes three lines. The digest comes
    // first because preset names contain spaces and it does not.
    for (const auto& [name, digests] : versions)
        for (const auto& digest : digests)
            text << digest << " " << name << "\n";

    // JUCE writes to a temporary file and then swaps it in, so a failed write does not leave half
    // a list behind.
    return list.replaceWithText (text) ? juce::Result::ok() : juce::Result::fail ("Could not write " + list.getFullPathName());
}
} // namespace OMBRIX::Testing
