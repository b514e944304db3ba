// Where a route to an EQ band, a Diver Uror control or a grain setting takes
// its target: the EQ module's own move (unbounded by the knob), a Diver Uror
// control's move along its range, a grain setting's move by its span, and
// which of the three a route with several numbers follows.
#include <gtest/gtest.h>

#include "engine/fx/OeqBandModulation.h"
#include "ui/modulation/RouteTargetValue.h"

using namespace OMBRIX::UI;

namespace
{
ModulationManager::RouteInfo routeTo (int oeq, int forgeLive, int grain)
{
    ModulationManager::RouteInfo route;
    route.source = 1;
    route.oeqDestination = oeq;
    route.forgeLiveDestination = forgeLive;
    route.grainDestination = grain;
    return route;
}
} // namespace

TEST (RouteTargetValue, EachKindOfTargetMovesByItsOwnRule)
{
    using namespace OMBRIX::DSP;

    const struct
    {
        const char* what;
        int oeq, forgeLive, grain;
        float base, amount, lower, upper, expected;
    } cases[] = {
        // EQ bands: the band parameter (v - 1) % 5 picks the EQ module's move; the knob's bounds do not apply.
        { "B1 Freq", 1, 0, 0, 1000.0f, 0.5f, 0.0f, 1.0f, modulateOeqFrequency (1000.0f, 0.5f) },
        { "B2 Q", 7, 0, 0, 1.0f, -0.5f, 0.0f, 0.5f, modulateOeqQ (1.0f, -0.5f) },
        { "B2 Gain", 8, 0, 0, 0.0f, 0.5f, 0.0f, 1.0f, 12.0f },
        { "B3 Dyn Threshold", 14, 0, 0, -30.0f, 1.0f, 0.0f, 1.0f, 0.0f },
        { "B6 Dyn Amount", 30, 0, 0, 0.0f, -1.0f, 0.0f, 1.0f, -1.0f },
        { "EQ before grain", 8, 0, 3, 0.0f, 0.5f, 0.0f, 1.0f, 12.0f },
        { "EQ before Diver Uror", 8, 5, 0, 0.0f, 0.5f, 0.0f, 1.0f, 12.0f },
        // Diver Uror controls: along the bounds as a linear range.
        { "Diver Uror up", 0, 25, 0, 0.5f, 0.5f, 0.0f, 1.0f, 0.75f },
        { "Diver Uror down", 0, 48, 0, 5.0f, -0.5f, 0.0f, 10.0f, 2.5f },
        { "Diver Uror before grain", 0, 1, 3, 2.0f, 0.5f, 0.0f, 10.0f, 6.0f },
        // Grain settings: base + amount x span, limited to the bounds.
        { "OSC1 Size", 0, 0, 3, 90.0f, 0.5f, 5.0f, 500.0f, 337.5f },
        { "OSC2 Size", 0, 0, 12, 90.0f, 0.5f, 5.0f, 500.0f, 337.5f },
        { "OSC1 Scan", 0, 0, 2, 0.0f, -0.25f, -4.0f, 4.0f, -1.0f },
        { "OSC2 Pitch Spread", 0, 0, 15, 6.0f, 0.25f, 0.0f, 24.0f, 12.0f },
        { "Density at its top", 0, 0, 4, 12.0f, 1.0f, 0.25f, 120.0f, 120.0f },
        // Numbers outside their ranges are no target: the base, limited to the bounds.
        { "EQ 31, Diver Uror 49, grain 19", 31, 49, 19, 0.3f, 1.0f, 0.0f, 1.0f, 0.3f },
        { "no target", 0, 0, 0, 1.5f, 1.0f, 0.0f, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_NEAR (modulateRouteTargetValue (routeTo (c.oeq, c.forgeLive, c.grain), c.base, c.amount, c.lower,
                                               c.upper),
                     c.expected, 1.0e-4f);
    }
}
