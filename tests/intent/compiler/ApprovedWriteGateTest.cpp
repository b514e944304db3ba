// The approved write gate: what it writes for a value (switches snapped,
// ranges clamped, whole numbers rounded half to even, -0 as 0), where it
// writes it (root property, "value", "Value", a new PARAM child), what it
// refuses and how each refusal is reported, the wavetable slot it picks,
// and the table id it writes beside a slot.
#include <gtest/gtest.h>

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/CompilerTexts.h"

#include <cmath>
#include <limits>

using namespace OMBRIX::Wavetable;

using namespace ombrix::intent;

namespace
{
// Builds a fresh catalogue for each lookup and hands back a copy of the entry. An unknown id
// records a test failure and yields a default spec, so the calling test runs on rather than
// dereferencing an empty optional.
ApprovedParameterSpec spec (const char* id)
{
    auto found = buildApprovedParameterCatalog().find (id);
    EXPECT_TRUE (found.has_value()) << id;
    return found.value_or (ApprovedParameterSpec {});
}

/** A seed with a few parameters stored as PARAM children, one as a root property and one under "Value". */
juce::ValueTree smallSeed()
{
    juce::ValueTree root ("PARAMS_V2");
    root.setProperty ("FILTER1_CUTOFF", 1000.0, nullptr);

    // The first pair is spelled out so the list's element type can be deduced; the braced ones
    // after it convert to that type. The values matter to the tests: ARP_ON starts at 0 so that
    // 0.49 is no change, and both table slots start at 1. DELAY_MIX is left out so that writing it
    // has to add a node.
    for (const auto& [id, value] : { std::pair { "ARP_ON", 0.0 }, { "FILTER1_CHARACTER", 1.0 }, { "OSC1_WARP_AMOUNT", 0.5 }, { "OSC1_LEVEL", 0.8 }, { "OSC1_WT_TABLE", 1.0 }, { "OSC2_WT_TABLE", 1.0 } })
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", value, nullptr);
        root.appendChild (param, nullptr);
    }

    // Same node type as the others but with a capital V, so a write has to find the property
    // already in use instead of adding a second one in lower case.
    juce::ValueTree upper ("PARAM");
    upper.setProperty ("id", "OSC2_LEVEL", nullptr);
    upper.setProperty ("Value", 0.4, nullptr);
    root.appendChild (upper, nullptr);
    return root;
}

// The stable id follows from the slot, so a test can tell which table was named: slot 5 gives
// "test.table.5".
WavetableCatalogEntry entry (int slot)
{
    WavetableCatalogEntry e;
    e.slot = slot;
    e.stableId = "test.table." + juce::String (slot);
    e.loaded = true;
    return e;
}

/** A view whose usable slots are the given ones, each with an entry and a stable id. */
std::shared_ptr<const WavetableDataView> viewOf (std::vector<int> usable)
{
    auto view = std::make_shared<WavetableDataView>();

    for (const auto slot : usable)
        view->entries.push_back (entry (slot));

    // Moved after the loop, which still reads the list. The order given by the caller is kept, and
    // the slot fallback depends on it.
    view->usableSlots = std::move (usable);
    return view;
}

// Bundles what one write needs. The state is built from the tree, so the tree has to be declared
// before it. ValueTree copies share their nodes, which lets tests check through the tree what was
// written through the state.
struct Gate
{
    PatchCompilerContext context;
    juce::ValueTree tree = smallSeed();
    IndexedStateTree state { tree };
    CompileReport report;

    // True means the write was accepted, not that a value changed: an equal value also returns
    // true and is reported as unchanged.
    bool write (const char* id, float value) { return applyApprovedWrites (context, state, spec (id), value, report); }
};
} // namespace

