// The locks on the voice: a voice plays its note's locks from the table the
// processor points it at, and only its note's; a lock takes effect only where
// the voice's configuration makes its target meaningful; note-start values
// (unison voices) are read through the locks at note-on; route depths take
// locks except on "Delta Mod" routes; a table that goes away clears the
// locks; playing locks allocates nothing; and every target of the catalogue
// takes a lock at its lowest and highest value and refuses one step beyond.
#include <gtest/gtest.h>

#include "engine/voice/VoiceModulation.h"
#include "processor/notedna/NoteDnaCompiler.h"
#include "processor/notedna/NoteDnaTreeEdits.h"
#include "engine/voice/Synth.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "support/AllocationGuard.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace OMBRIX::Voice;

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// One voice over block values of its own and a compiled table it is pointed at.
struct LockedVoice
{
    LockedVoice()
    {
        voice = new SynthVoice();
        voice->setSettings (&values);
        voice->prepareToPlay (kRate, kBlock, 2);
        voice->seedRandomSources (7);
        synth.addVoice (voice);
        synth.addSound (new SynthSound());
        synth.setCurrentPlaybackSampleRate (kRate);
        values.mix = 0.0f;
        values.envelopes[0].attack = 0.001f;
        values.filters[0].cutoff = 8000.0f;
        voice->noteDnaTable = table.get();
    }

    void lock (int note, int target, std::uint8_t mode, float value)
    {
        ASSERT_TRUE (writeNoteDnaLock (tree, (std::uint32_t) note, target, mode, value, nullptr));
        recompile();
    }

    void lockChoice (int note, int target, int index)
    {
        ASSERT_TRUE (writeNoteDnaDiscreteLock (tree, (std::uint32_t) note, target, index, nullptr));
        recompile();
    }

    void recompile()
    {
        const auto sequence = table->sequence;
        ASSERT_TRUE (compileNoteDna (tree, *table));
        table->sequence = sequence + 1; // as the pool stamps each publication
    }

    std::vector<float> play (int note, int blocks)
    {
        juce::MidiBuffer on;
        on.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        std::vector<float> out;
        for (int b = 0; b < blocks; ++b)
        {
            buffer.clear();
            synth.renderNextBlock (buffer, b == 0 ? on : juce::MidiBuffer(), 0, kBlock);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }
        return out;
    }

    juce::ValueTree tree { "PARAMS_V2" };
    std::unique_ptr<NoteDnaRuntimeTable> table = std::make_unique<NoteDnaRuntimeTable>();
    OMBRIX::Voice::VoiceBlockValues values;
    Synth synth;
    SynthVoice* voice = nullptr;
    juce::AudioBuffer<float> buffer { 2, kBlock };
};

float difference (const std::vector<float>& a, const std::vector<float>& b)
{
    float d = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max (d, std::abs (a[i] - b[i]));
    return d;
}
} // namespace

TEST (NoteDnaVoiceLocks, ANoteHearsItsOwnLocksOnly)
{
    LockedVoice plain, locked;
    locked.lock (60, OMBRIX::NoteDNA::FILTER1_CUTOFF, 1, 0.0f); // 20 Hz

    EXPECT_EQ (difference (plain.play (62, 4), locked.play (62, 4)), 0.0f);
    plain.synth.allNotesOff (0, false);
    locked.synth.allNotesOff (0, false);

    const auto open = plain.play (60, 4);
    const auto closed = locked.play (60, 4);
    EXPECT_GT (difference (open, closed), 0.05f);
    EXPECT_EQ (locked.voice->getNoteDnaLocks().getLocks().count, 1);
}

