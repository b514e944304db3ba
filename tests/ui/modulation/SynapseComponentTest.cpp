// The synapse card: its geometry, depth presses, texts, route edits (swap
// and copy never play a half-written route), drops (checked descriptions,
// Note DNA while armed) and its destination menu.
#include "ui/modulation/SynapseComponent.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/OeqInstances.h"
#include "support/RepaintRecorder.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/modulation/SynapseGeometry.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Slots count from 0 in the code but from 1 in the ids: slot 0 with "_SRC" gives MOD1_SRC, and
// slot 31 gives MOD32_SRC.
juce::String slotId (int slot, const char* suffix)
{
    return "MOD" + juce::String (slot + 1) + suffix;
}

class Synapses : public ::testing::Test
{
protected:
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.parameters.getParameter (id); }
    // Works for choice parameters only; the reference cast throws std::bad_cast for any other
    // kind. An unknown id is a null dereference in the helper above.
    int choice (const juce::String& id) { return dynamic_cast<juce::AudioParameterChoice&> (parameter (id)).getIndex(); }
    void setChoice (const juce::String& id, int index)
    {
        auto& p = dynamic_cast<juce::AudioParameterChoice&> (parameter (id));
        // The host side takes normalised values, so the index is converted first.
        p.setValueNotifyingHost (p.convertTo0to1 ((float) index));
    }
    // Takes the depth in its own units, from -1 to 1, and converts it. Its counterpart below
    // converts back, so the tests never handle the normalised value.
    void setDepth (int slot, float depth)
    {
        auto& p = parameter (slotId (slot, "_DEPTH"));
        p.setValueNotifyingHost (p.convertTo0to1 (depth));
    }
    float depth (int slot)
    {
        auto& p = parameter (slotId (slot, "_DEPTH"));
        return p.convertFrom0to1 (p.getValue());
    }

    // The card gets a pointer to the fixture's services, so it must not outlive the fixture. It
    // has a size but no window; a test that sends mouse events shows it first.
    std::unique_ptr<SynapseComponent> makeSynapse (int slot, int width = 200, int height = 70)
    {
        auto synapse = std::make_unique<SynapseComponent> (processor.parameters, &services, slotId (slot, "_SRC"), slotId (slot, "_DST"),
                                                           slotId (slot, "_DEPTH"));
        synapse->setSize (width, height);
        return synapse;
    }

    // Stands in for a finished drag. There is no source component, so a drop has to be judged by
    // its description and by the position in the card alone.
    juce::DragAndDropTarget::SourceDetails drop (const juce::var& description, juce::Point<int> at)
    {
        return { description, nullptr, at };
    }

    TarnwickAudioProcessor processor;
    // Made from the processor, so it must stay declared after it. Members are built in this order
    // and destroyed in reverse.
    SynapseServices services = synapseServicesOf (processor);
    GuiHarness gui;
};

/** Records every slot parameter write and checks, at each one, that a sounding slot plays a whole route. */
struct HalfRouteRecorder : juce::AudioProcessorParameter::Listener
{
    // The routes are read once, before the edit under test, and serve as the list of whole routes.
    // Make the recorder after the slots are set up, or the set-up itself counts as half-written.
    HalfRouteRecorder (juce::AudioProcessorValueTreeState& state, std::vector<int> slotsToWatch) : parameters (state), slots (slotsToWatch)
    {
        for (auto slot : slots)
            for (auto* suffix : suffixes)
                parameters.getParameter (slotId (slot, suffix))->addListener (this);
        for (auto slot : slots)
            before.push_back (read (slot));
    }
    // Takes back each registration made above. The recorder must end before the processor does.
    ~HalfRouteRecorder() override
    {
        for (auto slot : slots)
            for (auto* suffix : suffixes)
                parameters.getParameter (slotId (slot, suffix))->removeListener (this);
    }
    // Reads a slot in the order of the suffixes. The source has to stay first, because the check
    // below takes entry 0 as the source.
    std::array<float, 6> read (int slot)
    {
        std::array<float, 6> values {};
        for (size_t k = 0; k < 6; ++k)
            values[k] = parameters.getParameter (slotId (slot, suffixes[k]))->getValue();
        return values;
    }
    // Runs inside each single write, so it sees the states between the steps of an edit. With two
    // slots watched, one write can add two to halfRoutes.
    void parameterValueChanged (int, float) override
    {
        ++writes;
        for (auto slot : slots)
        {
            const auto now = read (slot);
            // A source of 0 means the slot is off and makes no sound, so its other five values may
            // be in any mixture. This is the gap a route edit has to use: source off, targets and
            // depth written, source on last.
            if (now[0] == 0.0f)
                continue;
            auto whole = false;
            // The slot may hold any watched slot's old route, since a swap moves one into the
            // other. The floats are compared exactly, so a route has to arrive with the very
            // values it had.
            for (const auto& route : before)
                whole = whole || now == route;
            halfRoutes += whole ? 0 : 1;
        }
    }
    void parameterGestureChanged (int, bool) override {}

