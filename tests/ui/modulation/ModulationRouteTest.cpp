// A slot decoded from the parameter state: which kind of target wins, when a
// route is empty, incomplete or active, when an EQ instance still resolves in
// its lane, and the lane destinations that stand for global ones.
#include "support/ProcessorFixture.h"

#include "support/OeqInstances.h"
#include "processor/state/ModulationRouteMigration.h"
#include "ui/modulation/ModulationDragDescription.h"
#include "ui/modulation/ModulationRoute.h"

using OMBRIX::UI::ModulationRoute;
using Kind = ModulationRoute::Kind;

namespace
{
// Decodes slots for the tests, either from bare values, which lets a table cover mixtures quickly,
// or from parameters written into the processor as the editor would read them. Both ways end in a
// ModulationRoute whose kind and flags are compared. The tests at the end need no processor and
// check plain functions on destination numbers and drag descriptions.
class ModulationRouteDecode : public ProcessorFixture
{
protected:
    juce::String addEq (int position, int lane) { return OMBRIX::Testing::addOeqInstance (*processor, position, lane); }

    // The values go in directly and not through the parameters; the state is passed as well
    // because an EQ instance has to be looked up in it. Five of the arguments are plain ints in a
    // row, so a swap would compile without a word.
    ModulationRoute decode (int source, int destination, int grain, int oeq, int lane, const juce::String& instance,
                            int forgeLive) const
    {
        return { processor->parameters.state, source, destination, grain, oeq, lane, instance, forgeLive };
    }
};

struct DecodeCase
{
    const char* name;
    int source, destination, grain, oeq, lane;
    const char* instance; // "eq" names the EQ instance on lane 2, anything else is taken as written
    int forgeLive;
    Kind kind;
    // In every row of the table exactly one of the three is true.
    bool empty, active, incomplete;
};
} // namespace

TEST_F (ModulationRouteDecode, OneTableOfSlotContents)
{
    const auto eq = addEq (0, 2);

    // The rows fix an order of precedence: grain beats a destination and a resolved EQ, a resolved
    // EQ beats Diver Uror, and a destination beats an EQ that does not resolve. The instance sits
    // in lane 2, so lanes 3, -1 and 8 all leave it unresolved. Diver Uror ends at 48; with 49 the
    // slot has a source and no target, which makes it incomplete and not empty.
    const DecodeCase cases[] = {
        { "nothing", 0, 0, 0, 0, -1, "", 0, Kind::None, true, false, false },
        { "source only", 3, 0, 0, 0, -1, "", 0, Kind::None, false, false, true },
        { "destination without source", 0, 8, 0, 0, -1, "", 0, Kind::Destination, false, false, true },
        { "fixed destination", 1, 8, 0, 0, -1, "", 0, Kind::Destination, false, true, false },
        { "grain wins over a destination", 1, 8, 4, 0, -1, "", 0, Kind::Grain, false, true, false },
        { "grain wins over a resolved EQ", 1, 0, 4, 13, 2, "eq", 0, Kind::Grain, false, true, false },
        { "EQ in its lane", 16, 0, 0, 13, 2, "eq", 0, Kind::Oeq, false, true, false },
        { "resolved EQ wins over Diver Uror", 16, 0, 0, 13, 2, "eq", 5, Kind::Oeq, false, true, false },
        { "EQ moved to another lane", 16, 0, 0, 13, 3, "eq", 0, Kind::OeqUnresolved, false, false, true },
        { "EQ instance missing", 16, 0, 0, 13, 2, "gone", 0, Kind::OeqUnresolved, false, false, true },
        { "unresolved EQ beside a destination", 16, 8, 0, 13, 3, "eq", 0, Kind::Destination, false, true, false },
        { "EQ on lane -1", 16, 0, 0, 13, -1, "eq", 0, Kind::OeqUnresolved, false, false, true },
        { "EQ on lane 8", 16, 0, 0, 13, 8, "eq", 0, Kind::OeqUnresolved, false, false, true },
        { "instance without an EQ destination", 16, 0, 0, 0, 2, "eq", 0, Kind::OeqUnresolved, false, false, true },
        { "Diver Uror 48", 2, 0, 0, 0, -1, "", 48, Kind::ForgeLive, false, true, false },
        { "Diver Uror 49 is no target", 2, 0, 0, 0, -1, "", 49, Kind::None, false, false, true },
        { "a lane alone is still empty", 0, 0, 0, 0, 4, "", 0, Kind::None, true, false, false },
    };

    for (const auto& c : cases)
    {
        // The id is known only once the instance has been added, so the table holds a placeholder.
        // "gone" is passed on as it stands and matches no instance.
        const juce::String instance = juce::String (c.instance) == "eq" ? eq : juce::String (c.instance);
        const auto route = decode (c.source, c.destination, c.grain, c.oeq, c.lane, instance, c.forgeLive);
        EXPECT_EQ (route.kind, c.kind) << c.name;
        EXPECT_EQ (route.isEmpty, c.empty) << c.name;
        EXPECT_EQ (route.isActive, c.active) << c.name;
        EXPECT_EQ (route.isIncomplete, c.incomplete) << c.name;
        // The binding tells what the slot stores, not what it resolves to: the row where grain
        // wins over an EQ still has one, and an instance id without an EQ destination is enough.
        EXPECT_EQ (route.hasOeqBinding, c.oeq != 0 || instance.isNotEmpty()) << c.name;
    }
}