TEST (NoteDnaVoiceLocks, NoteStartValuesAreReadThroughTheLocks)
{
    LockedVoice rig;
    rig.values.oscillators[0].unisonVoices = 8;
    rig.lock (60, 115, 1, 0.0f);  // OSC1_UNISON_VOICES to the bottom of 1..16
    rig.lock (61, 115, 0, -1.0f); // all the way down
    rig.lock (62, 115, 1, 1.0f);

    const struct
    {
        int note;
        int voices;
    } cases[] = { { 60, 1 }, { 61, 1 }, { 62, 16 }, { 63, 8 } };

    for (const auto& c : cases)
    {
        rig.play (c.note, 1);
        EXPECT_EQ (rig.voice->unisonVoices[0], c.voices) << c.note;
        rig.synth.allNotesOff (0, false);
    }
}

TEST (NoteDnaVoiceLocks, ALockTakesEffectOnlyWhereItsTargetIsHeard)
{
    NoteDnaVoiceContext context;
    context.haveSettings = true;
    NoteDnaVoiceLocks locks;
    NoteDnaRuntimeTable table;
    juce::ValueTree tree ("PARAMS_V2");
    ASSERT_TRUE (writeNoteDnaLock (tree, 60, 79, 1, 1.0f, nullptr));    // ATTACK, Amp DAHDSR
    ASSERT_TRUE (writeNoteDnaLock (tree, 60, 1, 1, 1.0f, nullptr));     // OSC1_WT_POSITION, always
    ASSERT_TRUE (writeNoteDnaLock (tree, 60, 126, 1, 1.0f, nullptr));   // MOD3_DEPTH, an active route
    ASSERT_TRUE (writeNoteDnaDiscreteLock (tree, 60, 187, 1, nullptr)); // AMP_MODE_SWITCH to MSEG
    ASSERT_TRUE (writeNoteDnaDiscreteLock (tree, 60, 166, 5, nullptr)); // OSC1_WARP_MODE, wavetable only
    ASSERT_TRUE (compileNoteDna (tree, table));
    table.sequence = 1;
    ASSERT_TRUE (locks.refresh (&table, 60, true));
    EXPECT_FALSE (locks.refresh (&table, 60, false)); // nothing changed

    EXPECT_FLOAT_EQ (locks.lockedValue (1, 0.2f, context), 1.0f);
    EXPECT_FLOAT_EQ (locks.lockedValue (79, 0.01f, context), 4.0f);
    context.usesMseg[0] = true; // the Amp envelope plays its MSEG: its DAHDSR locks are silent
    EXPECT_FLOAT_EQ (locks.lockedValue (79, 0.01f, context), 0.01f);

    EXPECT_FLOAT_EQ (locks.lockedValue (126, 0.1f, context), 0.1f);
    context.routeActive[2] = true;
    EXPECT_FLOAT_EQ (locks.lockedValue (126, 0.1f, context), 1.0f);

    // A switch to MSEG needs a shape of at least two points.
    EXPECT_EQ (locks.lockedIndex (187, 0, context), 0);
    context.msegShapePoints[0] = 2;
    EXPECT_EQ (locks.lockedIndex (187, 0, context), 1);

    EXPECT_EQ (locks.lockedIndex (166, 2, context), 2); // a virtual-analog oscillator
    context.engineType[0] = 1;
    EXPECT_EQ (locks.lockedIndex (166, 2, context), 5);

    // Without settings only the always-heard and virtual-analog contexts apply.
    NoteDnaVoiceContext bare;
    EXPECT_FLOAT_EQ (locks.lockedValue (1, 0.2f, bare), 1.0f);
    EXPECT_FLOAT_EQ (locks.lockedValue (79, 0.01f, bare), 0.01f);

    // Another note, then no table: the locks go.
    EXPECT_TRUE (locks.refresh (&table, 61, true));
    EXPECT_FALSE (locks.hasLocks());
    ASSERT_TRUE (locks.refresh (&table, 60, true));
    EXPECT_TRUE (locks.refresh (nullptr, 60, false));
    EXPECT_FALSE (locks.hasLocks());
    EXPECT_FALSE (locks.refresh (nullptr, 60, false));
}

