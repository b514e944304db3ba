// Modulation routed to an EQ instance's band: it sounds only while the route
// is bound to the instance live in its lane, follows the instance when it
// moves, goes when the instance is removed, and a host restore rebinds every
// EQ's analyser slot under the registry's new generation.
#include "support/ProcessorFixture.h"

#include "support/EditorSpyFactory.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"

#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/modules/OmbrixEQ.h"

#include <cmath>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace
{
// Destinations count from 1. A value of 0 in MOD1_OEQ_DST means none, which is what removing the
// instance leaves behind.
constexpr int kBandThreeGain = 13; // band 3, parameter 2 (gain): (3 - 1) * 5 + 2 + 1

class OeqRouting : public ProcessorFixture
{
protected:
    /** An EQ module on the lane, and its instance, as the FX page inserts one. */
    juce::String addEq (int position, int lane)
    {
        auto& engine = *processor->getFxRack().getFxEngine();
        // The engine's module and the rack's instance are made in two steps, for the same position
        // and lane. The module has to exist first, because the analyser binding below dereferences
        // what findOeqAtLane returns for that lane.
        EXPECT_FALSE (engine.addModuleAt (position, "OmbrixEQ", lane).isEmpty());
        const auto id = processor->getFxRack().insertOeqInstance (position, lane);
        // These are EXPECTs because the helper returns a value, and gtest's ASSERT macros work
        // only in functions returning void.
        EXPECT_FALSE (id.isEmpty());
        EXPECT_TRUE (processor->getFxRack().bindOeqAnalyzerForPanel (*engine.findOeqAtLane ("OmbrixEQ", lane), id));
        return id;
    }

    /** Macro 1 at full scale into band 3's gain of the instance, as the modulation editor publishes it. */
    bool routeMacroToBandThreeGain (const juce::String& instanceId)
    {
        setParameter ("MACRO1", 1.0f);
        setParameter ("MOD1_SRC", 16.0f);
        setParameter ("MOD1_DEPTH", 1.0f);
        setParameter ("MOD1_OEQ_DST", (float) kBandThreeGain);
        // Any earlier binding of route 0 is dropped before the new one is made. The parameters
        // alone do not make the route act: the first test clears the binding, leaves them set and
        // finds the gain back at 0 dB.
        processor->getModulationRoutes().clearModRouteLaneBinding (0);
        return processor->getModulationRoutes().bindModRouteToLaneTarget (0, instanceId);
    }

    /** Output energy of a held note over a few blocks, and band 3's live gain in the lane's EQ. */
    std::pair<double, float> play (int lane)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.9f), 0);
        render (midi);
        double energy = 0.0;

        // The first six blocks let the note and the gain settle and are not counted. The energy is
        // summed over the last six, across all channels.
        for (int block = 0; block < 12; ++block)
        {
            render();

            if (block >= 6)
                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        energy += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
        }

        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        render (off);

        // The tail dies away over these blocks, so the next call starts from near silence and the
        // energies of two calls can be compared.
        for (int block = 0; block < 20; ++block)
            render();

        // Bands count from 0 here, so index 2 is band 3. The gain is read after the tail, while
        // the macro still stands at its value, and a lane without an EQ gives 0 dB.
        const auto* eq = processor->getFxRack().getFxEngine()->findOeqAtLane ("OmbrixEQ", lane);
        return { energy, eq != nullptr ? eq->getLiveBand (2).gainDb : 0.0f };
    }

    FxLaneRegistry::FxRouteBindingView routeView (int index)
    {
        FxLaneRegistry::ReaderCopies copies;
        return processor->getFxRack().getFxLaneRegistry().readRouteBinding (index, copies);
    }
};
} // namespace

TEST_F (OeqRouting, ARouteMovesItsBandOnlyWhileItIsBound)
{
    const auto id = addEq (0, 2);
    // The unrouted sound is the yardstick for both later comparisons, so its energy must be above
    // zero for the ratios to mean anything.
    const auto [dryEnergy, dryGain] = play (2);
    EXPECT_NEAR (dryGain, 0.0f, 1.0e-3f);
    ASSERT_GT (dryEnergy, 0.0);

    ASSERT_TRUE (routeMacroToBandThreeGain (id));
    EXPECT_TRUE (routeView (0).targetLive);
    const auto [boundEnergy, boundGain] = play (2);
    // About 24 dB is a factor of 16 in amplitude, but only around 1 kHz. The fundamental of C4
    // lies near 262 Hz, well below the boost, so the whole sound is asked for no more than twice
    // the energy.
    EXPECT_GT (boundGain, 20.0f);
    EXPECT_GT (boundEnergy, 2.0 * dryEnergy); // a 1 kHz boost of about 24 dB under a held C4

    // Only the binding goes. Source, depth and destination stay set, which shows that the binding
    // decides whether the band moves.
    processor->getModulationRoutes().clearModRouteLaneBinding (0);
    EXPECT_FALSE (routeView (0).targetLive);
    const auto [clearedEnergy, clearedGain] = play (2);
    EXPECT_NEAR (clearedGain, 0.0f, 1.0e-3f);
    EXPECT_NEAR (clearedEnergy, dryEnergy, 0.05 * dryEnergy);
    EXPECT_EQ ((int) processor->parameters.state.getProperty ("MOD1_LANE"), 2); // the lane stays
}

