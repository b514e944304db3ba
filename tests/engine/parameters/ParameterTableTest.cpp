// The parameter table against itself and the lists made from it: each row
// lands in a field of its own, names a destination that exists and a Note
// DNA row that only it names, and the route texts read the Part's display
// ranges through it.
#include <gtest/gtest.h>

#include "engine/EngineSettings.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/notedna/NoteDnaTargetCatalog.h"
#include "engine/parameters/ParameterTable.h"

#include <map>
#include <set>

using namespace OMBRIX::Modulation;

using namespace OMBRIX::Parameters;

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX;

namespace
{
namespace D = OMBRIX::ModulationDestinations;
} // namespace

TEST (ParameterTable, EveryFieldIsLandedInByOneParameterOnly)
{
    std::map<std::ptrdiff_t, juce::String> owners;

    for (const auto& spec : parameterTable())
    {
        if (spec.field.reader == SettingsField::Reader::none)
            continue;

        EXPECT_GE (spec.field.offset, 0) << spec.id;
        EXPECT_LT (spec.field.offset, (std::ptrdiff_t) sizeof (EngineSettings)) << spec.id;
        const auto [owner, inserted] = owners.emplace (spec.field.offset, spec.id);
        EXPECT_TRUE (inserted) << spec.id << " lands where " << owner->second << " does";
    }
}

TEST (ParameterTable, EveryDestinationARowNamesExistsAndMovesOneParameterOrOneLaneRow)
{
    std::map<int, juce::StringArray> movers;

    for (const auto& spec : parameterTable())
        if (spec.destination != D::off)
            movers[spec.destination].add (spec.id);

    for (const auto& [destination, ids] : movers)
    {
        EXPECT_TRUE (modulationDestinationName (destination).isNotEmpty()) << destination;
        // An FX-lane destination moves the same setting in each of the eight lanes.
        EXPECT_EQ (ids.size(), isFxLaneModulationDestination (destination) ? kNumFxLanes : 1)
            << destination << ": " << ids.joinIntoString (", ");
    }

    // Every main destination with a field of its own but a handful moves a parameter of the table.
    int withoutParameter = 0;

    for (const auto& row : modulationDestinationTable)
        if (row.field >= 0 && movers.count (row.id) == 0)
            ++withoutParameter;

    EXPECT_EQ (withoutParameter, 6) << "the global pitch and fine tune, the Forge positions and the phase sweeps";
}

TEST (ParameterTable, EveryNoteDnaRowIsNamedByExactlyOneParameter)
{
    std::set<int> named;

    for (const auto& spec : parameterTable())
    {
        if (spec.noteDna.target < 0)
            continue;

        EXPECT_TRUE (named.insert (spec.noteDna.target).second) << spec.id;
        EXPECT_STREQ (getNoteDnaTarget (spec.noteDna.target).parameterId, spec.id.toRawUTF8());
    }

    EXPECT_EQ ((int) named.size(), OMBRIX::NoteDNA::kNumTargets);
}

TEST (ParameterTable, TheRouteTextsReadTheNamedDestinationsInTheirDisplayRanges)
{
    struct Case
    {
        D::Id destination;
        const char* parameterId;
        float start, end, interval, skew;
    };

    // The named destinations' display ranges as the route texts give them.
    const Case cases[] = {
        { D::osc1Pitch, "OSC1_SEMITONE", -48.0f, 48.0f, 1.0f, 1.0f },
        { D::osc2Pitch, "OSC2_SEMITONE", -48.0f, 48.0f, 1.0f, 1.0f },
        { D::cutoff1, "FILTER1_CUTOFF", 20.0f, 20000.0f, 0.01f, 0.45f },
        { D::reso1, "FILTER1_RESONANCE", 0.0f, 1.0f, 0.0f, 1.0f },
        { D::cutoff2, "FILTER2_CUTOFF", 20.0f, 20000.0f, 0.01f, 0.45f },
        { D::reso2, "FILTER2_RESONANCE", 0.0f, 1.0f, 0.0f, 1.0f },
        { D::mix, "MIX", 0.0f, 1.0f, 0.0f, 1.0f },
        { D::pulseWidth1, "OSC1_PW", 0.05f, 0.95f, 0.0f, 1.0f },
        { D::pulseWidth2, "OSC2_PW", 0.05f, 0.95f, 0.0f, 1.0f },
        { D::ampSus, "SUSTAIN", 0.0f, 1.0f, 0.0f, 1.0f },
        { D::filtSus, "FILTER_SUSTAIN", 0.0f, 1.0f, 0.0f, 1.0f },
        { D::mod1Sus, "MOD1_SUSTAIN", 0.0f, 1.0f, 0.0f, 1.0f },
        { D::mod2Sus, "MOD2_SUSTAIN", 0.0f, 1.0f, 0.0f, 1.0f },
        { D::deltaRatio, "DELTA_RATIO", 0.25f, 32.0f, 0.01f, 0.3f },
        { D::fmAToB, "FM_DEPTH_A_B", 0.0f, 4.0f, 0.0f, 1.0f },
        { D::fmDeltaToA, "FM_DEPTH_D_A", 0.0f, 4.0f, 0.0f, 1.0f },
        { D::fmDeltaToB, "FM_DEPTH_D_B", 0.0f, 4.0f, 0.0f, 1.0f },
        { D::fmBToA, "FM_DEPTH_B_A", 0.0f, 4.0f, 0.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        const auto* row = findParameterMovedBy (c.destination);
        ASSERT_NE (row, nullptr) << c.parameterId;
        EXPECT_EQ (row->id, c.parameterId);
        const auto range = targetRangeOf (*row);
        EXPECT_EQ (range.start, c.start) << c.parameterId;
        EXPECT_EQ (range.end, c.end) << c.parameterId;
        EXPECT_EQ (range.interval, c.interval) << c.parameterId;
        EXPECT_EQ (range.skew, c.skew) << c.parameterId;
    }
}
