// The one factory that turns a filter type number into a new filter model.
#pragma once

#include "engine/filters/BaseFilter.h"

#include <memory>

namespace OMBRIXFilters
{

/** A new model of filter type 0..12 in its default state (a type outside that
    range gives the "LP24 Ladder" model). Allocates; not for the audio thread. */
std::unique_ptr<BaseFilter> createFilterModel (int type);

} // namespace OMBRIXFilters
