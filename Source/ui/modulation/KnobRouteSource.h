/*
    KnobRouteSource: where a ModulatableKnob gets the ring states of the
    modulation routes that hit it. The editor's modulation manager will
    supply them from the patch's routes; until then a panel (or a test) can
    hand the knob any source of its own.
*/
#pragma once

#include "ui/modulation/KnobRingState.h"

#include <vector>

namespace OMBRIX::UI
{
class ModulatableKnob;

class KnobRouteSource
{
public:
    virtual ~KnobRouteSource() = default;

    /** One state per route that hits the knob, in route order (route i gets ring i). */
    virtual std::vector<KnobRingState> ringStatesFor (const ModulatableKnob& knob) = 0;
};
} // namespace OMBRIX::UI