TEST_F (OeqRouting, TheRouteFollowsItsInstanceAndGoesWithIt)
{
    const auto id = addEq (0, 2);
    ASSERT_TRUE (routeMacroToBandThreeGain (id));

    // The instance goes to position 0 on lane 5. The route is not bound again by the test: the
    // move itself must carry the state property, the registry's view and the analyser slot along.
    ASSERT_TRUE (processor->getFxRack().moveOeqInstance (id, 0, 5));
    EXPECT_EQ ((int) processor->parameters.state.getProperty ("MOD1_LANE"), 5);
    EXPECT_EQ (routeView (0).values.lane, 5);
    EXPECT_TRUE (routeView (0).targetLive);

    // The slot starts at -1, which no lane uses, so a call that failed to fill it in would show.
    int slot = -1;
    std::uint64_t owner = 0, token = 0;
    ASSERT_TRUE (processor->getFxRack().resolveOeqAnalyzerSlot (id, slot, owner, token));
    EXPECT_EQ (slot, 5);
    // The slot number is the lane. Owner and token identify the binding, and the same pair must no
    // longer match the lane the instance left.
    EXPECT_TRUE (processor->getFxRack().getEqAnalyzer().isSlotBoundTo (5, owner, token));
    EXPECT_FALSE (processor->getFxRack().getEqAnalyzer().isSlotBoundTo (2, owner, token));

    ASSERT_TRUE (processor->getFxRack().removeOeqInstance (id));
    EXPECT_FALSE (processor->parameters.state.hasProperty ("MOD1_OEQ_INSTANCE_ID"));
    EXPECT_EQ (std::lround (processor->parameters.getRawParameterValue ("MOD1_OEQ_DST")->load()), 0);
    EXPECT_FALSE (routeView (0).values.resolved);
    // Owner and token still hold the pair from before the removal, so this asks whether the old
    // binding survives. The slot can no longer be resolved afterwards, and a second removal
    // reports false.
    EXPECT_FALSE (processor->getFxRack().getEqAnalyzer().isSlotBoundTo (5, owner, token));
    EXPECT_FALSE (processor->getFxRack().resolveOeqAnalyzerSlot (id, slot, owner, token));
    EXPECT_FALSE (processor->getFxRack().removeOeqInstance (id));
}

TEST_F (OeqRouting, TheEqPanelsOfBothLanesFollowAMovedInstance)
{
    const auto id = addEq (0, 2);
    OMBRIX::Testing::GuiHarness gui;
    OMBRIX::Testing::EditorSpyFactory spies;
    auto editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor, spies);
    OMBRIX::UI::SliderAttachmentList sliders;
    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;
    auto& rack = processor->getFxRack();
    auto& analyzer = rack.getEqAnalyzer();
    {
        // Each panel is fixed to one lane, 2 or 5, and shows whichever instance lives there. Both
        // are open at once, so the move must empty one and fill the other.
        Vavavovuz::VavavovuzOmbrixEQPanel from (*editor, editor->getActivityClock(), &rack, processor->parameters, 2, sliders, combos, buttons);
        Vavavovuz::VavavovuzOmbrixEQPanel to (*editor, editor->getActivityClock(), &rack, processor->parameters, 5, sliders, combos, buttons);
        for (auto* panel : { &from, &to })
        {
            panel->setSize (220, 320);
            panel->setAnalyzerEnabled (true);
            gui.show (*panel);
        }
        from.tick();
        to.tick();
        EXPECT_EQ (from.getInstanceId(), id);
        EXPECT_TRUE (to.getInstanceId().isEmpty());
        EXPECT_TRUE (analyzer.isSlotActive (2));

        ASSERT_TRUE (rack.moveOeqInstance (id, 0, 5));
        // The panels are checked only after a tick each, since that is where they take up the
        // changed lane.
        from.tick();
        to.tick();
        EXPECT_TRUE (from.getInstanceId().isEmpty());
        EXPECT_EQ (to.getInstanceId(), id);
        int addressed = 0, cleared = 0;
        // Six bands of five knobs make 30. A knob's destination depends only on its place: band
        // index 2 and knob 2 give 5 * 2 + 2 + 1 = 13, the same value as kBandThreeGain.
        for (int band = 0; band < 6; ++band)
            for (int k = 0; k < 5; ++k)
            {
                addressed += to.getBand (band).knobs()[(size_t) k]->getOeqInstanceId() == id ? 1 : 0;
                cleared += from.getBand (band).knobs()[(size_t) k]->getOeqInstanceId().isEmpty() ? 1 : 0;
                EXPECT_EQ (to.getBand (band).knobs()[(size_t) k]->getOeqDestination(), 5 * band + k + 1);
            }
        EXPECT_EQ (addressed, 30);
        EXPECT_EQ (cleared, 30);
        EXPECT_FALSE (analyzer.isSlotActive (2)) << "the old slot is off";
        EXPECT_TRUE (analyzer.isSlotActive (5)) << "the new slot follows the switch of the panel that shows it";

        gui.hide (from);
        gui.hide (to);
        // The attachments refer to controls inside the panels, so they must go before the panels
        // are destroyed at the end of this block.
        sliders.clear();
        combos.clear();
        buttons.clear();
    }
    EXPECT_EQ (analyzer.getSlotVisibleCount (5), 0) << "a panel going switches its instance's slot off";
    editor.reset();
}