TEST (NoteDnaVoiceLocks, RouteDepthsTakeLocksExceptOnDeltaModRoutes)
{
    std::array<ModulationSlot, kNumModulationRouteSlots> routes {};
    routes[0] = { 1, 1 };  // LFO 1 to a voice destination
    routes[1] = { 24, 1 }; // Delta Mod to the same
    routes[0].depth = routes[1].depth = 0.25f;

    NoteDnaRuntimeTable table;
    juce::ValueTree tree ("PARAMS_V2");
    ASSERT_TRUE (writeNoteDnaLock (tree, 60, OMBRIX::NoteDNA::MOD1_DEPTH, 1, 1.0f, nullptr));
    ASSERT_TRUE (writeNoteDnaLock (tree, 60, OMBRIX::NoteDNA::MOD1_DEPTH + 1, 1, 1.0f, nullptr));
    ASSERT_TRUE (compileNoteDna (tree, table));

    OMBRIX::Modulation::VoiceModulation modulation;
    ModulationSourceValues sources {};
    OMBRIX::Modulation::VoiceModulationBaseValues base;
    OMBRIX::Modulation::VoiceModulationTargets targets;
    modulation.update (routes, { false, false }, true, sources, base, targets, &table.notes[60]);
    EXPECT_FLOAT_EQ (modulation.getRoutes().slots[0].depth, 1.0f);
    EXPECT_FLOAT_EQ (modulation.getRoutes().slots[1].depth, 0.25f);

    modulation.update (routes, { false, false }, true, sources, base, targets, &table.notes[61]);
    EXPECT_FLOAT_EQ (modulation.getRoutes().slots[0].depth, 0.25f);

    // The note's routing locks shape the routes it plays: slot 3 gets a source, slot 1 another destination.
    ASSERT_TRUE (writeNoteDnaDiscreteLock (tree, 62, OMBRIX::NoteDNA::MOD1_SRC + 2, 3, nullptr));
    ASSERT_TRUE (writeNoteDnaDiscreteLock (tree, 62, OMBRIX::NoteDNA::MOD1_DST, 7, nullptr));
    ASSERT_TRUE (compileNoteDna (tree, table));
    routes[2] = { 0, 2 };
    modulation.update (routes, { false, false }, true, sources, base, targets, &table.notes[62]);
    EXPECT_EQ (modulation.getRoutes().slots[2].src, 3);
    EXPECT_EQ (modulation.getRoutes().slots[0].dst, 7);
    modulation.update (routes, { false, false }, false, sources, base, targets, &table.notes[62]);
    EXPECT_EQ (modulation.getRoutes().slots[2].src, 0); // without settings nothing is locked
}

TEST (NoteDnaVoiceLocks, PlayingAndRefreshingLocksAllocatesNothing)
{
    LockedVoice rig;
    rig.lock (60, OMBRIX::NoteDNA::FILTER1_CUTOFF, 0, -0.5f);
    rig.lock (60, 21, 1, 0.1f);
    rig.play (60, 2);

    // A new publication of the sounding note's locks is picked up inside the block.
    rig.lock (60, 18, 1, 1.0f);
    OMBRIX::Testing::ScopedAllocationCounter counter;
    rig.buffer.clear();
    rig.synth.renderNextBlock (rig.buffer, {}, 0, kBlock);
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (counter.releases(), 0);
    EXPECT_EQ (rig.voice->getNoteDnaLocks().getLocks().count, 3);
}