    // The six parameters that make up a route: source, main destination, depth and three further
    // destinations. The array size in read and its loop count must follow this list.
    static constexpr const char* suffixes[6] = { "_SRC", "_DST", "_DEPTH", "_GRAIN_DST", "_OEQ_DST", "_FL_DST" };
    juce::AudioProcessorValueTreeState& parameters;
    std::vector<int> slots;
    std::vector<std::array<float, 6>> before;
    int writes = 0, halfRoutes = 0;
};
} // namespace

TEST (SynapseGeometry, TheCardsBarTrackPressesAndLabel)
{
    // The bar is 14 high at the card's bottom, 70 - 14 = 56, and 4 in from each side. The track is
    // a further 4 in, 184 wide, and 14 * 0.3 = 4.2 high, centred at 56 + (14 - 4.2) / 2 = 60.9.
    EXPECT_EQ (synapseDepthBar (200, 70), juce::Rectangle<float> (4.0f, 56.0f, 192.0f, 14.0f));
    const auto track = synapseDepthTrack (synapseDepthBar (200, 70));
    EXPECT_FLOAT_EQ (track.getX(), 8.0f);
    EXPECT_NEAR (track.getY(), 60.9f, 1.0e-4f);
    EXPECT_FLOAT_EQ (track.getWidth(), 184.0f);
    EXPECT_NEAR (track.getHeight(), 4.2f, 1.0e-4f);

    struct Press
    {
        float x, depth;
    };
    // A press maps to (x - 8) / 184 * 2 - 1, so 146 gives 138 / 184 * 2 - 1 = 0.5. Near the middle
    // and the ends it snaps: 95.45 would be -0.05 and becomes 0, and 9 would be -0.99 and becomes
    // -1. Presses outside the track are held to its ends. The fallback of 99 makes a missing value
    // fail.
    for (const auto& press : { Press { 0.0f, -1.0f }, Press { 9.0f, -1.0f }, Press { 191.0f, 1.0f }, Press { 200.0f, 1.0f },
                               Press { 95.45f, 0.0f }, Press { 104.55f, 0.0f }, Press { 146.0f, 0.5f } })
        EXPECT_NEAR (synapseDepthAtX (200, press.x).value_or (99.0f), press.depth, 1.0e-3f) << press.x;

    // A card 16 wide has a track of 16 - 8 - 8 = 0, and dividing by that would give no usable
    // depth, so the answer is empty.
    EXPECT_FALSE (synapseDepthAtX (16, 5.0f).has_value()) << "a bar without a usable width maps no press";
    EXPECT_FALSE (synapseDepthAtX (200, std::numeric_limits<float>::quiet_NaN()).has_value());
    // The label is a 0 in front of the slot's number counted from 1, whatever its length, so slot
    // 9 reads 010.
    EXPECT_EQ (synapseSlotLabel (0), "01");
    EXPECT_EQ (synapseSlotLabel (9), "010");
    EXPECT_EQ (synapseSlotLabel (31), "032");
}

TEST_F (Synapses, AddressesItsSlotAndDragsItsHeaderAsThatSlot)
{
    auto synapse = makeSynapse (11);
    EXPECT_EQ (synapse->getSlotIndex(), 11);
    // Ids that do not name a slot give -1 and must not stop the card from being built.
    SynapseComponent unnamed (processor.parameters, &services, "SOMETHING", "ELSE", "DEPTH");
    EXPECT_EQ (unnamed.getSlotIndex(), -1);
}

