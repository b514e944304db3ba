/*
    Oscillator parameters. Oscillator 2 repeats oscillator 1 with "OSC2" in
    the id and "Osc2" in the name; only its fine tune starts detuned (7
    cents) so that a fresh patch has a little beating between the two. The
    forge-mode ids are lower case, as stored patches have them. The Forge
    switch lands in the Forge flag, which the snapshot then narrows to a
    wavetable engine.
*/
#include "engine/parameters/OscillatorParameters.h"

#include "engine/EngineSettings.h"
#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
namespace
{
namespace D = OMBRIX::ModulationDestinations;
namespace T = OMBRIX::NoteDNA;
using Kind = NoteDnaValueKind;
using Lock = NoteDnaLockClass;
using Ctx = NoteDnaAvailability;

/** What differs between the two oscillators: their fields, destinations and lock rows. */
struct Oscillator
{
    // Either 1 or 2. one() takes any other number for the second oscillator, while context() and
    // the ids would use that number as it is.
    int number;

    // The settings layout serves here only for the addresses of its fields, from which landsIn
    // works out offsets; its values are not read.
    const EngineSettings& f() const { return settingsLayout(); }
    bool one() const { return number == 1; }
    // By reference: a field must be the settings layout's own, never a copy of it.
    template <typename Value>
    const Value& pick (const Value& first, const Value& second) const
    {
        // Both arguments are evaluated and must have the same type. With plain numbers, as in pick
        // (0.0f, 7.0f), the result refers to a temporary that lasts to the end of the full
        // statement, so use it there and don't keep the reference.
        return one() ? first : second;
    }
    NoteDnaSection section() const { return one() ? NoteDnaSection::Osc1 : NoteDnaSection::Osc2; }
    // Relies on each oscillator 2 entry of the enumeration coming directly after its oscillator 1
    // entry: oscillator 1 adds 0 and oscillator 2 adds 1. An entry inserted between such a pair
    // would give oscillator 2 the wrong availability.
    Ctx context (Ctx first) const { return (Ctx) ((int) first + number - 1); }
    // Lock labels put a space before the number, as in "Osc 2 Level", while the host parameter's
    // name is "Osc2 Level".
    juce::String lockName (const char* words) const { return "Osc " + juce::String (number) + " " + words; }
};

// Appends 20 parameters for one oscillator, and the order of the statements is their order in the
// layout. Each setter chain works on the entry just appended and has to finish before the next add
// call, which may move the list's storage. A parameter without movedBy keeps the destination off,
// and one without lockable cannot be locked by a note.
void addOscillatorCore (ParameterSpecList& list, const SharedChoiceLists& lists, const Oscillator& o)
{
    const juce::String id = "OSC" + juce::String (o.number) + "_";
    const juce::String name = "Osc" + juce::String (o.number) + " ";
    const juce::String lowerId = "osc" + juce::String (o.number) + "_";
    const auto& f = o.f();
    const auto s = o.section();

    // The default is a 0-based index, so 1 selects the second engine in the list.
    addChoiceParameter (list, id + "ENGINE_TYPE", name + "Engine", lists.engineChoices, 1)
        .landsIn (o.pick (f.osc1EngineType, f.osc2EngineType));
    addBoolParameter (list, lowerId + "forge_mode", name + "Forge Mode", false)
        .landsIn (o.pick (f.osc1ForgeActive, f.osc2ForgeActive));
    // Counts tables from 1, not 0. With no landsIn the reader stays none, so the snapshot does not
    // carry the table number into the engine settings.
    addIntParameter (list, id + "WT_TABLE", name + "Wavetable", 1, kMaxWavetableSlots, 1);
    addFloatParameter (list, id + "WT_POSITION", name + "WT Position", kUnitRange, 0.5f)
        .landsIn (o.pick (f.osc1WtPosition, f.osc2WtPosition))
        .movedBy (o.pick (D::tablePosition1, D::tablePosition2))
        .lockable (o.pick (T::OSC1_WT_POSITION, T::OSC2_WT_POSITION), o.lockName ("WT Position"), Kind::Unit, s);
    // The lock is tied to the virtual analog context of the same oscillator: context() passes
    // Osc1VirtualAnalog through for oscillator 1 and moves to the next entry for oscillator 2.
    addChoiceParameter (list, id + "WAVE", name + "Wave", { "Saw", "Square", "Sine", "Triangle" }, 0)
        .landsIn (o.pick (f.osc1Wave, f.osc2Wave))
        .lockable (o.pick (T::OSC1_WAVE, T::OSC2_WAVE), o.lockName ("Wave"), Kind::Choice, s, Lock::Structural,
                   o.context (Ctx::Osc1VirtualAnalog));
    // A float parameter that holds whole semitones through its step of 1, giving 97 values from
    // -48 to 48. The range is linear, so the lock target keeps that step only because
    // lockedOnItsSteps asks for it.
    addFloatParameter (list, id + "SEMITONE", name + "Semitone", RangeSpec::stepped (-48.0f, 48.0f, 1.0f), 0.0f)
        .landsIn (o.pick (f.osc1Semitone, f.osc2Semitone))
        .movedBy (o.pick (D::osc1Pitch, D::osc2Pitch))
        .lockable (o.pick (T::OSC1_SEMITONE, T::OSC2_SEMITONE), o.lockName ("Semitone"), Kind::Integer, s)
        .lockedOnItsSteps();
    // Steps count from the lower end: the 7 cent default of oscillator 2 is step 10700, as -100 +
    // 10700 * 0.01 = 7.
    addFloatParameter (list, id + "FINE", name + "Fine", RangeSpec::stepped (-100.0f, 100.0f, 0.01f), o.pick (0.0f, 7.0f))
        .landsIn (o.pick (f.osc1Fine, f.osc2Fine))
        .movedBy (o.pick (D::osc1Fine, D::osc2Fine))
        .lockable (o.pick (T::OSC1_FINE, T::OSC2_FINE), o.lockName ("Fine"), Kind::Numeric, s);
    addFloatParameter (list, id + "LEVEL", name + "Level", kUnitRange, 1.0f)
        .landsIn (o.pick (f.osc1Level, f.osc2Level))
        .movedBy (o.pick (D::osc1Level, D::osc2Level))
        .lockable (o.pick (T::OSC1_LEVEL, T::OSC2_LEVEL), o.lockName ("Level"), Kind::Unit, s);
    // The range stops 0.05 short of 0 and 1 at either end. As it does not span 0 to 1, the lock
    // reads it as Numeric and not as Unit, unlike the level above.
    addFloatParameter (list, id + "PW", name + "PW", RangeSpec::stepped (0.05f, 0.95f, 0.01f), 0.5f)
        .landsIn (o.pick (f.osc1Pw, f.osc2Pw))
        .movedBy (o.pick (D::pulseWidth1, D::pulseWidth2))
        .lockable (o.pick (T::OSC1_PW, T::OSC2_PW), o.lockName ("Pulse Width"), Kind::Numeric, s);
    // Has no modulation destination, so only the host value and a note lock set the voice count.
    // The lock class is NextNote in place of the default Live.
    addIntParameter (list, id + "UNISON_VOICES", name + "Unison", 1, 16, 1)
        .landsIn (o.pick (f.osc1UnisonVoices, f.osc2UnisonVoices))
        .lockable (o.pick (T::OSC1_UNISON_VOICES, T::OSC2_UNISON_VOICES), o.lockName ("Unison Voices"), Kind::Integer, s,
                   Lock::NextNote);
    // Blend, phase random and drift use a continuous range, so values between hundredths survive;
    // kUnitRange, used for detune and spread, would snap 0.125 to a hundredth.
    addFloatParameter (list, id + "UNISON_BLEND", name + "Unison Blend", RangeSpec::continuous (0.0f, 1.0f), 0.0f)
        .landsIn (o.pick (f.osc1UnisonBlend, f.osc2UnisonBlend))
        .movedBy (o.pick (D::uni1Blend, D::uni2Blend))
        .lockable (o.pick (T::OSC1_UNISON_BLEND, T::OSC2_UNISON_BLEND), o.lockName ("Unison Blend"), Kind::Unit, s);
    addFloatParameter (list, id + "UNISON_PHASE_RAND", name + "Phase Rand", RangeSpec::continuous (0.0f, 1.0f), 0.0f)
        .landsIn (o.pick (f.osc1UnisonPhaseRand, f.osc2UnisonPhaseRand))
        .movedBy (o.pick (D::uni1PhaseRand, D::uni2PhaseRand))
        .lockable (o.pick (T::OSC1_UNISON_PHASE_RAND, T::OSC2_UNISON_PHASE_RAND), o.lockName ("Unison Phase Rand"),
                   Kind::Unit, s, Lock::NextNote);
    addFloatParameter (list, id + "UNISON_DRIFT", name + "Drift", RangeSpec::continuous (0.0f, 1.0f), 0.0f)
        .landsIn (o.pick (f.osc1UnisonDrift, f.osc2UnisonDrift))
        .movedBy (o.pick (D::uni1Drift, D::uni2Drift))
        .lockable (o.pick (T::OSC1_UNISON_DRIFT, T::OSC2_UNISON_DRIFT), o.lockName ("Unison Drift"), Kind::Unit, s);
    // A plain int parameter with seven values, 0 to 6, so the host has no entry names to show. The
    // lock still treats it as a Choice.
    addIntParameter (list, id + "UNISON_MODE", name + "Unison Mode", 0, 6, 0)
        .landsIn (o.pick (f.osc1UnisonMode, f.osc2UnisonMode))
        .lockable (o.pick (T::OSC1_UNISON_MODE, T::OSC2_UNISON_MODE), o.lockName ("Unison Mode"), Kind::Choice, s,
                   Lock::Structural);
    addFloatParameter (list, id + "UNISON_DETUNE", name + "Detune", kUnitRange, 0.2f)
        .landsIn (o.pick (f.osc1UnisonDetune, f.osc2UnisonDetune))
        .movedBy (o.pick (D::uni1Detune, D::uni2Detune))
        .lockable (o.pick (T::OSC1_UNISON_DETUNE, T::OSC2_UNISON_DETUNE), o.lockName ("Unison Detune"), Kind::Unit, s);
    addFloatParameter (list, id + "UNISON_SPREAD", name + "Spread", kUnitRange, 0.5f)
        .landsIn (o.pick (f.osc1UnisonSpread, f.osc2UnisonSpread))
        .movedBy (o.pick (D::uni1Spread, D::uni2Spread))
        .lockable (o.pick (T::OSC1_UNISON_SPREAD, T::OSC2_UNISON_SPREAD), o.lockName ("Unison Spread"), Kind::Unit, s);
    // Lockable in the wavetable context, where the wave choice above uses the virtual analog one.
    // The lock class has to be written out because the availability argument comes after it.
    addChoiceParameter (list, id + "WARP_MODE", name + "Warp Mode", lists.warpModes, 0)
        .landsIn (o.pick (f.osc1WarpMode, f.osc2WarpMode))
        .lockable (o.pick (T::OSC1_WARP_MODE, T::OSC2_WARP_MODE), o.lockName ("Warp Mode"), Kind::Choice, s,
                   Lock::Structural, o.context (Ctx::Osc1Wavetable));
    // Zero lies in the middle of the range, 100 steps of 0.01 above -1, and the lock reads the
    // value as Bipolar to match.
    addFloatParameter (list, id + "WARP_AMOUNT", name + "Warp Amount", RangeSpec::stepped (-1.0f, 1.0f, 0.01f), 0.0f)
        .landsIn (o.pick (f.osc1WarpAmount, f.osc2WarpAmount))
        .movedBy (o.pick (D::warp1Amt, D::warp2Amt))
        .lockable (o.pick (T::OSC1_WARP_AMOUNT, T::OSC2_WARP_AMOUNT), o.lockName ("Warp Amount"), Kind::Bipolar, s);
    // The mode has no settings field, while the amount below has one. Neither can be modulated or
    // locked; the DNA Flux amount is the one with a destination and a lock row.
    addChoiceParameter (list, id + "MUTATE_MODE", name + "Mutate Mode", lists.mutateModes, 2);
    addFloatParameter (list, id + "MUTATE_AMOUNT", name + "Mutate Amount", kUnitRange, 0.0f)
        .landsIn (o.pick (f.osc1MutateAmount, f.osc2MutateAmount));
}

// Takes a bare number instead of an Oscillator because these three parameters have no settings
// field, destination or lock row to choose. Their reader stays none, so the snapshot passes over
// them.
void addMutateSmf (ParameterSpecList& list, int oscillator)
{
    const juce::String id = "OSC" + juce::String (oscillator) + "_MUTATE_SMF_";
    const juce::String name = "Osc" + juce::String (oscillator) + " SMF ";
    constexpr auto range = RangeSpec::stepped (0.5f, 2.0f, 0.01f);

    addFloatParameter (list, id + "DENSITY", name + "Density", range, 1.4f);
    addFloatParameter (list, id + "DECAY", name + "Decay", range, 1.3f);
    addFloatParameter (list, id + "GAIN", name + "Gain", range, 1.5f);
}

// Appends seven parameters for one oscillator. The amount alone can be moved by modulation and
// locked by a note; the other six only land in the settings.
void addDnaFlux (ParameterSpecList& list, const SharedChoiceLists& lists, const Oscillator& o)
{
    const juce::String id = "OSC" + juce::String (o.number) + "_DNAFLUX_";
    const juce::String name = "Osc" + juce::String (o.number) + " DNA Flux ";
    // The density lands as a whole number, so this range gives it just three results: 0.75 becomes
    // 0, 1.5 becomes 1, and 2.0 stays 2. Decay and gain share the range.
    constexpr auto smfRange = RangeSpec::stepped (0.5f, 2.0f, 0.01f);
    const auto& f = o.f();

    addBoolParameter (list, id + "ENABLE", name + "Enable", false)
        .landsIn (o.pick (f.osc1DnafluxEnable, f.osc2DnafluxEnable));
    // Uses the same list and default entry as MUTATE_MODE, but this one does land in the settings.
    // Reordering the list changes what a stored index selects in both parameters.
    addChoiceParameter (list, id + "MODE", name + "Mode", lists.mutateModes, 2)
        .landsIn (o.pick (f.osc1DnafluxMode, f.osc2DnafluxMode));
    addFloatParameter (list, id + "AMOUNT", name + "Amount", kUnitRange, 0.0f)
        .landsIn (o.pick (f.osc1DnafluxAmount, f.osc2DnafluxAmount))
        .movedBy (o.pick (D::dnaFlux1, D::dnaFlux2))
        .lockable (o.pick (T::OSC1_DNAFLUX_AMOUNT, T::OSC2_DNAFLUX_AMOUNT), o.lockName ("DNA Flux Amount"), Kind::Unit,
                   o.section(), Lock::Live, o.context (Ctx::Osc1DnaFlux));
    addBoolParameter (list, id + "SOURCE_FORGE", name + "Source Forge", false)
        .landsIn (o.pick (f.osc1DnafluxSourceForge, f.osc2DnafluxSourceForge));
    // The engine takes the density as a whole number: the value truncated toward zero.
    addFloatParameter (list, id + "SMF_DENSITY", name + "SMF Density", smfRange, 1.0f)
        .landsIn (o.pick (f.osc1DnafluxSmfDensity, f.osc2DnafluxSmfDensity));
    addFloatParameter (list, id + "SMF_DECAY", name + "SMF Decay", smfRange, 1.0f)
        .landsIn (o.pick (f.osc1DnafluxSmfDecay, f.osc2DnafluxSmfDecay));
    addFloatParameter (list, id + "SMF_GAIN", name + "SMF Gain", smfRange, 1.0f)
        .landsIn (o.pick (f.osc1DnafluxSmfGain, f.osc2DnafluxSmfGain));
}

// Appends ten parameters for one oscillator. All ten land in that oscillator's sample record and
// all can be locked, but only start, crossfade, start random and gain have a modulation
// destination.
void addSamplePlayback (ParameterSpecList& list, const SharedChoiceLists& lists, const Oscillator& o)
{
    const juce::String id = "OSC" + juce::String (o.number) + "_SAMPLE_";
    const juce::String name = "Osc" + juce::String (o.number) + " Sample ";
    // Has no step, unlike kUnitRange, so start, end and loop points can be set more finely than in
    // hundredths.
    constexpr auto unit = RangeSpec::continuous (0.0f, 1.0f);
    // Must stay a reference into the settings layout. The address of a field in a local copy would
    // lie outside the layout, and the offset worked out from it would be meaningless.
    const auto& sample = o.pick (o.f().osc1Sample, o.f().osc2Sample);
    const auto s = o.section();
    // Two availabilities are in use: root note and gain go by the sample engine context, the other
    // eight by the playback context.
    const auto playback = o.context (Ctx::Osc1SamplePlayback);
    const auto engine = o.context (Ctx::Osc1SampleEngine);

    // The clamped reader holds the index between 0 and the number of modes less one, so the
    // settings field never receives an index beyond the list.
    addChoiceParameter (list, id + "MODE", name + "Mode", lists.sampleModes, 1)
        .landsInClamped (sample.mode)
        .lockable (o.pick (T::OSC1_SAMPLE_MODE, T::OSC2_SAMPLE_MODE), o.lockName ("Sample Mode"), Kind::Choice, s,
                   Lock::NextNote, playback);
    addFloatParameter (list, id + "START", name + "Start", unit, 0.0f)
        .landsIn (sample.start)
        .movedBy (o.pick (D::sample1Start, D::sample2Start))
        .lockable (o.pick (T::OSC1_SAMPLE_START, T::OSC2_SAMPLE_START), o.lockName ("Sample Start"), Kind::Unit, s,
                   Lock::NextNote, playback);
    addFloatParameter (list, id + "END", name + "End", unit, 1.0f)
        .landsIn (sample.end)
        .lockable (o.pick (T::OSC1_SAMPLE_END, T::OSC2_SAMPLE_END), o.lockName ("Sample End"), Kind::Unit, s,
                   Lock::NextNote, playback);
    addFloatParameter (list, id + "LOOP_START", name + "Loop Start", unit, 0.0f)
        .landsIn (sample.loopStart)
        .lockable (o.pick (T::OSC1_SAMPLE_LOOP_START, T::OSC2_SAMPLE_LOOP_START), o.lockName ("Sample Loop Start"),
                   Kind::Unit, s, Lock::NextNote, playback);
    addFloatParameter (list, id + "LOOP_END", name + "Loop End", unit, 1.0f)
        .landsIn (sample.loopEnd)
        .lockable (o.pick (T::OSC1_SAMPLE_LOOP_END, T::OSC2_SAMPLE_LOOP_END), o.lockName ("Sample Loop End"),
                   Kind::Unit, s, Lock::NextNote, playback);
    // In milliseconds, up to 200. The lock reads it as Numeric because the range is not 0 to 1.
    addFloatParameter (list, id + "LOOP_XFADE_MS", name + "Loop XFade", RangeSpec::continuous (0.0f, 200.0f), 5.0f)
        .landsIn (sample.loopCrossfadeMs)
        .movedBy (o.pick (D::sample1XFade, D::sample2XFade))
        .lockable (o.pick (T::OSC1_SAMPLE_LOOP_XFADE_MS, T::OSC2_SAMPLE_LOOP_XFADE_MS), o.lockName ("Sample Loop XFade"),
                   Kind::Numeric, s, Lock::NextNote, playback);
    // A MIDI note number, 60 being middle C. The clamped reader takes its limits from this
    // parameter's own 0 and 127, so widening the range here widens what reaches the engine.
    addIntParameter (list, id + "ROOT_NOTE", name + "Root Note", 0, 127, 60)
        .landsInClamped (sample.rootNote)
        .lockable (o.pick (T::OSC1_SAMPLE_ROOT_NOTE, T::OSC2_SAMPLE_ROOT_NOTE), o.lockName ("Sample Root Note"),
                   Kind::Integer, s, Lock::NextNote, engine);
    // A switch lands in a bool field as value > 0.5, yet its lock kind is Choice, which here means
    // the two states.
    addBoolParameter (list, id + "REVERSE", name + "Reverse", false)
        .landsIn (sample.reverse)
        .lockable (o.pick (T::OSC1_SAMPLE_REVERSE, T::OSC2_SAMPLE_REVERSE), o.lockName ("Sample Reverse"), Kind::Choice, s,
                   Lock::NextNote, playback);
    addFloatParameter (list, id + "START_RANDOM", name + "Start Random", unit, 0.0f)
        .landsIn (sample.startRandom)
        .movedBy (o.pick (D::sample1Var, D::sample2Var))
        .lockable (o.pick (T::OSC1_SAMPLE_START_RANDOM, T::OSC2_SAMPLE_START_RANDOM), o.lockName ("Sample Start Random"),
                   Kind::Unit, s, Lock::NextNote, playback);
    // Unity gain sits at the middle of the linear 0 to 2 range. This is the one sample parameter
    // locked as Live; the other nine are NextNote.
    addFloatParameter (list, id + "GAIN", name + "Gain", RangeSpec::continuous (0.0f, 2.0f), 1.0f)
        .landsIn (sample.gain)
        .movedBy (o.pick (D::sample1Gain, D::sample2Gain))
        .lockable (o.pick (T::OSC1_SAMPLE_GAIN, T::OSC2_SAMPLE_GAIN), o.lockName ("Sample Gain"), Kind::Numeric, s,
                   Lock::Live, engine);
}
} // namespace

// The three loops keep the blocks apart: 40 core parameters, then 6 Mutate SMF, then 14 DNA Flux.
// Counted from the start of this block they begin at 0, 40 and 46. Merging the loops would
// interleave the oscillators and move these positions.
void addOscillatorParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        addOscillatorCore (list, lists, { oscillator });

    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        addMutateSmf (list, oscillator);

    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        addDnaFlux (list, lists, { oscillator });
}

void addSamplePlaybackParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    // Keeps each oscillator's ten parameters together, so oscillator 2 starts ten places after
    // oscillator 1.
    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        addSamplePlayback (list, lists, { oscillator });
}
} // namespace OMBRIX::Parameters