namespace
{
using Ctx = NoteDnaAvailability;

/** A voice configuration in which a target of the availability is heard (its grain switch aside). */
NoteDnaVoiceContext contextWhereHeard (std::uint8_t availability)
{
    NoteDnaVoiceContext c;
    c.haveSettings = true;
    c.msegShapePoints.fill (2);
    c.routeActive.fill (true);
    c.dnaFluxActive = { true, true };

    switch ((Ctx) availability)
    {
        case Ctx::Osc1Wavetable: c.engineType[0] = 1; break;
        case Ctx::Osc2Wavetable: c.engineType[1] = 1; break;
        case Ctx::Osc1SampleEngine:
        case Ctx::Osc1SamplePlayback:
        case Ctx::Osc1Granular: c.engineType[0] = 2; break;
        case Ctx::Osc2SampleEngine:
        case Ctx::Osc2SamplePlayback:
        case Ctx::Osc2Granular: c.engineType[1] = 2; break;
        case Ctx::AmpMsegTime:
        case Ctx::AnyMsegTime:
        case Ctx::AmpMsegActive: c.usesMseg[0] = true; break;
        case Ctx::FilterMsegTime:
        case Ctx::FilterMsegActive: c.usesMseg[1] = true; break;
        case Ctx::Mod1MsegTime:
        case Ctx::Mod1MsegActive: c.usesMseg[2] = true; break;
        case Ctx::Mod2MsegTime:
        case Ctx::Mod2MsegActive: c.usesMseg[3] = true; break;
        case Ctx::FilterMsegSynced: c.usesMseg[1] = true, c.msegPlayMode[1] = 1; break;
        case Ctx::Mod1MsegSynced: c.usesMseg[2] = true, c.msegPlayMode[2] = 1; break;
        case Ctx::Mod2MsegSynced: c.usesMseg[3] = true, c.msegPlayMode[3] = 1; break;
        default: break;
    }

    // The sample engine's contexts by number: 23 oscillator 1, 24 oscillator 2.
    if (availability == 23 || availability == 24)
        c.engineType[(size_t) (availability - 23)] = 2;

    return c;
}

/** The grain switch a granular target needs locked on to be heard, or -1. */
int grainSwitchFor (std::uint8_t availability)
{
    if ((Ctx) availability == Ctx::Osc1Granular)
        return OMBRIX::NoteDNA::OSC1_ZEROZIZODA_ENABLE;
    if ((Ctx) availability == Ctx::Osc2Granular)
        return OMBRIX::NoteDNA::OSC2_ZEROZIZODA_ENABLE;
    return -1;
}

/** The locks of note 60 after one compile of the tree; empty when the compiler refused it. */
std::optional<NoteDnaVoiceLocks> compiledLocks (const juce::ValueTree& tree)
{
    auto table = std::make_unique<NoteDnaRuntimeTable>();
    if (! compileNoteDna (tree, *table))
        return std::nullopt;
    table->sequence = 1;
    NoteDnaVoiceLocks locks;
    locks.refresh (table.get(), 60, true);
    return locks;
}

/** A lock written straight into the tree, as a saved sound may carry one, without the edits' checks. */
juce::ValueTree treeWithRawLock (const NoteDnaTargetInfo& row, const char* mode, double value, std::optional<int> nativeIndex)
{
    juce::ValueTree tree ("PARAMS_V2");
    juce::ValueTree noteDna ("NoteDNA");
    noteDna.setProperty ("version", 1, nullptr);
    juce::ValueTree note ("Note");
    note.setProperty ("midi", 60, nullptr);
    juce::ValueTree lock ("Lock");
    lock.setProperty ("target", row.parameterId, nullptr);
    lock.setProperty ("mode", mode, nullptr);
    lock.setProperty ("value", value, nullptr);
    if (nativeIndex.has_value())
        lock.setProperty ("nativeIndex", *nativeIndex, nullptr);
    note.appendChild (lock, nullptr);
    noteDna.appendChild (note, nullptr);
    tree.appendChild (noteDna, nullptr);
    return tree;
}
} // namespace