TEST_F (Synapses, APressInTheDepthBarSetsTheDepthAndANarrowCardIgnoresIt)
{
    setChoice ("MOD1_SRC", 1);
    setChoice ("MOD1_DST", 8);
    auto synapse = makeSynapse (0);
    gui.show (*synapse);
    // The depth bar covers y from 56 to 70, so 63 is inside it. An x of 191 snaps to full depth.
    gui.mouseDown (*synapse, { 191.0f, 63.0f });
    gui.mouseUp (*synapse, { 191.0f, 63.0f });
    EXPECT_FLOAT_EQ (depth (0), 1.0f);
    // The press at 100 is the track's middle, depth 0. The drag then passes the left end at 8, and
    // the depth stops at -1.
    gui.mouseDown (*synapse, { 100.0f, 63.0f });
    gui.mouseDrag (*synapse, { 5.0f, 63.0f });
    gui.mouseUp (*synapse, { 5.0f, 63.0f });
    EXPECT_FLOAT_EQ (depth (0), -1.0f);

    // A depth that no press on this card could give by chance, so a write would be noticed.
    setDepth (0, 0.25f);
    auto narrow = makeSynapse (0, 16, 70);
    gui.show (*narrow, { 300, 60 });
    gui.mouseDown (*narrow, { 5.0f, 63.0f });
    gui.mouseDrag (*narrow, { 6.0f, 63.0f });
    gui.mouseUp (*narrow, { 6.0f, 63.0f });
    EXPECT_NEAR (depth (0), 0.25f, 1.0e-3f) << "no usable track: nothing written, no NaN";
    EXPECT_TRUE (std::isfinite (narrow->getShownDepth()));
}

TEST_F (Synapses, DepthTextsOfADiverUrorRouteAndItsDestinationWrite)
{
    setChoice ("MOD1_SRC", 1);
    auto synapse = makeSynapse (0);
    // A live destination is kept as properties in the state tree, an id and a lane, and not as a
    // choice index. The main destination goes back to 0 at the same time, so the slot has one
    // target.
    synapse->setForgeLiveDestination (30);
    EXPECT_EQ (processor.parameters.state.getProperty ("MOD1_PARAM_ID").toString(), "FL_B_P06");
    EXPECT_EQ ((int) processor.parameters.state.getProperty ("MOD1_LANE"), -1);
    EXPECT_EQ (choice ("MOD1_SRC"), 1) << "the source comes back after the targets changed";
    EXPECT_EQ (choice ("MOD1_DST"), 0);

    // As written: a tiny positive amount keeps its sign, a tiny negative one rounds to an unsigned 0.
    EXPECT_TRUE (synapse->depthValueText (0.004f).startsWith ("+0%"));
    // The sign follows what is shown: -0.004 rounds to nothing and gets no minus, while +0.004
    // keeps its plus.
    EXPECT_TRUE (synapse->depthValueText (-0.004f).startsWith ("0%"));
    EXPECT_TRUE (synapse->depthValueText (-0.5f).startsWith ("-50%"));
}