TEST_F (OeqRouting, InsertingRefusesATakenLaneAndAFullChain)
{
    // A ValueTree is a handle to shared data, so appending to this one changes the processor's own
    // state.
    auto chain = processor->parameters.state.getChildWithName ("VavavovuzChain");
    juce::ValueTree distortion ("Slot");
    distortion.setProperty ("type", "Distortion", nullptr);
    distortion.setProperty ("namespaceLane", 3, nullptr);
    chain.appendChild (distortion, nullptr);

    // A lane counts as taken whatever kind of module sits on it. The refusal returns an empty id
    // and leaves the chain as it was.
    EXPECT_TRUE (processor->getFxRack().insertOeqInstance (0, 3).isEmpty());
    EXPECT_EQ (chain.getNumChildren(), 1);

    // A position outside the chain is clamped: -3 becomes the front, and 99 below becomes the end.
    const auto first = processor->getFxRack().insertOeqInstance (-3, 4);
    // The id is a UUID written as 32 characters without dashes, so the version digit is at index
    // 12 and the variant digit at index 16. The ASSERT guards those reads.
    ASSERT_EQ (first.length(), 32);
    EXPECT_EQ (chain.getChild (0)["oeqInstanceId"].toString(), first);
    EXPECT_EQ (first.substring (12, 13), "4"); // version 4
    EXPECT_TRUE (juce::String ("89ab").containsChar (first[16]));
    EXPECT_FALSE (processor->getFxRack().insertOeqInstance (0, 8).isNotEmpty());

    const auto last = processor->getFxRack().insertOeqInstance (99, 6);
    EXPECT_EQ (chain.getChild (chain.getNumChildren() - 1)["oeqInstanceId"].toString(), last);
}

TEST_F (OeqRouting, AHostRestoreRebindsEveryAnalyserSlot)
{
    const auto onTwo = addEq (0, 2);
    const auto onFive = addEq (1, 5);
    // The route goes to the second EQ, so the restore has to find the right instance and not just
    // the first one.
    ASSERT_TRUE (routeMacroToBandThreeGain (onFive));

    juce::MemoryBlock blob;
    processor->getStateInformation (blob);

    TarnwickAudioProcessor restored;
    restored.prepareToPlay (kRate, kBlock);
    restored.setStateInformation (blob.getData(), (int) blob.getSize());

    for (const auto& [id, lane] : { std::pair { onTwo, 2 }, std::pair { onFive, 5 } })
    {
        int slot = -1;
        std::uint64_t owner = 0, token = 0;
        ASSERT_TRUE (restored.getFxRack().resolveOeqAnalyzerSlot (id, slot, owner, token)) << lane;
        EXPECT_EQ (slot, lane);
        // The token is the registry's generation after the restore, so a binding made under an
        // earlier generation would not match.
        EXPECT_EQ (token, restored.getFxRack().getFxLaneRegistry().getCurrentGeneration());
        EXPECT_TRUE (restored.getFxRack().getEqAnalyzer().isSlotBoundTo (lane, owner, token));
        EXPECT_EQ (restored.getFxRack().getEqAnalyzer().getSlotVisibleCount (lane), 0);

        // The EQ in the engine must carry the same slot, owner and token that the rack resolves,
        // or the two sides would disagree about who owns the slot.
        const auto binding = restored.getFxRack().getFxEngine()->findOeqAtLane ("OmbrixEQ", lane)->getAnalyserBinding();
        EXPECT_EQ (binding.slot, lane);
        EXPECT_EQ (binding.owner, owner);
        EXPECT_EQ (binding.token, token);
    }

    FxLaneRegistry::ReaderCopies copies;
    const auto route = restored.getFxRack().getFxLaneRegistry().readRouteBinding (0, copies);
    EXPECT_TRUE (route.targetLive);
    EXPECT_EQ (route.values.lane, 5);
    EXPECT_EQ (restored.parameters.state.getProperty ("MOD1_DISPLAY").toString(), "OMBRIX EQ / B3 / OEQ_B3_GAIN");
    // This processor was prepared by the test and not by the fixture, so the test releases it too.
    restored.releaseResources();
}
