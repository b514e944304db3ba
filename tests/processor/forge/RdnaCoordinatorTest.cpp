// The Diver Uror coordinator: the state tree's slots and what switching an
// oscillator live or choosing its engine does to them and to the 24 bound
// parameters; activation and its hand-over (an instance waits while the
// previous one fades, two activations before the audio thread runs leave only
// the second); the block's control values with their modulation; the
// sub-block cut at hop boundaries; the mutation blocks; and the modulation
// editor's questions about the 48 destinations.
#include "processor/forge/RdnaCoordinator.h"

#include "engine/forge/RdnaHashes.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "support/DiverUrorParameterHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace obfl
{
namespace
{
using OMBRIX::Testing::DiverUrorParameterHost;

// The index is zero-based while the parameter ids count from one with two digits, so index 0 of
// oscillator 0 is "FL_A_P01" and index 23 is "FL_A_P24". Any non-zero oscillator maps to B.
juce::String flId (int oscillator, int index)
{
    return juce::String ("FL_") + (oscillator == 0 ? "A" : "B") + "_P" + juce::String (index + 1).paddedLeft ('0', 2);
}

// Reads the slot through the shared state tree with the last argument false. The tests that fill a
// slot by hand pass true instead.
juce::ValueTree slotOf (DiverUrorParameterHost& host, int oscillator)
{
    return RdnaCoordinator::getOrCreateOscRdnaSlot (host.parameters.state, oscillator, false);
}

// GoogleTest builds a new fixture for each test, so parameters, slots and serials do not carry
// over from one test to the next. The members initialise in declaration order: host has to stay
// first because the other two are taken from it.
class RdnaCoordinatorTest : public ::testing::Test
{
protected:
    DiverUrorParameterHost host;
    RdnaCoordinator& coordinator = *host.coordinator;
    // A ValueTree is a reference-counted handle, so this copy refers to the same nodes as the
    // host's own state. Edits made through either are seen by both.
    juce::ValueTree state = host.parameters.state;
};

TEST_F (RdnaCoordinatorTest, GoingLiveWithoutAnEngineChoosesTheClassicSawWithItsDefaults)
{
    // Values left over at both ends of the bound range: the first must give way to the engine's
    // default, the last to 0.
    host.set (flId (0, 0), 0.9f);
    host.set (flId (0, 23), 0.7f);
    // Oscillators are numbered 0 and 1, so 2 is refused.
    EXPECT_FALSE (coordinator.setOscLiveEnabled (state, 2, true));
    ASSERT_TRUE (coordinator.setOscLiveEnabled (state, 0, true));

    const auto slot = slotOf (host, 0);
    ASSERT_TRUE (slot.isValid());
    EXPECT_EQ ((int) state.getChildWithName ("OBFL_RDNA").getProperty ("schemaVersion"), 1);
    EXPECT_EQ (slot.getProperty ("engineId").toString(), "forge.classic_saw");
    EXPECT_EQ (slot.getProperty ("mode").toString(), "realtime_dna");
    EXPECT_TRUE (RdnaCoordinator::isOscRealtimeDnaActive (state, 0));

    const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor ("forge.classic_saw");
    ASSERT_NE (descriptor, nullptr);

    for (int i = 0; i < kRdnaBoundControls; ++i)
    {
        // The parameters hold normalised values, so the plain default goes through toNormalised
        // first. Bound parameters beyond the engine's last control are expected at 0.
        const auto expected = i < (int) descriptor->controls.size() ? descriptor->controls[(size_t) i].toNormalised (descriptor->controls[(size_t) i].defaultValue) : 0.0f;
        EXPECT_NEAR (host.get (flId (0, i)), expected, 1.0e-6f) << i;
    }

    // Before prepare nothing is activated; prepare activates the live oscillator.
    EXPECT_EQ (coordinator.getCurrentInstance (0), nullptr);
    coordinator.prepare (48000.0, 512);
    const auto* instance = coordinator.getCurrentInstance (0);
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->serial, 1u);
    EXPECT_EQ (instance->idHash, obdna::hashEngineId ("forge.classic_saw"));
    EXPECT_EQ (instance->positionIndex, 0);
    ASSERT_NE (instance->runtime, nullptr);
    EXPECT_TRUE (instance->runtime->isRunning());
    // The hop is 256 although the coordinator was prepared for blocks of 512, so the two lengths
    // must not be taken for one another.
    EXPECT_EQ (instance->runtime->getHopSamples(), 256);
    EXPECT_EQ (instance->fluxRuntime, nullptr);
}

TEST_F (RdnaCoordinatorTest, ChoosingTheSameEngineKeepsTheValuesAndAStateAppliedTwiceActivatesOnce)
{
    coordinator.prepare (48000.0, 256);
    // Choosing an engine creates the slot but does not start it: no instance exists until the
    // oscillator is switched live below.
    ASSERT_TRUE (coordinator.selectEngine (state, 1, "hme"));
    EXPECT_EQ (slotOf (host, 1).getProperty ("mode").toString(), "off") << "a new slot starts off";
    EXPECT_EQ (coordinator.getCurrentInstance (1), nullptr);
    // Density runs from 8 to 64, so its default of 32 is stored as 24 / 56, about 0.429.
    EXPECT_NEAR (host.get (flId (1, 0)), (32.0f - 8.0f) / 56.0f, 1.0e-6f) << "reset to the density default";

    // A value other than the default, so that a second reset by the same engine id would show.
    host.set (flId (1, 0), 0.25f);
    ASSERT_TRUE (coordinator.selectEngine (state, 1, "hme"));
    EXPECT_EQ (host.get (flId (1, 0)), 0.25f);

    ASSERT_TRUE (coordinator.setOscLiveEnabled (state, 1, true));
    const auto* first = coordinator.getCurrentInstance (1);
    ASSERT_NE (first, nullptr);
    // This engine runs as a native engine and has no runtime, the opposite of the classic saw, so
    // code that uses an instance must check which of the two it holds.
    EXPECT_NE (first->nativeEngine, nullptr);
    EXPECT_EQ (first->runtime, nullptr);
    // The new instance starts from the current parameter and not from the default: 8 + 56 * 0.25 =
    // 22.
    EXPECT_NEAR (first->initialControls.values[0], 8.0f + 56.0f * 0.25f, 1.0e-4f);

    const auto revision = coordinator.getStateRevision();
    coordinator.applyState (state);
    EXPECT_EQ (coordinator.getStateRevision(), revision + 1) << "each application raises the revision once";
    coordinator.applyState (state);
    EXPECT_EQ (coordinator.getStateRevision(), revision + 2);
    // The revision counts applications, not activations. With engine and mode unchanged, the same
    // instance stays in place and its serial remains 1.
    EXPECT_EQ (coordinator.getCurrentInstance (1), first);
    EXPECT_EQ (first->serial, 1u);
}

TEST_F (RdnaCoordinatorTest, AnUnknownEngineLeavesTheOscillatorOffWithoutAnError)
{
    coordinator.prepare (48000.0, 256);
    auto slot = RdnaCoordinator::getOrCreateOscRdnaSlot (state, 0, true);
    // The slot is filled in directly, as a loaded state would be, so the id has not passed through
    // selectEngine.
    slot.setProperty ("engineId", "forge.harmonic_manifold", nullptr);
    slot.setProperty ("mode", "realtime_dna", nullptr);
    coordinator.applyState (state);

    EXPECT_EQ (coordinator.getCurrentInstance (0), nullptr);
    EXPECT_TRUE (coordinator.getActivationError (0).isEmpty());

    // A schema version below 1 means no Diver Uror state at all.
    slot.setProperty ("engineId", "hme", nullptr);
    state.getChildWithName ("OBFL_RDNA").setProperty ("schemaVersion", 0, nullptr);
    coordinator.applyState (state);
    EXPECT_EQ (coordinator.getCurrentInstance (0), nullptr);

    // Restoring the version alone brings the instance up, which shows that the slot itself was
    // already complete.
    state.getChildWithName ("OBFL_RDNA").setProperty ("schemaVersion", 1, nullptr);
    coordinator.applyState (state);
    EXPECT_NE (coordinator.getCurrentInstance (0), nullptr);
}

TEST_F (RdnaCoordinatorTest, OldSlotChildrenAreMigratedIntoTheParametersAndRemoved)
{
    auto slot = RdnaCoordinator::getOrCreateOscRdnaSlot (state, 0, true);
    slot.setProperty ("engineId", "hme", nullptr);

    // Appends one old-style child to the slot. Without a value the "v" property is left out
    // altogether, which differs from storing 0.
    const auto child = [&slot] (const char* type, const char* id, float v, bool withValue = true)
    {
        juce::ValueTree c (type);
        c.setProperty ("id", id, nullptr);
        if (withValue)
            c.setProperty ("v", v, nullptr);
        slot.appendChild (c, nullptr);
    };

    // 64 is the top of the density range, so it must arrive in the first bound parameter as
    // normalised 1.
    child ("P", "hme.density", 64.0f);
    child ("P", "hme.brightness", 0.0f, false); // no value: the control's default
    child ("P", "hme.unknown", 1.0f);
    child ("MOD", "", 0.0f);
    child ("MACRO_ROUTE", "", 0.0f);
    child ("KEEP", "", 0.0f);
    // Brightness is the tenth control. The leftover 0.9 makes its replacement by the default,
    // normalised 0.5, visible.
    host.set (flId (0, 9), 0.9f);

    coordinator.applyState (state);
    EXPECT_EQ (host.get (flId (0, 0)), 1.0f);
    EXPECT_NEAR (host.get (flId (0, 9)), 0.5f, 1.0e-6f);
    // All the P, MOD and MACRO_ROUTE children go, including the P whose id matches no control. A
    // child of another type must survive.
    ASSERT_EQ (slot.getNumChildren(), 1);
    EXPECT_TRUE (slot.getChild (0).hasType ("KEEP"));
}

TEST_F (RdnaCoordinatorTest, MutateSeedsDefaultPerOscillator)
{
    auto slot = RdnaCoordinator::getOrCreateOscRdnaSlot (state, 1, true);
    // A stored seed of 0 counts as unset, and the oscillator's own default takes its place when
    // the block is built.
    slot.setProperty ("mutateSeed", (juce::int64) 0, nullptr);
    // An amount of 0 gives a block with no apply function, so the pass is made active before its
    // seed is read.
    host.set ("OSC2_MUTATE_AMOUNT", 0.5f);
    host.set ("OSC2_MUTATE_MODE", 3.0f);
    coordinator.applyState (state);
    EXPECT_EQ (coordinator.mutateBlock (1).seed, 0x5a17c0de4f0e1b02ull);

    coordinator.setOscMutate (state, 1, 1234);
    EXPECT_TRUE ((bool) slotOf (host, 1).getProperty ("mutate"));
    EXPECT_EQ (coordinator.mutateBlock (1).seed, 1234u);
    coordinator.setOscMutate (state, 1, 0);
    EXPECT_EQ (coordinator.mutateBlock (1).seed, 1234u) << "0 keeps the stored seed";
}

TEST_F (RdnaCoordinatorTest, MutationBlocksComeFromTheOscillatorsParameters)
{
    EXPECT_EQ (coordinator.mutateBlock (0).apply, nullptr) << "amount 0";

    host.set ("OSC1_MUTATE_AMOUNT", 0.75f);
    host.set ("OSC1_MUTATE_MODE", 2.0f);
    host.set ("OSC1_MUTATE_SMF_DENSITY", 2.0f);
    host.set ("OSC1_MUTATE_SMF_DECAY", 0.5f);
    auto block = coordinator.mutateBlock (0);
    // The apply pointer doubles as the on/off switch: it is null when there is nothing to do and
    // names the frame function otherwise.
    EXPECT_EQ (block.apply, &RdnaCoordinator::applyMutateToFrames);
    EXPECT_EQ (block.mode, 2);
    EXPECT_EQ (block.amount, 0.75f);
    EXPECT_EQ (block.seed, kRdnaDefaultMutateSeeds[0]);
    // Density, decay and gain reach the block rescaled, not as set: density 2 becomes 1, decay 0.5
    // becomes 0, and the untouched gain arrives as 1/3.
    EXPECT_EQ (block.density, 1.0f);
    EXPECT_EQ (block.decay, 0.0f);
    EXPECT_NEAR (block.gain, 1.0f / 3.0f, 1.0e-6f);

    host.set ("OSC1_MUTATE_MODE", 9.0f);
    EXPECT_EQ (coordinator.mutateBlock (0).apply, nullptr) << "modes outside 0..7 do nothing";
    host.set ("OSC1_MUTATE_MODE", 2.0f);

    // DNA Flux needs its switch and a seed; the Mutate pass is nested into it.
    host.set ("OSC1_DNAFLUX_ENABLE", 1.0f);
    EXPECT_EQ (coordinator.dnaFluxBlock (0).apply, nullptr) << "seed 0";
    // One seed per oscillator: 99 for the first, 0 for the second.
    coordinator.updateDnaFluxSeeds (state, 99, 0);
    block = coordinator.dnaFluxBlock (0);
    EXPECT_EQ (block.apply, &RdnaCoordinator::applyDnaFluxToFrames);
    EXPECT_EQ (block.seed, 99u);
    EXPECT_EQ (block.amount, 1.0f);
    // Mode 0 is a valid mode, so the nested field carries the mode plus one, here 2 + 1 = 3.
    EXPECT_EQ (block.mutateModePlusOne, 3);
    EXPECT_EQ (block.mutateAmount, 0.75f);
    EXPECT_EQ (block.mutateSeed, kRdnaDefaultMutateSeeds[0]);

    std::vector<float> frames (2048, 0.5f);
    // Two frames of 1024 fill the same 2048 floats as one full frame, so it is the frame length
    // that is refused and not the total size.
    EXPECT_FALSE (RdnaCoordinator::applyMutateToFrames (frames.data(), 2, 1024, block)) << "frames must be 2048 long";
    EXPECT_FALSE (RdnaCoordinator::applyMutateToFrames (nullptr, 1, 2048, block));
}

TEST_F (RdnaCoordinatorTest, ModulationMovesTheBoundValuesExceptStructuralControls)
{
    EXPECT_EQ (applyNormalisedModulation (0.3f, 0.0f), 0.3f);
    EXPECT_EQ (applyNormalisedModulation (1.7f, 0.0f), 1.7f) << "no clamping without modulation";
    // From 0.5, a modulation of 0.5 moves the value up by 0.25 and -0.5 moves it down by the same
    // amount. A modulation of 3 would overshoot and stops at 1.
    EXPECT_NEAR (applyNormalisedModulation (0.5f, 0.5f), 0.75f, 1.0e-6f);
    EXPECT_NEAR (applyNormalisedModulation (0.5f, -0.5f), 0.25f, 1.0e-6f);
    EXPECT_EQ (applyNormalisedModulation (0.5f, 3.0f), 1.0f);

    coordinator.prepare (48000.0, 256);
    ASSERT_TRUE (coordinator.selectEngine (state, 0, "hme"));
    ASSERT_TRUE (coordinator.setOscLiveEnabled (state, 0, true));
    host.set (flId (0, 0), 0.5f);  // density 36
    host.set (flId (0, 14), 0.5f); // seed 500, structural

    // Zero-based here: entries 0 to 23 belong to the first oscillator and 24 to 47 to the second.
    // The destination numbers used for names and the modulation editor start at 1.
    std::array<float, 48> modulation {};
    modulation[0] = 0.5f;
    modulation[14] = 1.0f;
    host.runBlock (256, modulation.data());

    const auto& out = coordinator.getOutput (0);
    ASSERT_NE (out.instance, nullptr);
    ASSERT_NE (out.controls, nullptr);
    // The modulation is applied to the normalised 0.5, giving 0.75, and only then converted to the
    // control's range: 8 + 56 * 0.75 = 50.
    EXPECT_NEAR (out.controls->values[0], 8.0f + 56.0f * 0.75f, 1.0e-4f);
    // Full modulation leaves the structural seed at its parameter's value.
    EXPECT_EQ (out.controls->values[14], 500.0f);
    EXPECT_EQ (out.controls->count, 15);
    EXPECT_EQ (out.controls->mutation.apply, nullptr) << "the native engine takes no mutation";
    EXPECT_FALSE (out.voiceModulation);

    EXPECT_EQ (coordinator.getLiveCount (0), 15);
    EXPECT_EQ (coordinator.getLiveEngineHash (0), obdna::hashEngineId ("hme"));
    // The live values are those after modulation, 50 here and not the parameter's 36.
    EXPECT_NEAR (coordinator.getLiveValue (0, 0), 50.0f, 1.0e-4f);
    // With 15 controls the last index is 14. Index 15 answers NaN, so it cannot be mistaken for a
    // real value of 0.
    EXPECT_TRUE (std::isnan (coordinator.getLiveValue (0, 15)));
    EXPECT_EQ (coordinator.getLiveCount (1), 0);

    host.runBlock (256, modulation.data(), true);
    EXPECT_TRUE (coordinator.getOutput (0).voiceModulation);
}

// The audio side holds one active and one fading instance, and a newer one has to wait for the
// fading place to become free. The block counts below follow from that.
TEST_F (RdnaCoordinatorTest, AReplacedInstanceFadesForItsBlockAndOneHundredTwentyEightSamples)
{
    coordinator.prepare (48000.0, 64);
    ASSERT_TRUE (coordinator.selectEngine (state, 0, "hme"));
    ASSERT_TRUE (coordinator.setOscLiveEnabled (state, 0, true));
    host.runBlock (64);
    // Serial 1, now held by the audio side. Later replacements must fade it out before it can be
    // given back.
    auto* first = coordinator.getOutput (0).instance;
    ASSERT_NE (first, nullptr);

    // Two activations before the audio thread runs: only the second arrives.
    coordinator.selectEngine (state, 0, "forge.classic_saw");
    coordinator.selectEngine (state, 0, "forge.fm_growl");
    const auto* third = coordinator.getCurrentInstance (0);
    ASSERT_NE (third, nullptr);
    // The skipped activation still used up serial 2.
    EXPECT_EQ (third->serial, 3u);

    host.runBlock (64);
    EXPECT_EQ (coordinator.getOutput (0).instance, third);
    EXPECT_EQ (coordinator.getOutput (0).previousInstance, first);
    // The countdown starts at the block length plus 128, which is 192, and the block that takes
    // the new instance over already uses 64 of it, leaving 128.
    EXPECT_EQ (coordinator.getAudioSlot (0).retireCountdown, 64 + 128 - 64);

    // A further instance waits while the old one still fades.
    coordinator.selectEngine (state, 0, "hme");
    host.runBlock (64); // countdown 128 → 64
    EXPECT_EQ (coordinator.getOutput (0).instance, third);
    host.runBlock (64); // → 0
    // A countdown of 0 does not clear the place by itself; the old instance is retired at the
    // start of the following block.
    EXPECT_EQ (coordinator.getOutput (0).previousInstance, first);
    host.runBlock (64); // retired at the start, the waiting instance taken over
    EXPECT_EQ (coordinator.getOutput (0).instance->serial, 4u);
    EXPECT_EQ (coordinator.getOutput (0).previousInstance, third);

    coordinator.deleteRetiredEngines();

    // Off: the marker drops the instance, which fades out the same way, published for the voices meanwhile.
    ASSERT_TRUE (coordinator.setOscLiveEnabled (state, 0, false));
    // The message side reports the oscillator as off at once, while the audio side still holds the
    // instance with serial 4 until it processes the removal.
    EXPECT_EQ (coordinator.getCurrentInstance (0), nullptr);
    const auto* removed = coordinator.getOutput (0).instance;
    // The third instance has 128 samples left: two blocks bring it to 0 and the next takes up the
    // removal. The limit of six keeps a failure from looping for ever.
    for (int b = 0; b < 6 && coordinator.getOutput (0).instance != nullptr; ++b)
        host.runBlock (64); // the removal waits while the instance before still fades
    EXPECT_EQ (coordinator.getOutput (0).instance, nullptr);
    EXPECT_EQ (coordinator.getOutput (0).previousInstance, removed);
    // The voices need the controls as well as the instance to go on rendering the fade.
    EXPECT_NE (coordinator.getOutput (0).previousControls, nullptr);
    // Two blocks finish the remaining 128 samples and a third retires the instance; six leave a
    // margin. The clean-up is called by hand because no message loop runs here to fire the timer.
    for (int b = 0; b < 6; ++b)
    {
        coordinator.deleteRetiredEngines(); // as the timer does
        host.runBlock (64);
    }
    EXPECT_EQ (coordinator.getOutput (0).previousInstance, nullptr);
    EXPECT_EQ (coordinator.getOutput (0).instance, nullptr);
    EXPECT_EQ (coordinator.getAudioSlot (0).activeInstance, nullptr);
}

TEST_F (RdnaCoordinatorTest, TheHandOverTimerRunsOnlyUntilTheReplacedInstanceIsGivenBack)
{
    EXPECT_FALSE (coordinator.isTicking()) << "an instance that never goes live takes no timer round";
    coordinator.prepare (48000.0, 64);
    ASSERT_TRUE (coordinator.selectEngine (state, 0, "hme"));
    ASSERT_TRUE (coordinator.setOscLiveEnabled (state, 0, true));
    EXPECT_TRUE (coordinator.isTicking());
    host.runBlock (64);

    coordinator.selectEngine (state, 0, "forge.classic_saw");
    // The countdown goes 192, 128, 64, 0 over three blocks and the fourth retires the old
    // instance, so six are enough.
    for (int b = 0; b < 6; ++b)
        host.runBlock (64); // taken over, faded out and retired
    EXPECT_NE (coordinator.getOutput (0).instance, nullptr);

    // JUCE timer callbacks arrive on the message thread, so the loop has to be run for the timer
    // to stop itself. It stops after a number of idle ticks; the four extra intervals allow for
    // the clean-up and for late ticks.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (RdnaCoordinator::kTimerIntervalMs * (RdnaCoordinator::kIdleTicksBeforeStop + 4));
    EXPECT_FALSE (coordinator.isTicking()) << "everything handed over and given back";
}

TEST_F (RdnaCoordinatorTest, BlocksAreCutAtTheRuntimesHopBoundaries)
{
    coordinator.prepare (48000.0, 512);
    ASSERT_TRUE (coordinator.setOscLiveEnabled (state, 0, true));

    // 100 samples first, so the next block starts at position 100.
    host.runBlock (100);
    ASSERT_TRUE (coordinator.isHopAlignedRendering());
    ASSERT_EQ (coordinator.getSamplePosition(), 100u);

    // From here the steps of one block are driven by hand so that each cut can be seen: controls
    // once, then length, render and finish for each piece, and finishBlock at the end.
    coordinator.processControls (512, false, nullptr, 48, false, false);
    std::vector<int> cuts;

    for (int p = 0; p < 512;)
    {
        const auto m = coordinator.nextSubBlockLength (512 - p);
        coordinator.renderEngines (p, false);
        // Each piece publishes its offset within the block, so the voices can tell which samples
        // the material belongs to.
        EXPECT_EQ (coordinator.getOutput (0).blockOffset, p);
        EXPECT_NE (coordinator.getOutput (0).material, nullptr);
        coordinator.finishSubBlock (m);
        cuts.push_back (m);
        p += m;
    }

    coordinator.finishBlock (512);
    // Position 100 is 156 short of the boundary at 256. A whole hop follows, and 100 samples
    // remain of the 512.
    EXPECT_EQ (cuts, (std::vector<int> { 156, 256, 100 }));
    // 100 + 512: the block is counted once, although both finishSubBlock and finishBlock were
    // called.
    EXPECT_EQ (coordinator.getSamplePosition(), 612u);

    // Without a material engine the block is not cut and the position grows by the block.
    ASSERT_TRUE (coordinator.selectEngine (state, 0, "hme"));
    host.runBlock (512);
    host.runBlock (512);
    EXPECT_FALSE (coordinator.isHopAlignedRendering());
    EXPECT_EQ (coordinator.getSamplePosition(), 612u + 1024u);
}

TEST_F (RdnaCoordinatorTest, DestinationsAreNamedAfterTheEnginesControls)
{
    ASSERT_TRUE (coordinator.selectEngine (state, 0, "hme"));
    EXPECT_EQ (coordinator.forgeLiveDestinationName (state, 1), "DIVER UROR A / Density");
    EXPECT_EQ (coordinator.forgeLiveDestinationName (state, 16), "DIVER UROR A / P16 (unused)");
    // Destinations 1 to 24 belong to oscillator A and 25 to 48 to B, so 30 is B's sixth. B has no
    // engine yet, which makes it unused.
    EXPECT_EQ (coordinator.forgeLiveDestinationName (state, 30), "DIVER UROR B / P06 (unused)");
    EXPECT_EQ (coordinator.forgeLiveDestinationName (state, 0), "");
    EXPECT_EQ (coordinator.forgeLiveDestinationName (state, 49), "");
    // The control index is zero-based, unlike the destination: 14 is the last of the 15 controls,
    // 15 is past the engine's own, and 24 is past the bound range.
    EXPECT_EQ (coordinator.getForgeLiveControlSpec (state, 0, 14)->id, "hme.seed");
    EXPECT_EQ (coordinator.getForgeLiveControlSpec (state, 0, 15), nullptr);
    EXPECT_EQ (coordinator.getForgeLiveControlSpec (state, 0, 24), nullptr);

    ASSERT_TRUE (coordinator.selectEngine (state, 1, "forge.classic_saw"));
    // Velocity and the amplitude envelope stand for sources that differ from voice to voice, the
    // LFO for the global ones.
    constexpr int velocity = 13, lfo1 = 1, ampEnv = 5;

    // A per-voice source can reach a control only where each voice can apply it. The material of a
    // material engine is shared, so its controls refuse such sources, while a native-voice engine
    // accepts them. Destination 60 lies outside the 48 and still follows the source rule: the LFO
    // passes and velocity does not.
    const struct
    {
        int destination, source;
        bool modulatable;
    } cases[] = {
        { 1, velocity, true },   // hme density: a material control of a native-voice engine
        { 13, velocity, false }, // hme normMode: structural
        { 16, velocity, false }, // no such control
        { 25, velocity, true },  // the saw's position: render-time
        { 26, ampEnv, false },   // its level compensation: a material control of a material engine
        { 26, lfo1, true },      // global sources may drive everything
        { 60, lfo1, true },
        { 60, velocity, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (coordinator.isForgeLiveDestinationModulatable (state, c.destination, c.source), c.modulatable)
            << c.destination << " from " << c.source;
}

TEST_F (RdnaCoordinatorTest, PanelValuesComeFromTheParametersWithoutModulation)
{
    // Neither prepare nor a block has run in this test: the values are worked out from the state
    // and the parameters alone.
    EXPECT_EQ (coordinator.getOscControlValues (state, 0).count, 0) << "no engine";
    ASSERT_TRUE (coordinator.selectEngine (state, 0, "forge.chaos_core_donor"));
    host.set (flId (0, 2), 1.0f); // attractor model: the last choice
    host.set ("OSC1_MUTATE_AMOUNT", 0.5f);

    const auto values = coordinator.getOscControlValues (state, 0);
    EXPECT_EQ (values.count, 9);
    // A choice control yields the index of its choice, so normalised 1 gives 2, the last of three.
    EXPECT_EQ (values.values[2], 2.0f);
    EXPECT_NE (values.mutation.apply, nullptr);
}
} // namespace
} // namespace obfl