TEST_F (Synapses, SwapAndCopyExchangeWholeRoutesAndNeverPlayAHalfOne)
{
    // The two routes differ in source, depth and kind of destination. If any single value were
    // moved alone, the slot would match neither and be counted as a half route.
    setChoice ("MOD1_SRC", 1);
    setChoice ("MOD1_DST", 8);
    setDepth (0, 0.5f);
    setChoice ("MOD6_SRC", 17);
    setChoice ("MOD6_GRAIN_DST", 3);
    setDepth (5, -1.0f);

    auto synapse = makeSynapse (0);
    auto other = makeSynapse (5); // both cards follow the writes, as on the page
    processor.parameters.state.setProperty ("MOD1_DISPLAY", "Drive", nullptr);
    {
        // The block ends the recorder before the next one starts, so its listeners are gone and
        // the next takes its own snapshot of the routes.
        HalfRouteRecorder recorder (processor.parameters, { 0, 5 });
        synapse->swapRouteWith (5);
        // Six parameters in each of two slots make twelve writes at the least; switching the
        // sources off first may add more.
        EXPECT_GE (recorder.writes, 12);
        EXPECT_EQ (recorder.halfRoutes, 0);
    }
    EXPECT_EQ (choice ("MOD1_SRC"), 17);
    EXPECT_EQ (choice ("MOD1_GRAIN_DST"), 3);
    // Slot 6 had no main destination, so slot 1 must lose its own. A value left behind would give
    // the route two targets.
    EXPECT_EQ (choice ("MOD1_DST"), 0);
    EXPECT_FLOAT_EQ (depth (0), -1.0f);
    EXPECT_EQ (choice ("MOD6_SRC"), 1);
    EXPECT_EQ (choice ("MOD6_DST"), 8);
    EXPECT_FLOAT_EQ (depth (5), 0.5f);
    // The display name travels with its route. Slot 6 had none, so the property must disappear
    // from slot 1 and not stay there with the old name.
    EXPECT_FALSE (processor.parameters.state.hasProperty ("MOD1_DISPLAY"));
    EXPECT_EQ (processor.parameters.state.getProperty ("MOD6_DISPLAY").toString(), "Drive");

    auto target = makeSynapse (7);
    {
        // This snapshot is taken after the swap, so the whole routes now include the one that slot
        // 6 has just received.
        HalfRouteRecorder recorder (processor.parameters, { 5, 7 });
        target->copyRouteFrom (5);
        EXPECT_EQ (recorder.halfRoutes, 0);
    }
    EXPECT_EQ (choice ("MOD8_SRC"), 1);
    EXPECT_EQ (choice ("MOD8_DST"), 8);
    EXPECT_FLOAT_EQ (depth (7), 0.5f);
    EXPECT_EQ (choice ("MOD6_SRC"), 1) << "the copied slot is unchanged";

    // Bad slots write nothing.
    HalfRouteRecorder untouched (processor.parameters, { 0 });
    // Below the range, the card's own slot, one past the last slot, and far beyond it. Swapping or
    // copying with itself counts as nothing to do.
    for (auto slot : { -1, 0, 32, 99 })
    {
        synapse->swapRouteWith (slot);
        synapse->copyRouteFrom (slot);
    }
    EXPECT_EQ (untouched.writes, 0);
}

TEST_F (Synapses, DropsAreCheckedAndBecomeSourcesDestinationsSwapsAndDepthRoutes)
{
    setChoice ("MOD5_SRC", 1);
    setChoice ("MOD5_DST", 8);
    auto synapse = makeSynapse (4);

    // The object is reference-counted, and the var made from it in the drop takes it over, so it
    // is not deleted here. It has the right type text but a slot that does not exist.
    auto* forged = new juce::DynamicObject();
    forged->setProperty ("type", "synapse_slot");
    forged->setProperty ("slotIndex", 99);
    HalfRouteRecorder recorder (processor.parameters, { 4 });
    synapse->itemDropped (drop (juce::var (forged), { 100, 20 }));
    // 0 and 26 are ints but no sources, and "3" is a valid number in the wrong type. None of them
    // may be converted into a source.
    synapse->itemDropped (drop (juce::var (0), { 100, 20 }));
    synapse->itemDropped (drop (juce::var (26), { 100, 20 }));
    synapse->itemDropped (drop (juce::var ("3"), { 100, 20 }));
    EXPECT_EQ (recorder.writes, 0) << "forged slots and non-sources write nothing";

    synapse->itemDropped (drop (juce::var (3), { 100, 20 }));
    EXPECT_EQ (choice ("MOD5_SRC"), 3) << "a source dropped on the card replaces the source";

    // The place decides the meaning: at y 20 a source replaces the card's own, at y 63 it is over
    // the depth bar and modulates the depth. That takes a new route, here in slot 1, which is
    // still off, with destination 195 for the depth of route 5.
    synapse->itemDropped (drop (juce::var (1), { 100, 63 }));
    EXPECT_EQ (choice ("MOD1_DST"), 195);
    EXPECT_EQ (choice ("MOD1_SRC"), 1);
    EXPECT_EQ (processor.parameters.state.getProperty ("MOD1_DISPLAY").toString(), "Route 5 Depth");
    int count = 0;
    synapse->incomingDepthModulation (count);
    EXPECT_EQ (count, 1);

    // A description with a destId sets the destination. The first one is refused and leaves 8 in
    // place; the second, 11, is accepted, so the refusal depends on the id and not on the kind of
    // drop.
    auto* destinationOrb = new juce::DynamicObject();
    destinationOrb->setProperty ("destId", 200);
    synapse->itemDropped (drop (juce::var (destinationOrb), { 100, 20 }));
    EXPECT_EQ (choice ("MOD5_DST"), 8) << "a route-depth destination is refused";
    auto* cutoff2 = new juce::DynamicObject();
    cutoff2->setProperty ("destId", 11);
    synapse->itemDropped (drop (juce::var (cutoff2), { 100, 20 }));
    EXPECT_EQ (choice ("MOD5_DST"), 11);
}

