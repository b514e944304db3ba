/*
    The block order of the parameter table. Each family appends its block;
    the shared choice lists are made once before the first parameter.
*/
#include "engine/parameters/ParameterTable.h"

#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/parameters/ArpeggiatorParameters.h"
#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/DeltaParameters.h"
#include "engine/parameters/DiverUrorParameters.h"
#include "engine/parameters/EnvelopeParameters.h"
#include "engine/parameters/FilterParameters.h"
#include "engine/parameters/FxLaneParameters.h"
#include "engine/parameters/FxParameters.h"
#include "engine/parameters/GlobalParameters.h"
#include "engine/parameters/GrainParameters.h"
#include "engine/parameters/LfoParameters.h"
#include "engine/parameters/MixerParameters.h"
#include "engine/parameters/ModulationSlotParameters.h"
#include "engine/parameters/OeqLaneParameters.h"
#include "engine/parameters/OscillatorParameters.h"
#include "engine/parameters/ParameterConstants.h"

#include <array>
#include <unordered_map>

using namespace OMBRIX::Modulation;

namespace OMBRIX::Parameters
{
namespace
{
// Both indexes store positions in specs, not copies of the rows. They stay valid because specs is
// const and the constructor is the one place that fills them.
struct Table
{
    Table() : specs (buildParameterSpecs())
    {
        // Row 0 is a real row, so the zeroes from the member's initialiser can't stand for "none".
        // Without this fill the "< 0" test below would never let a row register.
        byDestination.fill (-1);
        byId.reserve (specs.size());

        for (size_t i = 0; i < specs.size(); ++i)
        {
            const auto& spec = specs[i];
            // emplace leaves an existing entry alone, so with a duplicate id the earlier row would
            // be the one found.
            byId.emplace (spec.id, (int) i);

            // An FX-lane destination moves the row of the route's lane, so it names no one row.
            if (spec.destination != OMBRIX::ModulationDestinations::off && ! isFxLaneModulationDestination (spec.destination)
                && byDestination[(size_t) spec.destination] < 0)
                byDestination[(size_t) spec.destination] = (int) i;
        }
    }

    const ParameterSpecList specs;
    std::unordered_map<juce::String, int> byId;
    // Row position by destination id, or -1. When several rows name the same destination, the
    // first in table order holds it.
    std::array<int, kModulationDestinationIdCount> byDestination {};
};

const Table& table()
{
    // A function-local static is initialised once even when threads race for it. The first caller
    // pays for the whole build, allocations included.
    static const Table built;
    return built;
}
} // namespace

ParameterSpecList buildParameterSpecs()
{
    const auto lists = makeSharedChoiceLists();

    ParameterSpecList list;
    list.reserve ((size_t) kNumLayoutParameters);

    // The order of these calls sets every row's position. One more envelope parameter, for
    // example, would push the first filter row from 121 to 122 and shift all rows after it.
    addOscillatorParameters (list, lists);     //    0 ..   59
    addMixerParameters (list);                 //   60 ..   67
    addEnvelopeParameters (list, lists);       //   68 ..  120
    addFilterParameters (list, lists);         //  121 ..  136
    addLfoParameters (list, lists);            //  137 ..  184
    addArpeggiatorParameters (list, lists);    //  185 ..  318
    addModulationSlotParameters (list, lists); //  319 ..  414
    addFxParameters (list, lists);             //  415 ..  519
    addFxLaneParameters (list, lists);         //  520 .. 1551
    addGlobalVoiceParameters (list, lists);    // 1552 .. 1556
    addDisplayParameters (list);               // 1557 .. 1558
    addMacroParameters (list);                 // 1559 .. 1566
    addDeltaParameters (list);                 // 1567 .. 1578
    addSamplePlaybackParameters (list, lists); // 1579 .. 1598, the end of the base block
    addGrainParameters (list);                 // 1599 .. 1658
    addOeqLaneParameters (list);               // 1659 .. 2138
    addForgeLiveParameters (list);             // 2139 .. 2218

    // Checked in debug builds only. It catches a wrong total, but not two blocks that have swapped
    // places.
    jassert ((int) list.size() == kNumLayoutParameters);
    return list;
}

const ParameterSpecList& parameterTable()
{
    return table().specs;
}

const ParameterSpec* findParameterSpec (const juce::String& parameterId)
{
    const auto& t = table();
    const auto found = t.byId.find (parameterId);
    // The pointer leads into the static table, so callers can keep it without owning it.
    return found != t.byId.end() ? &t.specs[(size_t) found->second] : nullptr;
}

const ParameterSpec* findParameterMovedBy (int destinationId)
{
    const auto& t = table();

    // The range test has to come before the lookup, since a negative id cast to size_t would index
    // far outside the array.
    if (destinationId < 0 || destinationId >= kModulationDestinationIdCount)
        return nullptr;

    const auto index = t.byDestination[(size_t) destinationId];
    // -1 covers the off destination, FX-lane destinations and ids that no row names.
    return index >= 0 ? &t.specs[(size_t) index] : nullptr;
}
} // namespace OMBRIX::Parameters