TEST (ApprovedWriteGate, ShapesEachValueAndWritesOneChangeLine)
{
    struct Case
    {
        const char* id;
        float value;
        const char* changeLine; ///< nullptr: no change
    };

    const Case cases[] = {
        { "ARP_ON", 0.49f, nullptr },                                                  // a switch below 0.5 is off, as it was
        { "ARP_ON", 0.5f, "ARP_ON: 0.000000 -> 1.000000" },                            // and on from 0.5
        { "FILTER1_CHARACTER", 3.6f, "FILTER1_CHARACTER: 1.000000 -> 3.000000" },      // clamped to 0..3, whole
        { "FILTER1_CHARACTER", 2.5f, "FILTER1_CHARACTER: 1.000000 -> 2.000000" },      // half to even
        { "OSC1_WARP_AMOUNT", -0.0f, "OSC1_WARP_AMOUNT: 0.500000 -> 0.000000" },       // -0 is written as 0
        { "OSC1_WARP_AMOUNT", -1.0e-7f, "OSC1_WARP_AMOUNT: 0.500000 -> 0.000000" },    // so is what rounds to it
        { "FILTER1_CUTOFF", 50000.0f, "FILTER1_CUTOFF: 1000.000000 -> 20000.000000" }, // the root property, clamped
        { "OSC2_LEVEL", 0.7f, "OSC2_LEVEL: 0.400000 -> 0.700000" },                    // stored under "Value"
        { "DELAY_MIX", 0.3f, "DELAY_MIX: (absent in seed) -> 0.300000" },              // injected
    };

    // A new gate for each row keeps the seed values and the report free of earlier rows, so the
    // first entry in each list belongs to this write.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.value));
        Gate gate;
        EXPECT_TRUE (gate.write (c.id, c.value));

        if (c.changeLine == nullptr)
        {
            EXPECT_TRUE (gate.report.parameterChanges.isEmpty());
            EXPECT_TRUE (gate.report.skippedActions[0].startsWith (texts::kUnchangedParameter));
            continue;
        }

        // Compares the whole list, so a second change line would fail as well. In the 50000 row
        // the one line must read 1000.000000 -> 20000.000000.
        ASSERT_EQ (gate.report.parameterChanges, juce::StringArray (c.changeLine));
        EXPECT_TRUE (gate.report.appliedActions[0].endsWith (c.changeLine));

        // The tree now holds what the line says, where the reader finds it.
        const auto written = readParameterFromState (gate.tree, c.id);
        ASSERT_TRUE (written.has_value());
        // Takes the text after the arrow and compares it with the stored value at six decimals, so
        // report and tree cannot drift apart: "3.000000" for the character request of 3.6.
        EXPECT_EQ (texts::fixed (*written, 6), juce::String (c.changeLine).fromLastOccurrenceOf ("-> ", false, false));
    }

    // The second half checks the place of each write, with one gate taking an upper-case property,
    // a root property and an injected child in turn.
    Gate gate;
    gate.write ("OSC2_LEVEL", 0.7f);
    gate.write ("FILTER1_CUTOFF", 500.0f);
    gate.write ("DELAY_MIX", 0.3f);
    EXPECT_FALSE (gate.tree.getChildWithProperty ("id", "OSC2_LEVEL").hasProperty ("value")) << "\"Value\" stays the property";
    EXPECT_EQ (gate.tree.getChildWithProperty ("id", "FILTER1_CUTOFF").isValid(), false) << "the root property is written in place";
    EXPECT_EQ ((double) gate.tree["FILTER1_CUTOFF"], 500.0);
    // The injected parameter is appended, so it is the last child, and it has the same PARAM type
    // as the seed's own.
    EXPECT_EQ (gate.tree.getChild (gate.tree.getNumChildren() - 1).getType().toString(), "PARAM");
    EXPECT_EQ (gate.state.read ("DELAY_MIX"), 0.3f) << "the index knows the injected node";
}

TEST (ApprovedWriteGate, AnEqualValueIsNoChangeButStillMovesThePicture)
{
    Gate gate;
    // Set away from the seed's 0.8, so the 0.8 expected at the end can come only from this write.
    // The request differs from the seed by about 0.0000001, which vanishes at six decimals.
    gate.context.osc1Level = 0.1f;
    EXPECT_TRUE (gate.write ("OSC1_LEVEL", 0.8000001f));
    EXPECT_EQ (gate.report.skippedActions, juce::StringArray ("Unchanged approved parameter: OSC1_LEVEL remained 0.800000"));
    EXPECT_TRUE (gate.report.parameterChanges.isEmpty());
    EXPECT_FLOAT_EQ (gate.context.osc1Level, 0.8f);
}