TEST_F (ModulationRouteDecode, ReadsTheSlotFromTheStateAndRejectsIndicesOutsideTheMatrix)
{
    setParameter ("MOD5_SRC", 2.0f);
    setParameter ("MOD5_DST", 134.0f);
    processor->parameters.state.setProperty ("MOD5_LANE", 3, nullptr);

    // Index 4 reads the parameters named "MOD5".
    const auto route = OMBRIX::UI::readModulationSlot (processor->parameters, 4);
    EXPECT_EQ (route.source, 2);
    EXPECT_EQ (route.destination, 134);
    EXPECT_EQ (route.lane, 3);
    EXPECT_TRUE (route.isActive);

    // A slot with no stored lane gives -1 and not 0, since 0 is a lane of its own.
    EXPECT_EQ (OMBRIX::UI::readModulationSlot (processor->parameters, 5).lane, -1);

    // The nearest indices on either side of the 32 slots, 0 to 31.
    for (const int outside : { -1, 32 })
    {
        const auto empty = OMBRIX::UI::readModulationSlot (processor->parameters, outside);
        EXPECT_TRUE (empty.isEmpty) << outside;
        EXPECT_EQ (empty.kind, Kind::None) << outside;
        EXPECT_EQ (empty.lane, -1) << outside;
    }
}

TEST (LaneDestinationToGlobal, MapsTheLaneCopiesOfGlobalDestinationsOnly)
{
    // The first three map to global destinations at no common offset: 134 - 48 is 86, 165 - 47 is
    // 118 and 146 - 133 is 13. The others come back unchanged, among them 153, which lies between
    // lane copies but has no global counterpart.
    const std::pair<int, int> cases[] = { { 134, 48 }, { 165, 47 }, { 146, 133 }, { 153, 153 }, { 48, 48 }, { 240, 240 } };

    for (const auto& [lane, global] : cases)
        EXPECT_EQ (ombrix::laneDestinationToGlobal (lane), global) << lane;
}

TEST (ModulationDragDescription, AcceptsRealSourcesAndSlotsOnly)
{
    using OMBRIX::UI::draggedModulationSlot;
    using OMBRIX::UI::draggedModulationSource;

    EXPECT_EQ (draggedModulationSource (juce::var (1)), 1);
    EXPECT_EQ (draggedModulationSource (juce::var (25)), 25);
    // A var may carry its whole number in 64 bits, and that must count as well.
    EXPECT_EQ (draggedModulationSource (juce::var ((juce::int64) 16)), 16);

    // Besides the numbers next to the range 1 to 25, this has a double and a string that would
    // convert to a valid source: the type is checked before the value.
    for (const auto& rejected : { juce::var (0), juce::var (26), juce::var (-3), juce::var (2.0), juce::var ("3"), juce::var() })
        EXPECT_FALSE (draggedModulationSource (rejected).has_value()) << rejected.toString();

    const auto slot = [] (const juce::var& type, const juce::var& index)
    {
        // The var made below takes a counted reference to the object, which deletes it with the
        // last var that holds it.
        auto* object = new juce::DynamicObject();
        object->setProperty ("type", type);
        object->setProperty ("slotIndex", index);
        return juce::var (object);
    };

    EXPECT_EQ (draggedModulationSlot (slot ("synapse_slot", 0)), 0);
    EXPECT_EQ (draggedModulationSlot (slot ("synapse_slot", 31)), 31);

    // The index just past the end, a negative one, a number given as text, a valid index under
    // another type, and a bare number, which is how a source is described and must not be read as
    // a slot.
    for (const auto& rejected : { slot ("synapse_slot", 32), slot ("synapse_slot", -1), slot ("synapse_slot", "4"),
                                  slot ("destination", 4), juce::var (4) })
        EXPECT_FALSE (draggedModulationSlot (rejected).has_value());
}