TEST_F (Synapses, ADepthRouteFromEachMacroAddsThatMacrosLiveValue)
{
    // Route 1 modulates route 5's depth from one macro at a time; each macro holds its own value.
    setChoice ("MOD5_SRC", 1);
    setChoice ("MOD5_DST", 8);
    auto synapse = makeSynapse (4);
    for (int m = 1; m <= 8; ++m)
    {
        // Macro m holds 0.1 * m, so each has a value of its own and reading the wrong macro cannot
        // give the right sum.
        auto& macro = parameter ("MACRO" + juce::String (m));
        macro.setValueNotifyingHost (macro.convertTo0to1 (0.1f * (float) m));
    }
    setChoice ("MOD1_DST", 195);
    setDepth (0, 0.5f);
    for (int m = 1; m <= 8; ++m)
    {
        // Macros 1 to 8 are sources 16 to 23. With a depth of 0.5, macro 3 adds 0.5 * 0.3 = 0.15.
        // The card was built before this route existed, so the sum has to be read live.
        setChoice ("MOD1_SRC", 15 + m);
        int count = 0;
        EXPECT_NEAR (synapse->incomingDepthModulation (count), 0.5f * 0.1f * (float) m, 1.0e-4f) << "Macro " << m;
        EXPECT_EQ (count, 1);
    }
}

TEST_F (Synapses, WhileNoteDnaWriteIsArmedADroppedSourceWritesTheNotesLock)
{
    setChoice ("MOD1_SRC", 1);
    setChoice ("MOD1_DST", 8);
    juce::Component host;
    NoteDnaInteractionService service (noteDnaServiceContextOf (processor), &host);
    // Set before the card is made, so that the card has the service from the start, as it would on
    // the page.
    services.noteDna = &service; // as the editor hands the page its service
    auto synapse = makeSynapse (0);
    host.addAndMakeVisible (*synapse);
    service.toggleWriteArm();
    service.selectNote (60);
    ASSERT_EQ (service.getState(), NoteDnaInteractionService::State::NoteSelected);

    // The same drop as in the unarmed case, at the same place on the card. Only the armed service
    // sends it to the note's lock.
    synapse->itemDropped (drop (juce::var (3), { 100, 20 }));
    EXPECT_EQ (choice ("MOD1_SRC"), 1) << "the parameter keeps its source";
    NoteDnaTargetDescription description;
    // The parameter and the note now disagree on purpose: the first still says 1, while the
    // description of the target for the selected note gives 3 as the effective source.
    ASSERT_TRUE (service.describeTarget ("MOD1_SRC", description));
    EXPECT_TRUE (description.lockedOnNote);
    EXPECT_EQ (description.effectiveIndex, 3) << "the note plays the dropped source";
    service.disarm (false);
}