TEST (ApprovedWriteGate, RefusesAndReportsWhatItDoesNotWrite)
{
    Gate gate;
    // Starts from a real spec and blanks just the id, so nothing else about the entry can cause
    // the refusal. It goes to the function directly because the helper looks specs up by id.
    auto blank = spec ("OSC1_LEVEL");
    blank.id = "   ";
    EXPECT_FALSE (applyApprovedWrites (gate.context, gate.state, blank, 0.5f, gate.report));
    EXPECT_EQ (gate.report.skippedActions.strings.getLast(), "Rejected empty approved parameter entry.");

    EXPECT_FALSE (gate.write ("OSC1_LEVEL", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ (gate.report.skippedActions.strings.getLast(), juce::String (texts::kRejectedNonFinite) + "OSC1_LEVEL");
    EXPECT_EQ (readParameterFromState (gate.tree, "OSC1_LEVEL"), 0.8f);

    const auto catalogue = buildApprovedParameterCatalog();
    // Shares the gate's context, state and report, so the refusals below land in the same lists.
    // Each entry point words its refusal differently, and the body correction files it under
    // errors instead of skipped actions.
    ApprovedWrites writes (catalogue, gate.context, gate.state, gate.report);
    EXPECT_FALSE (writes.writeApprovedParameter ("OSC1_SECRET", 1.0f));
    EXPECT_EQ (gate.report.skippedActions.strings.getLast(), "Rejected non-approved parameter ID: OSC1_SECRET");
    EXPECT_FALSE (writes.writeSuppressorParameter ("REVERB_SHIMMER_SECRET", 1.0f));
    EXPECT_EQ (gate.report.skippedActions.strings.getLast(), "Suppressor pre-pass skipped non-approved parameter ID: REVERB_SHIMMER_SECRET");
    EXPECT_FALSE (writes.writeBodyCorrection ("OSC3_LEVEL", 1.0f));
    EXPECT_EQ (gate.report.errors, juce::StringArray ("A2 direct-body correction lost approved parameter authority for OSC3_LEVEL."));
    EXPECT_TRUE (writes.writeApprovedParameter (" OSC1_LEVEL ", 0.25f)) << "the catalogue trims the id";

    // One line for the whole test: none of the refused writes above left a change line, and the
    // accepted one is listed under the trimmed id.
    EXPECT_EQ (gate.report.parameterChanges, juce::StringArray ("OSC1_LEVEL: 0.800000 -> 0.250000"));
    EXPECT_EQ (readParameterFromState (gate.tree, "OSC1_SECRET"), std::nullopt);
}

TEST (ApprovedWriteGate, AValueOnlyNodeGetsItsValueRatherThanAHiddenTwin)
{
    Gate gate;
    juce::ValueTree bare ("PARAM");
    bare.setProperty ("id", "DELAY_MIX", nullptr);
    gate.tree.appendChild (bare, nullptr);
    // The bare node was appended straight to the tree after the index was built, so the index is
    // built again to include it.
    gate.state = IndexedStateTree (gate.tree);

    EXPECT_TRUE (gate.write ("DELAY_MIX", 0.4f));
    EXPECT_EQ (readParameterFromState (gate.tree, "DELAY_MIX"), 0.4f) << "the reader sees what the change line says";
    EXPECT_EQ (gate.report.parameterChanges, juce::StringArray ("DELAY_MIX: (absent in seed) -> 0.400000"));
}

TEST (ApprovedWriteGate, PicksAUsableTableSlotOrRefusesWithADegradation)
{
    struct Case
    {
        std::vector<int> usable;
        float requested;
        int written;
    };

    // Slot 7 is missing from the rounding rows on purpose: any rounding that took 6.5 or 7.5 to 7
    // would fall back to slot 1 and fail.
    for (const auto& c : { Case { { 1, 2, 3, 7 }, 7.0f, 7 },  // usable: itself
                           Case { { 1, 2, 3, 7 }, 5.0f, 1 },  // not usable: slot 1
                           Case { { 1, 6, 8 }, 6.5f, 6 },     // halves to even: 6.5 is 6
                           Case { { 1, 6, 8 }, 7.5f, 8 },     // and 7.5 is 8
                           Case { { 1, 2, 3, 7 }, 40.0f, 1 }, // outside the band
                           Case { { 9, 3, 7 }, 5.0f, 9 },     // no slot 1: the first usable in list order
                           Case { { 40, 3 }, 5.0f, 3 } })     // ... that lies in the band
    {
        SCOPED_TRACE (c.requested);
        Gate gate;
        gate.context.wavetableData = viewOf (c.usable);
        // The seed already holds slot 1, so landing there gives no change line, although the
        // context's slot is still set. A request for 5 with 1, 2, 3 and 7 usable ends that way.
        const auto changed = c.written != 1;
        EXPECT_TRUE (gate.write ("OSC1_WT_TABLE", c.requested));
        EXPECT_EQ (readParameterFromState (gate.tree, "OSC1_WT_TABLE"), (float) c.written);
        EXPECT_EQ (gate.context.osc1TableSlot, c.written);
        EXPECT_EQ (gate.report.parameterChanges.size(), changed ? 1 : 0);
    }

    // Three ways to have no slot to offer: no view, an empty list, and a list whose single slot
    // lies outside the band.
    for (const auto& view : { std::shared_ptr<const WavetableDataView>(), viewOf ({}), viewOf ({ 40 }) })
    {
        Gate gate;
        gate.context.wavetableData = view;
        EXPECT_FALSE (gate.write ("OSC2_WT_TABLE", 3.0f));
        // The repeat shows the difference in bookkeeping: the degradation and its substitute plan
        // are listed once, while each refused write adds its own error.
        EXPECT_FALSE (gate.write ("OSC2_WT_TABLE", 4.0f));
        EXPECT_EQ (gate.report.degradationReasons.size(), 1) << "listed once";
        EXPECT_EQ (gate.report.substitutePlans.size(), 1);
        EXPECT_EQ (gate.report.degradationCount, 1);
        EXPECT_TRUE (gate.report.degradationReasons[0].contains ("osc2_wt_table"));
        ASSERT_EQ (gate.report.errors.size(), 2);
        EXPECT_TRUE (gate.report.errors[0].contains ("OSC2_WT_TABLE"));
        EXPECT_TRUE (gate.report.parameterChanges.isEmpty());
        EXPECT_EQ (readParameterFromState (gate.tree, "OSC2_WT_TABLE"), 1.0f);
    }
}

TEST (ApprovedWriteGate, AWrittenSlotNamesItsTableByStableId)
{
    Gate gate;
    gate.context.wavetableData = viewOf ({ 1, 5, 7 });
    gate.tree.setProperty ("OSC1_WT_STABLE_ID", "test.table.1", nullptr);
    // A hash left over from table 1 would contradict the new id, so the write has to remove it
    // along with replacing the id.
    gate.tree.setProperty ("OSC1_WT_CONTENT_HASH", "abc", nullptr);
    gate.tree.setProperty ("OSC2_WT_STABLE_ID", "test.table.1", nullptr);

    EXPECT_TRUE (gate.write ("OSC1_WT_TABLE", 5.0f));
    EXPECT_EQ (gate.tree["OSC1_WT_STABLE_ID"].toString(), "test.table.5");
    EXPECT_FALSE (gate.tree.hasProperty ("OSC1_WT_CONTENT_HASH"));
    EXPECT_EQ (gate.tree["OSC2_WT_STABLE_ID"].toString(), "test.table.1") << "the other oscillator keeps its table";
    EXPECT_EQ (gate.report.parameterChanges, juce::StringArray ("OSC1_WT_TABLE: 1.000000 -> 5.000000")) << "no line of its own";
}