TEST (NoteDnaVoiceLocks, EveryTargetTakesALockAtItsLowestAndHighestValueAndRefusesOneStepBeyond)
{
    for (int id = 0; id < OMBRIX::NoteDNA::kNumTargets; ++id)
    {
        const auto& row = getNoteDnaTarget (id);
        const juce::String name = juce::String (row.parameterId) + " (target " + juce::String (id) + ")";
        const auto context = contextWhereHeard (row.availability);
        const auto grainSwitch = grainSwitchFor (row.availability);

        // Written through the edits, compiled and played by a voice: the value the note hears.
        const auto heard = [&] (const std::function<bool (juce::ValueTree&)>& write) -> std::optional<NoteDnaVoiceLocks>
        {
            juce::ValueTree tree ("PARAMS_V2");
            if (! write (tree))
                return std::nullopt;
            if (grainSwitch >= 0)
            {
                EXPECT_TRUE (writeNoteDnaDiscreteLock (tree, 60, grainSwitch, 1, nullptr)) << name;
            }
            return compiledLocks (tree);
        };

        if (row.isDiscrete != 0)
        {
            for (const auto index : { row.discreteMin, row.discreteMax })
            {
                const auto locks = heard ([&] (juce::ValueTree& tree)
                                          { return writeNoteDnaDiscreteLock (tree, 60, id, index, nullptr); });
                ASSERT_TRUE (locks.has_value()) << name << ": a lock on choice " << index << " is written and compiled";
                EXPECT_TRUE (NoteDnaVoiceLocks::isDiscreteLockAllowed (id, index, context)) << name << ": the voice refuses choice " << index;
                if (locks->isLockApplicable (id, context))
                {
                    EXPECT_EQ (locks->lockedIndex (id, index == 0 ? 1 : 0, context), index) << name << ": the note does not play choice " << index;
                }
            }

            for (const auto index : { row.discreteMin - 1, row.discreteMax + 1 })
            {
                juce::ValueTree tree ("PARAMS_V2");
                EXPECT_FALSE (writeNoteDnaDiscreteLock (tree, 60, id, index, nullptr)) << name << ": the edit takes choice " << index;
                EXPECT_FALSE (compiledLocks (treeWithRawLock (row, "abs", index > row.discreteMax ? 1.0 : 0.0, index)).has_value())
                    << name << ": a saved lock on choice " << index << " compiles";
                EXPECT_FALSE (NoteDnaVoiceLocks::isDiscreteLockAllowed (id, index, context)) << name << ": the voice plays choice " << index;
            }
            continue;
        }

        // Absolute locks span 0..1 of the row's range, relative ones -1..1 of a move.
        struct Bound
        {
            std::uint8_t mode;
            float lowest, highest;
        };
        for (const auto bound : { Bound { 1, 0.0f, 1.0f }, Bound { 0, -1.0f, 1.0f } })
        {
            if (! row.allowsMode (bound.mode))
                continue;

            const auto* modeText = bound.mode == 1 ? "abs" : "rel";
            for (const auto value : { bound.lowest, bound.highest })
            {
                const auto locks = heard ([&] (juce::ValueTree& tree)
                                          { return writeNoteDnaLock (tree, 60, id, bound.mode, value, nullptr); });
                ASSERT_TRUE (locks.has_value()) << name << ": a " << modeText << " lock at " << value << " is written and compiled";
                if (bound.mode == 1 && locks->isLockApplicable (id, context))
                {
                    const auto base = row.range.convertFrom0to1 (0.5f);
                    const auto expected = value == 0.0f ? row.range.start : row.range.end;
                    EXPECT_NEAR (locks->lockedValue (id, base, context), expected, 1.0e-4f * std::max (1.0f, std::abs (expected)))
                        << name << ": an absolute lock at " << value << " plays the range's end";
                }
            }

            for (const auto value : { std::nextafter (bound.lowest, -2.0f), std::nextafter (bound.highest, 2.0f) })
            {
                juce::ValueTree tree ("PARAMS_V2");
                EXPECT_FALSE (writeNoteDnaLock (tree, 60, id, bound.mode, value, nullptr)) << name << ": the edit takes " << modeText << " " << value;
                EXPECT_FALSE (compiledLocks (treeWithRawLock (row, modeText, value, std::nullopt)).has_value())
                    << name << ": a saved " << modeText << " lock at " << value << " compiles";
            }
        }
    }
}