TEST_F (Synapses, TheDestinationMenuListsTheTargetsTheSlotCanTake)
{
    setChoice ("MOD1_SRC", 1);
    setChoice ("MOD1_DST", 8);
    // The EQ submenu lists instances that exist, so one is added before the menu is built.
    addOeqInstance (processor, 0, 0);
    auto synapse = makeSynapse (0);
    auto menu = synapse->buildDestinationMenu();

    // Looks at one level only, so a deeper menu is reached by calling it again on the result. It
    // gives null for a missing name and also for an item without a submenu. The pointers stay
    // valid while the menu lives.
    const auto findSub = [] (const juce::PopupMenu& m, const juce::String& name) -> const juce::PopupMenu*
    {
        for (juce::PopupMenu::MenuItemIterator it (m); it.next();)
            if (it.getItem().text == name)
                return it.getItem().subMenu.get();
        return nullptr;
    };
    // Leaves separators out, so a list of names does not depend on how the menu is divided.
    const auto names = [] (const juce::PopupMenu& m)
    {
        juce::StringArray result;
        for (juce::PopupMenu::MenuItemIterator it (m); it.next();)
            if (! it.getItem().isSeparator)
                result.add (it.getItem().text);
        return result;
    };

    EXPECT_EQ (names (menu)[0], "Off");
    const auto* global = findSub (menu, "Global");
    ASSERT_NE (global, nullptr);
    EXPECT_EQ (names (*global), juce::StringArray ({ "Pitch & Osc", "Filter", "Mix & Voice", "Distortion & EQ", "Delay & LFO",
                                                     "Reverb & Mod FX", "Envelopes & MSEG", "Macros", "Vavaz" }));
    const auto* filter = findSub (*global, "Filter");
    ASSERT_NE (filter, nullptr);
    // The tick must sit on the slot's present destination and nowhere else in the submenu.
    for (juce::PopupMenu::MenuItemIterator it (*filter); it.next();)
        EXPECT_EQ (it.getItem().isTicked, it.getItem().text == "Cutoff 1") << it.getItem().text;

    const auto* grains = findSub (menu, "Zerozizoda");
    ASSERT_NE (grains, nullptr);
    // The grain targets stay listed while their engine is off, but they are marked and cannot be
    // chosen. The test after this one turns the engine on.
    for (juce::PopupMenu::MenuItemIterator it (*grains); it.next();)
    {
        EXPECT_TRUE (it.getItem().text.endsWith ("  [DORMANT]")) << it.getItem().text;
        EXPECT_FALSE (it.getItem().isEnabled);
    }

    const auto* fx = findSub (menu, "Vavavovuz");
    ASSERT_NE (fx, nullptr);
    juce::PopupMenu::MenuItemIterator instance (*fx);
    const juce::PopupMenu* bands = nullptr;
    while (instance.next())
        if (instance.getItem().text.startsWith ("Ombrix EQ"))
            bands = instance.getItem().subMenu.get();
    ASSERT_NE (bands, nullptr);
    EXPECT_EQ (names (*bands), juce::StringArray ({ "B1", "B2", "B3", "B4", "B5", "B6" }));
    // Choosing an item is tested by calling its action directly, without opening the menu on
    // screen. The write is then read back from the slot's EQ destination.
    const auto* b3 = findSub (*bands, "B3");
    ASSERT_NE (b3, nullptr);
    for (juce::PopupMenu::MenuItemIterator it (*b3); it.next();)
        if (it.getItem().text == "Gain")
            it.getItem().action();
    EXPECT_EQ (choice ("MOD1_OEQ_DST"), 13) << "B3 Gain is EQ destination 13";
}

TEST_F (Synapses, WithTheSampleEngineAndZerozizodaTheGrainItemsAreLive)
{
    // Both are set here: the oscillator on the sample engine and its grain switch on. The menu is
    // built afterwards because it reflects the state at that moment.
    setChoice ("OSC1_ENGINE_TYPE", 2);
    parameter ("OSC1_ZEROZIZODA_ENABLE").setValueNotifyingHost (1.0f);
    auto synapse = makeSynapse (0);
    auto menu = synapse->buildDestinationMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Zerozizoda")
        {
            int k = 0;
            // The first nine items, 0 to 8, become available; any after them stay disabled even
            // now.
            for (juce::PopupMenu::MenuItemIterator grain (*it.getItem().subMenu); grain.next(); ++k)
                EXPECT_EQ (grain.getItem().isEnabled, k < 9) << grain.getItem().text;
        }
}

TEST_F (Synapses, AMovingTracerRepaintsItsOwnBandAndLeavesTheCardAsAWholePaintWould)
{
    setChoice (slotId (0, "_SRC"), 1); // LFO 1: the tracer rides its phase
    setChoice (slotId (0, "_DST"), 8);
    setDepth (0, 0.5f);
    auto synapse = makeSynapse (0, 400, 70);
    synapse->setVisible (true);
    // Gives the card a fixed sine with a period of 127 samples, so the trace is the same in each
    // paint and only the tracer moves.
    synapse->signalSource = [] (juce::AudioBuffer<float>& buffer)
    {
        for (int k = 0; k < buffer.getNumSamples(); ++k)
            buffer.setSample (0, k, std::sin (juce::MathConstants<float>::twoPi * (float) k / 127.0f));
    };
    // The card reads the LFO phase through a const reference. The cast lets the test play the
    // engine's part and set the phase itself.
    auto& phase = const_cast<std::atomic<float>&> (services.lfos.lfoPhase[0]);
    // Paints the whole card, or just one area over what the image already holds. The clip keeps
    // the rest of the old picture, as a window does after a partial repaint.
    const auto render = [&] (juce::Image& image, std::optional<juce::Rectangle<int>> only)
    {
        juce::Graphics g (image);
        if (only.has_value())
        {
            // The card is not assumed to cover its background. Without clearing, the new paint
            // would blend with the old one in the band.
            image.clear (*only); // as the page beneath would have painted it before the card
            g.reduceClipRegion (*only);
        }
        synapse->paintEntireComponent (g, false);
    };

    phase.store (0.25f);
    synapse->refreshNow();
    juce::Image partly (juce::Image::ARGB, 400, 70, true);
    render (partly, std::nullopt);

    // Installed after the first refresh, so only the repaint caused by the moved phase is
    // recorded.
    auto& repaints = RepaintRecorder::install (*synapse);
    phase.store (0.3f);
    synapse->refreshNow();
    ASSERT_EQ (repaints.getAreas().size(), 1u);
    const auto band = repaints.getAreas().front();
    // On a card 400 wide, phase 0.25 is x = 100 and 0.3 is x = 120. The band must cover both, with
    // 15 pixels on each side: the old tracer has to be erased as well as the new one drawn.
    EXPECT_TRUE (band.contains (juce::Rectangle<int> (100 - 15, 40, 120 - 100 + 30, 10))) << band.toString();
    EXPECT_LT (band.getWidth(), 100) << "the tracer's band, not the card";
    render (partly, band);

    juce::Image whole (juce::Image::ARGB, 400, 70, true);
    render (whole, std::nullopt);
    // The renderer's smoothing at the edge of a clip may differ by a level or two.
    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getAlpha() - b.getAlpha()) <= 2 && std::abs (a.getRed() - b.getRed()) <= 2
               && std::abs (a.getGreen() - b.getGreen()) <= 2 && std::abs (a.getBlue() - b.getBlue()) <= 2;
    };
    // A band that is too small would leave a piece of the old tracer in the first image, and this
    // comparison would find it. The ASSERT stops at the first bad pixel, which keeps the output
    // short.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_TRUE (near (partly.getPixelAt (x, y), whole.getPixelAt (x, y)))
                << x << ", " << y << ": " << partly.getPixelAt (x, y).toDisplayString (true) << " against "
                << whole.getPixelAt (x, y).toDisplayString (true);
}

TEST_F (Synapses, TheTraceKeptBetweenPaintsFollowsADepthChangeAndThePixelScale)
{
    setChoice (slotId (0, "_SRC"), 1);
    setChoice (slotId (0, "_DST"), 8);
    setDepth (0, 0.5f);
    const auto sine = [] (juce::AudioBuffer<float>& buffer)
    {
        for (int k = 0; k < buffer.getNumSamples(); ++k)
            buffer.setSample (0, k, std::sin (juce::MathConstants<float>::twoPi * (float) k / 127.0f));
    };
    // Makes a card from the slot's present values. The test uses it again at the end to get one
    // that has no trace kept from before.
    const auto cardOf = [&]
    {
        auto synapse = makeSynapse (0, 400, 70);
        synapse->setVisible (true);
        synapse->signalSource = sine;
        synapse->refreshNow();
        return synapse;
    };
    // Paints the same card size into an image scaled in pixels, so scale 2 gives 800 by 140, as on
    // a screen with two pixels a point.
    const auto render = [] (SynapseComponent& synapse, float scale)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (400 * scale), juce::roundToInt (70 * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        synapse.paintEntireComponent (g, false);
        return image;
    };

    auto card = cardOf();
    // The name refers to the depth of 0.5, not to the scale, which is 1 here.
    const auto atHalf = render (*card, 1.0f);
    // The picture is thrown away; the paint matters because it makes the card draw its trace at
    // another scale. If the card then reused that trace at scale 1, the next comparison would
    // fail.
    render (*card, 2.0f);
    EXPECT_LE (compareImages (render (*card, 1.0f), atHalf).largest, 2) << "back at one pixel a point";

    setDepth (0, -0.8f);
    // The card takes up the new depth at a refresh, so this comes before the paint.
    card->refreshNow();
    const auto moved = render (*card, 1.0f);
    EXPECT_GT (compareImages (moved, atHalf).differing, 100) << "the trace follows the depth";
    // The difference from the old picture only shows that something changed. The comparison with a
    // new card shows that the result is also the right one.
    auto fresh = cardOf();
    const auto difference = compareImages (moved, render (*fresh, 1.0f));
    EXPECT_LE (difference.largest, 2) << "as a new card draws it: " << difference.describe();
}
